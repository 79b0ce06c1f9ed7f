#include "core/wordlist/WordListFiles.h"

#include "core/wordlist/FolderDates.h"

#include "core/platform/Paths.h"
#include "core/platform/TextFile.h"
#include "core/wordlist/Markup.h"

#include <QDateTime>

#include <algorithm>
#include <cstring>
#include <map>
#include <fcntl.h>
#include <sys/stat.h>

namespace sonorith {

namespace {

char LowerAscii(char c)
{
    return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}

char UpperAscii(char c)
{
    return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c;
}

// Wildcard match as the file search does it: "*" any run, "?" one
// character, letters without regard to case. Iterative with one back-track
// point, so long names cannot make it slow.
bool WildcardMatch(std::string_view name, std::string_view pattern)
{
    std::size_t n = 0, p = 0, star = std::string_view::npos, mark = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || LowerAscii(pattern[p]) == LowerAscii(name[n]))) {
            ++n;
            ++p;
        } else if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            mark = n;
        } else if (star != std::string_view::npos) {
            p = star + 1;
            n = ++mark;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

// Byte classes by table: these loops run over every byte of every list.
struct ByteTable {
    bool markup[256] = {};
    unsigned char kept[256] = {}; // 1 unless markup: counted without a branch
    bool lengthEnd[256] = {};     // "+" and "."
    bool dropped[256] = {};
    constexpr ByteTable()
    {
        for (int c = 0; c < 256; ++c)
            kept[c] = 1;
        for (const char c : std::string_view(kMarkupCharacters)) {
            markup[static_cast<unsigned char>(c)] = true;
            kept[static_cast<unsigned char>(c)] = 0;
        }
        lengthEnd[static_cast<unsigned char>('+')] = true;
        lengthEnd[static_cast<unsigned char>('.')] = true;
        for (int c = 0; c <= 27; ++c)
            dropped[c] = true;
        dropped[static_cast<unsigned char>(' ')] = true;
    }
};
constexpr ByteTable kBytes;

std::optional<std::size_t> PlusOrDot(const std::string& text)
{
    std::size_t at = text.find('+');
    if (at == std::string::npos)
        at = text.find('.');
    if (at == std::string::npos)
        return std::nullopt;
    return at;
}

} // namespace

std::vector<std::string> ParseListEntries(std::string_view bytes, std::vector<std::optional<std::size_t>>* lengths)
{
    std::vector<std::string> entries;
    entries.reserve(bytes.size() / 12 + 1);
    if (lengths) {
        lengths->clear();
        lengths->reserve(entries.capacity());
    }
    constexpr std::size_t none = std::string::npos;
    const std::size_t n = bytes.size();
    const char* const data = bytes.data();
    std::size_t start = 0;
    while (start < n) {
        // The line feed is found by a whole-block search; the line's bytes
        // are then copied once, without the dropped ones. Only a line feed
        // ends a line: a carriage return anywhere is dropped like the other
        // control bytes, so "cat.wav\r\r\n" is one entry, not two.
        const void* lf = std::memchr(data + start, '\n', n - start);
        const std::size_t stop = lf ? std::size_t(static_cast<const char*>(lf) - data) : n;
        const std::size_t next = lf ? stop + 1 : n;
        std::string& entry = entries.emplace_back(stop - start, '\0');
        std::size_t kept = 0;
        // The entry's length is measured on the way: the letters (markup
        // aside) before its first "+", else before its first ".".
        std::size_t letters = 0, plus = none, dot = none;
        for (std::size_t i = start; i < stop; ++i) {
            const unsigned char c = static_cast<unsigned char>(data[i]);
            if (kBytes.dropped[c])
                continue;
            entry[kept++] = char(c);
            if (kBytes.lengthEnd[c]) {
                if (c == '+' && plus == none)
                    plus = letters;
                else if (c == '.' && dot == none)
                    dot = letters;
            }
            letters += kBytes.kept[c];
        }
        entry.resize(kept);
        if (lengths) {
            const std::size_t length = plus != none ? plus : dot;
            lengths->push_back(length == none ? std::nullopt : std::optional<std::size_t>(length));
        }
        start = next;
    }
    return entries;
}

bool ReadListEntries(const std::string& path, std::vector<std::string>& entries,
                     std::vector<std::optional<std::size_t>>* lengths, std::string* why)
{
    entries.clear();
    std::string bytes;
    if (!ReadLearnerFile(path, bytes, kLearnerFileLimit, why))
        return false;
    entries = ParseListEntries(bytes, lengths);
    return true;
}

std::string ListFileBytes(const std::vector<std::string>& lines)
{
    std::size_t size = 0;
    for (const std::string& line : lines)
        size += line.size() + 2;
    std::string out;
    out.reserve(size);
    for (const std::string& line : lines) {
        out += line;
        out += "\r\n";
    }
    return out;
}

