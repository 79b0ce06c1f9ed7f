// The learner's record-stop-play round trip: from the stop (which saves the
// recording whole) to the first samples of the recording at the device,
// beside a play of an already saved recording alone (the floor). SDL's disk
// driver stands in for the microphone and the sound card, in real time.
#include "core/platform/SoundPlayer.h"
#include "core/platform/WaveRecorder.h"

#include "support/WaveFiles.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>
#include <QtGlobal>

#include <chrono>
#include <memory>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

// The microphone's input, the saved recording, and the player, opened once
// the disk driver is chosen.
struct Setup {
    QTemporaryDir dir;
    std::string saved;
    std::unique_ptr<sonorith::SoundPlayer> player;
    Setup()
    {
        // Three seconds of "voice".
        const auto voice = sonorith::test::ToneThenSilence(44100, 1, 3 * 44100, 0, 8000, 220.0);
        QFile mic(dir.filePath("mic.raw"));
        mic.open(QIODevice::WriteOnly);
        mic.write(reinterpret_cast<const char*>(voice.data()), qint64(voice.size() * sizeof(std::int16_t)));
        mic.close();
        saved = dir.filePath("voice.wav").toStdString();
        qputenv("SDL_AUDIODRIVER", "disk");
        qputenv("SDL_DISKAUDIOFILEIN", mic.fileName().toLocal8Bit());
        qputenv("SDL_DISKAUDIOFILE", dir.filePath("device.raw").toLocal8Bit());
        player = std::make_unique<sonorith::SoundPlayer>();
    }

    // Plays the saved recording; false (the run marked) without a device.
    bool PlayToFirstSamples(benchmark::State& state)
    {
        if (!player->Play(saved)) {
            state.SkipWithError("no sound device");
            return false;
        }
        while (player->PlayedFrames() == 0)
            std::this_thread::yield();
        return true;
    }
};

Setup& TheSetup()
{
    static Setup setup;
    return setup;
}

void StopSaveAndPlay(benchmark::State& state)
{
    Setup& setup = TheSetup();
    sonorith::WaveRecorder recorder;
    for (auto _ : state) {
        setup.player->Stop();
        if (!recorder.Record()) {
            state.SkipWithError("no capture device");
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        const auto start = Clock::now();
        recorder.Stop();
        if (!recorder.Save(setup.saved) || !setup.PlayToFirstSamples(state))
            break;
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
}

// The parts of the round trip: closing the capture device, and saving the
// recording whole (written, flushed to the disk, renamed).
void StopAlone(benchmark::State& state)
{
    sonorith::WaveRecorder recorder;
    for (auto _ : state) {
        if (!recorder.Record()) {
            state.SkipWithError("no capture device");
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        const auto start = Clock::now();
        recorder.Stop();
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
}

void SaveAlone(benchmark::State& state)
{
    Setup& setup = TheSetup();
    sonorith::WaveRecorder recorder;
    if (!recorder.Record()) {
        state.SkipWithError("no capture device");
        return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    recorder.Stop();
    for (auto _ : state) {
        const auto start = Clock::now();
        recorder.Save(setup.saved);
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
}

void PlaySavedRecording(benchmark::State& state)
{
    Setup& setup = TheSetup();
    for (auto _ : state) {
        setup.player->Stop();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        const auto start = Clock::now();
        if (!setup.PlayToFirstSamples(state))
            break;
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
}

BENCHMARK(StopSaveAndPlay)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(12)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(StopAlone)->UseManualTime()->Iterations(1)->Repetitions(12)->ReportAggregatesOnly(true)->Unit(
    benchmark::kMillisecond);
BENCHMARK(SaveAlone)->UseManualTime()->Iterations(1)->Repetitions(12)->ReportAggregatesOnly(true)->Unit(
    benchmark::kMillisecond);
BENCHMARK(PlaySavedRecording)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(30)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

} // namespace
