// From the learner's click on "Log In" to a usable main window, over a
// program folder holding the shipped symbol data files and a learner with
// 500, 2,000 or 8,000 recordings and as many score lines, who has logged in
// before (its settings and the desktop's autostart entry are in place).
// Usable means the note of the day is open and the window answers events: a
// probe event is posted every 5 ms from the moment the event loop first runs,
// and the window is usable from the end of the last pass of the event loop
// that kept a probe waiting more than 50 ms (within 3 s of the click). The
// longest wait of a probe is reported too: the longest pass of the event
// loop, from its first run to 3 s after the click.
// Each size is logged in three ways:
//  - first: the first log-in of a fresh process (a child of this one), as
//    the program starts: the window shown, the dialog up, "Log In" pressed
//    at once (the learner presses Enter on a remembered name) while the
//    symbol files are still being read. Its time before the event loop first
//    ran (the window and the dialog being made) is given apart;
//  - warm, pressed at once, in this process after the logins before it;
//  - warm, after a pause of --dwell ms (1500 by default) in the dialog.
// The floors, in the same run: reading the two symbol files' lines; and for
// the first log-in's passes, a bare Qt window with a WebEngine view started
// in a fresh process (its first show has a cost of the engine's own that no
// window with a web view escapes), its longest pass and its time before the
// loop first ran beside the program's. Prints
// min/median/max of --runs runs (5 by default); the last line gives, per
// size, the first log-in's time to usable and its longest pass beside the
// warm ones'.
//
// Beside each longest pass: how much of it the window's thread was on a
// processor (its thread time); a pass far longer than its thread time was
// waiting for a processor, not doing the window's work.
//
//   bench_login [--runs N] [--dwell MS] [--items N ...] [--first-only] [folder holding IPA.data and APA.data]
// With SONORITH_BENCH_VERBOSE set, each stretch that kept a probe waiting is
// printed with its thread time, the time the thread waited ready for a
// processor, the whole process's processor time and the thread's involuntary
// switches. --first-only leaves out the warm log-ins.
#include "Rounds.h"

#include "core/app/Autostart.h"
#include "core/platform/Paths.h"
#include "core/platform/TextFile.h"
#include "core/progress/WordScores.h"
#include "gui/Messages.h"
#include "gui/dialogs/FormLogin.h"
#include "gui/mainform/MainForm.h"
#include "gui/widgets/WebBrowser.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProcess>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QWebEngineView>

#include <cstdlib>
#include <map>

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
    // and has logged in before: the learner's settings and the desktop's
    // autostart entry are as the first log-in left them (a first log-in ever
    // writes both once, and waits for the disk to take them).
    sonorith::WriteFileAtomic(sonorith::JoinPath(home, "ann\\tavrel.data"),
        "[DIRECTORY]\r\n"
        "Sound_1_dir = \r\n"
        "Sound_1_enabled = false\r\n"
        "Sound_2_dir = \r\n"
        "Sound_2_enabled = false\r\n"
        "Selected_sounds = false\r\n"
        "\r\n"
        "[APPEARANCE]\r\n"
        "Skin = \r\n"
        "\r\n"
        "[LegendFormLocation]\r\n"
        "\r\n"
        "[COLOR SCHEMA]\r\n"
        "SelectedLetters = 255\r\n"
        "UnselectedLetters = 8388608\r\n"
        "Titles = 8421376\r\n"
        "Comments = 8421376\r\n"
        "KeyWords = 128\r\n"
        "SampleWords = 8388608\r\n"
        "HoverColor = 255\r\n"
        "Letters = 0\r\n"
        "SchwaLetters = 16711680\r\n"
        "SilentLetters = 8421504\r\n"
        "PatternLetters = 255\r\n"
        "ExceptLetters = 8388736\r\n"
        "HintLetters = 32768\r\n"
        "HighlightColor = 65535\r\n"
        "HiddenColor = 12632256\r\n"
        "\r\n"
        "[OTHER SETTINGS]\r\n"
        "DisplayTips = true\r\n"
        "Lesson = 0\r\n"
        "LastUsed = \r\n"
        "DisplayHiddenWords = true\r\n"
        "NumOfSoundRepeated = 0\r\n"
        "NumOfWordRepeated = 1\r\n"
        "Interval = 1\r\n"
        "APA = false\r\n"
        "ShowAssistant = true\r\n"
        "Server_IP = \r\n"
        "FontSize = 10\r\n"
        "\r\n"
        "[TIPS]\r\n"
        "TipNumber = 0\r\n"
        "\r\n");
    const QByteArray config = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(home + "/xdg-config"));
    sonorith::WriteAutostartEntry(QCoreApplication::applicationFilePath().toStdString(), home, true);
    if (config.isNull())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", config);
}

