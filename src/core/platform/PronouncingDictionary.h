#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace sonorith {

// The recognizer's pronouncing dictionary ("word PH PH ..." a line, a
// variant written "word(2) ..."), read once so that the words a practised
// word may be confused with can be found: those one sound away from it.
class PronouncingDictionary {
public:
    using Phones = std::vector<std::uint8_t>;

    // False when the file cannot be read; lines that are not entries are skipped.
    bool Load(const std::string& path);
    bool Empty() const { return m_entries.empty(); }

    // The pronunciations of `word` (lower case); none when it is unknown.
    std::vector<Phones> Pronunciations(const std::string& word) const;
    // A pronunciation given as phone names ("SH", "IY", ...); names the
    // dictionary never uses are left out.
    Phones Encode(const std::vector<std::string>& names) const;

    // Words said exactly as `word` is (one of its pronunciations), itself left out.
    std::vector<std::string> Homophones(const std::string& word) const;

    // Its minimal-pair neighbours: words of the same number of sounds as one
    // of `word`'s pronunciations with exactly one sound changed (ship and
    // sheep, bat and bet, think and sink), homophones of the word left out.
    std::vector<std::string> Neighbours(const std::string& word) const;
    // The same, each with the pronunciation that makes it one (a word may
    // come more than once, once for each), ordered by word.
    std::vector<std::pair<std::string, Phones>> NeighbourSounds(const std::string& word) const;
    // A pronunciation as phone names, blank-separated ("SH IH P").
    std::string Spelled(const Phones& phones) const;

    // Every word it holds, once each.
    std::vector<std::string> Words() const;

    // The sounds changed, added or dropped to say `b` instead of `a`.
    static int Distance(const Phones& a, const Phones& b);

private:
    struct Entry {
        std::string word;
        Phones phones;
    };
    std::vector<Entry> m_entries;
    std::unordered_map<std::string, std::vector<std::size_t>> m_byWord;
    std::vector<std::string> m_phoneNames;
};

} // namespace sonorith
