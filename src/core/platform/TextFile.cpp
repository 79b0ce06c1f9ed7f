#include "core/platform/TextFile.h"

#include "core/platform/Paths.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <limits>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <fcntl.h>
#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sonorith {

// Paths are handled as the bytes they are on disk, never through QString:
// a file name that is not UTF-8 (an 8-bit word list's "caf\xE9.wav") has no
// QString that opens it, and decoding it would merge it with every other
// name that differs in the same place.

namespace {

std::string SystemError(int error)
{
    return std::strerror(error);
}

bool WriteAll(int fd, const char* data, std::size_t size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        size -= std::size_t(n);
    }
    return true;
}

} // namespace

namespace {

// Reads what `fd` holds, at most `maxBytes` (one more byte read tells a file
// that is larger). Closes `fd`.
FileRead ReadOpenFile(int fd, std::string& bytes, std::size_t maxBytes)
{
    struct stat info {};
    if (::fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) {
        ::close(fd);
        return FileRead::CannotOpen;
    }
    if (S_ISREG(info.st_mode) && std::uint64_t(info.st_size) > maxBytes) {
        ::close(fd);
        return FileRead::TooLarge;
    }
    std::string all;
    if (S_ISREG(info.st_mode) && info.st_size > 0)
        all.reserve(std::size_t(info.st_size));
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            ::close(fd);
            return FileRead::CannotOpen;
        }
        if (n == 0)
            break;
        all.append(buffer, std::size_t(n));
        if (all.size() > maxBytes) { // it grew while it was read
            ::close(fd);
            return FileRead::TooLarge;
        }
    }
    ::close(fd);
    bytes = std::move(all);
    return FileRead::Ok;
}

} // namespace

