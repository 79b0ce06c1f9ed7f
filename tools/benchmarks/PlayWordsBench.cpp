// Automatic playing, word to word.
//  - SoundAlone (the floor): a blocking play of one word recording on the
//    device (SDL's disk driver, pacing the device in real time).
//  - AutoPlayStep: one step of a list's automatic playing from word to word
//    (interval 0, each word once, no model sound): the time from one word's
//    report to the next, over five steps, as the main window sees them.
// The step's cost is AutoPlayStep minus SoundAlone.
#include "core/platform/SoundPlayer.h"
#include "core/wordlist/Observer.h"
#include "gui/widgets/PlayWordsThread.h"
#include "gui/widgets/WordsListBox.h"

#include "support/WaveFiles.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>

#include <chrono>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kWords = 6;

struct Setup {
    QTemporaryDir dir;
    std::string folder;
    Setup()
    {
        folder = dir.path().toStdString();
        // Word recordings as the shipped ones: 22050 Hz mono, 0.2 s.
        for (int i = 0; i < kWords; ++i)
            sonorith::test::WriteWav(folder + "/word" + std::to_string(i) + ".wav", 22050, 1,
                sonorith::test::ToneThenSilence(22050, 1, 4410, 0));
        qputenv("SDL_AUDIODRIVER", "disk");
        qputenv("SDL_DISKAUDIOFILE", dir.filePath("device.raw").toLocal8Bit());
    }
};

Setup& TheSetup()
{
    static Setup setup;
    return setup;
}

sonorith::SoundPlayer& Player()
{
    static sonorith::SoundPlayer player;
    return player;
}

void SoundAlone(benchmark::State& state)
{
    const std::string path = TheSetup().folder + "/word0.wav";
    for (auto _ : state) {
        const auto start = Clock::now();
        Player().PlaySync(path);
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
}

class Times : public Observer {
public:
    void Update(Subject*) override { times.push_back(Clock::now()); }
    std::vector<Clock::time_point> times;
};

void AutoPlayStep(benchmark::State& state)
{
    TPlayWordsThread::Register();
    for (auto _ : state) {
        Times seen;
        {
            TWordsListBox list;
            list.SetSoundPlayer(&Player());
            list.SetSoundsDirectories({ TheSetup().folder });
            for (int i = 0; i < kWords; ++i)
                list.AddWord("word" + std::to_string(i) + ".wav", "", false, false);
            list.SetInterval(0);
            list.SetNumSoundRepeating(0);
            list.SetNumRepeating(1);
            list.Attach(&seen);
            list.StartPlayingWords(0);
            const auto giveUp = Clock::now() + std::chrono::seconds(10);
            while (seen.times.size() < kWords && Clock::now() < giveUp) {
                QCoreApplication::processEvents();
                std::this_thread::sleep_for(std::chrono::microseconds(100));
            }
            list.StopPlayingWords();
        }
        if (seen.times.size() < kWords) {
            state.SkipWithError("the list did not play");
            return;
        }
        state.SetIterationTime(
            std::chrono::duration<double>(seen.times.back() - seen.times.front()).count() / (kWords - 1));
    }
}

BENCHMARK(SoundAlone)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(20)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(AutoPlayStep)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(8)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TheSetup();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
