#include "core/progress/WordScores.h"

#include "core/catalogue/SoundChoice.h"
#include "core/platform/TextFile.h"

#include <algorithm>
#include <charconv>
#include <cstring>

namespace sonorith {

bool CanScoreWord(std::string_view word)
{
    for (const char c : word) {
        if (c == ',' || c == '\r' || c == '\n' || c == '\0')
            return false;
    }
    return !word.empty();
}

std::string FormatScoreRecord(const ScoreRecord& r)
{
    std::string text
        = std::to_string(r.right) + ' ' + std::to_string(r.wrong) + ' ' + std::to_string(r.sentences);
    if (!r.date.empty())
        text += ' ' + r.date;
    return text;
}

std::string FormatWordScores(const WordScores& scores)
{
    std::string out;
    for (const auto& [word, record] : scores) {
        out += word;
        out += ',';
        out += record;
        out += '\n';
    }
    return out;
}

namespace {

// Where the line from `pos` ends: its LF or CR, or the end.
std::size_t LineEnd(std::string_view bytes, std::size_t pos)
{
    while (pos < bytes.size() && bytes[pos] != '\n' && bytes[pos] != '\r')
        ++pos;
    return pos;
}

void MergeScoreLine(WordScores& scores, std::string_view word, std::string_view record)
{
    // The file is written in key order, so the end is the right hint for
    // every line of a file this program saved.
    const auto hint = scores.empty() || scores.rbegin()->first < word ? scores.end()
                                                                      : scores.lower_bound(std::string(word));
    if (hint != scores.end() && hint->first == word) {
        if (hint->second == record)
            return;
        ScoreRecord first = ParseScoreRecord(hint->second);
        const ScoreRecord later = ParseScoreRecord(std::string(record));
        first.right += later.right;
        first.wrong += later.wrong;
        first.sentences += later.sentences;
        if (first.date.empty())
            first.date = later.date;
        hint->second = FormatScoreRecord(first);
        return;
    }
    scores.emplace_hint(hint, std::string(word), std::string(record));
}

// The first count of a record, read as the record's parser reads it.
long RightCount(const std::string& record)
{
    const char* p = record.data();
    const char* const end = p + record.size();
    while (p < end && (*p == ' ' || (*p >= '\t' && *p <= '\r')))
        ++p;
    if (p < end && *p == '+' && p + 1 < end && p[1] != '-')
        ++p;
    long value = 0;
    std::from_chars(p, end, value);
    return value;
}

} // namespace

void ParseWordScores(std::string_view bytes, WordScores& scores)
{
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        // A line ends at LF, CR LF or a lone CR.
        std::size_t end = LineEnd(bytes, pos);
        const std::string_view line = bytes.substr(pos, end - pos);
        pos = end + 1;
        if (end < bytes.size() && bytes[end] == '\r' && pos < bytes.size() && bytes[pos] == '\n')
            ++pos;
        if (line.size() > kShortLineLimit)
            continue;
        const std::size_t comma = line.find(',');
        if (comma == std::string_view::npos)
            continue;
        const std::string_view word = line.substr(0, comma);
        if (!CanScoreWord(word))
            continue;
        MergeScoreLine(scores, word, line.substr(comma + 1));
    }
}

bool ReadWordScores(const std::string& path, WordScores& scores)
{
    scores.clear();
    std::string bytes;
    if (!ReadFileBytes(path, bytes))
        return false;
    ParseWordScores(bytes, scores);
    return true;
}

bool SaveWordScores(const std::string& path, const WordScores& scores, std::string* error)
{
    return WriteFileAtomic(path, FormatWordScores(scores), error);
}

std::string CountAttempt(const std::string& record, Attempt attempt, const QDate& today)
{
    ScoreRecord r = ParseScoreRecord(record);
    if (r.date.empty())
        r.date = FormatShortDate(today).toStdString();
    switch (attempt) {
    case Attempt::Correct:
        ++r.right;
        break;
    case Attempt::Wrong:
        ++r.wrong;
        break;
    case Attempt::Sentence:
        ++r.sentences;
        break;
    }
    return FormatScoreRecord(r);
}

bool IsWordCompleted(const WordScores& scores, const std::string& word, int target)
{
    const auto it = scores.find(word);
    return it != scores.end() && IsScoreCompleted(it->second, target);
}

ProgressReport BuildProgressReport(
    const WordScores& scores, int target, const std::map<std::string, bool>& checked)
{
    target = std::max(target, 1);
    ProgressReport report;
    report.items.resize(scores.size());
    std::vector<bool> done(scores.size());
    std::size_t i = 0;
    for (const auto& [word, record] : scores) {
        done[i] = RightCount(record) >= target;
        report.complete_count += done[i] ? 1 : 0;
        ++i;
    }
    std::size_t nextComplete = 0, nextProgress = report.complete_count;
    i = 0;
    for (const auto& [word, record] : scores) {
        ReportItem& item = report.items[done[i++] ? nextComplete++ : nextProgress++];
        item.word = word;
        item.score = ParseScoreRecord(record);
        if (!checked.empty()) {
            const auto mark = checked.find(word);
            item.checked = mark != checked.end() && mark->second;
        }
        item.progress = item.score.right * 100 / target;
    }
    return report;
}

void ResetCheckedWords(WordScores& scores, const std::map<std::string, bool>& checked)
{
    for (const auto& [word, on] : checked) {
        const auto it = scores.find(word);
        if (on && it != scores.end())
            it->second.clear();
    }
}

} // namespace sonorith
