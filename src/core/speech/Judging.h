#pragma once

#include "core/app/TranscriptionMap.h"

#include <string>

namespace sonorith {

// How a recognised text counts for the word being practised.
enum class Attempt { Correct, Sentence, Wrong };

// The number of words of `text` minus one: words are cut at blanks, commas,
// full stops and hyphens (runs of them count as one). One word gives 0, a
// text of separators only -1; callers take anything but 0 as a sentence.
int IsSentence(const std::string& text);

// True when `text` is `word` (case matters), or when the word has a
// transcription and the text's transcription is the same: a heard homophone
// is as good as the word. Looking up never adds to the map.
bool IsSameWord(const std::string& text, const std::string& word, const TranscriptionMap& transcriptions);

Attempt ClassifyAttempt(
    const std::string& text, const std::string& word, const TranscriptionMap& transcriptions);

// "next" and "last" (exactly so) move the word list; they are never attempts.
bool IsNavigationWord(const std::string& text);

} // namespace sonorith
