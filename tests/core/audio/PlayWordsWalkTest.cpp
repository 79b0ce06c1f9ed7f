// The walk of an auto-play run: which words it makes current, in which order,
// and the sounds, parts, words and pauses it asks for; how it restarts, stops
// and waits when it has nothing to play.
#include "core/audio/PlayWordsWalk.h"

#include <gtest/gtest.h>

#include <atomic>
#include <ctime>
#include <functional>
#include <string>
#include <thread>
#include <vector>

using namespace sonorith;
using namespace std::chrono_literals;

namespace {

// A list that records what the run asks of it, as one line per event, and
// clears its playing flag once `limit` events were recorded (or when a
// hook says so).
class FakeList : public PlayWordsList {
public:
    // Row texts, read by the run through GetCount and GetItemText; hooks may replace them mid-run
    // to act as a refilled list.
    std::vector<std::string> items { "w0", "w1", "w2" };
    // Empty by default, which IsSelected reads as no row selected.
    std::vector<bool> selected;
    // One key by default, so every sound event in the logs reads play long_a_sound.
    std::vector<std::string> keys { "long_a_sound" };
    // Handed out as the current format; a hook changes it mid-run to make the walk start again.
    std::string format = "[a]";
    int soundRepeats = 1;
    int wordRepeats = 1;
    // An interval of 1 gives the wait 1000ms events; 0 leaves those timed pauses out altogether.
    int interval = 1;
    // Current row, with -1 for none in the type 1 and type 2 cases; in a shuffled run it picks the
    // position in the order to start from.
    int itemIndex = 0;
    // Number of events recorded before the playing flag is cleared; 14 unless a test sets it.
    std::size_t limit = 14;
    std::atomic<bool> playing { true };
    std::vector<std::string> log;
    // Runs after each event is recorded.
    std::function<void(const std::string&)> onEvent;

    bool IsPlayingWords() const override { return playing; }
    std::string GetCurrentFormat() const override { return format; }
    std::vector<std::string> GetVowelConsonantSound() const override { return keys; }
    int GetNumSoundRepeating() const override { return soundRepeats; }
    int GetNumRepeating() const override { return wordRepeats; }
    int GetInterval() const override { return interval; }
    int GetCount() const override { return int(items.size()); }
    // at() throws on a row outside the list, so a run that reads a removed row fails the test
    // instead of reading past the end.
    std::string GetItemText(int row) const override { return items.at(std::size_t(row)); }
    int GetItemIndex() const override { return itemIndex; }
    bool IsSelected(int row) const override
    {
        // Rows past the end of selected count as unselected.
        return std::size_t(row) < selected.size() && selected[std::size_t(row)];
    }
    void ShowPlayedWord(int row, const std::string& text) override
    {
        Record("show " + std::to_string(row) + " " + text);
    }
    bool PlayWord(const std::string& text) override
    {
        Record("play " + text);
        // Every word play reports success.
        return true;
    }
    void PlayParts(const std::string& text) override { Record("parts " + text); }

    // The hook runs before the limit check, so it sees, and may change, the list on the very event
    // that stops the run. The event that reaches the limit is still logged, and the expected logs
    // need the run to notice the cleared flag before it records anything more.
    void Record(const std::string& event)
    {
        log.push_back(event);
        if (onEvent)
            onEvent(event);
        if (log.size() >= limit)
            playing = false;
    }
};

// Pauses recorded instead of waited.
class FakePause : public PlayWordsPause {
public:
    explicit FakePause(FakeList& list)
        : m_list(list)
    {
    }
    // Records instead of sleeping and always returns true, so a test passes through any number of
    // pauses at once. Idle pauses are told apart from interval pauses by comparing with
    // kIdlePause.
    bool Wait(std::chrono::milliseconds time) override
    {
        m_list.Record(
            time == PlayWordsWalk::kIdlePause ? "idle" : "wait " + std::to_string(time.count()) + "ms");
        return true;
    }

private:
    FakeList& m_list;
};

// Runs one walk to its end on the calling thread and returns the list's log, which keeps growing
// if the same list is walked again. A random source is installed only when one is given.
std::vector<std::string> Walk(
    FakeList& list, int type, bool random = false, PlayWordsWalk::RandomSource source = {})
{
    FakePause pause(list);
    PlayWordsWalk walk(list, pause);
    walk.SetPlayType(type);
    walk.SetRandomOrder(random);
    if (source)
        walk.SetRandomSource(std::move(source));
    walk.Run();
    return list.log;
}

using Log = std::vector<std::string>;

} // namespace

