#pragma once

#include <string>
#include <vector>

// Which exercises the start-up dialog offers. The program-folder settings
// name them ("Type") and the one chosen last ("Exercise"); when that file is
// empty, damaged or names nothing that is installed, the exercise folders the
// program folder really holds are offered instead, so a log-in always has an
// exercise to copy. Plain logic, no widgets.
namespace sonorith {

// The program folder's exercises: its sub-folders that hold a "version" file,
// in name order.
std::vector<std::string> InstalledExercises(const std::string& programFolder);

// The names of a "Type" value: each piece before a ","; text after the last
// "," is not a name. A piece that could not be one folder name (a separator,
// "..", a leading ".") is dropped: an exercise name becomes part of paths.
std::vector<std::string> SplitExerciseTypes(const std::string& types);

// Every name followed by ",", as "Type" is written.
std::string JoinExerciseTypes(const std::vector<std::string>& names);

struct ExerciseChoice {
    std::vector<std::string> names;
    int index = 0;
};

// The stored names when at least one of them is installed (or when nothing
// is installed at all, so the log-in can say which one is missing); else the
// installed ones, the first chosen. The index always points at a name when
// there is one.
ExerciseChoice ChooseExercises(
    const std::vector<std::string>& stored, int storedIndex, const std::vector<std::string>& installed);

} // namespace sonorith