// How long the calling thread has waited, ready to run, for a processor
// (the scheduler's own count), ms; 0 where the system does not keep it.
double RunQueueWaitMs()
{
    std::FILE* file = std::fopen("/proc/thread-self/schedstat", "r");
    if (!file)
        return 0;
    unsigned long long ran = 0, waited = 0;
    const int read = std::fscanf(file, "%llu %llu", &ran, &waited);
    std::fclose(file);
    return read == 2 ? double(waited) / 1e6 : 0;
}

// Probes the event loop every 5 ms: how long the longest pass kept a probe
// waiting (and how much of it the window's thread was on a processor), and
// when the last pass over 50 ms ended.
// SONORITH_BENCH_VERBOSE=N with N over 1: a finer threshold in ms for the
// verbose lines; 0 when unset or 1.
int VerboseMs()
{
    const int ms = qEnvironmentVariableIntValue("SONORITH_BENCH_VERBOSE");
    return ms > 1 ? ms : 0;
}

struct LoopProbe {
    QTimer timer;
    Clock::time_point last {};
    double lastCpu = 0, lastProcessCpu = 0;
    long lastSwitches = 0;
    double lastQueued = 0;
    Clock::time_point lastStallEnd {};
    Clock::time_point origin {}; // for the verbose lines
    double longest = 0;
    double longestCpu = 0; // the window thread's processor time in the longest pass
    double mostCpu = 0; // the most processor time the thread had in any one pass
    int over50 = 0; // passes over 50 ms
    int over50Cpu = 0; // of which the thread itself ran over 50 ms
    bool verbose = qEnvironmentVariableIsSet("SONORITH_BENCH_VERBOSE");
    int verboseMs = VerboseMs();

    void Start()
    {
        timer.setTimerType(Qt::PreciseTimer);
        timer.setInterval(5);
        QObject::connect(&timer, &QTimer::timeout, [this] {
            const auto now = Clock::now();
            const double cpu = bench::ThreadCpuMs();
            const double processCpu = verbose ? bench::ProcessCpuMs() : 0;
            const long switches = verbose ? bench::InvoluntarySwitches() : 0;
            const double queued = verbose ? RunQueueWaitMs() : 0;
            if (last != Clock::time_point {}) {
                const double waited = bench::Milliseconds(now - last);
                const double ran = cpu - lastCpu;
                if (waited > longest) {
                    longest = waited;
                    longestCpu = ran;
                }
                mostCpu = std::max(mostCpu, ran);
                if (waited > 50) {
                    lastStallEnd = now;
                    ++over50;
                    if (ran > 50)
                        ++over50Cpu;
                }
                // A finer look (SONORITH_BENCH_VERBOSE=N) prints the passes
                // over N ms too.
                if (verbose && (waited > 50 || (verboseMs > 0 && waited > verboseMs)))
                    std::printf(
                        "    busy from %.0f to %.0f ms: %.0f ms, the window's thread on a processor "
                        "%.1f ms, waiting for one %.1f ms (the rest blocked), the whole process "
                        "%.1f ms, %ld involuntary switches\n",
                        bench::Milliseconds(last - origin), bench::Milliseconds(now - origin), waited, ran,
                        queued - lastQueued, processCpu - lastProcessCpu, switches - lastSwitches);
            }
            last = now;
            // Read again after the line above is printed, so that printing is
            // not counted in the next pass.
            lastCpu = verbose ? bench::ThreadCpuMs() : cpu;
            lastProcessCpu = verbose ? bench::ProcessCpuMs() : processCpu;
            lastSwitches = verbose ? bench::InvoluntarySwitches() : switches;
            lastQueued = verbose ? RunQueueWaitMs() : queued;
            if (verbose)
                last = Clock::now();
        });
        timer.start();
    }
};

