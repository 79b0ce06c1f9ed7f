// The teaching content: every written cell against its tip's items, the
// item orders fixed for each table, the rows given word for word, and the
// sample words' presence in the pronouncing dictionary.
#include "core/catalogue/Catalogue.h"
#include "core/catalogue/PhoneticSymbols.h"
#include "core/catalogue/TipMarkup.h"

#include <gtest/gtest.h>

#include <QFile>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>

using namespace sonorith;

namespace {

// The catalogue is filled once, on first use, and every test of the file shares it. The reference
// is const, so no test can alter what later tests see.
const Catalogue& Filled()
{
    static const std::unique_ptr<Catalogue> c = [] {
        auto p = std::make_unique<Catalogue>();
        FillCatalogue(*p);
        return p;
    }();
    return *c;
}

// A cell points into the shared catalogue, so its pointers stay valid for the whole run. The name
// only labels failures, e.g. "silent[1][0]".
struct Cell {
    std::string name;
    const std::string* tip;
    const WordsRow* row;
};

// Flattens every table into one list: 26 letters, three 26×26 pair tables, 27 double letters, 21
// vowels, 25 special sounds and 7 endings, 2134 cells in all, each keeping its tip beside its row.
std::vector<Cell> AllCells(const Catalogue& c)
{
    std::vector<Cell> cells;
    // The count is passed in because the tables differ in size. Generic parameters let the one
    // lambda serve tables of every length.
    auto one = [&](const std::string& table, std::size_t n, const auto& tips, const auto& rows) {
        for (std::size_t i = 0; i < n; ++i)
            cells.push_back({ table + "[" + std::to_string(i) + "]", &tips[i], &rows[i] });
    };
    // Names pair cells by both indices, e.g. "two_vowel[0][8]".
    auto pair = [&](const std::string& table, const PairTips& tips, const PairWords& rows) {
        for (std::size_t i = 0; i < 26; ++i)
            for (std::size_t j = 0; j < 26; ++j)
                cells.push_back({ table + "[" + std::to_string(i) + "][" + std::to_string(j) + "]",
                    &tips[i][j], &rows[i][j] });
    };
    one("letter", 26, c.m_letter_tips, c.m_letter_words);
    pair("silent", c.m_silent_letter_tips, c.m_silent_letter_words);
    pair("two_vowel", c.m_two_vowel_tips, c.m_two_vowel_words);
    pair("consonant", c.m_consonant_tips, c.m_consonant_words);
    // 27 entries, one more than the alphabet. Index 26 is checked elsewhere to stay empty.
    one("double", 27, c.m_double_letter_tips, c.m_double_letter_words);
    one("vowel", 21, c.m_vowel_tips, c.m_vowel_words);
    one("special", 25, c.m_special_sound_tips, c.m_special_sound_words);
    one("ending", 7, c.m_ending_tips, c.m_ending_words);
    return cells;
}

// The recording name of a sample word as the tip shows it: punctuation
// dropped, lower case except names, "(v)" the verb reading "+v".
std::string EntryOfSample(std::string shown)
{
    static const std::set<std::string> names = { "Chicago", "Phoenix" };
    // All trailing punctuation goes first, so a "(v)" followed by a full stop is still found.
    while (!shown.empty() && std::string(".,;:!?").find(shown.back()) != std::string::npos)
        shown.pop_back();
    std::string suffix;
    if (shown.size() > 3 && shown.compare(shown.size() - 3, 3, "(v)") == 0) {
        shown.resize(shown.size() - 3);
        suffix = "+v";
    }
    // The names are compared after the punctuation is dropped and before lower-casing, so only the
    // exact spelling "Chicago" or "Phoenix" keeps its capital.
    if (!names.count(shown)) {
        for (char& ch : shown)
            ch = char(std::tolower(static_cast<unsigned char>(ch)));
    }
    return shown + suffix;
}

} // namespace

// Every line of a parsed tip that has an item (item >= 0) must be matched by an entry at the same
// position of the row, so adding or reordering a tip's items means changing its row too.
TEST(CatalogueContent, EveryCellHasOneEntryPerItemAndTheRightKind)
{
    for (const Cell& cell : AllCells(Filled())) {
        SCOPED_TRACE(cell.name);
        const std::vector<TipLine> lines = ParseTip(*cell.tip);
        std::vector<const TipLine*> items;
        for (const TipLine& l : lines) {
            if (l.item >= 0)
                items.push_back(&l);
        }
        // ASSERT ends the whole test at the first cell whose counts differ, since comparing
        // entries by position would make no sense after that.
        ASSERT_EQ(cell.row->size(), items.size()) << *cell.tip;
        ASSERT_LE(cell.row->size(), kWordsPerRow);
        for (std::size_t n = 0; n < items.size(); ++n) {
            const std::string& entry = (*cell.row)[n];
            ASSERT_FALSE(entry.empty()) << "gap at entry " << n;
            // The general double-letter text shows its two words as references.
            if (items[n]->style == kTipReference && cell.name != "double[0]") {
                EXPECT_TRUE(IsSoundKey(entry)) << "reference \"" << items[n]->text << "\" plays " << entry;
            } else {
                EXPECT_FALSE(IsSoundKey(entry)) << items[n]->text;
                EXPECT_EQ(EntryOfSample(items[n]->text), entry);
            }
        }
        // Every segment of the catalogue is closed: no plain line starts a special segment.
        for (const TipLine& l : lines)
            EXPECT_EQ(l.text.find('&'), std::string::npos);
    }
}

