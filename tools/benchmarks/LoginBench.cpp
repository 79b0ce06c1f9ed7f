// From the learner's click on "Log In" to a usable main window: the rest of
// the first activation after the start-up dialog closes, over a program
// folder holding the shipped symbol data files. The learner spends a moment
// in the dialog before clicking (--dwell, 1500 ms by default), as anyone
// typing a name does. Beside it, in the same run, the floor: reading the
// two symbol files' lines. Prints the median of --runs runs (7 by default).
//
//   bench_login [--runs N] [--dwell MS] [folder holding IPA.data and APA.data]
#include "core/app/StartupFiles.h"
#include "core/platform/Paths.h"
#include "core/platform/TextFile.h"
#include "gui/dialogs/FormLogin.h"
#include "gui/mainform/MainForm.h"
#include "gui/Messages.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// One log-in over a fresh program folder; the time from the click to the
// window ready for the learner.
double LogIn(const std::string& data, int dwellMs)
{
    QTemporaryDir folder;
    const std::string home = folder.path().toStdString();
    qputenv("SONORITH_HOME", folder.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (folder.path() + "/xdg-config").toLocal8Bit());
    for (const char* name : { "IPA.data", "APA.data" }) {
        std::string bytes;
        sonorith::ReadFileBytes(sonorith::JoinPath(data, name), bytes);
        sonorith::WriteFileAtomic(sonorith::JoinPath(home, name), bytes);
    }
    sonorith::CreateFolder(sonorith::JoinPath(home, "Defaults"));
    sonorith::WriteFileAtomic(sonorith::JoinPath(home, "Defaults\\version"), "1.0\n");

    Clock::time_point clicked;
    {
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
        QApplication::processEvents();
        const double ms = Milliseconds(Clock::now() - clicked);
        return ms;
    }
}

double ReadLinesFloor(const std::string& data)
{
    const auto start = Clock::now();
    std::vector<std::string> ipa, apa;
    sonorith::ReadTextLines(sonorith::JoinPath(data, "IPA.data"), ipa, sonorith::kShortLineLimit);
    sonorith::ReadTextLines(sonorith::JoinPath(data, "APA.data"), apa, sonorith::kShortLineLimit);
    return Milliseconds(Clock::now() - start);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("SDL_AUDIODRIVER"))
        qputenv("SDL_AUDIODRIVER", "dummy");
    QApplication app(argc, argv);
    // The questions of a first log-in ("Are you a new user?") are answered
    // Yes at once: only the program's own time is measured.
    sonorith::SetMessageHook([](const sonorith::MessageRecord&, bool* answer) {
        if (answer)
            *answer = true;
        return true;
    });
    int runs = 7;
    int dwell = 1500;
    std::string data = QCoreApplication::applicationDirPath().toStdString();
    const QStringList args = QCoreApplication::arguments();
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == "--runs" && i + 1 < args.size())
            runs = args[++i].toInt();
        else if (args[i] == "--dwell" && i + 1 < args.size())
            dwell = args[++i].toInt();
        else
            data = args[i].toStdString();
    }
    if (!sonorith::FileExists(sonorith::JoinPath(data, "IPA.data"))) {
        std::fprintf(stderr, "no IPA.data in %s\n", data.c_str());
        return 2;
    }
    std::vector<double> login, floor;
    for (int i = 0; i < runs; ++i) {
        floor.push_back(ReadLinesFloor(data));
        login.push_back(LogIn(data, dwell));
        std::printf(
            "run %d: log-in to usable window %.1f ms, floor %.1f ms\n", i + 1, login.back(), floor.back());
    }
    const double l = Median(login), f = Median(floor);
    std::printf("median: log-in to usable window %.1f ms; floor (reading the symbol files' lines) %.1f ms; "
                "ratio %.2f\n",
        l, f, f > 0 ? l / f : 0);
    return 0;
}