// With SONORITH_BENCH_VERBOSE set: names the event whose handling (or the
// work after it before the next event) kept the loop busy over 50 ms, or
// kept the window's thread on a processor over 15 ms.
class SlowEvents : public QObject {
public:
    explicit SlowEvents(Clock::time_point origin)
        : m_origin(origin)
    {
    }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const auto now = Clock::now();
        const double cpu = bench::ThreadCpuMs();
        // Over 50 ms, or over 15 ms (or SONORITH_BENCH_VERBOSE's value) of
        // the thread's own work.
        if (m_last != Clock::time_point {}
            && (now - m_last > std::chrono::milliseconds(50) || cpu - m_lastCpu > m_threshold))
            std::printf("    %.0f ms (the thread on a processor %.1f ms) after event %d to %s \"%s\" (from "
                        "%.0f ms)\n",
                bench::Milliseconds(now - m_last), cpu - m_lastCpu, m_type, m_class.constData(),
                m_name.constData(), bench::Milliseconds(m_last - m_origin));
        m_last = now;
        m_lastCpu = cpu;
        m_type = int(event->type());
        m_class = watched->metaObject()->className();
        // A timer is known by whom it belongs to.
        if (watched->parent() && !watched->isWidgetType())
            m_class += QByteArray(" of ") + watched->parent()->metaObject()->className();
        m_name = watched->objectName().toUtf8();
        return false;
    }

private:
    Clock::time_point m_origin;
    Clock::time_point m_last {};
    double m_lastCpu = 0;
    double m_threshold = VerboseMs() > 0 ? VerboseMs() : 15;
    int m_type = 0;
    QByteArray m_class, m_name;
};

struct LogInTimes {
    double usable = 0; // ms from the click
    double longest = 0; // the longest pass of the event loop, ms
    double beforeLoop = 0; // first log-ins: ms from the process start to the loop's first run
    double longestCpu = 0; // the window thread's processor time in the longest pass, ms
    double mostCpu = 0; // the most processor time the window's thread had in one pass, ms
    double over50 = 0; // passes over 50 ms
    double over50Cpu = 0; // of which the window's thread ran over 50 ms
};

// One log-in over a fresh program folder, in this process.
LogInTimes LogIn(const std::string& data, int items, int dwellMs)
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
    LoopProbe probe;
    probe.origin = Clock::now();
    probe.Start();
    form.ActivateMainForm();
    const Clock::time_point complete = Clock::now(); // the note of the day is open
    const auto end = clicked + std::chrono::seconds(3);
    while (Clock::now() < end)
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    return { bench::Milliseconds(std::max(complete, probe.lastStallEnd) - clicked), probe.longest, 0,
        probe.longestCpu, probe.mostCpu, double(probe.over50), double(probe.over50Cpu) };
}

