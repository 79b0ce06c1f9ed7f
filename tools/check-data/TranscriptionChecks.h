#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace sonorith {

// Checks of one transcription as the program reads it: code by code, with
// the codes of its alphabet in their matching order (the longest first), so
// two codes written side by side may read back as a third ("I" + "EJ" as
// "IE" + "J", "t" + "h" as "th").

// The sound keys the program plays for a transcription, in order; "'" for
// a stress mark, "?" for a character no code stands for; a syllable break,
// which says nothing and claims no stress, is left out.
std::vector<std::string> ReadBackKeys(const std::string& codes, bool apa);

// Whether the keys read back say one of the dictionary's pronunciations
// (ARPAbet, stress digits allowed): every sound in order, none added. An
// r-coloured vowel says its vowel and the r after it; an unstressed vowel
// may be written with any of the reduced vowels (schwa, short i, short u);
// a short i before a vowel may be written as the long e; an h the
// dictionary gives after the last vowel is left out.
bool SaysPronunciation(const std::vector<std::string>& keys, const std::vector<std::string>& phonemes);

// The faults of a transcription that need no dictionary, each named by
// what it has; empty when there is none: an r, or an r-coloured vowel, left
// before the stress mark of a syllable that begins with a vowel (the r
// begins that syllable), a t or d put before an l in a stressed syllable's
// onset (no English syllable begins so), an h that ends the word (said as
// a breath after the vowel, never a sound of English at a word's end), a z
// after a voiceless sound at the word's end or before a consonant, or an s
// after a voiced stop or fricative at the word's end (an ending takes the
// voice of the sound before it: "cats", "cads").
std::vector<std::string> ShapeFaults(const std::vector<std::string>& keys);
extern const char* const kRBeforeItsSyllable;

// Whether a stress mark of the keys stands before a consonant that ends an
// earlier part of the word ("turn-out" written tɝˈnaʊt, "outweigh"
// aʊˈtweɪ): `phonemes` is the pronunciation the keys say (ARPAbet, same
// vowels) and `breaks` where its parts meet, as indices into it. An r
// after a part's last vowel belongs to that vowel's key.
bool MarksAcrossBreak(const std::vector<std::string>& keys, const std::vector<std::string>& phonemes,
    const std::vector<std::size_t>& breaks);

// Whether the keys write an n before a k or g after a stressed vowel and
// before a reduced one (schwa or short i; an r, l, w or y may come between):
// inside one stressed syllable's foot the n is said as ng ("syncope"). A
// compound's n ("raincoat") is the caller's to tell apart. A vowel is taken
// as stressed when a stress mark stands before its syllable, the first also
// when the transcription has no mark at all.
bool WritesNasalApartInFoot(const std::vector<std::string>& keys);

// Whether the keys write a d, between a vowel (or r) and an unstressed
// vowel, in a word spelled with a t and no d: the flap of "thirty" is
// written as the t it is spelled with.
bool WritesFlapAsD(const std::string& word, const std::vector<std::string>& keys);

// Whether the keys write the prefix un- or up- of a word spelled so as a
// schwa, in a word stressed later ("unclear" ənˈklɪr): a prefix keeps its
// full vowel. "upon", whose p begins the next syllable, has no prefix.
// Whether the word is said with the short u is the caller's to tell.
bool WritesPrefixAsSchwa(const std::string& word, const std::vector<std::string>& keys);

// Whether a transcription ends in the long e with the word's primary stress
// mark before that last syllable ("franchisee" frAntFaI"zi:).
bool StressesFinalLongE(const std::string& codes, bool apa);

// The vowel a transcription's primary stress mark stands before, counted
// among its vowels from 0; 0 where it has no primary mark (a mark never
// stands first, so the first vowel carries it).
std::size_t PrimaryVowel(const std::string& codes, bool apa);

// The stress marks of a transcription in order ("\"`"): the IPA and the APA
// transcriptions of a word carry the same.
std::string StressMarks(const std::string& codes);

// Whether a short u index line marks only the short u of a prefix un- or up-
// ("[u]ntil.wav") said under a secondary stress (`phonemes`, the word's with
// stress digits), which most speakers reduce: the list teaches the u of
// "cup" with words where a learner hears it.
bool TeachesWeakPrefixShortU(const std::string& line, const std::vector<std::string>& phonemes);

// The r sounds a key says: the "r" consonant and the r-coloured vowels.
bool SaysR(const std::string& key);
// Whether a pronunciation says an r (R or ER).
bool PronunciationSaysR(const std::vector<std::string>& phonemes);

} // namespace sonorith
