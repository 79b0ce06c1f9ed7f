/*
 * Judges one recognised text against the practised word. It counts words to spot a sentence,
 * matches the word directly or through equal transcriptions, raises a count in a score record, and
 * steps a list for a heard "next" or "last". ClassifyAttempt tries IsSameWord first, then
 * IsSentence.
 */
#include "core/speech/Judging.h"

#include "core/app/StartupFiles.h"

#include <algorithm>
#include <cstring>
#include <cctype>

namespace sonorith {

int IsSentence(const std::string& text)
{
    int tokens = 0;
    bool inToken = false;
    for (char c : text) {
        // strchr also finds the string's terminating NUL, so a NUL character would count as a
        // separator without the c != 0 test.
        const bool separator = std::strchr(" ,.-", c) != nullptr && c != 0;
        if (!separator && !inToken)
            ++tokens;
        inToken = !separator;
    }
    // "big, dog" has 2 tokens and returns 1; an empty text returns -1.
    return tokens - 1;
}

bool IsSameWord(const std::string& text, const std::string& word, const TranscriptionMap& transcriptions)
{
    if (text == word)
        return true;
    const auto known = transcriptions.find(word);
    // Without a non-empty transcription the word matches only exactly, so two words with empty
    // transcriptions never pass as alike.
    if (known == transcriptions.end() || known->second.empty())
        return false;
    const auto heard = transcriptions.find(text);
    return heard != transcriptions.end() && heard->second == known->second;
}

Attempt ClassifyAttempt(
    const std::string& text, const std::string& word, const TranscriptionMap& transcriptions)
{
    if (IsSameWord(text, word, transcriptions))
        return Attempt::Correct;
    return IsSentence(text) != 0 ? Attempt::Sentence : Attempt::Wrong;
}

bool IsNavigationWord(const std::string& text, const std::string& practised)
{
    // The recognizer hears the practised word in lower case.
    std::string word = practised;
    std::transform(word.begin(), word.end(), word.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return (text == "next" || text == "last") && text != word;
}

std::string CountAttempt(const std::string& record, Attempt attempt, const std::string& today)
{
    ScoreRecord r = ParseScoreRecord(record);
    if (r.date.empty())
        r.date = today;
    switch (attempt) {
    case Attempt::Correct:
        // Each count stops at kMaxScoreCount rather than overflowing.
        r.right = std::min(r.right + 1, kMaxScoreCount);
        break;
    case Attempt::Sentence:
        r.sentences = std::min(r.sentences + 1, kMaxScoreCount);
        break;
    case Attempt::Wrong:
        r.wrong = std::min(r.wrong + 1, kMaxScoreCount);
        break;
    }
    return std::to_string(r.right) + ' ' + std::to_string(r.wrong) + ' ' + std::to_string(r.sentences) + ' '
        + r.date;
}

int VoiceNavigationStep(const std::string& text, int selected, int count)
{
    // With count 5, selected 4 gives 0 for any text; count below 2 always gives 0.
    if (selected <= 0 || selected >= count - 1)
        return 0;
    if (text == "next")
        return 1;
    return text == "last" ? -1 : 0;
}

} // namespace sonorith
