// The check every start makes before it uses a program folder filled from
// installed data (is the folder filled from this data as it is now?), beside
// what a stamp made at start from every installed file's name, size and time
// would cost on the same set: a set the size of the shipped one (9,000
// files in 50 folders).
#include "core/platform/ProgramFolderFill.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include <filesystem>
#include <fstream>
#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;

struct FilledFolder {
    QTemporaryDir dir;
    std::string installed = dir.path().toStdString() + "/installed";
    std::string folder = dir.path().toStdString() + "/folder";

    FilledFolder()
    {
        for (int i = 0; i < 9000; ++i) {
            const fs::path file = installed + "/set" + std::to_string(i % 50) + "/word" + std::to_string(i) + ".wav";
            fs::create_directories(file.parent_path());
            std::ofstream(file) << "RIFF" << i;
        }
        std::ofstream(installed + "/.sonorith-data") << "Sonorith shipped data\ncontent 0123456789abcdef\n";
        fs::create_directories(folder);
        sonorith::FillProgramFolder(folder, installed);
    }
};

void BM_FilledCheckAtStart(benchmark::State& state)
{
    FilledFolder f;
    for (auto _ : state)
        benchmark::DoNotOptimize(sonorith::ProgramFolderFilled(f.folder, f.installed));
}
BENCHMARK(BM_FilledCheckAtStart)->Unit(benchmark::kMicrosecond);

void BM_StatOfEveryInstalledFile(benchmark::State& state)
{
    FilledFolder f;
    for (auto _ : state) {
        std::uintmax_t sum = 0;
        for (const auto& e : fs::recursive_directory_iterator(f.installed)) {
            struct stat info {};
            if (::stat(e.path().c_str(), &info) == 0)
                sum += std::uintmax_t(info.st_size) + std::uintmax_t(info.st_mtim.tv_nsec);
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_StatOfEveryInstalledFile)->Unit(benchmark::kMicrosecond);

} // namespace
