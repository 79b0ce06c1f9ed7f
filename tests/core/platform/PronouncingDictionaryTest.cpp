#include "core/platform/PronouncingDictionary.h"

#include "core/platform/DictionaryLine.h"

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

// The line reading shared with the data generator: a variant marker is cut
// from the word, a comment ends the phones, a line without phones is none.
TEST(DictionaryLineTest, ReadsTheWordWithoutItsVariantMarkerAndThePhonesBeforeAComment)
{
    struct Case {
        const char* line;
        bool entry;
        std::string word;
        std::vector<std::string> phones;
    };
    const Case cases[] = {
        { "read R EH D", true, "read", { "R", "EH", "D" } },
        { "read(2)  R\tIY D", true, "read", { "R", "IY", "D" } },
        { "live(3) L AY V # an old form", true, "live", { "L", "AY", "V" } },
        // A bracket that is no marker at the end stays part of the word.
        { "(paren P ER EH N", true, "(paren", { "P", "ER", "EH", "N" } },
        { "a(b AH B", true, "a(b", { "AH", "B" } },
        { "broken", false, "broken", {} },
        { "broken # nothing said", false, "broken", {} },
        { "", false, "", {} },
        { "   ", false, "", {} },
    };
    DictionaryLine parsed;
    for (const Case& c : cases) {
        EXPECT_EQ(parsed.Parse(c.line), c.entry) << c.line;
        EXPECT_EQ(parsed.word, c.word) << c.line;
        EXPECT_EQ(parsed.phones, c.phones) << c.line;
    }
}
