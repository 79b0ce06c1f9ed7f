// Exporting 100 word recordings as MP3 files through the encoder library,
// beside the encoder's command-line program run once per file on the same
// recordings with its default settings (the floor a learner would otherwise
// use). Without the command-line program only the export is timed.
#include "core/audio/Mp3Export.h"
#include "support/WaveFiles.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

constexpr int kWords = 100;

// A learner's recordings: mono, 44.1 kHz, about a second each.
struct Recordings {
    QTemporaryDir dir;
    std::string sounds;
    std::vector<std::string> items;

    Recordings()
    {
        sounds = dir.path().toStdString() + "/Sounds";
        QDir().mkpath(QString::fromStdString(sounds));
        const sonorith::test::Samples tone = sonorith::test::ToneThenSilence(44100, 1, 30000, 14100);
        for (int i = 0; i < kWords; ++i) {
            items.push_back("word" + std::to_string(i) + ".wav");
            sonorith::test::WriteWav(sounds + "/" + items.back(), 44100, 1, tone);
        }
    }
};

Recordings& Shared()
{
    static Recordings recordings;
    return recordings;
}

void BM_ExportLibrary(benchmark::State& state)
{
    Recordings& r = Shared();
    const std::string out = r.dir.path().toStdString() + "/mp3-library";
    QDir().mkpath(QString::fromStdString(out));
    const std::vector<sonorith::Mp3Job> jobs = sonorith::PlanMp3Export(r.items, r.sounds, out);
    for (auto _ : state) {
        const sonorith::Mp3ExportResult result = sonorith::ExportMp3Files(jobs);
        if (result.written != kWords)
            state.SkipWithError("the export failed");
    }
}
BENCHMARK(BM_ExportLibrary)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CommandLineEncoderFloor(benchmark::State& state)
{
    const QString lame = QStandardPaths::findExecutable(QStringLiteral("lame"));
    if (lame.isEmpty()) {
        state.SkipWithError("no lame command-line program");
        return;
    }
    Recordings& r = Shared();
    const QString out = r.dir.path() + "/mp3-cli";
    QDir().mkpath(out);
    for (auto _ : state) {
        for (const std::string& item : r.items) {
            QProcess encoder;
            encoder.start(lame,
                { QStringLiteral("--quiet"), QString::fromStdString(r.sounds + "/" + item),
                    out + "/" + QString::fromStdString(sonorith::Mp3TargetName(item)) });
            if (!encoder.waitForFinished(60000) || encoder.exitCode() != 0)
                state.SkipWithError("lame failed");
        }
    }
}
BENCHMARK(BM_CommandLineEncoderFloor)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
