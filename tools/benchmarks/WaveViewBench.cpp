// A 3-second recording (44.1 kHz stereo, 16 bits) loaded into a waveform view
// and drawn: from LoadSound to the analysis-done event, then one paint of an
// 800-pixel view. The floor is reading and decoding the same file alone with
// libsndfile into a new buffer, measured in the same run. Beside them, the
// steps of the load one by one: the view's own reading, the block summary,
// the search for the word's parts, and one paint of the loaded view.
#include "core/audio/WaveData.h"
#include "core/audio/WaveParts.h"
#include "gui/widgets/WaveView.h"

#include "support/WaveFiles.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEventLoop>
#include <QTemporaryDir>

#include <sndfile.h>
#include <algorithm>
#include <vector>

namespace {

constexpr int kRate = 44100;
constexpr int kChannels = 2;

struct Setup {
    QTemporaryDir dir;
    std::string path;
    Setup()
    {
        path = dir.filePath("three-seconds.wav").toStdString();
        sonorith::test::WriteWav(path, kRate, kChannels,
            sonorith::test::ToneThenSilence(kRate, kChannels, kRate * 5 / 2, kRate / 2));
    }
};

Setup& TheSetup()
{
    static Setup setup;
    return setup;
}

void ReadWithLibsndfileAlone(benchmark::State& state)
{
    const std::string& path = TheSetup().path;
    for (auto _ : state) {
        // A fresh buffer each time, as for any file newly read.
        std::vector<short> samples;
        SF_INFO info {};
        SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
        if (!file) {
            state.SkipWithError("cannot open the file");
            break;
        }
        samples.resize(std::size_t(info.frames) * std::size_t(info.channels));
        benchmark::DoNotOptimize(sf_readf_short(file, samples.data(), info.frames));
        sf_close(file);
    }
}

void LoadAndDrawInWaveView(benchmark::State& state)
{
    const QString path = QString::fromStdString(TheSetup().path);
    WaveView view;
    view.resize(800, 200);
    view.show();
    QApplication::processEvents();
    for (auto _ : state) {
        QEventLoop loop;
        QObject::connect(&view, &WaveView::WaveAnalysisDone, &loop, &QEventLoop::quit);
        if (view.LoadSound(path) != 0) {
            state.SkipWithError("the view refused the file");
            break;
        }
        loop.exec();
        view.repaint();
    }
}

void StepReadWave(benchmark::State& state)
{
    for (auto _ : state) {
        sonorith::WaveSound sound;
        benchmark::DoNotOptimize(sonorith::ReadWave(TheSetup().path, sound));
    }
}

void StepBlockPeaks(benchmark::State& state)
{
    sonorith::WaveSound sound;
    sonorith::ReadWave(TheSetup().path, sound);
    for (auto _ : state)
        benchmark::DoNotOptimize(sonorith::BlockPeaks(sound).data());
}

void StepFindParts(benchmark::State& state)
{
    sonorith::WaveSound sound;
    sonorith::ReadWave(TheSetup().path, sound);
    for (auto _ : state)
        benchmark::DoNotOptimize(sonorith::FindPartPositions(sound));
}

void StepPaintLoadedView(benchmark::State& state)
{
    WaveView view;
    view.resize(800, 200);
    view.show();
    QEventLoop loop;
    QObject::connect(&view, &WaveView::WaveAnalysisDone, &loop, &QEventLoop::quit);
    view.LoadSound(QString::fromStdString(TheSetup().path));
    loop.exec();
    for (auto _ : state)
        view.repaint();
}

const auto kMin = [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); };
const auto kMax = [](const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); };
BENCHMARK(ReadWithLibsndfileAlone)->Repetitions(5)->ComputeStatistics("min", kMin)->ComputeStatistics("max", kMax)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);
BENCHMARK(LoadAndDrawInWaveView)->Repetitions(5)->ComputeStatistics("min", kMin)->ComputeStatistics("max", kMax)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);
BENCHMARK(StepReadWave)->Unit(benchmark::kMillisecond);
BENCHMARK(StepBlockPeaks)->Unit(benchmark::kMillisecond);
BENCHMARK(StepFindParts)->Unit(benchmark::kMillisecond);
BENCHMARK(StepPaintLoadedView)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
