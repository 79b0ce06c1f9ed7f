/*
 * Runs PlanReading over a table of texts and caret positions. For each case it checks whether
 * anything is read, where the caret ends up, and, when reading happens, the spoken text and its
 * start. Every expectation carries the case's name, so a failure names its row.
 */
#include "core/speech/ReadingAloud.h"

#include <gtest/gtest.h>

using namespace sonorith;

namespace {

struct CaretCase {
    const char* name;
    const char* text;
    int caret;
    bool read;
    // Caret expected after planning; the cases reset it to 0 when reading starts again from the
    // top.
    int caretAfter;
    const char* spoken;
    // One-based position of the first spoken character. For example, caret 5 in "one two three"
    // reads from index 4, which gives 5.
    int start;
};

TEST(PlanReading, CaretRules)
{
    const CaretCase cases[] = {
        { "caret at the start reads all", "one two three", 0, true, 0, "one two three", 1 },
        { "caret inside reads from the character before it", "one two three", 5, true, 5, "two three", 5 },
        { "caret after the last blank starts again", "one two three", 9, true, 0, "one two three", 1 },
        { "caret on the last blank starts again", "one two three", 7, true, 0, "one two three", 1 },
        { "no blank keeps the caret", "onetwothree", 4, true, 4, "twothree", 4 },
        { "caret within the last two characters reads all", "onetwothree", 9, true, 9, "onetwothree", 1 },
        { "empty text reads nothing", "", 0, false, 0, "", 1 },
        { "lines become blanks, same length", "one\ntwo three", 0, true, 0, "one two three", 1 },
        { "a caret on the second line", "one two\nthree four", 9, true, 9, "three four", 9 },
    };
    for (const CaretCase& c : cases) {
        const ReadingPlan plan = PlanReading(QString::fromUtf8(c.text), c.caret);
        EXPECT_EQ(plan.read, c.read) << c.name;
        EXPECT_EQ(plan.caret, c.caretAfter) << c.name;
        // Spoken text and start are checked only when reading happens, so the empty-text row's
        // values for them are never compared.
        if (plan.read) {
            EXPECT_EQ(plan.text, QString::fromUtf8(c.spoken)) << c.name;
            EXPECT_EQ(plan.start, c.start) << c.name;
        }
    }
}

} // namespace
