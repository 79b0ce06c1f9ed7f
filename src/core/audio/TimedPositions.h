#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace sonorith {

// Bookmarks of a recording or video: "H:MM:SS.CC", optionally followed by
// "]" and a note. Stored per media in a ".lrc" file, one line each:
// "[" + the bookmark with a leading "0:" left out.

// The bookmark of a position in seconds (truncated to hundredths).
std::string BookmarkText(double seconds);
// The position of a bookmark in hundredths of a second; nothing when its
// time part is not a time. Hours may have any number of digits.
std::optional<std::int64_t> BookmarkHundredths(const std::string& bookmark);
// The note after "]"; empty without one.
std::string BookmarkNote(const std::string& bookmark);

// A note as one line of a bookmarks file: each run of line breaks (CR, LF)
// becomes one blank.
std::string NoteOnOneLine(const std::string& note);

// The ".lrc" file name of a media link: the part after its last "/" (or
// "\" without "/"), its last four characters replaced by ".lrc". Empty when
// the link has neither, or the name could not be a file name.
std::string LrcFileName(const std::string& mediaLink);

// The file's bytes: one line per bookmark, a line feed after each; line
// breaks inside a bookmark are written as blanks.
std::string LrcFileBytes(const std::vector<std::string>& bookmarks);
// The bookmarks of a file's bytes, in file order. Lines may end in LF, CR LF
// or CR alone; empty lines are skipped; a line without "[" is taken as it
// stands; "[" + a time with hours keeps its hours (any number of them), any
// other "[" line gets "0:" in front.
std::vector<std::string> ParseLrcFile(const std::string& bytes);
// Reads a bookmarks file. False (no bookmarks) when it was not read: *why
// then says why, or is empty when there is no file. A file larger than
// kLearnerFileLimit is not read.
bool ReadLrcFile(const std::string& path, std::vector<std::string>& bookmarks, std::string* why);

// The index of the last bookmark at or before a position, among bookmarks
// in time order; -1 when the position lies before the first one.
int FindBookmarkAt(const std::vector<std::int64_t>& hundredthsInOrder, std::int64_t hundredths);

} // namespace sonorith
