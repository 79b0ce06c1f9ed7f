// Every reader of a learner's files refuses, at once, what is not a regular
// file: a FIFO named like one would otherwise hold the window's thread in
// open() until some writer came, and a folder is no file to read.
#include "core/app/MacroFile.h"
#include "core/app/Profile.h"
#include "core/audio/WaveData.h"
#include "core/platform/TextFile.h"
#include "core/progress/MistakeNotes.h"
#include "core/progress/RecognitionRecords.h"
#include "core/progress/WordScores.h"
#include "core/web/AddressHistory.h"
#include "core/wordlist/ExerciseWords.h"
#include "core/wordlist/LearningList.h"
#include "core/wordlist/SoundSources.h"
#include "core/wordlist/WordListFiles.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fcntl.h>
#include <functional>
#include <future>
#include <sys/stat.h>
#include <unistd.h>

using namespace sonorith;

namespace {

struct Reader {
    const char* kind;
    const char* name; // as the learner's file is named
    // True when the reader refused the file (read nothing from it).
    std::function<bool(const std::string& path)> refuses;
};

const Reader kReaders[] = {
    { "settings file", "ann.ini", [](const std::string& p) { Profile profile; return profile.OpenForReading(p) < 0; } },
    { "word-parts, bookmark and note files", "ship.brk",
        [](const std::string& p) { std::string bytes; return !ReadFileBytes(p, bytes); } },
    { "word list at log-in", "Beginner.lst",
        [](const std::string& p) {
            std::vector<std::string> entries;
            return !IsOverLargeWordList(p) && !ReadListEntries(p, entries) && entries.empty();
        } },
    { "learning list", "default.wrd",
        [](const std::string& p) {
            std::vector<std::string> items;
            return ReadLearningListFile(p, items) != LearningListRead::Ok;
        } },
    { "score file", "ann_word_score.csv", [](const std::string& p) { WordScores s; return !ReadWordScores(p, s); } },
    { "recognition records", "ship.rec",
        [](const std::string& p) {
            std::vector<std::string> records;
            return !ReadRecognitionRecords(p, records);
        } },
    { "mistake notes", "mistakes.txt", [](const std::string& p) { return ReadMistakeNotes(p).empty(); } },
    { "address history", "addresses.txt", [](const std::string& p) { return AddressHistory::Load(p).empty(); } },
    { "macro", "ann.mac", [](const std::string& p) { return !LoadMacroFile(p).ok; } },
    { "recording", "ship.wav",
        [](const std::string& p) {
            WaveHeader header;
            WaveSound sound;
            return !IsUsableRecording(p) && ReadWaveHeader(p, header) == WaveReadResult::Unreadable
                && ReadWave(p, sound) == WaveReadResult::Unreadable;
        } },
};

} // namespace

TEST(LearnerFileKinds, AFifoOrAFolderNamedLikeALearnersFileIsRefusedWithoutBlocking)
{
    test::TempProgramFolder folder;
    for (const Reader& reader : kReaders) {
        for (const bool fifo : { true, false }) {
            SCOPED_TRACE(std::string(reader.kind) + (fifo ? " as a FIFO" : " as a folder"));
            const std::string path = folder.file(std::string(fifo ? "fifo/" : "folder/") + reader.name);
            folder.write(std::string(fifo ? "fifo/" : "folder/") + "keep", "");
            ASSERT_EQ(fifo ? ::mkfifo(path.c_str(), 0600) : ::mkdir(path.c_str(), 0700), 0);
            auto refused = std::async(std::launch::async, [&] { return reader.refuses(path); });
            if (refused.wait_for(std::chrono::seconds(60)) != std::future_status::ready) {
                // Let the blocked reader go (a writer appears and leaves), then fail.
                const int writer = ::open(path.c_str(), O_RDWR | O_NONBLOCK);
                if (writer >= 0)
                    ::close(writer);
                ADD_FAILURE() << "the reader waited on the file";
            }
            EXPECT_TRUE(refused.get());
            fifo ? ::unlink(path.c_str()) : ::rmdir(path.c_str());
        }
    }
}