// Counts, per table, the cells whose tip is written and the cells whose row is written. A tip
// without items, such as a general text, adds to the first count only.
TEST(CatalogueContent, WrittenCellsPerTable)
{
    const Catalogue& c = Filled();
    struct Count {
        std::string table;
        int tips;
        int rows;
    };
    std::map<std::string, Count> counts;
    for (const Cell& cell : AllCells(c)) {
        // The table is the cell name up to "[", e.g. "silent" from "silent[1][0]".
        const std::string table = cell.name.substr(0, cell.name.find('['));
        // operator[] value-initializes a new Count, so its counters start at zero.
        Count& n = counts[table];
        // The bool adds 0 or 1.
        n.tips += !cell.tip->empty();
        n.rows += !cell.row->empty();
    }
    // The two-vowel pair a, e is written, but with the empty text.
    const std::map<std::string, std::pair<int, int>> expected = { { "letter", { 26, 26 } },
        { "silent", { 17, 16 } }, { "two_vowel", { 19, 17 } }, { "consonant", { 24, 14 } },
        { "double", { 15, 15 } }, { "vowel", { 21, 21 } }, { "special", { 5, 4 } }, { "ending", { 7, 7 } } };
    for (const auto& [table, want] : expected) {
        EXPECT_EQ(counts[table].tips, want.first) << table;
        EXPECT_EQ(counts[table].rows, want.second) << table;
    }
    // Pair [0][4] is a, e, whose tip is written but empty and so not counted.
    EXPECT_TRUE(c.m_two_vowel_tips[0][4].empty());
    // The extra 27th double-letter slot is never written.
    EXPECT_TRUE(c.m_double_letter_tips[26].empty());
    EXPECT_TRUE(c.m_silent_letter_tips[1][2].empty()) << "a pair never written stays empty";
    EXPECT_EQ(c.m_silent_letter_tips[0][0].find('&'), std::string::npos);
    // The row of "g" has 23 entries, as its item order below also spells out.
    EXPECT_EQ(c.m_letter_words[6].size(), 23u) << "the longest row";
}

namespace {
// The items of a row written compactly: "w" a word, "c:x" consonant x's key,
// anything else a key without its "_sound".
std::vector<std::string> Expand(const std::string& compact)
{
    std::vector<std::string> out;
    std::istringstream in(compact);
    std::string token;
    // Tokens are split on whitespace, so the spacing of the compact text does not matter.
    while (in >> token) {
        if (token == "w")
            out.push_back("w");
        else if (token.rfind("c:", 0) == 0)
            out.push_back("consonant_" + token.substr(2) + "_sound");
        else
            out.push_back(token + "_sound");
    }
    return out;
}

// Keeps sound keys and turns every sample word into "w", so a row can be compared with its
// expanded compact form without spelling out the words.
std::vector<std::string> Shape(const WordsRow& row)
{
    std::vector<std::string> out;
    for (const std::string& e : row)
        out.push_back(IsSoundKey(e) ? e : "w");
    return out;
}

// The row is held by reference into the shared catalogue, which outlives the table of shapes.
struct RowShape {
    const char* name;
    const WordsRow& row;
    const char* items;
};
} // namespace

