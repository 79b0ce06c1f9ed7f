#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>

#include <functional>
#include <vector>

namespace sonorith::test {

// A teacher's computer on 127.0.0.1 for the classroom tests: accepts
// learners, sends them bytes and keeps what each sent back.
class FakeTeacher {
public:
    FakeTeacher()
    {
        QObject::connect(&m_server, &QTcpServer::newConnection, [this] {
            while (QTcpSocket* socket = m_server.nextPendingConnection()) {
                const std::size_t index = m_learners.size();
                m_learners.push_back(socket);
                m_received.emplace_back();
                QObject::connect(socket, &QTcpSocket::readyRead,
                    [this, socket, index] { m_received[index] += socket->readAll(); });
            }
        });
    }

    quint16 Listen(quint16 port = 0)
    {
        m_server.listen(QHostAddress::LocalHost, port);
        return m_server.serverPort();
    }
    // The teacher's computer goes away: no one listens, every learner is cut.
    void GoAway()
    {
        m_server.close();
        for (QTcpSocket* socket : m_learners)
            socket->abort();
    }

    std::size_t Count() const { return m_learners.size(); }
    QTcpSocket* Learner(std::size_t i) const { return m_learners.at(i); }
    void Send(std::size_t i, const QByteArray& bytes)
    {
        m_learners.at(i)->write(bytes);
        m_learners.at(i)->flush();
    }
    void SendAll(const QByteArray& bytes)
    {
        for (std::size_t i = 0; i < m_learners.size(); ++i)
            Send(i, bytes);
    }
    const QByteArray& Received(std::size_t i) const { return m_received.at(i); }
    bool LearnerGone(std::size_t i) const
    {
        return m_learners.at(i)->state() != QAbstractSocket::ConnectedState;
    }

    // Runs the event loop until `done` holds or the time is up.
    static bool WaitFor(const std::function<bool()>& done, int milliseconds = 30000)
    {
        QDeadlineTimer deadline(milliseconds);
        while (!done()) {
            if (deadline.hasExpired())
                return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        }
        return true;
    }
    // Runs the event loop for a while (to see that nothing happens).
    static void Settle(int milliseconds = 100)
    {
        WaitFor([] { return false; }, milliseconds);
    }

private:
    QTcpServer m_server;
    std::vector<QTcpSocket*> m_learners;
    std::vector<QByteArray> m_received;
};

} // namespace sonorith::test
