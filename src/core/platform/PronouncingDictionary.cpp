/*
 * Reads a pronouncing dictionary into entries whose sounds are one-byte codes, numbered in the
 * order phone names first appear, and answers questions about words from them. Load fills
 * m_entries, m_byWord (each word to the indices of its entries) and m_phoneNames (code to name),
 * and every other method only reads these, so Load comes first. Homophones and NeighbourSounds
 * scan every entry and compare code sequences position by position, while Distance is an edit
 * distance over codes.
 */
#include "core/platform/PronouncingDictionary.h"

#include "core/platform/DictionaryLine.h"

#include <algorithm>
#include <fstream>
#include <set>

namespace sonorith {

bool PronouncingDictionary::Load(const std::string& path)
{
    std::ifstream in(path);
    if (!in)
        return false;
    // Cleared only once the file has opened, so a Load that cannot read its file keeps what was
    // loaded before.
    m_entries.clear();
    m_byWord.clear();
    m_phoneNames.clear();
    std::unordered_map<std::string, std::uint8_t> codes;
    std::string line;
    DictionaryLine entry;
    while (std::getline(in, line)) {
        if (!entry.Parse(line))
            continue;
        Phones phones;
        for (const std::string& name : entry.phones) {
            auto code = codes.find(name);
            if (code == codes.end()) {
                // Codes run from 0 to 254, so each fits a uint8_t.
                if (m_phoneNames.size() >= 255)
                    break;
                code = codes.emplace(name, std::uint8_t(m_phoneNames.size())).first;
                m_phoneNames.push_back(name);
            }
            phones.push_back(code->second);
        }
        // An entry with no codes is not stored.
        if (phones.empty())
            continue;
        // The index is taken before the push_back, so it is that of the entry about to be added;
        // each further entry for the same word adds its own index.
        m_byWord[entry.word].push_back(m_entries.size());
        m_entries.push_back({ std::move(entry.word), std::move(phones) });
    }
    return true;
}

std::vector<PronouncingDictionary::Phones> PronouncingDictionary::Pronunciations(const std::string& word) const
{
    std::vector<Phones> found;
    const auto at = m_byWord.find(word);
    if (at != m_byWord.end())
        for (std::size_t i : at->second)
            found.push_back(m_entries[i].phones);
    return found;
}

PronouncingDictionary::Phones PronouncingDictionary::Encode(const std::vector<std::string>& names) const
{
    Phones phones;
    for (const std::string& name : names) {
        // A name's code is its position in m_phoneNames; unknown names are skipped, so the result
        // may be shorter than `names`.
        const auto at = std::find(m_phoneNames.begin(), m_phoneNames.end(), name);
        if (at != m_phoneNames.end())
            phones.push_back(std::uint8_t(at - m_phoneNames.begin()));
    }
    return phones;
}

std::vector<std::string> PronouncingDictionary::Homophones(const std::string& word) const
{
    const std::vector<Phones> own = Pronunciations(word);
    std::set<std::string> found;
    for (const Entry& e : m_entries)
        if (e.word != word && std::find(own.begin(), own.end(), e.phones) != own.end())
            found.insert(e.word);
    return { found.begin(), found.end() };
}

std::vector<std::string> PronouncingDictionary::Neighbours(const std::string& word) const
{
    // NeighbourSounds comes ordered by word, so a word's repeats are adjacent and comparing with
    // the last name keeps each once.
    std::vector<std::string> names;
    for (const auto& [name, sound] : NeighbourSounds(word))
        if (names.empty() || names.back() != name)
            names.push_back(name);
    return names;
}

std::vector<std::pair<std::string, PronouncingDictionary::Phones>> PronouncingDictionary::NeighbourSounds(
    const std::string& word) const
{
    const std::vector<Phones> own = Pronunciations(word);
    std::set<std::pair<std::string, Phones>> found;
    std::set<std::string> homophones;
    for (const Entry& e : m_entries) {
        if (e.word == word)
            continue;
        for (const Phones& p : own) {
            if (p.size() != e.phones.size())
                continue;
            int changed = 0;
            // Counting stops at 2, since only 0 or 1 changes matter: SH IH P against SH IY P gives
            // 1, a neighbour; against itself, 0, a homophone.
            for (std::size_t i = 0; i < p.size() && changed < 2; ++i)
                changed += p[i] != e.phones[i];
            if (changed == 0)
                homophones.insert(e.word);
            else if (changed == 1)
                found.emplace(e.word, e.phones);
        }
    }
    // A word that is also said as the practised word is one the learner
    // may rightly say for it ("read" as "red").
    std::vector<std::pair<std::string, Phones>> neighbours;
    // Filtered after the scan, because a word can match one pronunciation exactly and another with
    // one sound changed.
    for (const auto& entry : found)
        if (!homophones.count(entry.first))
            neighbours.push_back(entry);
    return neighbours;
}

std::string PronouncingDictionary::Spelled(const Phones& phones) const
{
    std::string names;
    for (std::uint8_t p : phones)
        names += (names.empty() ? "" : " ") + (p < m_phoneNames.size() ? m_phoneNames[p] : std::string("?"));
    return names;
}

std::vector<std::string> PronouncingDictionary::Words() const
{
    std::vector<std::string> words;
    // The words come in the unordered_map's order, not sorted.
    words.reserve(m_byWord.size());
    for (const auto& entry : m_byWord)
        words.push_back(entry.first);
    return words;
}

int PronouncingDictionary::Distance(const Phones& a, const Phones& b)
{
    // Two rows of the edit table: row[j] is the distance between a's first i-1 codes and b's first
    // j; SH IH P to SH IY P gives 1.
    std::vector<int> row(b.size() + 1), next(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j)
        row[j] = int(j);
    for (std::size_t i = 1; i <= a.size(); ++i) {
        next[0] = int(i);
        for (std::size_t j = 1; j <= b.size(); ++j)
            next[j] = std::min({ row[j] + 1, next[j - 1] + 1, row[j - 1] + (a[i - 1] != b[j - 1]) });
        std::swap(row, next);
    }
    return row[b.size()];
}

} // namespace sonorith
