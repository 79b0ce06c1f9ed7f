#pragma once

#include "core/progress/WordScores.h"
#include "core/wordlist/WordListFiles.h"

#include <functional>
#include <future>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace sonorith {

// Reads the learner's score file and lists the recordings ("*.wav") of the
// learner's sound folders on a worker thread. A learner with thousands of
// recordings waits for these more than for anything else the log-in reads;
// started as soon as the learner is known, the reading goes on while the
// window closes the dialog and paints, and the window takes what was read.
// The worker fills data of its own, handed over whole once it has ended:
// nothing is shared while it runs.
class LearnerFilesLoader {
public:
    struct Files {
        std::string score_path; // empty: no score file was read
        WordScores scores;
        std::string scores_unreadable; // as ReadWordScores gives it
        // Each folder's recordings as FindSoundFiles lists them, by the
        // folder's name as given.
        std::map<std::string, std::vector<SoundFile>> recordings;
    };

    LearnerFilesLoader() = default;
    // Waits for a read still running.
    ~LearnerFilesLoader();
    LearnerFilesLoader(const LearnerFilesLoader&) = delete;
    LearnerFilesLoader& operator=(const LearnerFilesLoader&) = delete;

    // Starts reading the score file at `scorePath` (none when empty) and
    // listing `folders`; `done` is called on the worker once what it read
    // can be taken, so the caller can wake the thread that waits. While a read is pending, a
    // further Start changes nothing.
    void Start(const std::string& scorePath, const std::vector<std::string>& folders,
        std::function<void()> done = {});
    bool Pending() const;
    // The pending read has ended: taking it does not wait.
    bool Ready() const;
    // Waits for the pending read and hands over what it read; without one,
    // empty Files. An error of the worker (out of memory) is raised here.
    Files Take();

private:
    std::future<Files> m_read;
    std::thread m_worker;
};

} // namespace sonorith
