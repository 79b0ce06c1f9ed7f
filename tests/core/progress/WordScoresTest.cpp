#include "core/progress/WordScores.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace sonorith;
using namespace std::string_literals;

TEST(WordScores, AWordMetAgainKeepsItsFirstLine)
{
    // GIVEN a file in which "ship" comes three times: once repeated exactly
    // (a copied file), once with counts of its own, as when two copies of
    // one learner's scores were joined.
    WordScores scores;
    ParseWordScores(
        "ship,3 1 0 1/2/2026\nsheep,1 0 0 1/3/2026\nship,3 1 0 1/2/2026\nship,2 0 1 5/5/2026\n"
        "dog,\ndog,1 0 0 7/7/2026\n",
        scores);
    // THEN one record per word, its first line's, never counted twice
    EXPECT_EQ(scores, (WordScores { { "ship", "3 1 0 1/2/2026" }, { "sheep", "1 0 0 1/3/2026" }, { "dog", "" } }));
}

TEST(WordScores, HugeCountsSaturateInsteadOfOverflowing)
{
    const long max = kMaxScoreCount;
    const struct {
        const char* name;
        std::string line;
        Attempt attempt;
        std::string counted;
        long progress; // in the report with a target of 3
    } cases[] = {
        { "right count far past the report's range", "cat,92233720368547759 0 0 d", Attempt::Correct,
            std::to_string(max) + " 0 0 d", max * 100 / 3 },
        { "each count at the limit", "cat," + std::to_string(max) + " " + std::to_string(max) + " "
                + std::to_string(max) + " d", Attempt::Wrong,
            std::to_string(max) + " " + std::to_string(max) + " " + std::to_string(max) + " d", max * 100 / 3 },
        { "sentences just below the limit", "cat,1 2 " + std::to_string(max - 1) + " d", Attempt::Sentence,
            "1 2 " + std::to_string(max) + " d", 33 },
        { "a count past what a long holds reads as nothing after it", "cat,5 99999999999999999999 1 d",
            Attempt::Correct, "6 0 0 12/14/2026", 166 },
        // the report multiplies the right count by 100
        { "negative right count that would overflow the report", "cat,-92233720368547759 0 0 d", Attempt::Correct,
            "1 0 0 d", 0 },
        { "negative wrong and sentence counts", "cat,4 -3 -9223372036854775807 d", Attempt::Wrong, "4 1 0 d", 133 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WordScores scores;
        ParseWordScores(c.line + "\n", scores);
        const ProgressReport report = BuildProgressReport(scores, 3);
        ASSERT_EQ(report.items.size(), 1u);
        EXPECT_EQ(report.items[0].progress, c.progress);
        EXPECT_GE(report.items[0].score.right, 0);
        EXPECT_EQ(CountAttempt(scores["cat"], c.attempt, QDate(2026, 12, 14)), c.counted);
    }
}

TEST(WordScores, BadInputKeepsEveryReadableLine)
{
    const struct {
        const char* name;
        std::string bytes;
        WordScores expected;
    } cases[] = {
        { "CR-only line ends", "ship,1 0 0 d\rsheep,2 0 0 d\r",
            { { "ship", "1 0 0 d" }, { "sheep", "2 0 0 d" } } },
        { "CR LF and no last line feed", "ship,1 0 0 d\r\nsheep,",
            { { "ship", "1 0 0 d" }, { "sheep", "" } } },
        { "garbage bytes and NULs", "\x01\xff\0zz\n,5 0 0 x\nno comma here\nok,1 1 1 d\n"s,
            { { "ok", "1 1 1 d" } } },
        { "a 10,000-character word between two records is read whole",
            "a,1 0 0 d\n" + std::string(10000, 'x') + ",9 9 9 d\nb,2 0 0 d\n",
            { { "a", "1 0 0 d" }, { std::string(10000, 'x'), "9 9 9 d" }, { "b", "2 0 0 d" } } },
        { "a path as a word is only a word", "../x,1 0 0 d\n", { { "../x", "1 0 0 d" } } },
        { "empty file", "", {} },
    };
    for (const auto& c : cases) {
        WordScores scores;
        ParseWordScores(c.bytes, scores);
        EXPECT_EQ(scores, c.expected) << c.name;
    }
}

TEST(WordScores, FiftyMegabytesOfOneLineReadWithoutStalling)
{
    test::TempProgramFolder folder;
    std::string bytes = "ship,4 0 0 d\n";
    bytes += std::string(50 * 1024 * 1024, 'q');
    bytes += "\nsheep,1 0 0 d\n";
    WordScores scores;
    ParseWordScores(bytes, scores);
    EXPECT_EQ(scores, (WordScores { { "ship", "4 0 0 d" }, { "sheep", "1 0 0 d" } }));

    // As a file it is far beyond any score file: not read, and the reason given.
    folder.write("u_word_score.csv", bytes);
    std::string why;
    EXPECT_FALSE(ReadWordScores(folder.file("u_word_score.csv"), scores, &why));
    EXPECT_NE(why.find("it is 50 MB"), std::string::npos) << why;
}

TEST(WordScores, SaveWritesWholeFileAndReadsBack)
{
    test::TempProgramFolder folder;
    // A word of 300 bytes too: what a save writes, a load reads back.
    const WordScores scores { { "ship", "10 0 0 1/2/2026" }, { "reset", "" }, { "Ship", "1 2 3 4/5/2026" },
        { std::string(300, 'w'), "1 0 0 1/2/2026" } };
    std::string error;
    ASSERT_TRUE(SaveWordScores(folder.file("u_word_score.csv"), scores, &error)) << error;
    EXPECT_EQ(folder.read("u_word_score.csv"),
        "Ship,1 2 3 4/5/2026\nreset,\nship,10 0 0 1/2/2026\n" + std::string(300, 'w') + ",1 0 0 1/2/2026\n");
    WordScores back;
    ASSERT_TRUE(ReadWordScores(folder.file("u_word_score.csv"), back));
    EXPECT_EQ(back, scores);
}

TEST(WordScores, FailedSaveKeepsTheOldFileAndSaysSo)
{
    test::TempProgramFolder folder;
    folder.write("u_word_score.csv", "ship,3 0 0 d\n");
    // The score file's place is taken by a folder: the save cannot replace it.
    folder.write("v_word_score.csv/keep", "");
    std::string error;
    EXPECT_FALSE(SaveWordScores(folder.file("v_word_score.csv"), { { "ship", "4 0 0 d" } }, &error));
    EXPECT_FALSE(error.empty());
    // A folder that cannot be written (as any user but root) keeps the old file.
    ASSERT_EQ(::chmod(folder.path().c_str(), 0500), 0);
    const bool saved = SaveWordScores(folder.file("u_word_score.csv"), { { "ship", "4 0 0 d" } }, &error);
    ::chmod(folder.path().c_str(), 0700);
    if (::geteuid() != 0)
        EXPECT_FALSE(saved);
    EXPECT_EQ(folder.read("u_word_score.csv"), saved ? "ship,4 0 0 d\n" : "ship,3 0 0 d\n");
}

TEST(WordScores, AKillDuringASaveLeavesTheOldOrTheNewFile)
{
    test::TempProgramFolder folder;
    const std::string path = folder.file("u_word_score.csv");
    WordScores one, two;
    for (int i = 0; i < 20000; ++i) {
        one["w" + std::to_string(i)] = "1 0 0 12/14/2026";
        two["w" + std::to_string(i)] = "22 3 1 12/14/2026";
    }
    ASSERT_TRUE(SaveWordScores(path, one));
    const std::string bytesOne = FormatWordScores(one), bytesTwo = FormatWordScores(two);
    for (int round = 0; round < 8; ++round) {
        // A copy of the program that saves again and again until it is killed.
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            for (int i = 0;; ++i)
                SaveWordScores(path, i % 2 ? one : two);
        }
        ::usleep(useconds_t(3000 + round * 2500));
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        const std::string left = folder.read("u_word_score.csv");
        EXPECT_TRUE(left == bytesOne || left == bytesTwo)
            << "round " << round << ": " << left.size() << " bytes";
    }
}

