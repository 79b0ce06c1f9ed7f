#pragma once

#include <cstddef>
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

// The largest word list read. The shipped lists hold a few thousand words in
// far less; a file beyond this is no word list, and taking it in would hold
// the window and its memory for minutes.
inline constexpr std::size_t kExerciseWordListLimit = 4 * 1024 * 1024;

// Whether the word list at `path` is a readable file too large to be one.
bool IsOverLargeWordList(const std::string& path);

// The exercise words of a choice: none for the unrestricted list or a list
// that cannot be read or is over-large.
std::vector<std::string> ReadExerciseWords(const std::string& programFolder, const std::string& user,
    const std::string& exercise, const std::string& wordListFile);

// One line of the vowel export: an HTML link whose command lists the words
// like `letters` for the sound `soundKey`. The values in the link are
// percent-encoded and the shown letters HTML-escaped.
std::string VowelLinkLine(const std::string& soundKey, const std::string& letters);

} // namespace sonorith