TEST(CatalogueContent, ItemOrdersOfEveryRow)
{
    const Catalogue& c = Filled();
    // One letter selects column 0 of that letter's row. Two letters select [first][second], e.g.
    // "AI" gives [0][8] and "GH" gives [6][7]. For one letter, letters[1] is the terminating zero,
    // so b stays 0.
    auto pairRow = [&](const PairWords& rows, const char* letters) -> const WordsRow& {
        const int a = LetterIndex(letters[0]);
        const int b = letters[0] && letters[1] ? LetterIndex(letters[1]) : 0;
        return rows[std::size_t(a)][std::size_t(b)];
    };
    // If ConsonantCell does not know the name, a and b stay 0 and cell [0][0] is used.
    auto cons = [&](const char* name) -> const WordsRow& {
        int a = 0, b = 0;
        ConsonantCell(name, a, b);
        return c.m_consonant_words[std::size_t(a)][std::size_t(b)];
    };
    // Lower-case letters only, since the index is taken as l - 'a'.
    auto letter = [&](char l) -> const WordsRow& { return c.m_letter_words[std::size_t(l - 'a')]; };
    const std::vector<RowShape> shapes = {
        { "a", letter('a'), "long_a w short_a w schwa w short_e w short_o w" },
        { "b", letter('b'), "c:b w w w w" },
        { "c", letter('c'), "c:k w w w w w c:s w w w c:k w c:ch w c:sh w" },
        { "d", letter('d'), "c:d w w" },
        { "e", letter('e'), "long_e w short_e w schwa w" },
        { "f", letter('f'), "c:f w w" },
        { "g", letter('g'), "c:g w w w w w c:j c:g w w w w w w c:g w c:f w w w w w w" },
        { "h", letter('h'), "c:h w w w w c:ch c:f c:sh c:th c:dh c:w" },
        { "i", letter('i'), "long_i w short_i w long_e w" },
        { "j", letter('j'), "c:j w w" },
        { "k", letter('k'), "c:k w w w w" },
        { "l", letter('l'), "c:l w w w w w w" },
        { "m", letter('m'), "c:m w w w" },
        { "n", letter('n'), "c:n w w w w w" },
        { "o", letter('o'), "long_o w short_o w ow w oy w long_oo short_oo w w w w w" },
        { "p", letter('p'), "c:p w w w c:f w w w w w" },
        { "q", letter('q'), "c:k c:w w w w c:k w w" },
        { "r", letter('r'), "c:r w w w" },
        { "s", letter('s'), "c:s w w w c:z w w c:zh w w c:sh w w w c:sh w w w" },
        { "t", letter('t'), "c:t w w w c:th w c:dh w c:sh w w" },
        { "u", letter('u'), "long_u w w short_u w w long_oo w" },
        { "v", letter('v'), "c:v w w w" },
        { "w", letter('w'), "c:w w w w w w w w" },
        { "x", letter('x'), "c:k c:s w c:g c:z w c:z w" },
        { "y", letter('y'), "c:y w w long_i w long_e w short_i w" },
        { "z", letter('z'), "c:z w w c:zh w w" },
        { "vowel 0", c.m_vowel_words[0], "long_a alpha_a w w w" },
        { "vowel 1", c.m_vowel_words[1], "short_a w w w" },
        { "vowel 2", c.m_vowel_words[2], "short_o c:r w w short_o" },
        { "vowel 3", c.m_vowel_words[3], "long_e alpha_e w w w long_e w w" },
        { "vowel 4", c.m_vowel_words[4], "short_e w w w" },
        { "vowel 5", c.m_vowel_words[5], "short_e c:r short_e c:r w w w" },
        { "vowel 6", c.m_vowel_words[6], "long_i alpha_i w w w" },
        { "vowel 7", c.m_vowel_words[7], "short_i w w w" },
        { "vowel 8", c.m_vowel_words[8], "short_i c:r short_i c:r w w w" },
        { "vowel 9", c.m_vowel_words[9], "long_o alpha_o w w w" },
        { "vowel 10", c.m_vowel_words[10], "short_o w w w ar" },
        { "vowel 11", c.m_vowel_words[11], "w w w" },
        { "vowel 12", c.m_vowel_words[12], "long_u alpha_u w w w c:y long_oo" },
        { "vowel 13", c.m_vowel_words[13], "short_u w w w" },
        { "vowel 14", c.m_vowel_words[14], "schwa c:r schwa c:r w w w" },
        { "vowel 15", c.m_vowel_words[15], "long_oo w w w" },
        { "vowel 16", c.m_vowel_words[16], "short_oo w w w" },
        { "vowel 17", c.m_vowel_words[17], "short_oo c:r w w" },
        { "vowel 18", c.m_vowel_words[18], "short_o short_oo w w w" },
        { "vowel 19", c.m_vowel_words[19], "or short_i w w w" },
        { "vowel 20", c.m_vowel_words[20], "w w ur schwa" },
        { "cons b", cons("b"), "c:p" },
        { "cons d", cons("d"), "c:t" },
        { "cons f", cons("f"), "c:v" },
        { "cons g", cons("g"), "c:k" },
        { "cons k", cons("k"), "c:g" },
        { "cons p", cons("p"), "c:b" },
        { "cons s", cons("s"), "c:z" },
        { "cons t", cons("t"), "c:d" },
        { "cons v", cons("v"), "c:f" },
        { "cons z", cons("z"), "c:s" },
        { "cons th", cons("th"), "c:dh" },
        { "cons dh", cons("dh"), "c:th" },
        { "cons sh", cons("sh"), "c:zh" },
        { "cons zh", cons("zh"), "c:sh" },
        { "cons h", cons("h"), "" },
        { "cons j", cons("j"), "" },
        { "cons l", cons("l"), "" },
        { "cons m", cons("m"), "" },
        { "cons n", cons("n"), "" },
        { "cons r", cons("r"), "" },
        { "cons w", cons("w"), "" },
        { "cons y", cons("y"), "" },
        { "cons ch", cons("ch"), "" },
        { "cons ng", cons("ng"), "" },
        { "silent general", c.m_silent_letter_words[0][0], "" },
        { "silent B", pairRow(c.m_silent_letter_words, "B"), "w w" },
        { "silent C", pairRow(c.m_silent_letter_words, "C"), "w w w w" },
        { "silent D", pairRow(c.m_silent_letter_words, "D"), "w w" },
        { "silent E", pairRow(c.m_silent_letter_words, "E"),
            "w w w w short_a short_i short_o short_u w w w w long_a long_i long_o long_u w long_oo" },
        { "silent K", pairRow(c.m_silent_letter_words, "K"), "w w w" },
        { "silent G", pairRow(c.m_silent_letter_words, "G"), "w w w" },
        { "silent GH", pairRow(c.m_silent_letter_words, "GH"), "w w w" },
        { "silent H", pairRow(c.m_silent_letter_words, "H"), "w w w" },
        { "silent L", pairRow(c.m_silent_letter_words, "L"), "short_o w short_o w short_a w short_oo w long_o w" },
        { "silent P", pairRow(c.m_silent_letter_words, "P"), "w w w" },
        { "silent N", pairRow(c.m_silent_letter_words, "N"), "w w" },
        { "silent S", pairRow(c.m_silent_letter_words, "S"), "w w w" },
        { "silent T", pairRow(c.m_silent_letter_words, "T"), "w w" },
        { "silent U", pairRow(c.m_silent_letter_words, "U"), "w w w" },
        { "silent UE", pairRow(c.m_silent_letter_words, "UE"), "w w" },
        { "silent W", pairRow(c.m_silent_letter_words, "W"), "w w" },
        { "double general", c.m_double_letter_words[0], "w w" },
        { "double C", c.m_double_letter_words[2], "c:k c:s w c:k w" },
        { "double V", c.m_double_letter_words[21], "w" },
        { "two vowels general", c.m_two_vowel_words[0][0], "w w w w w w" },
        { "AE", pairRow(c.m_two_vowel_words, "AE"), "" },
        { "AI", pairRow(c.m_two_vowel_words, "AI"), "long_a w w w w er" },
        { "AU", pairRow(c.m_two_vowel_words, "AU"), "short_o w w w w short_a w long_a w long_o" },
        { "EA", pairRow(c.m_two_vowel_words, "EA"), "long_e w w w w long_a w short_o w short_e" },
        { "EE", pairRow(c.m_two_vowel_words, "EE"), "long_e w w w w short_i" },
        { "EI", pairRow(c.m_two_vowel_words, "EI"), "long_e w w long_a w w w short_i w long_i w short_e" },
        { "EO", pairRow(c.m_two_vowel_words, "EO"), "" },
        { "EU", pairRow(c.m_two_vowel_words, "EU"), "long_e w long_u w" },
        { "IA", pairRow(c.m_two_vowel_words, "IA"), "long_i schwa w w" },
        { "IE", pairRow(c.m_two_vowel_words, "IE"), "long_i w w w short_e w long_e w short_i w long_u" },
        { "OA", pairRow(c.m_two_vowel_words, "OA"), "long_o w w w short_o" },
        { "OE", pairRow(c.m_two_vowel_words, "OE"), "long_o w w w long_e w short_u w long_oo" },
        { "OI", pairRow(c.m_two_vowel_words, "OI"), "oy w w w long_i" },
        { "OO", pairRow(c.m_two_vowel_words, "OO"), "long_oo w w short_oo w w short_u w w or" },
        { "OU", pairRow(c.m_two_vowel_words, "OU"),
            "long_o w w ow w w w or w short_u w long_oo w short_oo w ur" },
        { "UA", pairRow(c.m_two_vowel_words, "UA"), "w short_o w short_a" },
        { "UE", pairRow(c.m_two_vowel_words, "UE"), "long_u w w long_oo w w w w" },
        { "UI", pairRow(c.m_two_vowel_words, "UI"), "short_i w w c:k c:w w w" },
        { "UO", pairRow(c.m_two_vowel_words, "UO"), "" },
        { "special 0", c.m_special_sound_words[0], "" },
        { "special dr", c.m_special_sound_words[1], "c:j w w" },
        { "special qu", c.m_special_sound_words[2], "c:k c:w w w" },
        { "special tr", c.m_special_sound_words[3], "c:ch w w" },
        { "special air", c.m_special_sound_words[4], "er w w" },
        { "ending ED", c.m_ending_words[0], "c:d" },
        { "ending T", c.m_ending_words[1], "c:t w w w" },
        { "ending D", c.m_ending_words[2], "c:d w w w" },
        { "ending ID", c.m_ending_words[3], "w w" },
        { "ending S", c.m_ending_words[4], "c:s" },
        { "ending S-sound", c.m_ending_words[5], "w w w" },
        { "ending Z", c.m_ending_words[6], "c:z w w w" },
    };
    // The printed name marks the failing row, and every row is checked even after a failure.
    for (const RowShape& s : shapes)
        EXPECT_EQ(Shape(s.row), Expand(s.items)) << s.name;
    // Every single double letter: two words, one for "VV".
    for (char l : std::string("BDFGLMNPSRTZ"))
        EXPECT_EQ(Shape(c.m_double_letter_words[std::size_t(l - 'A')]), Expand("w w")) << l;
}

