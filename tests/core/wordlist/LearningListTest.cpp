// The learner's own words: learning-list files, the copies in the user's
// Sounds folder and the review days, over real files and a fixed "today".
#include "core/wordlist/LearningList.h"
#include "core/wordlist/WordList.h"

#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimeZone>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

using namespace sonorith;
using namespace sonorith::test;
using namespace std::string_literals;

namespace {

// Sets both the access and the modification time of the file at path to the whole seconds of
// moment, so a test can place a file on a chosen local day and time; the ASSERT ends only this
// helper, not the calling test.
void SetModified(const std::string& path, const QDateTime& moment)
{
    // Zero-filled, so both tv_nsec fields are 0: the times land exactly on the second, and neither
    // field holds the special values that mean now or leave unchanged.
    struct timespec times[2] {};
    // For utimensat the first entry is the access time and the second the modification time; the
    // modification time is the one the learning-list code reads back.
    times[0].tv_sec = times[1].tv_sec = time_t(moment.toSecsSinceEpoch());
    // AT_FDCWD resolves a relative path against the working folder, and flag 0 makes the call
    // follow a symbolic link to its target.
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0) << path;
}

// Runs the test in a zone with daylight-saving time, whatever the machine's.
class LocalZone {
public:
    // Saves the old TZ and whether it was set at all, then sets the new zone; tzset makes the C
    // library re-read TZ, so local-time conversions follow the new zone until the destructor runs.
    explicit LocalZone(const char* zone)
        : m_old(qgetenv("TZ"))
        , m_had(qEnvironmentVariableIsSet("TZ"))
    {
        qputenv("TZ", zone);
        ::tzset();
    }
    ~LocalZone()
    {
        // qgetenv gives an empty value both for an unset TZ and for one set to empty, so m_had
        // decides whether to restore the value or remove the variable.
        if (m_had)
            qputenv("TZ", m_old);
        else
            qunsetenv("TZ");
        ::tzset();
    }

private:
    // The TZ value in force before this object set its own.
    QByteArray m_old;
    // Whether TZ existed before, separate from m_old being empty.
    bool m_had;
};

} // namespace

// ---------------------------------------------------------------- learning-list files

TEST(LearningListFile, ItemsAreWrittenWithoutTheirSoundExtensionAndReadBackInOrder)
{
    // Each item with the exact line it must be written as; the same line may come from different
    // items, as both "apple.wav" and "apple" give "apple".
    const struct {
        const char* item;
        const char* line;
    } cases[] = {
        { "apple.wav", "apple" },
        { "apple", "apple" },
        { "sample.wave", "sample." }, // holds ".wav": its last four characters go
        { "[a]pple_[a]pple.wav", "[a]pple_[a]pple" },
        { "it's", "it's" },
    };
    // The expected file is every line in case order, each followed by CR LF, duplicates kept.
    std::vector<std::string> items;
    std::string expected;
    for (const auto& c : cases) {
        EXPECT_EQ(LearningListLine(c.item), c.line) << c.item;
        items.push_back(c.item);
        expected += std::string(c.line) + "\r\n";
    }
    // The in-memory bytes must match what the written file is later checked to hold.
    EXPECT_EQ(LearningListFileBytes(items), expected);

    TempProgramFolder folder;
    const std::string path = folder.file("ann/default.wrd");
    // The learner's folder is made first, so this write depends only on the file itself.
    QDir().mkpath(QString::fromStdString(folder.file("ann")));
    ASSERT_TRUE(WriteLearningListFile(path, items));
    EXPECT_EQ(folder.read("ann/default.wrd"), expected);
    std::vector<std::string> back;
    ASSERT_EQ(ReadLearningListFile(path, back), LearningListRead::Ok);
    // Reading gives the lines, not the original items: "apple.wav" comes back as "apple" and the
    // cut "sample.wave" as "sample.".
    EXPECT_EQ(back, (std::vector<std::string> { "apple", "apple", "sample.", "[a]pple_[a]pple", "it's" }));

    // An item of any length reads back whole; one that would read back as
    // other items is refused with a reason, and the file stays as it was.
    const std::vector<std::string> longItems { std::string(300, 'l'), std::string(5000, 'm'), "end" };
    // Items of 300 and 5000 bytes must survive a write and read unshortened.
    ASSERT_TRUE(WriteLearningListFile(path, longItems));
    ASSERT_EQ(ReadLearningListFile(path, back), LearningListRead::Ok);
    EXPECT_EQ(back, longItems);
    // Each broken item holds LF, CR or NUL, the three bytes that end a line when a file is parsed;
    // the s suffix keeps the embedded NUL, which a plain literal would end at.
    for (const std::string& broken : { "two\nlines"s, "two\rlines"s, "nul\0inside"s }) {
        std::string error;
        // The whole write is refused although "apple" alone would be fine, and the reason must be
        // filled in.
        EXPECT_FALSE(WriteLearningListFile(path, { "apple", broken }, &error));
        EXPECT_FALSE(error.empty());
        // The file still holds the earlier long items, so a refused write leaves the old contents
        // in place.
        ASSERT_EQ(ReadLearningListFile(path, back), LearningListRead::Ok);
        EXPECT_EQ(back, longItems);
    }
}

