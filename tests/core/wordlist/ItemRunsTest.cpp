#include "core/wordlist/ItemRuns.h"

#include <gtest/gtest.h>


#include <random>
#include <string>

using namespace std::string_literals;
using sonorith::ItemRuns;
using sonorith::WordRowRuns;
using sonorith::WordRowState;

namespace {

// Colours that tell the slots apart in a description: slot i is (i, 100, 200).
WordRowState SlotState()
{
    WordRowState state;
    for (int i = 0; i < sonorith::kWordColorSlots; ++i)
        state.colors[std::size_t(i)] = sonorith::MakeBgr(i, 100, 200);
    return state;
}

std::string SlotName(sonorith::Bgr color)
{
    if (color == sonorith::MakeBgr(0xFF, 0xFF, 0xFF))
        return "white";
    if (sonorith::BgrGreen(color) == 100 && sonorith::BgrBlue(color) == 200)
        return std::to_string(sonorith::BgrRed(color));
    return "?";
}

// "c/0 a/3b t/0b +s": each run as text/slot, "b" when bold, then the tail.
std::string Describe(const WordRowRuns& row)
{
    std::string out;
    for (const sonorith::WordRun& run : row.letters) {
        if (!out.empty())
            out += ' ';
        out += run.text + "/" + SlotName(run.color) + (run.bold ? "b" : "");
    }
    if (row.tail) {
        EXPECT_EQ(SlotName(row.tailColor), "0");
        out += (out.empty() ? "+" : " +") + *row.tail;
    }
    return out;
}

struct Case {
    std::string item;
    std::string drawn;
};

TEST(ItemRuns, MarksColourTheLettersBehindThem)
{
    const Case cases[] = {
        // One kind of mark each; every letter is bold, before the first mark
        // as after it (a word never mixes regular and bold letters).
        { "^cat_c[a]t.wav-", "c/0b a/3b t/0b" },
        { "^know_k{n}ow.wav-", "k/0b n/2b ow/0b" },
        { "^bed_b$e%d.wav-", "b/0b e/1b d/0b" },
        { "^said_s(ai)d.wav-", "s/0b ai/4b d/0b" },
        { "w[a]#t%er.wav", "w/0b a/3b t/7b er/0b" },
        // "#" has no closing mark: its colour lasts to the end of the word.
        { "b#anana.wav", "b/0b anana/7b" },
        // "{@" is drawn silent without its "@"; "@" elsewhere is a letter.
        { "t{@h}[o]m.wav", "t/0b h/2b o/3b m/0b" },
        { "a@b{c@}.wav", "a@b/0b c@/2b" },
        // Groups next to each other, and a closing mark inside another group
        // (nested marks): each mark simply sets the colour of what follows.
        { "h[ea](d).wav", "h/0b ea/3b d/4b" },
        { "x[a(b)c]y.wav", "x/0b a/3b b/4b cy/0b" },
        // Unbalanced and lone marks are drawn safely.
        { "c[at.wav", "c/0b at/3b" },
        { "]x.wav", "x/0b" },
        { "ab{.wav", "ab/0b" },
        { "ab{", "ab/0b" },
        { "a{@", "a/0b" },
        { "[[[]]]", "" },
        // The sort key and the note are not drawn; the display text ends at
        // its first ".".
        { "[a]apple_[a]pple.wav-", "a/3b pple/0b" },
        { "^cat_cat.wav-/home/u/Sounds", "cat/0b" },
        { "^cat_c[a]t.x.wav-", "c/0b a/3b t/0b" },
        // Only a word without "." shows the "-" and the note.
        { "^cat_c[a]t-note", "c/0b a/3b t-note/0b" },
        // The "+" tail: the letters stop, the rest up to "." is the tail.
        { "^heads_h[ea](d)+s.wav-", "h/0b ea/3b d/4b +s" },
        { "+es.wav", "+es" },
        { "cat+.wav", "cat/0b +" },
        { "c[a+t]s.wav", "c/0b a/3b +t]s" },
        { "cat+s+x", "cat/0b +s+x" },
        // A leading "|" without "_" is an ordinary character.
        { "|cat.wav", "|cat/0b" },
        { "a|b.wav", "a|b/0b" },
        { "|[a]apple_|[a]pple.wav-", "a/3b pple/0b" },
        // Empty and degenerate texts.
        { "", "" },
        { "_", "" },
        { "|_", "" },
        { "|a_", "" },
        { ".wav", "" },
        { "c\0[a]t.wav"s, "c\0/0b a/3b t/0b"s },
        { "\0\0"s, "\0\0/0b"s },
    };
    const WordRowState state = SlotState();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        EXPECT_EQ(Describe(ItemRuns(c.item, state)), c.drawn);
    }
}

