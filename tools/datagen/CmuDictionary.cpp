#include "CmuDictionary.h"

#include "PhoneticCodes.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>
#include <stdexcept>

#ifndef SONORITH_FESTLEX_CMU
#define SONORITH_FESTLEX_CMU "/usr/share/festival/dicts/cmu/cmudict-0.4.out"
#endif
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

std::string StressLexicon::DefaultPath()
{
    return SONORITH_FESTLEX_CMU;
}

namespace {

bool IsLexiconVowel(const std::string& phone)
{
    static const char* const vowels[]
        = { "aa", "ae", "ah", "ao", "aw", "ax", "ay", "eh", "er", "ey", "ih", "iy", "ow", "oy", "uh", "uw" };
    return std::find_if(std::begin(vowels), std::end(vowels), [&](const char* v) { return phone == v; })
        != std::end(vowels);
}

// One entry's syllables, '((k ae p) 1) ((t ax n) 0)', as ARPAbet with
// stress digits; the reduced "ax" stays "AX" until a form is chosen. Empty
// when the text does not read.
std::vector<std::string> ReadSyllables(const std::string& text)
{
    std::string spaced = text;
    std::replace(spaced.begin(), spaced.end(), '(', ' ');
    std::replace(spaced.begin(), spaced.end(), ')', ' ');
    std::istringstream tokens(spaced);
    std::vector<std::string> phones, out;
    for (std::string t; tokens >> t;) {
        if (t == "0" || t == "1") {
            for (const auto& p : phones) {
                const bool vowel = IsLexiconVowel(p);
                std::string arpabet = p;
                std::transform(arpabet.begin(), arpabet.end(), arpabet.begin(),
                    [](unsigned char c) { return char(std::toupper(c)); });
                out.push_back(vowel ? arpabet + t : arpabet);
            }
            phones.clear();
        } else if (std::all_of(t.begin(), t.end(), [](unsigned char c) { return std::islower(c); })) {
            phones.push_back(t);
        } else {
            return {};
        }
    }
    return phones.empty() ? out : std::vector<std::string> {};
}

} // namespace

StressLexicon::StressLexicon(const std::string& path)
{
    std::ifstream in(path);
    if (!in)
        throw std::runtime_error(
            "the stressed CMU lexicon " + path + " cannot be read; install the Debian package festlex-cmu");
    std::string line;
    while (std::getline(in, line)) {
        // ("word" pos (((syllable) stress) ...))
        if (line.size() < 4 || line[0] != '(' || line[1] != '"')
            continue;
        const auto close = line.find('"', 2);
        const auto syllables = line.find("(((", close == std::string::npos ? line.size() : close);
        if (close == std::string::npos || syllables == std::string::npos)
            continue;
        auto phones = ReadSyllables(line.substr(syllables));
        if (!phones.empty())
            m_words[line.substr(2, close - 2)].push_back(std::move(phones));
    }
    if (m_words.empty())
        throw std::runtime_error(
            "the stressed CMU lexicon " + path + " holds no words; reinstall the Debian package festlex-cmu");
}

std::vector<std::string> StressLexicon::Citation(const std::string& word, const std::string& spoken) const
{
    auto it = m_words.find(word);
    if (it == m_words.end())
        return {};
    auto reduced = [](const std::vector<std::string>& phones) {
        return std::count_if(
            phones.begin(), phones.end(), [](const std::string& p) { return p.rfind("AX", 0) == 0; });
    };
    // A form agrees with espeak-ng when it has as many vowels and stresses
    // the one espeak-ng says with the primary stress.
    const std::vector<char> said = PhoneticCodes::SpokenStress(spoken);
    auto agrees = [&](const std::vector<std::string>& phones) {
        std::vector<char> digits;
        for (const auto& p : phones)
            if (std::isdigit(static_cast<unsigned char>(p.back())))
                digits.push_back(p.back());
        if (digits.size() != said.size())
            return false;
        for (std::size_t v = 0; v < digits.size(); ++v)
            if (said[v] == '1' && digits[v] == '1')
                return true;
        return false;
    };
    // Of forms as strong as each other, the one whose vowels espeak-ng
    // says ("putting" the verb, p uh, not the golf stroke, p ah).
    const std::vector<std::string> vowels = PhoneticCodes::SpokenVowels(spoken);
    auto alike = [&](const std::vector<std::string>& phones) {
        std::size_t v = 0, same = 0;
        for (const auto& p : phones)
            if (std::isdigit(static_cast<unsigned char>(p.back()))) {
                same += v < vowels.size() && p.compare(0, 2, vowels[v]) == 0;
                ++v;
            }
        return same;
    };
    const bool anyAgrees = std::any_of(it->second.begin(), it->second.end(), agrees);
    const std::vector<std::string>* chosen = nullptr;
    for (const auto& form : it->second)
        if ((!anyAgrees || agrees(form))
            && (!chosen || reduced(form) < reduced(*chosen)
                || (reduced(form) == reduced(*chosen) && alike(form) > alike(*chosen))))
            chosen = &form;
    return StrongForm(*chosen);
}

std::vector<std::vector<std::string>> StressLexicon::Forms(const std::string& word) const
{
    const auto it = m_words.find(word);
    return it == m_words.end() ? std::vector<std::vector<std::string>> {} : it->second;
}

std::vector<std::string> StressLexicon::StrongForm(std::vector<std::string> chosen)
{
    const bool stressed
        = std::any_of(chosen.begin(), chosen.end(), [](const std::string& p) { return p.back() == '1'; });
    for (auto& p : chosen)
        if (p.rfind("AX", 0) == 0)
            p = "AH" + p.substr(2);
    auto firstVowel = std::find_if(chosen.begin(), chosen.end(),
        [](const std::string& p) { return std::isdigit(static_cast<unsigned char>(p.back())); });
    if (!stressed && firstVowel != chosen.end())
        firstVowel->back() = '1';
    return chosen;
}

std::vector<std::string> StressLexicon::Stressed(
    const std::string& word, const CmuDictionary& dictionary, const std::string& espeakIpa) const
{
    const auto citation = Citation(word, espeakIpa);
    if (!citation.empty())
        return PhoneticCodes::WithPrimaryStress(word, citation, espeakIpa);
    const auto* entry = dictionary.Find(word);
    if (!entry)
        return {};
    auto stressed = PhoneticCodes::WithStress(entry->phonemes, espeakIpa);
    // The "-ee" of one who undergoes ("inductee", "retiree") takes the
    // primary stress; espeak-ng, which does not know such words, says them
    // stressed at the front.
    const auto vowels = std::count_if(stressed.begin(), stressed.end(),
        [](const std::string& p) { return std::isdigit(static_cast<unsigned char>(p.back())); });
    if (word.size() > 4 && word.compare(word.size() - 2, 2, "ee") == 0 && vowels > 1 && stressed.back() != ""
        && stressed.back().rfind("IY", 0) == 0) {
        for (auto& p : stressed)
            if (p.back() == '1')
                p.back() = '2';
        stressed.back().back() = '1';
    }
    return stressed;
}

} // namespace sonorith