// Parsing accepts CR LF, LF alone and CR alone as line ends, drops empty lines, and needs no break
// after the last line.
TEST(LearningListFile, LinesAreReadWhateverTheirEndsAndLongLinesWhole)
{
    // 300 bytes, to check a line longer than a short fixed buffer comes back whole.
    const std::string longLine(300, 'w');
    const struct {
        const char* name;
        std::string bytes;
        std::vector<std::string> items;
    } cases[] = {
        { "CR LF", "apple\r\nbeat\r\n", { "apple", "beat" } },
        { "LF only, no last break", "apple\nbeat", { "apple", "beat" } },
        { "CR only", "apple\rbeat\rcat", { "apple", "beat", "cat" } },
        { "empty lines", "\r\n\napple\r\n\r\n\nbeat\n\n", { "apple", "beat" } },
        { "300 bytes", longLine + "\r\nend\r\n", { longLine, "end" } },
        { "NUL ends its line", std::string("ap\0ple\nbeat\n", 12), { "ap", "beat" } },
        { "empty file", "", {} },
    };
    // Each case names its line endings, so a failure shows which style broke.
    for (const auto& c : cases)
        EXPECT_EQ(ParseLearningListFile(c.bytes), c.items) << c.name;
}

// Three outcomes: unreadable bytes still read as Ok with sane items, a missing file reports
// CannotOpen, and a file over the limit reports TooLarge.
TEST(LearningListFile, GarbageMissingAndHugeFilesLeaveTheListEmptyAndSaySo)
{
    TempProgramFolder folder;
    std::string garbage;
    // 70000 bytes of a fixed mixed sequence; since the read reports Ok, this size is within
    // kLearningListFileLimit.
    for (int i = 0; i < 70000; ++i)
        garbage.push_back(char((i * 7919) % 256));
    folder.write("garbage.wrd", garbage);
    // The test asks only that every item be non-empty and free of CR and LF, not for any
    // particular items.
    std::vector<std::string> items { "kept?" };
    ASSERT_EQ(ReadLearningListFile(folder.file("garbage.wrd"), items), LearningListRead::Ok);
    for (const std::string& item : items) {
        EXPECT_FALSE(item.empty());
        EXPECT_EQ(item.find('\n'), std::string::npos);
        EXPECT_EQ(item.find('\r'), std::string::npos);
    }

    items = { "x" };
    // The list was pre-filled, so this checks that a failed open empties it as well as reporting
    // the cause.
    EXPECT_EQ(ReadLearningListFile(folder.file("missing.wrd"), items), LearningListRead::CannotOpen);
    EXPECT_TRUE(items.empty());

    // One byte past the limit is enough for TooLarge, and the list is emptied even though every
    // byte is a valid letter.
    folder.write("huge.wrd", std::string(kLearningListFileLimit + 1, 'a'));
    items = { "x" };
    EXPECT_EQ(ReadLearningListFile(folder.file("huge.wrd"), items), LearningListRead::TooLarge);
    EXPECT_TRUE(items.empty());
}

