// Every item of the four spelling-rule boxes: its letters, tip cell, index
// file, page key and mirror link.
#include "core/catalogue/PatternChoice.h"

#include <gtest/gtest.h>

#include <memory>

using namespace sonorith;

namespace {
// One expected item: its box text, the letters ChoosePattern extracts, the two tip cells, the
// index file path and the page key.
struct Row {
    std::string item;
    std::string letters;
    int first, second;
    std::string index;
    std::string page;
};

// Runs one family's table: items must match RuleItems in count and order, since each row's
// position is passed to ChoosePattern and position 0 alone is the general item.
void Check(RuleFamily family, const std::vector<Row>& rows)
{
    const std::vector<std::string>& items = RuleItems(family);
    ASSERT_EQ(items.size(), rows.size());
    // One filled catalogue serves every row; PatternTip reads its tips from it.
    auto catalogue = std::make_unique<Catalogue>();
    FillCatalogue(*catalogue);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Row& r = rows[i];
        SCOPED_TRACE(r.item);
        EXPECT_EQ(items[i], r.item);
        // Cells follow letter positions counted from A = 0, as in "Silent ...GH..." giving G = 6
        // and H = 7; a single letter leaves the second cell 0.
        const PatternChoice c = ChoosePattern(family, int(i), r.item);
        EXPECT_EQ(c.letters, r.letters);
        EXPECT_EQ(c.first, r.first);
        EXPECT_EQ(c.second, r.second);
        EXPECT_EQ(c.index_file, r.index);
        EXPECT_EQ(c.page_key, r.page);
        EXPECT_EQ(c.general, i == 0);
        // Every item the box offers has its own written tip (the two-vowel
        // pairs "EO" and "UO" say only that they follow no rule).
        EXPECT_FALSE(PatternTip(*catalogue, family, c).empty());
        // With an empty format and false, ListFormatCommand yields ungroup_words, so the link is
        // the fixed prefix, the item text unchanged, that word and a closing slash.
        EXPECT_EQ(PatternMirrorLink(r.item, ListFormatCommand("", false)),
            "cmd.php?snr_cmd/list_words/" + r.item + "/ungroup_words/");
    }
}
} // namespace

TEST(PatternChoice, SilentLetters)
{
    // Silent items are not alphabetical (K precedes G), so the order is checked as the box lists
    // it; the general item keeps its whole text as letters and has no index file.
    Check(RuleFamily::Silent,
        { { "Silent....", "Silent....", 0, 0, "", "SilentRule" },
            { "Silent ...B...", "B", 1, 0, "Silents\\SilentB.idx", "Silent_B" },
            { "Silent ...C...", "C", 2, 0, "Silents\\SilentC.idx", "Silent_C" },
            { "Silent ...D...", "D", 3, 0, "Silents\\SilentD.idx", "Silent_D" },
            { "Silent ...E...", "E", 4, 0, "Silents\\SilentE.idx", "Silent_E" },
            { "Silent ...K...", "K", 10, 0, "Silents\\SilentK.idx", "Silent_K" },
            { "Silent ...G...", "G", 6, 0, "Silents\\SilentG.idx", "Silent_G" },
            { "Silent ...GH...", "GH", 6, 7, "Silents\\SilentGH.idx", "Silent_GH" },
            { "Silent ...H...", "H", 7, 0, "Silents\\SilentH.idx", "Silent_H" },
            { "Silent ...L...", "L", 11, 0, "Silents\\SilentL.idx", "Silent_L" },
            { "Silent ...P...", "P", 15, 0, "Silents\\SilentP.idx", "Silent_P" },
            { "Silent ...N...", "N", 13, 0, "Silents\\SilentN.idx", "Silent_N" },
            { "Silent ...S...", "S", 18, 0, "Silents\\SilentS.idx", "Silent_S" },
            { "Silent ...T...", "T", 19, 0, "Silents\\SilentT.idx", "Silent_T" },
            { "Silent ...U...", "U", 20, 0, "Silents\\SilentU.idx", "Silent_U" },
            { "Silent ...UE...", "UE", 20, 4, "Silents\\SilentUE.idx", "Silent_UE" },
            { "Silent ...W...", "W", 22, 0, "Silents\\SilentW.idx", "Silent_W" } });
}

TEST(PatternChoice, DoubleLetters)
{
    // Double items carry one letter and one cell, so "Double ...ZZ..." gives Z = 25, and their
    // page key is the doubled pair.
    Check(RuleFamily::Double,
        { { "Double Consonants", "Double Consonants", 0, 0, "", "DoubleConsonant" },
            { "Double ...BB...", "B", 1, 0, "Doubles\\DoubleB.idx", "BB" },
            { "Double ...CC...", "C", 2, 0, "Doubles\\DoubleC.idx", "CC" },
            { "Double ...DD...", "D", 3, 0, "Doubles\\DoubleD.idx", "DD" },
            { "Double ...FF...", "F", 5, 0, "Doubles\\DoubleF.idx", "FF" },
            { "Double ...GG...", "G", 6, 0, "Doubles\\DoubleG.idx", "GG" },
            { "Double ...LL...", "L", 11, 0, "Doubles\\DoubleL.idx", "LL" },
            { "Double ...MM...", "M", 12, 0, "Doubles\\DoubleM.idx", "MM" },
            { "Double ...NN...", "N", 13, 0, "Doubles\\DoubleN.idx", "NN" },
            { "Double ...PP...", "P", 15, 0, "Doubles\\DoubleP.idx", "PP" },
            { "Double ...SS...", "S", 18, 0, "Doubles\\DoubleS.idx", "SS" },
            { "Double ...RR...", "R", 17, 0, "Doubles\\DoubleR.idx", "RR" },
            { "Double ...TT...", "T", 19, 0, "Doubles\\DoubleT.idx", "TT" },
            { "Double ...VV...", "V", 21, 0, "Doubles\\DoubleV.idx", "VV" },
            { "Double ...ZZ...", "Z", 25, 0, "Doubles\\DoubleZ.idx", "ZZ" } });
}

