#include "core/app/TranscriptionMap.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

using sonorith::TranscriptionMap;

namespace {

TEST(TranscriptionMap, WordsAreOneKeyWhateverTheirCaseAndTheFirstStays)
{
    TranscriptionMap map { { "Ship", "FIp" }, { "SHIP", "XXX" }, { "the", "TE" }, { "", "empty" } };
    EXPECT_EQ(map.size(), 3u);
    struct Case {
        std::string word;
        const char* transcription; // nullptr: not there
    };
    const Case cases[] = {
        { "ship", "FIp" },
        { "sHiP", "FIp" },
        { "THE", "TE" },
        { "", "empty" },
        { "shi", nullptr },
        { "ships", nullptr },
        { "sh\xC9p", nullptr },
        { "caf\xE9", nullptr },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        const auto it = map.find(c.word);
        ASSERT_EQ(it != map.end(), c.transcription != nullptr);
        EXPECT_EQ(map.count(c.word), c.transcription ? 1u : 0u);
        if (c.transcription) {
            EXPECT_EQ(it->second, c.transcription);
            EXPECT_EQ(map.at(c.word), c.transcription);
        } else {
            EXPECT_THROW(map.at(c.word), std::out_of_range);
        }
    }
    // Only ASCII letters fold: 8-bit letters are bytes like any other.
    map.try_emplace("caf\xE9", "kafeI");
    EXPECT_EQ(map.count("CAF\xE9"), 1u);
    EXPECT_EQ(map.count("caf\xC9"), 0u);

    EXPECT_FALSE(map.try_emplace("the", "other").second);
    EXPECT_EQ(map.at("the"), "TE");
    map.clear();
    EXPECT_TRUE(map.empty());
    EXPECT_EQ(map.find("the"), map.end());
}

TEST(TranscriptionMap, ManyWordsStayFindableAsTheMapGrows)
{
    // GIVEN 200,000 words inserted without a reserve (the index grows many
    // times) and as many again in other case (all refused),
    TranscriptionMap map;
    for (int i = 0; i < 200000; ++i)
        ASSERT_TRUE(map.try_emplace("word" + std::to_string(i), std::to_string(i)).second);
    for (int i = 0; i < 200000; i += 7)
        ASSERT_FALSE(map.try_emplace("WORD" + std::to_string(i), "x").second);
    // THEN every word finds its own transcription, and no other word is there.
    ASSERT_EQ(map.size(), 200000u);
    for (int i = 0; i < 200000; ++i)
        ASSERT_EQ(map.at("Word" + std::to_string(i)), std::to_string(i));
    EXPECT_EQ(map.count("word200000"), 0u);

    // Equal maps hold the same pairs in any order.
    TranscriptionMap a { { "a", "1" }, { "b", "2" } }, b { { "b", "2" }, { "a", "1" } }, c { { "a", "1" } };
    EXPECT_EQ(a, b);
    EXPECT_FALSE(a == c);
    EXPECT_FALSE(a == (TranscriptionMap { { "a", "1" }, { "b", "3" } }));
}

} // namespace
