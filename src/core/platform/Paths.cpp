#include "core/platform/Paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <mutex>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace sonorith {

namespace {

QString Q(const std::string& s) { return QString::fromLocal8Bit(s.data(), qsizetype(s.size())); }
std::string S(const QString& s) { return s.toLocal8Bit().toStdString(); }

} // namespace

bool HoldsShippedData(const std::string& folder)
{
    const QString dir = Q(folder);
    return QFileInfo::exists(dir + "/IPA.data") || QFileInfo::exists(dir + "/site")
        || QFileInfo::exists(dir + "/.sonorith-data");
}

std::string ResolvePath(const std::string& path, bool followLinks)
{
    if (path.empty())
        return {};
    std::string relativeTo;
    if (path[0] != '/') {
        char* cwd = getcwd(nullptr, 0);
        if (!cwd)
            return {};
        relativeTo = std::string(cwd) + "/" + path;
        std::free(cwd);
    }
    const std::string& input = relativeTo.empty() ? path : relativeTo;

    std::string resolved; // "/a/b"; empty for the root
    resolved.reserve(input.size());
    std::size_t existing = 0; // the leading part of `resolved` that exists and holds no symlink
    int symlinks = 0;
    for (std::size_t pos = 0; pos < input.size();) {
        std::size_t end = input.find('/', pos);
        if (end == std::string::npos)
            end = input.size();
        const std::string_view part(input.data() + pos, end - pos);
        pos = end + 1;
        if (part.empty() || part == ".")
            continue;
        if (part == "..") {
            // Each component is taken off at most once: linear in all.
            resolved.resize(resolved.empty() ? 0 : resolved.rfind('/'));
            existing = std::min(existing, resolved.size());
            continue;
        }
        const bool parentExists = existing == resolved.size();
        resolved += '/';
        resolved += part;
        // Below a missing component nothing can exist, and beyond PATH_MAX
        // the kernel opens nothing.
        if (!followLinks || !parentExists || resolved.size() >= PATH_MAX)
            continue;
        struct stat info;
        if (lstat(resolved.c_str(), &info) != 0)
            continue;
        if (!S_ISLNK(info.st_mode)) {
            existing = resolved.size();
            continue;
        }
        char* target = ++symlinks > 40 ? nullptr : realpath(resolved.c_str(), nullptr);
        if (!target)
            return {};
        resolved = std::strcmp(target, "/") == 0 ? std::string() : std::string(target);
        std::free(target);
        existing = resolved.size();
    }
    if (resolved.empty())
        return "/";
    return resolved;
}

namespace {

std::string StripTrailingSeparator(std::string p)
{
    while (p.size() > 1 && p.back() == '/')
        p.pop_back();
    return p;
}

// The installed read-only data: found beside the executable first, so an
// installation works from whatever prefix it was put in or moved to; the
// configured prefix only when the executable's place is unknown.
QStringList InstalledDataPlaces()
{
    QStringList candidates;
    if (QCoreApplication::instance())
        candidates << QDir::cleanPath(
            QCoreApplication::applicationDirPath() + "/" + QStringLiteral(SONORITH_INSTALLED_DATA_FROM_BINDIR));
    const QString configured = QStringLiteral(SONORITH_INSTALLED_DATA);
    if (!candidates.contains(configured))
        candidates << configured;
    return candidates;
}

QString InstalledData()
{
    for (const QString& dir : InstalledDataPlaces())
        if (HoldsShippedData(S(dir)))
            return dir;
    return {};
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
        if (HoldsShippedData(S(exeDir)))
            return StripTrailingSeparator(S(QDir::cleanPath(exeDir)));
    }

    QString data = qEnvironmentVariable("XDG_DATA_HOME");
    if (data.isEmpty())
        data = QDir::homePath() + "/.local/share";
    const QString folder = QDir::cleanPath(data + "/sonorith");
    QDir().mkpath(folder);
    return StripTrailingSeparator(S(folder));
}

std::string InstalledDataFolder()
{
    return S(InstalledData());
}

std::vector<std::string> InstalledDataCandidates()
{
    std::vector<std::string> places;
    for (const QString& dir : InstalledDataPlaces())
        places.push_back(S(dir));
    return places;
}

bool HoldsOwnData(const std::string& folder)
{
    // IPA.data is read by every start; through a link it counts only while
    // the link leads to it.
    return FileExists(folder + "/IPA.data");
}

bool RunsFromSelfContainedFolder()
{
    return QCoreApplication::instance() && HoldsShippedData(S(QCoreApplication::applicationDirPath()));
}

