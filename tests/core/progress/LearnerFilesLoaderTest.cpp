#include "core/progress/LearnerFilesLoader.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>

using namespace sonorith;

namespace {

TEST(LearnerFilesLoader, ReadsTheScoresAndEachFolderOnceAndWakesTheCallerWhenTheyCanBeTaken)
{
    test::TempProgramFolder folder;
    folder.write("ann_word_score.csv", "ship,3 1 0 12/1/2026\nbread,12 0 0 11/30/2026\n");
    folder.write("ann/Sounds/ship.wav", "RIFF");
    folder.write("ann/Sounds/bread.wav", "RIFF");
    folder.write("ann/Sounds/notes.txt", "not a recording");
    const std::string sounds = folder.file("ann/Sounds");

    std::mutex mutex;
    std::condition_variable woken;
    bool done = false;
    LearnerFilesLoader loader;
    // The same folder twice (the lists and the calendar name it alike).
    loader.Start(folder.file("ann_word_score.csv"), { sounds, sounds, folder.file("none") }, [&] {
        std::lock_guard<std::mutex> lock(mutex);
        done = true;
        woken.notify_all();
    });
    {
        std::unique_lock<std::mutex> lock(mutex);
        ASSERT_TRUE(woken.wait_for(lock, std::chrono::seconds(60), [&] { return done; }));
    }
    // A caller woken finds the files ready: it never goes back to sleep on them.
    EXPECT_TRUE(loader.Ready());

    const LearnerFilesLoader::Files files = loader.Take();
    EXPECT_FALSE(loader.Pending());
    WordScores scores;
    ASSERT_TRUE(ReadWordScores(folder.file("ann_word_score.csv"), scores));
    EXPECT_EQ(files.scores, scores);
    EXPECT_TRUE(files.scores_unreadable.empty());
    ASSERT_EQ(files.recordings.size(), 2u);
    const std::vector<SoundFile>& listed = files.recordings.at(sounds);
    const std::vector<SoundFile> expected = FindSoundFiles(sounds, "*.wav");
    ASSERT_EQ(listed.size(), 2u);
    for (std::size_t i = 0; i < listed.size(); ++i) {
        EXPECT_EQ(listed[i].name, expected[i].name);
        EXPECT_EQ(listed[i].folder, sounds);
        EXPECT_EQ(listed[i].day, expected[i].day);
    }
    EXPECT_TRUE(files.recordings.at(folder.file("none")).empty());

    // Nothing pending: nothing to take.
    EXPECT_TRUE(loader.Take().recordings.empty());
}

TEST(LearnerFilesLoader, AScoreFileThatCannotBeReadIsToldAsReadingItIs)
{
    struct Case {
        const char* name;
        bool there; // a folder stands where the file should be
        bool told;
    } cases[]
        = { { "a learner's first day: no file", false, false }, { "a folder in its place", true, true } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempProgramFolder folder;
        if (c.there)
            folder.write("ann_word_score.csv/x", "");
        LearnerFilesLoader loader;
        loader.Start(folder.file("ann_word_score.csv"), {});
        const LearnerFilesLoader::Files files = loader.Take();
        WordScores scores;
        std::string why;
        ReadWordScores(folder.file("ann_word_score.csv"), scores, &why);
        EXPECT_TRUE(files.scores.empty());
        EXPECT_EQ(files.scores_unreadable, why);
        EXPECT_EQ(!files.scores_unreadable.empty(), c.told);
    }
}

} // namespace
