/*
 * Serves canned HTTP answers to local test clients. The constructor listens on a free loopback
 * port and, for each connection, gathers bytes until the request head ends, records the request
 * target and passes it to Answer. Answer reduces a proxy-style absolute address to its path and
 * checks redirects before responses, so a path set up both ways is redirected. Unknown paths get a
 * 404 page, and every answer except Silent closes the connection after writing.
 */
#include "support/LoopbackHttpServer.h"

#include <QTcpSocket>
#include <QUrl>
#include <memory>

namespace sonorith::test {

LoopbackHttpServer::LoopbackHttpServer()
{
    // Port 0 lets the system pick a free port, which Root and Port report.
    m_server.listen(QHostAddress::LocalHost, 0);
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* socket = m_server.nextPendingConnection()) {
            socket->setParent(this);
            // Each connection gets its own head buffer, shared by copies of the handler.
            auto head = std::make_shared<QByteArray>();
            connect(socket, &QTcpSocket::readyRead, socket, [this, socket, head] {
                // The completed head was cut to end at the blank line, so later bytes are ignored.
                if (head->endsWith("\r\n\r\n"))
                    return; // answered already
                *head += socket->readAll();
                if (!head->contains("\r\n\r\n"))
                    return;
                head->truncate(head->indexOf("\r\n\r\n") + 4);
                // "GET /a.wav HTTP/1.1" gives the target /a.wav; a line without spaces gives an
                // empty target.
                const QList<QByteArray> requestLine = head->left(head->indexOf("\r\n")).split(' ');
                const QByteArray target = requestLine.value(1);
                m_requests.push_back(target);
                Answer(socket, target);
            });
        }
    });
}

std::string LoopbackHttpServer::Root() const
{
    return "http://127.0.0.1:" + std::to_string(m_server.serverPort());
}

void LoopbackHttpServer::Answer(QTcpSocket* socket, const QByteArray& target)
{
    // Through a proxy the target is the whole address.
    const QByteArray path = target.startsWith("http") ? QUrl::fromEncoded(target).path(QUrl::FullyEncoded).toLatin1() : target;
    if (const auto redirect = m_redirects.find(path); redirect != m_redirects.end()) {
        socket->write("HTTP/1.1 302 Found\r\nLocation: " + redirect->second
            + "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
        socket->disconnectFromHost();
        return;
    }
    const auto found = m_responses.find(path);
    Response response;
    if (found != m_responses.end()) {
        response = found->second;
    } else {
        response.status = 404;
        response.contentType = "text/html";
        response.body = "<html><body>Not Found</body></html>";
    }
    // Silent leaves the socket open with nothing written.
    if (response.kind == Response::Silent)
        return;
    QByteArray body = response.body;
    // A truncated answer announces the whole body, sends half and hangs up.
    if (response.kind == Response::Truncated)
        body.truncate(body.size() / 2);
    QByteArray answer = "HTTP/1.1 " + QByteArray::number(response.status) + " Status\r\n";
    answer += "Content-Type: " + response.contentType + "\r\n";
    answer += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\n";
    answer += "Connection: close\r\n\r\n";
    socket->write(answer + body);
    socket->disconnectFromHost();
}

} // namespace sonorith::test
