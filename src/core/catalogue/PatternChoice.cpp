/*
 * Turns the choice of an item in one of the four spelling-rule boxes into pattern letters, a tip
 * cell, an index file and a page key, and reads that cell's tip from the catalogue. RuleItems
 * supplies the item texts that ChoosePattern then reads letters from at fixed character positions.
 * PatternTip takes the PatternChoice that ChoosePattern returned. ListFormatCommand and
 * PatternMirrorLink build the link that has other copies list the same pattern.
 */
#include "core/catalogue/PatternChoice.h"

namespace sonorith {

const std::vector<std::string>& RuleItems(RuleFamily family)
{
    // Letters start at position 10, after "Silent ...". A 14-character text such as "Silent
    // ...B..." gives "B"; a 15-character one such as "Silent ...GH..." gives "GH".
    static const std::vector<std::string> silent = { "Silent....", "Silent ...B...", "Silent ...C...",
        "Silent ...D...", "Silent ...E...", "Silent ...K...", "Silent ...G...", "Silent ...GH...",
        "Silent ...H...", "Silent ...L...", "Silent ...P...", "Silent ...N...", "Silent ...S...",
        "Silent ...T...", "Silent ...U...", "Silent ...UE...", "Silent ...W..." };
    // The letter sits at position 11, the second of the pair: "Double ...LL..." gives "L".
    static const std::vector<std::string> doubles
        = { "Double Consonants", "Double ...BB...", "Double ...CC...", "Double ...DD...", "Double ...FF...",
              "Double ...GG...", "Double ...LL...", "Double ...MM...", "Double ...NN...", "Double ...PP...",
              "Double ...SS...", "Double ...RR...", "Double ...TT...", "Double ...VV...", "Double ...ZZ..." };
    // The pair sits at positions 3 and 4: "...EA..." gives "EA".
    static const std::vector<std::string> twoVowels = { "Two Vowels", "...AI...", "...AU...", "...EA...",
        "...EE...", "...EI...", "...EO...", "...EU...", "...IA...", "...IE...", "...OA... ", "...OE...",
        "...OI...", "...OO...", "...OU...", "...UA...", "...UE...", "...UI...", "...UO..." };
    // Endings take their letters from the start of the text: "T-sound" (7 characters) gives "T",
    // and "ID-sound" (8 characters) gives "ID".
    static const std::vector<std::string> endings
        = { "Ending with -ED", "T-sound", "D-sound", "ID-sound", "Ending with -S", "S-sound", "Z-sound" };
    // Ending, and any value outside the enum, falls through to the endings list.
    switch (family) {
    case RuleFamily::Silent:
        return silent;
    case RuleFamily::Double:
        return doubles;
    case RuleFamily::TwoVowel:
        return twoVowels;
    case RuleFamily::Ending:
        break;
    }
    return endings;
}

namespace {
std::string At(const std::string& text, std::size_t from, std::size_t count)
{
    // A start past the end gives an empty string instead of std::out_of_range. A count running
    // past the end is clipped by substr.
    return from < text.size() ? text.substr(from, count) : std::string();
}

// The cell of one or two letters; no letters, or characters that are not
// letters, select no cell (-1).
void Cell(const std::string& letters, int& first, int& second)
{
    first = letters.empty() ? -1 : LetterIndex(letters[0]);
    // One letter leaves second at 0, the cell that the double and ending tables ignore; "GH" gives
    // the indexes of G and H.
    second = letters.size() < 2 ? 0 : LetterIndex(letters[1]);
    // Any letter that LetterIndex rejects makes both parts -1, so PatternTip returns the empty
    // string.
    if (first < 0 || second < 0)
        first = second = -1;
}
} // namespace

PatternChoice ChoosePattern(RuleFamily family, int item, const std::string& text)
{
    PatternChoice c;
    // Only item 0 is the general rule.
    c.general = item == 0;
    if (family == RuleFamily::Ending) {
        // Endings: the cell is the item's place; the letters are read for every item.
        c.letters = text.substr(0, text.size() < 8 ? 1 : 2);
        // Item 3 "ID-sound" gives cell 3, letters "ID", page key "ID-sound" and index file
        // "Ends\End_ID.idx". An item outside 0..6 gives -1, which PatternTip rejects.
        c.first = item >= 0 && item < 7 ? item : -1;
        c.page_key = c.general ? "Ending-ED" : text;
        // The general ending gets no index file, so nothing is listed.
        if (!c.general)
            c.index_file = "Ends\\End_" + c.letters + ".idx";
        return c;
    }
    // The letters stand at a fixed place of the item text.
    struct Rule {
        const char* general_page;
        std::size_t position;
        std::size_t count;
        // Builds the page key from the letters read.
        std::string (*page)(const std::string&);
        // Builds the relative index file from the letters read.
        std::string (*index)(const std::string&);
    };
    // "Silent ...GH..." gives the page "Silent_GH" and the file "Silents\SilentGH.idx".
    static const Rule silent = { "SilentRule", 10, 2, [](const std::string& l) { return "Silent_" + l; },
        [](const std::string& l) { return "Silents\\Silent" + l + ".idx"; } };
    // "Double ...LL..." gives the page "LL" and the file "Doubles\DoubleL.idx".
    static const Rule doubles = { "DoubleConsonant", 11, 1, [](const std::string& l) { return l + l; },
        [](const std::string& l) { return "Doubles\\Double" + l + ".idx"; } };
    // "...EA..." gives the page "EA" and the file "TwoVowels\EA_sound.idx".
    static const Rule twoVowels = { "TwoVowels", 3, 2, [](const std::string& l) { return l; },
        [](const std::string& l) { return "TwoVowels\\" + l + "_sound.idx"; } };
    // Endings returned earlier, so any other family reaching this point is taken as two vowels.
    const Rule& rule = family == RuleFamily::Silent ? silent
        : family == RuleFamily::Double              ? doubles
                                                    : twoVowels;
    // The general item keeps the default cell [0][0] and an empty index file; its letters are the
    // whole item text.
    if (c.general) {
        c.letters = text;
        c.page_key = rule.general_page;
        return c;
    }
    // A silent-letter item names two letters only when its text is long enough.
    const std::size_t count = family == RuleFamily::Silent && text.size() < 15 ? 1 : rule.count;
    // At never reads past the text. A text shorter than the position gives empty letters, and Cell
    // then marks the cell as -1.
    c.letters = At(text, rule.position, count);
    Cell(c.letters, c.first, c.second);
    c.page_key = rule.page(c.letters);
    c.index_file = rule.index(c.letters);
    return c;
}

const std::string& PatternTip(const Catalogue& catalogue, RuleFamily family, const PatternChoice& choice)
{
    // A static empty string, so the returned reference stays valid after the call.
    static const std::string none;
    // Only cells 0..25 are read; a -1 from Cell or from an ending item outside its range ends
    // here.
    if (choice.first < 0 || choice.second < 0 || choice.first >= 26 || choice.second >= 26)
        return none;
    const auto first = std::size_t(choice.first), second = std::size_t(choice.second);
    switch (family) {
    case RuleFamily::Silent:
        return catalogue.m_silent_letter_tips[first][second];
    case RuleFamily::TwoVowel:
        return catalogue.m_two_vowel_tips[first][second];
    case RuleFamily::Double:
        // Doubles are indexed by the one letter; second is not used.
        return catalogue.m_double_letter_tips[first];
    case RuleFamily::Ending:
        break;
    }
    // Endings are indexed by the item's place (0..6).
    return catalogue.m_ending_tips[first];
}

std::string ListFormatCommand(const std::string& currentFormat, bool grouped)
{
    // A pattern format already on the list takes precedence; the grouping flag is used only when
    // there is none.
    if (!currentFormat.empty())
        return currentFormat;
    return grouped ? "group_words" : "ungroup_words";
}

std::string PatternMirrorLink(const std::string& itemText, const std::string& formatCommand)
{
    // The item text is inserted as it is, without escaping. For example, "...EA..." with
    // "group_words" gives "cmd.php?snr_cmd/list_words/...EA.../group_words/".
    return "cmd.php?snr_cmd/list_words/" + itemText + "/" + formatCommand + "/";
}

} // namespace sonorith
