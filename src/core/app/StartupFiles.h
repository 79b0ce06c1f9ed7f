#pragma once

#include "core/app/TranscriptionMap.h"

#include <QDate>

#include <cstddef>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

// The small files the main window reads and writes around start-up and
// closing: the phonetic symbol data, the word set, the learner's word list,
// the score file and the note of the day. Plain logic, no widgets.
namespace sonorith {

// Lines of the symbol, score and word-set files are read with a 250-byte
// buffer: a line keeps at most 249 bytes, the rest of a longer line is skipped.
constexpr std::size_t kShortLineLimit = 249;

// Case-insensitive (ASCII) ordering of words.
struct ci_less {
    bool operator()(const std::string& a, const std::string& b) const;
};

// Adds the lines of a symbol data file ("word~codes") to the map. A line is
// split at its first "~"; a line without one maps to itself; the first entry
// of a word wins. Returns false when the file cannot be read (map unchanged).
bool LoadSymbolFile(const std::string& path, TranscriptionMap& map);
void AddSymbolLines(const std::string& bytes, TranscriptionMap& map);

// The word set "swords.lst": one word per line, CRLF, ascending byte order.
// False when it is not read; *why then says why when the file is there all
// the same (no permission, larger than kLearnerFileLimit), or is empty.
bool ReadWordSet(const std::string& path, std::set<std::string>& words, std::string* why = nullptr);
std::string FormatWordSet(const std::set<std::string>& words);

// One score record: "R W S date" (counts of right, wrong and sentence
// attempts, and the day it began). Missing fields stay 0 / empty. A count
// read lies between 0 and kMaxScoreCount (a negative one reads as 0) and is
// never raised past it, so the report and the practice page compute with
// every count a file may hold.
constexpr long kMaxScoreCount = 2147483647;
struct ScoreRecord {
    long right = 0;
    long wrong = 0;
    long sentences = 0;
    std::string date;
};
ScoreRecord ParseScoreRecord(const std::string& record);

// The lines of a score file as (word, record) pairs, in file order, lines
// with an empty word skipped. False when the file cannot be read.
bool ReadScoreFile(const std::string& path, std::vector<std::pair<std::string, std::string>>& entries);

// Dates in file names and settings use one format whatever the locale.
QString FormatShortDate(const QDate& date);
QDate ParseShortDate(const QString& text);

// The note of the day: the date text with every "/" replaced by "_", ".txt".
std::string NoteFileName(const QString& dateText);
// Lines of a note file: each line feed ends a line (a CR before it is
// dropped); what follows the last line feed is a last line, also when empty.
std::vector<std::string> NoteLines(const std::string& bytes);

// The largest note read. A day's note holds a few pages; a file beyond this
// is no note, and showing it would hold the window for minutes.
inline constexpr std::size_t kNoteFileLimit = 1024 * 1024;

// How a note's bytes are text: UTF-8, or Latin-1 for a note that is not valid
// UTF-8 (what an older note holds).
enum class NoteEncoding { Utf8, Latin1 };

// The text of a note file's bytes, its lines (NoteLines) joined by line feeds,
// and the encoding it was read in.
QString NoteText(const std::string& bytes, NoteEncoding* encoding);
// The bytes of a note the learner edited: UTF-8, whatever it was read in.
// Each read decides the encoding afresh, and Latin-1 bytes may happen to be
// valid UTF-8 ("PER\xDA" and a typed no-break space "\xA0" read back as
// another letter), so an edited Latin-1 note would come back as other
// letters. An untouched note is never written and keeps its bytes.
std::string EditedNoteBytes(const QString& text);

} // namespace sonorith
