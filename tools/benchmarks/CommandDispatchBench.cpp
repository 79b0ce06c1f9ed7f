// A command link's way to its branch. First the text work alone, as Google
// Benchmarks: the keyword search in the executor's order and the cutting of
// the fields, for the common links and for a link of 10,000 fields. Then,
// offscreen, a click on a link in a page of the local site to the browser's
// before-navigate handler, beside the floor measured in the same run: a
// script's round trip to the same page and back.
//
//   bench_command_dispatch [--clicks N] [benchmark options]
#include "core/web/CommandLink.h"
#include "gui/widgets/WebBrowser.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>
#include <QDir>
#include <QElapsedTimer>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

void Dispatch(benchmark::State& state, const std::string& text)
{
    for (auto _ : state) {
        const sonorith::CommandLink link(text);
        const std::string keyword = link.Keyword();
        if (keyword == "list_words") {
            benchmark::DoNotOptimize(sonorith::CutListWords(link));
        } else {
            std::vector<std::string> fields;
            benchmark::DoNotOptimize(link.Fields(keyword, 3, fields));
        }
        benchmark::DoNotOptimize(keyword);
    }
}

std::string ManyFields()
{
    std::string text = "cmd.php?snr_cmd/btn_cmd/";
    for (int i = 0; i < 10000; ++i)
        text += "f" + std::to_string(i) + "/";
    return text;
}

// Runs the event loop until `done` holds or `ms` have passed.
template <typename Done>
bool WaitFor(Done done, int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return done();
}

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

void ClickLatency(int clicks)
{
    QTemporaryDir site;
    std::ofstream(site.filePath(QStringLiteral("Links.php")).toStdString()); // keeps the folder non-empty
    QDir(site.path()).mkpath(QStringLiteral("Links"));
    std::ofstream(site.filePath(QStringLiteral("Links/page.php")).toStdString())
        << "<html><body><a id='c' href='cmd.php?snr_cmd/play_word/cat/'>cat</a></body></html>";
    sonorith::WebBrowser::SetSiteFolder(site.path().toStdString());
    sonorith::WebBrowser browser(nullptr, QStringLiteral("bench"));
    browser.resize(800, 600);
    browser.show();
    Clock::time_point arrived;
    browser.SetBeforeNavigate([&](sonorith::WebBrowser*, const sonorith::WebBrowser::Navigation& n, bool& cancel) {
        if (n.url.toString().contains(QLatin1String("snr_cmd"))) {
            arrived = Clock::now();
            cancel = true;
        }
    });
    bool loaded = false;
    QObject::connect(&browser, &sonorith::WebBrowser::documentComplete, [&] { loaded = true; });
    browser.Navigate(QStringLiteral("sonorith://site/Links/page.php"));
    if (!WaitFor([&] { return loaded; }, 20000)) {
        std::printf("the page did not load\n");
        return;
    }
    std::vector<double> click, floor;
    for (int i = 0; i < clicks; ++i) {
        bool back = false;
        auto start = Clock::now();
        browser.View()->page()->runJavaScript(QStringLiteral("1"), [&](const QVariant&) { back = true; });
        WaitFor([&] { return back; }, 5000);
        floor.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());

        arrived = {};
        start = Clock::now();
        browser.View()->page()->runJavaScript(QStringLiteral("document.getElementById('c').click()"));
        WaitFor([&] { return arrived != Clock::time_point {}; }, 5000);
        click.push_back(std::chrono::duration<double, std::milli>(arrived - start).count());
    }
    std::printf("link click to handler: %.2f ms (median of %d); script round trip (floor): %.2f ms; ratio %.2f\n",
        Median(click), clicks, Median(floor), Median(click) / std::max(Median(floor), 1e-6));
}

} // namespace

BENCHMARK_CAPTURE(Dispatch, play_word, std::string("sonorith://site/Links/cmd.php?snr_cmd/play_word/cat/"));
BENCHMARK_CAPTURE(Dispatch, list_words,
    std::string("cmd.php?snr_cmd_no_browse/list_words/long_a_sound/ungroup_words!take/"));
BENCHMARK_CAPTURE(Dispatch, last_keyword, std::string("cmd.php?snr_cmd/mistakes_edited_by_teacher/cat/note/"));
BENCHMARK_CAPTURE(Dispatch, ten_thousand_fields, ManyFields());

int main(int argc, char** argv)
{
    int clicks = 30;
    for (int i = 1; i + 1 < argc; ++i)
        if (QByteArray(argv[i]) == "--clicks")
            clicks = std::max(1, atoi(argv[i + 1]));
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    sonorith::WebBrowser::RegisterSchemes();
    QApplication app(argc, argv);
    ClickLatency(clicks);
    return 0;
}