TEST(CatalogueContent, CompleteRowsWordForWord)
{
    const Catalogue& c = Filled();
    struct Exact {
        const char* name;
        const std::string& tip;
        const WordsRow& row;
        std::string text;
        WordsRow words;
    };
    // The "letter c row" case compares the tip with itself, so only its row is really checked.
    const std::vector<Exact> rows = {
        { "letter b", c.m_letter_tips[1], c.m_letter_words[1],
            R"~(At the beginning of the word, the letter "b" has the&[hard "b" sound]&as in&baby.&&|&At the end of the word, it keeps the same voiced sound as in&cab;&do not let it turn into a "p".&|&The letter "b" can sometimes be silent in some words such as &lamb&and&debt.&)~",
            { "consonant_b_sound", "baby", "cab", "lamb", "debt" } },
        { "letter c row", c.m_letter_tips[2], c.m_letter_words[2], c.m_letter_tips[2],
            { "consonant_k_sound", "cake", "cold", "cute", "clean", "cream", "consonant_s_sound", "cent",
                "circle", "cyclone", "consonant_k_sound", "character", "consonant_ch_sound", "chair",
                "consonant_sh_sound", "Chicago" } },
        { "vowel 0", c.m_vowel_tips[0], c.m_vowel_words[0],
            R"~(This vowel is known as the&[long "a" sound]&and it has the same sound as the&[alphabet letter name "A".]&&|&Try to practice simple words such as:&late,&&eight,&and&hate.&&|&Remember that your mouth is only half open for this sound, and it closes a little as your tongue glides up toward a short "i".)~",
            { "long_a_sound", "alpha_a_sound", "late", "eight", "hate" } },
        { "consonant b", c.m_consonant_tips[1][0], c.m_consonant_words[1][0],
            R"~(To make this sound, close your lips and press them firmly together; then open them to produce a&(voiced sound.)&&|&&[Ref: P sound]&)~",
            { "consonant_p_sound" } },
        { "silent B", c.m_silent_letter_tips[1][0], c.m_silent_letter_words[1][0],
            R"~("B" is silent when it is followed by "t" as in&debt&or when the letter "b" follows "m" as in&lamb.&)~",
            { "debt", "lamb" } },
        { "two vowels AI", c.m_two_vowel_tips[0][8], c.m_two_vowel_words[0][8],
            R"~(You can almost always count on "ai" to be pronounced as the&[long "a" sound]&as in the words&fail,&&mail,&and&tail.&&|&Watch out:&hair&has the&["air" sound.]&)~",
            { "long_a_sound", "fail", "mail", "tail", "hair", "er_sound" } },
        { "ending T", c.m_ending_tips[1], c.m_ending_words[1],
            R"~(If a verb ends with a&(voiceless consonant,)&except for the soft "t", the letter "d" is pronounced as the&["t" sound]&as in the words&asked,&&dressed,&and&jumped.&)~",
            { "consonant_t_sound", "asked", "dressed", "jumped" } },
        { "ending ED", c.m_ending_tips[0], c.m_ending_words[0],
            R"~(In English, the past tenses of most verbs end with the letters "ed". &|&However, the "d" doesn't always say the&["d" sounds.]&&|&Note: The rules offered in this category don't always apply.)~",
            { "consonant_d_sound" } },
        { "vowel 3", c.m_vowel_tips[3], c.m_vowel_words[3],
            R"~(This vowel is known as the&[long "e" sound]&and it has the same sound as the&[alphabet letter name "E".]&&|&Try to practice simple words such as:&see,&&meet,&and&tree.&&|&Spread your lips as in a smile and keep your tongue high and tense for the&[long "e" sound;]&a short "i" is lower and more relaxed, not just shorter. Hear the difference in&leave&and&live(v).&)~",
            { "long_e_sound", "alpha_e_sound", "see", "meet", "tree", "long_e_sound", "leave", "live+v" } },
        { "consonant j", c.m_consonant_tips[9][0], c.m_consonant_words[9][0],
            R"~(To make this sound, press the front of your tongue against the roof of your mouth behind your upper teeth, round your lips a little, and then release it with a short burst while your voice hums. It is a&(voiced sound.)&)~",
            {} },
        { "silent L", c.m_silent_letter_tips[11][0], c.m_silent_letter_words[11][0],
            R"~("L" is silent in several common spellings. In "alm" the vowel has the&[short "o" sound]&as in&calm.&&|&In "alk" it has the&[short "o" sound]&as in&walk.&&|&In "alf" it has the&[short "a" sound]&as in&half.&&|&In "ould" it has the&[short "oo" sound]&as in&could.&&|&In "olk" it has the&[long "o" sound]&as in&folk.&)~",
            { "short_o_sound", "calm", "short_o_sound", "walk", "short_a_sound", "half", "short_oo_sound", "could",
                "long_o_sound", "folk" } },
        { "ending S-sound", c.m_ending_tips[5], c.m_ending_words[5],
            R"~(If a word ends with a&(voiceless consonant)&other than "s", "sh" or "ch", the "s" is pronounced as the "s" sound, as in the words&cats,&&books,&and&cups.&)~",
            { "cats", "books", "cups" } },
        { "ending Z", c.m_ending_tips[6], c.m_ending_words[6],
            R"~(If a word ends with a&(voiced consonant)&other than "z", "zh" or "j", or with any&(vowel,)&the "s" is pronounced as the&["z" sound]&as in the words&dogs,&&sofas,&and&plays.&)~",
            { "consonant_z_sound", "dogs", "sofas", "plays" } },
    };
    // Both the full text and the full row must match exactly.
    for (const Exact& e : rows) {
        EXPECT_EQ(e.tip, e.text) << e.name;
        EXPECT_EQ(e.row, e.words) << e.name;
    }
    // The long "e" row is checked once more on its own, along with the "&live(v).&" segment whose
    // shown word becomes the entry "live+v".
    const std::vector<std::string> longE
        = { "long_e_sound", "alpha_e_sound", "see", "meet", "tree", "long_e_sound", "leave", "live+v" };
    EXPECT_EQ(c.m_vowel_words[3], longE);
    EXPECT_NE(c.m_vowel_tips[3].find("&live(v).&"), std::string::npos);
}

