#pragma once

#include "core/audio/PlayWordsWalk.h"
#include "core/wordlist/AutoPlayRun.h"

#include <QThread>

#include <atomic>
#include <memory>

class TWordsListBox;

// The automatic playing of one word list, on a thread of its own at a
// priority one step below normal: walks the list's words, plays each with
// the list's model sound and pauses as the list's repeat counts and interval
// say, until the list's playing flag is cleared or the list replaces it.
// It never touches the list's window: it reads what the list last showed
// and hands the word it plays back to the GUI thread.
class TPlayWordsThread : public QThread, public AutoPlayRun {
    Q_OBJECT
public:
    // A thread created suspended runs only after Resume.
    explicit TPlayWordsThread(bool createSuspended);
    ~TPlayWordsThread() override;

    void SetListBox(TWordsListBox* list) { m_list = list; }
    void SetPlayingWordsRandomly(bool random) { m_random = random; }
    void SetPlayType(int type) { m_play_type = type; }
    // The run this one replaces: waited for on this thread before playing.
    void SetPrevious(std::unique_ptr<AutoPlayRun> previous) { m_previous = std::move(previous); }
    // The shuffle's numbers (tests fix them); by default seeded from the clock.
    void SetRandomSource(sonorith::PlayWordsWalk::RandomSource source)
    {
        m_random_source = std::move(source);
    }
    void Resume();

    void RequestStop() override;
    void Wait() override;

    // Makes every word list start its runs on this thread class.
    static void Register();

protected:
    void run() override { Execute(); }
    void Execute();

private:
    TWordsListBox* m_list = nullptr;
    int m_play_type = 0;
    bool m_random = false;
    sonorith::PlayWordsWalk::RandomSource m_random_source;
    sonorith::PlayWordsPause m_pause;
    std::unique_ptr<AutoPlayRun> m_previous;
    std::atomic<bool> m_sounding { false };
};
