/*
 * Reads the vocabulary file into entries with trailing blanks and carriage returns trimmed, and
 * derives from those entries the distinct lower-case phrases the grammar listens for.
 */
#include "core/speech/Vocabulary.h"

#include "core/platform/TextFile.h"

#include <set>

namespace sonorith {

bool ReadVocabulary(const std::string& path, std::vector<std::string>& entries)
{
    std::vector<std::string> lines;
    if (!ReadTextLines(path, lines, 256))
        return false;
    entries.clear();
    for (std::string& line : lines) {
        // Only trailing characters are trimmed, so a line of blanks alone becomes empty and is
        // dropped.
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
            line.pop_back();
        if (!line.empty())
            entries.push_back(std::move(line));
    }
    return true;
}

std::vector<std::string> VocabularyPhrases(const std::vector<std::string>& entries)
{
    std::vector<std::string> phrases;
    std::set<std::string> seen;
    for (const std::string& entry : entries) {
        std::string phrase = entry.substr(0, entry.find('+'));
        // Lower-casing touches ASCII A-Z only.
        for (char& c : phrase)
            c = c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
        // The set remembers phrases already taken, so "bow+n" and "bow+v" give one "bow". An entry
        // starting with "+" gives an empty phrase and is skipped.
        if (!phrase.empty() && seen.insert(phrase).second)
            phrases.push_back(std::move(phrase));
    }
    return phrases;
}

} // namespace sonorith
