/*
 * Tests whether a folder can really be written by creating an exclusive probe file with a random
 * hex name in it, then closing and deleting that file.
 */
#include "core/platform/FolderAccess.h"

#include "core/platform/Paths.h"

#include <QByteArray>
#include <QRandomGenerator>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace sonorith {

bool CanWriteFolder(const std::string& folder)
{
    if (folder.empty())
        return false;
    const std::string base = NativePath(folder);
    // A fresh name each try: never touches a file that is already there.
    for (int attempt = 0; attempt < 8; ++attempt) {
        const std::string probe = base + "/.sonorith-write-probe-"
            + QByteArray::number(QRandomGenerator::global()->generate64(), 16).toStdString();
        // O_EXCL makes the open fail with EEXIST instead of reusing a file that has the same name,
        // and 0600 keeps the probe private while it exists.
        const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0) {
            ::close(fd);
            ::unlink(probe.c_str());
            return true;
        }
        // Any failure other than a name clash gives false at once. This covers no permission, a
        // read-only mount and a missing folder. Eight clashes in a row also give false.
        if (errno != EEXIST)
            return false;
    }
    return false;
}

} // namespace sonorith
