/*
 * Test helpers over the process environment and Linux interfaces. TempProgramFolder points
 * $SONORITH_HOME at a QTemporaryDir while it lives, then restores the earlier value. SnapshotFiles
 * reads a tree into a map so two states can be compared. FullDisk lowers the soft file-size limit
 * and puts it back. The memory and scheduling queries read /proc/self/status, getpriority and
 * sched_getscheduler.
 */
#include "support/TestSupport.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <csignal>
#include <cstring>
#include <stdexcept>
#include <sched.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace sonorith::test {

// m_dir is declared first, so the folder exists before its path goes into the environment. The old
// value and whether it was set are kept apart, since an unset variable and an empty one differ.
TempProgramFolder::TempProgramFolder()
    : m_oldHome(qgetenv("SONORITH_HOME"))
    , m_hadHome(qEnvironmentVariableIsSet("SONORITH_HOME"))
{
    qputenv("SONORITH_HOME", m_dir.path().toLocal8Bit());
}

TempProgramFolder::~TempProgramFolder()
{
    if (m_hadHome)
        qputenv("SONORITH_HOME", m_oldHome);
    else
        qunsetenv("SONORITH_HOME");
}

std::map<QString, QByteArray> SnapshotFiles(
    const std::string& root, const std::function<bool(const QString& relative)>& skip)
{
    std::map<QString, QByteArray> files;
    const QString base = QString::fromStdString(root);
    QDirIterator it(base, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // base has no trailing slash, so the key keeps its leading one: root /tmp/x and
        // /tmp/x/ann/tavrel.data give /ann/tavrel.data.
        const QString relative = path.mid(base.size());
        if (skip && skip(relative))
            continue;
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        files[relative] = file.readAll();
    }
    return files;
}

std::string TempProgramFolder::path() const
{
    return m_dir.path().toStdString();
}

std::string TempProgramFolder::file(const std::string& relative) const
{
    return path() + "/" + relative;
}

void TempProgramFolder::write(const std::string& relative, const std::string& bytes) const
{
    const QString name = QString::fromStdString(file(relative));
    QDir().mkpath(QFileInfo(name).absolutePath());
    QFile f(name);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(bytes.data(), qint64(bytes.size()));
}

std::string TempProgramFolder::read(const std::string& relative) const
{
    QFile f(QString::fromStdString(file(relative)));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll().toStdString();
}

bool TempProgramFolder::exists(const std::string& relative) const
{
    return QFileInfo::exists(QString::fromStdString(file(relative)));
}

std::string Fixture(const std::string& name)
{
    return std::string(SONORITH_FIXTURES) + "/" + name;
}

FullDisk::FullDisk(unsigned long bytes)
{
    // Ignored so that a write past the limit fails with EFBIG instead of the signal ending the
    // process.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit {};
    if (getrlimit(RLIMIT_FSIZE, &limit) != 0)
        return;
    // Only the soft limit changes and the hard one stays; the destructor restores this saved
    // value, and only when m_active is true.
    m_old_limit = limit.rlim_cur;
    limit.rlim_cur = bytes;
    m_active = setrlimit(RLIMIT_FSIZE, &limit) == 0;
}

FullDisk::~FullDisk()
{
    if (!m_active)
        return;
    rlimit limit {};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = rlim_t(m_old_limit);
    setrlimit(RLIMIT_FSIZE, &limit);
}

int ThisThreadsNice()
{
    // On Linux, a thread id given with PRIO_PROCESS asks for that thread's own nice value.
    return ::getpriority(PRIO_PROCESS, static_cast<id_t>(::syscall(SYS_gettid)));
}

void WriteLargeFile(const std::string& path, const std::string& head, unsigned long long size)
{
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error("cannot make " + path);
    // resize grows the file past the head without writing to it, leaving the rest a hole.
    if (file.write(head.data(), qint64(head.size())) != qint64(head.size()) || !file.resize(qint64(size)))
        throw std::runtime_error("cannot fill " + path);
}

namespace {
// Returns the number after a /proc/self/status key, such as 1234 from "VmRSS:   1234 kB". It
// returns -1 when the file cannot be read or no line starts with the key.
long StatusKb(const char* key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(int(std::strlen(key))).trimmed().split(' ').value(0).toLong();
    return -1;
}
} // namespace

long ResidentMemoryKb()
{
    return StatusKb("VmRSS:");
}

long PeakMemoryKb()
{
    return StatusKb("VmHWM:");
}

void ResetPeakMemory()
{
    // "5" resets the peak to the memory in use now.
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    if (refs.open(QIODevice::WriteOnly))
        refs.write("5");
}

bool ThisThreadIsIdleClass()
{
    return ::sched_getscheduler(0) == SCHED_IDLE;
}

} // namespace sonorith::test
