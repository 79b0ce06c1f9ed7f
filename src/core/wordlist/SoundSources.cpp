#include "core/wordlist/SoundSources.h"

#include "core/platform/HttpDownloader.h"
#include "core/platform/Paths.h"
#include "core/platform/TextFile.h"
#include "core/wordlist/Markup.h"
#include "core/wordlist/SoundFolderIndex.h"
#include "core/wordlist/WordListFiles.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QUrl>

#include <algorithm>

namespace sonorith {

namespace {

QString Q(const std::string& s)
{
    return QString::fromLocal8Bit(s.data(), qsizetype(s.size()));
}

std::string S(const QString& s)
{
    return s.toLocal8Bit().toStdString();
}

bool EqualNoCase(const std::string& a, const std::string& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i]))
            return false;
    }
    return true;
}

// Ordinary files of a folder matching a pattern such as "*.wav", without
// regard to case.
QStringList FilesMatching(const std::string& folder, const QString& pattern, QDir::Filters extra = {})
{
    const QDir dir(Q(NativePath(folder)));
    if (folder.empty() || !dir.exists())
        return {};
    return dir.entryList({ pattern }, QDir::Files | QDir::Hidden | extra, QDir::NoSort);
}

} // namespace

std::string FramedWord(const std::string& itemText)
{
    const std::size_t underscore = itemText.find('_');
    const std::size_t dot = itemText.find('.');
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
            const std::string root = S(dir.filePath(name));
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
        for (const QString& name : FilesMatching(folder, QStringLiteral("*.wav"))) {
            std::string n = S(name);
            if (!IsMarkerFile(n))
                names.push_back(std::move(n));
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::string> IndexFileNames(const std::string& folder)
{
    std::vector<std::string> names;
    // A link whose file is gone is listed too: reading it reports the loss.
    for (const QString& name : FilesMatching(folder, QStringLiteral("*.idx"), QDir::System))
        names.push_back(S(name));
    std::sort(names.begin(), names.end());
    return names;
}

std::string IndexLineWord(const std::string& line)
{
    std::string word = !line.empty() && line[0] == '|' ? line.substr(1) : line;
    const std::size_t plus = word.find('+');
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
    QFile file(Q(NativePath(path)));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    return file.size() > 1000;
}

bool CopyRecordingInto(const std::string& path, const std::string& folder)
{
    const QString target = Q(NativePath(folder));
    if (!QDir().mkpath(target))
        return false;
    std::string bytes;
    if (!ReadFileBytes(path, bytes))
        return false;
    const std::string copy = JoinPath(folder, S(QFileInfo(Q(NativePath(path))).fileName()));
    if (!WriteFileAtomic(copy, bytes))
        return false;
    // A fresh file is dated now already; the date is set again so that the
    // rule holds whatever the file system does with renamed files.
    QFile written(Q(copy));
    if (!written.open(QIODevice::ReadWrite))
        return false;
    return written.setFileTime(QDateTime::currentDateTime(), QFileDevice::FileModificationTime);
}

std::string SiteRoot()
{
    const QString root = qEnvironmentVariable("SONORITH_SITE_ROOT").trimmed();
    const QUrl url(root, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (url.isValid() && !url.host().isEmpty() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")))
        return root.toStdString();
    return HttpDownloader::kLocalSiteRoot;
}

} // namespace sonorith
