#pragma once

#include <map>
#include <string>
#include <string_view>

// The notes a learner or teacher keeps on the learner's mistakes with
// particular words: "<user>_mistakes_student.csv" and
// "<user>_mistakes_teacher.csv", read only. Plain logic.
namespace sonorith {

using MistakeNotes = std::map<std::string, std::string>;

// The notes file for the choice box's text ("Student" or "Teacher") beside
// the user's folder; empty for any other text.
std::string MistakeNotesPath(
    const std::string& programFolder, const std::string& user, const std::string& choice);

// The notes of a file's bytes: the first line is a header; every further
// line is a word, a comma and the note (which may hold commas). The first
// line of a word wins. A line keeps its first 249 bytes.
MistakeNotes ParseMistakeNotes(std::string_view bytes);

// Reads a notes file; a file that cannot be read or is larger than
// kLearnerFileLimit gives no notes.
MistakeNotes ReadMistakeNotes(const std::string& path);

} // namespace sonorith
