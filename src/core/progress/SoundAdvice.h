#pragma once

#include "core/app/TranscriptionMap.h"
#include "core/catalogue/PhoneticSymbols.h"

#include <QString>

#include <string>

// The comments of the result list: the feedback sentence on a word's correct
// attempts, and the advice naming the sounds of the word that a text said
// instead of it lacks, each a link to a video of the mouth forming it.
namespace sonorith {

// The sentence for `count` correct attempts against the completion target
// (taken as at least 1); with recognition off it offers the link that
// switches recognition on.
std::string GetFeedbackMessage(int count, int target, bool recognitionActive);

// An APA transcription as the advice compares it: two-letter symbols become
// one character and the stress marks go.
std::string NormalizeApa(std::string codes);

// What the table row of one normalised symbol gives: the sound key of its
// mouth-video page and the text shown for it in either alphabet. Null for a
// character that is no symbol of the table.
struct AdviceSound {
    char symbol;
    const char* key;
    const char* apa;
    const char* ipa;
};
const AdviceSound* FindAdviceSound(char symbol);
// True for the sound key of a row (the mouth-video pages that exist).
bool IsAdviceSoundKey(const std::string& key);

// The advice HTML for `said` heard instead of `word`: both transcriptions in
// the shown alphabet (`shown`, `alphabet`), then a link per sound of the
// word's APA transcription that occurs nowhere in the text's, in order and
// repeats included. Looking up adds nothing to the maps.
QString BuildSoundAdviceHtml(const std::string& word, const std::string& said, const TranscriptionMap& shown,
    PhoneticAlphabet alphabet, const TranscriptionMap& apa);

// The argument of a link: the text between its first "/" and the next one
// (or the end when there is no second one); empty without a "/".
std::string AnchorArgument(const std::string& anchor);

} // namespace sonorith
