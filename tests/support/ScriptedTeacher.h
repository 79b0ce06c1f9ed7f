#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace sonorith::test {

// A teacher's classroom server on 127.0.0.1, written from CLASSROOM.md alone
// (framing, the password exchange, snr_accepted for a new learner and
// snr_reaccepted for one it knew, a refusal by asking again): it can be
// stopped and started again on the same port, like a teacher's server that
// restarts. It keeps its class list across a restart.
class ScriptedTeacher {
public:
    static constexpr const char* kEnd = "<snr_end>";

    explicit ScriptedTeacher(std::string password)
        : m_password(std::move(password))
    {
        QObject::connect(&m_server, &QTcpServer::newConnection, [this] {
            while (QTcpSocket* socket = m_server.nextPendingConnection()) {
                m_learners.push_back({ socket, {}, {} });
                QObject::connect(socket, &QTcpSocket::readyRead, [this, socket] { Read(socket); });
                Send(socket, "request_password");
            }
        });
    }
    ~ScriptedTeacher() { Stop(); }

    // Listens on `port` (0: any free one); the port it listens on.
    quint16 Start(quint16 port = 0)
    {
        m_server.listen(QHostAddress::LocalHost, port);
        return m_server.serverPort();
    }
    // The server stops: nobody listens and every connection is cut.
    void Stop()
    {
        m_server.close();
        for (Learner& learner : m_learners)
            if (learner.socket) {
                learner.socket->abort();
                learner.socket->deleteLater();
                learner.socket = nullptr;
            }
        m_learners.clear();
    }

    // Sends a message to every learner it has accepted.
    void SendToClass(const std::string& message)
    {
        for (Learner& learner : m_learners)
            if (learner.socket && !learner.user.empty())
                Send(learner.socket, message);
    }
    // Learners accepted on connections that are open now.
    std::set<std::string> InClass() const
    {
        std::set<std::string> users;
        for (const Learner& learner : m_learners)
            if (learner.socket && !learner.user.empty())
                users.insert(learner.user);
        return users;
    }
    // Every password reply of a user, in the order received.
    const std::vector<std::string>& Replies(const std::string& user) { return m_replies[user]; }
    // How often a user was accepted (snr_accepted or snr_reaccepted).
    int Acceptances(const std::string& user) const
    {
        const auto it = m_acceptances.find(user);
        return it == m_acceptances.end() ? 0 : it->second;
    }
    std::size_t Connections() const { return m_learners.size(); }

private:
    struct Learner {
        QTcpSocket* socket;
        QByteArray pending;
        std::string user; // set once accepted
    };

    static void Send(QTcpSocket* socket, const std::string& message)
    {
        socket->write(QByteArray::fromStdString(message + kEnd));
    }

    void Read(QTcpSocket* socket)
    {
        for (Learner& learner : m_learners) {
            if (learner.socket != socket)
                continue;
            learner.pending += socket->readAll();
            for (qsizetype end; (end = learner.pending.indexOf(kEnd)) >= 0;) {
                const std::string message = learner.pending.left(end).toStdString();
                learner.pending.remove(0, end + qsizetype(std::char_traits<char>::length(kEnd)));
                Handle(learner, message);
            }
            return;
        }
    }

    void Handle(Learner& learner, const std::string& message)
    {
        const std::string prefix = "snr_client_cmd/password_cmd/";
        if (message.rfind(prefix, 0) != 0)
            return;
        // The user ends at the next slash; the password may hold slashes.
        const std::size_t slash = message.find('/', prefix.size());
        if (slash == std::string::npos)
            return;
        const std::string user = message.substr(prefix.size(), slash - prefix.size());
        const std::string password = message.substr(slash + 1);
        m_replies[user].push_back(password);
        if (password != m_password) {
            Send(learner.socket, "request_password");
            return;
        }
        Send(learner.socket, m_known.count(user) ? "snr_reaccepted" : "snr_accepted");
        m_known.insert(user);
        learner.user = user;
        ++m_acceptances[user];
    }

    QTcpServer m_server;
    std::string m_password;
    std::vector<Learner> m_learners;
    std::set<std::string> m_known;
    std::map<std::string, std::vector<std::string>> m_replies;
    std::map<std::string, int> m_acceptances;
};

} // namespace sonorith::test
