#pragma once

#include "core/app/TranscriptionMap.h"
#include "core/catalogue/PhoneticSymbols.h"

#include <QString>

#include <string>
#include <string_view>
#include <vector>

// What the recognizer heard while a word was practised: one record per line
// in "<user>/<word>.srd", and the result list built from them (correct
// pronunciations of the word, incorrect ones, sentences). Plain logic.
namespace sonorith {

// The record file of `word` in the user's folder, or an empty text when the
// word could name a file anywhere else ("../x", a separator, a control
// byte); the empty word names ".srd".
std::string RecognitionRecordPath(const std::string& userFolder, const std::string& word);

// The records of a file's bytes: each line (LF, CR LF or a lone CR) trimmed
// of blanks and control bytes at both ends; empty lines are dropped.
std::vector<std::string> ParseRecognitionRecords(std::string_view bytes);

// Reads a record file; false when it cannot be read (records empty), and
// then *unreadable says why when the file is there all the same (empty when
// the word has no file yet). A file larger than kLearnerFileLimit is not read.
bool ReadRecognitionRecords(
    const std::string& path, std::vector<std::string>& records, std::string* unreadable = nullptr);

// Writes the records whole, one per line; false (old file kept) on failure.
bool SaveRecognitionRecords(
    const std::string& path, const std::vector<std::string>& records, std::string* error = nullptr);

// One row of the result list: the five texts after the group column.
struct ResultRow {
    QString check = QStringLiteral("0");
    QString count;
    QString text; // HTML: a "play_word/" link, or the plain sentence
    QString transcript; // HTML
    QString comment; // HTML
};

struct RecognitionResults {
    ResultRow correct;
    std::vector<ResultRow> incorrect;
    std::vector<ResultRow> sentences;
};

struct ResultContext {
    const TranscriptionMap* ipa = nullptr; // judges the attempts
    const TranscriptionMap* apa = nullptr; // the advice compares these
    PhoneticAlphabet alphabet = PhoneticAlphabet::Ipa;
    int target = 10;
    bool recognition_active = false;
};

// The groups of the result list for `word` from its records (`fileRead`
// false: the file could not be read, and only the word's own row is shown).
// Incorrect texts said 3 times or more carry the sound advice.
RecognitionResults BuildRecognitionResults(const std::vector<std::string>& records, const std::string& word,
    const ResultContext& context, bool fileRead = true);

// A link to X: an "a" element whose href is "play_word/" + X, holding
// `inner` (X itself when not given); X is escaped.
QString PlayWordLink(const std::string& word, const QString& inner = QString());

} // namespace sonorith
