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

// "next" and "last" (exactly so) move the word list; they are never
// attempts, except while that very word is being practised: then it is
// the learner's attempt at it, and the list stays where it is.
bool IsNavigationWord(const std::string& text, const std::string& practised);

// The score record "R W S date" after one attempt of the kind given: a
// missing or empty record starts at 0 0 0 and `today`; a record keeps the
// date it began with.
std::string CountAttempt(const std::string& record, Attempt attempt, const std::string& today);

// How far a heard "next" or "last" moves the selection of a list of `count`
// items whose item `selected` is selected: +1, -1 or 0. Navigation acts only
// when the selection is neither the first nor the last item.
int VoiceNavigationStep(const std::string& text, int selected, int count);

} // namespace sonorith
