#pragma once

#include <map>
#include <string>
#include <vector>

namespace sonorith {

// The CMU pronouncing dictionary as pocketsphinx-en-us ships it: one word and
// its ARPAbet phonemes per line. Variants ("read(2)") belong to their base
// word and the first pronunciation of a word wins.
class CmuDictionary {
public:
    struct Entry {
        std::string word;                  // lower case, as in the dictionary
        std::vector<std::string> phonemes; // "SH", "IY1", "P"
    };

    // Throws std::runtime_error naming pocketsphinx-en-us when the file is missing.
    explicit CmuDictionary(const std::string& path);

    const std::vector<Entry>& entries() const { return m_entries; } // in file order
    const Entry* Find(const std::string& word) const;

    // The dictionary of the installed pocketsphinx-en-us package.
    static std::string DefaultPath();
    static std::string DefaultLanguageModelPath();

private:
    std::vector<Entry> m_entries;
    std::map<std::string, std::size_t> m_index;
};

} // namespace sonorith
