#pragma once

#include <set>
#include <string>
#include <vector>

namespace sonorith {

class CmuDictionary;

// The classes of words that the pronouncing dictionary and the language model
// hold but that an American learner's word lists must not teach.
enum class ExclusionClass {
    None,
    Foreign, // a fragment of another language: "que", "los", "de"
    BritishSpelling, // "colour", "centre", "organise", "grey" beside "color", "center", "organize", "gray"
    Contraction, // an apostrophe dropped: "cant", "im", "wont"
};

// Decides a word's class from the dictionary itself wherever a rule can see
// it (a British spelling has its American twin in the dictionary, a dropped
// apostrophe its contraction); foreign fragments, which no rule tells from
// short English words, come from a reviewed list.
class WordExclusion {
public:
    WordExclusion(const CmuDictionary& dictionary, const std::vector<std::string>& foreignWords);

    ExclusionClass Classify(const std::string& word) const;
    static const char* Describe(ExclusionClass c);

private:
    bool IsBritishSpelling(const std::string& word) const;
    bool SoundsAlike(const std::string& a, const std::string& b) const;

    const CmuDictionary& m_dictionary;
    std::set<std::string> m_foreign;
    std::set<std::string> m_droppedApostrophes;
};

} // namespace sonorith
