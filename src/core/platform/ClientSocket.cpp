#include "core/platform/ClientSocket.h"

#include <QTcpSocket>
#include <QTimer>

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

namespace sonorith {

ClientSocket::ClientSocket(QObject* parent)
    : QObject(parent)
    , m_socket(new QTcpSocket(this))
{
    connect(m_socket, &QTcpSocket::connected, this, [this] {
        m_was_connected = true;
        // Teacher commands are short and should arrive without delay.
        m_socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        ApplyKeepAlive();
        emit connected();
    });
    m_socket->setReadBufferSize(kReadBufferSize);
    // A timer, not a queued call: a modal box's event loop runs timers, while
    // calls already queued when the box opened wait for the box to close.
    m_drain = new QTimer(this);
    m_drain->setSingleShot(true);
    m_drain->setInterval(0);
    connect(m_drain, &QTimer::timeout, this, &ClientSocket::Drain);
    connect(m_socket, &QTcpSocket::readyRead, this, [this] {
        if (!m_drain->isActive())
            Drain();
    });
    connect(m_socket, &QTcpSocket::errorOccurred, this, [this](QAbstractSocket::SocketError code) {
        if (m_closing)
            return;
        // The teacher closing its side is an ordinary end, told by
        // disconnected(), not an error.
        if (code == QAbstractSocket::RemoteHostClosedError && m_was_connected)
            return;
        // An address that names no computer is the learner's to correct; one
        // that names a computer nobody answers on may be a teacher's server
        // that is starting again.
        Error kind = Error::Other;
        if (!m_was_connected)
            kind = code == QAbstractSocket::HostNotFoundError ? Error::Address : Error::Connect;
        m_last_error = kind;
        emit error(kind);
        if (m_socket->state() != QAbstractSocket::UnconnectedState)
            m_socket->abort();
    });
    connect(m_socket, &QTcpSocket::disconnected, this, [this] {
        if (m_closing || !m_was_connected)
            return;
        m_was_connected = false;
        emit disconnected();
    });
}

void ClientSocket::Drain()
{
    m_drain->stop();
    // A socket whose bounded buffer filled up reads from the network again
    // only once a read asks for more than the buffer holds: the last batch
    // asks for one byte more, or the connection would stall for good.
    const qint64 available = m_socket->bytesAvailable();
    const QByteArray bytes = m_socket->read(available <= kReadBatch ? available + 1 : kReadBatch);
    if (!bytes.isEmpty())
        emit read(bytes);
    // The socket tells of new bytes only, and none come while its buffer is
    // full or a modal box keeps its signal from being raised again: what
    // waits is fetched here, a batch per turn, so input and painting go on
    // between batches.
    if (m_socket->bytesAvailable() > 0)
        m_drain->start();
}

void ClientSocket::SetKeepAlive(KeepAlive keepAlive)
{
    m_keep_alive = keepAlive;
    if (Connected())
        ApplyKeepAlive();
}

void ClientSocket::ApplyKeepAlive()
{
    const int fd = int(m_socket->socketDescriptor());
    if (fd < 0)
        return;
    const int on = 1;
    // The probes find a silent link dead; the time-out bounds the same wait
    // for bytes sent that are never acknowledged, which the probes do not
    // cover (the kernel would otherwise retry them for a quarter of an hour).
    const unsigned int userTimeout = unsigned(m_keep_alive.DeadAfterSeconds()) * 1000u;
    setsockopt(fd, SOL_SOCKET, SO_KEEPALIVE, &on, sizeof on);
    setsockopt(fd, IPPROTO_TCP, TCP_KEEPIDLE, &m_keep_alive.idleSeconds, sizeof m_keep_alive.idleSeconds);
    setsockopt(fd, IPPROTO_TCP, TCP_KEEPINTVL, &m_keep_alive.intervalSeconds, sizeof m_keep_alive.intervalSeconds);
    setsockopt(fd, IPPROTO_TCP, TCP_KEEPCNT, &m_keep_alive.count, sizeof m_keep_alive.count);
    setsockopt(fd, IPPROTO_TCP, TCP_USER_TIMEOUT, &userTimeout, sizeof userTimeout);
}

ClientSocket::~ClientSocket()
{
    m_closing = true;
}

void ClientSocket::Activate()
{
    Deactivate();
    m_was_connected = false;
    m_socket->connectToHost(QString::fromStdString(m_host), m_port);
}

void ClientSocket::Deactivate()
{
    if (m_socket->state() == QAbstractSocket::UnconnectedState)
        return;
    m_closing = true;
    m_socket->abort();
    m_closing = false;
    m_was_connected = false;
}

bool ClientSocket::Active() const
{
    return m_socket->state() != QAbstractSocket::UnconnectedState;
}

bool ClientSocket::Connected() const
{
    return m_socket->state() == QAbstractSocket::ConnectedState;
}

bool ClientSocket::SendText(const std::string& text)
{
    if (!Connected())
        return false;
    return m_socket->write(text.data(), qint64(text.size())) == qint64(text.size());
}

} // namespace sonorith
