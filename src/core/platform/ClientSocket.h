#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

#include <string>

class QTcpSocket;
class QTimer;

namespace sonorith {

// The classroom's client connection: one TCP connection to a teacher's
// computer, event-driven on the thread that owns it. "Active" covers both
// connecting and connected, as the learner's copy only cares whether a
// connection exists or is on its way.
class ClientSocket : public QObject {
    Q_OBJECT
public:
    enum class Error {
        Address, // the address names no computer (it cannot be read or looked up)
        Connect, // the teacher's computer could not be reached at that address
        Other, // the connection failed once it was made
    };

    static constexpr quint16 kClassroomPort = 1024;
    // Bytes handed on per turn of the event loop, and the most the socket
    // holds unread: a peer that sends faster than the window reads is held
    // back by TCP instead of filling the learner's memory.
    static constexpr qint64 kReadBatch = 64 * 1024;
    static constexpr qint64 kReadBufferSize = 4 * kReadBatch;

    // A network can drop without a word (a Wi-Fi that goes, a computer that
    // loses its power): no reset ever comes, and a learner who only listens
    // would wait on the connection for good. The connection asks the other
    // side for a sign of life once it has been silent for `idleSeconds`,
    // again every `intervalSeconds`, and is taken for dead, and ended, when
    // none has come `count` intervals later; so is one whose bytes sent are
    // not taken in that time.
    struct KeepAlive {
        int idleSeconds;
        int intervalSeconds;
        int count;
        int DeadAfterSeconds() const { return idleSeconds + intervalSeconds * count; }
    };
    // A dead link is noticed within 30 seconds.
    static constexpr KeepAlive kKeepAlive { 10, 5, 4 };

    explicit ClientSocket(QObject* parent = nullptr);
    ~ClientSocket() override;

    void SetHost(const std::string& host) { m_host = host; }
    const std::string& Host() const { return m_host; }
    void SetPort(quint16 port) { m_port = port; }
    quint16 Port() const { return m_port; }
    // For this connection (when there is one) and the next ones.
    void SetKeepAlive(KeepAlive keepAlive);

    // Starts connecting to the host; an active socket is closed first.
    void Activate();
    // Closes the connection (or gives up connecting) without raising events.
    void Deactivate();
    bool Active() const;
    bool Connected() const;

    // What the last error was, for a handler that only learns that one came.
    Error LastError() const { return m_last_error; }

    // Queues the bytes on the connection; false when there is none.
    bool SendText(const std::string& text);

signals:
    void connected();
    // The bytes of one read, as they came.
    void read(const QByteArray& bytes);
    void error(sonorith::ClientSocket::Error error);
    // The teacher's side closed the connection, or it broke, or it was found
    // dead.
    void disconnected();

private:
    // Hands on one batch of what waits, and comes back on the next turn of
    // the event loop while more waits.
    void Drain();
    void ApplyKeepAlive();

    QTcpSocket* m_socket;
    QTimer* m_drain;
    std::string m_host;
    quint16 m_port = kClassroomPort;
    KeepAlive m_keep_alive = kKeepAlive;
    bool m_was_connected = false;
    bool m_closing = false;
    Error m_last_error = Error::Other;
};

} // namespace sonorith
