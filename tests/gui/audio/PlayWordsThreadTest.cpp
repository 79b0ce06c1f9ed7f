// The automatic playing thread on real parts: what it hands to the sound
// device (SDL's disk driver), the highlight and the observers it drives, and
// that it waits rather than spins.
#include "gui/widgets/PlayWordsThread.h"
#include "core/platform/SoundPlayer.h"
#include "core/wordlist/Observer.h"
#include "core/wordlist/WordsListSubject.h"
#include "gui/widgets/WordsListBox.h"

#include "support/TestSupport.h"
#include "support/WaveFiles.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QThread>

#include <algorithm>
#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <thread>

using namespace sonorith;
using namespace sonorith::test;
using namespace std::chrono_literals;

namespace {

constexpr int kRate = 44100;
constexpr int kChannels = 2;
constexpr int kFrames = 2205; // 50 ms

// Every sound is one constant sample value, so the device's output reads
// back as the names of the sounds in the order they played.
const std::vector<std::pair<std::string, std::int16_t>> kSounds {
    { "long_a_sound", 1000 },
    { "cake", 2000 },
    { "lake", 3000 },
    { "make", 4000 },
};

std::vector<std::string> SoundsPlayed(const Samples& samples)
{
    std::vector<std::string> names;
    std::int16_t value = 0;
    std::size_t run = 0;
    const auto flush = [&] {
        if (value == 0 || run == 0)
            return;
        for (const auto& [name, v] : kSounds) {
            if (v != value)
                continue;
            // Back-to-back plays of one sound join into one run.
            const std::size_t times = (run + kFrames / 2) / kFrames;
            for (std::size_t i = 0; i < times; ++i)
                names.push_back(name);
        }
    };
    for (std::size_t i = 0; i + 1 < samples.size(); i += kChannels) {
        if (samples[i] != value) {
            flush();
            value = samples[i];
            run = 0;
        }
        ++run;
    }
    flush();
    return names;
}

// Records, for each notification, the word and whether it ran on the GUI
// thread while the list was playing.
class Probe : public Observer {
public:
    void Update(Subject* subject) override
    {
        auto* list = dynamic_cast<WordsListSubject*>(subject);
        words.push_back(list ? list->GetCurrentWord() : "?");
        onGuiThread.push_back(QThread::currentThread() == QCoreApplication::instance()->thread());
    }
    std::vector<std::string> words;
    std::vector<bool> onGuiThread;
};

// Notes each change of a list's highlight, looking before every event the
// application delivers, so no state the GUI thread passes through is missed.
class HighlightRecorder : public QObject {
public:
    HighlightRecorder(const TWordsListBox& list, std::vector<int>& seen)
        : m_list(list)
        , m_seen(seen)
    {
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~HighlightRecorder() override { QCoreApplication::instance()->removeEventFilter(this); }

    bool eventFilter(QObject*, QEvent*) override
    {
        const int h = m_list.GetHighlightIndex();
        if (m_seen.empty() || m_seen.back() != h)
            m_seen.push_back(h);
        return false;
    }

private:
    const TWordsListBox& m_list;
    std::vector<int>& m_seen;
};

class PlayWordsThreadTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        qputenv("SDL_AUDIODRIVER", "disk");
        qputenv("SDL_DISKAUDIOFILE", QByteArray::fromStdString(m_folder.file("device.raw")));
        qunsetenv("SDL_DISKAUDIODELAY");
        for (const auto& [name, value] : kSounds) {
            m_folder.write("Sounds/" + name + ".wav", std::string());
            WriteWav(m_folder.file("Sounds/" + name + ".wav"), kRate, kChannels,
                Constant(kChannels, kFrames, value));
        }
        TPlayWordsThread::Register();
    }
    void TearDown() override
    {
        TWordsListBox::SetAutoPlayFactory({});
        qputenv("SDL_AUDIODRIVER", "dummy");
        qunsetenv("SDL_DISKAUDIOFILE");
    }

    void Configure(TWordsListBox& list, SoundPlayer& player)
    {
        list.SetSoundPlayer(&player);
        list.SetSoundsDirectories({ m_folder.file("Sounds") });
        for (const char* word : { "c[a]ke.wav", "l[a]ke.wav", "m[a]ke.wav" })
            list.AddWord(word, "", false, false);
        list.SetVowelConsonantSound("long_a_sound");
        list.SetInterval(0);
    }

    // Runs the GUI thread's events until `done` or a time-out.
    static void RunUntil(const std::function<bool()>& done)
    {
        const auto giveUp = std::chrono::steady_clock::now() + 20s;
        while (!done() && std::chrono::steady_clock::now() < giveUp)
            QTest::qWait(5);
    }

