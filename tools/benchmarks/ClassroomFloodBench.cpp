// A teacher that floods the learner's real window, on loopback: how long the
// window's event loop stalls at most (a 5 ms timer's longest gap) and how far
// the process memory grows, for
//   flood  - complete commands at --rate frames a second for --seconds,
//   box    - 1 GB without a terminator while the "connected" box is open,
//   boxed  - complete commands as fast as the socket takes them while that
//            box is open,
// beside the floor: the same window and connection with the teacher silent
// for as long. The teacher runs on a thread of its own with a plain socket,
// so a frozen window cannot slow it down; it stops once the learner drops it.
//
//   bench_classroom_flood [--seconds S] [--rate N]
#include "core/platform/ClientSocket.h"
#include "gui/Messages.h"
#include "gui/mainform/MainForm.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>

namespace {

long ResidentKilobytes()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stol(line.substr(6));
    return 0;
}

// A teacher's computer: one listening socket; `send` runs on its own thread
// once the learner is in.
class Teacher {
public:
    Teacher()
    {
        m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(m_listener, 1);
        socklen_t length = sizeof address;
        ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length);
        m_port = ntohs(address.sin_port);
    }
    ~Teacher()
    {
        if (m_thread.joinable())
            m_thread.join();
        if (m_learner >= 0)
            ::close(m_learner);
        ::close(m_listener);
    }
    quint16 Port() const { return m_port; }

    template <typename Send> void Start(Send send)
    {
        m_thread = std::thread([this, send] {
            m_learner = ::accept(m_listener, nullptr, nullptr);
            send(*this);
            m_done = true;
        });
    }
    // False once the learner has dropped the connection.
    bool Write(const std::string& bytes)
    {
        std::size_t sent = 0;
        while (sent < bytes.size()) {
            const ssize_t n = ::send(m_learner, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) {
                m_dropped = true;
                return false;
            }
            sent += std::size_t(n);
            m_sent += std::size_t(n);
        }
        return true;
    }
    bool Done() const { return m_done; }
    bool Dropped() const { return m_dropped; }
    std::size_t Sent() const { return m_sent; }

private:
    int m_listener = -1;
    int m_learner = -1;
    quint16 m_port = 0;
    std::thread m_thread;
    std::atomic<bool> m_done { false };
    std::atomic<bool> m_dropped { false };
    std::atomic<std::size_t> m_sent { 0 };
};

struct Result {
    double longestStallMs = 0;
    double growthMb = 0;
    bool dropped = false;
    double sentMb = 0;
};

// Runs the event loop until `until` holds, measuring the loop's longest gap
// and the memory's growth over `baselineKb`.
void Measure(Result& result, long baselineKb, const std::function<bool()>& until)
{
    QElapsedTimer clock;
    clock.start();
    qint64 last = clock.elapsed();
    long peakKb = baselineKb;
    QTimer ticker;
    ticker.setInterval(5);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        const qint64 now = clock.elapsed();
        result.longestStallMs = std::max(result.longestStallMs, double(now - last));
        last = now;
        peakKb = std::max(peakKb, ResidentKilobytes());
    });
    ticker.start();
    while (!until())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    result.longestStallMs = std::max(result.longestStallMs, double(clock.elapsed() - last));
    result.growthMb = double(std::max(peakKb, ResidentKilobytes()) - baselineKb) / 1024.0;
}

enum class Kind { Silent, Flood, BoxWithoutTerminator, BoxWithFrames };

