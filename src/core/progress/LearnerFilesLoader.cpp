#include "core/progress/LearnerFilesLoader.h"

#include <chrono>
#include <exception>
#include <utility>

namespace sonorith {

namespace {

LearnerFilesLoader::Files ReadLearnerFiles(
    const std::string& scorePath, const std::vector<std::string>& folders)
{
    LearnerFilesLoader::Files files;
    files.score_path = scorePath;
    if (!scorePath.empty())
        ReadWordScores(scorePath, files.scores, &files.scores_unreadable);
    for (const std::string& folder : folders)
        if (!files.recordings.count(folder))
            files.recordings[folder] = FindSoundFiles(folder, "*.wav");
    return files;
}

} // namespace

LearnerFilesLoader::~LearnerFilesLoader()
{
    if (m_worker.joinable())
        m_worker.join();
}

void LearnerFilesLoader::Start(
    const std::string& scorePath, const std::vector<std::string>& folders, std::function<void()> done)
{
    if (Pending())
        return;
    if (m_worker.joinable())
        m_worker.join();
    std::promise<Files> promise;
    m_read = promise.get_future();
    m_worker
        = std::thread([promise = std::move(promise), scorePath, folders, done = std::move(done)]() mutable {
              try {
                  promise.set_value(ReadLearnerFiles(scorePath, folders));
              } catch (...) {
                  promise.set_exception(std::current_exception());
              }
              // After the value is set: the woken thread finds it ready.
              if (done)
                  done();
          });
}

bool LearnerFilesLoader::Pending() const
{
    return m_read.valid();
}

bool LearnerFilesLoader::Ready() const
{
    return Pending() && m_read.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

LearnerFilesLoader::Files LearnerFilesLoader::Take()
{
    if (!Pending())
        return {};
    Files files = m_read.get();
    m_worker.join();
    return files;
}

} // namespace sonorith
