#include "core/app/ExerciseCopy.h"

#include "core/platform/Paths.h"
#include "core/platform/TextFile.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace sonorith {

namespace {

QString Q(const std::string& s) { return QString::fromLocal8Bit(s.data(), qsizetype(s.size())); }
std::string S(const QString& s) { return s.toLocal8Bit().toStdString(); }

// A file being copied is written under this suffix beside its target, then
// renamed over it.
const QString kCopySuffix = QStringLiteral(".sonorith-copy");

// Beside the learner's copy while a first copy is being made, and in Backups
// while a backup is being made: renamed into place when complete.
QString PartialFolder(const QString& parent, const QString& name, const char* kind)
{
    return parent + "/." + name + ".sonorith-" + kind;
}

// While this file exists an upgrade of the learner's copy has begun and not
// finished; it names the backup the upgrade made first.
QString UpgradeMarker(const std::string& userFolder, const std::string& exercise)
{
    return PartialFolder(Q(NativePath(userFolder)), Q(exercise), "upgrade");
}

// rename(2) replaces its target in one step: a reader (or a log-in after a
// kill) finds the old file or the new one, never neither.
bool RenameOver(const QString& from, const QString& to)
{
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

bool WriteThenRename(const QString& target, const QByteArray& bytes)
{
    const QString temporary = target + kCopySuffix;
    QFile f(temporary);
    bool ok = f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
    f.close();
    ok = ok && f.error() == QFileDevice::NoError && RenameOver(temporary, target);
    if (!ok)
        QFile::remove(temporary);
    return ok;
}

bool CopyFileOver(const QString& from, const QString& to)
{
    const QString temporary = to + kCopySuffix;
    QFile in(from);
    QFile out(temporary);
    // A FIFO or a device in the learner's copy is no file to copy, and must
    // not hold the log-in waiting for a writer.
    const int fd = OpenRegularFile(from.toLocal8Bit().toStdString());
    if (fd >= 0 && !in.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        ::close(fd);
    bool ok = in.isOpen() && out.open(QIODevice::WriteOnly | QIODevice::Truncate);
    while (ok && !in.atEnd()) {
        const QByteArray chunk = in.read(1 << 16);
        ok = !chunk.isEmpty() && out.write(chunk) == chunk.size();
    }
    out.close();
    ok = ok && out.error() == QFileDevice::NoError;
    if (ok) {
        // Installed files are read-only; the learner's copies must not be.
        QFile::setPermissions(temporary, in.permissions() | QFileDevice::WriteOwner | QFileDevice::ReadOwner);
        ok = RenameOver(temporary, to);
    }
    if (!ok)
        QFile::remove(temporary);
    return ok;
}

bool IsVersionFile(const QString& relative)
{
    return relative.compare("version", Qt::CaseInsensitive) == 0;
}

// The entries below `folder`, relative to it, folders before what they hold.
QStringList Entries(const QString& folder)
{
    QStringList entries;
    const QDir dir(folder);
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
        QDirIterator::Subdirectories);
    while (it.hasNext())
        entries.append(dir.relativeFilePath(it.next()));
    return entries;
}

bool RemoveEntry(const QString& path)
{
    const QFileInfo info(path);
    if (info.isDir() && !info.isSymLink())
        return QDir(path).removeRecursively();
    return !info.exists() && !info.isSymLink() ? true : QFile::remove(path);
}

// What an interrupted copy leaves: temporary files in the learner's copy and
// half-made first copies or backups. None of them holds anything the learner
// could miss, since each is renamed into place only once it is whole.
bool ClearLeftovers(const std::string& userFolder, const std::string& exercise)
{
    const QString user = Q(NativePath(userFolder));
    bool ok = RemoveEntry(PartialFolder(user, Q(exercise), "install"));
    ok = RemoveEntry(UpgradeMarker(userFolder, exercise) + kCopySuffix) && ok;
    const QString copy = Q(JoinPath(userFolder, exercise));
    if (QFileInfo(copy).isDir()) {
        for (const QString& relative : Entries(copy))
            if (relative.endsWith(kCopySuffix))
                ok = QFile::remove(copy + "/" + relative) && ok;
    }
    const QDir backups(user + "/Backups");
    for (const QString& name : backups.entryList({ "." + Q(exercise) + "_Ver*.sonorith-backup" },
             QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot))
        ok = RemoveEntry(backups.filePath(name)) && ok;
    return ok;
}

std::string CopyError(const QString& from, const QString& to)
{
    return "Could not copy \"" + S(from) + "\" to \"" + S(to) + "\".";
}

// Makes `to` hold exactly what `from` holds: files of `to` that `from` lacks
// are removed first, then everything is copied over, the version last.
bool MirrorFolder(const std::string& from, const std::string& to, std::string* error)
{
    const QString source = Q(NativePath(from));
    const QString target = Q(NativePath(to));
    const QStringList entries = Entries(target);
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        if (!QFileInfo::exists(source + "/" + *it) && !RemoveEntry(target + "/" + *it)) {
            if (error)
                *error = "Could not remove \"" + S(target + "/" + *it) + "\".";
            return false;
        }
    }
    return CopyFolderContents(from, to, error);
}

} // namespace

