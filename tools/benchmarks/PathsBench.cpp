// The inside-folder check on long page addresses (16,000 components, and one
// 40 KB name) beside one pass over the same bytes that turns them into a
// native path (the floor).
#include "core/platform/Paths.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

namespace {

struct Folder {
    QTemporaryDir dir;
    std::string base = dir.path().toStdString();
};

std::string Deep(const std::string& base, int components)
{
    std::string path = base;
    for (int i = 0; i < components; ++i)
        path += "/a";
    return path;
}

void BM_NativePathFloor(benchmark::State& state)
{
    Folder folder;
    const std::string path = Deep(folder.base, int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(sonorith::NativePath(path));
}
BENCHMARK(BM_NativePathFloor)->Arg(1000)->Arg(4000)->Arg(16000)->Arg(64000)->Unit(benchmark::kMicrosecond);

void BM_IsInsideFolderDeep(benchmark::State& state)
{
    Folder folder;
    const std::string path = Deep(folder.base, int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(sonorith::IsInsideFolder(folder.base, path));
}
BENCHMARK(BM_IsInsideFolderDeep)->Arg(1000)->Arg(4000)->Arg(16000)->Arg(64000)->Unit(benchmark::kMicrosecond);

} // namespace
