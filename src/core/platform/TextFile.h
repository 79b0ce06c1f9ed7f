#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace sonorith {

// Opens a file for reading only when it is a regular file, and never waits
// to do so: a FIFO, a device or a folder named like one of the learner's
// files is refused at once (it would hold the caller in open() until a
// writer came, or feed it without end). -1 when refused or not opened.
int OpenRegularFile(const std::string& path);

// Whether OpenRegularFile would open `path`.
bool IsRegularFileToRead(const std::string& path);

enum class FileRead { Ok, CannotOpen, TooLarge };

// Reads a whole regular file (OpenRegularFile) of at most `maxBytes` bytes.
FileRead ReadRegularFile(const std::string& path, std::string& bytes, std::size_t maxBytes);

// The bound of the readers of a learner's own text files (word lists, scores,
// records, bookmarks): far beyond what any of them holds after years of use,
// and small enough that reading it keeps the window answering.
inline constexpr std::size_t kLearnerFileLimit = 4 * 1024 * 1024;

// Reads a learner's own file whole, at most `maxBytes`. False when it was not
// read; *why then tells why for the learner ("Permission denied", "it is
// 300 MB, far more than such a file holds"), or is empty when there is no
// file. A file that was not read is never to be written over.
bool ReadLearnerFile(const std::string& path, std::string& bytes, std::size_t maxBytes, std::string* why);

// Reads the first `maxBytes` bytes of a regular file, for a reader that keeps
// only what comes first. *whole tells whether that was all of it.
bool ReadFileStart(const std::string& path, std::string& bytes, std::size_t maxBytes, bool* whole = nullptr);

// Reads a whole regular file as bytes. False when it cannot be opened for
// reading or is no regular file; the file is never opened for writing here.
bool ReadFileBytes(const std::string& path, std::string& bytes);

// Why a file that ReadFileBytes could not read cannot be read ("Permission
// denied", "it is a folder"…), or an empty text when there is no file at
// that path (a missing file reads as empty state, a fault it is not). A file
// that exists but cannot be read must never be written over: it still holds
// what the learner saved before.
std::string WhyUnreadable(const std::string& path);

// Reads a whole file of any kind but a folder, waiting for a pipe's writer:
// only for the program's own data, read away from the window's thread.
bool ReadStreamBytes(const std::string& path, std::string& bytes);

// Splits bytes into lines. A line ends at LF, CR LF or a lone CR; a last line
// without a line break is a line like any other, and a final line break does
// not make an empty last line. A line longer than `maxLine` bytes keeps its
// first `maxLine` bytes and the rest of it is skipped (0: no limit).
std::vector<std::string> SplitLines(const std::string& bytes, std::size_t maxLine = 0);

// Reads a file's lines by SplitLines. False when it cannot be opened.
bool ReadTextLines(const std::string& path, std::vector<std::string>& lines, std::size_t maxLine = 0);

// Writes a whole file through a temporary file and a rename, so a crash or a
// full disk never leaves a half-written file. A link at `path` is replaced by
// the new file, never written through. On failure returns false, leaves any
// old file as it was, puts a sentence for the learner into *error and leaves
// the system error in errno.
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
