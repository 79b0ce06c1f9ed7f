#include "core/platform/SingleInstance.h"
#include "core/platform/FolderAccess.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTest>
#include <QTimer>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using sonorith::SingleInstance;
using sonorith::test::TempProgramFolder;

namespace {

// Runs this thread's event loop (where the running copy answers) until
// `done` is set by another thread.
void RunEventsUntil(const std::atomic<bool>& done)
{
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done)
            loop.quit();
    });
    poll.start(10);
    loop.exec();
}

// Asks the running copy of `folder` to show itself from another thread (the
// running copy answers on this one's event loop); true when it confirmed.
bool AskFromAnotherStart(const std::string& folder)
{
    std::atomic<bool> done { false };
    bool confirmed = false;
    std::thread later([&] {
        SingleInstance second(folder);
        confirmed = second.AskRunningCopyToShow(5000);
        done = true;
    });
    RunEventsUntil(done);
    later.join();
    return confirmed;
}

// What a copy killed with SIGKILL leaves behind: its lock file and the file
// of its local socket, with nobody listening.
void LeaveStaleSocketFile(const QString& serverName)
{
    const QByteArray path = (QDir::tempPath() + "/" + serverName).toLocal8Bit();
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    ASSERT_LT(std::size_t(path.size()), sizeof(address.sun_path));
    std::memcpy(address.sun_path, path.constData(), std::size_t(path.size()));
    ::unlink(path.constData());
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    ::close(fd);
    ASSERT_TRUE(QFile::exists(QString::fromLocal8Bit(path)));
}

} // namespace

TEST(SingleInstance, ASecondStartOnTheSameFolderAsksTheFirstToShow)
{
    TempProgramFolder folder;
    TempProgramFolder other;
    SingleInstance first(folder.path());
    ASSERT_TRUE(first.Acquire());
    EXPECT_TRUE(folder.exists("sonorith.lock"));
    int shown = 0;
    QObject::connect(&first, &SingleInstance::showRequested, [&] { ++shown; });

    // The same folder written another way is the same folder.
    SingleInstance second(folder.path() + "/./");
    EXPECT_FALSE(second.Acquire());
    EXPECT_TRUE(AskFromAnotherStart(folder.path() + "/"));
    EXPECT_EQ(shown, 1);

    // Another folder is another copy's business.
    SingleInstance elsewhere(other.path());
    EXPECT_TRUE(elsewhere.Acquire());
    EXPECT_NE(SingleInstance::ServerName(folder.path()), SingleInstance::ServerName(other.path()));
    EXPECT_EQ(SingleInstance::ServerName(folder.path()), SingleInstance::ServerName(folder.path() + "/."));
}

TEST(SingleInstance, APeerStreamingWithoutALineBreakIsDroppedAndTheCopyStillAnswers)
{
    TempProgramFolder folder;
    SingleInstance first(folder.path());
    ASSERT_TRUE(first.Acquire());
    const QByteArray path = (QDir::tempPath() + "/" + SingleInstance::ServerName(folder.path())).toLocal8Bit();

    // GIVEN a local peer that sends bytes without end and never a line break
    std::atomic<bool> done { false };
    bool dropped = false;
    std::size_t sent = 0;
    std::thread peer([&] {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address {};
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path, path.constData(), std::size_t(path.size()));
        if (fd >= 0 && ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0) {
            const std::string chunk(64 * 1024, 'x');
            // Far more than any request; the copy must not take it all in.
            while (sent < (64u << 20)) {
                const ssize_t n = ::send(fd, chunk.data(), chunk.size(), MSG_NOSIGNAL);
                if (n < 0 && errno == EINTR)
                    continue;
                if (n <= 0) {
                    dropped = true;
                    break;
                }
                sent += std::size_t(n);
            }
        }
        if (fd >= 0)
            ::close(fd);
        done = true;
    });
    // WHEN the running copy reads it
    RunEventsUntil(done);
    peer.join();
    // THEN it dropped the peer, and a later start is still answered
    EXPECT_TRUE(dropped) << sent << " bytes taken";
    EXPECT_TRUE(AskFromAnotherStart(folder.path()));
}

TEST(SingleInstance, TheFolderIsFreeAgainWhenTheRunningCopyEnds)
{
    TempProgramFolder folder;
    {
        SingleInstance first(folder.path());
        ASSERT_TRUE(first.Acquire());
    }
    SingleInstance next(folder.path());
    EXPECT_TRUE(next.Acquire());
}

