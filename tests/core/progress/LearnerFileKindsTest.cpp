// Every reader of a learner's files refuses, at once, what is not a regular
// file: a FIFO named like one would otherwise hold the window's thread in
// open() until some writer came, and a folder is no file to read. A file far
// larger than any such file is refused at once with a reason for the learner,
// or only the part of it that is kept is read.
#include "core/app/MacroFile.h"
#include "core/app/StartupFiles.h"
#include "core/audio/TimedPositions.h"
#include "core/audio/WordBreaks.h"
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
#include <cstdio>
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
    { "word set", "swords.lst",
        [](const std::string& p) {
            std::set<std::string> words;
            return !ReadWordSet(p, words) && words.empty();
        } },
    { "pending scores", "ann_word_score.csv.pending",
        [](const std::string& p) {
            WordScores session;
            std::set<std::string> reset;
            return !ReadPendingScores(p, session, reset);
        } },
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

namespace {

constexpr unsigned long long kHugeFile = 300ull << 20;

// What a reader made of a huge file: refused (with the reason it gives) or
// the items it kept.
struct HugeRead {
    bool read = false;
    std::string why;
    std::vector<std::string> kept;
};

struct HugeReader {
    const char* kind;
    const char* name;
    std::string head; // what the file starts with; the rest is a hole
    std::function<HugeRead(const std::string& path)> read;
    std::vector<std::string> kept; // what a reader that keeps the start keeps; empty: refused
    bool tellsWhy = true;          // a refusal comes with the reason for the learner
};

std::vector<HugeReader> HugeReaders()
{
    std::string addresses;
    std::vector<std::string> first50;
    for (std::size_t i = 0; i < 60; ++i) {
        const std::string address = "https://example.org/page" + std::to_string(i);
        addresses += address + "\n";
        if (i < AddressHistory::kMaxEntries)
            first50.push_back(address);
    }
    return {
        { "note", "12_14_2026.txt", "dear diary\n",
            [](const std::string& p) {
                HugeRead r;
                std::string bytes;
                r.read = ReadLearnerFile(p, bytes, kNoteFileLimit, &r.why);
                return r;
            },
            {} },
        { "score file", "ann_word_score.csv", "ship,12/14/2026,1,0,0\r\n",
            [](const std::string& p) {
                HugeRead r;
                WordScores scores;
                r.read = ReadWordScores(p, scores, &r.why);
                for (const auto& [word, record] : scores)
                    r.kept.push_back(word);
                return r;
            },
            {} },
        { "recognition records", "ship.rec", "ship\n",
            [](const std::string& p) {
                HugeRead r;
                r.read = ReadRecognitionRecords(p, r.kept, &r.why);
                return r;
            },
            {} },
        { "word list", "Intermediate.lst", "ship\r\nsheep\r\n",
            [](const std::string& p) {
                HugeRead r;
                r.read = ReadListEntries(p, r.kept, nullptr, &r.why);
                return r;
            },
            {} },
        { "bookmarks", "clip.lrc", "[00:01.50]Hi\n",
            [](const std::string& p) {
                HugeRead r;
                r.read = ReadLrcFile(p, r.kept, &r.why);
                return r;
            },
            {} },
        { "mistake notes", "ann_mistakes_student.csv", "word,note\nship,long i\n",
            [](const std::string& p) {
                HugeRead r;
                r.read = !ReadMistakeNotes(p).empty();
                return r;
            },
            {}, false },
        { "settings file", "tavrel.data", "[OTHER SETTINGS]\r\nInterval = 3\r\n",
            [](const std::string& p) {
                HugeRead r;
                Profile profile;
                r.read = profile.OpenForReading(p) == 0;
                r.why = profile.ErrorString();
                return r;
            },
            {} },
        { "word set", "swords.lst", "ship\r\n",
            [](const std::string& p) {
                HugeRead r;
                std::set<std::string> words;
                r.read = ReadWordSet(p, words, &r.why);
                r.kept.assign(words.begin(), words.end());
                return r;
            },
            {} },
        { "pending scores", "ann_word_score.csv.pending", "ship,1 0 0 12/14/2026\n,sheep\n",
            [](const std::string& p) {
                HugeRead r;
                WordScores session;
                std::set<std::string> reset;
                r.read = ReadPendingScores(p, session, reset, &r.why);
                for (const auto& [word, record] : session)
                    r.kept.push_back(word);
                return r;
            },
            {} },
        // A break file holds two numbers: a huge one holds no breaks.
        { "word-parts file", "ship.brk", "100 200",
            [](const std::string& p) {
                HugeRead r;
                r.read = ReadBreakFile(p) != WordBreakPair {};
                return r;
            },
            {}, false },
        // Only 50 addresses are kept: the start of the file is read.
        { "address history", "url_history.txt", addresses,
            [](const std::string& p) {
                HugeRead r;
                r.kept = AddressHistory::Load(p);
                r.read = !r.kept.empty();
                return r;
            },
            first50 },
    };
}

} // namespace

