#include "core/platform/ClientSocket.h"

#include <QTcpSocket>

namespace sonorith {

ClientSocket::ClientSocket(QObject* parent)
    : QObject(parent)
    , m_socket(new QTcpSocket(this))
{
    connect(m_socket, &QTcpSocket::connected, this, [this] {
        m_was_connected = true;
        // Teacher commands are short and should arrive without delay.
        m_socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        emit connected();
    });
    connect(m_socket, &QTcpSocket::readyRead, this, [this] {
        // A handler may open a modal box; the socket does not tell again of
        // bytes that arrived meanwhile, so they are read here once it returns.
        for (QByteArray bytes = m_socket->readAll(); !bytes.isEmpty(); bytes = m_socket->readAll())
            emit read(bytes);
    });
    connect(m_socket, &QTcpSocket::errorOccurred, this, [this](QAbstractSocket::SocketError code) {
        if (m_closing)
            return;
        // The teacher closing its side is an ordinary end, told by
        // disconnected(), not an error.
        if (code == QAbstractSocket::RemoteHostClosedError && m_was_connected)
            return;
        emit error(m_was_connected ? Error::Other : Error::Connect);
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
