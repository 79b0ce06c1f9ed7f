#include "core/platform/Paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace sonorith {

namespace {

QString Q(const std::string& s) { return QString::fromLocal8Bit(s.data(), qsizetype(s.size())); }
std::string S(const QString& s) { return s.toLocal8Bit().toStdString(); }

std::string StripTrailingSeparator(std::string p)
{
    while (p.size() > 1 && p.back() == '/')
        p.pop_back();
    return p;
}

// A folder that holds the shipped data can serve as the program folder.
bool HoldsShippedData(const QString& dir)
{
    return QFileInfo::exists(dir + "/IPA.data") || QFileInfo::exists(dir + "/site")
        || QFileInfo::exists(dir + "/.sonorith-data");
}

} // namespace

std::string ResolveProgramFolder()
{
    const QByteArray home = qgetenv("SONORITH_HOME");
    if (!home.isEmpty()) {
        QDir().mkpath(QString::fromLocal8Bit(home));
        return StripTrailingSeparator(QDir::cleanPath(QString::fromLocal8Bit(home)).toLocal8Bit().toStdString());
    }

    if (QCoreApplication::instance()) {
        const QString exeDir = QCoreApplication::applicationDirPath();
        // Writable or not: the learners' folders and settings live there, and
        // a folder that cannot be written is said at start rather than
        // silently replaced by another (empty) one.
        if (HoldsShippedData(exeDir))
            return StripTrailingSeparator(S(QDir::cleanPath(exeDir)));
    }

    QString data = qEnvironmentVariable("XDG_DATA_HOME");
    if (data.isEmpty())
        data = QDir::homePath() + "/.local/share";
    const QString folder = QDir::cleanPath(data + "/sonorith");
    QDir().mkpath(folder);
    const QString installed = QStringLiteral(SONORITH_INSTALLED_DATA);
    if (QFileInfo(installed).isDir() && !HoldsShippedData(folder))
        SeedFolder(S(installed), S(folder));
    return StripTrailingSeparator(S(folder));
}

bool SeedFolder(const std::string& from, const std::string& to)
{
    const QString src = Q(from);
    const QString dst = Q(to);
    bool ok = true;
    QDirIterator it(src, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden,
        QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString target = dst + "/" + QDir(src).relativeFilePath(path);
        const QFileInfo info(path);
        if (info.isDir()) {
            ok = QDir().mkpath(target) && ok;
        } else if (!QFileInfo::exists(target)) {
            QDir().mkpath(QFileInfo(target).absolutePath());
            ok = QFile::copy(path, target) && ok;
            // Installed files are read-only; the learner's copies must not be.
            QFile::setPermissions(target, QFile::permissions(target) | QFileDevice::WriteOwner);
        }
    }
    return ok;
}

std::string NativePath(const std::string& path)
{
    std::string out;
    out.reserve(path.size());
    for (char c : path) {
        const char n = c == '\\' ? '/' : c;
        if (n == '/' && !out.empty() && out.back() == '/')
            continue;
        out.push_back(n);
    }
    return out;
}

std::string JoinPath(const std::string& folder, const std::string& relative)
{
    return NativePath(folder + "\\" + relative);
}

std::string FindPathNoCase(const std::string& path)
{
    const std::string native = NativePath(path);
    if (native.empty() || QFileInfo::exists(Q(native)))
        return native;

    // Walk from the root, matching each missing component without regard to case.
    const QStringList parts = Q(native).split('/');
    QString current = native[0] == '/' ? QStringLiteral("/") : QStringLiteral(".");
    const bool relative = native[0] != '/';
    bool first = true;
    for (const QString& part : parts) {
        if (part.isEmpty())
            continue;
        const QString candidate = (current == "/" ? current : current + "/") + part;
        if (QFileInfo::exists(candidate)) {
            current = candidate;
        } else {
            const QStringList entries = QDir(current).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
            QString match;
            for (const QString& e : entries) {
                if (e.compare(part, Qt::CaseInsensitive) == 0) {
                    match = e;
                    break;
                }
            }
            if (match.isEmpty())
                return native;
            current = (current == "/" ? current : current + "/") + match;
        }
        if (first && relative && current.startsWith("./"))
            current = current.mid(2);
        first = false;
    }
    return S(current);
}

bool IsSafePathComponent(const std::string& name, std::size_t maxLength)
{
    if (name.empty() || name.size() > maxLength || name[0] == '.')
        return false;
    for (unsigned char c : name) {
        if (c == '/' || c == '\\' || c < 32 || c == 127)
            return false;
    }
    return true;
}

bool IsInsideFolder(const std::string& base, const std::string& path)
{
    // Resolve what exists (symlinks included); clean the rest lexically.
    auto resolve = [](const QString& p) {
        QFileInfo info(p);
        QString existing = info.absoluteFilePath();
        QString rest;
        while (!QFileInfo::exists(existing) && existing != "/" && !existing.isEmpty()) {
            rest = "/" + QFileInfo(existing).fileName() + rest;
            existing = QFileInfo(existing).absolutePath();
        }
        const QString canonical = QFileInfo(existing).canonicalFilePath();
        return QDir::cleanPath((canonical.isEmpty() ? existing : canonical) + rest);
    };
    const QString b = resolve(Q(NativePath(base)));
    const QString p = resolve(Q(NativePath(path)));
    return p == b || p.startsWith(b == "/" ? b : b + "/");
}

bool FileExists(const std::string& path)
{
    return QFileInfo(Q(NativePath(path))).isFile();
}

bool DirectoryExists(const std::string& path)
{
    return !path.empty() && QFileInfo(Q(NativePath(path))).isDir();
}

bool CreateFolder(const std::string& path)
{
    const QString p = Q(NativePath(path));
    return QDir().mkdir(p) || QFileInfo(p).isDir();
}

} // namespace sonorith
