// The transcript of a typed text of 2,000 words, every word looked up in a
// map of 134,000 transcriptions, against the map lookups alone.
#include "core/catalogue/Transcript.h"

#include <benchmark/benchmark.h>


#include <random>

namespace {

constexpr int kEntries = 134000;
constexpr int kWords = 2000;

struct Data {
    sonorith::TranscriptionMap map;
    std::vector<std::string> words; // the typed words, in order
    QStringList lines;

    Data()
    {
        std::mt19937 random(7);
        const std::vector<const char*> codes = { "eI", "A", "B:", "i:", "e", "eE", "aI", "I", "IE", "EJ", "B",
            "C:", "ju:", "Q", "Y:", "u", "J", "aJ", "CI", "E", "dV", "tF", "W", "T", "N", "F", "V", "b", "d",
            "f", "g", "h", "k", "l", "m", "n", "p", "r", "s", "t", "v", "w", "y", "z", "\"" };
        std::uniform_int_distribution<int> code(0, int(codes.size()) - 1), length(2, 7);
        std::vector<std::string> keys;
        keys.reserve(kEntries);
        for (int i = 0; i < kEntries; ++i) {
            // Distinct words of letters only, 3 to 7 letters long.
            std::string word;
            for (int n = i; word.size() < 3 || n > 0; n /= 26)
                word.push_back(char('a' + n % 26));
            std::string t;
            for (int n = length(random); n > 0; --n)
                t += codes[std::size_t(code(random))];
            map.emplace(word, t);
            keys.push_back(word);
        }
        std::uniform_int_distribution<int> pick(0, kEntries - 1), punctuation(0, 9);
        QString line;
        for (int i = 0; i < kWords; ++i) {
            words.push_back(keys[std::size_t(pick(random))]);
            line += QString::fromStdString(words.back());
            line += punctuation(random) == 0 ? QStringLiteral(", ") : QStringLiteral(" ");
            if (i % 12 == 11) {
                lines << line;
                line.clear();
            }
        }
        lines << line;
    }
};

Data& TheData()
{
    static Data data;
    return data;
}

void MapLookupsAlone(benchmark::State& state)
{
    Data& d = TheData();
    for (auto _ : state) {
        std::size_t found = 0;
        for (const std::string& w : d.words)
            found += d.map.find(w) != d.map.end();
        benchmark::DoNotOptimize(found);
    }
    state.SetItemsProcessed(state.iterations() * kWords);
}

void RenderTranscript(benchmark::State& state)
{
    Data& d = TheData();
    sonorith::TranscriptOptions options;
    options.alphabet = state.range(0) ? sonorith::PhoneticAlphabet::Apa : sonorith::PhoneticAlphabet::Ipa;
    for (auto _ : state) {
        const QString html = sonorith::RenderTranscriptHtml(d.lines, d.map, options);
        benchmark::DoNotOptimize(html.size());
    }
    state.SetItemsProcessed(state.iterations() * kWords);
}

BENCHMARK(MapLookupsAlone)->Unit(benchmark::kMillisecond);
BENCHMARK(RenderTranscript)->Arg(0)->Unit(benchmark::kMillisecond);

} // namespace