// The child's side of a first log-in: the program's start over the folder
// SONORITH_HOME names, "Log In" pressed as soon as the dialog shows. Prints
// "TIMES usable longest beforeLoop longestCpu mostCpu over50 over50Cpu".
int FirstLogInChild(int argc, char** argv, Clock::time_point processStart)
{
    QApplication app(argc, argv);
    sonorith::SetMessageHook([](const sonorith::MessageRecord&, bool* answer) {
        if (answer)
            *answer = true;
        return true;
    });
    LoopProbe probe;
    probe.origin = processStart;
    SlowEvents slow(processStart);
    if (probe.verbose) {
        app.installEventFilter(&slow);
        // The clock's reading at the process start, to match the lines
        // below with a profiler's record of the same run.
        std::printf("    process start at %.3f s of the monotonic clock\n",
            std::chrono::duration<double>(processStart.time_since_epoch()).count());
    }
    Clock::time_point firstPass {}, clicked {}, filled {};
    auto* form = new TMainForm();
    QTimer poll;
    poll.setTimerType(Qt::PreciseTimer);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (firstPass == Clock::time_point {})
            firstPass = Clock::now();
        if (clicked != Clock::time_point {}) {
            // The window is filled in steps with the loop running between
            // them; the learner's keys and clicks are taken after the last.
            const bool done = form->m_startup_complete && !form->m_startup_steps;
            if (done && filled == Clock::time_point {})
                filled = Clock::now();
            if (!done || Clock::now() < clicked + std::chrono::seconds(3))
                return;
            const auto usable = std::max({ probe.lastStallEnd, clicked, filled });
            std::printf("TIMES %.1f %.1f %.1f %.1f %.1f %d %d\n", bench::Milliseconds(usable - clicked),
                probe.longest, bench::Milliseconds(firstPass - processStart), probe.longestCpu, probe.mostCpu,
                probe.over50, probe.over50Cpu);
            std::fflush(stdout);
            QCoreApplication::exit(0);
            return;
        }
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* login = qobject_cast<TFormLogin*>(w);
            if (login && login->isVisible()) {
                login->m_ed_user_name->setText("ann");
                clicked = Clock::now();
                login->m_btn_ok->click();
                return;
            }
        }
    });
    poll.start(2);
    probe.Start();
    form->show();
    const int code = app.exec();
    // The process ends here: the window's destruction (saving its files) is
    // not what is timed.
    std::_Exit(code);
}

// The floor of a first log-in's passes: a bare Qt window with a menu and
// one WebEngine view showing the program's start page, in a fresh process,
// probed the same way for 3 s after the page has loaded. Prints "TIMES
// loaded longest beforeLoop longestCpu mostCpu over50 over50Cpu" (loaded: ms
// from the loop's first run).
int BareWindowChild(int argc, char** argv, Clock::time_point processStart, const QString& page)
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    LoopProbe probe;
    probe.origin = processStart;
    if (probe.verbose)
        std::printf("    bare window: process start at %.3f s of the monotonic clock\n",
            std::chrono::duration<double>(processStart.time_since_epoch()).count());
    QMainWindow window;
    QMenu* file = window.menuBar()->addMenu(QStringLiteral("&File"));
    file->addAction(QStringLiteral("E&xit"), &window, &QWidget::close);
    auto* view = new QWebEngineView(&window);
    window.setCentralWidget(view);
    window.resize(1000, 700);
    Clock::time_point firstPass {}, loaded {};
    QObject::connect(view, &QWebEngineView::loadFinished, [&] { loaded = Clock::now(); });
    QTimer poll;
    poll.setTimerType(Qt::PreciseTimer);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (firstPass == Clock::time_point {})
            firstPass = Clock::now();
        if (loaded == Clock::time_point {} || Clock::now() < loaded + std::chrono::seconds(3))
            return;
        std::printf("TIMES %.1f %.1f %.1f %.1f %.1f %d %d\n", bench::Milliseconds(loaded - firstPass),
            probe.longest, bench::Milliseconds(firstPass - processStart), probe.longestCpu, probe.mostCpu,
            probe.over50, probe.over50Cpu);
        std::fflush(stdout);
        QCoreApplication::exit(0);
    });
    poll.start(2);
    probe.Start();
    view->load(QUrl::fromLocalFile(page));
    window.show();
    const int code = app.exec();
    std::_Exit(code);
}

