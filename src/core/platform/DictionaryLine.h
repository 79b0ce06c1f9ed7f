#pragma once

#include <sstream>
#include <string>
#include <vector>

namespace sonorith {

// One entry line of a pronouncing dictionary, "word PH PH ...". A second way
// to say a word is written "word(2) ...", and a '#' starts a comment. Read
// alike by the recognizer's dictionary and by the data generator.
struct DictionaryLine {
    std::string word; // without its variant marker
    std::vector<std::string> phones;

    // False for a line with no word or no phones (blank, a comment, cut off).
    bool Parse(const std::string& line)
    {
        std::istringstream fields(line);
        word.clear();
        phones.clear();
        if (!(fields >> word))
            return false;
        if (const auto paren = word.find('('); paren != std::string::npos && paren > 0 && word.back() == ')')
            word.resize(paren);
        for (std::string name; fields >> name && name[0] != '#';)
            phones.push_back(std::move(name));
        return !phones.empty();
    }
};

} // namespace sonorith
