// The reviewed table of word forms: its lines are read strictly, and it holds
// only words a learner meets often.
#include "ToolRun.h"

#include "CmuDictionary.h"
#include "WordForms.h"
#include "WordFrequency.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <set>
#include <stdexcept>

namespace fs = std::filesystem;
using namespace sonorith;
using namespace sonorith::test;

namespace {

TEST(WordForms, ReadsWordsFormsAndReasons)
{
    const WordForms table("# a comment\n"
                          "\n"
                          "kinda   K AY1 N D AH0  -- the i of \"kind\"\r\n"
                          "cyclone S AY1 K L OW2 N -- the y of \"cycle\"\n");
    ASSERT_EQ(table.entries().size(), 2u);
    const auto* kinda = table.Find("kinda");
    ASSERT_NE(kinda, nullptr);
    EXPECT_EQ(kinda->phonemes, Phonemes("K AY1 N D AH0"));
    EXPECT_EQ(kinda->reason, "the i of \"kind\"");
    EXPECT_EQ(table.Find("cyclone")->phonemes, Phonemes("S AY1 K L OW2 N"));
    EXPECT_EQ(table.Find("kind"), nullptr);
}

// A line the generator cannot trust stops it: the data would silently teach
// the dictionaries' form, or a form with no stress.
TEST(WordForms, RefusesALineItCannotTrust)
{
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        { "kinda K AY1 N D AH0\n", "line 1: no reason" },
        { "kinda K AY1 N D AH0 --  \n", "line 1: no reason" },
        { "# fine\nkinda K AY N D AH0 -- why\n", "line 2: the vowel AY has no stress digit" },
        { "kinda K AY1 N DD AH0 -- why\n", "\"DD\" is no phoneme" },
        { "kinda K AY1 N D3 AH0 -- why\n", "\"D3\" is no phoneme" },
        { "kinda K AY2 N D AH0 -- why\n", "not one primary stress" },
        { "sometimes S AH1 M T AY1 M Z -- why\n", "not one primary stress" },
        { "kinda -- why\n", "no pronunciation" },
        { "eh EY1 -- why\nkinda K AY1 N D AH0 -- why\neh EH1 -- why\n", "line 3: \"eh\" is given twice" },
    };
    for (const auto& c : cases) {
        try {
            WordForms table(c.text);
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
        }
    }
}

// The table mends words a learner meets often; a rare word's fault belongs to
// a rule of the generator. Each is listed in the shipped set or among the
// 5,000 most frequent words of the language model.
TEST(WordForms, TheShippedTableHoldsOnlyListedOrFrequentWords)
{
    const std::string folder = SONORITH_BUILT_PROGRAM_FOLDER;
    std::set<std::string> listed;
    for (const auto& entry : fs::recursive_directory_iterator(folder + "/Defaults")) {
        const auto ext = entry.path().extension();
        if (ext != ".lst" && ext != ".idx")
            continue;
        for (std::string line : FileLines(entry.path().string())) {
            line = line.substr(0, line.rfind(".wav") == std::string::npos ? line.size() : line.rfind(".wav"));
            line.erase(std::remove_if(line.begin(), line.end(), [](char c) { return std::string("[](){}@").find(c) != std::string::npos; }),
                line.end());
            listed.insert(line);
        }
    }
    ASSERT_GT(listed.size(), 4000u);
    const CmuDictionary dictionary(CmuDictionary::DefaultPath());
    const WordFrequency frequency(CmuDictionary::DefaultLanguageModelPath());
    std::vector<std::pair<int, std::string>> ranked;
    for (const auto& e : dictionary.entries())
        if (frequency.Knows(e.word))
            ranked.push_back({ -frequency.Score(e.word), e.word });
    std::sort(ranked.begin(), ranked.end());
    std::set<std::string> frequent;
    for (std::size_t i = 0; i < ranked.size() && i < 5000; ++i)
        frequent.insert(ranked[i].second);
    ASSERT_FALSE(WordForms::Shipped().entries().empty());
    for (const auto& entry : WordForms::Shipped().entries()) {
        EXPECT_TRUE(listed.count(entry.word) || frequent.count(entry.word)) << entry.word;
        EXPECT_NE(dictionary.Find(entry.word), nullptr) << entry.word << " is in no dictionary";
    }
}

} // namespace