float ReadExerciseVersion(const std::string& exerciseFolder)
{
    std::string bytes;
    if (!ReadFileBytes(FindPathNoCase(JoinPath(exerciseFolder, "version")), bytes))
        return 0.0f;
    return std::strtof(bytes.c_str(), nullptr);
}

std::string BackupFolderName(const std::string& exercise, float version)
{
    char number[64];
    std::snprintf(number, sizeof number, "%.15g", double(version));
    return exercise + "_Ver" + number;
}

bool CopyFolderContents(const std::string& from, const std::string& to, std::string* error)
{
    const QString source = Q(NativePath(from));
    const QString target = Q(NativePath(to));
    if (!QFileInfo(source).isDir() || !QDir().mkpath(target)) {
        if (error)
            *error = CopyError(source, target);
        return false;
    }
    // The version file goes last: a copy that stops part-way still says the
    // version it held before, never the one it did not reach.
    QStringList files;
    QString version;
    for (const QString& relative : Entries(source)) {
        const QString path = source + "/" + relative;
        const QFileInfo info(path);
        // A link whose file is gone (an upgrade dropped it, or the data it
        // led into moved away) has nothing to copy.
        if (info.isSymLink() && !info.exists())
            continue;
        if (info.isDir()) {
            if (!QDir().mkpath(target + "/" + relative)) {
                if (error)
                    *error = CopyError(path, target + "/" + relative);
                return false;
            }
        } else if (IsVersionFile(relative)) {
            version = relative;
        } else {
            files.append(relative);
        }
    }
    if (!version.isEmpty())
        files.append(version);
    for (const QString& relative : files) {
        if (!CopyFileOver(source + "/" + relative, target + "/" + relative)) {
            if (error)
                *error = CopyError(source + "/" + relative, target + "/" + relative);
            return false;
        }
    }
    return true;
}

bool RecoverExerciseCopy(const std::string& programFolder, const std::string& userFolder,
    const std::string& exercise, std::string* error)
{
    if (!ClearLeftovers(userFolder, exercise)) {
        if (error)
            *error = "Could not clear what an interrupted copy left in \"" + NativePath(userFolder) + "\".";
        return false;
    }
    const QString marker = UpgradeMarker(userFolder, exercise);
    std::string backupName;
    if (!ReadFileBytes(S(marker), backupName))
        return true;

    // Finish the upgrade the learner agreed to while the program still ships
    // the newer version; otherwise put the copy back as the backup holds it.
    const std::string source = FindPathNoCase(JoinPath(programFolder, exercise));
    const std::string copy = JoinPath(userFolder, exercise);
    const std::string backup = JoinPath(JoinPath(userFolder, "Backups"), backupName);
    const bool haveBackup = IsSafePathComponent(backupName) && DirectoryExists(backup);
    bool ok;
    if (DirectoryExists(source) && (!haveBackup || ReadExerciseVersion(source) > ReadExerciseVersion(backup)))
        ok = CopyFolderContents(source, copy, error);
    else if (haveBackup)
        ok = MirrorFolder(backup, copy, error);
    else {
        ok = false;
        if (error)
            *error = "An upgrade of \"" + NativePath(copy) + "\" was interrupted, and neither \""
                + NativePath(source) + "\" nor its backup can be found.";
    }
    if (ok && !QFile::remove(marker)) {
        ok = false;
        if (error)
            *error = "Could not remove \"" + S(marker) + "\".";
    }
    return ok;
}

