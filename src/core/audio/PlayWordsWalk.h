#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace sonorith {

// What a run of automatic playing uses of its word list. The run calls it
// from its own thread: reads see the list as it was last shown, and changes
// (the current item, the highlight, the observers) reach the list on the
// thread that owns it.
class PlayWordsList {
public:
    virtual ~PlayWordsList() = default;

    // The playing flag: the run goes on while it is set.
    virtual bool IsPlayingWords() const = 0;
    virtual std::string GetCurrentFormat() const = 0;
    virtual std::vector<std::string> GetVowelConsonantSound() const = 0;
    virtual int GetNumSoundRepeating() const = 0;
    virtual int GetNumRepeating() const = 0;
    // Whole seconds.
    virtual int GetInterval() const = 0;
    virtual int GetCount() const = 0;
    virtual std::string GetItemText(int row) const = 0;
    virtual int GetItemIndex() const = 0;
    virtual bool IsSelected(int row) const = 0;

    // Makes the row the current item, tells the observers its text and
    // highlights it.
    virtual void ShowPlayedWord(int row, const std::string& itemText) = 0;
    // Plays the sound named after the text and returns when it has ended;
    // false when there was nothing to play.
    virtual bool PlayWord(const std::string& text) = 0;
    // Plays the word in its parts when the list's play-parts option is on.
    virtual void PlayParts(const std::string& itemText) = 0;
};

// The run's pauses: a wait that a stop request ends at once, so a replaced
// run ends without sitting out its interval.
class PlayWordsPause {
public:
    virtual ~PlayWordsPause() = default;
    // Waits `time`; false when a stop was requested (before or during it).
    virtual bool Wait(std::chrono::milliseconds time);
    void RequestStop();
    bool StopRequested() const;

private:
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_stop = false;
};

// The walk of one auto-play run over a list: which words become current, in
// which order, and the sequence of model sounds, parts, words and pauses the
// repeat counts ask for.
//
// Play types: 0 every item in play order, 1 the current item over and over,
// 2 the list's model sound over and over, 3 the selected items in play
// order; any other type ends the run at once.
class PlayWordsWalk {
public:
    // Draws a random number in [0, RAND_MAX]-like range for the shuffle.
    using RandomSource = std::function<unsigned()>;

    // A step that played nothing and paused not at all waits this long before
    // the next, so a list with nothing to play never keeps a processor busy.
    static constexpr std::chrono::milliseconds kIdlePause { 100 };

    PlayWordsWalk(PlayWordsList& list, PlayWordsPause& pause);

    void SetPlayType(int type) { m_play_type = type; }
    void SetRandomOrder(bool random) { m_random = random; }
    // The shuffle's numbers; by default a generator seeded from the clock.
    void SetRandomSource(RandomSource source) { m_random_source = std::move(source); }

    // Runs until the list's playing flag is cleared, a stop is requested, or
    // (types 0 and 3) the play position falls outside the list.
    void Run();

    // The play order of `count` items: 0..count-1, shuffled Fisher-Yates
    // style when `random`.
    static std::vector<int> PlayOrder(int count, bool random, const RandomSource& source);
    // The model sound of a list with `keys` for a word at `index`: the key at
    // that index when there is one, else the first key; empty without keys.
    static std::string SoundKey(const std::vector<std::string>& keys, int index);

private:
    bool Playing() const;
    // Plays the text; true when it took the run's time (a sound played).
    bool Play(const std::string& text);
    // Waits the list's interval; true when there was one to wait.
    bool WaitInterval();
    void RunWalk();
    // One word of a walk; false when the walk must start again at the top.
    bool PlayItem(int row, int position, const std::string& format, bool& acted);
    void RunCurrentWord();
    void RunListSound();
    void IdleWhenNothingHappened(bool acted);

    PlayWordsList& m_list;
    PlayWordsPause& m_pause;
    int m_play_type = 0;
    bool m_random = false;
    RandomSource m_random_source;
    // The list's sound keys as they were when the run began.
    std::vector<std::string> m_keys;
};

} // namespace sonorith