TEST(CatalogueContent, VoicingNotesOfTheConsonants)
{
    const Catalogue& c = Filled();
    // "dh" and "zh" are voiced sounds (their notes are mended to say so).
    const std::vector<std::pair<const char*, const char*>> notes
        = { { "b", "voiced sound." }, { "d", "voiced sound." }, { "f", "voiceless sound." },
              { "g", "voiced sound" }, { "h", "voiceless sound." }, { "j", "voiced sound." },
              { "k", "voiceless sound" }, { "l", "voiced sound." }, { "m", "voiced sound." },
              { "n", "voiced sound" }, { "p", "voiceless sound." }, { "r", "voiced sound." },
              { "s", "voiceless sound." }, { "t", "voiceless sound." }, { "v", "voiced sound." },
              { "w", "voiced sound." }, { "y", "voiced sound." }, { "z", "voiced sound." },
              { "ch", "voiceless sound." }, { "th", "voiceless sound" }, { "dh", "voiced sound." },
              { "ng", "nasal sound." }, { "sh", "voiceless sound." }, { "zh", "voiced sound." } };
    // Each consonant's tip must begin with "To make this sound, " and have exactly one keyword
    // line, its voicing note. Some notes have no full stop, because the punctuation is part of the
    // keyword text.
    for (const auto& [name, note] : notes) {
        int a = -1, b = -1;
        ASSERT_TRUE(ConsonantCell(name, a, b));
        const std::string& tip = c.m_consonant_tips[std::size_t(a)][std::size_t(b)];
        // rfind with position 0 can only match at the start, so this is a starts-with test.
        EXPECT_EQ(tip.rfind("To make this sound, ", 0), 0u) << name;
        std::vector<std::string> keywords;
        for (const TipLine& l : ParseTip(tip)) {
            if (l.style == kTipKeyword)
                keywords.push_back(l.text);
        }
        EXPECT_EQ(keywords, std::vector<std::string> { note }) << name;
    }
}

