// Listing a 4,000-word marked list with a one-group format, and counting the
// words of every pattern format of that list (what the pop-up menu shows),
// each beside reading the same file's lines (the I/O floor).
#include "core/platform/TextFile.h"
#include "core/wordlist/WordList.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include <random>

namespace {

constexpr int kWords = 4000;

// Words shaped like the shipped lists: a few letters around one spelling
// group, one word in eight with a second group, some with a "+" tail, some
// hidden.
std::string MakeList(unsigned seed)
{
    const char* groups[] = { "[a]", "[ai]", "[ay]", "[ea]", "[ee]", "[e]", "[i]", "[ie]", "[o]", "[oa]", "[oo]",
        "[ou]", "[ow]", "[u]", "[ue]", "[ar]", "[er]", "[ir]", "[or]", "[ur]", "(ou)", "(a)", "(ea)", "(o)",
        "{e}", "{k}", "{gh}", "{b}", "{w}", "$e%", "[ea](d)", "[a]{e}", "[i]{e}", "[o]{e}", "[u]{e}", "{@h}" };
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> letter('b', 'z'), count(1, 8), pick(0, int(std::size(groups)) - 1),
        length(1, 3);
    std::string out;
    for (int i = 0; i < kWords; ++i) {
        std::string w;
        for (int n = length(random); n > 0; --n)
            w.push_back(char(letter(random)));
        for (int g = count(random) == 8 ? 2 : 1; g > 0; --g) {
            w += groups[pick(random)];
            for (int n = length(random); n > 0; --n)
                w.push_back(char(letter(random)));
        }
        if (i % 9 == 0)
            w += "+s";
        if (i % 17 == 0)
            w = "|" + w;
        out += w + ".wav\r\n";
    }
    return out;
}

struct ListFile {
    QTemporaryDir dir;
    std::string path;
    std::vector<std::string> formats;
    ListFile()
    {
        path = dir.path().toStdString() + "/Bench.lst";
        sonorith::WriteFileAtomic(path, MakeList(4));
        sonorith::WordList list;
        list.Items().SetDisplayHiddenWords(true);
        list.ListWords(path, "", true, false);
        formats = list.ListPatterns();
    }
};

ListFile& TheFile()
{
    static ListFile file;
    return file;
}

void ReadLinesFloor(benchmark::State& state)
{
    ListFile& f = TheFile();
    for (auto _ : state) {
        std::vector<std::string> lines;
        sonorith::ReadTextLines(f.path, lines);
        benchmark::DoNotOptimize(lines.data());
    }
}
BENCHMARK(ReadLinesFloor)->Unit(benchmark::kMicrosecond);

// state.range(0): with the length bounds 3..8, or without bounds.
void ListWordsOneGroup(benchmark::State& state)
{
    ListFile& f = TheFile();
    sonorith::WordList list;
    if (state.range(0))
        list.SetWordMaxMinLength(8, 3);
    for (auto _ : state) {
        list.ListWords(f.path, "*[ai]*.wav", true, false);
        benchmark::DoNotOptimize(list.Items().Count());
    }
    state.counters["rows"] = double(list.Items().Count());
}
BENCHMARK(ListWordsOneGroup)->ArgName("bounded")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Every pattern of the list counted, starting from a list that has not
// counted this file yet (the file is read once per menu).
void CountWordsAllPatterns(benchmark::State& state)
{
    ListFile& f = TheFile();
    long long total = 0;
    for (auto _ : state) {
        sonorith::WordList list;
        list.SetWordMaxMinLength(8, 3);
        total = 0;
        for (const std::string& format : f.formats)
            total += list.CountWords(f.path, format);
        benchmark::DoNotOptimize(total);
    }
    state.counters["formats"] = double(f.formats.size());
    state.counters["words"] = double(total);
}
BENCHMARK(CountWordsAllPatterns)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
