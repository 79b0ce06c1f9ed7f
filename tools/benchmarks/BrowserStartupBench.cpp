// Start-up and memory of the program with its browsers, each side in a
// process of its own, beside floors measured in the same run:
//  - Time from the process start to a usable main window: the start-up
//    dialog shows, "Log In" is pressed at once, and the window is usable
//    when the note of the day is open and the window answers an event. The
//    floor: a bare Qt window with one WebEngine view loading a local page.
//  - Memory, the proportional set size (PSS) of the whole process tree
//    (Chromium's helpers included): the program with every page of the
//    Online menu opened and loaded, beside the program right after the
//    log-in. Also the number of processes of each.
// Each program run logs a new learner in over a fresh folder that links the
// shipped data of the program folder the benchmark sits in (build/bin).
// Prints min/median/max of --runs runs (5 by default).
//
//   bench_browser_startup [--runs N]
#include "Rounds.h"

#include "core/platform/Paths.h"
#include "gui/Application.h"
#include "gui/Messages.h"
#include "gui/dialogs/FormLogin.h"
#include "gui/mainform/MainForm.h"
#include "gui/widgets/WebBrowser.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QWebEngineView>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

void SayReady()
{
    std::printf("READY\n");
    std::fflush(stdout);
}

int BareChild(int argc, char** argv, const QString& page)
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QWebEngineView view;
    view.resize(1000, 700);
    QObject::connect(&view, &QWebEngineView::loadFinished, [] { SayReady(); });
    view.load(QUrl::fromLocalFile(page));
    view.show();
    return app.exec();
}

// The program from its start to the window usable after a log-in pressed at
// once; with `pages`, then every page of the Online menu opened and loaded.
int ProgramChild(int argc, char** argv, bool pages)
{
    // As the program's entry does; the log-in gives the browsers the
    // learner's profile.
    sonorith::WebBrowser::RegisterSchemes();
    sonorith::Application app(argc, argv);
    sonorith::SetMessageHook([](const sonorith::MessageRecord&, bool* answer) {
        if (answer)
            *answer = true; // "Are you a new user?"
        return true;
    });
    auto* form = new TMainForm();
    QTimer poll;
    bool clicked = false, usable = false, opened = false;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (!clicked) {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                auto* login = qobject_cast<TFormLogin*>(w);
                if (login && login->isVisible()) {
                    clicked = true;
                    login->m_ed_user_name->setText(QStringLiteral("ann"));
                    login->m_btn_ok->click();
                }
            }
            return;
        }
        // The activation that showed the dialog runs on to the note of the day
        // in steps, this timer running between them: once it runs with the
        // start-up complete and no step left, the activation has ended.
        if (usable || !form->m_startup_complete || form->m_startup_steps)
            return;
        usable = true;
        // The window answers: this runs once the events queued so far are done.
        QTimer::singleShot(0, [&] {
            if (!pages) {
                SayReady();
                return;
            }
            for (QAction* a : { form->m_act_online_resources, form->m_act_text_2_speech,
                     form->m_act_studying_English_online, form->m_act_online_tutorial,
                     form->m_act_online_member_contents, form->m_act_online_sentences_grammar,
                     form->m_act_video_player, form->m_act_connect_to_teacher })
                a->trigger();
            opened = true;
        });
    });
    QTimer loaded;
    QObject::connect(&loaded, &QTimer::timeout, [&] {
        if (!opened)
            return;
        for (sonorith::WebBrowser* b : { form->m_web_browser, form->m_browser_text_2_speech,
                 form->m_browser_study_online, form->m_browser_tutorial_online, form->m_browser_sentences,
                 form->m_browser_online_teachers })
            if (b->IsLoading() || b->DocumentUrl().isEmpty())
                return;
        opened = false;
        SayReady();
    });
    poll.start(2);
    loaded.start(20);
    form->show();
    return app.exec();
}

// PSS in kB of a process and every process below it, and how many they are.
long TreePss(qint64 root, int* processes = nullptr)
{
    std::map<qint64, qint64> parents;
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool ok = false;
        const qint64 pid = entry.toLongLong(&ok);
        if (!ok)
            continue;
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        const QByteArray text = stat.readAll();
        const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
        if (fields.size() > 1)
            parents[pid] = fields[1].toLongLong();
    }
    std::vector<qint64> tree { root };
    for (std::size_t i = 0; i < tree.size(); ++i)
        for (const auto& [pid, parent] : parents)
            if (parent == tree[i])
                tree.push_back(pid);
    if (processes)
        *processes = int(tree.size());
    long total = 0;
    for (qint64 pid : tree) {
        QFile rollup(QStringLiteral("/proc/%1/smaps_rollup").arg(pid));
        if (!rollup.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray& line : rollup.readAll().split('\n'))
            if (line.startsWith("Pss:"))
                total += line.mid(4).trimmed().split(' ').value(0).toLong();
    }
    return total;
}