    Samples Output() const { return ReadRawSamples(m_folder.file("device.raw")); }

    TempProgramFolder m_folder;
};

// The sequence of one word repeated over and over from `start`.
std::vector<std::string> Expected(const std::vector<std::string>& perWord, std::size_t length)
{
    std::vector<std::string> out;
    const std::vector<std::string> words { "cake", "lake", "make" };
    for (std::size_t w = 0; out.size() < length; ++w)
        for (const std::string& step : perWord)
            out.push_back(step == "word" ? words[w % words.size()] : step);
    out.resize(length);
    return out;
}

} // namespace

TEST_F(PlayWordsThreadTest, RepeatCountsReachTheDeviceInOrder)
{
    struct Case {
        int sounds;
        int words;
        std::vector<std::string> perWord;
    };
    const Case cases[] = {
        { 1, 1, { "long_a_sound", "word" } },
        { 0, 2, { "word", "word" } },
        { 2, 1, { "long_a_sound", "long_a_sound", "word" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.sounds) + "," + std::to_string(c.words));
        Probe probe;
        {
            SoundPlayer player({ kRate, kChannels });
            TWordsListBox list;
            Configure(list, player);
            list.SetNumSoundRepeating(c.sounds);
            list.SetNumRepeating(c.words);
            list.Attach(&probe);
            list.StartPlayingWords(0);
            // Round the list once and into its first word again.
            RunUntil([&] { return probe.words.size() >= 4; });
            list.StopPlayingWords();
        }
        const std::vector<std::string> played = SoundsPlayed(Output());
        EXPECT_GE(played.size(), 3 * c.perWord.size());
        EXPECT_EQ(played, Expected(c.perWord, played.size()));
        EXPECT_EQ(std::vector<std::string>(probe.words.begin(), probe.words.begin() + 4),
            (std::vector<std::string> { "cake", "lake", "make", "cake" }));
    }
}

TEST_F(PlayWordsThreadTest, BothCountsZeroHighlightsWithoutPlaying)
{
    Probe probe;
    std::vector<int> highlights;
    {
        SoundPlayer player({ kRate, kChannels });
        TWordsListBox list;
        Configure(list, player);
        list.SetNumSoundRepeating(0);
        list.SetNumRepeating(0);
        list.Attach(&probe);
        // With nothing to play the run hands its words over faster than a poll
        // looks, and a loaded machine delivers several at once: look at the
        // highlight before every event the GUI thread handles instead.
        HighlightRecorder recorder(list, highlights);
        list.StartPlayingWords(0);
        RunUntil([&] { return probe.words.size() >= 4; });
        QTest::qWait(20);
        list.StopPlayingWords();
        EXPECT_EQ(list.GetHighlightIndex(), -1);
    }
    EXPECT_TRUE(SoundsPlayed(Output()).empty());
    EXPECT_EQ(std::vector<std::string>(probe.words.begin(), probe.words.begin() + 4),
        (std::vector<std::string> { "cake", "lake", "make", "cake" }));
    // Each word is made current and highlighted in turn.
    const std::vector<int> walk { 0, 1, 2, 0 };
    EXPECT_TRUE(
        std::search(highlights.begin(), highlights.end(), walk.begin(), walk.end()) != highlights.end());
}

// The observers run on the GUI thread while the run is still playing.
TEST_F(PlayWordsThreadTest, ObserversRunOnTheGuiThreadWhileItPlays)
{
    Probe probe;
    SoundPlayer player({ kRate, kChannels });
    TWordsListBox list;
    Configure(list, player);
    list.SetNumSoundRepeating(1);
    list.SetNumRepeating(1);
    list.Attach(&probe);
    bool playingWhenTold = true;
    list.StartPlayingWords(0);
    RunUntil([&] {
        if (!probe.words.empty())
            playingWhenTold = playingWhenTold && list.IsPlayingWords();
        return probe.words.size() >= 3;
    });
    list.StopPlayingWords();
    ASSERT_GE(probe.onGuiThread.size(), 3u);
    EXPECT_EQ(std::count(probe.onGuiThread.begin(), probe.onGuiThread.end(), false), 0);
    EXPECT_TRUE(playingWhenTold);
}