Result Run(Kind kind, int seconds, int rate)
{
    QTemporaryDir folder;
    qputenv("SONORITH_HOME", folder.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (folder.path() + "/xdg-config").toLocal8Bit());
    Teacher teacher;
    const bool box = kind == Kind::BoxWithoutTerminator || kind == Kind::BoxWithFrames;
    // The recorded boxes of the flood, a real modal box for the box runs.
    const sonorith::MessageHook record = [](const sonorith::MessageRecord&, bool*) { return true; };
    sonorith::SetMessageHook(box ? nullptr : record);
    Result result;
    {
        TMainForm form;
        form.m_client_socket->SetPort(teacher.Port());
        form.m_input_query = [](const QString&, const QString&, QString& answer) {
            answer = QStringLiteral("127.0.0.1");
            return true;
        };
        const std::string command = "cmd.php?snr_cmd/find_page<snr_end>cmd.php?snr_cmd/vowels_page<snr_end>";
        teacher.Start([kind, seconds, rate, &command](Teacher& t) {
            if (!t.Write("snr_accepted<snr_end>"))
                return;
            QElapsedTimer clock;
            clock.start();
            switch (kind) {
            case Kind::Silent:
                std::this_thread::sleep_for(std::chrono::seconds(seconds));
                break;
            case Kind::Flood: {
                // Every 10 ms the frames of those 10 ms.
                std::string batch;
                for (int i = 0; i < rate / 200; ++i)
                    batch += command;
                for (int tick = 0; tick < seconds * 100 && t.Write(batch); ++tick)
                    std::this_thread::sleep_until(std::chrono::steady_clock::now()
                        + std::chrono::milliseconds(std::max<qint64>(0, (tick + 1) * 10 - clock.elapsed())));
                break;
            }
            case Kind::BoxWithoutTerminator: {
                const std::string chunk(1024 * 1024, 'x');
                for (int i = 0; i < 1024 && t.Write(chunk); ++i) {
                }
                break;
            }
            case Kind::BoxWithFrames: {
                std::string chunk;
                while (chunk.size() < 1024 * 1024)
                    chunk += command;
                while (clock.elapsed() < seconds * 1000 && t.Write(chunk)) {
                }
                break;
            }
            }
        });
        form.m_sb_connection->click();
        // The box opens on the acceptance and is closed once the teacher is
        // done or dropped.
        QTimer closer;
        closer.setInterval(20);
        QObject::connect(&closer, &QTimer::timeout, [&] {
            if (auto* open = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); open && teacher.Done())
                open->done(QMessageBox::Ok);
        });
        closer.start();
        QCoreApplication::processEvents();
        const long baseline = ResidentKilobytes();
        Measure(result, baseline, [&] { return teacher.Done() && !QApplication::activeModalWidget(); });
        // What the learner still had waiting runs now: measured too.
        QElapsedTimer after;
        after.start();
        Measure(result, baseline, [&] { return after.elapsed() > 1000; });
        result.dropped = teacher.Dropped() || !form.m_client_socket->Active();
        result.sentMb = double(teacher.Sent()) / (1024.0 * 1024.0);
        form.m_client_socket->Deactivate();
    }
    sonorith::SetMessageHook(nullptr);
    return result;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    int seconds = 10;
    int rate = 10000;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--seconds") == 0)
            seconds = std::atoi(argv[i + 1]);
        else if (std::strcmp(argv[i], "--rate") == 0)
            rate = std::atoi(argv[i + 1]);
    }
    const struct {
        Kind kind;
        const char* name;
    } runs[] = {
        { Kind::Silent, "floor (silent teacher)" },
        { Kind::Flood, "flood of commands" },
        { Kind::BoxWithoutTerminator, "1 GB unframed, box open" },
        { Kind::BoxWithFrames, "commands, box open" },
    };
    std::printf("%-28s %14s %16s %10s %9s\n", "run", "longest stall", "memory growth", "sent", "dropped");
    for (const auto& run : runs) {
        const Result r = Run(run.kind, seconds, rate);
        std::printf("%-28s %11.0f ms %13.1f MB %7.1f MB %9s\n", run.name, r.longestStallMs, r.growthMb, r.sentMb,
            r.dropped ? "yes" : "no");
        std::fflush(stdout);
    }
    return 0;
}
