#pragma once

#include <functional>
#include <memory>

class TWordsListBox;

// One run of a word list's automatic playing, on a thread of its own. The
// list starts a run, and before it starts another (or goes) asks the old one
// to stop and waits until it has ended, so no run ever touches a list after
// it was replaced.
class AutoPlayRun {
public:
    virtual ~AutoPlayRun() = default;
    // Asks the run to end; returns at once.
    virtual void RequestStop() = 0;
    // Returns when the run's thread has ended.
    virtual void Wait() = 0;
};

// Makes and starts a run for a list with a play type and the random-order
// option.
using AutoPlayFactory = std::function<std::unique_ptr<AutoPlayRun>(TWordsListBox& list, int playType, bool random)>;
