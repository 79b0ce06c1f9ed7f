// Loading the two symbol data files into the transcription maps, against
// reading the same files' lines into a vector (the I/O floor): files shaped
// like the shipped ones (argument 0), and the shipped files themselves when
// they lie beside the benchmark, as in the build's bin folder (argument 1).
#include "core/app/StartupFiles.h"
#include "core/platform/TextFile.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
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

struct ShippedFiles {
    std::string ipa, apa;
    ShippedFiles()
    {
        const std::string folder = QCoreApplication::applicationDirPath().toStdString();
        ipa = folder + "/IPA.data";
        apa = folder + "/APA.data";
    }
};

// The two files a benchmark reads: generated (0) or shipped (1). False when
// the shipped ones are not there.
bool TheFiles(benchmark::State& state, std::string& ipa, std::string& apa)
{
    static Files generated;
    static ShippedFiles shipped;
    if (state.range(0) == 0) {
        ipa = generated.ipa;
        apa = generated.apa;
        return true;
    }
    ipa = shipped.ipa;
    apa = shipped.apa;
    std::vector<std::string> probe;
    if (!sonorith::ReadTextLines(ipa, probe) || !sonorith::ReadTextLines(apa, probe)) {
        state.SkipWithError("no shipped IPA.data and APA.data beside the benchmark");
        return false;
    }
    return true;
}

void ReadLinesFloor(benchmark::State& state)
{
    std::string ipaPath, apaPath;
    if (!TheFiles(state, ipaPath, apaPath))
        return;
    std::size_t lines = 0;
    for (auto _ : state) {
        std::vector<std::string> ipa, apa;
        sonorith::ReadTextLines(ipaPath, ipa, sonorith::kShortLineLimit);
        sonorith::ReadTextLines(apaPath, apa, sonorith::kShortLineLimit);
        benchmark::DoNotOptimize(ipa.data());
        benchmark::DoNotOptimize(apa.data());
        lines = ipa.size() + apa.size();
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t(lines));
}

void LoadTranscriptionMaps(benchmark::State& state)
{
    std::string ipaPath, apaPath;
    if (!TheFiles(state, ipaPath, apaPath))
        return;
    std::size_t words = 0;
    for (auto _ : state) {
        sonorith::TranscriptionMap ipa, apa;
        sonorith::LoadSymbolFile(ipaPath, ipa);
        sonorith::LoadSymbolFile(apaPath, apa);
        benchmark::DoNotOptimize(ipa.size());
        benchmark::DoNotOptimize(apa.size());
        words = ipa.size() + apa.size();
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t(words));
}

BENCHMARK(ReadLinesFloor)->ArgName("shipped")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(LoadTranscriptionMaps)->ArgName("shipped")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
