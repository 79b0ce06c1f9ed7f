// Word playback of the word lists.
//  - Click to sound: from a list's PlayWord on a word whose recording is in
//    the second of its sound folders to the moment the first samples are
//    handed to the device (SDL's disk driver, pacing the device in real
//    time). Median over 50 plays, each starting at another point of the
//    device's period, as a click would.
//  - A recording's lookup (FindWaveFile) in a folder of 20,000 recordings,
//    after the first lookup has read the folder.
//  - The first word clicked in a folder of 20,000 recordings, which reads
//    the folder: from a list's PlayWord to the sound handed to the player,
//    beside the floor of reading the folder's names alone (min, median and
//    max of 9 rounds each, the folder listed afresh every round).
#include "core/platform/SoundPlayer.h"
#include "core/wordlist/SoundFolderIndex.h"
#include "gui/widgets/WordsListBox.h"

#include "support/WaveFiles.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtGlobal>

#include <algorithm>
#include <chrono>
#include <dirent.h>
#include <random>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

struct Setup {
    QTemporaryDir dir;
    std::string first; // the first sound folder: 4,000 other words
    std::string second; // the second: the played word
    std::string big; // 20,000 recordings with markup in their names
    Setup()
    {
        first = dir.filePath("BasicWords").toStdString();
        second = dir.filePath("AdvancedWords").toStdString();
        big = dir.filePath("Big").toStdString();
        for (const std::string& folder : { first, second, big })
            QDir().mkpath(QString::fromStdString(folder));
        for (int i = 0; i < 4000; ++i)
            QFile(QString::fromStdString(first + "/other" + std::to_string(i) + ".wav")).open(QIODevice::WriteOnly);
        // A word recording as the shipped ones: 22050 Hz mono, half a second.
        sonorith::test::WriteWav(second + "/chair.wav", 22050, 1, sonorith::test::ToneThenSilence(22050, 1, 9000, 2000));
        for (int i = 0; i < 20000; ++i) {
            const std::string name = "w" + std::to_string(i) + "[a]b{e}.wav";
            if (i == 12345)
                sonorith::test::WriteWav(big + "/" + name, 22050, 1, sonorith::test::ToneThenSilence(22050, 1, 9000, 2000));
            else
                QFile(QString::fromStdString(big + "/" + name)).open(QIODevice::WriteOnly);
        }
        qputenv("SDL_AUDIODRIVER", "disk");
        qputenv("SDL_DISKAUDIOFILE", dir.filePath("device.raw").toLocal8Bit());
        // A folder changed within the last two seconds is read again at each
        // lookup (its time stamp could still move): measure a settled folder.
        std::this_thread::sleep_for(std::chrono::milliseconds(2100));
    }
};

Setup& TheSetup()
{
    static Setup setup;
    return setup;
}

void ClickToSound(benchmark::State& state)
{
    static sonorith::SoundPlayer player; // 44100 Hz stereo, as a sound card
    static std::mt19937 random(7);
    std::uniform_int_distribution<int> pause(0, 12000);
    TWordsListBox list;
    list.SetSoundPlayer(&player);
    list.SetSoundsDirectories({ TheSetup().first, TheSetup().second });
    for (auto _ : state) {
        player.Stop();
        std::this_thread::sleep_for(std::chrono::microseconds(pause(random)));
        const auto start = Clock::now();
        list.PlayWord("[ai]ch[ai]r_ch[ai]r.wav-", true);
        if (list.GetPlayedWordPath().empty()) {
            state.SkipWithError("the word was not found");
            break;
        }
        while (player.PlayedFrames() == 0) {
            if (!player.IsPlaying() && Clock::now() - start > std::chrono::seconds(2)) {
                state.SkipWithError("no sound device");
                return;
            }
            std::this_thread::yield();
        }
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
}

void FindWaveFileIn20000(benchmark::State& state)
{
    const std::string folder = TheSetup().big + "/";
    sonorith::FindWaveFile(folder, "w0abe.wav", false); // the first lookup reads the folder
    std::mt19937 random(11);
    std::uniform_int_distribution<int> word(0, 19999);
    for (auto _ : state) {
        const std::string name = "W" + std::to_string(word(random)) + "ABE.wav";
        const std::string found = sonorith::FindWaveFile(folder, name, false);
        if (found.empty()) {
            state.SkipWithError("a recording was not found");
            break;
        }
        benchmark::DoNotOptimize(found);
    }
}

void FirstLookupIn20000(benchmark::State& state)
{
    const std::string folder = TheSetup().big + "/";
    for (auto _ : state) {
        sonorith::SoundFolderIndex::Shared().Clear();
        benchmark::DoNotOptimize(sonorith::FindWaveFile(folder, "w5abe.wav", false));
    }
}

// The floor of the first click: the folder's names read, nothing else.
void ReadFolderNamesFloor(benchmark::State& state)
{
    const std::string folder = TheSetup().big;
    for (auto _ : state) {
        std::vector<std::string> names;
        DIR* dir = ::opendir(folder.c_str());
        while (const dirent* e = ::readdir(dir))
            names.emplace_back(e->d_name);
        ::closedir(dir);
        benchmark::DoNotOptimize(names.data());
    }
}

void FirstWordClickedIn20000(benchmark::State& state)
{
    static sonorith::SoundPlayer player;
    TWordsListBox list;
    list.SetSoundPlayer(&player);
    list.SetSoundsDirectories({ TheSetup().big });
    for (auto _ : state) {
        state.PauseTiming();
        player.Stop();
        sonorith::SoundFolderIndex::Shared().Clear();
        state.ResumeTiming();
        list.PlayWord("w12345[a]b{e}.wav", true);
        if (list.GetPlayedWordPath().empty()) {
            state.SkipWithError("the word was not found");
            break;
        }
    }
}

BENCHMARK(ClickToSound)->UseManualTime()->Iterations(1)->Repetitions(50)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);
BENCHMARK(FindWaveFileIn20000)->Unit(benchmark::kMicrosecond);
BENCHMARK(FirstLookupIn20000)->Unit(benchmark::kMillisecond);
const auto kMin = [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); };
const auto kMax = [](const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); };
BENCHMARK(ReadFolderNamesFloor)->Iterations(1)->Repetitions(9)->ComputeStatistics("min", kMin)->ComputeStatistics("max", kMax)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);
BENCHMARK(FirstWordClickedIn20000)->Iterations(1)->Repetitions(9)->ComputeStatistics("min", kMin)->ComputeStatistics("max", kMax)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);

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
