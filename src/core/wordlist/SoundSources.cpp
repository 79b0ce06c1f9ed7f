/*
 * Locates the two sound sources and answers the word lists' questions about sound folders, without
 * any window. DefaultSourceRoots gives the candidate roots, FindSoundSource tests each one through
 * the shared SoundFolderIndex, and SoundFolderEntry turns the result into an entry of the folder
 * list. RecordingNames and IndexFileNames list a folder's files through FilesEnding, while
 * IndexLineWord and IsSimilarIndexLine read the lines of an index file. CopyRecordingInto creates
 * the learner's folder when it is missing and writes the copy atomically. No function here keeps
 * state of its own.
 */
#include "core/wordlist/SoundSources.h"

#include "core/platform/HttpDownloader.h"
#include "core/platform/Paths.h"
#include "core/platform/TextFile.h"
#include "core/wordlist/Markup.h"
#include "core/wordlist/SoundFolderIndex.h"
#include "core/wordlist/WordListFiles.h"

#include <QDir>
#include <QString>
#include <QUrl>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace sonorith {

namespace {

// The files of a folder whose names end in `extension` without regard to
// case, as the bytes of their names; with `brokenLinks` also links whose file
// is gone. Unsorted.
std::vector<std::string> FilesEnding(const std::string& folder, std::string_view extension, bool brokenLinks = false)
{
    std::vector<std::string> names;
    if (folder.empty())
        return names;
    const std::string native = NativePath(folder);
    for (std::string& name : FolderEntries(native)) {
        // A name shorter than the suffix is skipped before the substring is taken, so substr never
        // starts before the name.
        if (name.size() < extension.size()
            || !EqualNoCase(std::string_view(name).substr(name.size() - extension.size()), extension))
            continue;
        const std::string path = native + "/" + name;
        struct stat info {};
        // stat follows links, so a link to a regular file is listed under the link's own name.
        const bool file = ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
        // With brokenLinks, an entry that stat does not report as a regular file is still listed
        // when lstat finds a link there.
        const bool broken = brokenLinks && !file && ::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
        if (file || broken)
            names.push_back(std::move(name));
    }
    return names;
}

// Creates a folder and the folders above it that are missing.
bool CreateFolders(const std::string& folder)
{
    const std::string native = NativePath(folder);
    // The search starts at index 1 so that the leading "/" of an absolute path gives no empty
    // prefix. For "/home/a/b" it creates "/home", then "/home/a", then the folder itself. The
    // results for the prefixes are ignored; only the call for the final folder decides the result.
    for (std::size_t slash = native.find('/', 1); slash != std::string::npos; slash = native.find('/', slash + 1))
        CreateFolder(native.substr(0, slash));
    return CreateFolder(native);
}

} // namespace

std::string FramedWord(const std::string& itemText)
{
    const std::size_t underscore = itemText.find('_');
    const std::size_t dot = itemText.find('.');
    // "a.b_c" gives an empty word because its dot comes before the underscore; "k_kn[i]fe.wav-n"
    // gives "kn[i]fe" before RemoveSymbols runs.
    if (underscore == std::string::npos || dot == std::string::npos || dot < underscore)
        return {};
    std::string word = itemText.substr(underscore + 1, dot - underscore - 1);
    RemoveSymbols(word);
    return word;
}

std::vector<std::string> DefaultSourceRoots(const std::string& programFolder)
{
    std::vector<std::string> roots;
    if (!programFolder.empty())
        roots.push_back(NativePath(programFolder));
    const QString user = qEnvironmentVariable("USER");
    QStringList bases;
    if (!user.isEmpty())
        bases << QStringLiteral("/media/") + user << QStringLiteral("/run/media/") + user;
    bases << QStringLiteral("/media") << QStringLiteral("/mnt");
    for (const QString& base : bases) {
        const QDir dir(base);
        for (const QString& name : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
            const std::string root = dir.filePath(name).toLocal8Bit().toStdString();
            // A root that is already listed, such as the program folder on a mounted drive, is not
            // added again; the paths are compared as exact strings.
            if (std::find(roots.begin(), roots.end(), root) == roots.end())
                roots.push_back(root);
        }
    }
    return roots;
}

