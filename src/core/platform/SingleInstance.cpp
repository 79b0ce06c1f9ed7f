#include "core/platform/SingleInstance.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>

#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace sonorith {

namespace {

const char kLockFile[] = "sonorith.lock";
// What a later start sends, and what the running copy answers.
const QByteArray kShowRequest = "show\n";
const QByteArray kShowAnswer = "shown\n";
// The longest line read from a peer.
constexpr qint64 kMaxRequest = 64;

QString Q(const std::string& s)
{
    return QString::fromLocal8Bit(s.data(), qsizetype(s.size()));
}

// Opens the lock file, creating it when the folder allows; -1 when it can
// be neither created nor opened.
int OpenLockFile(const std::string& folder)
{
    const QByteArray path = (Q(folder) + "/" + kLockFile).toLocal8Bit();
    int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0)
        fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    return fd;
}

} // namespace

SingleInstance::SingleInstance(const std::string& programFolder, QObject* parent)
    : QObject(parent)
    , m_folder(programFolder)
{
}

SingleInstance::~SingleInstance()
{
    m_server.reset();
    if (m_lock_fd >= 0)
        ::close(m_lock_fd); // releases the lock
}

QString SingleInstance::ServerName(const std::string& programFolder)
{
    QString folder = QFileInfo(Q(programFolder)).canonicalFilePath();
    if (folder.isEmpty())
        folder = QDir::cleanPath(QFileInfo(Q(programFolder)).absoluteFilePath());
    // Socket names are short; the user id keeps two users' copies of one
    // shared folder apart.
    const QByteArray key = folder.toUtf8() + '\0' + QByteArray::number(qulonglong(::getuid()));
    return QStringLiteral("sonorith-")
        + QString::fromLatin1(QCryptographicHash::hash(key, QCryptographicHash::Sha256).toHex().left(24));
}

bool SingleInstance::Acquire()
{
    if (m_lock_fd < 0) {
        const int fd = OpenLockFile(m_folder);
        if (fd >= 0) {
            int rc;
            do
                rc = ::flock(fd, LOCK_EX | LOCK_NB);
            while (rc != 0 && errno == EINTR);
            if (rc != 0) {
                ::close(fd);
                return false;
            }
            m_lock_fd = fd;
        } else {
            // No lock file can be had: a copy that answers on the socket is
            // the running one.
            QLocalSocket probe;
            probe.connectToServer(ServerName(m_folder));
            if (probe.waitForConnected(500))
                return false;
        }
    }
    return Listen();
}

bool SingleInstance::Listen()
{
    if (m_server && m_server->isListening())
        return true;
    m_server = std::make_unique<QLocalServer>();
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    const QString name = ServerName(m_folder);
    // A socket file left by a killed copy would refuse the name; whoever holds
    // the lock owns the name, so it may clear it.
    if (!m_server->listen(name)) {
        QLocalServer::removeServer(name);
        if (!m_server->listen(name))
            return true; // still the only copy; it just cannot be called forward
    }
    connect(m_server.get(), &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* client = m_server->nextPendingConnection()) {
            connect(client, &QLocalSocket::disconnected, client, &QObject::deleteLater);
            connect(client, &QLocalSocket::readyRead, this, [this, client] {
                if (!client->canReadLine()) {
                    // A request is one short line: a peer that sends more
                    // without a line break is no later start, and what it
                    // sends is not kept.
                    if (client->bytesAvailable() > kMaxRequest) {
                        client->abort();
                        client->deleteLater();
                    }
                    return;
                }
                const QByteArray line = client->readLine(kMaxRequest);
                if (line == kShowRequest) {
                    client->write(kShowAnswer);
                    client->flush();
                    emit showRequested();
                }
                client->disconnectFromServer();
            });
        }
    });
    return true;
}

bool SingleInstance::AcquireOrShowRunningCopy(int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        if (Acquire())
            return true;
        if (AskRunningCopyToShow(int(std::clamp<qint64>(deadline.remainingTime(), 1, 5000))))
            return false;
        if (deadline.hasExpired())
            return false;
    }
}

bool SingleInstance::AskRunningCopyToShow(int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    const QString name = ServerName(m_folder);
    while (!deadline.hasExpired()) {
        QLocalSocket socket;
        socket.connectToServer(name);
        if (socket.waitForConnected(
                int(std::max<qint64>(1, std::min<qint64>(500, deadline.remainingTime()))))) {
            socket.write(kShowRequest);
            socket.flush();
            while (!socket.canReadLine() && !deadline.hasExpired()
                && socket.waitForReadyRead(int(std::max<qint64>(1, deadline.remainingTime()))))
                ;
            return socket.canReadLine() && socket.readLine(kMaxRequest) == kShowAnswer;
        }
        // The running copy may hold the lock but not listen yet.
        QThread::msleep(50);
    }
    return false;
}

} // namespace sonorith
