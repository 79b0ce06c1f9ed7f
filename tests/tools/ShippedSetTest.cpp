// The full set that the build generated into the build tree's program folder.
#include "ToolRun.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>
#include <set>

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

// The words a teacher found listed: each class has its own rule in the
// generator, and these stand for them.
TEST(ShippedSet, ListsNoForeignFragmentBritishSpellingOrBareContraction)
{
    const std::string folder = SONORITH_BUILT_PROGRAM_FOLDER;
    const std::set<std::string> unwanted
        = { "que", "los", "el", "de", "la", "san", "un", "es", "ya", "favourite", "centre", "theatre",
              "labour", "behaviour", "organisation", "grey", "im", "cant", "wont" };
    std::size_t lines = 0;
    for (const auto& entry : fs::recursive_directory_iterator(folder + "/Defaults")) {
        const auto ext = entry.path().extension();
        if (ext != ".lst" && ext != ".idx")
            continue;
        for (std::string line : FileLines(entry.path().string())) {
            ++lines;
            line = line.substr(0, line.find('.'));
            line.erase(std::remove_if(line.begin(), line.end(), [](char c) { return !std::islower(c); }),
                line.end());
            EXPECT_FALSE(unwanted.count(line)) << line << " in " << entry.path();
        }
    }
    EXPECT_GT(lines, 4000u);
}

// Fifty listed words drawn with the tests' seed, for a teacher to read
// through (the listing is in this test's output): every one has both
// transcriptions and a marked spelling.
TEST(ShippedSet, SampleForReadingHasEveryTranscription)
{
    constexpr unsigned seed = 20261214;
    const ToolRun sample = RunTool(
        SONORITH_CHECK_DATA, { "--sample", "50", std::to_string(seed), SONORITH_BUILT_PROGRAM_FOLDER });
    ASSERT_EQ(sample.exitCode, 0) << sample.err;
    std::printf("%s", sample.out.c_str());
    std::size_t rows = 0;
    std::size_t from = 0;
    for (std::size_t end; (end = sample.out.find('\n', from)) != std::string::npos; from = end + 1) {
        const std::string row = sample.out.substr(from, end - from);
        if (row.rfind("| word", 0) == 0 || row.rfind("|---", 0) == 0)
            continue;
        ++rows;
        EXPECT_EQ(row.find("|  |"), std::string::npos) << "a field is empty: " << row;
        EXPECT_TRUE(row.find('[') != std::string::npos || row.find('(') != std::string::npos)
            << "no marked group: " << row;
    }
    EXPECT_EQ(rows, 50u);
}

// The vocabulary recognition listens for: common words, the heteronyms once
// per reading, alphabetical whatever the case.
TEST(ShippedSet, HoldsTheRecognitionVocabulary)
{
    const std::vector<std::string> entries = FileLines(std::string(SONORITH_BUILT_PROGRAM_FOLDER) + "/sr_words.txt");
    ASSERT_EQ(entries.size(), 4115u);
    const std::set<std::string> all(entries.begin(), entries.end());
    EXPECT_EQ(all.size(), entries.size());
    for (const char* entry : { "a", "the+con", "the+vow", "bow+n", "bow+v", "read+past", "read+pre", "live+adj",
             "Polish nationality", "don't", "water", "house+n" })
        EXPECT_TRUE(all.count(entry)) << entry;
    for (const char* absent : { "read", "bow", "the", "uh", "que", "colour" })
        EXPECT_FALSE(all.count(absent)) << absent;
    auto lower = [](std::string s) {
        std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
        return s;
    };
    EXPECT_TRUE(std::is_sorted(entries.begin(), entries.end(),
        [&](const std::string& x, const std::string& y) { return lower(x) < lower(y); }));
}
