// Time from a play call on a sound file to the moment its first samples are
// handed to the device, with SDL's disk driver pacing the device in real
// time. The figure is the median over 50 plays; each play starts at another
// point of the device's period, as a click would.
#include "core/platform/SoundPlayer.h"

#include "support/WaveFiles.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>
#include <QtGlobal>

#include <chrono>
#include <random>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

struct Setup {
    QTemporaryDir dir;
    std::string word; // a word recording as the shipped ones: 22050 Hz mono
    std::string deviceFormat; // already in the device's format
    Setup()
    {
        word = dir.filePath("word.wav").toStdString();
        deviceFormat = dir.filePath("device.wav").toStdString();
        sonorith::test::WriteWav(word, 22050, 1, sonorith::test::ToneThenSilence(22050, 1, 13000, 2000));
        sonorith::test::WriteWav(deviceFormat, 44100, 2, sonorith::test::ToneThenSilence(44100, 2, 26000, 4000));
        qputenv("SDL_AUDIODRIVER", "disk");
        qputenv("SDL_DISKAUDIOFILE", dir.filePath("device.raw").toLocal8Bit());
    }
};

Setup& TheSetup()
{
    static Setup setup;
    return setup;
}

// untilPlayed false: only until the play call returns (reading and
// converting the file), the part of the wait that is not the device's period.
void PlayToFirstSamples(benchmark::State& state, const std::string& path, bool untilPlayed = true)
{
    static sonorith::SoundPlayer player; // 44100 Hz stereo, as a sound card
    static std::mt19937 random(7);
    std::uniform_int_distribution<int> pause(0, 12000);
    for (auto _ : state) {
        player.Stop();
        std::this_thread::sleep_for(std::chrono::microseconds(pause(random)));
        const auto start = Clock::now();
        if (!player.Play(path)) {
            state.SkipWithError("no sound device");
            break;
        }
        while (untilPlayed && player.PlayedFrames() == 0)
            std::this_thread::yield();
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
}

void WordRecording(benchmark::State& state)
{
    PlayToFirstSamples(state, TheSetup().word);
}

void FileInDeviceFormat(benchmark::State& state)
{
    PlayToFirstSamples(state, TheSetup().deviceFormat);
}

void WordRecordingCallOnly(benchmark::State& state)
{
    PlayToFirstSamples(state, TheSetup().word, false);
}

BENCHMARK(WordRecording)->UseManualTime()->Iterations(1)->Repetitions(50)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);
BENCHMARK(FileInDeviceFormat)->UseManualTime()->Iterations(1)->Repetitions(50)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);
BENCHMARK(WordRecordingCallOnly)->UseManualTime()->Iterations(1)->Repetitions(50)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    TheSetup();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
