// The classroom's learner side: framing throughput of typical teacher
// messages beside a memchr pass over the same bytes (the floor), and a
// teacher command sent to 30 learners' connections on loopback until every
// learner's handler has been entered, beside the same command to one learner.
// And the Find Word highlight over a page of 256 KB and of 1 MB of table
// cells, beside one search for the word over the same bytes.
#include "core/classroom/ClassroomConnection.h"
#include "core/classroom/MessageFramer.h"
#include "core/classroom/WordHighlight.h"
#include "support/FakeTeacher.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>

#include <cstring>
#include <memory>

namespace {

const std::string& Stream()
{
    static const std::string stream = [] {
        const char* const messages[]
            = { "cmd.php?snr_cmd/btn_cmd/maximize_browser/", "cmd.php?snr_cmd/list_words/long_a_sound/!cake/",
                  "http://example.org/lessons/unit_4.php;snr_flag",
                  "cmd.php?snr_cmd/real_audio_studying_English_onine/start_from/1500/" };
        std::string s;
        for (int i = 0; s.size() < 8 * 1024 * 1024; ++i)
            s += std::string(messages[i % 4]) + "<snr_end>";
        return s;
    }();
    return stream;
}

constexpr std::size_t kReadSize = 16 * 1024;

void Framing(benchmark::State& state)
{
    const std::string& stream = Stream();
    std::vector<std::string> messages;
    for (auto _ : state) {
        sonorith::MessageFramer framer;
        for (std::size_t at = 0; at < stream.size(); at += kReadSize) {
            messages.clear();
            framer.Append(std::string_view(stream).substr(at, kReadSize), messages);
            benchmark::DoNotOptimize(messages.data());
        }
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(stream.size()));
}

void MemchrFloor(benchmark::State& state)
{
    const std::string& stream = Stream();
    for (auto _ : state) {
        std::size_t count = 0;
        const char* p = stream.data();
        const char* end = p + stream.size();
        while ((p = static_cast<const char*>(std::memchr(p, '<', std::size_t(end - p)))) != nullptr) {
            ++count;
            ++p;
        }
        benchmark::DoNotOptimize(count);
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(stream.size()));
}

// From the teacher's write to the moment every learner's handler has run.
void CommandToLearners(benchmark::State& state)
{
    using sonorith::test::FakeTeacher;
    const int count = int(state.range(0));
    FakeTeacher teacher;
    const quint16 port = teacher.Listen();
    std::vector<std::unique_ptr<sonorith::ClassroomConnection>> learners;
    int entered = 0;
    for (int i = 0; i < count; ++i) {
        auto learner = std::make_unique<sonorith::ClassroomConnection>();
        learner->SetHandler([&entered](const sonorith::ClassroomEvent&) { ++entered; });
        learner->Socket().SetHost("127.0.0.1");
        learner->Socket().SetPort(port);
        learner->Socket().Activate();
        learners.push_back(std::move(learner));
    }
    FakeTeacher::WaitFor([&] { return teacher.Count() == std::size_t(count); });
    teacher.SendAll("snr_accepted<snr_end>");
    FakeTeacher::WaitFor([&] { return entered == count; });
    for (auto _ : state) {
        entered = 0;
        QElapsedTimer timer;
        timer.start();
        teacher.SendAll("cmd.php?snr_cmd/btn_cmd/maximize_browser/<snr_end>");
        FakeTeacher::WaitFor([&] { return entered == count; }, 5000);
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
    }
}

std::string TableCells(std::size_t bytes)
{
    std::string html = "<html><body><table>";
    for (int i = 0; html.size() < bytes; ++i)
        html += "<tr><td>cell " + std::to_string(i) + "</td></tr>";
    return html + "<tr><td>the word ship at the end</td></tr></table></body></html>";
}

void HighlightInTableCells(benchmark::State& state)
{
    const std::string page = TableCells(std::size_t(state.range(0)) * 1024);
    for (auto _ : state) {
        std::string html = page;
        benchmark::DoNotOptimize(sonorith::HighlightWordInHtml(html, "ship"));
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(page.size()));
}

void FindWordFloor(benchmark::State& state)
{
    const std::string page = TableCells(std::size_t(state.range(0)) * 1024);
    for (auto _ : state) {
        std::string html = page; // the same copy the highlight starts from
        benchmark::DoNotOptimize(html.find("ship"));
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(page.size()));
}

BENCHMARK(Framing)->Unit(benchmark::kMillisecond);
BENCHMARK(HighlightInTableCells)->Arg(256)->Arg(1024)->Unit(benchmark::kMillisecond);
BENCHMARK(FindWordFloor)->Arg(256)->Arg(1024)->Unit(benchmark::kMillisecond);
BENCHMARK(MemchrFloor)->Unit(benchmark::kMillisecond);
BENCHMARK(CommandToLearners)->Arg(1)->Arg(30)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace
