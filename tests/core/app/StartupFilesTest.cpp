#include "core/app/Conversion.h"
#include "core/app/StartupFiles.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

using namespace sonorith;

TEST(SymbolData, LinesMapWordsToTranscriptionsFirstEntryWins)
{
    TranscriptionMap map;
    AddSymbolLines("ship~FIp\r\nSheep~Fip\nship~XXX\rnotilde\nlaugh~l@f~extra\n~empty\n", map);
    EXPECT_EQ(map.at("ship"), "FIp");           // CRLF line, first of two
    EXPECT_EQ(map.at("SHIP"), "FIp");           // case-insensitive lookup
    EXPECT_EQ(map.at("sheep"), "Fip");          // LF line, key stored as "Sheep"
    EXPECT_EQ(map.at("notilde"), "notilde");    // CR line without "~" maps to itself
    EXPECT_EQ(map.at("laugh"), "l@f~extra");    // split at the first "~" only
    EXPECT_EQ(map.at(""), "empty");             // an empty word is still a key
    EXPECT_EQ(map.size(), 5u);
}

TEST(SymbolData, LongLinesAreCutWithoutStalling)
{
    TranscriptionMap map;
    const std::string longWord(300, 'a');
    AddSymbolLines(longWord + "~xyz\nnext~n", map);
    // The line keeps its first 249 bytes (no "~" among them); the next line is intact.
    EXPECT_EQ(map.count(std::string(249, 'a')), 1u);
    EXPECT_EQ(map.at("next"), "n");

    TranscriptionMap big;
    AddSymbolLines(std::string(1 << 20, 'x'), big);
    EXPECT_EQ(big.size(), 1u);
}

TEST(SymbolData, MissingFileLeavesMapUnchanged)
{
    TranscriptionMap map { { "a", "b" } };
    EXPECT_FALSE(LoadSymbolFile("/nonexistent/IPA.data", map));
    EXPECT_EQ(map.size(), 1u);
}

TEST(WordSet, ReadsLinesAndWritesSortedCrlf)
{
    test::TempProgramFolder folder;
    folder.write("swords.lst", "zebra\r\napple\r\n\r\nmango");
    std::set<std::string> words;
    ASSERT_TRUE(ReadWordSet(folder.file("swords.lst"), words));
    EXPECT_EQ(words, (std::set<std::string> { "apple", "mango", "zebra" }));
    EXPECT_EQ(FormatWordSet(words), "apple\r\nmango\r\nzebra\r\n");
}

TEST(Scores, RecordFieldsByStreamExtraction)
{
    struct Case {
        std::string record;
        long r, w, s;
        std::string date;
    } cases[] = {
        { "12 3 1 12/14/2026", 12, 3, 1, "12/14/2026" },
        { "", 0, 0, 0, "" },
        { "9 1", 9, 1, 0, "" },
        { "4 0 0 Dec 14 2026", 4, 0, 0, "Dec" },
        { "x 1 2 d", 0, 0, 0, "" },
    };
    for (const auto& c : cases) {
        const ScoreRecord r = ParseScoreRecord(c.record);
        EXPECT_EQ(r.right, c.r) << c.record;
        EXPECT_EQ(r.wrong, c.w) << c.record;
        EXPECT_EQ(r.sentences, c.s) << c.record;
        EXPECT_EQ(r.date, c.date) << c.record;
    }
}

TEST(Scores, FileLinesSplitAtFirstCommaSkippingEmptyWords)
{
    test::TempProgramFolder folder;
    folder.write("u_word_score.csv", "ship,10 0 0 1/2/2026\n,5 0 0 x\nsheep,\nodd,1 2,3\n" + std::string(400, 'z'));
    std::vector<std::pair<std::string, std::string>> entries;
    ASSERT_TRUE(ReadScoreFile(folder.file("u_word_score.csv"), entries));
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[0], (std::pair<std::string, std::string> { "ship", "10 0 0 1/2/2026" }));
    EXPECT_EQ(entries[1], (std::pair<std::string, std::string> { "sheep", "" }));
    EXPECT_EQ(entries[2].second, "1 2,3");
    EXPECT_EQ(entries[3].first.size(), kShortLineLimit);
}

TEST(Note, FileNameAndLines)
{
    EXPECT_EQ(NoteFileName(FormatShortDate(QDate(2009, 3, 7))), "3_7_2009.txt");
    EXPECT_EQ(NoteLines("a\r\nb\n"), (std::vector<std::string> { "a", "b", "" }));
    EXPECT_EQ(NoteLines("last"), (std::vector<std::string> { "last" }));
    EXPECT_EQ(NoteLines(""), (std::vector<std::string> { "" }));
    EXPECT_FALSE(ParseShortDate("31/31/2026").isValid());
}

