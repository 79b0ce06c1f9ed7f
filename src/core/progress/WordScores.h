#pragma once

#include "core/app/StartupFiles.h"
#include "core/speech/Judging.h"

#include <QDate>

#include <map>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The learner's score records: one "R W S date" text per practised word
// (right, wrong and sentence attempts, the day the record began), kept in a
// map by word and stored in "<user>_word_score.csv", and the progress report
// built from them. Plain logic over QtCore.
namespace sonorith {

using WordScores = std::map<std::string, std::string>;

// A word may get a score record only when its line can be read back as the
// same word: not empty, no comma (the field separator) and no line break or
// NUL (which would split or cut the line).
bool CanScoreWord(std::string_view word);

// The score file's bytes: one line per word in key order, the word, a comma
// and the record, each line ended by a line feed.
std::string FormatWordScores(const WordScores& scores);

// Adds the lines of a score file to `scores`. A line is split at its first
// comma into word and record; a line of any length is read whole, so every
// word a save writes reads back. Lines that no save of this program writes
// are skipped: no comma, an empty word, a word that CanScoreWord refuses. A
// word met again keeps its first line.
void ParseWordScores(std::string_view bytes, WordScores& scores);

// Reads the score file into `scores` (emptied first). False when it cannot be
// read; `scores` is then empty, and *unreadable says why when the file is
// there all the same (empty when there is no file: a learner's first day). A
// file larger than kLearnerFileLimit is not read.
bool ReadWordScores(const std::string& path, WordScores& scores, std::string* unreadable = nullptr);

// The scores a session counted while the score file could not be read (from
// no record at all, so each count is an attempt of this session) added to
// the file's scores once it can be read: counts add up, a record keeps the
// file's date, and a word the learner reset in the session (in `reset`)
// starts again from the session's counts alone.
void MergeSessionScores(
    WordScores& fileScores, const WordScores& session, const std::set<std::string>& reset);

// The file beside a learner's file that cannot be read ("<file>.pending"):
// it keeps what the sessions did meanwhile until the file reads again, so
// nothing is lost at the end of a run and the file itself is never written
// over.
std::string PendingPath(const std::string& path);

// Scores waiting for a score file that could not be read: the sessions'
// counts as score lines, and each word reset meanwhile as a line of a comma
// and the word (a line no score file holds: a score line's word is never
// empty).
std::string FormatPendingScores(const WordScores& session, const std::set<std::string>& reset);
// False when there is no such file or it cannot be read (both left empty);
// *why then says why when the file is there all the same (no permission,
// larger than kLearnerFileLimit), or is empty.
bool ReadPendingScores(
    const std::string& path, WordScores& session, std::set<std::string>& reset, std::string* why = nullptr);

// Writes the score file whole; on failure the old file stays as it was and
// *error says why.
bool SaveWordScores(const std::string& path, const WordScores& scores, std::string* error = nullptr);

// "R W S date" with single blanks; the date left out when empty.
std::string FormatScoreRecord(const ScoreRecord& record);

// The record after one judged attempt: the matching count raised by one; a
// missing or empty record starts at 0 0 0 with `today` ("M/d/yyyy") as its
// date, and an existing record keeps its date.
std::string CountAttempt(const std::string& record, Attempt attempt, const QDate& today);

// True when the word's right count reaches `target`; a word without a record
// is not completed (and asking adds no record).
bool IsWordCompleted(const WordScores& scores, const std::string& word, int target);

// ---------------------------------------------------------------- the progress report

struct ReportItem {
    std::string_view word; // the key in the scores the report was built from
    ScoreRecord score;
    bool checked = false;
    long progress = 0; // right * 100 / target, past 100 once the target is passed
};

// The items of both groups in one block, "Complete" first: a report of
// thousands of words is built without moving or copying them.
struct ProgressReport {
    std::vector<ReportItem> items;
    std::size_t complete_count = 0;
    std::span<const ReportItem> complete() const { return { items.data(), complete_count }; }
    std::span<const ReportItem> in_progress() const
    {
        return { items.data() + complete_count, items.size() - complete_count };
    }
};

// One item per record, in key order, under "Complete" when its right count
// reaches `target` (taken as at least 1), else under "Work in Progress". The
// items refer to `scores`, which must outlive the report unchanged.
ProgressReport BuildProgressReport(
    const WordScores& scores, int target, const std::map<std::string, bool>& checked = {});

// Every checked word gets the empty record of a word reset as new; the words
// reset are added to *reset when given.
void ResetCheckedWords(
    WordScores& scores, const std::map<std::string, bool>& checked, std::set<std::string>* reset = nullptr);

} // namespace sonorith