TEST(CatalogueContent, IndexRulesAndSymbolTables)
{
    const Catalogue& c = Filled();
    // A single letter maps to [its index][0] and a digraph to [first letter][second letter], e.g.
    // "ch" to [2][7] and "ng" to [13][6].
    const std::vector<std::tuple<const char*, int, int>> cells = { { "b", 1, 0 }, { "ch", 2, 7 },
        { "th", 19, 7 }, { "dh", 3, 7 }, { "ng", 13, 6 }, { "sh", 18, 7 }, { "zh", 25, 7 } };
    for (const auto& [name, a, b] : cells) {
        int x = -1, y = -1;
        EXPECT_TRUE(ConsonantCell(name, x, y));
        EXPECT_EQ(std::make_pair(x, y), std::make_pair(a, b)) << name;
    }
    EXPECT_EQ(LetterIndex('A'), LetterIndex('a'));
    // Anything that is not a letter gives -1. Upper and lower case give the same index.
    EXPECT_EQ(LetterIndex('['), -1);
    int x, y;
    // Only one or two letters make a consonant name; empty and longer names are rejected.
    EXPECT_FALSE(ConsonantCell("", x, y));
    EXPECT_FALSE(ConsonantCell("abc", x, y));
    // An index past the row's end, or a negative one, gives an empty string rather than failing.
    EXPECT_EQ(RowEntry(c.m_consonant_words[1][0], 0), "consonant_p_sound");
    EXPECT_EQ(RowEntry(c.m_consonant_words[1][0], 1), "");
    EXPECT_EQ(RowEntry(c.m_consonant_words[1][0], -1), "");

    EXPECT_EQ(c.m_vowel_ipa[5], "eE");
    EXPECT_EQ(c.m_vowel_apa[5], "/|");
    EXPECT_EQ(c.m_vowel_apa[17], "?@|");
    EXPECT_EQ(c.m_consonant_ipa[5], "dV");
    EXPECT_EQ(c.m_consonant_apa[23], "zh");
    EXPECT_EQ(VowelKey(20), "schwa_sound");
    EXPECT_EQ(ConsonantKey(18), "consonant_ch_sound");
    EXPECT_EQ(VowelIndexOfKey("oor_sound"), 17);
    EXPECT_EQ(ConsonantIndexOfKey("consonant_zh_sound"), 23);
    // Vowel indices run from 0 to 20; index 21 has no key.
    EXPECT_EQ(VowelKey(21), "");

    // Every vowel and consonant code of the tables reads back, in its own
    // alphabet, as exactly its sound (oor has no code of its own in IPA).
    for (int i = 0; i < 21; ++i) {
        for (PhoneticAlphabet alphabet : { PhoneticAlphabet::Ipa, PhoneticAlphabet::Apa }) {
            const std::string& code = alphabet == PhoneticAlphabet::Ipa ? c.m_vowel_ipa[std::size_t(i)]
                                                                        : c.m_vowel_apa[std::size_t(i)];
            if (alphabet == PhoneticAlphabet::Ipa && VowelKey(i) == "oor_sound")
                continue;
            const SymbolEntry* hit = nullptr;
            // The first symbol whose code is a prefix of the vowel's code wins. The exact-match
            // check right after this loop therefore fails whenever a shorter code that starts the
            // longer one comes first in the list.
            for (const SymbolEntry& e : TranscriptSymbols(alphabet)) {
                if (code.compare(0, std::strlen(e.code), e.code) == 0) {
                    hit = &e;
                    break;
                }
            }
            ASSERT_NE(hit, nullptr) << code;
            EXPECT_EQ(std::string(hit->code), code) << "a longer code must be tried first: " << code;
            EXPECT_EQ(std::string(hit->key), VowelKey(i));
        }
    }
}