// How much of the passes the window's thread spent on a processor: in the
// longest pass, the most in any one pass, and how many passes went over
// 50 ms in all the runs and in how many of them the thread itself ran over
// 50 ms (the others waited for a processor).
std::string ThreadTimes(const std::vector<LogInTimes>& runs)
{
    std::vector<double> longest, most;
    int over = 0, overCpu = 0;
    for (const LogInTimes& t : runs) {
        longest.push_back(t.longestCpu);
        most.push_back(t.mostCpu);
        over += int(t.over50);
        overCpu += int(t.over50Cpu);
    }
    char text[300];
    std::snprintf(text, sizeof text,
        "in the longest pass %s, the most in one pass %s; passes over 50 ms %d, the thread over 50 ms in %d",
        bench::Format(bench::SpreadOf(longest)).c_str(), bench::Format(bench::SpreadOf(most)).c_str(), over,
        overCpu);
    return text;
}

LogInTimes RunChild(const QString& home, const QStringList& arguments)
{
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("SONORITH_HOME"), home);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/xdg-config"));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), arguments);
    child.waitForFinished(120000);
    LogInTimes times;
    for (const QByteArray& line : child.readAllStandardOutput().split('\n')) {
        if (line.startsWith("TIMES ")) {
            const QList<QByteArray> f = line.split(' ');
            times = { f.value(1).toDouble(), f.value(2).toDouble(), f.value(3).toDouble(),
                f.value(4).toDouble(), f.value(5).toDouble(), f.value(6).toDouble(), f.value(7).toDouble() };
        } else if (!line.isEmpty()) {
            std::printf("%s\n", line.constData());
        }
    }
    if (child.state() != QProcess::NotRunning) {
        child.kill();
        child.waitForFinished();
    }
    return times;
}

// A first log-in in a fresh process over a fresh folder.
LogInTimes FirstLogIn(const std::string& data, int items)
{
    QTemporaryDir folder;
    Prepare(data, folder.path().toStdString(), items);
    return RunChild(folder.path(), { QStringLiteral("--first-child") });
}

