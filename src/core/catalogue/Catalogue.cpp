/*
 * Holds the symbol tables for the 21 vowels and 24 consonants, maps table indices to sound keys
 * and back, and fills a Catalogue. FillCatalogue runs the fill steps in a fixed order. Vowel keys
 * are stored in the table, while consonant keys are built from the name as
 * "consonant_<name>_sound". CatalogueSampleWords fills a fresh Catalogue on the heap and walks its
 * rows, keeping each word entry once and skipping sound keys.
 */
#include "core/catalogue/Catalogue.h"

#include <algorithm>
#include <memory>
#include <set>

namespace sonorith {

const std::array<VowelSymbol, 21> kVowelSymbols = { {
    { "long_a_sound", "eI", "(" },
    { "short_a_sound", "A", ")" },
    { "ar_sound", "B:", "," },
    { "long_e_sound", "i:", "-" },
    { "short_e_sound", "e", "." },
    { "er_sound", "eE", "/|" },
    { "long_i_sound", "aI", "1" },
    { "short_i_sound", "I", "4" },
    { "ir_sound", "IE", "6|" },
    { "long_o_sound", "EJ", "8" },
    { "short_o_sound", "B", "G" },
    { "or_sound", "C:", "9" },
    { "long_u_sound", "ju:", "y5" },
    { "short_u_sound", "Q", "7" },
    { "ur_sound", "Y:", "U|" },
    { "long_oo_sound", "u", "5" },
    { "short_oo_sound", "J", "J" },
    { "oor_sound", "Jr", "?@|" },
    { "ow_sound", "aJ", "ou" },
    { "oy_sound", "CI", "oi" },
    { "schwa_sound", "E", "E" },
} };

const std::array<ConsonantSymbol, 24> kConsonantSymbols = { {
    { "b", "b" },
    { "d", "d" },
    { "f", "f" },
    { "g", "g" },
    { "h", "h" },
    { "j", "dV" },
    { "k", "k" },
    { "l", "l" },
    { "m", "m" },
    { "n", "n" },
    { "p", "p" },
    { "r", "r" },
    { "s", "s" },
    { "t", "t" },
    { "v", "v" },
    { "w", "w" },
    { "y", "y" },
    { "z", "z" },
    { "ch", "tF" },
    { "th", "W" },
    { "dh", "T" },
    { "ng", "N" },
    { "sh", "F" },
    { "zh", "V" },
} };

void FillSymbolTables(Catalogue& c)
{
    for (std::size_t i = 0; i < kVowelSymbols.size(); ++i) {
        // Index i is the same vowel in kVowelSymbols, m_vowel_ipa and m_vowel_apa.
        c.m_vowel_ipa[i] = kVowelSymbols[i].ipa;
        c.m_vowel_apa[i] = kVowelSymbols[i].apa;
    }
    for (std::size_t i = 0; i < kConsonantSymbols.size(); ++i) {
        c.m_consonant_ipa[i] = kConsonantSymbols[i].ipa;
        // The name column fills the APA table.
        c.m_consonant_apa[i] = kConsonantSymbols[i].name;
    }
}

void FillCatalogue(Catalogue& c)
{
    FillSymbolTables(c);
    FillLetterContent(c);
    FillConsonantContent(c);
    FillVowelContent(c);
    FillSilentLetterContent(c);
    FillDoubleLetterContent(c);
    FillEndingContent(c);
    FillSpecialSoundContent(c);
    FillTwoVowelContent(c);
}

std::string VowelKey(int index)
{
    if (index < 0 || index >= int(kVowelSymbols.size()))
        return {};
    return kVowelSymbols[std::size_t(index)].key;
}

std::string ConsonantKey(int index)
{
    if (index < 0 || index >= int(kConsonantSymbols.size()))
        return {};
    // Index 22 gives "consonant_sh_sound".
    return std::string("consonant_") + kConsonantSymbols[std::size_t(index)].name + "_sound";
}

int VowelIndexOfKey(const std::string& key)
{
    for (std::size_t i = 0; i < kVowelSymbols.size(); ++i) {
        if (key == kVowelSymbols[i].key)
            return int(i);
    }
    return -1;
}

int ConsonantIndexOfKey(const std::string& key)
{
    // Builds each key and compares, so this is a linear scan over all 24 consonants.
    for (int i = 0; i < int(kConsonantSymbols.size()); ++i) {
        if (key == ConsonantKey(i))
            return i;
    }
    return -1;
}

bool IsSoundKey(const std::string& entry)
{
    static const std::string suffix = "_sound";
    // The entry must be strictly longer than the suffix, so "_sound" on its own is not a sound
    // key.
    return entry.size() > suffix.size()
        && entry.compare(entry.size() - suffix.size(), suffix.size(), suffix) == 0;
}

int LetterIndex(char c)
{
    if (c >= 'a' && c <= 'z')
        return c - 'a';
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    return -1;
}

bool ConsonantCell(const std::string& name, int& first, int& second)
{
    // "sh" gives cell [18][7], and a one-letter name such as "b" gives [1][0].
    if (name.empty() || name.size() > 2)
        return false;
    first = LetterIndex(name[0]);
    second = name.size() == 2 ? LetterIndex(name[1]) : 0;
    // A character that is not a letter makes its index -1, which fails the check.
    return first >= 0 && second >= 0;
}

void SetContent(std::string& tip, WordsRow& row, std::string text, WordsRow words)
{
    tip = std::move(text);
    row = std::move(words);
}

std::string RowEntry(const WordsRow& row, long n)
{
    // A negative n, or one at or past the row's size, gives the empty string.
    if (n < 0 || std::size_t(n) >= row.size())
        return {};
    return row[std::size_t(n)];
}

std::vector<std::string> CatalogueSampleWords()
{
    // The tables take about a hundred kilobytes: keep them off the stack.
    auto c = std::make_unique<Catalogue>();
    FillCatalogue(*c);
    std::vector<std::string> out;
    std::set<std::string> seen;
    auto take = [&](const WordsRow& row) {
        for (const std::string& e : row) {
            // insert(...).second is true only on a word's first appearance. So out keeps
            // first-seen order, while the set rejects repeats and empty entries are skipped.
            if (!e.empty() && !IsSoundKey(e) && seen.insert(e).second)
                out.push_back(e);
        }
    };
    auto takeAll = [&](const auto& rows) {
        for (const WordsRow& row : rows)
            take(row);
    };
    // The order of these walks sets the order of the result.
    takeAll(c->m_letter_words);
    for (const auto& rows : c->m_consonant_words)
        takeAll(rows);
    takeAll(c->m_vowel_words);
    for (const auto& rows : c->m_silent_letter_words)
        takeAll(rows);
    takeAll(c->m_double_letter_words);
    takeAll(c->m_ending_words);
    takeAll(c->m_special_sound_words);
    for (const auto& rows : c->m_two_vowel_words)
        takeAll(rows);
    return out;
}

} // namespace sonorith
