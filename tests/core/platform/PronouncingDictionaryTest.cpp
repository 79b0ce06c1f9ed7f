#include "core/platform/PronouncingDictionary.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace sonorith;

namespace {

// A few entries as the recognizer's dictionary writes them.
const char* const kDictionary = "chip CH IH P\n"
                                "sheep SH IY P\n"
                                "ship SH IH P\n"
                                "shipp SH IH P\n"
                                "shop SH AA P\n"
                                "ships SH IH P S\n"
                                "hip HH IH P\n"
                                "weak W IY K\n"
                                "week W IY K\n"
                                "wick W IH K\n"
                                "read R EH D\n"
                                "read(2) R IY D\n"
                                "red R EH D\n"
                                "reed R IY D\n"
                                "rid R IH D\n"
                                "\n"
                                "broken\n";

class PronouncingDictionaryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QFile file(dir.filePath("dict"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(kDictionary);
        file.close();
        ASSERT_TRUE(dict.Load(file.fileName().toStdString()));
    }
    QTemporaryDir dir;
    PronouncingDictionary dict;
};

TEST_F(PronouncingDictionaryTest, NeighboursDifferInExactlyOneSoundAndHomophonesAreNotAmongThem)
{
    struct Case {
        const char* word;
        std::vector<std::string> neighbours, homophones;
    };
    const Case cases[] = {
        // "shipp" sounds like "ship": a homophone, not a neighbour; "ships"
        // adds a sound, which is no sound changed.
        { "ship", { "chip", "hip", "sheep", "shop" }, { "shipp" } },
        { "weak", { "wick" }, { "week" } },
        // Both ways of saying "read" have neighbours; "red" and "reed" are
        // said as one of them, so they count as the word, never against it.
        { "read", { "rid" }, { "red", "reed" } },
        { "unknown", {}, {} },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(dict.Neighbours(c.word), c.neighbours) << c.word;
        EXPECT_EQ(dict.Homophones(c.word), c.homophones) << c.word;
    }
    EXPECT_EQ(dict.Pronunciations("read").size(), 2u);
    EXPECT_TRUE(dict.Pronunciations("broken").empty());
}

TEST_F(PronouncingDictionaryTest, DistanceCountsSoundsChangedAddedOrDropped)
{
    const auto phones = [this](std::vector<std::string> names) { return dict.Encode(names); };
    EXPECT_EQ(PronouncingDictionary::Distance(phones({ "SH", "IH", "P" }), phones({ "SH", "IH", "P" })), 0);
    EXPECT_EQ(PronouncingDictionary::Distance(phones({ "SH", "IH", "P" }), phones({ "SH", "IY", "P" })), 1);
    EXPECT_EQ(PronouncingDictionary::Distance(phones({ "SH", "IH", "P" }), phones({ "SH", "IH", "P", "S" })), 1);
    EXPECT_EQ(PronouncingDictionary::Distance(phones({ "SH", "IH", "P" }), phones({ "W", "IY", "K" })), 3);
    EXPECT_EQ(PronouncingDictionary::Distance({}, phones({ "W", "IY", "K" })), 3);
    // A name the dictionary never uses is left out of an encoding.
    EXPECT_EQ(phones({ "SH", "XX", "P" }).size(), 2u);
}

TEST(PronouncingDictionaryFile, AMissingFileIsNotLoaded)
{
    PronouncingDictionary dict;
    EXPECT_FALSE(dict.Load("/nonexistent/dict"));
    EXPECT_TRUE(dict.Empty());
}

} // namespace
