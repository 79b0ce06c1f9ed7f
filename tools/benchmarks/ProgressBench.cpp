// Progress: the report built from a score file of 20,000 lines beside
// reading the same file's lines alone (the floor), and the learning calendar
// over a user's Sounds folder of 5,000 recordings.
#include "core/platform/Paths.h"
#include "core/platform/TextFile.h"
#include "core/progress/LearningCalendar.h"
#include "core/progress/WordScores.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Fixture holding a score file of 20,000 entries, written once and kept for the run.
struct ScoreFile {
    QTemporaryDir dir;
    std::string path = dir.path().toStdString() + "/ann_word_score.csv";

    ScoreFile()
    {
        sonorith::WordScores scores;
        // 7919 shares no factor with 100000, so i * 7919 % 100000 gives 20,000 distinct keys out
        // of order (i = 13 gives "w2947ough"); the three counts cycle with periods 23, 5 and 3
        // beside one fixed date.
        for (int i = 0; i < 20000; ++i)
            scores["w" + std::to_string(i * 7919 % 100000) + "ough"] = std::to_string(i % 23) + " "
                + std::to_string(i % 5) + " " + std::to_string(i % 3) + " 12/14/2026";
        sonorith::SaveWordScores(path, scores);
    }
};

ScoreFile& Scores()
{
    // Function-local static: the file is written on first use only, outside any timed loop.
    static ScoreFile file;
    return file;
}

void BM_ScoreFileLinesFloor(benchmark::State& state)
{
    std::vector<std::string> lines;
    for (auto _ : state) {
        // Clearing keeps the vector's capacity, so later passes time reading rather than growth.
        lines.clear();
        sonorith::ReadTextLines(Scores().path, lines);
        benchmark::DoNotOptimize(lines.data());
    }
}
BENCHMARK(BM_ScoreFileLinesFloor)->Unit(benchmark::kMillisecond);

void BM_ProgressReportFromFile(benchmark::State& state)
{
    // One map is reused across passes, read into afresh each time.
    sonorith::WordScores scores;
    for (auto _ : state) {
        sonorith::ReadWordScores(Scores().path, scores);
        const sonorith::ProgressReport report = sonorith::BuildProgressReport(scores, 10);
        benchmark::DoNotOptimize(report.items.data());
    }
}
BENCHMARK(BM_ProgressReportFromFile)->Unit(benchmark::kMillisecond);

// A user's Sounds folder of 5,000 recordings spread over 90 days.
const std::string& LearningSounds()
{
    static QTemporaryDir dir;
    // Runs once; the static `dir` keeps the folder until exit.
    static const std::string sounds = [] {
        const std::string folder = dir.path().toStdString() + "/ann/Sounds";
        QDir().mkpath(QString::fromStdString(folder));
        const QDate today = QDate::currentDate();
        // File i is dated i % 90 days back at noon: 5000 = 90 × 55 + 50, so days 0 to 49 hold 56
        // files and days 50 to 89 hold 55.
        for (int i = 0; i < 5000; ++i) {
            const std::string path = folder + "/w" + std::to_string(i) + "ea.wav";
            ::close(::open(path.c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0644));
            struct timespec times[2] {};
            // Access and modification times both get the same second, with zero nanoseconds.
            times[0].tv_sec = times[1].tv_sec
                = time_t(QDateTime(today.addDays(-(i % 90)), QTime(12, 0)).toSecsSinceEpoch());
            ::utimensat(AT_FDCWD, path.c_str(), times, 0);
        }
        return folder;
    }();
    return sounds;
}

// The floor of the calendar: the folder's names alone.
void BM_LearningFolderNamesFloor(benchmark::State& state)
{
    // Lists the folder without reading any file times.
    for (auto _ : state)
        benchmark::DoNotOptimize(sonorith::FolderEntries(LearningSounds()).size());
}
BENCHMARK(BM_LearningFolderNamesFloor)->Unit(benchmark::kMillisecond);

void BM_LearningCalendar(benchmark::State& state)
{
    // The system clock gives the same today the files were dated from.
    for (auto _ : state)
        benchmark::DoNotOptimize(
            sonorith::LearningCalendar(LearningSounds(), sonorith::SystemClock()).size());
}
BENCHMARK(BM_LearningCalendar)->Unit(benchmark::kMillisecond);

} // namespace
