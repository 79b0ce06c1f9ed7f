/*
 * Parses reviewed pronunciation tables from built-in text into entries sorted by word, checking
 * each line's phonemes and stress, and answers lookups by binary search. Each built-in table is
 * parsed once, on first use, through a function-local static. Reviewed asks the shipped table
 * before the dictionary-errors one.
 */
#include "WordForms.h"

#include <algorithm>
#include <set>
#include <sstream>
#include <stdexcept>

namespace sonorith {

// The table's text, built in from word-forms.txt.
extern const char* const kWordFormsTable;
extern const char* const kDictionaryErrorsTable;

namespace {

const std::set<std::string>& Vowels()
{
    static const std::set<std::string> vowels
        = { "AA", "AE", "AH", "AO", "AW", "AY", "EH", "ER", "EY", "IH", "IY", "OW", "OY", "UH", "UW" };
    return vowels;
}

const std::set<std::string>& Consonants()
{
    static const std::set<std::string> consonants = { "B", "CH", "D", "DH", "F", "G", "HH", "JH", "K", "L", "M",
        "N", "NG", "P", "R", "S", "SH", "T", "TH", "V", "W", "Y", "Z", "ZH" };
    return consonants;
}

} // namespace

WordForms::WordForms(const std::string& text)
{
    std::istringstream in(text);
    std::string line;
    // number counts every line, blanks and comments included, so an error names the line as it
    // stands in the text.
    for (int number = 1; std::getline(in, line); ++number) {
        const auto fail = [&](const std::string& what) {
            throw std::runtime_error("word forms table, line " + std::to_string(number) + ": " + what);
        };
        const auto first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos || line[first] == '#')
            continue;
        const auto dashes = line.find(" -- ");
        if (dashes == std::string::npos || line.find_first_not_of(" \t\r", dashes + 4) == std::string::npos)
            fail("no reason after \" -- \"");
        Entry entry;
        // This cannot be npos: the check above found a character other than blank, tab or carriage
        // return after the dashes.
        entry.reason = line.substr(line.find_first_not_of(' ', dashes + 4));
        while (!entry.reason.empty() && (entry.reason.back() == '\r' || entry.reason.back() == ' '))
            entry.reason.pop_back();
        std::istringstream fields(line.substr(0, dashes));
        fields >> entry.word;
        int primaries = 0;
        for (std::string p; fields >> p;) {
            // A trailing 0 to 2 counts as a stress digit only on a token longer than one
            // character; a consonant given a digit, such as "T1", is looked up among the vowels
            // and fails as no phoneme.
            const bool digit = p.size() > 1 && p.back() >= '0' && p.back() <= '2';
            const std::string bare = digit ? p.substr(0, p.size() - 1) : p;
            if (Vowels().count(bare) && !digit)
                fail("the vowel " + p + " has no stress digit");
            if (!(digit ? Vowels().count(bare) : Consonants().count(bare)))
                fail("\"" + p + "\" is no phoneme");
            primaries += p.back() == '1';
            entry.phonemes.push_back(p);
        }
        if (entry.phonemes.empty())
            fail("no pronunciation");
        // Exactly one primary is allowed, so "AH1 ER1" fails, as does a form with only 2s and 0s.
        if (primaries != 1)
            fail("not one primary stress");
        // Duplicates are rejected before insertion, and lower_bound places the entry so that
        // m_entries stays sorted for Find.
        if (Find(entry.word))
            fail("\"" + entry.word + "\" is given twice");
        const auto at = std::lower_bound(m_entries.begin(), m_entries.end(), entry.word,
            [](const Entry& e, const std::string& w) { return e.word < w; });
        m_entries.insert(at, std::move(entry));
    }
}

const WordForms& WordForms::Shipped()
{
    static const WordForms table(kWordFormsTable);
    return table;
}

const WordForms& WordForms::DictionaryErrors()
{
    static const WordForms table(kDictionaryErrorsTable);
    return table;
}

const WordForms::Entry* WordForms::Reviewed(const std::string& word)
{
    if (const Entry* entry = Shipped().Find(word))
        return entry;
    return DictionaryErrors().Find(word);
}

const WordForms::Entry* WordForms::Find(const std::string& word) const
{
    const auto at = std::lower_bound(m_entries.begin(), m_entries.end(), word,
        [](const Entry& e, const std::string& w) { return e.word < w; });
    // lower_bound gives the first entry not below the word, so only an exact match counts: looking
    // up "ca" among ["cat"] lands on "cat" and returns null.
    return at != m_entries.end() && at->word == word ? &*at : nullptr;
}

} // namespace sonorith