// Counts made while the score file could not be read are added to the
// file's once it reads again: nothing the learner earned before or since is lost.
TEST(WordScores, ASessionsCountsJoinTheFileThatCouldNotBeRead)
{
    const WordScores file = { { "ship", "4 0 1 3/1/2026" }, { "sheep", "2 1 0 3/2/2026" },
        { "dog", "5 5 5 3/3/2026" }, { "new", "" } };
    const WordScores session = { { "ship", "2 1 0 5/5/2026" }, { "cat", "1 0 0 5/5/2026" },
        { "dog", "1 0 0 5/5/2026" }, { "sheep", "" }, { "new", "0 1 0 5/5/2026" },
        { "max", std::to_string(kMaxScoreCount) + " 0 0 5/5/2026" } };
    WordScores merged = file;
    merged["max"] = "5 0 0 1/1/2026";
    MergeSessionScores(merged, session, { "dog" });
    const struct {
        const char* word;
        const char* record;
    } expected[] = {
        { "ship", "6 1 1 3/1/2026" }, // counts add up, the first date stays
        { "cat", "1 0 0 5/5/2026" }, // a word first said today
        { "dog", "1 0 0 5/5/2026" }, // reset today: only today's counts
        { "sheep", "2 1 0 3/2/2026" }, // an empty record in the session counts nothing
        { "new", "0 1 0 5/5/2026" }, // a word reset in the file takes the session's date
    };
    for (const auto& e : expected)
        EXPECT_EQ(merged[e.word], e.record) << e.word;
    EXPECT_EQ(ParseScoreRecord(merged["max"]).right, kMaxScoreCount);
    EXPECT_EQ(merged.size(), 6u);
}