std::optional<std::size_t> EntryLength(const std::string& entry)
{
    // The end of the word is found by whole-block searches; only the bytes
    // before it are looked at one by one, to count the marks among them
    // (positions count the characters that stay once the markup is removed).
    // Every entry of a bounded listing passes through here.
    const char* const data = entry.data();
    const void* end = std::memchr(data, '+', entry.size());
    if (!end)
        end = std::memchr(data, '.', entry.size());
    if (!end)
        return std::nullopt;
    const std::size_t at = std::size_t(static_cast<const char*>(end) - data);
    std::size_t kept = 0;
    for (std::size_t i = 0; i < at; ++i)
        kept += kBytes.kept[static_cast<unsigned char>(data[i])];
    return kept;
}

std::optional<std::size_t> FileNameLength(const std::string& name)
{
    return PlusOrDot(name);
}

bool AdmitsLength(int minimum, int maximum, std::optional<std::size_t> length)
{
    if ((minimum == 0 && maximum == 0) || minimum > maximum)
        return true;
    if (!length)
        return false;
    // 64-bit so that a 100 KB entry or a negative bound compares correctly.
    const long long n = static_cast<long long>(*length);
    return minimum <= n && n <= maximum;
}

bool IsMarkerFile(const std::string& name)
{
    auto same = [&](std::string_view marker) {
        return name.size() == marker.size()
            && std::equal(name.begin(), name.end(), marker.begin(),
                          [](char a, char b) { return LowerAscii(a) == LowerAscii(b); });
    };
    return same("detectx1.wav") || same("detectx2.wav");
}

namespace {

// The local day of a file time. Consulting the time-zone rules for every file
// is costly; the bounds of each day met are kept, so a day is looked up once
// per listing and stays right across a clock change.
class LocalDays {
public:
    QDate DayOf(qint64 seconds)
    {
        auto next = m_days.upper_bound(seconds);
        if (next != m_days.begin()) {
            const auto& [start, day] = *std::prev(next);
            if (seconds < day.second)
                return day.first;
        }
        const QDate day = QDateTime::fromSecsSinceEpoch(seconds).date();
        m_days[day.startOfDay().toSecsSinceEpoch()] = { day, day.addDays(1).startOfDay().toSecsSinceEpoch() };
        return day;
    }

private:
    // Start of each day met -> the day and the start of the next.
    std::map<qint64, std::pair<QDate, qint64>> m_days;
};

} // namespace

std::vector<SoundFile> FindSoundFiles(const std::string& folder, const std::string& pattern,
                                      const std::atomic<bool>* stop)
{
    std::vector<SoundFile> found;
    if (folder.empty())
        return found;
    // Names stay the bytes they are on disk: two names that differ only in
    // bytes that are not UTF-8 are two words.
    const std::string native = NativePath(folder);
    // Each name is looked up in the folder itself, not walked to from the root.
    const int dir = ::open(native.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0)
        return found;
    LocalDays days;
    FolderDates& dates = FolderDates::Instance();
    dates.BeginListing(native);
    std::vector<std::string> names = FolderEntries(native);
    // Grown once: a learning list holds thousands of words.
    found.reserve(names.size());
    for (std::string& name : names) {
        if (stop && stop->load(std::memory_order_relaxed))
            break;
        if (!WildcardMatch(name, pattern) || IsMarkerFile(name))
            continue;
        // A link whose file is gone still names a word; it is dated by the link.
        const FolderDates::Entry entry = dates.Get(native, dir, name);
        if (!entry.listable)
            continue;
        const QDate day = days.DayOf(qint64(entry.seconds));
        found.push_back({ std::move(name), folder, day });
    }
    ::close(dir);
    return found;
}

std::vector<SoundFile> FindLetterFiles(const std::vector<std::string>& folders, const std::string& letter,
                                       int minimum, int maximum, const std::atomic<bool>* stop)
{
    std::vector<SoundFile> result;
    const std::string pattern = "*" + letter + "*.wav";
    const char upperLetter = letter.empty() ? '\0' : UpperAscii(letter[0]);
    for (std::size_t f = 0; f + 1 < folders.size(); ++f) {
        for (SoundFile& file : FindSoundFiles(folders[f], pattern, stop)) {
            if (!AdmitsLength(minimum, maximum, FileNameLength(file.name)))
                continue;
            const std::size_t plus = file.name.find('+');
            if (plus != std::string::npos) {
                // A word whose letter stands only in its "+" tail does not
                // belong to the letter.
                std::string upper = file.name;
                std::transform(upper.begin(), upper.end(), upper.begin(), UpperAscii);
                const std::size_t at = letter.empty() ? std::string::npos : upper.find(upperLetter);
                const std::size_t letterPos = at == std::string::npos ? 0 : at + 1;
                if (!(letterPos < plus + 1))
                    continue;
            }
            result.push_back(std::move(file));
        }
        if (stop && stop->load(std::memory_order_relaxed))
            break;
    }
    return result;
}

bool IsReviewDay(const QDate& day, const QDate& today)
{
    if (!day.isValid() || !today.isValid())
        return false;
    const qint64 ago = day.daysTo(today);
    for (const qint64 n : { 0, 1, 2, 5, 15, 30, 60 }) {
        if (ago == n)
            return true;
    }
    return false;
}

} // namespace sonorith
