// The transcript of a typed text of 2,000 words, every word looked up in a
// map of 134,000 transcriptions: making it, and showing it in the panel after
// a keystroke and after an alphabet switch, against the map lookups alone.
//
// "Before" runs the way the panel was once filled (the whole HTML set into the
// panel at every change, twice for a switch); "After" runs the panel's writer,
// which rewrites only what changed. Both lay out and paint what is visible.
#include "core/catalogue/Transcript.h"
#include "gui/widgets/TranscriptDocument.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFont>
#include <QTextBrowser>
#include <QTextDocument>

#include <random>

namespace {

constexpr int kEntries = 134000;
constexpr int kWords = 2000;

struct Data {
    sonorith::TranscriptionMap ipa, apa;
    std::vector<std::string> words; // the typed words, in order
    QString text; // the typed text, 12 words a line

    Data()
    {
        std::mt19937 random(7);
        const std::vector<const char*> ipaCodes = { "eI", "A", "B:", "i:", "e", "eE", "aI", "I", "IE", "EJ",
            "B", "C:", "ju:", "Q", "Y:", "u", "J", "aJ", "CI", "E", "dV", "tF", "W", "T", "N", "F", "V", "b",
            "d", "f", "g", "h", "k", "l", "m", "n", "p", "r", "s", "t", "v", "w", "y", "z", "\"" };
        const std::vector<const char*> apaCodes = { "?@|", "/|", "6|", "y5", "U|", "ou", "oi", "ch", "sh",
            "th", "dh", "ng", "zh", "(", ")", "-", ",", ".", "1", "4", "8", "G", "9", "7", "5", "J", "E", "b",
            "d", "f", "g", "h", "j", "k", "l", "m", "n", "p", "r", "s", "t", "v", "w", "y", "z", "\"" };
        std::uniform_int_distribution<int> ipaCode(0, int(ipaCodes.size()) - 1),
            apaCode(0, int(apaCodes.size()) - 1), length(2, 7);
        std::vector<std::string> keys;
        keys.reserve(kEntries);
        for (int i = 0; i < kEntries; ++i) {
            // Distinct words of letters only, 3 to 7 letters long.
            std::string word;
            for (int n = i; word.size() < 3 || n > 0; n /= 26)
                word.push_back(char('a' + n % 26));
            std::string t, a;
            for (int n = length(random); n > 0; --n) {
                t += ipaCodes[std::size_t(ipaCode(random))];
                a += apaCodes[std::size_t(apaCode(random))];
            }
            ipa.emplace(word, t);
            apa.emplace(word, a);
            keys.push_back(word);
        }
        std::uniform_int_distribution<int> pick(0, kEntries - 1), punctuation(0, 9);
        for (int i = 0; i < kWords; ++i) {
            words.push_back(keys[std::size_t(pick(random))]);
            text += QString::fromStdString(words.back());
            text += punctuation(random) == 0 ? QStringLiteral(", ") : QStringLiteral(" ");
            if (i % 12 == 11)
                text += QLatin1Char('\n');
        }
    }
};

Data& TheData()
{
    static Data data;
    return data;
}

sonorith::TranscriptOptions Options(bool apa)
{
    sonorith::TranscriptOptions options;
    options.alphabet = apa ? sonorith::PhoneticAlphabet::Apa : sonorith::PhoneticAlphabet::Ipa;
    return options;
}

const sonorith::TranscriptionMap& Map(bool apa)
{
    return apa ? TheData().apa : TheData().ipa;
}

// The panel as the learner has it: shown, with room for about 20 lines.
struct Panel {
    QTextBrowser browser;
    Panel()
    {
        browser.resize(800, 600);
        browser.show();
        QApplication::processEvents();
    }
    void Paint() { browser.viewport()->repaint(); }
};

// One keystroke at a time in the middle of the text: a letter typed, then
// taken back, so the text stays the same length.
QString Keystroke(std::int64_t n)
{
    QString text = TheData().text;
    const int at = int(text.size() / 2);
    if (n % 2 == 0)
        text.insert(at, QLatin1Char('x'));
    return text;
}

void MapLookupsAlone(benchmark::State& state)
{
    Data& d = TheData();
    for (auto _ : state) {
        std::size_t found = 0;
        for (const std::string& w : d.words)
            found += d.ipa.find(w) != d.ipa.end();
        benchmark::DoNotOptimize(found);
    }
    state.SetItemsProcessed(state.iterations() * kWords);
}

void RenderTranscript(benchmark::State& state)
{
    const QStringList lines = TheData().text.split(QLatin1Char('\n'));
    const bool apa = state.range(0);
    for (auto _ : state) {
        const QString html = sonorith::RenderTranscriptHtml(lines, Map(apa), Options(apa));
        benchmark::DoNotOptimize(html.size());
    }
    state.SetItemsProcessed(state.iterations() * kWords);
}

// The whole transcript's HTML set into a document that no view shows.
void HtmlIntoDocument(benchmark::State& state)
{
    const QString html
        = sonorith::RenderTranscriptHtml(TheData().text.split(QLatin1Char('\n')), Map(false), Options(false));
    for (auto _ : state) {
        QTextDocument doc;
        doc.setHtml(html);
        benchmark::DoNotOptimize(doc.characterCount());
    }
}

// The typed text itself, without symbols, set into the shown panel: the least
// that any display of this text costs.
void PlainTextIntoPanel(benchmark::State& state)
{
    Panel panel;
    std::int64_t n = 0;
    for (auto _ : state) {
        panel.browser.setPlainText(Keystroke(n++));
        panel.Paint();
    }
}

void KeystrokeBefore(benchmark::State& state)
{
    Panel panel;
    std::int64_t n = 0;
    for (auto _ : state) {
        const QStringList lines = Keystroke(n++).split(QLatin1Char('\n'));
        panel.browser.setHtml(sonorith::RenderTranscriptHtml(lines, Map(false), Options(false)));
        panel.Paint();
    }
}

void KeystrokeAfter(benchmark::State& state)
{
    Panel panel;
    TranscriptDocument writer(panel.browser.document());
    writer.Show(
        sonorith::RenderTranscriptRuns(TheData().text.split(QLatin1Char('\n')), Map(false), Options(false)));
    std::int64_t n = 0;
    for (auto _ : state) {
        const QStringList lines = Keystroke(n++).split(QLatin1Char('\n'));
        writer.Show(sonorith::RenderTranscriptRuns(lines, Map(false), Options(false)));
        panel.Paint();
    }
}

void AlphabetSwitchBefore(benchmark::State& state)
{
    Panel panel;
    const QStringList lines = TheData().text.split(QLatin1Char('\n'));
    bool apa = false;
    for (auto _ : state) {
        apa = !apa;
        for (int redraw = 0; redraw < 2; ++redraw)
            panel.browser.setHtml(sonorith::RenderTranscriptHtml(lines, Map(apa), Options(apa)));
        panel.Paint();
    }
}

void AlphabetSwitchAfter(benchmark::State& state)
{
    Panel panel;
    TranscriptDocument writer(panel.browser.document());
    const QStringList lines = TheData().text.split(QLatin1Char('\n'));
    bool apa = false;
    writer.Show(sonorith::RenderTranscriptRuns(lines, Map(apa), Options(apa)));
    for (auto _ : state) {
        apa = !apa;
        writer.Show(sonorith::RenderTranscriptRuns(lines, Map(apa), Options(apa)));
        panel.Paint();
    }
}

BENCHMARK(MapLookupsAlone)->Unit(benchmark::kMillisecond);
BENCHMARK(RenderTranscript)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(HtmlIntoDocument)->Unit(benchmark::kMillisecond);
BENCHMARK(PlainTextIntoPanel)->Unit(benchmark::kMillisecond);
BENCHMARK(KeystrokeBefore)->Unit(benchmark::kMillisecond);
BENCHMARK(KeystrokeAfter)->Unit(benchmark::kMillisecond);
BENCHMARK(AlphabetSwitchBefore)->Unit(benchmark::kMillisecond);
BENCHMARK(AlphabetSwitchAfter)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // The display step needs a GUI application; no screen is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QFont::insertSubstitutions(
        QStringLiteral("IPA 2"), { QStringLiteral("Doulos SIL"), QStringLiteral("DejaVu Sans") });
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
