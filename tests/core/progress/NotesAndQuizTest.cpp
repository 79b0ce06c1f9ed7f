#include "core/progress/MistakeNotes.h"
#include "core/progress/QuizPick.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <set>

using namespace sonorith;

TEST(MistakeNotes, HeaderSkippedFirstLineOfAWordWinsCommasKept)
{
    EXPECT_TRUE(ParseMistakeNotes("word,note\n").empty());
    const MistakeNotes notes
        = ParseMistakeNotes("word,note\r\nship,say it short, not long\nship,second note\nthink,th, not t\r\n"
            + std::string(300, 'n'));
    EXPECT_EQ(notes.at("ship"), "say it short, not long");
    EXPECT_EQ(notes.at("think"), "th, not t");
    EXPECT_EQ(notes.at(std::string(249, 'n')), ""); // a long line keeps its first 249 bytes
    EXPECT_EQ(notes.size(), 3u);
}

TEST(MistakeNotes, FilesByChoiceAndMissingFileGivesNothing)
{
    test::TempProgramFolder folder;
    folder.write("ann_mistakes_student.csv", "h\nship,student note\n");
    folder.write("ann_mistakes_teacher.csv", "h\nsheep,teacher note\n");
    EXPECT_EQ(ReadMistakeNotes(MistakeNotesPath(folder.path(), "ann", "Student")),
        (MistakeNotes { { "ship", "student note" } }));
    EXPECT_EQ(ReadMistakeNotes(MistakeNotesPath(folder.path(), "ann", "Teacher")),
        (MistakeNotes { { "sheep", "teacher note" } }));
    EXPECT_EQ(MistakeNotesPath(folder.path(), "ann", "Other"), "");
    EXPECT_EQ(MistakeNotesPath(folder.path(), "../ann", "Student"), "");
    EXPECT_TRUE(ReadMistakeNotes(MistakeNotesPath(folder.path(), "bob", "Student")).empty());
}

TEST(QuizPick, NeverPicksAHiddenItem)
{
    const struct {
        std::vector<std::string> items;
        int visible; // items a pick may land on
    } cases[] = {
        { { "sh[i]p.wav", "sh[ee]p.wav", "|ch[ea]p.wav", "|ch[i]p.wav" }, 2 },
        { { "|sh[i]p.wav", "sh[ee]p.wav" }, 0 }, // a hidden first item makes the first the pick
        { { "a.wav", "b.wav", "c.wav" }, 3 },
    };
    for (const auto& c : cases) {
        std::vector<int> asked;
        std::set<int> picks;
        // Every value the source can give, and some it must not.
        for (const int value : { 0, 1, 2, 3, 7, -1 }) {
            const int pick = PickAnswerIndex(c.items, [&](int n) {
                asked.push_back(n);
                return value;
            });
            picks.insert(pick);
            ASSERT_GE(pick, 0);
            ASSERT_LT(pick, std::max(c.visible, 1));
            EXPECT_NE(c.items[pick][0] == '|' && c.visible > 0, true);
        }
        for (const int n : asked)
            EXPECT_EQ(n, c.visible);
    }
    EXPECT_EQ(PickAnswerIndex({}, SystemUniformBelow()), -1);
    const UniformBelow random = SystemUniformBelow();
    for (int i = 0; i < 200; ++i)
        EXPECT_LT(PickAnswerIndex({ "a.wav", "b.wav", "|c.wav" }, random), 2);
}

TEST(QuizPick, WordOfAnItem)
{
    EXPECT_EQ(QuizItemWord("sh[i]p.wav"), "ship");
    EXPECT_EQ(QuizItemWord("|ch{ea}p+.wav"), "cheap+");
    EXPECT_EQ(QuizItemWord("x_sh(ee)p.wav"), "sheep");
    EXPECT_EQ(QuizItemWord("plain"), "plain");
}