namespace {
// The tests that need this dictionary skip themselves when it is absent.
const char* const kDictionary = "/usr/share/pocketsphinx/model/en-us/cmudict-en-us.dict";

// Each word of the pronouncing dictionary with the phones of its first
// reading; empty when the dictionary is not installed.
const std::map<std::string, std::vector<std::string>>& Pronunciations()
{
    // Loaded once. If the file cannot be opened, the first getline fails and the map stays empty,
    // which is how callers detect a missing dictionary.
    static const std::map<std::string, std::vector<std::string>> words = [] {
        std::map<std::string, std::vector<std::string>> out;
        std::ifstream in(kDictionary);
        std::string line;
        while (std::getline(in, line)) {
            std::istringstream fields(line);
            std::string word, phone;
            fields >> word;
            // A word seen again keeps the phones of its first line, since phones are filled only
            // while still empty.
            auto& phones = out[word];
            if (phones.empty()) {
                while (fields >> phone)
                    phones.push_back(phone);
            }
        }
        return out;
    }();
    return words;
}

// How an "-s" or "-ed" ending is said, from the phones of the whole word:
// "iz"/"id" when it is a syllable of its own, else its last phone ("s", "z",
// "t", "d"). Only stress-free dictionary phones are expected.
struct Ending {
    std::string said; // the ending as heard
    std::string expected; // the ending the rule gives for the sound before it
};

// Example, past tense: phones W AA N T IH D end in IH after T, so the ending is its own syllable,
// said "id", and the sound before it, T, also calls for "id". Plural: D AO G Z has no IH or AH
// before the last phone, so it is said "z", and G, neither sibilant nor voiceless, calls for "z".
Ending EndingOf(const std::vector<std::string>& phones, bool past)
{
    static const std::set<std::string> voiceless = { "P", "T", "K", "F", "TH", "S", "SH", "CH", "HH" };
    static const std::set<std::string> sibilants = { "S", "Z", "SH", "ZH", "CH", "JH" };
    static const std::set<std::string> alveolarStops = { "T", "D" };
    const std::size_t n = phones.size();
    const std::set<std::string>& ownSyllable = past ? alveolarStops : sibilants;
    // The ending counts as its own syllable only when an IH or AH stands between the last phone
    // and a T or D (past) or a sibilant (plural).
    const bool syllable
        = n >= 3 && (phones[n - 2] == "IH" || phones[n - 2] == "AH") && ownSyllable.count(phones[n - 3]);
    Ending e;
    // Empty phones give an empty ending. The dictionary's upper-case phones are lower-cased to
    // match the rule names.
    e.said = syllable ? (past ? "id" : "iz") : n ? phones[n - 1] : "";
    for (char& ch : e.said)
        ch = char(std::tolower(static_cast<unsigned char>(ch)));
    // The sound that decides the rule comes before the syllable ending, or before the last phone
    // otherwise.
    const std::string before = syllable ? phones[n - 3] : n >= 2 ? phones[n - 2] : "";
    // The own-syllable test comes first because T, S, SH and CH are also voiceless and would
    // otherwise give "t" or "s".
    if (ownSyllable.count(before))
        e.expected = past ? "id" : "iz";
    else if (voiceless.count(before))
        e.expected = past ? "t" : "s";
    else
        e.expected = past ? "d" : "z";
    return e;
}
} // namespace

