/*
 * Tests a word's pair of break positions. The file form is two sample positions joined by a space,
 * and bad bytes read back as zero. The tests check scaling positions to the pixel widths of three
 * part buttons and turning a click or drag into new breaks and widths. They also check rescaling
 * breaks that another view sent.
 */
#include "core/audio/WordBreaks.h"

#include <gtest/gtest.h>

using namespace sonorith;

TEST(BreakFile, TextAndReadingTable)
{
    EXPECT_EQ(BreakFileText({ 4410, 4410 }), "4410 4410");
    EXPECT_EQ(BreakFileText({ 1000, 5000 }), "1000 5000");
    EXPECT_EQ(BreakFileText({ 476280000, 476284410 }), "476280000 476284410"); // three hours in

    // A file that cannot be read as two numbers gives {0, 0}, as does one that overflows. CR and
    // CR LF work as separators, and a negative first break becomes 0 while the second is kept.
    const struct {
        const char* name;
        std::string bytes;
        WordBreakPair breaks;
    } cases[] = {
        { "written", "1000 5000", { 1000, 5000 } },
        { "single", "4410 4410", { 4410, 4410 } },
        { "missing or empty", "", { 0, 0 } },
        { "garbage", "abc def", { 0, 0 } },
        { "one number", "4410", { 0, 0 } },
        { "CR only", "1000\r5000\r", { 1000, 5000 } },
        { "CR LF", "1000 5000\r\n", { 1000, 5000 } },
        { "negative", "-5 7000", { 0, 7000 } },
        { "64-bit", "5000000000 6000000000", { 5000000000, 6000000000 } },
        { "too big", "99999999999999999999 1", { 0, 0 } },
        { "binary", std::string("\0\xff\x01", 3), { 0, 0 } },
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseBreakFile(c.bytes), c.breaks) << c.name;
}

TEST(PartButtons, ScalingIs64BitAndGuarded)
{
    // 4410 × 673 / 44100 = 67.3, cut to 67. An empty range gives 0, and positions are clamped to 0
    // and to the width.
    EXPECT_EQ(ScaleToPixels(4410, 673, 44100), 67);
    EXPECT_EQ(ScaleToPixels(4410, 673, 0), 0); // nothing shown
    EXPECT_EQ(ScaleToPixels(-1, 673, 44100), 0);
    EXPECT_EQ(ScaleToPixels(50000, 673, 44100), 673); // past the end
    // Ten hours of sound: x * W overflows 32 bits, not 64.
    const std::int64_t tenHours = std::int64_t(44100) * 36000;
    EXPECT_EQ(ScaleToPixels(tenHours / 2, 1000, tenHours), 500);
}

TEST(PartButtons, ClickAndDragTable)
{
    const PartButtonWidths full { 673, 0, 0, false };
    const struct {
        const char* name;
        // The mouse fields read as cursor, selection begin, selection end, shown range and view
        // width.
        WaveMouse mouse;
        PartButtonWidths now;
        std::int64_t lastCursor;
        std::int64_t lastBegin;
        BreakMark expected;
    } cases[] = {
        { "click at 4410", { 4410, 4410, 4410, 44100, 673 }, full, 0, 0,
            { true, { 67, 606, 0, true }, true, { 4410, 4410 } } },
        { "same click again", { 4410, 4410, 4410, 44100, 673 }, full, 4410, 0, {} },
        { "drag 1000-5000 from its start", { 1000, 1000, 5000, 44100, 673 }, full, 0, 0,
            { true, { 15, 61, 597, true }, true, { 1000, 5000 } } },
        { "second drag from the same sample", { 1000, 1000, 6000, 44100, 673 }, full, 0, 1000, {} },
        { "drag with the cursor at its end", { 5000, 1000, 5000, 44100, 673 }, full, 5000, 0, {} },
        { "cursor at 0, First shown", { 0, 0, 0, 44100, 673 }, full, 0, 0, {} },
        { "cursor at 0, First hidden, no selection", { 0, 0, 0, 44100, 673 }, { 0, 10, 663, true }, 0, 0,
            { true, { 673, 0, 0, false }, false, {} } },
        { "cursor at 0, First hidden, selection to 22050", { 0, 0, 22050, 44100, 673 }, { 0, 10, 663, true },
            0, 0, { true, { 0, 336, 337, true }, false, {} } },
        { "nothing shown", { 4410, 4410, 4410, 0, 673 }, full, 0, 0,
            { true, { 0, 673, 0, true }, true, { 4410, 4410 } } },
    };
    for (const auto& c : cases) {
        std::int64_t cursor = c.lastCursor;
        std::int64_t begin = c.lastBegin;
        // The last cursor and begin are passed by reference, so each case starts from its own
        // fresh copies.
        const BreakMark m = MarkBreaks(c.mouse, c.now, cursor, begin);
        EXPECT_EQ(m.resize, c.expected.resize) << c.name;
        EXPECT_EQ(m.write, c.expected.write) << c.name;
        if (c.expected.resize) {
            EXPECT_EQ(m.widths, c.expected.widths) << c.name;
        }
        if (c.expected.write) {
            EXPECT_EQ(m.breaks, c.expected.breaks) << c.name;
        }
    }
}

