#include "core/speech/Judging.h"

#include <gtest/gtest.h>

using namespace sonorith;

namespace {

struct SentenceCase {
    const char* text;
    int expected;
};

TEST(IsSentence, CountsWordsCutAtBlanksCommasFullStopsAndHyphens)
{
    const SentenceCase cases[] = {
        { "ship", 0 }, { "ship sheep", 1 }, { "well-known", 1 }, { "a, b. c-d", 3 },
        { "  ship  ", 0 }, // runs of separators at either end count as none
        { "ship,, ..--sheep", 1 }, { "", -1 }, { " ,.-", -1 },
        { "don't", 0 }, // an apostrophe is part of the word
        { "ship\tsheep", 0 }, // only the four separators cut
    };
    for (const SentenceCase& c : cases)
        EXPECT_EQ(IsSentence(c.text), c.expected) << '"' << c.text << '"';
}

struct SameWordCase {
    const char* text;
    const char* word;
    bool same;
    Attempt attempt;
};

TEST(IsSameWord, TakesTheWordItselfOrAHomophoneAndNothingElse)
{
    const TranscriptionMap ipa = { { "pair", "p6r" }, { "pear", "p6r" }, { "ship", "FIp" },
        { "sheep", "Fip" }, { "blank", "" }, { "empty", "" } };
    const SameWordCase cases[] = {
        { "ship", "ship", true, Attempt::Correct }, { "pear", "pair", true, Attempt::Correct }, // same sounds
        { "PEAR", "pair", true, Attempt::Correct }, // the map's keys ignore case
        { "Ship", "ship", true, Attempt::Correct }, // so does the heard text's look-up
        { "sheep", "ship", false, Attempt::Wrong },
        { "Next", "ship", false, Attempt::Wrong }, // not a navigation word: an attempt
        { "zzyzx", "qwxyz", false, Attempt::Wrong }, // neither transcribed: never the same
        { "empty", "blank", false, Attempt::Wrong }, // empty transcriptions match nothing
        { "ship sheep", "ship", false, Attempt::Sentence },
        { "ship ", "ship", false, Attempt::Wrong }, // a trailing blank makes another text
    };
    for (const SameWordCase& c : cases) {
        EXPECT_EQ(IsSameWord(c.text, c.word, ipa), c.same) << c.text << " / " << c.word;
        EXPECT_EQ(ClassifyAttempt(c.text, c.word, ipa), c.attempt) << c.text << " / " << c.word;
    }
}

TEST(IsSameWord, LookingUpNeverAddsToTheMap)
{
    const TranscriptionMap ipa = { { "ship", "FIp" } };
    EXPECT_FALSE(IsSameWord("unknown", "ship", ipa));
    EXPECT_FALSE(IsSameWord("ship", "unknown", ipa));
    EXPECT_EQ(ipa.size(), 1u);
}

TEST(IsNavigationWord, OnlyTheExactWordsAndNeverTheWordBeingPractised)
{
    EXPECT_TRUE(IsNavigationWord("next", ""));
    EXPECT_TRUE(IsNavigationWord("last", "ship"));
    EXPECT_TRUE(IsNavigationWord("next", "last"));
    EXPECT_FALSE(IsNavigationWord("next", "Next")); // typed with a capital
    for (const char* other : { "Next", "LAST", "next ", "", "nextt" })
        EXPECT_FALSE(IsNavigationWord(other, "")) << other;
    // Practising the word itself: it is an attempt, not a command.
    EXPECT_FALSE(IsNavigationWord("next", "next"));
    EXPECT_FALSE(IsNavigationWord("last", "last"));
}

TEST(CountAttempt, RaisesOneCountAndKeepsTheDateTheRecordBeganWith)
{
    struct Case {
        const char* record;
        Attempt attempt;
        const char* expected;
    } const cases[] = {
        { "", Attempt::Correct, "1 0 0 12/14/2026" }, // a new record starts today
        { "3 1 2 5/1/2026", Attempt::Correct, "4 1 2 5/1/2026" },
        { "3 1 2 5/1/2026", Attempt::Wrong, "3 2 2 5/1/2026" }, // stored as R W S
        { "3 1 2 5/1/2026", Attempt::Sentence, "3 1 3 5/1/2026" },
        { "7", Attempt::Wrong, "7 1 0 12/14/2026" }, // a short record reads what it can
        { "x y z", Attempt::Sentence, "0 0 1 12/14/2026" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(CountAttempt(c.record, c.attempt, "12/14/2026"), c.expected) << '"' << c.record << '"';
}

TEST(VoiceNavigationStep, MovesOneItemOnlyFromAnInnerSelection)
{
    struct Case {
        const char* text;
        int selected;
        int count;
        int step;
    } const cases[] = {
        { "next", 2, 5, 1 },
        { "last", 2, 5, -1 },
        { "next", 3, 5, 1 }, // to the last item
        { "last", 1, 5, -1 }, // to the first item
        { "next", 0, 5, 0 },
        { "last", 4, 5, 0 }, // the first or last item selected: no move
        { "next", -1, 5, 0 },
        { "next", 0, 0, 0 }, // no selection, no items
        { "Next", 2, 5, 0 },
        { "ship", 2, 5, 0 },
        { "next ", 2, 5, 0 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(VoiceNavigationStep(c.text, c.selected, c.count), c.step)
            << c.text << " at " << c.selected << " of " << c.count;
}

} // namespace
