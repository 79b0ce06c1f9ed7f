// Starts a virtual X server for this run alone and points the program's
// platform at it: the tests see what a learner's X display shows (native
// windows, drawing through the graphics stack), whatever the platform the
// rest of the suite runs on.
#include "display/OnScreen.h"
#include "gui/Application.h"
#include "gui/widgets/WebBrowser.h"

#include <QTemporaryDir>
#include <QtGlobal>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <poll.h>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

QString g_no_display = QStringLiteral("no virtual X server was started");

// Xvfb on a display number of its choosing, which it writes to a pipe once
// it accepts connections.
class VirtualDisplay {
public:
    ~VirtualDisplay()
    {
        if (m_pid > 0) {
            ::kill(m_pid, SIGTERM);
            ::waitpid(m_pid, nullptr, 0);
        }
    }

    // The display's name (":N"), or empty with `problem` said.
    QString Start(QString& problem)
    {
        int ready[2];
        if (::pipe(ready) != 0) {
            problem
                = QStringLiteral("no pipe for Xvfb: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
            return {};
        }
        m_pid = ::fork();
        if (m_pid == 0) {
            // The server ends with the test, even one that crashed.
            ::prctl(PR_SET_PDEATHSIG, SIGTERM);
            ::close(ready[0]);
            const std::string fd = std::to_string(ready[1]);
            ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1366x768x24", "-nolisten",
                "tcp", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(ready[1]);
        if (m_pid < 0) {
            ::close(ready[0]);
            problem = QStringLiteral("Xvfb could not be started");
            return {};
        }
        // A busy machine may take a while; a server that cannot start ends
        // and closes the pipe.
        std::string number;
        pollfd wait { ready[0], POLLIN, 0 };
        while (::poll(&wait, 1, 60000) > 0) {
            char c = 0;
            if (::read(ready[0], &c, 1) != 1 || c == '\n')
                break;
            number += c;
        }
        ::close(ready[0]);
        if (number.empty()) {
            problem = QStringLiteral("Xvfb did not start (is the xvfb package installed?)");
            return {};
        }
        return QStringLiteral(":") + QString::fromStdString(number);
    }

private:
    pid_t m_pid = -1;
};

} // namespace

const QString& NoVirtualDisplay()
{
    return g_no_display;
}

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    VirtualDisplay server;
    // Listing the tests (the build does) needs no display.
    if (!GTEST_FLAG_GET(list_tests)) {
        QString problem;
        const QString display = server.Start(problem);
        if (display.isEmpty()) {
            g_no_display = problem;
        } else {
            g_no_display.clear();
            qputenv("DISPLAY", display.toLocal8Bit());
        }
    }
    qputenv("QT_QPA_PLATFORM", g_no_display.isEmpty() ? "xcb" : "offscreen");
    if (qEnvironmentVariableIsEmpty("SDL_AUDIODRIVER"))
        qputenv("SDL_AUDIODRIVER", "dummy");
    if (geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    // Never the tester's own desktop: no autostart entry in their home, no
    // password in their keyring.
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    qunsetenv("WAYLAND_DISPLAY");
    sonorith::WebBrowser::RegisterSchemes();
    sonorith::Application app(argc, argv);
    return RUN_ALL_TESTS();
}
