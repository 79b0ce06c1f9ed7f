#include "core/platform/ProgramFolderFill.h"

#include "core/platform/Paths.h"
#include "core/platform/TextFile.h"

#include <QCryptographicHash>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <map>
#include <sstream>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_set>
#include <vector>

namespace sonorith {

namespace {

const char* const kFillStamp = ".sonorith-filled";
// The installed data's own stamp: it changes with every data set, so a new
// installation is filled in again.
const char* const kDataStamp = ".sonorith-data";

std::string FillStampText(const std::string& installed)
{
    std::string dataStamp;
    ReadFileBytes(installed + "/" + kDataStamp, dataStamp);
    return ResolvePath(installed) + "\n" + dataStamp;
}

std::string ErrorText(const std::string& what, const std::string& path, int code)
{
    return what + " \"" + path + "\": " + std::strerror(code);
}

// What the fill copied where the file system holds no links: for each copy,
// what it held when made (so a copy the learner changed is told from one
// they did not) and the installed file it was made from (so an upgrade that
// changed that file is seen). Written whole, after the copies; read back
// only when it is whole and unchanged, else every copy is the learner's.
const char* const kCopyRecord = ".sonorith-copies";
const char* const kCopyRecordHeading = "Sonorith copies\n";
// Far beyond a record of every installed file.
constexpr std::size_t kCopyRecordLimit = 64 * 1024 * 1024;

struct Copy {
    std::uint64_t size = 0;
    std::string digest; // of the bytes copied
    std::uint64_t sourceSize = 0;
    std::int64_t sourceTime = 0; // modification time in nanoseconds
};
using CopyRecord = std::map<std::string, Copy>;

std::string Digest(std::string_view bytes)
{
    return QCryptographicHash::hash(QByteArrayView(bytes.data(), qsizetype(bytes.size())), QCryptographicHash::Sha256)
        .toHex()
        .toStdString();
}

// The digest of a regular file's bytes, read in pieces; empty when it cannot
// be read.
std::string FileDigest(const std::string& path)
{
    const int fd = OpenRegularFile(path);
    if (fd < 0)
        return {};
    QCryptographicHash hash(QCryptographicHash::Sha256);
    char buffer[65536];
    ssize_t n = 0;
    while ((n = ::read(fd, buffer, sizeof buffer)) > 0)
        hash.addData(QByteArrayView(buffer, n));
    ::close(fd);
    return n < 0 ? std::string() : hash.result().toHex().toStdString();
}

std::int64_t ModificationTime(const struct stat& info)
{
    return std::int64_t(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
}

std::string CopyRecordText(const CopyRecord& record)
{
    std::string text = kCopyRecordHeading;
    for (const auto& [relative, copy] : record)
        text += std::to_string(copy.size) + " " + copy.digest + " " + std::to_string(copy.sourceSize) + " "
            + std::to_string(copy.sourceTime) + " " + relative + "\n";
    return text + "end " + Digest(text) + "\n";
}

// The record as written, or an empty one when there is none or it is not
// whole: no line of a damaged record is trusted.
CopyRecord ReadCopyRecord(const std::string& folder)
{
    std::string text;
    if (ReadRegularFile(folder + "/" + kCopyRecord, text, kCopyRecordLimit) != FileRead::Ok)
        return {};
    const std::size_t end = text.rfind("end ", text.size() < 2 ? 0 : text.size() - 2);
    if (end == std::string::npos || (end > 0 && text[end - 1] != '\n')
        || text.compare(end, std::string::npos, "end " + Digest(std::string_view(text).substr(0, end)) + "\n") != 0
        || text.compare(0, std::strlen(kCopyRecordHeading), kCopyRecordHeading) != 0)
        return {};
    CopyRecord record;
    std::istringstream lines(text.substr(std::strlen(kCopyRecordHeading), end - std::strlen(kCopyRecordHeading)));
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        Copy copy;
        std::string relative;
        if (!(fields >> copy.size >> copy.digest >> copy.sourceSize >> copy.sourceTime) || fields.get() != ' '
            || !std::getline(fields, relative) || relative.empty())
            return {};
        record[relative] = copy;
    }
    return record;
}

// True when the copy at `relative` holds just what the fill copied there: a
// regular file at that very place (not reached through a link the learner
// put on the way) with the bytes recorded. Anything else is the learner's.
bool UnchangedCopy(const std::string& folder, const std::string& relative, const Copy& copy)
{
    const std::string path = folder + "/" + relative;
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && std::uint64_t(info.st_size) == copy.size
        && ResolvePath(path) == ResolvePath(folder) + "/" + relative && FileDigest(path) == copy.digest;
}

// The copy of an installed file as made from `bytes`, read after `source`.
Copy CopyOf(const std::string& bytes, const struct stat& source)
{
    return { bytes.size(), Digest(bytes), std::uint64_t(source.st_size), ModificationTime(source) };
}

} // namespace

bool ProgramFolderFilled(const std::string& folder, const std::string& installed)
{
    RememberInstalledData(installed);
    std::string stamp;
    return ReadFileBytes(folder + "/" + kFillStamp, stamp) && stamp == FillStampText(installed);
}

namespace {

// Errors of symlink(2) that say the file system holds no links at all (FAT
// answers EPERM, some network shares ENOSYS or EOPNOTSUPP), as opposed to
// one that says this link could not be made (no room, no right).
bool RefusesLinks(int code)
{
    return code == EPERM || code == ENOSYS || code == EOPNOTSUPP || code == ENOTSUP;
}

// The links an earlier fill made that must go before this one: links whose
// file is gone (an upgrade dropped it, or the data moved away), and links
// into any installed data but `installed` (another installation filled the
// folder, and a save or a page would reach into its files). A fill's link is
// told by its text: an absolute path that ends in the link's own place below
// the folder, below a folder that holds installed data or that the last fill
// (`previous`, resolved) linked from. Links the learner made are left alone.
// Learners' folders are walked too, but links to folders are not followed.
bool RemoveStaleLinks(const std::string& folder, const std::string& installed, const std::string& previous,
    std::string* failure, int* code)
{
    namespace fs = std::filesystem;
    const std::string running = ResolvePath(installed);
    std::error_code walkCode;
    const fs::path root(folder);
    for (auto it = fs::recursive_directory_iterator(root, fs::directory_options::skip_permission_denied, walkCode);
         !walkCode && it != fs::recursive_directory_iterator(); it.increment(walkCode)) {
        std::error_code typeCode;
        if (!it->is_symlink(typeCode))
            continue;
        const std::string path = it->path().native();
        const std::string relative = "/" + it->path().lexically_relative(root).native();
        char text[PATH_MAX];
        const ssize_t n = ::readlink(path.c_str(), text, sizeof text - 1);
        if (n <= 0)
            continue;
        const std::string target(text, std::size_t(n));
        if (target[0] != '/' || target.size() <= relative.size()
            || target.compare(target.size() - relative.size(), relative.size(), relative) != 0)
            continue;
        const std::string from = ResolvePath(target.substr(0, target.size() - relative.size()));
        if (from.empty() || (from != previous && !HoldsShippedData(from)))
            continue;
        struct stat info {};
        if (from == running && ::stat(path.c_str(), &info) == 0)
            continue;
        if (::unlink(path.c_str()) != 0 && errno != ENOENT) {
            *code = errno;
            *failure = ErrorText("Could not replace", path, errno);
            return false;
        }
    }
    return true;
}

} // namespace

bool FillProgramFolder(const std::string& folder, const std::string& installed, std::string* error,
    const std::function<void(std::size_t done, std::size_t total)>& progress, int* errorCode,
    const MakeLinkFunction& makeLink)
{
    namespace fs = std::filesystem;
    RememberInstalledData(installed);
    const auto fail = [error, errorCode](const std::string& text, int code) {
        if (error)
            *error = text;
        if (errorCode)
            *errorCode = code;
        return false;
    };
    // An older stamp must not outlive a fill that fails half-way; it names
    // the data the links it stands for lead into.
    const std::string stamp = folder + "/" + kFillStamp;
    std::string previous;
    ReadFileBytes(stamp, previous);
    previous = previous.substr(0, previous.find('\n'));
    if (::unlink(stamp.c_str()) != 0 && errno != ENOENT)
        return fail(ErrorText("Could not write", stamp, errno), errno);

    // Folders come before what they hold, as the walk finds them.
    std::vector<std::string> folders;
    std::vector<std::string> files;
    std::error_code code;
    const fs::path root(installed);
    for (auto it = fs::recursive_directory_iterator(root, code); !code && it != fs::recursive_directory_iterator();
         it.increment(code)) {
        const std::string relative = it->path().lexically_relative(root).native();
        if (relative == kDataStamp)
            continue;
        std::error_code typeCode;
        if (it->is_directory(typeCode) && !it->is_symlink(typeCode))
            folders.push_back(relative);
        else
            files.push_back(relative);
    }
    if (code)
        return fail(ErrorText("Could not read", installed, code.value()), code.value());

    std::string failure;
    int failureCode = 0;
    if (!RemoveStaleLinks(folder, installed, previous, &failure, &failureCode))
        return fail(failure, failureCode);

    // The copies an earlier fill made follow the installed files: one whose
    // installed file changed is made again and one whose file an upgrade
    // dropped is removed, unless the learner changed it, which makes it
    // theirs for good.
    const std::unordered_set<std::string> shipped(files.begin(), files.end());
    CopyRecord copies;
    for (const auto& [relative, copy] : ReadCopyRecord(folder)) {
        const std::string source = installed + "/" + relative;
        struct stat info {};
        if (shipped.count(relative) && ::stat(source.c_str(), &info) == 0) {
            const Copy now { copy.size, copy.digest, std::uint64_t(info.st_size), ModificationTime(info) };
            // An upgrade writes every file anew: one that holds what was
            // copied needs no new copy (on a slow memory stick, most of them).
            if ((now.sourceSize == copy.sourceSize && now.sourceTime == copy.sourceTime)
                || (now.sourceSize == copy.size && FileDigest(source) == copy.digest)) {
                copies.emplace(relative, now);
                continue;
            }
        }
        if (!UnchangedCopy(folder, relative, copy))
            continue;
        const std::string path = folder + "/" + relative;
        if (::unlink(path.c_str()) != 0 && errno != ENOENT)
            return fail(ErrorText("Could not replace", path, errno), errno);
    }

    for (const std::string& relative : folders) {
        const std::string path = folder + "/" + relative;
        if (::mkdir(path.c_str(), 0777) != 0 && errno != EEXIST)
            return fail(ErrorText("Could not make the folder", path, errno), errno);
    }
    // Once the file system has refused one link, the rest are copied
    // without asking it again.
    bool copying = false;
    const std::size_t total = files.size();
    for (std::size_t done = 0; done < total; ++done) {
        if (progress && done % 64 == 0)
            progress(done, total);
        const std::string& relative = files[done];
        const std::string path = folder + "/" + relative;
        const std::string source = installed + "/" + relative;
        struct stat info {};
        if (::lstat(path.c_str(), &info) == 0) {
            struct stat target {};
            // A file that holds just what is installed (a copy made by a
            // fill that was stopped before it could record it, or by an
            // earlier version) is a copy like the recorded ones.
            if (S_ISREG(info.st_mode) && !copies.count(relative) && relative.find('\n') == std::string::npos
                && ::stat(source.c_str(), &target) == 0 && target.st_size == info.st_size) {
                std::string bytes;
                if (ReadFileBytes(source, bytes) && FileDigest(path) == Digest(bytes))
                    copies.emplace(relative, CopyOf(bytes, target));
            }
            // The learner's file, or a copy, stays; a link that leads
            // nowhere is made again.
            if (!S_ISLNK(info.st_mode) || ::stat(path.c_str(), &target) == 0)
                continue;
            if (::unlink(path.c_str()) != 0)
                return fail(ErrorText("Could not replace", path, errno), errno);
        }
        copies.erase(relative);
        if (!copying) {
            if ((makeLink ? makeLink(source.c_str(), path.c_str()) : ::symlink(source.c_str(), path.c_str())) == 0)
                continue;
            if (!RefusesLinks(errno))
                return fail(ErrorText("Could not link", path, errno), errno);
            copying = true;
        }
        // Looked at before it is read: should it change in between, the
        // next fill sees it changed and copies it again.
        struct stat sourceInfo {};
        std::string bytes;
        if (::stat(source.c_str(), &sourceInfo) != 0 || !ReadFileBytes(source, bytes))
            return fail(ErrorText("Could not read", source, errno ? errno : EIO), errno ? errno : EIO);
        std::string writeError;
        if (!WriteFileAtomic(path, bytes, &writeError))
            return fail(writeError, errno ? errno : EIO);
        // A name the record's lines cannot hold stays unrecorded: the
        // learner's, as an unknown copy is.
        if (relative.find('\n') == std::string::npos)
            copies.emplace(relative, CopyOf(bytes, sourceInfo));
    }
    if (progress)
        progress(total, total);
    std::string writeError;
    const std::string record = folder + "/" + kCopyRecord;
    if (copies.empty() ? ::unlink(record.c_str()) != 0 && errno != ENOENT
                       : !WriteFileAtomic(record, CopyRecordText(copies), &writeError))
        return fail(writeError.empty() ? ErrorText("Could not write", record, errno) : writeError, errno ? errno : EIO);
    if (!WriteFileAtomic(stamp, FillStampText(installed), &writeError))
        return fail(writeError, errno ? errno : EIO);
    return true;
}

} // namespace sonorith
