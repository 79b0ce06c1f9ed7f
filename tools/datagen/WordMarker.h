#pragma once

#include "SpellingAligner.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace sonorith {

// Writes words in the word lists' markup: the letters of a sound or pattern
// in "[ ]" (or "( )" when that spelling rarely makes that sound), silent
// letters in "{ }", the "e" that makes a vowel long as "{e}", other silent
// letters as "{@ }", and ".wav" at the end (the recording's name).
class WordMarker {
public:
    struct Word {
        std::string word;
        std::vector<SpellingAligner::Chunk> chunks;
        std::vector<std::set<std::string>> keys; // sound keys of each chunk
        std::string stressedKey;                  // the vowel with the primary stress
        std::size_t stressedChunk = 0;            // the chunk that says it
        // The sounds (of Sounds()) the first and the last phoneme of each
        // chunk belong to; -1 for a silent chunk. Two chunks side by side
        // spell one sound together only when they share it ("a" "r" of "car").
        std::vector<std::pair<int, int>> chunkSounds;
        // The r letters at the end of a chunk that spell another sound than
        // the chunk's vowel: the r that begins the next syllable ("orr" of
        // "correct") or the r-coloured schwa after a vowel ("our" of
        // "hours"). They are no part of the vowel's group; `rKey` is the
        // schwa they spell, empty for the r.
        std::vector<std::size_t> rLetters;
        std::vector<std::string> rKey;
    };

    static Word Analyse(const std::string& word, const std::vector<std::string>& phonemes);

    // The sounds of a pronunciation (ARPAbet with stress digits), each the
    // sound key of one or two phonemes in order: a vowel and the r that
    // closes its syllable make one r-coloured sound, "Y UW" the long u. The
    // one source of segments for both the lists and the transcriptions.
    struct Sound {
        std::string key;
        std::size_t first = 0, count = 1; // phonemes said
        char stress = 0;                  // a vowel's digit, 0 for a consonant
        bool withR = false;               // an unstressed ER: a schwa coloured by its r
    };
    static std::vector<Sound> Sounds(const std::vector<std::string>& phonemes);
    // The key of the vowel of "law" and "dog" when no r follows: General
    // American says it as the short o of "hot" (or close to it), so the
    // transcriptions write that vowel; it is taught in no sound's list,
    // neither the short o's nor the or sound's.
    static const char* const kOpenOKey;

    // Learns how often each spelling makes each sound, to tell the usual from the exceptions.
    void Learn(const Word& word);

    // The word marked for one sound key; empty when the word lacks the sound.
    std::string MarkSound(const Word& word, const std::string& key) const;
    // The word marked for its stressed vowel: the general word lists' form.
    std::string MarkGeneral(const Word& word) const;
    // Silent letters (one of the rule lists' letter groups): empty when the word has none.
    static std::string MarkSilent(const Word& word, const std::string& letters);
    // A double letter ("b" for "bb"): empty when the word has none.
    static std::string MarkDouble(const Word& word, const std::string& letter);
    // A vowel pair ("ai"); "( )" when the pair makes an unusual sound here.
    std::string MarkVowelPair(const Word& word, const std::string& pair) const;
    // The -ED and -S endings: which ending lists ("t", "d", "id", "en", "s", "z")
    // take the word, and the word marked for them. `stem` is the dictionary
    // entry of the word without its ending (null when there is none).
    static std::string MarkEnding(const Word& word, const Word* stem, std::vector<std::string>& lists);

    bool IsException(const std::string& letters, const std::string& key) const;

private:
    std::map<std::string, std::map<std::string, int>> m_counts; // letters -> key -> words
};

} // namespace sonorith