TEST(CatalogueContent, EndingTipsNameEveryWayTheEndingIsSaid)
{
    const Catalogue& c = Filled();
    // The "-ed" rules name its three sounds; the "-s" text names the "z" sound
    // and "iz" beside the "s" sound it plays (its one item).
    const std::pair<std::size_t, const char*> ed[] = { { 1, "\"t\"" }, { 2, "\"d\"" }, { 3, "\"id\"" } };
    // Tips 1 to 3 are the past-tense rules, and each must name the sound it teaches.
    for (const auto& [tip, said] : ed)
        EXPECT_NE(c.m_ending_tips[tip].find(said), std::string::npos) << said;
    for (const char* said : { "\"z\" sound", "\"iz\"" })
        EXPECT_NE(c.m_ending_tips[4].find(said), std::string::npos) << said;
    // The general "-s" tip plays only the "s" sound, even though its text also names "z" and "iz".
    EXPECT_EQ(c.m_ending_words[4], WordsRow({ "consonant_s_sound" }));
}

TEST(CatalogueContent, EndingSampleWordsAreSaidAsTheirRuleSays)
{
    if (Pronunciations().empty())
        GTEST_SKIP() << "no pronouncing dictionary at " << kDictionary;
    const Catalogue& c = Filled();
    struct Rule {
        std::size_t tip;
        bool past;
        const char* said; // the ending every sample word of the tip must have
    };
    // The general "-s" text (4) has no sample words of its own.
    const std::vector<Rule> rules = { { 1, true, "t" }, { 2, true, "d" }, { 3, true, "id" },
        { 5, false, "s" }, { 6, false, "z" } };
    // Each rule's sample words must be heard with its ending, and their sound before the ending
    // must call for the same rule.
    for (const Rule& r : rules) {
        int words = 0;
        for (const std::string& w : c.m_ending_words[r.tip]) {
            // Sound keys in the row are skipped, since only words can be found in the dictionary.
            if (IsSoundKey(w))
                continue;
            SCOPED_TRACE(w);
            const auto hit = Pronunciations().find(w);
            // A sample word missing from the dictionary ends the test, since its phones are needed
            // for the checks that follow.
            ASSERT_NE(hit, Pronunciations().end());
            const Ending e = EndingOf(hit->second, r.past);
            EXPECT_EQ(e.said, r.said) << "tip " << r.tip;
            EXPECT_EQ(e.expected, r.said) << "the sound before the ending calls for another rule";
            ++words;
        }
        // Every rule needs at least two sample words, so a row that lost its words does not pass
        // unnoticed.
        EXPECT_GE(words, 2) << "tip " << r.tip;
    }
}

TEST(CatalogueContent, SampleWordsAreInThePronouncingDictionary)
{
    const auto& words = Pronunciations();
    if (words.empty())
        GTEST_SKIP() << "no pronouncing dictionary at " << kDictionary;
    const std::vector<std::string> samples = CatalogueSampleWords();
    // More than 300 samples are expected, so a list that came back nearly empty fails here.
    EXPECT_GT(samples.size(), 300u);
    for (std::string w : samples) {
        // The reading suffix is dropped before lookup ("live+v" is looked up as "live"). Without a
        // "+", find gives npos and the whole word is kept.
        w = w.substr(0, w.find('+'));
        // Lower-cased, so names such as "Chicago" are looked up the way the other words are.
        for (char& ch : w)
            ch = char(std::tolower(static_cast<unsigned char>(ch)));
        EXPECT_TRUE(words.count(w)) << w;
    }
    // Each sample once, and with its reading suffix where it has one.
    const std::set<std::string> unique(samples.begin(), samples.end());
    EXPECT_EQ(unique.size(), samples.size());
    EXPECT_TRUE(unique.count("live+v"));
    EXPECT_TRUE(unique.count("Chicago"));
    EXPECT_TRUE(unique.count("august"));
}