// A note is read as UTF-8 when it is valid UTF-8, else as Latin-1.
TEST(Note, ReadAsUtf8OrElseAsLatin1)
{
    struct Case {
        const char* name;
        std::string bytes;
        NoteEncoding encoding;
        QString text;
    };
    const Case cases[] = {
        { "Latin-1 note", "caf\xE9 na\xEFve \xA3 \xFF \xFE\r\nend", NoteEncoding::Latin1,
            QString::fromUtf8("caf\u00e9 na\u00efve \u00a3 \u00ff \u00fe\nend") },
        { "UTF-8 note", "caf\xC3\xA9\n", NoteEncoding::Utf8, QString::fromUtf8("caf\u00e9\n") },
        { "UTF-8 note with a byte order mark", "\xEF\xBB\xBFhi", NoteEncoding::Utf8,
            QString(QChar(0xFEFF)) + QStringLiteral("hi") },
        { "a cut UTF-8 letter makes it Latin-1", "caf\xC3", NoteEncoding::Latin1, QString::fromUtf8("caf\u00c3") },
        { "an encoded surrogate is no UTF-8", "\xED\xA0\x80", NoteEncoding::Latin1,
            QString::fromUtf8("\u00ed\u00a0\u0080") },
        { "empty", "", NoteEncoding::Utf8, QString() },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NoteEncoding encoding {};
        EXPECT_EQ(NoteText(c.bytes, &encoding), c.text);
        EXPECT_EQ(encoding, c.encoding);
    }
}

// An edited note is written as UTF-8 and reads back as the letters it
// holds. Written back in Latin-1, a Latin-1 letter and a typed one may make
// a valid UTF-8 letter of their own ("PER\xDA" and a no-break space read
// back as "PER\u06A0"), and the next read would show other letters.
TEST(Note, AnEditedNoteReadsBackAsTyped)
{
    struct Case {
        const char* name;
        std::string bytes;
        QString typed;
        std::string written;
    };
    const Case cases[] = {
        { "Latin-1 note, a no-break space typed", "PER\xDA", QString(QChar(0xA0)), "PER\xC3\x9A\xC2\xA0" },
        { "Latin-1 note, a copyright sign typed", "CAF\xC9", QString::fromUtf8("\u00a9"), "CAF\xC3\x89\xC2\xA9" },
        { "Latin-1 note, ASCII typed", "caf\xE9\r\nend", " word", "caf\xC3\xA9\nend word" },
        { "Latin-1 note, a letter Latin-1 lacks typed", "\xE9t\xE9", QString::fromUtf8(" \u20ac"),
            "\xC3\xA9t\xC3\xA9 \xE2\x82\xAC" },
        { "UTF-8 note", "caf\xC3\xA9\n", "x", "caf\xC3\xA9\nx" },
        { "UTF-8 note with a byte order mark", "\xEF\xBB\xBFhi", "!", "\xEF\xBB\xBFhi!" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString edited = NoteText(c.bytes, nullptr) + c.typed;
        const std::string written = EditedNoteBytes(edited);
        EXPECT_EQ(written, c.written);
        EXPECT_EQ(NoteText(written, nullptr), edited);
    }

    // Every Latin-1 letter at the end of a Latin-1 note, with every letter
    // above ASCII typed after it.
    for (int last = 0x80; last <= 0xFF; ++last) {
        const std::string bytes = std::string("\xE9t\xE9 ") + char(last);
        for (int typed = 0x80; typed <= 0xFF; ++typed) {
            const QString edited = NoteText(bytes, nullptr) + QChar(typed);
            ASSERT_EQ(NoteText(EditedNoteBytes(edited), nullptr), edited)
                << "note ending in 0x" << std::hex << last << ", 0x" << typed << " typed";
        }
    }
}

TEST(SplitString, ClassroomMessages)
{
    struct Case {
        std::string text;
        std::vector<std::string> pieces;
    } cases[] = {
        { "one<snr_end>two<snr_end>", { "one", "two", "" } },
        { "one<snr_end>two", { "one", "two" } },
        { "<snr_end>", { "", "" } },
        { "xyz", {} },          // none of the separator's characters
        { "hello", { "hello" } }, // characters of it but no whole separator
    };
    for (const auto& c : cases) {
        std::vector<std::string> out;
        SplitString(out, c.text, "<snr_end>");
        EXPECT_EQ(out, c.pieces) << c.text;
    }
}
