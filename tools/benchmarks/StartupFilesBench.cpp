// Loading the two symbol data files into the transcription maps, against
// reading the same files' lines into a vector (the I/O floor).
#include "core/app/StartupFiles.h"
#include "core/platform/TextFile.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include <random>

namespace {

constexpr int kLines = 134000;

// A file shaped like the shipped ones: a word, "~", its codes.
std::string MakeSymbolFile(unsigned seed)
{
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> letter('a', 'z'), length(2, 12), codes(2, 14);
    std::string out;
    out.reserve(kLines * 20);
    for (int i = 0; i < kLines; ++i) {
        std::string word;
        for (int n = length(random); n > 0; --n)
            word.push_back(char(letter(random)));
        out += word + std::to_string(i) + "~";
        for (int n = codes(random); n > 0; --n)
            out.push_back("EFIUVaeiou@dDTSZNr/|"[random() % 20]);
        out += "\n";
    }
    return out;
}

struct Files {
    QTemporaryDir dir;
    std::string ipa, apa;
    Files()
    {
        ipa = dir.path().toStdString() + "/IPA.data";
        apa = dir.path().toStdString() + "/APA.data";
        sonorith::WriteFileAtomic(ipa, MakeSymbolFile(1));
        sonorith::WriteFileAtomic(apa, MakeSymbolFile(2));
    }
};

Files& TheFiles()
{
    static Files files;
    return files;
}

void ReadLinesFloor(benchmark::State& state)
{
    Files& f = TheFiles();
    for (auto _ : state) {
        std::vector<std::string> ipa, apa;
        sonorith::ReadTextLines(f.ipa, ipa, sonorith::kShortLineLimit);
        sonorith::ReadTextLines(f.apa, apa, sonorith::kShortLineLimit);
        benchmark::DoNotOptimize(ipa.data());
        benchmark::DoNotOptimize(apa.data());
    }
    state.SetItemsProcessed(state.iterations() * 2 * kLines);
}

void LoadTranscriptionMaps(benchmark::State& state)
{
    Files& f = TheFiles();
    for (auto _ : state) {
        sonorith::TranscriptionMap ipa, apa;
        sonorith::LoadSymbolFile(f.ipa, ipa);
        sonorith::LoadSymbolFile(f.apa, apa);
        benchmark::DoNotOptimize(ipa.size());
        benchmark::DoNotOptimize(apa.size());
    }
    state.SetItemsProcessed(state.iterations() * 2 * kLines);
}

BENCHMARK(ReadLinesFloor)->Unit(benchmark::kMillisecond);
BENCHMARK(LoadTranscriptionMaps)->Unit(benchmark::kMillisecond);

} // namespace
