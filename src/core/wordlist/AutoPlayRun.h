#pragma once

#include <functional>
#include <memory>

class TWordsListBox;

// One run of a word list's automatic playing, on a thread of its own. A list
// that starts another run (or goes) asks the old one to stop and hands it to
// the new run, which waits on its own thread until the old one has ended: the
// window never waits for a run, and two runs never play over each other.
class AutoPlayRun {
public:
    virtual ~AutoPlayRun() = default;
    // Asks the run to end, cutting the sound it is playing; returns at once.
    virtual void RequestStop() = 0;
    // Returns when the run's thread has ended.
    virtual void Wait() = 0;
};

// Makes and starts a run for a list with a play type and the random-order
// option; `previous` (may be null) is the run it replaces, already asked to
// stop: the new run waits for it to end before it plays.
using AutoPlayFactory = std::function<std::unique_ptr<AutoPlayRun>(
    TWordsListBox& list, int playType, bool random, std::unique_ptr<AutoPlayRun> previous)>;
