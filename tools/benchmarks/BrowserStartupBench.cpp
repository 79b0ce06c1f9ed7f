// Start-up and memory of the program with its browsers, beside the floor
// measured in the same run: a bare Qt window with one WebEngine view loading
// a local page. Each side runs as its own process; the time is from the
// process start to its ready line, the memory the proportional set size
// (PSS) of the whole process tree (Chromium's helpers included) at that
// moment. The program is ready at its first activation: the start-up dialog
// shows and the tutorial browser holds its start page. The memory floor adds
// what the two symbol maps take (a process that only reads them, less an
// empty one).
//
//   bench_browser_startup [--runs N]
// The program side runs over the program folder the benchmark sits in
// (build/bin), offscreen, and is ended before it logs anyone in.
#include "core/app/StartupFiles.h"
#include "core/app/SymbolDataLoader.h"
#include "core/platform/Paths.h"
#include "gui/Application.h"
#include "gui/dialogs/FormLogin.h"
#include "gui/mainform/MainForm.h"
#include "gui/widgets/WebBrowser.h"

#include <QApplication>
#include <QDir>
#include <QFile>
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

int ProgramChild(int argc, char** argv)
{
    sonorith::WebBrowser::RegisterSchemes();
    sonorith::Application app(argc, argv);
    auto* form = new TMainForm();
    QTimer poll;
    bool said = false;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (said || form->m_browser_tutorial_online->DocumentUrl().isEmpty())
            return;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<TFormLogin*>(w) && w->isVisible()) {
                said = true;
                SayReady();
            }
    });
    poll.start(5);
    form->show();
    return app.exec();
}

int MapsChild(int argc, char** argv, bool load)
{
    QCoreApplication app(argc, argv);
    sonorith::TranscriptionMap ipa;
    sonorith::TranscriptionMap apa;
    if (load) {
        const std::string folder = sonorith::ResolveProgramFolder();
        sonorith::SymbolDataLoader loader;
        loader.Start(sonorith::FindPathNoCase(sonorith::JoinPath(folder, "IPA.data")),
            sonorith::FindPathNoCase(sonorith::JoinPath(folder, "APA.data")));
        loader.CollectInto(ipa, apa);
    }
    SayReady();
    return app.exec();
}

// PSS in kB of a process and every process below it.
long TreePss(qint64 root)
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
};

Sample RunChild(const QStringList& arguments)
{
    QProcess child;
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
    sample.pssKb = TreePss(child.processId());
    child.terminate();
    if (!child.waitForFinished(5000)) {
        child.kill();
        child.waitForFinished(5000);
    }
    return sample;
}

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    if (argc >= 3 && QByteArray(argv[1]) == "--child") {
        const QByteArray mode = argv[2];
        if (mode == "bare" && argc >= 4)
            return BareChild(argc, argv, QString::fromLocal8Bit(argv[3]));
        if (mode == "program")
            return ProgramChild(argc, argv);
        if (mode == "maps" || mode == "empty")
            return MapsChild(argc, argv, mode == "maps");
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

    std::vector<double> bareMs, programMs, bareKb, programKb, mapsKb;
    for (int i = 0; i < runs; ++i) {
        const Sample bare = RunChild({ QStringLiteral("--child"), QStringLiteral("bare"), page });
        const Sample program = RunChild({ QStringLiteral("--child"), QStringLiteral("program") });
        const Sample maps = RunChild({ QStringLiteral("--child"), QStringLiteral("maps") });
        const Sample empty = RunChild({ QStringLiteral("--child"), QStringLiteral("empty") });
        bareMs.push_back(bare.ms);
        programMs.push_back(program.ms);
        bareKb.push_back(double(bare.pssKb));
        programKb.push_back(double(program.pssKb));
        mapsKb.push_back(double(maps.pssKb - empty.pssKb));
        std::printf("run %d: bare %.0f ms %ld kB, program %.0f ms %ld kB, maps %ld kB\n", i + 1, bare.ms,
            bare.pssKb, program.ms, program.pssKb, maps.pssKb - empty.pssKb);
    }
    const double floorKb = Median(bareKb) + Median(mapsKb);
    std::printf("start-up: bare window %.0f ms, program %.0f ms, ratio %.2f (target <= 1.5)\n", Median(bareMs),
        Median(programMs), Median(programMs) / Median(bareMs));
    std::printf("memory: bare window %.0f kB + symbol maps %.0f kB = %.0f kB, program %.0f kB, ratio %.2f "
                "(target <= 1.3)\n",
        Median(bareKb), Median(mapsKb), floorKb, Median(programKb), Median(programKb) / floorKb);
    return 0;
}
