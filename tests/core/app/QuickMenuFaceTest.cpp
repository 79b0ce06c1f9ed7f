#include "core/app/QuickMenuFace.h"

#include <gtest/gtest.h>

using sonorith::ButtonLetterRole;
using sonorith::ButtonLetterRun;
using sonorith::MakeQuickMenuFace;

TEST(QuickMenuFace, EmptyListDisablesTheButton)
{
    const auto face = MakeQuickMenuFace("b[ea]t.wav", "0");
    EXPECT_FALSE(face.enabled);
    EXPECT_EQ(face.caption, "Quick Menu");
    EXPECT_TRUE(face.runs.empty());
    EXPECT_TRUE(face.count.empty());
}

TEST(QuickMenuFace, MarkedLettersAreCutIntoColouredRuns)
{
    using R = ButtonLetterRole;
    const struct {
        const char* format;
        std::vector<ButtonLetterRun> runs;
    } cases[] = {
        { "b[ea]t.wav", { { "b", R::Letters }, { "ea", R::Pattern }, { "t", R::Letters } } },
        { "", { { "All Words", R::Letters } } },
        { "la{m}b(b)",
            { { "la", R::Letters }, { "m", R::Silent }, { "b", R::Letters }, { "b", R::Except } } },
        { "$gh%ost", { { "gh", R::Hint }, { "ost", R::Letters } } },
        // A star is drawn in the letters' colour, inside a mark too; the mark goes on after it.
        { "[a*e]", { { "a", R::Pattern }, { "*", R::Letters }, { "e", R::Pattern } } },
        // Everything from ".wav" on is left out, also a pattern that goes on behind it.
        { "[ch].wav[x]", { { "ch", R::Pattern } } },
        // Only marks: nothing to draw.
        { "[]", {} },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        const auto face = MakeQuickMenuFace(c.format, "12");
        EXPECT_TRUE(face.enabled);
        EXPECT_EQ(face.count, "12");
        EXPECT_EQ(face.caption, ""); // the drawn letters never sit over a caption
        EXPECT_EQ(face.runs, c.runs);
    }
    EXPECT_EQ(MakeQuickMenuFace("b[ea]t.wav", "3").Letters(), "beat");
}

TEST(QuickMenuFace, ButtonWithoutAListShowsAllWordsAndNoCount)
{
    const auto face = MakeQuickMenuFace("", "");
    EXPECT_TRUE(face.enabled);
    EXPECT_EQ(face.count, "");
    EXPECT_EQ(face.Letters(), "All Words");
}
