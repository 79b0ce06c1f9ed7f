// Opening a ten-minute ".lrc" file of 2,000 bookmarks and finding the one
// for a position, beside reading the file's bytes alone (the floor).
#include "core/audio/TimedPositions.h"
#include "core/platform/TextFile.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

namespace {

// Fixture for the file both benchmarks open; `dir` holds the file and removes it when the fixture
// is destroyed at exit.
struct LrcFile {
    QTemporaryDir dir;
    std::string path;
    LrcFile()
    {
        std::vector<std::string> bookmarks;
        // Bookmarks are 0.3 s apart, so the last, i = 1999, sits at 599.7 s, just under ten
        // minutes.
        for (int i = 0; i < 2000; ++i)
            bookmarks.push_back(
                sonorith::BookmarkText(i * 0.3) + "]line " + std::to_string(i) + " of the talk");
        path = dir.filePath("talk.lrc").toStdString();
        sonorith::WriteFileAtomic(path, sonorith::LrcFileBytes(bookmarks));
    }
};

const LrcFile& TheFile()
{
    // Built once on first use and shared, so writing the file is never timed.
    static LrcFile file;
    return file;
}

void OpenAndFind(benchmark::State& state)
{
    const std::string& path = TheFile().path;
    // Each pass reads, parses and converts from scratch, so the whole open is timed.
    for (auto _ : state) {
        std::string bytes;
        sonorith::ReadFileBytes(path, bytes);
        const std::vector<std::string> bookmarks = sonorith::ParseLrcFile(bytes);
        std::vector<std::int64_t> times;
        times.reserve(bookmarks.size());
        for (const std::string& b : bookmarks)
            times.push_back(sonorith::BookmarkHundredths(b).value_or(0));
        benchmark::DoNotOptimize(sonorith::FindBookmarkAt(times, 45678));
    }
}

void ReadBytesOnly(benchmark::State& state)
{
    const std::string& path = TheFile().path;
    for (auto _ : state) {
        std::string bytes;
        sonorith::ReadFileBytes(path, bytes);
        // The same read alone; subtracting it leaves the parsing and search.
        benchmark::DoNotOptimize(bytes);
    }
}

BENCHMARK(OpenAndFind)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadBytesOnly)->Unit(benchmark::kMillisecond);

} // namespace