TEST(ItemRuns, AlphabetModeColoursTheChosenLetter)
{
    struct AlphabetCase {
        std::string pattern;
        bool highlight;
        std::string item;
        std::string drawn;
    };
    const AlphabetCase cases[] = {
        // Markup is shown as it is; every lower-case letter of the pattern
        // stands out, an upper-case one does not.
        { "*a*.wav", true, "^banana_b[a]n$a%n(a).wav-", "b[/0b a/3b ]n$/0b a/3b %n(/0b a/3b )/0b" },
        { "*a*.wav", true, "Aa.wav", "A/0b a/3b" },
        { "*A*.wav", true, "Aa.wav", "A/0b a/3b" },
        { "*a*.wav", true, "^cats_c[a]t+s.wav-", "c[/0b a/3b ]t/0b +s" },
        { "*a*.wav", true, "|[a]apple_|[a]pple.wav-", "[/0b a/3b ]pple/0b" },
        // A pattern that names no letter still draws in alphabet mode.
        { "*", true, "c[a]t.wav", "c[a]t/0b" },
        { "*.wav", true, "c[a]t.wav", "c[a]t/0b" },
        { "x", true, "c[a]t.wav", "c[a]t/0b" },
        // Flag off, empty pattern, or nothing before the ".": pattern mode.
        { "*a*.wav", false, "c[a]t.wav", "c/0b a/3b t/0b" },
        { "", true, "c[a]t.wav", "c/0b a/3b t/0b" },
        { ".wav", true, "c[a]t.wav", "c/0b a/3b t/0b" },
    };
    for (const AlphabetCase& c : cases) {
        SCOPED_TRACE(c.pattern + " " + c.item);
        WordRowState state = SlotState();
        state.searchPattern = c.pattern;
        state.highlightSearchPattern = c.highlight;
        EXPECT_EQ(Describe(ItemRuns(c.item, state)), c.drawn);
    }
}

TEST(ItemRuns, RowBackground)
{
    struct BackgroundCase {
        std::string item;
        bool selected;
        bool highlighted;
        std::string background;
    };
    const BackgroundCase cases[] = {
        { "^cat_cat.wav-", false, false, "white" },
        { "^cat_cat.wav-", true, false, "5" },
        { "^cat_cat.wav-", false, true, "5" },
        // A hidden word keeps the hidden background when selected or played.
        { "|[a]apple_|[a]pple.wav-", false, false, "8" },
        { "|[a]apple_|[a]pple.wav-", true, true, "8" },
        // Without "_" a leading "|" does not make a hidden row.
        { "|cat.wav", false, false, "white" },
        { "|cat.wav", true, false, "5" },
        { "|_", false, false, "8" },
        { "", true, false, "5" },
    };
    for (const BackgroundCase& c : cases) {
        SCOPED_TRACE(c.item);
        WordRowState state = SlotState();
        state.selected = c.selected;
        state.highlighted = c.highlighted;
        EXPECT_EQ(SlotName(ItemRuns(c.item, state).background), c.background);
    }
}

TEST(ItemRuns, DefaultColours)
{
    const auto colors = sonorith::DefaultWordColors();
    // As stored in the settings files: 0x00BBGGRR.
    const sonorith::Bgr expected[] = { 0x000000, 0x008000, 0x808080, 0x0000FF, 0x800080, 0x00FFFF, 0x000000,
        0xFF0000, 0xC0C0C0 };
    for (int i = 0; i < sonorith::kWordColorSlots; ++i)
        EXPECT_EQ(colors[std::size_t(i)], expected[i]) << "slot " << i;
}

TEST(ItemRuns, LongAndArbitraryTexts)
{
    const WordRowState state = SlotState();

    // GIVEN a 100 KB word of plain letters, THEN it is one run.
    const std::string plain(100 * 1024, 'e');
    WordRowRuns row = ItemRuns("^x_" + plain + ".wav-", state);
    ASSERT_EQ(row.letters.size(), 1u);
    EXPECT_EQ(row.letters[0].text, plain);

    // GIVEN a 100 KB word of marked groups, THEN every group has its colour.
    std::string marked;
    while (marked.size() < 100 * 1024)
        marked += "[a]b";
    row = ItemRuns(marked, state);
    ASSERT_EQ(row.letters.size(), marked.size() / 4 * 2);
    EXPECT_EQ(
        Describe({ 0, { row.letters.end() - 2, row.letters.end() }, {}, 0 }), "a/3b b/0b");

    // GIVEN 100 KB of opening marks and a tail of 100 KB, THEN no letters and
    // the whole tail.
    row = ItemRuns(std::string(100 * 1024, '{') + "+" + plain, state);
    EXPECT_TRUE(row.letters.empty());
    ASSERT_TRUE(row.tail);
    EXPECT_EQ(row.tail->size(), plain.size());

    // Any bytes: nothing drawn comes from outside the display text.
    std::mt19937 random(7);
    const char alphabet[] = "[](){}@$%#|+_.-aZ\0\xff";
    for (int round = 0; round < 20000; ++round) {
        std::string item(random() % 12, ' ');
        for (char& c : item)
            c = alphabet[random() % (sizeof alphabet - 1)];
        for (const bool alphabetMode : { false, true }) {
            WordRowState s = state;
            s.searchPattern = alphabetMode ? "*a*.wav" : "";
            const WordRowRuns r = ItemRuns(item, s);
            std::size_t drawn = r.tail ? r.tail->size() + 1 : 0;
            for (const auto& run : r.letters) {
                EXPECT_FALSE(run.text.empty());
                EXPECT_EQ(run.text.find('.'), std::string::npos);
                drawn += run.text.size();
            }
            ASSERT_LE(drawn, item.size()) << item;
        }
    }
}

} // namespace