TEST(PlayWordsWalk, RepeatCountsGiveTheSequencePerWord)
{
    struct Case {
        int sounds;
        int words;
        std::size_t limit;
        Log expected;
    };
    const Case cases[] = {
        // Interleaved: sound, pause, parts, word, pause.
        { 1, 1, 12,
            { "show 0 w0", "play long_a_sound", "wait 1000ms", "parts w0", "play w0", "wait 1000ms",
                "show 1 w1", "play long_a_sound", "wait 1000ms", "parts w1", "play w1", "wait 1000ms" } },
        // Sound first (none), then the word twice.
        { 0, 2, 14,
            { "show 0 w0", "parts w0", "play w0", "wait 1000ms", "parts w0", "play w0", "wait 1000ms",
                "show 1 w1", "parts w1", "play w1", "wait 1000ms", "parts w1", "play w1", "wait 1000ms" } },
        // Nothing to play: word after word becomes current, round the list,
        // with an idle pause between them instead of a busy loop.
        { 0, 0, 8, { "show 0 w0", "idle", "show 1 w1", "idle", "show 2 w2", "idle", "show 0 w0", "idle" } },
        // Sound first, twice, then the word once.
        { 2, 1, 9,
            { "show 0 w0", "play long_a_sound", "wait 1000ms", "play long_a_sound", "wait 1000ms", "parts w0",
                "play w0", "wait 1000ms", "show 1 w1" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.sounds) + "," + std::to_string(c.words));
        FakeList list;
        list.soundRepeats = c.sounds;
        list.wordRepeats = c.words;
        list.limit = c.limit;
        // Type 0 walks every word of the list in order from row 0, the default current index.
        EXPECT_EQ(Walk(list, 0), c.expected);
    }
}

TEST(PlayWordsWalk, AnIntervalOfZeroDoesNotPause)
{
    FakeList list;
    list.interval = 0;
    // Seven events reach into the second word: both waits of each word are gone and the other
    // events keep their order.
    list.limit = 7;
    EXPECT_EQ(Walk(list, 0),
        (Log { "show 0 w0", "play long_a_sound", "parts w0", "play w0", "show 1 w1", "play long_a_sound",
            "parts w1" }));
}

