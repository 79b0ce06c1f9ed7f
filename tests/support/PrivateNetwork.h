#pragma once

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <fcntl.h>
#include <net/if.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace sonorith::test {

// A loopback network of the test's own, whose packets can be made to vanish
// without a trace: no reset, no error, the way a Wi-Fi that goes or a
// computer that loses its power looks from the other end. Both ends of a
// connection on 127.0.0.1 live in it, so while it is cut neither side's
// kernel hears the other (a proxy that merely stops forwarding would still
// answer for its side).
//
// The calling thread moves into a network namespace of its own for the life
// of the object: sockets made on this thread meanwhile (servers and clients
// of Qt made on the GUI thread) live there, and processes started from it
// too. It needs the rights to make one (root) and nft to drop packets;
// Ready() tells whether it has them, and Why() why not.
class PrivateNetwork {
public:
    PrivateNetwork()
    {
        m_nft = FindNft();
        if (m_nft.isEmpty()) {
            m_why = "nft (the nftables package) is not installed";
            return;
        }
        m_home = open("/proc/thread-self/ns/net", O_RDONLY | O_CLOEXEC);
        if (m_home < 0) {
            m_why = std::string("the network namespace cannot be read: ") + std::strerror(errno);
            return;
        }
        if (unshare(CLONE_NEWNET) != 0) {
            m_why = std::string("no network namespace of its own can be made (it needs root): ")
                + std::strerror(errno);
            return;
        }
        m_inside = true;
        if (!LoopbackUp()) {
            m_why = std::string("the loopback of the new namespace cannot be started: ") + std::strerror(errno);
            return;
        }
        // A table ready to hold the drop, so that a cut is one rule.
        if (!Nft("add table inet silence; add chain inet silence input "
                 "{ type filter hook input priority 0; policy accept; }")) {
            m_why = "nft cannot make a table in the new namespace: " + m_nft_error;
            return;
        }
        m_ready = true;
    }

    ~PrivateNetwork()
    {
        if (m_inside && m_home >= 0)
            setns(m_home, CLONE_NEWNET);
        if (m_home >= 0)
            close(m_home);
    }

    PrivateNetwork(const PrivateNetwork&) = delete;
    PrivateNetwork& operator=(const PrivateNetwork&) = delete;

    bool Ready() const { return m_ready; }
    const std::string& Why() const { return m_why; }

    // Every packet on the network vanishes from now on.
    bool Cut() { return Nft("add rule inet silence input drop"); }
    // Packets pass again.
    bool Mend() { return Nft("flush chain inet silence input"); }

private:
    static QString FindNft()
    {
        for (const char* dir : { "/usr/sbin", "/sbin", "/usr/bin", "/bin" }) {
            const QString path = QDir(QString::fromLatin1(dir)).filePath(QStringLiteral("nft"));
            if (QFileInfo(path).isExecutable())
                return path;
        }
        return {};
    }

    static bool LoopbackUp()
    {
        const int fd = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        if (fd < 0)
            return false;
        ifreq request {};
        std::strncpy(request.ifr_name, "lo", IFNAMSIZ - 1);
        bool up = ioctl(fd, SIOCGIFFLAGS, &request) == 0;
        if (up) {
            request.ifr_flags = short(request.ifr_flags | IFF_UP);
            up = ioctl(fd, SIOCSIFFLAGS, &request) == 0;
        }
        close(fd);
        return up;
    }

    bool Nft(const char* commands)
    {
        QProcess nft;
        nft.start(m_nft, { QString::fromLatin1(commands) });
        if (!nft.waitForFinished(30000) || nft.exitStatus() != QProcess::NormalExit || nft.exitCode() != 0) {
            m_nft_error = nft.readAllStandardError().trimmed().toStdString();
            return false;
        }
        return true;
    }

    QString m_nft;
    int m_home = -1;
    bool m_inside = false;
    bool m_ready = false;
    std::string m_why;
    std::string m_nft_error;
};

} // namespace sonorith::test
