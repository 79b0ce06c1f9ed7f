#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QThread>

#include <csignal>
#include <functional>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

using sonorith::test::TempProgramFolder;

namespace {

// The program, started offscreen on `folder`.
void Start(QProcess& program, const TempProgramFolder& folder, const QString& config)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("SONORITH_HOME", QString::fromStdString(folder.path()));
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("SDL_AUDIODRIVER", "dummy");
    env.insert("QTWEBENGINE_DISABLE_SANDBOX", "1");
    env.insert("XDG_CONFIG_HOME", config);
    program.setProcessEnvironment(env);
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.start(QStringLiteral(SONORITH_PROGRAM), {});
    ASSERT_TRUE(program.waitForStarted(10000));
}

// Whether some process holds the folder's lock, tried the way a start tries it.
bool LockHeld(const std::string& lockFile)
{
    const int fd = ::open(lockFile.c_str(), O_RDWR);
    if (fd < 0)
        return false;
    const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
    ::close(fd);
    return held;
}

// Waits while `program` runs, for at most `limitMs`, until `done` holds.
bool WaitWhileRunning(QProcess& program, const std::function<bool()>& done, int limitMs)
{
    const QDeadlineTimer deadline(limitMs);
    while (!deadline.hasExpired() && program.state() == QProcess::Running) {
        if (done())
            return true;
        QThread::msleep(50);
    }
    return done();
}

bool WaitForLock(const std::string& lockFile, QProcess& holder)
{
    return WaitWhileRunning(holder, [&lockFile] { return LockHeld(lockFile); }, 60000);
}

void Kill(QProcess& program)
{
    ::kill(pid_t(program.processId()), SIGKILL);
    program.waitForFinished(10000);
}

} // namespace

TEST(SingleCopy, ASecondStartOnTheSameFolderEndsByItselfAndAKilledCopyBlocksNothing)
{
    TempProgramFolder folder;
    QTemporaryDir config;
    const std::string lock = folder.file("sonorith.lock");

    // GIVEN a copy running on the folder (waiting in its start-up dialog)
    QProcess first;
    Start(first, folder, config.path());
    ASSERT_TRUE(WaitForLock(lock, first)) << "the first copy never took the folder's lock";

    // WHEN a second copy starts on it, THEN it ends by itself, with no box to answer
    QProcess second;
    Start(second, folder, config.path());
    EXPECT_TRUE(second.waitForFinished(60000));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_EQ(first.state(), QProcess::Running);

    // WHEN the first copy is killed, THEN the next start runs as the folder's copy
    Kill(first);
    EXPECT_TRUE(QFile::exists(QString::fromStdString(lock))) << "a killed copy leaves its lock file";
    QProcess third;
    Start(third, folder, config.path());
    EXPECT_TRUE(WaitForLock(lock, third)) << "the killed copy's lock blocked the next start";
    EXPECT_EQ(third.state(), QProcess::Running);
    Kill(third);
    if (second.state() != QProcess::NotRunning)
        Kill(second);
}

// GIVEN the program run from the build tree with SONORITH_HOME naming a new
// folder WHEN it starts THEN that folder is filled with the build tree's data
// set, as an installation's would be, and with nothing else of the build
// tree's program folder (its executables, its own learners).
TEST(SingleCopy, AFolderNamedBySonorithHomeIsFilledFromTheBuildTreesDataSet)
{
    TempProgramFolder folder;
    QTemporaryDir config;
    const QDir bin = QFileInfo(QStringLiteral(SONORITH_PROGRAM)).absoluteDir();
    QProcess program;
    Start(program, folder, config.path());
    const QString filled = QString::fromStdString(folder.file(".sonorith-filled"));
    const bool wasFilled = WaitWhileRunning(program, [&filled] { return QFile::exists(filled); }, 120000);
    Kill(program);
    ASSERT_TRUE(wasFilled) << "the folder was never filled";

    QFile ours(QString::fromStdString(folder.file("IPA.data")));
    QFile built(bin.filePath("IPA.data"));
    ASSERT_TRUE(ours.open(QIODevice::ReadOnly));
    ASSERT_TRUE(built.open(QIODevice::ReadOnly));
    EXPECT_EQ(ours.readAll(), built.readAll());
    EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(folder.file("Defaults/version"))));
    EXPECT_TRUE(QFileInfo(QString::fromStdString(folder.file("site"))).isDir());
    for (const QString& entry : QDir(QString::fromStdString(folder.path())).entryList(QDir::Files)) {
        EXPECT_FALSE(QFileInfo(QString::fromStdString(folder.file(entry.toStdString()))).isExecutable())
            << entry.toStdString() << " came from the build tree's program folder";
    }
}
