#include "core/progress/RecognitionRecords.h"

#include "core/catalogue/Transcript.h"
#include "core/platform/TextFile.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using namespace sonorith;

namespace {

struct Row {
    std::string count, text, transcript, comment;
};

Row Texts(const ResultRow& r)
{
    EXPECT_EQ(r.check, "0");
    return { r.count.toStdString(), r.text.toStdString(), r.transcript.toStdString(),
        r.comment.toStdString() };
}

bool operator==(const Row& a, const Row& b)
{
    return a.count == b.count && a.text == b.text && a.transcript == b.transcript && a.comment == b.comment;
}

std::ostream& operator<<(std::ostream& out, const Row& r)
{
    return out << "{" << r.count << " | " << r.text << " | " << r.transcript << " | " << r.comment << "}";
}

} // namespace

TEST(RecognitionRecords, FixtureGivesTheExpectedRows)
{
    // GIVEN the records of "ship": CR LF and tab-indented lines, blank lines,
    // a homophone-free wrong word said three times and once, a sentence twice.
    std::vector<std::string> records;
    ASSERT_TRUE(ReadRecognitionRecords(test::Fixture("progress/ship.srd"), records));
    EXPECT_EQ(records,
        (std::vector<std::string> {
            "ship", "sheep", "sheep", "ship it now", "ship", "sheep", "cheap", "ship it now" }));
    const TranscriptionMap ipa { { "ship", "Fip" }, { "sheep", "Fi:p" } };
    const TranscriptionMap apa { { "ship", "sh4p" }, { "sheep", "sh-p" } };
    ResultContext context { &ipa, &apa, PhoneticAlphabet::Ipa, 10, true };
    const RecognitionResults results = BuildRecognitionResults(records, "ship", context);

    auto html = [&](const char* word) { return WordToHtml(word, ipa, PhoneticAlphabet::Ipa).toStdString(); };
    EXPECT_EQ(Texts(results.correct),
        (Row { "2", "<a href=\"play_word/ship\">ship</a>",
            html("ship") + "<a href=\"play_word/ship\">   </a>",
            "Good job, but you need to keep working on this word. Please speak the word to check your "
            "pronunciation." }));
    ASSERT_EQ(results.incorrect.size(), 2u);
    EXPECT_EQ(Texts(results.incorrect[0]),
        (Row { "1", "<a href=\"play_word/cheap\">cheap</a>", "", "No feedback at this moment." }));
    const Row sheep = Texts(results.incorrect[1]);
    EXPECT_EQ(sheep.count, "3");
    EXPECT_EQ(sheep.transcript, html("sheep") + "<a href=\"play_word/sheep\">   </a>");
    EXPECT_NE(sheep.comment.find("play_sound_video/short_i_sound/"), std::string::npos) << sheep.comment;
    ASSERT_EQ(results.sentences.size(), 1u);
    EXPECT_EQ(Texts(results.sentences[0]), (Row { "2", "ship it now", "", "" }));
}

TEST(RecognitionRecords, MissingFileShowsOnlyTheWordWithoutItsPlayAnchor)
{
    const TranscriptionMap ipa { { "ship", "Fip" } };
    ResultContext context { &ipa, &ipa, PhoneticAlphabet::Ipa, 10, false };
    const RecognitionResults results = BuildRecognitionResults({}, "ship", context, false);
    EXPECT_EQ(results.correct.count, "0");
    EXPECT_EQ(results.correct.transcript, WordToHtml("ship", ipa, PhoneticAlphabet::Ipa));
    EXPECT_TRUE(results.incorrect.empty());
    EXPECT_TRUE(results.sentences.empty());
    // Said text is escaped wherever it shows.
    const RecognitionResults odd = BuildRecognitionResults({ "<b>x</b>", "a <i> b" }, "ship", context);
    EXPECT_EQ(odd.incorrect[0].text, "<a href=\"play_word/&lt;b&gt;x&lt;/b&gt;\">&lt;b&gt;x&lt;/b&gt;</a>");
    EXPECT_EQ(odd.sentences[0].text, "a &lt;i&gt; b");
}

TEST(RecognitionRecords, BadInputNeverEscapesTheFolderAndKeepsReadableLines)
{
    test::TempProgramFolder folder;
    const std::string user = folder.file("ann");
    folder.write("ann/keep.txt", "");
    EXPECT_EQ(RecognitionRecordPath(user, "ship"), user + "/ship.srd");
    EXPECT_EQ(RecognitionRecordPath(user, ""), user + "/.srd");
    for (const char* bad : { "../x", "a/b", "..", ".hidden" })
        EXPECT_EQ(RecognitionRecordPath(user, bad), "") << bad;
    std::string error;
    EXPECT_FALSE(SaveRecognitionRecords(RecognitionRecordPath(user, "../x"), { "x" }, &error));
    EXPECT_FALSE(folder.exists("x.srd"));

    // CR-only lines, a 10,000-character line and garbage bytes.
    const std::string bytes = "one\rtwo\r" + std::string(10000, 'w') + "\r\x01\x02\r\xff";
    const std::vector<std::string> records = ParseRecognitionRecords(bytes);
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(records[2].size(), 10000u);
    EXPECT_EQ(records[3], "\xff");
    // 50 MB without a line break reads as one record.
    EXPECT_EQ(ParseRecognitionRecords(std::string(50 * 1024 * 1024, 'z')).size(), 1u);
}

TEST(RecognitionRecords, SaveRewritesTheWholeFileAndBlankLinesDisappear)
{
    test::TempProgramFolder folder;
    folder.write("ann/ship.srd", "ship\n   \nsheep\n");
    const std::string path = RecognitionRecordPath(folder.file("ann"), "ship");
    std::vector<std::string> records;
    ASSERT_TRUE(ReadRecognitionRecords(path, records));
    records.push_back("ship");
    ASSERT_TRUE(SaveRecognitionRecords(path, records));
    EXPECT_EQ(folder.read("ann/ship.srd"), "ship\nsheep\nship\n");
}
