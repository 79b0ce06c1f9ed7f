#include "CmuDictionary.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#ifndef SONORITH_POCKETSPHINX_MODELDIR
#define SONORITH_POCKETSPHINX_MODELDIR "/usr/share/pocketsphinx/model"
#endif

namespace sonorith {

std::string CmuDictionary::DefaultPath()
{
    return SONORITH_POCKETSPHINX_MODELDIR "/en-us/cmudict-en-us.dict";
}

std::string CmuDictionary::DefaultLanguageModelPath()
{
    return SONORITH_POCKETSPHINX_MODELDIR "/en-us/en-us.lm.bin";
}

CmuDictionary::CmuDictionary(const std::string& path)
{
    std::ifstream in(path);
    if (!in)
        throw std::runtime_error("the CMU pronouncing dictionary " + path
            + " cannot be read; install the Debian package pocketsphinx-en-us");
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string word, phoneme;
        if (!(fields >> word))
            continue;
        if (auto paren = word.find('('); paren != std::string::npos && paren > 0)
            word.erase(paren);
        Entry entry { word, {} };
        while (fields >> phoneme && phoneme[0] != '#')
            entry.phonemes.push_back(phoneme);
        if (entry.phonemes.empty() || m_index.count(word))
            continue;
        m_index.emplace(word, m_entries.size());
        m_entries.push_back(std::move(entry));
    }
    if (m_entries.empty())
        throw std::runtime_error("the CMU pronouncing dictionary " + path
            + " holds no words; reinstall the Debian package pocketsphinx-en-us");
}

const CmuDictionary::Entry* CmuDictionary::Find(const std::string& word) const
{
    auto it = m_index.find(word);
    return it == m_index.end() ? nullptr : &m_entries[it->second];
}

} // namespace sonorith