struct Sample {
    double ms = 0;
    long pssKb = 0;
    int processes = 0;
};

Sample RunChild(const QStringList& arguments, const QString& home = QString())
{
    QProcess child;
    if (!home.isEmpty()) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("SONORITH_HOME"), home);
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/xdg-config"));
        child.setProcessEnvironment(env);
    }
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    const auto start = Clock::now();
    child.start(QCoreApplication::applicationFilePath(), arguments);
    Sample sample;
    QByteArray out;
    while (child.state() != QProcess::NotRunning && !out.contains("READY")) {
        child.waitForReadyRead(50);
        out += child.readAllStandardOutput();
    }
    sample.ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    // Let the helpers settle on what the page asked of them.
    QThread::msleep(300);
    sample.pssKb = TreePss(child.processId(), &sample.processes);
    child.terminate();
    if (!child.waitForFinished(5000)) {
        child.kill();
        child.waitForFinished(5000);
    }
    return sample;
}


} // namespace

int main(int argc, char** argv)
{
    if (argc >= 3 && QByteArray(argv[1]) == "--child") {
        const QByteArray mode = argv[2];
        if (mode == "bare" && argc >= 4)
            return BareChild(argc, argv, QString::fromLocal8Bit(argv[3]));
        if (mode == "program" || mode == "pages")
            return ProgramChild(argc, argv, mode == "pages");
        return 2;
    }
    QCoreApplication app(argc, argv);
    int runs = 5;
    for (int i = 1; i + 1 < argc; ++i)
        if (QByteArray(argv[i]) == "--runs")
            runs = std::max(1, atoi(argv[i + 1]));
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    qputenv("SDL_AUDIODRIVER", "dummy");

    // The bare window's page: the program's own start page, as a plain file.
    QTemporaryDir temp;
    const QString page = temp.filePath(QStringLiteral("start.html"));
    QFile::copy(QString::fromStdString(
                    sonorith::JoinPath(sonorith::ResolveProgramFolder(), "site/Links/start_program.php")),
        page);

    // A fresh program folder per run, linking the shipped data: each run
    // logs a new learner in.
    const QDir shipped(QString::fromStdString(sonorith::ResolveProgramFolder()));
    auto freshHome = [&](QTemporaryDir& home) {
        for (const QString& entry : shipped.entryList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
            // Earlier learners and settings of the build folder stay out of it.
            if (QFileInfo(shipped.filePath(entry)).isExecutable() && QFileInfo(shipped.filePath(entry)).isFile())
                continue;
            if (entry.endsWith(QStringLiteral(".ini")) || entry.endsWith(QStringLiteral(".lock")))
                continue;
            QFile::link(shipped.filePath(entry), home.filePath(entry));
        }
        return home.path();
    };

    std::vector<double> bareMs, programMs, afterKb, pagesKb, afterProcesses, pagesProcesses;
    for (int i = 0; i < runs; ++i) {
        QTemporaryDir home1, home2;
        const Sample bare = RunChild({ QStringLiteral("--child"), QStringLiteral("bare"), page });
        const Sample program = RunChild({ QStringLiteral("--child"), QStringLiteral("program") }, freshHome(home1));
        const Sample pages = RunChild({ QStringLiteral("--child"), QStringLiteral("pages") }, freshHome(home2));
        bareMs.push_back(bare.ms);
        programMs.push_back(program.ms);
        afterKb.push_back(double(program.pssKb));
        pagesKb.push_back(double(pages.pssKb));
        afterProcesses.push_back(program.processes);
        pagesProcesses.push_back(pages.processes);
        std::printf("run %d: bare window %.0f ms; program to a usable window %.0f ms, %ld kB in %d processes; "
                    "every Online page open %ld kB in %d processes\n",
            i + 1, bare.ms, program.ms, program.pssKb, program.processes, pages.pssKb, pages.processes);
        std::fflush(stdout);
    }
    const bench::Spread b = bench::SpreadOf(bareMs), p = bench::SpreadOf(programMs);
    const bench::Spread a = bench::SpreadOf(afterKb), o = bench::SpreadOf(pagesKb);
    std::printf("start to usable window: program %s, bare window %s: %s (target <= 1.3x median, <= 1.5x max)\n",
        bench::Format(p).c_str(), bench::Format(b).c_str(), bench::Ratio(p, b).c_str());
    std::printf("memory: every Online page open %s in %.0f processes, the program after start-up %s in %.0f "
                "processes: %s (target <= 1.5x)\n",
        bench::Format(o, "kB").c_str(), bench::SpreadOf(pagesProcesses).median, bench::Format(a, "kB").c_str(),
        bench::SpreadOf(afterProcesses).median, bench::Ratio(o, a).c_str());
    return 0;
}
