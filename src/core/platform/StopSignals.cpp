/*
 * Turns SIGTERM, SIGHUP and SIGINT into the Qt signal stopRequested: the handler writes each
 * signal number as one byte into a socket pair, and a notifier on its read end drains it on the
 * owning thread. Only one instance at a time takes the signals, and its destructor restores
 * default handling.
 */
#include "core/platform/StopSignals.h"

#include <QSocketNotifier>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace sonorith {

namespace {

constexpr int kStopSignals[] = { SIGTERM, SIGHUP, SIGINT };

int g_pipe[2] = { -1, -1 };
std::atomic<bool> g_taken { false };

extern "C" void WriteSignalNumber(int number)
{
    // Only async-signal-safe calls here: the number goes through the pipe.
    const int savedErrno = errno;
    const unsigned char byte = static_cast<unsigned char>(number);
    [[maybe_unused]] const ssize_t written = ::write(g_pipe[1], &byte, 1);
    errno = savedErrno;
}

} // namespace

StopSignals::StopSignals(QObject* parent)
    : QObject(parent)
{
    // While another instance holds the signals this one does nothing, and its notifier stays null,
    // so its destructor leaves the first's setup alone.
    if (g_taken.exchange(true))
        return;
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, g_pipe) != 0) {
        // Gives up the claim so that a later instance may try again.
        g_taken = false;
        return;
    }
    struct sigaction action = {};
    action.sa_handler = WriteSignalNumber;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int number : kStopSignals)
        ::sigaction(number, &action, nullptr);
    m_notifier = new QSocketNotifier(g_pipe[0], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &StopSignals::OnReadable);
}

StopSignals::~StopSignals()
{
    if (!m_notifier)
        return;
    struct sigaction action = {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    for (const int number : kStopSignals)
        ::sigaction(number, &action, nullptr);
    delete m_notifier;
    m_notifier = nullptr;
    ::close(g_pipe[0]);
    ::close(g_pipe[1]);
    g_pipe[0] = g_pipe[1] = -1;
    g_taken = false;
}

void StopSignals::OnReadable()
{
    unsigned char byte = 0;
    // The read end is non-blocking, so the loop ends once the pair is empty; signals that arrive
    // together each give one emission.
    while (::read(g_pipe[0], &byte, 1) == 1)
        emit stopRequested(int(byte));
}

} // namespace sonorith