TEST(LearnerFileKinds, AFileFarLargerThanAnyRealOneIsRefusedOrOnlyWhatIsKeptIsRead)
{
    test::TempProgramFolder folder;
    for (const HugeReader& reader : HugeReaders()) {
        SCOPED_TRACE(reader.kind);
        const std::string path = folder.file(std::string("ann/") + reader.name);
        folder.write(std::string("ann/") + reader.name, "");
        test::WriteLargeFile(path, reader.head, kHugeFile);
        test::ResetPeakMemory();
        const long before = test::PeakMemoryKb();
        const auto start = std::chrono::steady_clock::now();
        const HugeRead got = reader.read(path);
        const auto took = std::chrono::steady_clock::now() - start;
        const long grown = test::PeakMemoryKb() - before;
        std::printf("[ figures  ] %s of 300 MB: %.3f s\n", reader.kind, std::chrono::duration<double>(took).count());
        // Reading it whole would take 300 MB and more, and seconds; what is
        // kept takes little, and a refusal is at once.
        EXPECT_LT(grown, 32 * 1024) << "kB taken by reading the file";
        EXPECT_LT(took, std::chrono::seconds(1));
        if (reader.kept.empty()) {
            EXPECT_FALSE(got.read);
            EXPECT_TRUE(got.kept.empty());
            // The reader that tells the learner says why, with the size.
            if (reader.tellsWhy) {
                EXPECT_NE(got.why.find("it is 300 MB"), std::string::npos) << got.why;
            }
        } else {
            EXPECT_EQ(got.kept, reader.kept);
        }
        struct stat info {};
        ASSERT_EQ(::stat(path.c_str(), &info), 0);
        EXPECT_EQ(std::uint64_t(info.st_size), kHugeFile) << "the file is left as it was";
    }
}

TEST(LearnerFileKinds, AnAddressHistoryCutInsideALineKeepsTheWholeLinesBeforeIt)
{
    // The read stops inside a UTF-8 letter of an address: that line is left
    // out, and the lines before it stay.
    test::TempProgramFolder folder;
    const std::string path = folder.file("ann/url_history.txt");
    folder.write("ann/url_history.txt", "");
    const std::size_t reach = AddressHistory::kMaxEntries * (AddressHistory::kMaxAddress + 2);
    const std::string site = "https://example.org/";
    const std::string first = site + "caf\xC3\xA9";
    const std::string filler = site + std::string(79, 'a');
    std::string bytes = first + "\n";
    while (reach - bytes.size() > 200)
        bytes += filler + "\n";
    const std::string last = site + std::string(reach - bytes.size() - 42, 'b');
    bytes += last + "\n";
    bytes += site + "\xC3\xA9\xC3\xA9\n"; // its first letter is cut after its first byte
    ASSERT_EQ(bytes.substr(reach - 1, 2), "\xC3\xA9");
    test::WriteLargeFile(path, bytes, kHugeFile);
    EXPECT_EQ(AddressHistory::Load(path), (std::vector<std::string> { first, filler, last }));
}
