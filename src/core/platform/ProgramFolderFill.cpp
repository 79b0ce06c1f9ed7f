#include "core/platform/ProgramFolderFill.h"

#include "core/platform/Paths.h"
#include "core/platform/TextFile.h"

#include <cerrno>
#include <climits>
#include <cstring>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>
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
        struct stat info {};
        if (::lstat(path.c_str(), &info) == 0) {
            struct stat target {};
            // The learner's file, or a copy an earlier version made, stays; a
            // link that leads nowhere is made again.
            if (!S_ISLNK(info.st_mode) || ::stat(path.c_str(), &target) == 0)
                continue;
            if (::unlink(path.c_str()) != 0)
                return fail(ErrorText("Could not replace", path, errno), errno);
        }
        const std::string source = installed + "/" + relative;
        if (!copying) {
            if ((makeLink ? makeLink(source.c_str(), path.c_str()) : ::symlink(source.c_str(), path.c_str())) == 0)
                continue;
            if (!RefusesLinks(errno))
                return fail(ErrorText("Could not link", path, errno), errno);
            copying = true;
        }
        std::string bytes;
        if (!ReadFileBytes(source, bytes))
            return fail(ErrorText("Could not read", source, errno ? errno : EIO), errno ? errno : EIO);
        std::string writeError;
        if (!WriteFileAtomic(path, bytes, &writeError))
            return fail(writeError, errno ? errno : EIO);
    }
    if (progress)
        progress(total, total);
    std::string writeError;
    if (!WriteFileAtomic(stamp, FillStampText(installed), &writeError))
        return fail(writeError, errno ? errno : EIO);
    return true;
}

} // namespace sonorith