std::string FindSoundSource(const std::vector<std::string>& roots, const SoundSource& source)
{
    for (const std::string& root : roots) {
        const std::string folder = FindPathNoCase(JoinPath(root, source.folder));
        if (!DirectoryExists(folder))
            continue;
        const std::string marker = SoundFolderIndex::Shared().Find(folder, source.marker);
        // The index answers from its listing of the folder, and FileExists also checks the
        // marker's path on disk before the root is accepted.
        if (!marker.empty() && FileExists(marker))
            return folder;
    }
    return {};
}

std::string SoundFolderEntry(const std::string& folder, bool enabled)
{
    return enabled ? folder : folder + "-false";
}

std::vector<std::string> RecordingNames(const std::vector<std::string>& folders)
{
    std::vector<std::string> names;
    for (const std::string& folder : folders) {
        for (std::string& name : FilesEnding(folder, ".wav")) {
            if (!IsMarkerFile(name))
                names.push_back(std::move(name));
        }
    }
    // std::sort orders by byte value, so "Zebra.wav" comes before "apple.wav", and a name found in
    // two folders ends up twice, side by side.
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::string> IndexFileNames(const std::string& folder)
{
    // A link whose file is gone is listed too: reading it reports the loss.
    std::vector<std::string> names = FilesEnding(folder, ".idx", true);
    std::sort(names.begin(), names.end());
    return names;
}

std::string IndexLineWord(const std::string& line)
{
    std::string word = !line.empty() && line[0] == '|' ? line.substr(1) : line;
    const std::size_t plus = word.find('+');
    // A "+" wins even when a "." comes first: "a.b+c" gives "a.b", while "|kn[i]fe.wav" gives
    // "kn[i]fe".
    const std::size_t cut = plus != std::string::npos ? plus : word.find('.');
    if (cut != std::string::npos)
        word.erase(cut);
    return word;
}

bool IsSimilarIndexLine(const std::string& line, const std::string& letterMask, const std::string& markedWord)
{
    std::string word = IndexLineWord(line);
    // An empty word would be "held" by every clicked word.
    if (!word.empty() && markedWord.find(word) != std::string::npos)
        return true;
    KeepBasicLetters(word);
    return EqualNoCase(word, letterMask);
}

bool IsUsableRecording(const std::string& path)
{
    const int fd = OpenRegularFile(path);
    if (fd < 0)
        return false;
    struct stat info {};
    // fstat reads the descriptor that is already open, so the file that was opened is the file
    // that is checked; a file of exactly 1000 bytes is refused.
    const bool usable = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 1000;
    ::close(fd);
    return usable;
}

bool CopyRecordingInto(const std::string& path, const std::string& folder, std::string* error)
{
    // The lambda reads errno when it runs, so it must be called right after the failing call,
    // before anything else can change errno.
    const auto fail = [error](const std::string& what, const std::string& file) {
        if (error)
            *error = what + " \"" + NativePath(file) + "\": " + std::strerror(errno);
        return false;
    };
    if (!CreateFolders(folder))
        return fail("Could not create the folder", folder);
    std::string bytes;
    if (!ReadFileBytes(path, bytes))
        return fail("Could not read", path);
    // The copy keeps the recording's name byte for byte.
    const std::string native = NativePath(path);
    // For a path without "/", rfind returns npos, and npos + 1 wraps to 0, so the whole path
    // becomes the name.
    const std::string copy = JoinPath(folder, native.substr(native.rfind('/') + 1));
    // WriteFileAtomic fills `error` itself, so its failure returns without going through fail().
    if (!WriteFileAtomic(copy, bytes, error))
        return false;
    // A fresh file is dated now already; the date is set again so that the
    // rule holds whatever the file system does with renamed files.
    if (::utimensat(AT_FDCWD, copy.c_str(), nullptr, 0) != 0)
        return fail("Could not date", copy);
    return true;
}

std::string SiteRoot()
{
    const QString root = qEnvironmentVariable("SONORITH_SITE_ROOT").trimmed();
    // In StrictMode a malformed address is rejected as invalid instead of being repaired; an unset
    // variable gives an empty URL, which is invalid.
    const QUrl url(root, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (url.isValid() && !url.host().isEmpty() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")))
        return root.toStdString();
    return HttpDownloader::kLocalSiteRoot;
}

} // namespace sonorith
