/*
 * Converts between media positions and bookmark texts of the form "H:MM:SS.CC", optionally
 * followed by "]" and a note. It also reads and writes LRC files made of such bookmarks.
 * LrcFileBytes drops a leading "0:" hour and prefixes "["; ParseLrcFile puts "0:" back when the
 * text after "[" does not parse as a full time. FindBookmarkAt finds the last bookmark at or
 * before a position in an ascending list of hundredths.
 */
#include "core/audio/TimedPositions.h"

#include "core/platform/Paths.h"
#include "core/platform/TextFile.h"

#include <algorithm>
#include <cmath>

namespace sonorith {

namespace {

std::string TwoDigits(std::int64_t n)
{
    // Pads only values below 10; a value of 100 or more stays at its full width.
    return (n < 10 ? "0" : "") + std::to_string(n);
}

// Reads digits at `at`; false when there are none.
bool Digits(const std::string& s, std::size_t& at, std::int64_t& value, std::size_t maxDigits)
{
    const std::size_t start = at;
    value = 0;
    // The cap stops reading: "123" with a cap of 2 reads 12 and leaves '3', so the separator check
    // that follows fails.
    while (at < s.size() && at - start < maxDigits && s[at] >= '0' && s[at] <= '9')
        value = value * 10 + (s[at++] - '0');
    return at > start;
}

// "H:MM:SS.CC" at the start of `s` (hours of one to nine digits); where it
// ends in *end.
std::optional<std::int64_t> ParseTime(const std::string& s, std::size_t* end = nullptr)
{
    std::size_t at = 0;
    std::int64_t h = 0, m = 0, sec = 0, cc = 0;
    // Example: "1:02:03.45]note" gives ((1*60+2)*60+3)*100+45 = 372345. One-digit minutes are
    // accepted, and nine digits of hours fit in int64.
    if (!Digits(s, at, h, 9) || at >= s.size() || s[at++] != ':')
        return std::nullopt;
    if (!Digits(s, at, m, 2) || at >= s.size() || s[at++] != ':')
        return std::nullopt;
    if (!Digits(s, at, sec, 2) || at >= s.size() || s[at++] != '.')
        return std::nullopt;
    // Hundredths read as written: "1:00:00.5" gives 5, not 50. Minutes or seconds above 59 are
    // refused.
    if (!Digits(s, at, cc, 2) || m > 59 || sec > 59)
        return std::nullopt;
    if (end)
        *end = at;
    return ((h * 60 + m) * 60 + sec) * 100 + cc;
}

} // namespace

std::string BookmarkText(double seconds)
{
    // Zero, negative and NaN positions all become 0, since !(NaN > 0) is true.
    if (!(seconds > 0))
        seconds = 0;
    // Hundredths are cut, not rounded, but a position such as 3723.04 that
    // binary floating point holds as 3723.0399... still shows ".04".
    const std::int64_t total = std::int64_t(std::floor(seconds * 100 + 1e-6));
    const std::int64_t whole = total / 100;
    const std::int64_t h = whole / 3600;
    const std::int64_t m = (whole - h * 3600) / 60;
    const std::int64_t s = whole % 60;
    const std::int64_t cc = total % 100;
    return std::to_string(h) + ":" + TwoDigits(m) + ":" + TwoDigits(s) + "." + TwoDigits(cc);
}

std::optional<std::int64_t> BookmarkHundredths(const std::string& bookmark)
{
    // Parses the text before the first "]", or the whole text when there is none. Characters after
    // the time and before the "]" are not checked.
    return ParseTime(bookmark.substr(0, bookmark.find(']')));
}

std::string BookmarkNote(const std::string& bookmark)
{
    const std::size_t k = bookmark.find(']');
    // Without a "]" there is no note.
    return k == std::string::npos ? std::string() : bookmark.substr(k + 1);
}

std::string NoteOnOneLine(const std::string& note)
{
    std::string line;
    line.reserve(note.size());
    for (std::size_t i = 0; i < note.size(); ++i) {
        if (note[i] != '\r' && note[i] != '\n') {
            line += note[i];
            continue;
        }
        // A run of CR and LF characters becomes one space: "a\r\n\r\nb" gives "a b". A trailing
        // newline leaves a trailing space.
        while (i + 1 < note.size() && (note[i + 1] == '\r' || note[i + 1] == '\n'))
            ++i;
        line += ' ';
    }
    return line;
}

std::string LrcFileName(const std::string& mediaLink)
{
    std::size_t cut = mediaLink.rfind('/');
    if (cut == std::string::npos)
        cut = mediaLink.rfind('\\');
    if (cut == std::string::npos)
        return {};
    std::string name = mediaLink.substr(cut + 1);
    // A name of four characters or fewer has no stem to keep.
    if (name.size() <= 4)
        return {};
    name.replace(name.size() - 4, 4, ".lrc");
    return IsSafePathComponent(name) ? name : std::string();
}

std::string LrcFileBytes(const std::vector<std::string>& bookmarks)
{
    std::string out;
    for (const std::string& b : bookmarks)
        out += "[" + NoteOnOneLine(b.rfind("0:", 0) == 0 ? b.substr(2) : b) + "\n";
    return out;
}

std::vector<std::string> ParseLrcFile(const std::string& bytes)
{
    std::vector<std::string> bookmarks;
    for (const std::string& line : SplitLines(bytes)) {
        if (line.empty())
            continue;
        if (line[0] != '[') {
            // A line not starting with "[" is kept as it stands.
            bookmarks.push_back(line);
            continue;
        }
        const std::string rest = line.substr(1);
        // Written with its hours when they were not 0: a full time reads as
        // one, whatever the hour.
        bookmarks.push_back(ParseTime(rest) ? rest : "0:" + rest);
    }
    return bookmarks;
}

bool ReadLrcFile(const std::string& path, std::vector<std::string>& bookmarks, std::string* why)
{
    // Cleared first, so a failed read leaves no bookmarks behind.
    bookmarks.clear();
    std::string bytes;
    if (!ReadLearnerFile(path, bytes, kLearnerFileLimit, why))
        return false;
    bookmarks = ParseLrcFile(bytes);
    return true;
}

int FindBookmarkAt(const std::vector<std::int64_t>& hundredthsInOrder, std::int64_t hundredths)
{
    // Requires ascending order and returns the last entry at or before the position, or -1 before
    // the first entry or on an empty list. With {100,500,900} and 500, upper_bound points at index
    // 2, so 1.
    const auto it = std::upper_bound(hundredthsInOrder.begin(), hundredthsInOrder.end(), hundredths);
    return int(it - hundredthsInOrder.begin()) - 1;
}

} // namespace sonorith
