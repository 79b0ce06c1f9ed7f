#pragma once

#include "core/app/StartupFiles.h"

#include <future>
#include <string>

namespace sonorith {

// Reads the two symbol data files (IPA and APA) on a worker thread, so that
// the learner does not wait for them after logging in: the load starts
// before the start-up dialog shows and is collected where the maps are
// filled. The worker fills maps of its own; the main window's maps are only
// touched by the thread that collects them, after the worker has ended, so
// nothing is shared while the load runs.
class SymbolDataLoader {
public:
    SymbolDataLoader() = default;
    // Waits for a load still running (its files are read to the end).
    ~SymbolDataLoader();
    SymbolDataLoader(const SymbolDataLoader&) = delete;
    SymbolDataLoader& operator=(const SymbolDataLoader&) = delete;

    // Starts reading both files. While a load is pending (started and not
    // collected yet) a further Start changes nothing.
    void Start(const std::string& ipaPath, const std::string& apaPath);
    bool Pending() const;
    // The pending load has ended: collecting it does not wait.
    bool Ready() const;

    // Waits for the pending load to end and adds what it read to the maps;
    // entries the maps hold already win over those of the files, and a file
    // that could not be read leaves its map as it was. Without a pending load
    // nothing changes. An error of the worker (out of memory) is raised here.
    void CollectInto(TranscriptionMap& ipa, TranscriptionMap& apa);

private:
    struct Loaded {
        bool ipaRead = false;
        bool apaRead = false;
        TranscriptionMap ipa;
        TranscriptionMap apa;
    };
    std::future<Loaded> m_load;
};

} // namespace sonorith