TEST(WordScores, OnlyWordsThatReadBackGetARecord)
{
    EXPECT_TRUE(CanScoreWord("ship"));
    EXPECT_TRUE(CanScoreWord("don't"));
    for (const char* bad : { "", "one,two", "a\nb", "a\rb" })
        EXPECT_FALSE(CanScoreWord(bad)) << bad;
    EXPECT_FALSE(CanScoreWord(std::string("a\0b", 3)));
}

TEST(WordScores, CountingRaisesOneCountAndKeepsTheFirstDate)
{
    const QDate today(2026, 12, 14);
    EXPECT_EQ(CountAttempt("", Attempt::Correct, today), "1 0 0 12/14/2026");
    EXPECT_EQ(CountAttempt("1 0 0 1/2/2026", Attempt::Wrong, today), "1 1 0 1/2/2026");
    EXPECT_EQ(CountAttempt("1 1 0 1/2/2026", Attempt::Sentence, today), "1 1 1 1/2/2026");
    // A date written with blanks keeps its first token only.
    EXPECT_EQ(CountAttempt("2 0 0 Dec 14 2026", Attempt::Correct, today), "3 0 0 Dec");
}

TEST(ProgressReport, ItemsRegroupWhenTheTargetChanges)
{
    const WordScores scores { { "nine", "9 1 0 d" }, { "ten", "10 0 0 d" }, { "fifteen", "15 2 1 d" },
        { "reset", "" } };
    const struct {
        int target;
        std::vector<std::string> complete;
        std::vector<std::string> in_progress;
    } cases[] = {
        { 10, { "fifteen", "ten" }, { "nine", "reset" } }, { 9, { "fifteen", "nine", "ten" }, { "reset" } },
        { 11, { "fifteen" }, { "nine", "reset", "ten" } },
        { 0, { "fifteen", "nine", "ten" }, { "reset" } }, // taken as 1
    };
    for (const auto& c : cases) {
        const ProgressReport report = BuildProgressReport(scores, c.target);
        std::vector<std::string> complete, progress;
        for (const auto& item : report.complete())
            complete.emplace_back(item.word);
        for (const auto& item : report.in_progress())
            progress.emplace_back(item.word);
        EXPECT_EQ(complete, c.complete) << "target " << c.target;
        EXPECT_EQ(progress, c.in_progress) << "target " << c.target;
    }
    const ProgressReport report = BuildProgressReport(scores, 10, { { "nine", true }, { "ten", false } });
    EXPECT_EQ(report.in_progress()[0].progress, 90);
    EXPECT_TRUE(report.in_progress()[0].checked);
    EXPECT_EQ(report.complete()[0].progress, 150);
    EXPECT_FALSE(report.complete()[1].checked);
}

TEST(ProgressReport, ResetEmptiesCheckedRecordsOnlyAndCompletionNeedsARecord)
{
    WordScores scores { { "ship", "12 0 0 d" }, { "sheep", "3 1 0 d" }, { "dog", "1 0 0 d" } };
    ResetCheckedWords(scores, { { "ship", true }, { "sheep", true }, { "dog", false }, { "absent", true } });
    EXPECT_EQ(scores, (WordScores { { "ship", "" }, { "sheep", "" }, { "dog", "1 0 0 d" } }));
    EXPECT_EQ(FormatWordScores(scores), "dog,1 0 0 d\nsheep,\nship,\n");
    EXPECT_FALSE(IsWordCompleted(scores, "ship", 10));
    EXPECT_FALSE(IsWordCompleted(scores, "never", 1));
    EXPECT_EQ(scores.count("never"), 0u);
}