bool IsSelfContainedProgramFolder(const std::string& folder)
{
    if (!QCoreApplication::instance())
        return false;
    const QString exeDir = QDir::cleanPath(QCoreApplication::applicationDirPath());
    return HoldsShippedData(S(exeDir)) && ResolvePath(folder) == ResolvePath(S(exeDir));
}

namespace {

std::mutex g_installed_mutex;
std::vector<std::string> g_installed_folders;

} // namespace

void RememberInstalledData(const std::string& installed)
{
    const std::string resolved = ResolvePath(installed);
    if (resolved.empty())
        return;
    std::lock_guard<std::mutex> lock(g_installed_mutex);
    if (std::find(g_installed_folders.begin(), g_installed_folders.end(), resolved) == g_installed_folders.end())
        g_installed_folders.push_back(resolved);
}

namespace {

// Whether resolved path `p` is resolved folder `b` or lies inside it.
bool Contains(const std::string& b, const std::string& p)
{
    if (b.empty() || p.empty())
        return false;
    return p == b || b == "/" || (p.size() > b.size() && p.compare(0, b.size(), b) == 0 && p[b.size()] == '/');
}

bool IsResolvedInstalledData(const std::string& resolved)
{
    {
        std::lock_guard<std::mutex> lock(g_installed_mutex);
        for (const std::string& installed : g_installed_folders) {
            if (Contains(installed, resolved))
                return true;
        }
    }
    const std::string installed = InstalledDataFolder();
    return !installed.empty() && Contains(ResolvePath(installed), resolved);
}

std::string LexicalPath(const std::string& path)
{
    return ResolvePath(path, false);
}

} // namespace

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
    // Byte-wise, as the names are on disk: a name that is not UTF-8 must be
    // found as itself, not as a decoded look-alike.
    const std::string native = NativePath(path);
    if (native.empty() || PathExists(native))
        return native;

    // Walk from the root, matching each missing component without regard to
    // ASCII case.
    const bool absolute = native[0] == '/';
    std::string current = absolute ? "/" : "";
    std::size_t start = 0;
    while (start <= native.size()) {
        std::size_t end = native.find('/', start);
        if (end == std::string::npos)
            end = native.size();
        const std::string part = native.substr(start, end - start);
        start = end + 1;
        if (part.empty())
            continue;
        const std::string base = current.empty() ? "." : current;
        const std::string prefix = current.empty() ? "" : current == "/" ? "/" : current + "/";
        if (PathExists(prefix + part)) {
            current = prefix + part;
            continue;
        }
        std::string match;
        for (const std::string& entry : FolderEntries(base)) {
            if (EqualNoCase(entry, part)) {
                match = entry;
                break;
            }
        }
        if (match.empty())
            return native;
        current = prefix + match;
    }
    return current;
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
    const std::string b = ResolvePath(NativePath(base));
    const std::string p = ResolvePath(NativePath(path));
    if (Contains(b, p))
        return true;
    // A shipped file linked in from the installed read-only data belongs
    // where its link stands: the page, list or sound is the program's own.
    if (p.empty() || !IsResolvedInstalledData(p))
        return false;
    const std::string lexical = LexicalPath(NativePath(path));
    return Contains(LexicalPath(NativePath(base)), lexical) || Contains(b, lexical);
}

bool FileExists(const std::string& path)
{
    struct stat info {};
    return !path.empty() && ::stat(NativePath(path).c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool DirectoryExists(const std::string& path)
{
    struct stat info {};
    return !path.empty() && ::stat(NativePath(path).c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool CreateFolder(const std::string& path)
{
    return ::mkdir(NativePath(path).c_str(), 0777) == 0 || DirectoryExists(path);
}

bool PathExists(const std::string& path)
{
    struct stat info {};
    return !path.empty() && ::stat(NativePath(path).c_str(), &info) == 0;
}

std::vector<std::string> FolderEntries(const std::string& folder)
{
    std::vector<std::string> names;
    DIR* dir = ::opendir(NativePath(folder).c_str());
    if (!dir)
        return names;
    while (const dirent* e = ::readdir(dir)) {
        const std::string_view name = e->d_name;
        if (name != "." && name != "..")
            names.emplace_back(name);
    }
    ::closedir(dir);
    std::sort(names.begin(), names.end());
    return names;
}

bool EqualNoCase(std::string_view a, std::string_view b)
{
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) {
        return lower(x) == lower(y);
    });
}

} // namespace sonorith