TEST(PlayWordsWalk, ShuffledOrderStartsAtTheCurrentIndexOfTheOrder)
{
    // Fisher-Yates with the draws 3, 0, 2, 1, 0 over six items gives 3 1 4 2 0 5.
    const std::vector<unsigned> draws { 3, 0, 2, 1, 0 };
    // at() throws on a sixth draw, so shuffling six items may take no more than five draws.
    auto source = [draws, i = std::size_t(0)]() mutable { return draws.at(i++); };
    // The draws fit taking, at each position from the front, the item that many places further on.
    // 3 swaps positions 0 and 3, 0 leaves position 1, 2 swaps positions 2 and 4, 1 swaps positions
    // 3 and 4, and 0 leaves position 4.
    EXPECT_EQ(PlayWordsWalk::PlayOrder(6, true, source), (std::vector<int> { 3, 1, 4, 2, 0, 5 }));
    // Without shuffling, the order is the rows as they stand.
    EXPECT_EQ(PlayWordsWalk::PlayOrder(4, false, source), (std::vector<int> { 0, 1, 2, 3 }));
    EXPECT_TRUE(PlayWordsWalk::PlayOrder(0, true, source).empty());

    FakeList list;
    list.items = { "w0", "w1", "w2", "w3", "w4", "w5" };
    // Index 4 is read as a position in the order, and the entry there is item 0.
    list.itemIndex = 4;
    list.soundRepeats = list.wordRepeats = 0;
    // Fourteen events are seven shows, each followed by an idle pause, since both repeat counts
    // are 0.
    list.limit = 14;
    Log shown;
    for (const std::string& event :
        Walk(list, 0, true, [draws, i = std::size_t(0)]() mutable { return draws.at(i++); }))
        if (event != "idle")
            shown.push_back(event);
    // The fifth entry of the order (item 0), not item 4; then round the order.
    EXPECT_EQ(shown,
        (Log { "show 0 w0", "show 5 w5", "show 3 w3", "show 1 w1", "show 4 w4", "show 2 w2", "show 0 w0" }));
}

TEST(PlayWordsWalk, AFormatChangeStartsTheWalkAgain)
{
    // Interleaved: the change is seen after the parts, before the word.
    FakeList list;
    list.limit = 14;
    // Changing the format while the parts of w1 play drops the rest of w1: the run goes back to
    // the first entry of the order and shows w0 again.
    list.onEvent = [&](const std::string& event) {
        if (event == "parts w1")
            list.format = "[A]x";
    };
    EXPECT_EQ(Walk(list, 0),
        (Log { "show 0 w0", "play long_a_sound", "wait 1000ms", "parts w0", "play w0", "wait 1000ms",
            "show 1 w1", "play long_a_sound", "wait 1000ms", "parts w1", "show 0 w0", "play long_a_sound",
            "wait 1000ms", "parts w0" }));

    // Sound first: seen before the next repetition of the word; a change of
    // letter case only is no change.
    FakeList second;
    second.soundRepeats = 0;
    second.wordRepeats = 2;
    second.limit = 10;
    second.onEvent = [&](const std::string& event) {
        if (event == "play w1")
            second.format = "[A]";
        if (event == "show 2 w2")
            second.format = "other";
    };
    EXPECT_EQ(Walk(second, 0, false),
        (Log { "show 0 w0", "parts w0", "play w0", "wait 1000ms", "parts w0", "play w0", "wait 1000ms",
            "show 1 w1", "parts w1", "play w1" }));
}

TEST(PlayWordsWalk, AStopEndsTheRunAfterTheSoundOrPauseInProgress)
{
    // The stop is made during the event itself, and the run records nothing after it, whether that
    // event was the sound, a pause, the parts or the word; for wait 1000ms it is the pause after
    // the sound, the first one logged.
    for (const std::string stopAt : { "play long_a_sound", "wait 1000ms", "parts w0", "play w0" }) {
        SCOPED_TRACE(stopAt);
        FakeList list;
        list.limit = 100;
        list.onEvent = [&](const std::string& event) {
            if (event == stopAt)
                list.playing = false;
        };
        const Log log = Walk(list, 0);
        EXPECT_EQ(log.back(), stopAt);
    }
}

