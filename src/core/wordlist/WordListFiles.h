#pragma once

#include <QDate>

#include <atomic>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Word-list and index files: how their bytes become entries, how a list is
// written back, the length bounds of a listing, and the search of sound
// folders for word recordings. Plain logic over QtCore; no widget.
namespace sonorith {

// Splits the bytes of a word-list (".lst") or index (".idx") file into
// entries. A line feed ends an entry; a carriage return that no line feed
// follows ends one too, so a file saved with carriage returns alone still
// reads as its lines. Every byte from 0 to 27 and every blank is dropped
// wherever it stands. A last line without a line break is an entry like any
// other; an empty line is an empty entry.
// With `lengths`, each entry's EntryLength is measured while it is read.
std::vector<std::string> ParseListEntries(std::string_view bytes,
                                          std::vector<std::optional<std::size_t>>* lengths = nullptr);

// Reads a list file's entries (and their lengths). False (and no entries)
// when it cannot be opened or is larger than kLearnerFileLimit; *why then
// says why, or is empty when there is no file.
bool ReadListEntries(const std::string& path, std::vector<std::string>& entries,
                     std::vector<std::optional<std::size_t>>* lengths = nullptr, std::string* why = nullptr);

// The lines of a list file as written: each line ended by CR LF.
std::string ListFileBytes(const std::vector<std::string>& lines);

// The length of an entry: in the entry without its markup, the position of
// its first "+", else of its first "."; none when it has neither.
std::optional<std::size_t> EntryLength(const std::string& entry);

// The same for a bare file name (no markup is removed first).
std::optional<std::size_t> FileNameLength(const std::string& name);

// Whether the length bounds of a list admit a length. Both bounds 0 means no
// bounds; a minimum above the maximum switches them off; an entry without a
// length passes only when there are no bounds.
bool AdmitsLength(int minimum, int maximum, std::optional<std::size_t> length);

// The marker files that tell the sound sources apart ("DetectX1.wav",
// "DetectX2.wav"), recognised without regard to case; never a word.
bool IsMarkerFile(const std::string& name);

// One file found in a sound folder.
struct SoundFile {
    std::string name;   // bare file name, e.g. "chair.wav"
    std::string folder; // the folder as configured
    QDate day;          // the local day of its last modification
};

// The files of `folder` whose names match the wildcard `pattern` ("*", "?";
// without regard to case), in name order. Folders and marker files are
// skipped. A folder that cannot be read gives nothing. When `stop` is given
// and becomes true the search ends early.
std::vector<SoundFile> FindSoundFiles(const std::string& folder, const std::string& pattern,
                                      const std::atomic<bool>* stop = nullptr);

// The letter listing of the sound folders: every folder but the last (the
// program's own sounds), the files matching "*" + letter + "*.wav" that the
// length bounds admit and whose "+" tail does not hold the first occurrence
// of the letter. Stops early (with what it has) when `stop` becomes true.
std::vector<SoundFile> FindLetterFiles(const std::vector<std::string>& folders, const std::string& letter,
                                       int minimum, int maximum, const std::atomic<bool>* stop = nullptr);

// The days on which a word is due for review: today and 1, 2, 5, 15, 30 and
// 60 days before.
bool IsReviewDay(const QDate& day, const QDate& today);

} // namespace sonorith
