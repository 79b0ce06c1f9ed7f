/*
 * Stores and summarises what the recognizer heard for a word. RecognitionRecordPath names the
 * per-word file, and ReadRecognitionRecords and SaveRecognitionRecords load and write it through
 * ParseRecognitionRecords and WriteFileAtomic. BuildRecognitionResults classifies each record with
 * ClassifyAttempt into the correct, incorrect and sentence groups of the result list. An empty
 * path from RecognitionRecordPath makes reading fail and saving report an error.
 */
#include "core/progress/RecognitionRecords.h"

#include "core/catalogue/Transcript.h"
#include "core/platform/Paths.h"
#include "core/platform/TextFile.h"
#include "core/progress/SoundAdvice.h"
#include "core/speech/Judging.h"

#include <map>

namespace sonorith {

namespace {

QString Html(const std::string& text)
{
    return QString::fromLatin1(text.data(), qsizetype(text.size())).toHtmlEscaped();
}

inline bool IsTrimmed(unsigned char c)
{
    // Taken as unsigned, so bytes of 0x80 and above are never trimmed.
    return c <= ' ' || c == 0x7f;
}

} // namespace

std::string RecognitionRecordPath(const std::string& userFolder, const std::string& word)
{
    const std::string name = word + ".srd";
    // The empty word's file is ".srd"; any other word must be a plain name.
    if (!word.empty() && !IsSafePathComponent(word))
        return {};
    const std::string path = JoinPath(userFolder, name);
    // The joined path must still lie inside the folder, a second check after the name test.
    return IsInsideFolder(userFolder, path) ? path : std::string();
}

std::vector<std::string> ParseRecognitionRecords(std::string_view bytes)
{
    std::vector<std::string> records;
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        // A CR LF line ends at the CR; the LF then forms an empty line, which the trimming drops.
        std::size_t end = bytes.find_first_of("\r\n", pos);
        if (end == std::string_view::npos)
            end = bytes.size();
        std::size_t first = pos, last = end;
        while (first < last && IsTrimmed(static_cast<unsigned char>(bytes[first])))
            ++first;
        while (last > first && IsTrimmed(static_cast<unsigned char>(bytes[last - 1])))
            --last;
        if (last > first)
            records.emplace_back(bytes.substr(first, last - first));
        // end + 1 passes the size only after the last line, which ends the loop.
        pos = end + 1;
    }
    return records;
}

bool ReadRecognitionRecords(
    const std::string& path, std::vector<std::string>& records, std::string* unreadable)
{
    records.clear();
    if (unreadable)
        unreadable->clear();
    std::string bytes;
    // Returns before ReadLearnerFile, so *unreadable stays empty for a word with no usable path.
    if (path.empty())
        return false;
    if (!ReadLearnerFile(path, bytes, kLearnerFileLimit, unreadable))
        return false;
    records = ParseRecognitionRecords(bytes);
    return true;
}

bool SaveRecognitionRecords(
    const std::string& path, const std::vector<std::string>& records, std::string* error)
{
    if (path.empty()) {
        if (error)
            *error = "The word cannot be used as a file name.";
        return false;
    }
    std::string bytes;
    for (const std::string& record : records) {
        // Every record, the last included, ends with '\n'; an empty list writes an empty file.
        bytes += record;
        bytes += '\n';
    }
    return WriteFileAtomic(path, bytes, error);
}

QString PlayWordLink(const std::string& word, const QString& inner)
{
    return QStringLiteral("<a href=\"play_word/%1\">%2</a>")
        .arg(Html(word), inner.isNull() ? Html(word) : inner);
}

RecognitionResults BuildRecognitionResults(const std::vector<std::string>& records, const std::string& word,
    const ResultContext& context, bool fileRead)
{
    // A missing map is replaced by an empty static one, so lookups need no null checks.
    static const TranscriptionMap none;
    const TranscriptionMap& ipa = context.ipa ? *context.ipa : none;
    const TranscriptionMap& apa = context.apa ? *context.apa : none;
    const TranscriptionMap& shown = context.alphabet == PhoneticAlphabet::Apa ? apa : ipa;
    // The transcript cell is empty for a text missing from the shown map; otherwise it is the
    // transcription followed by a play link whose visible text is three spaces.
    auto transcript = [&](const std::string& text) {
        if (shown.find(text) == shown.end())
            return QString();
        return WordToHtml(text, shown, context.alphabet) + PlayWordLink(text, QStringLiteral("   "));
    };

    long correct = 0;
    // std::map keys give one row per distinct text, sorted by text; if "cap" is classified Wrong
    // twice it becomes a single row with count 2.
    std::map<std::string, long> incorrect, sentences;
    for (const std::string& text : records) {
        switch (ClassifyAttempt(text, word, ipa)) {
        case Attempt::Correct:
            ++correct;
            break;
        case Attempt::Sentence:
            ++sentences[text];
            break;
        case Attempt::Wrong:
            ++incorrect[text];
            break;
        }
    }

    RecognitionResults results;
    ResultRow& own = results.correct;
    own.count = QString::number(correct);
    own.text = PlayWordLink(word);
    // When the file was read the own row follows the lookup rule; otherwise WordToHtml is used
    // directly, even for a word missing from the map.
    own.transcript = fileRead ? transcript(word) : WordToHtml(word, shown, context.alphabet);
    own.comment = QString::fromStdString(
        GetFeedbackMessage(int(correct), context.target, context.recognition_active));
    for (const auto& [text, count] : incorrect) {
        ResultRow row;
        row.count = QString::number(count);
        row.text = PlayWordLink(text);
        row.transcript = transcript(text);
        // Advice starts at 3 repeats; a count of 2 still gives "No feedback at this moment."
        row.comment = count >= 3 ? BuildSoundAdviceHtml(word, text, shown, context.alphabet, apa)
                                 : QStringLiteral("No feedback at this moment.");
        results.incorrect.push_back(row);
    }
    for (const auto& [text, count] : sentences) {
        ResultRow row;
        row.count = QString::number(count);
        row.text = Html(text);
        results.sentences.push_back(row);
    }
    return results;
}

} // namespace sonorith
