#pragma once

#include <string>
#include <vector>

namespace sonorith {

// Reads a whole file as bytes. False when it cannot be opened for reading;
// the file is never opened for writing here.
bool ReadFileBytes(const std::string& path, std::string& bytes);

// Why a file that ReadFileBytes could not read cannot be read ("Permission
// denied", "it is a folder"…), or an empty text when there is no file at
// that path (a missing file reads as empty state, a fault it is not). A file
// that exists but cannot be read must never be written over: it still holds
// what the learner saved before.
std::string WhyUnreadable(const std::string& path);

// Splits bytes into lines. A line ends at LF, CR LF or a lone CR; a last line
// without a line break is a line like any other, and a final line break does
// not make an empty last line. A line longer than `maxLine` bytes keeps its
// first `maxLine` bytes and the rest of it is skipped (0: no limit).
std::vector<std::string> SplitLines(const std::string& bytes, std::size_t maxLine = 0);

// Reads a file's lines by SplitLines. False when it cannot be opened.
bool ReadTextLines(const std::string& path, std::vector<std::string>& lines, std::size_t maxLine = 0);

// Writes a whole file through a temporary file and a rename, so a crash or a
// full disk never leaves a half-written file. On failure returns false, leaves
// any old file as it was, and puts a sentence for the learner into *error.
bool WriteFileAtomic(const std::string& path, const std::string& bytes, std::string* error = nullptr);

// Whether `name` is one of WriteFileAtomic's temporary files
// ("<file>.tmp<process>-<n>"), and the process that made it.
bool IsWriteLeftover(const std::string& name, long* process = nullptr);

// Deletes the temporary files that WriteFileAtomic calls of another process
// left in `folder` and below (a crash between writing and renaming): links are
// not followed, the files of this process (a save in progress) are kept.
// Returns how many were deleted.
std::size_t RemoveWriteLeftovers(const std::string& folder);

} // namespace sonorith
