// A 3-second recording (44.1 kHz stereo, 16 bits) loaded into a waveform view
// and drawn: from LoadSound to the analysis-done event, then one paint of an
// 800-pixel view. The floor is reading and decoding the same file alone with
// libsndfile into a new buffer, measured in the same run.
#include "gui/widgets/WaveView.h"

#include "support/WaveFiles.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEventLoop>
#include <QTemporaryDir>

#include <sndfile.h>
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

BENCHMARK(ReadWithLibsndfileAlone)->Unit(benchmark::kMillisecond);
BENCHMARK(LoadAndDrawInWaveView)->Unit(benchmark::kMillisecond);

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
