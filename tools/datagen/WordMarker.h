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
    };

    static Word Analyse(const std::string& word, const std::vector<std::string>& phonemes);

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
