#pragma once

#include <string>
#include <vector>

namespace sonorith {

// Aligns a word's letters to its dictionary phonemes: the letters are cut
// into grapheme clusters ("sh", "ee", "igh", "kn", a silent "e"), each spelling
// zero, one or two phonemes. Known clusters come from a table of English
// spellings with a cost each; any letter may still stand for any one phoneme
// or be silent at a high cost, so every word gets an alignment.
class SpellingAligner {
public:
    struct Chunk {
        std::string letters;               // lower case
        std::size_t start = 0;             // position of the first letter in the word
        std::vector<std::string> phonemes; // ARPAbet with stress digits, as in the dictionary
        std::string silent;                // one char per letter: 's' silent, '.' sounded
        bool fromTable = true;             // false for a fallback pairing
    };

    // word: lower-case letters (anything else is dropped); phonemes: ARPAbet.
    static std::vector<Chunk> Align(const std::string& word, const std::vector<std::string>& phonemes);
};

} // namespace sonorith