TEST_F(PlayWordsThreadTest, ShuffledWalkStartsAtTheFifthEntryOfTheOrder)
{
    SoundPlayer player({ kRate, kChannels });
    TWordsListBox list;
    list.SetSoundPlayer(&player);
    for (const char* word : { "a0", "a1", "a2", "a3", "a4", "a5" })
        list.AddWord(word, "", false, false);
    list.SetItemIndex(4);
    list.SetNumSoundRepeating(0);
    list.SetNumRepeating(0);
    Probe probe;
    list.Attach(&probe);
    // The list's flag only: the run below is made by hand, with fixed draws.
    TWordsListBox::SetAutoPlayFactory({});
    list.StartPlayingWords(0);
    TPlayWordsThread thread(true);
    thread.SetListBox(&list);
    thread.SetPlayingWordsRandomly(true);
    const std::vector<unsigned> draws { 3, 0, 2, 1, 0 }; // order 3 1 4 2 0 5
    thread.SetRandomSource([draws, i = std::size_t(0)]() mutable { return draws.at(i++); });
    thread.Resume();
    RunUntil([&] { return probe.words.size() >= 3; });
    list.StopPlayingWords();
    thread.RequestStop();
    thread.Wait();
    EXPECT_EQ(std::vector<std::string>(probe.words.begin(), probe.words.begin() + 3),
        (std::vector<std::string> { "a0", "a5", "a3" }));
}

// Nothing to play: the thread waits; over a second it uses next to no
// processor time.
TEST_F(PlayWordsThreadTest, NothingToPlayDoesNotSpin)
{
    struct Case {
        const char* name;
        int type;
        std::function<void(TWordsListBox&)> setUp;
    };
    const Case cases[] = {
        { "selected words, none selected", 3, [](TWordsListBox&) {} },
        { "current word, none current", 1, [](TWordsListBox& l) { l.SetItemIndex(-1); } },
        { "list sound, no sound keys", 2, [](TWordsListBox& l) { l.SetVowelConsonantSound(""); } },
        { "current word, empty list", 1, [](TWordsListBox& l) { l.Clear(); } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SoundPlayer player({ kRate, kChannels });
        TWordsListBox list;
        Configure(list, player);
        list.SetMultiSelect(true);
        c.setUp(list);
        const auto cpu = [] {
            rusage usage {};
            getrusage(RUSAGE_SELF, &usage);
            return std::chrono::seconds(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
                + std::chrono::microseconds(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec);
        };
        list.StartPlayingWords(c.type);
        const auto before = cpu();
        std::this_thread::sleep_for(1s);
        const auto used = cpu() - before;
        list.StopPlayingWords();
        EXPECT_LT(used, 100ms);
    }
}

// A run that sits in a word's parts and a long interval is replaced at once:
// the window hands the old run to the new one instead of waiting for it, the
// old run's pause ends at the stop request, and the new run plays.
TEST_F(PlayWordsThreadTest, ReplacingARunInItsPartsDoesNotHoldTheWindow)
{
    m_folder.write("Ann/cake.brk", "1200 1800");
    SoundPlayer player({ kRate, kChannels });
    Probe probe;
    {
        TWordsListBox list;
        Configure(list, player);
        list.SetNumSoundRepeating(0);
        list.SetNumRepeating(1);
        list.SetUserPathInfo(m_folder.file("Ann"));
        list.SetPlayParts(true);
        // Far longer than any test may run: a window that waited would hang.
        list.SetInterval(3600);
        list.SetItemIndex(0);
        list.StartPlayingWords(1);
        // The run is in its parts once the first part reached the device.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                const std::vector<std::string> played = SoundsPlayed(Output());
                return std::find(played.begin(), played.end(), "cake") != played.end();
            },
            30000));
        list.SetPlayParts(false);
        list.Attach(&probe);
        QElapsedTimer clock;
        clock.start();
        list.StartPlayingWords(0);
        ::testing::Test::RecordProperty("replace_ms", int(clock.elapsed()));
        // The new run shows its first word; the old one has ended by then.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !probe.words.empty(); }, 30000));
        // The stop ends the new run's hour-long pause as well.
        list.StopPlayingWords();
    }
    ASSERT_FALSE(probe.words.empty());
    EXPECT_EQ(probe.words[0], "cake");
}

// The learner's folder is set from the window while a run reads it for the
// break files (this test is meant for the thread checker's build).
TEST_F(PlayWordsThreadTest, TheLearnerFolderChangesWhileARunReadsIt)
{
    m_folder.write("Ann/cake.brk", "1200 1800");
    m_folder.write("Bob/cake.brk", "1300 1800");
    SoundPlayer player({ kRate, kChannels });
    TWordsListBox list;
    Configure(list, player);
    list.SetPlayParts(true);
    list.SetItemIndex(0);
    list.StartPlayingWords(1);
    int sets = 0;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            list.SetUserPathInfo(m_folder.file(++sets % 2 ? "Ann" : "Bob"));
            const std::vector<std::string> played = SoundsPlayed(Output());
            return std::count(played.begin(), played.end(), "cake") >= 2;
        },
        30000));
    list.StopPlayingWords();
}
