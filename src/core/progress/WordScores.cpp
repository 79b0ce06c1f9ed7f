#include "core/progress/WordScores.h"

#include "core/catalogue/SoundChoice.h"
#include "core/platform/TextFile.h"

#include <algorithm>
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

void AddScoreLine(WordScores& scores, std::string_view word, std::string_view record)
{
    // The file is written in key order, so the end is the right hint for
    // every line of a file this program saved: one comparison per line. A
    // word met again keeps its first line: adding the counts would count a
    // file that joins two copies of one learner's scores twice.
    scores.emplace_hint(scores.end(), word, record);
}

} // namespace

void ParseWordScores(std::string_view bytes, WordScores& scores)
{
    const char* p = bytes.data();
    const char* const end = p + bytes.size();
    // A line ends at LF, CR LF or a lone CR. The next LF and the next CR are
    // each searched for over whole blocks of bytes and kept until the lines
    // pass them, so no byte is searched twice (a file of lone CRs included).
    const char* nextLf = nullptr;
    const char* nextCr = nullptr;
    const auto next = [&](const char*& cached, char c) {
        if (!cached || cached < p) {
            const auto* found = static_cast<const char*>(std::memchr(p, c, std::size_t(end - p)));
            cached = found ? found : end;
        }
        return cached;
    };
    while (p < end) {
        const char* const lineEnd = std::min(next(nextLf, '\n'), next(nextCr, '\r'));
        const char* const start = p;
        p = lineEnd;
        if (p < end) {
            if (*p == '\r' && p + 1 < end && p[1] == '\n')
                ++p;
            ++p;
        }
        const auto* comma = static_cast<const char*>(std::memchr(start, ',', std::size_t(lineEnd - start)));
        // The word is what CanScoreWord admits: not empty and no NUL (a
        // comma or line break cannot be in it by now).
        if (!comma || comma == start || std::memchr(start, '\0', std::size_t(comma - start)))
            continue;
        AddScoreLine(scores, std::string_view(start, std::size_t(comma - start)),
            std::string_view(comma + 1, std::size_t(lineEnd - comma - 1)));
    }
}

bool ReadWordScores(const std::string& path, WordScores& scores, std::string* unreadable)
{
    scores.clear();
    if (unreadable)
        unreadable->clear();
    std::string bytes;
    if (!ReadLearnerFile(path, bytes, kLearnerFileLimit, unreadable))
        return false;
    ParseWordScores(bytes, scores);
    return true;
}

std::string PendingPath(const std::string& path)
{
    return path + ".pending";
}

std::string FormatPendingScores(const WordScores& session, const std::set<std::string>& reset)
{
    std::string out = FormatWordScores(session);
    for (const std::string& word : reset) {
        out += ',';
        out += word;
        out += '\n';
    }
    return out;
}

bool ReadPendingScores(const std::string& path, WordScores& session, std::set<std::string>& reset, std::string* why)
{
    session.clear();
    reset.clear();
    std::string bytes;
    if (!ReadLearnerFile(path, bytes, kLearnerFileLimit, why))
        return false;
    ParseWordScores(bytes, session);
    std::size_t at = 0;
    while (at < bytes.size()) {
        std::size_t end = bytes.find('\n', at);
        if (end == std::string::npos)
            end = bytes.size();
        std::string_view line(bytes.data() + at, end - at);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (line.size() > 1 && line.front() == ',' && CanScoreWord(line.substr(1)))
            reset.emplace(line.substr(1));
        at = end + 1;
    }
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
        r.right = std::min(r.right + 1, kMaxScoreCount);
        break;
    case Attempt::Wrong:
        r.wrong = std::min(r.wrong + 1, kMaxScoreCount);
        break;
    case Attempt::Sentence:
        r.sentences = std::min(r.sentences + 1, kMaxScoreCount);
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
    // One walk of the map, each record parsed once: "Complete" items fill the
    // block from the front, the others from the back; the back run, which
    // came out in reverse key order, is turned round at the end.
    auto front = report.items.begin();
    auto back = report.items.end();
    for (const auto& [word, record] : scores) {
        ScoreRecord score = ParseScoreRecord(record);
        ReportItem& item = score.right >= target ? *front++ : *--back;
        item.word = word;
        item.progress = score.right * 100 / target;
        item.score = std::move(score);
        if (!checked.empty()) {
            const auto mark = checked.find(word);
            item.checked = mark != checked.end() && mark->second;
        }
    }
    std::reverse(back, report.items.end());
    report.complete_count = std::size_t(front - report.items.begin());
    return report;
}

void ResetCheckedWords(
    WordScores& scores, const std::map<std::string, bool>& checked, std::set<std::string>* reset)
{
    for (const auto& [word, on] : checked) {
        const auto it = scores.find(word);
        if (on && it != scores.end()) {
            it->second.clear();
            if (reset)
                reset->insert(word);
        }
    }
}

void MergeSessionScores(WordScores& fileScores, const WordScores& session, const std::set<std::string>& reset)
{
    // Both counts lie in 0..kMaxScoreCount: the sum stops at the top.
    const auto add = [](long a, long b) { return a > kMaxScoreCount - b ? kMaxScoreCount : a + b; };
    for (const auto& [word, record] : session) {
        std::string& kept = fileScores[word];
        if (reset.count(word)) {
            kept = record;
            continue;
        }
        if (record.empty())
            continue;
        ScoreRecord merged = ParseScoreRecord(kept);
        const ScoreRecord counted = ParseScoreRecord(record);
        merged.right = add(merged.right, counted.right);
        merged.wrong = add(merged.wrong, counted.wrong);
        merged.sentences = add(merged.sentences, counted.sentences);
        if (merged.date.empty())
            merged.date = counted.date;
        kept = FormatScoreRecord(merged);
    }
}

} // namespace sonorith