TEST(PartButtons, ResizeForGivenBreaks)
{
    // A zero break, or an empty range, gives the whole width to the first button. With 5000 before
    // 1000, the first takes 76 from 5000, the middle is 0 and the last 673 − 76 = 597.
    EXPECT_EQ(ResizeForBreaks(0, 5000, 673, 44100, true), (PartButtonWidths { 673, 0, 0, true }));
    EXPECT_EQ(ResizeForBreaks(5000, 0, 673, 44100, false), (PartButtonWidths { 673, 0, 0, false }));
    EXPECT_EQ(ResizeForBreaks(4410, 4410, 673, 44100, true), (PartButtonWidths { 67, 606, 0, true }));
    EXPECT_EQ(ResizeForBreaks(1000, 5000, 673, 44100, true), (PartButtonWidths { 15, 61, 597, true }));
    EXPECT_EQ(ResizeForBreaks(1000, 5000, 673, 0, true), (PartButtonWidths { 673, 0, 0, true }));
    EXPECT_EQ(ResizeForBreaks(5000, 1000, 673, 44100, true), (PartButtonWidths { 76, 0, 597, true }));
}

// Breaks a sender saw on its own view, moved onto this view of the word.
TEST(PartButtons, SentBreaksAreScaledToThisView)
{
    // Each break is scaled by view end over sender end and cut toward zero, so 1 × 4 / 3 gives 1
    // and 2 × 4 / 3 gives 2. 3e9 × 4e9 lies past the 64-bit range yet the result stays exact, and
    // a sender's end of 0 or less is refused.
    const struct {
        const char* name;
        std::int64_t a, b, senderEnd, viewEnd;
        bool scaled;
        WordBreakPair expected;
    } cases[] = {
        { "twice the view", 1000, 3000, 4000, 8000, true, { 2000, 6000 } },
        { "truncated toward zero", 1, 2, 3, 4, true, { 1, 2 } },
        { "long sounds stay exact", 3'000'000'000LL, 4'000'000'000LL, 4'000'000'000LL, 4'000'000'000LL, true,
            { 3'000'000'000LL, 4'000'000'000LL } },
        { "nothing shown here", 1000, 3000, 4000, 0, true, { 0, 0 } },
        { "a sender's view of 0", 1000, 3000, 0, 8000, false, {} },
        { "a negative sender's view", 1000, 3000, -4, 8000, false, {} },
    };
    for (const auto& c : cases) {
        WordBreakPair scaled;
        EXPECT_EQ(ScaleSentBreaks(c.a, c.b, c.senderEnd, c.viewEnd, scaled), c.scaled) << c.name;
        // The scaled pair is checked only when scaling succeeded.
        if (c.scaled) {
            EXPECT_EQ(scaled, c.expected) << c.name;
        }
    }
}