ExerciseInstall InstallExercise(const std::string& programFolder, const std::string& userFolder,
    const std::string& exercise, const std::function<bool()>& askUpgrade, std::string* error)
{
    if (!RecoverExerciseCopy(programFolder, userFolder, exercise, error))
        return ExerciseInstall::Failed;

    const std::string source = FindPathNoCase(JoinPath(programFolder, exercise));
    const std::string copy = JoinPath(userFolder, exercise);
    if (!DirectoryExists(copy)) {
        if (!DirectoryExists(source))
            return ExerciseInstall::SourceMissing;
        // Made beside its place and renamed into it whole: a copy that stops
        // part-way is never taken for the learner's copy.
        const QString partial = PartialFolder(Q(NativePath(userFolder)), Q(exercise), "install");
        if (!CopyFolderContents(source, S(partial), error)) {
            RemoveEntry(partial);
            return ExerciseInstall::Failed;
        }
        if (!RenameOver(partial, Q(copy))) {
            RemoveEntry(partial);
            if (error)
                *error = CopyError(partial, Q(copy));
            return ExerciseInstall::Failed;
        }
        return ExerciseInstall::Installed;
    }

    if (!(ReadExerciseVersion(source) > ReadExerciseVersion(copy)) || !askUpgrade())
        return ExerciseInstall::Ready;

    // Back the learner's copy up into a folder of its own before anything is
    // replaced; without a whole backup the copy stays as it is.
    const std::string backups = JoinPath(userFolder, "Backups");
    CreateFolder(backups);
    const std::string name = BackupFolderName(exercise, ReadExerciseVersion(copy));
    std::string backupName = name;
    for (int n = 2; QFileInfo::exists(Q(JoinPath(backups, backupName))) && n < 1000; ++n)
        backupName = name + "_" + std::to_string(n);
    const QString backup = Q(JoinPath(backups, backupName));
    const QString partial = PartialFolder(Q(NativePath(backups)), Q(backupName), "backup");
    if (QFileInfo::exists(backup) || !DirectoryExists(backups) || !CopyFolderContents(copy, S(partial), error)
        || !RenameOver(partial, backup)) {
        RemoveEntry(partial);
        if (error && error->empty())
            *error = "Could not back up \"" + NativePath(copy) + "\" into \"" + NativePath(backups) + "\".";
        return ExerciseInstall::Failed;
    }

    // From here until the marker is removed the copy may be part old, part
    // new; the next log-in finishes or rolls back what the marker names.
    const QString marker = UpgradeMarker(userFolder, exercise);
    if (!WriteThenRename(marker, QByteArray::fromStdString(backupName))) {
        if (error)
            *error = "Could not write \"" + S(marker) + "\".";
        return ExerciseInstall::Failed;
    }
    if (!CopyFolderContents(source, copy, error)) {
        // Put back what the learner had; if even that fails, the marker stays
        // and the next log-in tries again.
        if (MirrorFolder(S(backup), copy, nullptr))
            QFile::remove(marker);
        return ExerciseInstall::Failed;
    }
    if (!QFile::remove(marker)) {
        if (error)
            *error = "Could not remove \"" + S(marker) + "\".";
        return ExerciseInstall::Failed;
    }
    return ExerciseInstall::Upgraded;
}

} // namespace sonorith
