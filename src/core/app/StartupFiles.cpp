#include "core/app/StartupFiles.h"

#include "core/platform/TextFile.h"

#include <QStringDecoder>

#include <algorithm>
#include <cstring>
#include <cctype>
#include <charconv>

namespace sonorith {

namespace {
inline unsigned char Lower(unsigned char c) { return (c >= 'A' && c <= 'Z') ? c + 32 : c; }
} // namespace

bool ci_less::operator()(const std::string& a, const std::string& b) const
{
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const unsigned char x = Lower(a[i]), y = Lower(b[i]);
        if (x != y)
            return x < y;
    }
    return a.size() < b.size();
}

void AddSymbolLines(const std::string& bytes, TranscriptionMap& map)
{
    const char* const data = bytes.data();
    const char* const stop = data + bytes.size();

    // Count the lines first, so that the table is sized once and never
    // grows while 100,000 words go in.
    map.reserve(map.size() + std::size_t(std::count(data, stop, '\n')) + 1);

    // A line feed ends a line; so does a carriage return, alone or before a
    // line feed. Both are found by whole-block searches, and the next
    // carriage return is looked for again only once a line has passed it
    // (a file written on Linux has none at all).
    const char* cr = nullptr;
    const char* line = data;
    while (line < stop) {
        if (cr != stop && cr < line) {
            const void* found = std::memchr(line, '\r', std::size_t(stop - line));
            cr = found ? static_cast<const char*>(found) : stop;
        }
        const void* lf = std::memchr(line, '\n', std::size_t(stop - line));
        const char* end = std::min(lf ? static_cast<const char*>(lf) : stop, cr);
        const std::size_t len = std::min(std::size_t(end - line), kShortLineLimit);
        if (len > 0) {
            const void* tilde = std::memchr(line, '~', len);
            if (tilde) {
                const std::size_t cut = std::size_t(static_cast<const char*>(tilde) - line);
                map.try_emplace(std::string(line, cut), line + cut + 1, len - cut - 1);
            } else {
                map.try_emplace(std::string(line, len), line, len);
            }
        }
        line = end + 1;
        if (end < stop && *end == '\r' && line < stop && *line == '\n')
            ++line;
    }
}

bool LoadSymbolFile(const std::string& path, TranscriptionMap& map)
{
    std::string bytes;
    // The symbol tables are the program's own data, read on a thread of
    // their own while the start-up dialog shows: a pipe may feed them.
    if (!ReadStreamBytes(path, bytes))
        return false;
    AddSymbolLines(bytes, map);
    return true;
}

bool ReadWordSet(const std::string& path, std::set<std::string>& words, std::string* why)
{
    std::string bytes;
    if (!ReadLearnerFile(path, bytes, kLearnerFileLimit, why))
        return false;
    // An empty line is no word; keeping one would list an empty row.
    for (auto& line : SplitLines(bytes, kShortLineLimit)) {
        if (!line.empty())
            words.insert(std::move(line));
    }
    return true;
}

std::string FormatWordSet(const std::set<std::string>& words)
{
    std::string out;
    for (const auto& w : words) {
        out += w;
        out += "\r\n";
    }
    return out;
}

namespace {

inline bool IsStreamSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// One integer as stream extraction reads it: blanks skipped, a sign, digits.
// No digits, or a value out of range, fails and stops the rest of the record.
bool ExtractLong(const char*& p, const char* end, long& value)
{
    while (p < end && IsStreamSpace(*p))
        ++p;
    const char* start = p;
    if (p < end && *p == '+')
        ++start;
    const auto [next, ec] = std::from_chars(start, end, value);
    if (ec != std::errc() || (start != p && *start == '-'))
        return false;
    p = next;
    return true;
}

} // namespace

ScoreRecord ParseScoreRecord(const std::string& record)
{
    // Read like stream extraction (three integers, then one blank-delimited
    // token), without a stream: a report of thousands of words parses one
    // record per word.
    ScoreRecord r;
    const char* p = record.data();
    const char* const end = p + record.size();
    long v = 0;
    if (!ExtractLong(p, end, v))
        return r;
    r.right = std::clamp(v, 0L, kMaxScoreCount);
    if (!ExtractLong(p, end, v))
        return r;
    r.wrong = std::clamp(v, 0L, kMaxScoreCount);
    if (!ExtractLong(p, end, v))
        return r;
    r.sentences = std::clamp(v, 0L, kMaxScoreCount);
    while (p < end && IsStreamSpace(*p))
        ++p;
    const char* token = p;
    while (p < end && !IsStreamSpace(*p))
        ++p;
    r.date.assign(token, p);
    return r;
}

bool ReadScoreFile(const std::string& path, std::vector<std::pair<std::string, std::string>>& entries)
{
    std::vector<std::string> lines;
    if (!ReadTextLines(path, lines, kShortLineLimit))
        return false;
    for (const auto& line : lines) {
        const std::size_t comma = line.find(',');
        const std::string word = line.substr(0, comma);
        if (word.empty())
            continue;
        entries.emplace_back(word, comma == std::string::npos ? std::string() : line.substr(comma + 1));
    }
    return true;
}

QString FormatShortDate(const QDate& date)
{
    return date.toString(QStringLiteral("M/d/yyyy"));
}

QDate ParseShortDate(const QString& text)
{
    return QDate::fromString(text.trimmed(), QStringLiteral("M/d/yyyy"));
}

std::string NoteFileName(const QString& dateText)
{
    QString name = dateText;
    name.replace('/', '_');
    return (name + ".txt").toStdString();
}

std::vector<std::string> NoteLines(const std::string& bytes)
{
    std::vector<std::string> lines;
    std::string line;
    for (char c : bytes) {
        if (c == '\n') {
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            lines.push_back(line);
            line.clear();
        } else {
            line.push_back(c);
        }
    }
    lines.push_back(line);
    return lines;
}

QString NoteText(const std::string& bytes, NoteEncoding* encoding)
{
    // A byte order mark stays text, so the file is written back as it was;
    // stateless, so a letter cut at the end is an error, not one to come.
    QStringDecoder utf8(
        QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom | QStringDecoder::Flag::Stateless);
    const QString asUtf8 = utf8(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
    const NoteEncoding read = utf8.hasError() ? NoteEncoding::Latin1 : NoteEncoding::Utf8;
    if (encoding)
        *encoding = read;
    QString text = read == NoteEncoding::Utf8 ? asUtf8 : QString::fromLatin1(bytes.data(), qsizetype(bytes.size()));
    // The lines of NoteLines: a CR before a line feed is dropped.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return text;
}

std::string EditedNoteBytes(const QString& text)
{
    return text.toUtf8().toStdString();
}

} // namespace sonorith
