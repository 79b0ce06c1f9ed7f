#pragma once

#include <string>
#include <vector>

namespace sonorith {

// Hand-checked pronunciations of frequent words that both dictionaries give
// wrong ("kinda" with the i of "kin", "cyclone" with a short i): a small
// reviewed table, one line per word with the form to use and why, as any
// lexicon keeps its exceptions. Only words a learner meets often belong
// there (listed, or among the most frequent); each is checked against its
// transcriptions by check-data.
class WordForms {
public:
    struct Entry {
        std::string word;
        std::vector<std::string> phonemes; // ARPAbet, 1 primary, 2 secondary, 0 unstressed
        std::string reason;
    };

    // Lines "word  PHONEMES  -- reason"; "#" begins a comment line. Throws
    // std::runtime_error naming the line when one has no reason, an unknown
    // phoneme, a vowel without its stress digit or not one primary stress,
    // or repeats a word.
    explicit WordForms(const std::string& text);

    // The reviewed table built into the generator.
    static const WordForms& Shipped();
    // The second reviewed table: single words, frequent or not, whose
    // dictionary entry is a slip no rule can tell ("walkthrough" -θraʊ).
    static const WordForms& DictionaryErrors();
    // A word's entry in either table (the first's first), or null.
    static const Entry* Reviewed(const std::string& word);

    const std::vector<Entry>& entries() const { return m_entries; }
    // The entry of a word, or null.
    const Entry* Find(const std::string& word) const;

private:
    std::vector<Entry> m_entries; // sorted by word
};

} // namespace sonorith
