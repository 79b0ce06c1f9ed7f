#include "core/app/SymbolDataLoader.h"

#include "core/platform/ThreadWeight.h"

#include <chrono>
#include <utility>

namespace sonorith {

namespace {

// The file's entries after those already in `target`: the first entry of a
// word wins, as if the file had been read into `target` itself.
void AddMissing(TranscriptionMap&& loaded, TranscriptionMap& target)
{
    if (target.empty()) {
        target = std::move(loaded);
        return;
    }
    target.reserve(target.size() + loaded.size());
    for (auto& [word, transcription] : loaded)
        target.try_emplace(word, std::move(transcription));
}

} // namespace

SymbolDataLoader::~SymbolDataLoader()
{
    if (m_load.valid())
        m_load.wait();
}

void SymbolDataLoader::Start(const std::string& ipaPath, const std::string& apaPath)
{
    if (Pending())
        return;
    m_load = std::async(std::launch::async, [ipaPath, apaPath] {
        // Read while the window starts: the window's thread paints first.
        LowerThisThreadsWeight(ThreadWeight::Low);
        Loaded loaded;
        loaded.ipaRead = LoadSymbolFile(ipaPath, loaded.ipa);
        loaded.apaRead = LoadSymbolFile(apaPath, loaded.apa);
        return loaded;
    });
}

bool SymbolDataLoader::Pending() const
{
    return m_load.valid();
}

bool SymbolDataLoader::Ready() const
{
    return Pending() && m_load.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

void SymbolDataLoader::CollectInto(TranscriptionMap& ipa, TranscriptionMap& apa)
{
    if (!Pending())
        return;
    Loaded loaded = m_load.get();
    if (loaded.ipaRead)
        AddMissing(std::move(loaded.ipa), ipa);
    if (loaded.apaRead)
        AddMissing(std::move(loaded.apa), apa);
}

} // namespace sonorith
