#include "core/progress/WordScores.h"

#include "core/catalogue/SoundChoice.h"
#include "core/platform/TextFile.h"

#include <algorithm>
#include <cstring>

namespace sonorith {

bool CanScoreWord(std::string_view word)
{
    return !word.empty() && word.find_first_of(std::string_view(",\r\n\0", 4)) == std::string_view::npos;
}

std::string FormatScoreRecord(const ScoreRecord& r)
{
    std::string text = std::to_string(r.right) + ' ' + std::to_string(r.wrong) + ' ' + std::to_string(r.sentences);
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

void MergeScoreLine(WordScores& scores, std::string_view word, std::string_view record)
{
    // The file is written in key order, so the end is the right hint for
    // every line of a file this program saved.
    const auto hint = scores.empty() || scores.rbegin()->first < word ? scores.end() : scores.lower_bound(std::string(word));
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

} // namespace

void ParseWordScores(std::string_view bytes, WordScores& scores)
{
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        // A line ends at LF, CR LF or a lone CR.
        std::size_t end = bytes.find_first_of("\r\n", pos);
        if (end == std::string_view::npos)
            end = bytes.size();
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

ProgressReport BuildProgressReport(const WordScores& scores, int target, const std::map<std::string, bool>& checked)
{
    target = std::max(target, 1);
    ProgressReport report;
    for (const auto& [word, record] : scores) {
        ReportItem item;
        item.word = word;
        item.score = ParseScoreRecord(record);
        const auto mark = checked.find(word);
        item.checked = mark != checked.end() && mark->second;
        item.progress = item.score.right * 100 / target;
        (item.score.right >= target ? report.complete : report.in_progress).push_back(std::move(item));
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
