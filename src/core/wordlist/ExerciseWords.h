#pragma once

#include <string>
#include <vector>

// The words of an exercise's word list, which restrict what the word lists
// show, and the vowel link lines of the vowel list's export.
namespace sonorith {

// The list that means no restriction.
inline constexpr char kUnrestrictedWordList[] = "Advanced.lst";

// Words end at a line feed, a carriage return, a tab and the end; blanks are
// dropped (two words on a line run together), letters are lower-cased, a
// word is cut at its first "+", empty words are skipped. Sorted by byte,
// duplicates kept.
std::vector<std::string> ParseExerciseWords(const std::string& bytes);

// The file of the word list `wordListFile` of `exercise`: the learner's own
// copy of the exercise, else the program folder's, else the program folder
// itself. Empty when none exists or a name is no plain file name.
std::string ExerciseWordListPath(const std::string& programFolder, const std::string& user,
    const std::string& exercise, const std::string& wordListFile);

// The exercise words of a choice: none for the unrestricted list or a list
// that cannot be read.
std::vector<std::string> ReadExerciseWords(const std::string& programFolder, const std::string& user,
    const std::string& exercise, const std::string& wordListFile);

// One line of the vowel export: an HTML link whose command lists the words
// like `letters` for the sound `soundKey`. The values in the link are
// percent-encoded and the shown letters HTML-escaped.
std::string VowelLinkLine(const std::string& soundKey, const std::string& letters);

} // namespace sonorith