// The bare window in a fresh process, showing a copy of the start page.
LogInTimes BareWindow(const std::string& data)
{
    QTemporaryDir folder;
    const QString page = folder.filePath(QStringLiteral("start.html"));
    QFile::copy(QString::fromStdString(sonorith::JoinPath(data, "site/Links/start_program.php")), page);
    return RunChild(folder.path(), { QStringLiteral("--bare-child"), page });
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
    const Clock::time_point processStart = Clock::now();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("SDL_AUDIODRIVER"))
        qputenv("SDL_AUDIODRIVER", "dummy");
    if (geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    if (argc >= 2 && QByteArray(argv[1]) == "--first-child") {
        // As the program's entry does.
        sonorith::WebBrowser::RegisterSchemes();
        return FirstLogInChild(argc, argv, processStart);
    }
    if (argc >= 3 && QByteArray(argv[1]) == "--bare-child")
        return BareWindowChild(argc, argv, processStart, QString::fromLocal8Bit(argv[2]));
    sonorith::WebBrowser::RegisterSchemes();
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
    bool firstOnly = false; // only the first log-ins and the bare window
    std::vector<int> sizes;
    std::string data = QCoreApplication::applicationDirPath().toStdString();
    const QStringList args = QCoreApplication::arguments();
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == "--runs" && i + 1 < args.size())
            runs = std::max(1, args[++i].toInt());
        else if (args[i] == "--dwell" && i + 1 < args.size())
            dwell = args[++i].toInt();
        else if (args[i] == "--first-only")
            firstOnly = true;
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
    std::string summary
        = "summary (median usable / max longest pass, ms, with the window thread's processor time "
          "in that pass; bare window's max longest pass):";
    for (const int items : sizes) {
        int failed = 0; // first log-ins whose process gave no times
        std::vector<double> floor, firstUsable, firstLongest, firstBefore, warmUsable, warmLongest,
            dwellUsable, dwellLongest, bareLongest, bareBefore;
        std::vector<LogInTimes> firsts, bares;
        for (int i = 0; i < runs; ++i) {
            floor.push_back(ReadLinesFloor(data));
            const LogInTimes bare = BareWindow(data);
            if (bare.beforeLoop > 0) {
                bareLongest.push_back(bare.longest);
                bareBefore.push_back(bare.beforeLoop);
                bares.push_back(bare);
            }
            const LogInTimes first = FirstLogIn(data, items);
            if (first.beforeLoop > 0) {
                firstUsable.push_back(first.usable);
                firstLongest.push_back(first.longest);
                firstBefore.push_back(first.beforeLoop);
                firsts.push_back(first);
            } else {
                ++failed;
            }
            if (firstOnly)
                continue;
            const LogInTimes warm = LogIn(data, items, 0);
            warmUsable.push_back(warm.usable);
            warmLongest.push_back(warm.longest);
            const LogInTimes after = LogIn(data, items, dwell);
            dwellUsable.push_back(after.usable);
            dwellLongest.push_back(after.longest);
        }
        const bench::Spread f = bench::SpreadOf(floor), fu = bench::SpreadOf(firstUsable),
                            fl = bench::SpreadOf(firstLongest), wu = bench::SpreadOf(warmUsable),
                            wl = bench::SpreadOf(warmLongest), du = bench::SpreadOf(dwellUsable),
                            dl = bench::SpreadOf(dwellLongest), bl = bench::SpreadOf(bareLongest),
                            bb = bench::SpreadOf(bareBefore);
        std::printf("%d recordings and score lines:\n", items);
        std::printf("  first log-in of a fresh process, pressed at once  usable %s   %s beside the floor\n",
            bench::Format(fu).c_str(), bench::Ratio(fu, f).c_str());
        std::printf("    longest pass of the event loop %s; before the loop first ran %s%s\n",
            bench::Format(fl).c_str(), bench::Format(bench::SpreadOf(firstBefore)).c_str(),
            failed ? (" (" + std::to_string(failed) + " process(es) gave no times)").c_str() : "");
        std::printf(
            "    floor: a bare Qt + WebEngine window's longest pass %s (%s); before its loop first ran %s "
            "(%s)\n",
            bench::Format(bl).c_str(), bench::Ratio(fl, bl).c_str(), bench::Format(bb).c_str(),
            bench::Ratio(bench::SpreadOf(firstBefore), bb).c_str());
        std::printf("    on a processor, the window's thread: first log-in %s; bare window %s\n",
            ThreadTimes(firsts).c_str(), ThreadTimes(bares).c_str());
        std::printf("  warm, pressed at once      usable %s   %s beside the floor; longest pass %s\n",
            bench::Format(wu).c_str(), bench::Ratio(wu, f).c_str(), bench::Format(wl).c_str());
        std::printf("  warm, after %d ms in the dialog  usable %s; longest pass %s\n", dwell,
            bench::Format(du).c_str(), bench::Format(dl).c_str());
        std::printf("  floor (reading the symbol files' lines) %s\n", bench::Format(f).c_str());
        std::fflush(stdout);
        // The longest pass of all the runs, and how much of it the window's
        // thread ran.
        const auto longestOf = [](const std::vector<LogInTimes>& v) {
            LogInTimes most;
            for (const LogInTimes& t : v)
                if (t.longest >= most.longest)
                    most = t;
            return most;
        };
        const LogInTimes fm = longestOf(firsts), bm = longestOf(bares);
        char part[300];
        std::snprintf(part, sizeof part,
            "  %d: first %.0f/%.0f (thread %.0f) (bare %.0f (thread %.0f)), warm %.0f/%.0f, after %d ms "
            "%.0f/%.0f;",
            items, fu.median, fl.max, fm.longestCpu, bl.max, bm.longestCpu, wu.median, wl.max, dwell,
            du.median, dl.max);
        summary += part;
    }
    std::printf("%s\n", summary.c_str());
    return 0;
}
