// A 3-second recording (44.1 kHz stereo, 16 bits) loaded into a waveform view
// and drawn: from LoadSound to the end of the first paint of the 800-pixel
// view after the analysis-done event (every paint on the way counts). The
// floor is reading and decoding the same file alone with libsndfile into a
// new buffer, measured in the same run. Beside them, the steps of the load
// one by one: the view's own reading, the block summary, the search for the
// word's parts, and one paint of the loaded view.
// A 60-second recording is loaded the same way, beside its own decoding; its
// counter longest_turn_ms is the longest pass of the event loop while it
// loads (the longest the window is held up), read from the event
// dispatcher's awake / about-to-block signals.
#include "core/audio/WaveData.h"
#include "core/audio/WaveParts.h"
#include "gui/widgets/WaveView.h"

#include "support/WaveFiles.h"

#include <benchmark/benchmark.h>

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QEventLoop>
#include <QTemporaryDir>

#include <sndfile.h>
#include <algorithm>
#include <chrono>
#include <vector>

namespace {

constexpr int kRate = 44100;
constexpr int kChannels = 2;

struct Setup {
    QTemporaryDir dir;
    std::string path;
    std::string longPath;
    Setup()
    {
        path = dir.filePath("three-seconds.wav").toStdString();
        sonorith::test::WriteWav(path, kRate, kChannels,
            sonorith::test::ToneThenSilence(kRate, kChannels, kRate * 5 / 2, kRate / 2));
        longPath = dir.filePath("sixty-seconds.wav").toStdString();
        sonorith::test::WriteWav(longPath, kRate, kChannels,
            sonorith::test::ToneThenSilence(kRate, kChannels, kRate * 50, kRate * 10));
    }
};

Setup& TheSetup()
{
    static Setup setup;
    return setup;
}

void ReadWithLibsndfile(benchmark::State& state, const std::string& path)
{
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

void ReadWithLibsndfileAlone(benchmark::State& state)
{
    ReadWithLibsndfile(state, TheSetup().path);
}

void ReadLongWithLibsndfileAlone(benchmark::State& state)
{
    ReadWithLibsndfile(state, TheSetup().longPath);
}

// The longest pass of the event loop between two waits, in milliseconds.
class LongestTurn {
public:
    LongestTurn()
    {
        auto* dispatcher = QAbstractEventDispatcher::instance();
        m_awake = QObject::connect(dispatcher, &QAbstractEventDispatcher::awake, [this] {
            if (!m_busy) {
                m_busy = true;
                m_since = std::chrono::steady_clock::now();
            }
        });
        m_block = QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, [this] { End(); });
        m_since = std::chrono::steady_clock::now();
        m_busy = true;
    }
    ~LongestTurn()
    {
        QObject::disconnect(m_awake);
        QObject::disconnect(m_block);
    }
    double Ms()
    {
        End();
        return m_longest;
    }

private:
    void End()
    {
        if (!m_busy)
            return;
        m_busy = false;
        m_longest = std::max(m_longest,
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - m_since).count());
    }
    QMetaObject::Connection m_awake, m_block;
    std::chrono::steady_clock::time_point m_since;
    bool m_busy = false;
    double m_longest = 0;
};

// Counts the view's paints, and ends a loop at the first paint that comes
// after the load's last event.
class PaintWatch : public QObject {
public:
    bool done = false;
    QEventLoop* loop = nullptr;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && done && loop)
            loop->quit(); // the paint itself still runs in this pass
        return false;
    }
};

void LoadAndDraw(benchmark::State& state, const std::string& file)
{
    const QString path = QString::fromStdString(file);
    WaveView view;
    view.resize(800, 200);
    view.show();
    PaintWatch watch;
    view.installEventFilter(&watch);
    QApplication::processEvents();
    double longest = 0;
    for (auto _ : state) {
        // From the call to the view drawn with the loaded sound: the paints
        // the learner would see on the way all count.
        QEventLoop loop;
        watch.loop = &loop;
        watch.done = false;
        const auto connection = QObject::connect(&view, &WaveView::WaveAnalysisDone, [&] {
            watch.done = true;
            view.update();
        });
        LongestTurn turn;
        if (view.LoadSound(path) != 0) {
            state.SkipWithError("the view refused the file");
            break;
        }
        loop.exec();
        QObject::disconnect(connection);
        watch.loop = nullptr;
        longest = std::max(longest, turn.Ms());
    }
    state.counters["longest_turn_ms"] = longest;
}

void LoadAndDrawInWaveView(benchmark::State& state)
{
    LoadAndDraw(state, TheSetup().path);
}

void LoadAndDrawLongInWaveView(benchmark::State& state)
{
    LoadAndDraw(state, TheSetup().longPath);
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
BENCHMARK(ReadLongWithLibsndfileAlone)->Repetitions(5)->ComputeStatistics("min", kMin)->ComputeStatistics("max", kMax)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);
BENCHMARK(LoadAndDrawLongInWaveView)->Repetitions(5)->ComputeStatistics("min", kMin)->ComputeStatistics("max", kMax)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);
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
