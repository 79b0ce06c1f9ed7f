/*
 * Tests the bookmark helpers. A bookmark is time text, optionally followed by "]" and a note. The
 * tests check how seconds become that text and how bookmarks are written to and read back from LRC
 * file bytes. They also check getting the hundredths and the note back out, naming the LRC file
 * after a media link, and finding which bookmark holds a position.
 */
#include "core/audio/TimedPositions.h"

#include <gtest/gtest.h>

using namespace sonorith;

// The cases show that hundredths are cut off, not rounded (83.456 gives .45), that negative
// seconds give zero, and that the hour field is not padded.
TEST(Bookmarks, TextOfAPosition)
{
    const struct {
        double seconds;
        const char* text;
    } cases[] = {
        { 0, "0:00:00.00" },
        { 83.456, "0:01:23.45" },
        { 3723.04, "1:02:03.04" },
        { 10800.5, "3:00:00.50" },
        { 36000, "10:00:00.00" },
        { -3, "0:00:00.00" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(BookmarkText(c.seconds), c.text) << c.seconds;
}

TEST(Bookmarks, FileRoundTripKeepsEveryTimeIncludingThreeHoursAndMore)
{
    const std::vector<std::string> bookmarks
        = { "0:01:23.45]Hello", "1:02:03.04", "2:59:59.99]two", "3:00:00.50]three hours", "12:34:56.78" };
    // A written line opens with "[" and drops a zero hour, so 0:01:23.45 is written as 01:23.45.
    // Any other hour is kept. A bookmark with no note has no closing bracket.
    const std::string bytes = LrcFileBytes(bookmarks);
    EXPECT_EQ(
        bytes, "[01:23.45]Hello\n[1:02:03.04\n[2:59:59.99]two\n[3:00:00.50]three hours\n[12:34:56.78\n");
    // Reading puts the "0:" hour back, so the round trip gives the input unchanged.
    EXPECT_EQ(ParseLrcFile(bytes), bookmarks);
    // Three hours is 10800 s, which is 1080000 hundredths, plus 50.
    EXPECT_EQ(BookmarkHundredths("3:00:00.50]three hours"), 1080050);
    EXPECT_EQ(BookmarkHundredths("12:34:56.78"), ((12 * 60 + 34) * 60 + 56) * 100 + 78);
    // The note is everything after the first "]"; later brackets stay in the note.
    EXPECT_EQ(BookmarkNote("0:01:23.45]Hello]x"), "Hello]x");
}

TEST(Bookmarks, ANoteOverSeveralLinesReadsBackAsOneNote)
{
    const std::vector<std::string> written = { "0:00:01.50]first line\r\nsecond\n\nthird\rend" };
    // Each run of line breaks inside the note (CR LF, LF LF, a lone CR) reads back as one space.
    EXPECT_EQ(ParseLrcFile(LrcFileBytes(written)),
        (std::vector<std::string> { "0:00:01.50]first line second third end" }));
}

TEST(Bookmarks, BadFilesReadWithoutHarm)
{
    // A lone CR is accepted as a line end.
    EXPECT_EQ(ParseLrcFile("[01:23.45]a\r[02:00.00]b\r"),
        (std::vector<std::string> { "0:01:23.45]a", "0:02:00.00]b" }));
    EXPECT_EQ(ParseLrcFile("\n\n[00:01.00\r\n"), (std::vector<std::string> { "0:00:01.00" }));
    // A line without "[" is kept as it is. "[zz" gains the "0:" hour even though its time cannot
    // be read.
    EXPECT_EQ(ParseLrcFile("garbage\n[zz"), (std::vector<std::string> { "garbage", "0:zz" }));
    EXPECT_EQ(BookmarkHundredths("0:zz"), std::nullopt);
    // A negative hour, an empty string and an hour too large to hold all give no time.
    EXPECT_EQ(BookmarkHundredths("-1:00:00.00"), std::nullopt);
    EXPECT_EQ(BookmarkHundredths(""), std::nullopt);
    EXPECT_EQ(BookmarkHundredths("99999999999999999999:00:00.00"), std::nullopt);
}

// The name is taken after the last "/" or "\". Its last four characters go and ".lrc" is added. No
// separator, a trailing separator, or a name too short gives an empty name.
TEST(Bookmarks, FileNameOfAMediaLink)
{
    const struct {
        const char* link;
        const char* name;
    } cases[] = {
        { "sonorith://site/media/lesson1.mp4", "lesson1.lrc" },
        { "C:\\videos\\talk.wav", "talk.lrc" },
        { "http://host/a/b.mp3?x=1", "b.mp3.lrc" }, // the name's last four characters go
        { "nofolder.mp4", "" },
        { "http://host/a/", "" },
        { "http://host/a/.mp4", "" }, // short names do not crash
        { "http://host/a/x", "" },
        { "http://host/a/..mp4", "" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(LrcFileName(c.link), c.name) << c.link;
}

TEST(Bookmarks, FindTheBookmarkOfAPosition)
{
    const std::vector<std::int64_t> times = { 100, 500, 900 };
    // The result is the index of the last time at or before the position, or -1 before the first
    // time or with no times. For example 899 falls between 500 and 900, so it gives 1.
    EXPECT_EQ(FindBookmarkAt(times, 50), -1);
    EXPECT_EQ(FindBookmarkAt(times, 100), 0);
    EXPECT_EQ(FindBookmarkAt(times, 899), 1);
    EXPECT_EQ(FindBookmarkAt(times, 5000), 2);
    EXPECT_EQ(FindBookmarkAt({}, 5), -1);
}
