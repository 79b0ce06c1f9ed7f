#include "WordExclusion.h"

#include "CmuDictionary.h"

#include <algorithm>
#include <regex>

namespace sonorith {

namespace {

bool HasVowel(const std::string& s)
{
    return s.find_first_of("aeiouy") != std::string::npos;
}

} // namespace

WordExclusion::WordExclusion(const CmuDictionary& dictionary, const std::vector<std::string>& foreignWords)
    : m_dictionary(dictionary)
    , m_foreign(foreignWords.begin(), foreignWords.end())
{
    // A contraction written without its apostrophe. After "n't", "'m" and
    // "'ve" the letters left are no English word ("cant" and "wont" are
    // archaic at best); after "'ll", "'re" and "'d" they often are ("well",
    // "were", "shed"), so those count only where the dictionary says the two
    // alike. "'s" is left alone: "its", "lets" and every plural would go.
    static const std::vector<std::string> alwaysDropped = { "n't", "'m", "'ve" };
    static const std::vector<std::string> droppedWhenAlike = { "'ll", "'re", "'d" };
    auto endsWith = [](const std::string& s, const std::string& end) {
        return s.size() > end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
    };
    for (const auto& e : dictionary.entries()) {
        if (e.word.find('\'') == std::string::npos)
            continue;
        std::string plain = e.word;
        plain.erase(std::remove(plain.begin(), plain.end(), '\''), plain.end());
        if (!dictionary.Find(plain))
            continue;
        const bool always = std::any_of(alwaysDropped.begin(), alwaysDropped.end(),
            [&](const auto& end) { return endsWith(e.word, end); });
        const bool alike = std::any_of(droppedWhenAlike.begin(), droppedWhenAlike.end(),
            [&](const auto& end) { return endsWith(e.word, end); });
        if (always || (alike && SoundsAlike(plain, e.word)))
            m_droppedApostrophes.insert(plain);
    }
}

const char* WordExclusion::Describe(ExclusionClass c)
{
    switch (c) {
    case ExclusionClass::Foreign:
        return "a fragment of another language";
    case ExclusionClass::BritishSpelling:
        return "a British spelling";
    case ExclusionClass::Contraction:
        return "a contraction without its apostrophe";
    case ExclusionClass::None:
        break;
    }
    return "an English word";
}

ExclusionClass WordExclusion::Classify(const std::string& word) const
{
    if (m_foreign.count(word))
        return ExclusionClass::Foreign;
    if (m_droppedApostrophes.count(word))
        return ExclusionClass::Contraction;
    if (IsBritishSpelling(word))
        return ExclusionClass::BritishSpelling;
    return ExclusionClass::None;
}

bool WordExclusion::SoundsAlike(const std::string& a, const std::string& b) const
{
    const auto* x = m_dictionary.Find(a);
    const auto* y = m_dictionary.Find(b);
    return x && y && x->phonemes == y->phonemes;
}

bool WordExclusion::IsBritishSpelling(const std::string& word) const
{
    // Spellings that American English writes the same way.
    static const std::set<std::string> american = { "glamour", "timbre" };
    if (american.count(word))
        return false;
    // colour, favourite, neighbourhood: "our" said as an r-coloured schwa,
    // so the "or" twin sounds the same ("devour" and "four" do not have one).
    if (auto our = word.find("our"); our != std::string::npos && our >= 2 && HasVowel(word.substr(0, our))) {
        const std::string twin = word.substr(0, our) + "or" + word.substr(our + 3);
        if (SoundsAlike(word, twin))
            return true;
    }
    std::smatch m;
    // centre, theatres, fibre: a consonant, then "re" for the American "er".
    static const std::regex re("(.{2,}[^aeiouy])re(s?)");
    if (std::regex_match(word, m, re) && SoundsAlike(word, m.str(1) + "er" + m.str(2)))
        return true;
    // organise, realised, organisation: the dictionary's "-iz-" twin (its
    // pronunciations of the two differ in places, so only the spelling counts).
    static const std::regex ise("(.{3,})is(e|es|ed|ing|er|ers|ation|ations)");
    if (std::regex_match(word, m, ise) && m_dictionary.Find(m.str(1) + "iz" + m.str(2)))
        return true;
    // grey, greyish: the "gray" twin.
    if (auto grey = word.find("grey"); grey != std::string::npos)
        return SoundsAlike(word, word.substr(0, grey) + "gray" + word.substr(grey + 4));
    return false;
}

} // namespace sonorith