TEST(PatternChoice, TwoVowels)
{
    // Both cells come from the two vowels, so "...UO..." gives U = 20 and O = 14; the item
    // "...OA... " with its trailing space still yields OA.
    Check(RuleFamily::TwoVowel,
        { { "Two Vowels", "Two Vowels", 0, 0, "", "TwoVowels" },
            { "...AI...", "AI", 0, 8, "TwoVowels\\AI_sound.idx", "AI" },
            { "...AU...", "AU", 0, 20, "TwoVowels\\AU_sound.idx", "AU" },
            { "...EA...", "EA", 4, 0, "TwoVowels\\EA_sound.idx", "EA" },
            { "...EE...", "EE", 4, 4, "TwoVowels\\EE_sound.idx", "EE" },
            { "...EI...", "EI", 4, 8, "TwoVowels\\EI_sound.idx", "EI" },
            { "...EO...", "EO", 4, 14, "TwoVowels\\EO_sound.idx", "EO" },
            { "...EU...", "EU", 4, 20, "TwoVowels\\EU_sound.idx", "EU" },
            { "...IA...", "IA", 8, 0, "TwoVowels\\IA_sound.idx", "IA" },
            { "...IE...", "IE", 8, 4, "TwoVowels\\IE_sound.idx", "IE" },
            { "...OA... ", "OA", 14, 0, "TwoVowels\\OA_sound.idx", "OA" },
            { "...OE...", "OE", 14, 4, "TwoVowels\\OE_sound.idx", "OE" },
            { "...OI...", "OI", 14, 8, "TwoVowels\\OI_sound.idx", "OI" },
            { "...OO...", "OO", 14, 14, "TwoVowels\\OO_sound.idx", "OO" },
            { "...OU...", "OU", 14, 20, "TwoVowels\\OU_sound.idx", "OU" },
            { "...UA...", "UA", 20, 0, "TwoVowels\\UA_sound.idx", "UA" },
            { "...UE...", "UE", 20, 4, "TwoVowels\\UE_sound.idx", "UE" },
            { "...UI...", "UI", 20, 8, "TwoVowels\\UI_sound.idx", "UI" },
            { "...UO...", "UO", 20, 14, "TwoVowels\\UO_sound.idx", "UO" } });
}

TEST(PatternChoice, Endings)
{
    // Endings take their first cell from the item's position, not from a letter, and both "Ending
    // with" items give the letters En; only position 0 has no index file.
    Check(RuleFamily::Ending,
        { { "Ending with -ED", "En", 0, 0, "", "Ending-ED" },
            { "T-sound", "T", 1, 0, "Ends\\End_T.idx", "T-sound" },
            { "D-sound", "D", 2, 0, "Ends\\End_D.idx", "D-sound" },
            { "ID-sound", "ID", 3, 0, "Ends\\End_ID.idx", "ID-sound" },
            { "Ending with -S", "En", 4, 0, "Ends\\End_En.idx", "Ending with -S" },
            { "S-sound", "S", 5, 0, "Ends\\End_S.idx", "S-sound" },
            { "Z-sound", "Z", 6, 0, "Ends\\End_Z.idx", "Z-sound" } });
}

TEST(PatternChoice, ShortOrOddTextsAndFormats)
{
    // A text too short for its letters, or with no letters there, selects no cell.
    auto catalogue = std::make_unique<Catalogue>();
    FillCatalogue(*catalogue);
    // Each text is too short or has no A to Z letter where the letters sit: "Silent" ends early, a
    // digit follows "Double ...", "." is a single character, and two non-ASCII bytes stand between
    // the dots.
    for (const auto& [family, text] : std::vector<std::pair<RuleFamily, std::string>> {
             { RuleFamily::Silent, "Silent" }, { RuleFamily::Double, "Double ...1" },
             { RuleFamily::TwoVowel, "." }, { RuleFamily::TwoVowel, "...\xE9\xE9..." } }) {
        const PatternChoice c = ChoosePattern(family, 1, text);
        EXPECT_EQ(PatternTip(*catalogue, family, c), "") << text;
    }
    // Position 9 lies past the seven ending items, so no tip is chosen.
    EXPECT_EQ(PatternTip(*catalogue, RuleFamily::Ending, ChoosePattern(RuleFamily::Ending, 9, "x")), "");
    // A non-empty format is returned as given; an empty one with true becomes group_words.
    EXPECT_EQ(ListFormatCommand("*[ai]*.wav", true), "*[ai]*.wav");
    EXPECT_EQ(ListFormatCommand("", true), "group_words");
    // Any format string is inserted verbatim between the item and the closing slash.
    EXPECT_EQ(PatternMirrorLink("Silent ...B...", "ungroup_words"),
        "cmd.php?snr_cmd/list_words/Silent ...B.../ungroup_words/");
}