TEST(SingleInstance, ACopyKilledWhileRunningBlocksNoLaterStart)
{
    TempProgramFolder folder;
    const std::string lock = folder.file("sonorith.lock");
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Only system calls between fork and the kill.
        const int fd = ::open(lock.c_str(), O_RDWR | O_CREAT, 0644);
        const char ok = (fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0) ? 'y' : 'n';
        (void)!::write(ready[1], &ok, 1);
        for (;;)
            ::pause();
    }
    char ok = 0;
    ASSERT_EQ(::read(ready[0], &ok, 1), 1);
    ::close(ready[0]);
    ::close(ready[1]);
    ASSERT_EQ(ok, 'y');
    {
        SingleInstance whileRunning(folder.path());
        EXPECT_FALSE(whileRunning.Acquire()) << "the lock is held while that copy runs";
    }
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    LeaveStaleSocketFile(SingleInstance::ServerName(folder.path()));

    SingleInstance next(folder.path());
    EXPECT_TRUE(next.Acquire());
    int shown = 0;
    QObject::connect(&next, &SingleInstance::showRequested, [&] { ++shown; });
    EXPECT_TRUE(AskFromAnotherStart(folder.path())) << "the stale socket file was replaced";
    EXPECT_EQ(shown, 1);
}

// A start while the running copy does not answer: one that is ending (its
// windows gone, its last writes still going to a busy disk) leaves the folder
// to the new start once it has ended; one that answers later is brought to
// the front and keeps the folder. The running copy here is a thread holding
// the lock and the socket, answering no event loop's way: it takes each ask
// by hand.
TEST(SingleInstance, AStartWhileTheRunningCopyDoesNotAnswerRunsOnceItHasEndedOrShowsItOnceItAnswers)
{
    struct Case {
        const char* name;
        bool answersTheSecondAsk; // else: ends after the first
        bool runs;
    } cases[] = { { "an ending copy", false, true }, { "a copy answering late", true, false } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempProgramFolder folder;
        const std::string lock = folder.file("sonorith.lock");
        std::atomic<bool> holding { false };
        std::atomic<bool> answered { false };
        std::thread running([&] {
            const int fd = ::open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
            const bool locked = fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0;
            QLocalServer server;
            server.setSocketOptions(QLocalServer::UserAccessOption);
            const bool listening = server.listen(SingleInstance::ServerName(folder.path()));
            holding = locked && listening;
            // The first ask finds no answer.
            if (holding && server.waitForNewConnection(60000))
                server.nextPendingConnection()->abort();
            if (c.answersTheSecondAsk && holding && server.waitForNewConnection(60000)) {
                QLocalSocket* ask = server.nextPendingConnection();
                while (!ask->canReadLine() && ask->waitForReadyRead(60000))
                    ;
                if (ask->readLine() == "show\n") {
                    ask->write("shown\n");
                    ask->waitForBytesWritten(60000);
                    answered = true;
                }
                ask->disconnectFromServer();
            }
            // Ends: the socket and the lock go with it.
            server.close();
            if (fd >= 0)
                ::close(fd);
        });
        ASSERT_TRUE(QTest::qWaitFor([&] { return holding.load(); }, 60000)) << "the running copy is set up";
        SingleInstance start(folder.path());
        EXPECT_EQ(start.AcquireOrShowRunningCopy(120000), c.runs);
        running.join();
        EXPECT_EQ(answered.load(), c.answersTheSecondAsk);
    }
}

TEST(SingleInstance, AFolderWithoutALockFileFindsTheRunningCopyBySocket)
{
    // A folder where no lock file can be made (here: the folder is missing,
    // which fails for root too).
    TempProgramFolder folder;
    const std::string missing = folder.file("gone");
    SingleInstance first(missing);
    ASSERT_TRUE(first.Acquire());
    SingleInstance second(missing);
    EXPECT_FALSE(second.Acquire());
}

TEST(FolderAccess, WritingIsTriedForReal)
{
    TempProgramFolder folder;
    folder.write("file", "x");
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(folder.file("sub"))));
    const struct {
        const char* name;
        std::string path;
        bool writable;
    } cases[] = {
        { "a writable folder", folder.path(), true },
        { "with \\ separators", folder.path() + "\\sub", true },
        { "a missing folder", folder.file("missing"), false },
        { "a path through a file", folder.file("file/sub"), false },
        { "a file instead of a folder", folder.file("file"), false },
        { "no folder at all", "", false },
    };
    for (const auto& c : cases)
        EXPECT_EQ(sonorith::CanWriteFolder(c.path), c.writable) << c.name;
    if (geteuid() != 0) {
        // Permission bits bind everyone but root.
        const QString sub = QString::fromStdString(folder.file("sub"));
        QFile::setPermissions(sub, QFile::ReadOwner | QFile::ExeOwner);
        EXPECT_FALSE(sonorith::CanWriteFolder(folder.file("sub")));
        QFile::setPermissions(sub, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    // The probe leaves nothing behind.
    EXPECT_EQ(QDir(QString::fromStdString(folder.path()))
                  .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
        (QStringList { "file", "sub" }));
}