int OpenRegularFile(const std::string& path)
{
    // O_NONBLOCK makes open() itself return at once for a FIFO that has no
    // writer (it would otherwise wait for one for good); the type is then
    // checked on what was opened, so nothing can be swapped in between.
    const int fd = ::open(NativePath(path).c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
        return -1;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        errno = EINVAL;
        return -1;
    }
    // A regular file never blocks; reads go on as usual.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

bool IsRegularFileToRead(const std::string& path)
{
    const int fd = OpenRegularFile(path);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

std::string WhyUnreadable(const std::string& path)
{
    const std::string native = NativePath(path);
    struct stat info { };
    if (::stat(native.c_str(), &info) != 0) {
        // Nothing there, a link to nothing, or a file on the way where a
        // folder would be (the program folder below a file): no file to keep.
        if (errno == ENOENT || errno == ENOTDIR)
            return {};
        // A folder on the way that cannot be searched hides whether the
        // file is there: taken as there, so it is never written over.
        return SystemError(errno);
    }
    if (S_ISDIR(info.st_mode))
        return "it is a folder";
    if (!S_ISREG(info.st_mode))
        return "it is not a regular file";
    const int fd = ::open(native.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return SystemError(errno);
    char byte = 0;
    ssize_t n = 0;
    do
        n = ::read(fd, &byte, 1);
    while (n < 0 && errno == EINTR);
    const int error = errno;
    ::close(fd);
    if (n < 0)
        return SystemError(error);
    return "it could not be read";
}

FileRead ReadRegularFile(const std::string& path, std::string& bytes, std::size_t maxBytes)
{
    const int fd = OpenRegularFile(path);
    if (fd < 0)
        return FileRead::CannotOpen;
    return ReadOpenFile(fd, bytes, maxBytes);
}

namespace {

std::string SizeText(std::uint64_t bytes)
{
    const std::uint64_t mb = 1024 * 1024;
    if (bytes >= 10 * mb)
        return std::to_string(bytes / mb) + " MB";
    return std::to_string((bytes * 10 / mb) / 10) + "." + std::to_string((bytes * 10 / mb) % 10) + " MB";
}

} // namespace

bool ReadLearnerFile(const std::string& path, std::string& bytes, std::size_t maxBytes, std::string* why)
{
    if (why)
        why->clear();
    switch (ReadRegularFile(path, bytes, maxBytes)) {
    case FileRead::Ok:
        return true;
    case FileRead::TooLarge:
        if (why) {
            struct stat info {};
            const std::uint64_t size = ::stat(NativePath(path).c_str(), &info) == 0
                ? std::uint64_t(info.st_size)
                : std::uint64_t(maxBytes) + 1;
            *why = "it is " + SizeText(size) + ", far more than such a file holds (at most "
                + SizeText(maxBytes) + " is read)";
        }
        return false;
    case FileRead::CannotOpen:
        break;
    }
    if (why)
        *why = WhyUnreadable(path);
    return false;
}

bool ReadFileStart(const std::string& path, std::string& bytes, std::size_t maxBytes, bool* whole)
{
    const int fd = OpenRegularFile(path);
    if (fd < 0)
        return false;
    std::string start(maxBytes, '\0');
    std::size_t have = 0;
    // One byte past the bound tells a longer file from one that ends there.
    char past = 0;
    bool more = false;
    for (;;) {
        const bool full = have == maxBytes;
        const ssize_t n = full ? ::read(fd, &past, 1) : ::read(fd, &start[have], maxBytes - have);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            ::close(fd);
            return false;
        }
        if (n == 0)
            break;
        if (full) {
            more = true;
            break;
        }
        have += std::size_t(n);
    }
    ::close(fd);
    start.resize(have);
    bytes = std::move(start);
    if (whole)
        *whole = !more;
    return true;
}

bool ReadFileBytes(const std::string& path, std::string& bytes)
{
    return ReadRegularFile(path, bytes, std::numeric_limits<std::size_t>::max()) == FileRead::Ok;
}

bool ReadStreamBytes(const std::string& path, std::string& bytes)
{
    const int fd = ::open(NativePath(path).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    return ReadOpenFile(fd, bytes, std::numeric_limits<std::size_t>::max()) == FileRead::Ok;
}

std::vector<std::string> SplitLines(const std::string& bytes, std::size_t maxLine)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    const std::size_t n = bytes.size();
    while (start < n) {
        std::size_t end = start;
        while (end < n && bytes[end] != '\n' && bytes[end] != '\r')
            ++end;
        std::size_t len = end - start;
        if (maxLine && len > maxLine)
            len = maxLine;
        lines.emplace_back(bytes, start, len);
        if (end < n && bytes[end] == '\r' && end + 1 < n && bytes[end + 1] == '\n')
            ++end;
        start = end + 1;
    }
    return lines;
}

bool ReadTextLines(const std::string& path, std::vector<std::string>& lines, std::size_t maxLine)
{
    std::string bytes;
    if (!ReadFileBytes(path, bytes))
        return false;
    lines = SplitLines(bytes, maxLine);
    return true;
}

bool WriteFileAtomic(const std::string& path, const std::string& bytes, std::string* error)
{
    const std::string native = NativePath(path);
    const auto fail = [&](int code) {
        if (error)
            *error = "Could not write \"" + native + "\": " + SystemError(code);
        errno = code;
        return false;
    };
    // A link is never written through, whatever it leads to: it may lead
    // into installed data (this installation's or another's) or anywhere
    // else outside the learner's folder. The learner's new file takes the
    // link's place; what the link led to stays as it was.
    const std::string& target = native;

    // A new file gets the permissions the user's umask gives any new file;
    // a replaced one keeps its own (a replaced link, those of the file it
    // led to).
    struct stat old {};
    const bool replacing = ::stat(target.c_str(), &old) == 0;
    if (replacing && S_ISDIR(old.st_mode))
        return fail(EISDIR);

    static std::atomic<unsigned> counter { 0 };
    std::string temporary;
    int fd = -1;
    for (int attempt = 0; fd < 0; ++attempt) {
        temporary = target + ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && (errno != EEXIST || attempt > 100))
            return fail(errno);
    }
    int code = 0;
    // Installed files are read-only; the learner's own copy must not be.
    struct stat link {};
    const bool replacesLink = ::lstat(target.c_str(), &link) == 0 && S_ISLNK(link.st_mode);
    const mode_t mode = (old.st_mode & 07777) | (replacesLink ? S_IRUSR | S_IWUSR : 0);
    if (replacing && ::fchmod(fd, mode) != 0)
        code = errno;
    if (code == 0 && !WriteAll(fd, bytes.data(), bytes.size()))
        code = errno ? errno : EIO;
    // On disk before it takes the old file's place: a crash leaves the old
    // file or the new one, never an empty one.
    if (code == 0 && ::fsync(fd) != 0)
        code = errno;
    if (::close(fd) != 0 && code == 0)
        code = errno;
    if (code == 0 && ::rename(temporary.c_str(), target.c_str()) != 0)
        code = errno;
    if (code != 0) {
        ::unlink(temporary.c_str());
        return fail(code);
    }
    return true;
}

bool IsWriteLeftover(const std::string& name, long* process)
{
    const std::size_t tmp = name.rfind(".tmp");
    if (tmp == std::string::npos || tmp == 0)
        return false;
    const char* p = name.c_str() + tmp + 4;
    const auto digits = [&p] {
        const char* start = p;
        while (*p >= '0' && *p <= '9')
            ++p;
        return p != start && p - start <= 10;
    };
    const char* pidStart = p;
    if (!digits() || *p != '-')
        return false;
    const long pid = std::strtol(pidStart, nullptr, 10);
    ++p;
    if (!digits() || *p != '\0')
        return false;
    if (process)
        *process = pid;
    return true;
}

namespace {
std::size_t g_removed_leftovers = 0;

int RemoveIfLeftover(const char* path, const struct stat* info, int type, struct FTW* where)
{
    long process = 0;
    if (type == FTW_F && S_ISREG(info->st_mode) && IsWriteLeftover(path + where->base, &process)
        && process != long(::getpid()) && ::unlink(path) == 0)
        ++g_removed_leftovers;
    return 0; // an unreadable folder is passed by, the walk goes on
}
} // namespace

std::size_t RemoveWriteLeftovers(const std::string& folder)
{
    // One walk at a time: nftw takes no state of its own.
    static std::mutex walking;
    const std::lock_guard<std::mutex> lock(walking);
    g_removed_leftovers = 0;
    ::nftw(NativePath(folder).c_str(), RemoveIfLeftover, 16, FTW_PHYS);
    return g_removed_leftovers;
}

} // namespace sonorith
