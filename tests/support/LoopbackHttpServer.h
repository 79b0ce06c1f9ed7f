#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTcpServer>
#include <map>
#include <vector>

namespace sonorith::test {

// A minimal HTTP/1.1 server on 127.0.0.1 for the download tests. Each path
// is answered as set up; a path set up as Silent gets its connection
// accepted and then nothing at all.
class LoopbackHttpServer : public QObject {
public:
    struct Response {
        enum Kind { Answer, Truncated, Silent } kind = Answer;
        int status = 200;
        QByteArray contentType = "audio/wav";
        QByteArray body;
    };

    LoopbackHttpServer();

    void Serve(const QByteArray& path, const Response& response) { m_responses[path] = response; }
    // Answers the path with "302 Found" to `location`.
    void Redirect(const QByteArray& path, const QByteArray& location) { m_redirects[path] = location; }
    // "http://127.0.0.1:<port>"
    std::string Root() const;
    quint16 Port() const { return m_server.serverPort(); }
    // Request targets in the order they came, as the request line gave them.
    const std::vector<QByteArray>& Requests() const { return m_requests; }

private:
    void Answer(class QTcpSocket* socket, const QByteArray& target);

    QTcpServer m_server;
    std::map<QByteArray, Response> m_responses;
    std::map<QByteArray, QByteArray> m_redirects;
    std::vector<QByteArray> m_requests;
};

} // namespace sonorith::test
