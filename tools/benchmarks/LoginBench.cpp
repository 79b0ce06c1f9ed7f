// From the learner's click on "Log In" to a usable main window, over a
// program folder holding the shipped symbol data files and a learner with
// 500, 2,000 or 8,000 recordings and as many score lines. Usable means the
// note of the day is open and the window answers events: after the log-in,
// a probe event is posted every 5 ms, and the window is usable from the end
// of the last pass of the event loop that kept a probe waiting more than
// 50 ms (within 3 s of the click). The click comes at once (the learner
// presses Enter on a remembered name) and, for comparison, after a pause of
// --dwell ms (1500 by default) in the dialog. The floor, in the same run:
// reading the two symbol files' lines. Prints min/median/max of --runs runs
// (5 by default).
//
//   bench_login [--runs N] [--dwell MS] [--items N ...] [folder holding IPA.data and APA.data]
// With SONORITH_BENCH_VERBOSE set, each stretch that kept a probe waiting is printed.
#include "Rounds.h"

#include "core/platform/Paths.h"
#include "core/platform/TextFile.h"
#include "core/progress/WordScores.h"
#include "gui/dialogs/FormLogin.h"
#include "gui/mainform/MainForm.h"
#include "gui/Messages.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <fcntl.h>
#include <unistd.h>

namespace {

using bench::Clock;

void Prepare(const std::string& data, const std::string& home, int items)
{
    for (const char* name : { "IPA.data", "APA.data" }) {
        std::string bytes;
        sonorith::ReadFileBytes(sonorith::JoinPath(data, name), bytes);
        sonorith::WriteFileAtomic(sonorith::JoinPath(home, name), bytes);
    }
    sonorith::CreateFolder(sonorith::JoinPath(home, "Defaults"));
    sonorith::WriteFileAtomic(sonorith::JoinPath(home, "Defaults\\version"), "1.0\n");
    // The learner has practised a while: recordings of their own and score lines.
    const std::string sounds = sonorith::JoinPath(home, "ann\\Sounds");
    sonorith::CreateFolder(sonorith::JoinPath(home, "ann"));
    sonorith::CreateFolder(sounds);
    sonorith::WordScores scores;
    for (int i = 0; i < items; ++i) {
        const std::string word = "w" + std::to_string(i * 7919 % 100000) + "ough";
        const std::string path = sounds + "/" + word + ".wav";
        ::close(::open(path.c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0644));
        scores[word] = std::to_string(i % 23) + " " + std::to_string(i % 5) + " " + std::to_string(i % 3)
            + " 12/14/2026";
    }
    sonorith::SaveWordScores(sonorith::JoinPath(home, "ann_word_score.csv"), scores);
}

// One log-in over a fresh program folder; the milliseconds from the click to
// the window usable.
double LogIn(const std::string& data, int items, int dwellMs)
{
    QTemporaryDir folder;
    const std::string home = folder.path().toStdString();
    qputenv("SONORITH_HOME", folder.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (folder.path() + "/xdg-config").toLocal8Bit());
    Prepare(data, home, items);

    Clock::time_point clicked;
    TMainForm form;
    QTimer::singleShot(0, [&] {
        QTimer::singleShot(dwellMs, [&] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                auto* login = qobject_cast<TFormLogin*>(w);
                if (!login || !login->isVisible())
                    continue;
                login->m_ed_user_name->setText("ann");
                clicked = Clock::now();
                login->m_btn_ok->click();
            }
        });
    });
    form.ActivateMainForm();
    Clock::time_point usable = Clock::now(); // the note of the day is open
    // Then the window must answer: probes every 5 ms; a probe answered late
    // means the loop was busy until it was answered.
    Clock::time_point posted = Clock::now();
    QTimer probe;
    probe.setInterval(5);
    const bool verbose = qEnvironmentVariableIsSet("SONORITH_BENCH_VERBOSE");
    QObject::connect(&probe, &QTimer::timeout, [&] {
        const auto now = Clock::now();
        if (now - posted > std::chrono::milliseconds(50)) {
            usable = now;
            if (verbose)
                std::printf("    busy from %.0f to %.0f ms after the click\n", bench::Milliseconds(posted - clicked),
                    bench::Milliseconds(now - clicked));
        }
        posted = now;
    });
    probe.start();
    const auto end = clicked + std::chrono::seconds(3);
    while (Clock::now() < end)
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    return bench::Milliseconds(usable - clicked);
}

double ReadLinesFloor(const std::string& data)
{
    const auto start = Clock::now();
    std::vector<std::string> ipa, apa;
    sonorith::ReadTextLines(sonorith::JoinPath(data, "IPA.data"), ipa, sonorith::kShortLineLimit);
    sonorith::ReadTextLines(sonorith::JoinPath(data, "APA.data"), apa, sonorith::kShortLineLimit);
    return bench::Milliseconds(Clock::now() - start);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("SDL_AUDIODRIVER"))
        qputenv("SDL_AUDIODRIVER", "dummy");
    if (geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QApplication app(argc, argv);
    // The questions of a first log-in ("Are you a new user?") are answered
    // Yes at once: only the program's own time is measured.
    sonorith::SetMessageHook([](const sonorith::MessageRecord&, bool* answer) {
        if (answer)
            *answer = true;
        return true;
    });
    int runs = 5;
    int dwell = 1500;
    std::vector<int> sizes;
    std::string data = QCoreApplication::applicationDirPath().toStdString();
    const QStringList args = QCoreApplication::arguments();
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == "--runs" && i + 1 < args.size())
            runs = std::max(1, args[++i].toInt());
        else if (args[i] == "--dwell" && i + 1 < args.size())
            dwell = args[++i].toInt();
        else if (args[i] == "--items" && i + 1 < args.size())
            sizes.push_back(args[++i].toInt());
        else
            data = args[i].toStdString();
    }
    if (sizes.empty())
        sizes = { 500, 2000, 8000 };
    if (!sonorith::FileExists(sonorith::JoinPath(data, "IPA.data"))) {
        std::fprintf(stderr, "no IPA.data in %s\n", data.c_str());
        return 2;
    }
    for (const int items : sizes) {
        std::vector<double> atOnce, afterDwell, floor;
        for (int i = 0; i < runs; ++i) {
            floor.push_back(ReadLinesFloor(data));
            atOnce.push_back(LogIn(data, items, 0));
            afterDwell.push_back(LogIn(data, items, dwell));
        }
        const bench::Spread f = bench::SpreadOf(floor), a = bench::SpreadOf(atOnce), d = bench::SpreadOf(afterDwell);
        std::printf("%d recordings and score lines:\n", items);
        std::printf("  pressed at once      %s   %s beside the floor\n", bench::Format(a).c_str(), bench::Ratio(a, f).c_str());
        std::printf("  after %d ms in the dialog  %s\n", dwell, bench::Format(d).c_str());
        std::printf("  floor (reading the symbol files' lines) %s\n", bench::Format(f).c_str());
        std::fflush(stdout);
    }
    return 0;
}