TEST(PlayWordsWalk, SelectedWordsCurrentWordAndListSound)
{
    {
        SCOPED_TRACE("type 3 plays the selected words only");
        FakeList list;
        list.items = { "w0", "w1", "w2", "w3" };
        list.selected = { false, true, false, true };
        list.soundRepeats = list.wordRepeats = 0;
        // Each unselected row costs an idle pause and no show. A selected row is shown and then
        // idles, having nothing to play. After row 3 the walk comes round to row 1.
        list.limit = 8;
        EXPECT_EQ(Walk(list, 3),
            (Log { "idle", "show 1 w1", "idle", "idle", "show 3 w3", "idle", "idle", "show 1 w1" }));
    }
    {
        SCOPED_TRACE("type 3 without a selection steps without playing");
        FakeList list;
        list.limit = 5;
        EXPECT_EQ(Walk(list, 3), (Log(5, "idle")));
    }
    {
        SCOPED_TRACE("type 1 plays the current word over and over");
        FakeList list;
        list.itemIndex = 2;
        list.limit = 6;
        // Type 1 shows no word and plays no sound, only the parts, the word and its pause, over
        // and over.
        EXPECT_EQ(Walk(list, 1),
            (Log { "parts w2", "play w2", "wait 1000ms", "parts w2", "play w2", "wait 1000ms" }));
    }
    {
        SCOPED_TRACE("type 1 without a current word polls");
        FakeList list;
        list.itemIndex = -1;
        list.limit = 3;
        EXPECT_EQ(Walk(list, 1), (Log(3, "idle")));
    }
    {
        SCOPED_TRACE("type 2 plays the list's one sound");
        FakeList list;
        list.itemIndex = -1;
        list.limit = 4;
        // Type 2 plays the list's sound even with no current word, and shows no word.
        EXPECT_EQ(
            Walk(list, 2), (Log { "play long_a_sound", "wait 1000ms", "play long_a_sound", "wait 1000ms" }));
    }
    {
        SCOPED_TRACE("type 2 with several keys picks by the current index, none at -1");
        FakeList list;
        list.keys = { "k0", "k1" };
        list.itemIndex = 1;
        list.interval = 0;
        list.limit = 2;
        // With two keys the current index picks k1; at -1 the walk only idles, although SoundKey
        // on its own falls back to the first key.
        EXPECT_EQ(Walk(list, 2), (Log { "play k1", "play k1" }));
        FakeList none;
        none.keys = { "k0", "k1" };
        none.itemIndex = -1;
        none.interval = 0;
        none.limit = 2;
        EXPECT_EQ(Walk(none, 2), (Log { "idle", "idle" }));
    }
    {
        SCOPED_TRACE("an unknown type ends at once");
        FakeList list;
        // Both calls share one list and its log stays empty, so neither type records anything
        // before Run returns.
        EXPECT_TRUE(Walk(list, 4).empty());
        EXPECT_TRUE(Walk(list, -1).empty());
    }
}

TEST(PlayWordsWalk, SeveralOrNoSoundKeys)
{
    EXPECT_EQ(PlayWordsWalk::SoundKey({ "a", "b" }, 1), "b");
    // An index outside the keys, past the end or -1, falls back to the first key, and an empty key
    // list gives an empty key.
    EXPECT_EQ(PlayWordsWalk::SoundKey({ "a", "b" }, 5), "a");
    EXPECT_EQ(PlayWordsWalk::SoundKey({ "a", "b" }, -1), "a");
    EXPECT_EQ(PlayWordsWalk::SoundKey({}, 0), "");

    // Without keys the sound is left out and its pause with it.
    FakeList list;
    list.keys.clear();
    list.limit = 4;
    // Type 0 then goes straight from the show to the parts.
    EXPECT_EQ(Walk(list, 0), (Log { "show 0 w0", "parts w0", "play w0", "wait 1000ms" }));
}

TEST(PlayWordsWalk, ARefilledListEndsTheRun)
{
    {
        SCOPED_TRACE("shrunk below the next entry of the order");
        FakeList list;
        list.items = { "w0", "w1", "w2", "w3", "w4", "w5" };
        list.soundRepeats = list.wordRepeats = 0;
        list.onEvent = [&](const std::string& event) {
            if (event == "show 3 w3")
                list.items = { "x0", "x1", "x2", "x3" };
        };
        // Order 3 1 4 2 0 5: entry 4 is past the four items left.
        const std::vector<unsigned> draws { 3, 0, 2, 1, 0 };
        // After the shrink, position 1 is still below the four rows and its entry is item 1, now
        // x1. Position 2 holds entry 4, which is no row, so the run ends before the limit.
        EXPECT_EQ(Walk(list, 0, true, [draws, i = std::size_t(0)]() mutable { return draws.at(i++); }),
            (Log { "show 3 w3", "idle", "show 1 x1", "idle" }));
    }
    {
        SCOPED_TRACE("shrunk: the position wraps at the new count");
        FakeList list;
        list.soundRepeats = list.wordRepeats = 0;
        list.limit = 8;
        list.onEvent = [&](const std::string& event) {
            if (event == "show 1 w1")
                list.items = { "x0" };
        };
        // After the shrink, position 2 reaches the count of 1 and wraps to 0, and every later step
        // wraps again, so x0 is shown over and over until the limit.
        EXPECT_EQ(Walk(list, 0),
            (Log { "show 0 w0", "idle", "show 1 w1", "idle", "show 0 x0", "idle", "show 0 x0", "idle" }));
    }
    {
        SCOPED_TRACE("grown past the order drawn at the start");
        FakeList list;
        list.soundRepeats = list.wordRepeats = 0;
        list.onEvent = [&](const std::string& event) {
            if (event == "show 2 w2")
                list.items = { "x0", "x1", "x2", "x3" };
        };
        // Position 3 is below the new count of four, but the order drawn for three rows has no
        // entry there, so the run ends.
        EXPECT_EQ(Walk(list, 0), (Log { "show 0 w0", "idle", "show 1 w1", "idle", "show 2 w2", "idle" }));
    }
    {
        SCOPED_TRACE("empty at the start");
        FakeList list;
        list.items.clear();
        EXPECT_TRUE(Walk(list, 0).empty());
        // With no rows, type 0 and type 3 end without recording even an idle pause.
        EXPECT_TRUE(Walk(list, 3).empty());
    }
}

namespace {

// CPU time of the calling thread.
std::chrono::nanoseconds ThreadCpuTime()
{
    timespec t {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    // Only the calling thread's CPU time counts, so sleeps and blocked waits add nothing, while a
    // busy loop would add about the whole second. Both readings must therefore be taken on the
    // run's own thread, as they are below.
    return std::chrono::seconds(t.tv_sec) + std::chrono::nanoseconds(t.tv_nsec);
}

} // namespace

TEST(PlayWordsWalk, NothingToPlayWaitsWithoutSpinning)
{
    struct Case {
        const char* name;
        int type;
        std::function<void(FakeList&)> setUp;
    };
    const Case cases[] = {
        { "selected words, none selected", 3, [](FakeList&) {} },
        { "current word, none current", 1, [](FakeList& l) { l.itemIndex = -1; } },
        { "list sound, no keys", 2, [](FakeList& l) { l.keys.clear(); } },
        { "both repeat counts 0", 0, [](FakeList& l) { l.soundRepeats = l.wordRepeats = 0; } },
        { "empty list, current word", 1, [](FakeList& l) { l.items.clear(); } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeList list;
        // With no timed pauses, only the idle pause keeps each case from looping without a wait.
        list.interval = 0;
        // This is the largest size_t, so the limit never clears the playing flag and only the stop
        // request can end the run; the join below needs Run to return after that request.
        list.limit = std::size_t(-1);
        c.setUp(list);
        PlayWordsPause pause;
        std::chrono::nanoseconds cpu {};
        std::thread run([&] {
            const auto start = ThreadCpuTime();
            PlayWordsWalk walk(list, pause);
            walk.SetPlayType(c.type);
            walk.Run();
            cpu = ThreadCpuTime() - start;
        });
        std::this_thread::sleep_for(1s);
        // A stop request ends the pause in progress at once.
        pause.RequestStop();
        run.join();
        // A run that spun for the second would use far more than 50ms of CPU.
        EXPECT_LT(cpu, 50ms);
    }
}
