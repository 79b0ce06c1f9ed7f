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
                if (m_phoneNames.size() >= 255)
                    break;
                code = codes.emplace(name, std::uint8_t(m_phoneNames.size())).first;
                m_phoneNames.push_back(name);
            }
            phones.push_back(code->second);
        }
        if (phones.empty())
            continue;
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
    const std::vector<Phones> own = Pronunciations(word);
    std::set<std::string> found, homophones;
    for (const Entry& e : m_entries) {
        if (e.word == word)
            continue;
        for (const Phones& p : own) {
            if (p.size() != e.phones.size())
                continue;
            int changed = 0;
            for (std::size_t i = 0; i < p.size() && changed < 2; ++i)
                changed += p[i] != e.phones[i];
            if (changed == 0)
                homophones.insert(e.word);
            else if (changed == 1)
                found.insert(e.word);
        }
    }
    // A word that is also said as the practised word is one the learner
    // may rightly say for it ("read" as "red").
    std::vector<std::string> neighbours;
    for (const std::string& w : found)
        if (!homophones.count(w))
            neighbours.push_back(w);
    return neighbours;
}

int PronouncingDictionary::Distance(const Phones& a, const Phones& b)
{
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
