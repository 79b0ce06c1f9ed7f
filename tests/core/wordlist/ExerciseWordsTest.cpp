// The exercise's words that restrict the word lists, and the vowel export's links.
#include "core/wordlist/ExerciseWords.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

using namespace sonorith;

TEST(ExerciseWords, ReadAsTheListFileHoldsThem)
{
    struct Case {
        const char* name;
        std::string bytes;
        std::vector<std::string> words;
    } cases[] = {
        { "lf and tabs end words", "Ship\tsheep\nlaugh", { "laugh", "sheep", "ship" } },
        { "crlf lines", "one\r\ntwo\r\n", { "one", "two" } },
        { "blanks run two words together", " ice cream \n", { "icecream" } },
        { "a capitalised word loses its ending", "Walk+ed\n", { "walk" } },
        { "cut before plus", "[sh]i[p]+tail\nbox+\n", { "[sh]i[p]", "box" } },
        { "plus alone is no word", "+\n+abc\n", {} },
        { "byte order, duplicates kept", "b\nB\na\n", { "a", "b", "b" } },
        { "last word without terminator", "end", { "end" } },
        { "empty lines and tabs only", "\n\t\r\n \n", {} },
        { "empty", "", {} },
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseExerciseWords(c.bytes), c.words) << c.name;
}

TEST(ExerciseWords, TheChosenListIsFoundInTheLearnersCopyFirst)
{
    test::TempProgramFolder folder;
    folder.write("Defaults/Beginner.lst", "shipped\n");
    folder.write("Teacher.lst", "bare\n");
    const std::string pf = folder.path();

    // The program folder's exercise, then the learner's own copy of it.
    EXPECT_EQ(
        ReadExerciseWords(pf, "ann", "Defaults", "Beginner.lst"), std::vector<std::string> { "shipped" });
    folder.write("ann/Defaults/Beginner.lst", "Mine\nMine\n");
    EXPECT_EQ(ReadExerciseWords(pf, "ann", "Defaults", "Beginner.lst"),
        (std::vector<std::string> { "mine", "mine" }));
    // Loading again gives the same words, not twice as many.
    EXPECT_EQ(ReadExerciseWords(pf, "ann", "Defaults", "Beginner.lst").size(), 2u);
    // A list by its bare name in the program folder.
    EXPECT_EQ(ReadExerciseWords(pf, "ann", "Defaults", "Teacher.lst"), std::vector<std::string> { "bare" });
    // The default list means no restriction, whatever files exist.
    folder.write("ann/Defaults/Advanced.lst", "restricted\n");
    folder.write("Advanced.lst", "restricted\n");
    EXPECT_TRUE(ReadExerciseWords(pf, "ann", "Defaults", "Advanced.lst").empty());
    // A missing list is no restriction either.
    EXPECT_TRUE(ReadExerciseWords(pf, "ann", "Defaults", "Missing.lst").empty());
}

TEST(ExerciseWords, NamesThatAreNoPlainFileNamesReadNothingOutside)
{
    test::TempProgramFolder folder;
    folder.write("secret.lst", "outside\n");
    folder.write("Defaults/x.lst", "inside\n");
    const std::string pf = folder.path() + "/Defaults";
    for (const std::string& list : { std::string("../secret.lst"), std::string("a/../../secret.lst"),
             std::string("..\\secret.lst"), std::string("x.lst\0", 6), std::string(300, 'a') + ".lst" })
        EXPECT_TRUE(ReadExerciseWords(pf, "ann", "Defaults", list).empty()) << list;
    EXPECT_TRUE(ReadExerciseWords(folder.path(), "ann", "..", "secret.lst").empty());
    EXPECT_TRUE(ExerciseWordListPath(folder.path(), "ann", "../Defaults", "x.lst").empty());
}

TEST(VowelLinks, OneLinkPerWordWithItsValuesEncoded)
{
    EXPECT_EQ(VowelLinkLine("long_a_sound", "c*ke"),
        "<a href=\"cmd.php?snr_cmd/list_words/long_a_sound/!c*ke/\">c*ke</a>");
    // A word can change neither the command nor the page.
    EXPECT_EQ(VowelLinkLine("long_a_sound", "a/b\"<c>"),
        "<a href=\"cmd.php?snr_cmd/list_words/long_a_sound/!a%2Fb%22%3Cc%3E/\">a/b&quot;&lt;c&gt;</a>");
}
