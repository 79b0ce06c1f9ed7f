// The full set that the build generated into the build tree's program folder.
#include "ToolRun.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace fs = std::filesystem;
using namespace sonorith::test;

TEST(ShippedSet, PassesTheChecker)
{
    const std::string folder = SONORITH_BUILT_PROGRAM_FOLDER;
    ASSERT_TRUE(fs::exists(folder + "/.sonorith-data")) << "the build did not generate the data set";
    const ToolRun check = RunCheckData(folder);
    EXPECT_EQ(check.exitCode, 0) << check.out;
}

TEST(ShippedSet, HoldsTheListSizesTheStartUpDialogPromises)
{
    const std::string folder = SONORITH_BUILT_PROGRAM_FOLDER;
    for (const char* exercise : { "Defaults", "MouthExercise", "Teacher" }) {
        const std::string e = folder + "/" + exercise;
        EXPECT_EQ(FileLines(e + "/Beginner.lst").size(), 500u) << exercise;
        EXPECT_EQ(FileLines(e + "/Intermediate.lst").size(), 1000u) << exercise;
        EXPECT_GE(FileLines(e + "/Advanced.lst").size(), 4000u) << exercise;
    }
    // every word of the CMU dictionary, not only the listed ones
    EXPECT_GT(FileLines(folder + "/IPA.data").size(), 120000u);
    EXPECT_EQ(FileLines(folder + "/IPA.data").size(), FileLines(folder + "/APA.data").size());
}