// A plain file named "ann" stands where the learner's folder must be, so the write cannot create
// its file; it must fail with a reason and leave that file's text as it was.
TEST(LearningListFile, AFailedWriteIsReportedAndLeavesNoFile)
{
    TempProgramFolder folder;
    folder.write("ann", "a file where the learner's folder should be");
    std::string error;
    EXPECT_FALSE(WriteLearningListFile(folder.file("ann/list.wrd"), { "new" }, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(folder.read("ann"), "a file where the learner's folder should be");
}

// ---------------------------------------------------------------- the user's Sounds folder

TEST(UserSoundFile, OnlyPlainNamesInsideTheFolderBecomePaths)
{
    // Only a plain name for a file directly inside the Sounds folder becomes a path.
    TempProgramFolder folder;
    folder.write("ann/Sounds/apple.wav", "a");
    folder.write("outside.wav", "secret");
    const std::string sounds = folder.file("ann/Sounds");
    // A symbolic link inside Sounds whose target lies outside the folder.
    ASSERT_EQ(::symlink(folder.file("outside.wav").c_str(), folder.file("ann/Sounds/link.wav").c_str()), 0);

    EXPECT_EQ(UserSoundFile(sounds, "apple.wav"), folder.file("ann/Sounds/apple.wav"));
    // A name with no file yet still gives a path, so a new copy can be written there.
    EXPECT_EQ(UserSoundFile(sounds, "new.wav"), folder.file("ann/Sounds/new.wav"));
    // Each rejected name gives an empty path: a parent step, an absolute path, a backslash, an
    // embedded NUL, a 300-character name, a leading dot, "..", an empty name and the link that
    // leads outside.
    for (const std::string& bad : { std::string("../outside.wav"), std::string("/etc/passwd"),
             std::string("a\\b.wav"), std::string("ap\0ple.wav", 10), std::string(300, 'a'),
             std::string(".hidden.wav"), std::string(".."), std::string(""), std::string("link.wav") })
        EXPECT_EQ(UserSoundFile(sounds, bad), "") << bad;

    // Removing goes through the same gate: nothing outside is touched.
    EXPECT_FALSE(RemoveLearningWord(sounds, "../outside.wav"));
    // The link is refused, so its outside target is neither removed nor changed.
    EXPECT_FALSE(RemoveLearningWord(sounds, "link.wav"));
    EXPECT_EQ(folder.read("outside.wav"), "secret");
    // List-file items carry no sound extension, so "apple" names no copy and nothing is removed.
    EXPECT_FALSE(RemoveLearningWord(sounds, "apple")); // an item from a list file names no copy
    // Removal succeeds only for the exact copy name and deletes the file.
    EXPECT_TRUE(RemoveLearningWord(sounds, "apple.wav"));
    EXPECT_FALSE(folder.exists("ann/Sounds/apple.wav"));
}

// The moment a word was added is the copy's modification time, read back to the second; a missing
// file or an escaping name gives an invalid moment.
TEST(UserSoundFile, TheAddedMomentIsTheCopysDate)
{
    TempProgramFolder folder;
    folder.write("ann/Sounds/beat.wav", "b");
    // A local date and time, stored and read back through the same local zone.
    const QDateTime added(QDate(2026, 12, 12), QTime(14, 5, 9));
    SetModified(folder.file("ann/Sounds/beat.wav"), added);
    EXPECT_EQ(LearningWordAdded(folder.file("ann/Sounds"), "beat.wav"), added);
    EXPECT_FALSE(LearningWordAdded(folder.file("ann/Sounds"), "gone.wav").isValid());
    EXPECT_FALSE(LearningWordAdded(folder.file("ann/Sounds"), "../beat.wav").isValid());

    // A moment at exactly midnight shows the date alone; any other moment adds hh:mm:ss.
    EXPECT_EQ(AddedMomentText(QDateTime(QDate(2026, 12, 12), QTime(0, 0))), "12/12/2026");
    EXPECT_EQ(AddedMomentText(added), "12/12/2026 14:05:09");
}

// ---------------------------------------------------------------- periods and review days

TEST(PeriodChoice, EachPeriodNamesItsDaysCountedBackFromToday)
{
    // A fixed today, so every period's days can be checked exactly.
    const QDate today(2027, 3, 29);
    // type 0 is all time, 2 is the review list and 1 a day range; "last N days" spans N+1 days,
    // for example last 7 days from 29 March 2027 is 22 to 29 March.
    const struct {
        const char* text;
        int type;
        QDate first;
        QDate last;
    } cases[] = {
        { "all time", 0, {}, {} },
        { "words to be reviewed according to EFC (Ebbinghaus Forgetting Curve)", 2, {}, {} },
        { "today", 1, today, today },
        { "yesterday", 1, today.addDays(-1), today.addDays(-1) },
        { "2 days ago", 1, today.addDays(-2), today.addDays(-2) },
        { "last 7 days", 1, today.addDays(-7), today },
        { "last 14 days", 1, today.addDays(-14), today },
        { "last 30 days", 1, today.addDays(-30), today },
        { "last 60 days", 1, today.addDays(-60), today },
    };
    // Count and order of PeriodTexts must match the cases one by one.
    ASSERT_EQ(PeriodTexts().size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        EXPECT_EQ(PeriodTexts()[i], c.text);
        const auto choice = PeriodChoice(c.text, today);
        ASSERT_TRUE(choice) << c.text;
        EXPECT_EQ(choice->type, c.type) << c.text;
        // Only type 1 carries days; the other types leave first and last unchecked.
        if (c.type == 1) {
            EXPECT_EQ(choice->first, c.first) << c.text;
            EXPECT_EQ(choice->last, c.last) << c.text;
        }
    }
    // A text outside the list gives no choice at all.
    EXPECT_FALSE(PeriodChoice("next week", today));
}

// Files are dated around midnight on either side of the clock change, and each period must pick
// them by local calendar day.
TEST(ReviewDays, ListingByPeriodCountsLocalDaysAcrossMidnightAndDaylightSaving)
{
    // Europe/Berlin moved its clocks on Sunday 28 March 2027.
    LocalZone zone("Europe/Berlin");
    TempProgramFolder folder;
    const QDate today(2027, 3, 29);
    const struct {
        const char* name;
        QDate day;
        QTime time;
    } files[] = {
        { "late.wav", today, QTime(23, 59) },
        { "early.wav", today, QTime(0, 1) },
        { "yesterday_late.wav", today.addDays(-1), QTime(23, 59) }, // the day of the change
        { "two_early.wav", today.addDays(-2), QTime(0, 1) }, // before the change
        { "three.wav", today.addDays(-3), QTime(12, 0) },
        { "five.wav", today.addDays(-5), QTime(23, 59) },
        { "seven.wav", today.addDays(-7), QTime(0, 1) },
        { "eight.wav", today.addDays(-8), QTime(23, 59) },
        { "fifteen.wav", today.addDays(-15), QTime(0, 1) },
        { "sixty.wav", today.addDays(-60), QTime(12, 0) },
    };
    // QDateTime(day, time) is local time in the zone set above, so each modification time lands on
    // its intended local day.
    for (const auto& f : files) {
        folder.write(std::string("ann/Sounds/") + f.name, "x");
        SetModified(folder.file(std::string("ann/Sounds/") + f.name), QDateTime(f.day, f.time));
    }

    WordList list;
    list.SetSoundsDirectories({ folder.file("ann/Sounds"), folder.file("Sounds") });
    // Chooses the period, passes its days, lists the .wav files of both sound folders and sorts
    // the names, as the listing order is not what is tested.
    const auto listed = [&](const std::string& period) {
        const auto choice = PeriodChoice(period, today);
        list.SetListByType(choice->type);
        list.SetDates(QDateTime(choice->first, QTime()), QDateTime(choice->last, QTime()));
        list.ListDirectoryWords("*.wav", false, today);
        std::vector<std::string> rows;
        for (std::size_t r = 0; r < list.Items().Count(); ++r)
            rows.push_back(list.Items().ItemTextAt(int(r)));
        std::sort(rows.begin(), rows.end());
        return rows;
    };
    using V = std::vector<std::string>;
    EXPECT_EQ(listed("today"), (V { "early.wav", "late.wav" }));
    // Yesterday is the 23-hour day of the change; its 23:59 file still counts as that day.
    EXPECT_EQ(listed("yesterday"), (V { "yesterday_late.wav" }));
    EXPECT_EQ(listed("2 days ago"), (V { "two_early.wav" }));
    // Seven days back at 00:01 is inside the range; eight days back at 23:59 is outside.
    EXPECT_EQ(listed("last 7 days"),
        (V { "early.wav", "five.wav", "late.wav", "seven.wav", "three.wav", "two_early.wav",
            "yesterday_late.wav" }));
    // From the files listed, the review list takes words added 0, 1, 2, 5, 15 and 60 days ago and
    // leaves out those from 3, 7 and 8 days ago.
    EXPECT_EQ(listed("words to be reviewed according to EFC (Ebbinghaus Forgetting Curve)"),
        (V { "early.wav", "fifteen.wav", "five.wav", "late.wav", "sixty.wav", "two_early.wav",
            "yesterday_late.wav" }));
    // All time lists every file written, ten in all.
    EXPECT_EQ(listed("all time").size(), std::size(files));
}

TEST(Calendar, CaptionsUseEnglishNamesWithoutLeadingZeros)
{
    // English weekday and month abbreviations, with the day number written without a leading zero,
    // as "3" for the third.
    EXPECT_EQ(CalendarDayCaption(QDate(2026, 12, 12)), "Sat 12 of Dec 2026");
    EXPECT_EQ(CalendarDayCaption(QDate(2027, 3, 3)), "Wed 3 of Mar 2027");
    EXPECT_EQ(CalendarRangeCaption(QDate(2027, 3, 3), QDate(2027, 3, 5)), "3 of Mar 2027 --- 5 of Mar 2027");
}
