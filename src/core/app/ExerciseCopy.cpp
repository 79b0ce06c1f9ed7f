#include "core/app/ExerciseCopy.h"

#include "core/platform/Paths.h"
#include "core/platform/TextFile.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <cstdlib>

namespace sonorith {

namespace {
QString Q(const std::string& s) { return QString::fromLocal8Bit(s.data(), qsizetype(s.size())); }
std::string S(const QString& s) { return s.toLocal8Bit().toStdString(); }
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
    const QDir source(Q(NativePath(from)));
    const QString target = Q(NativePath(to));
    if (!source.exists() || !QDir().mkpath(target)) {
        if (error)
            *error = "Could not copy \"" + NativePath(from) + "\" to \"" + NativePath(to) + "\".";
        return false;
    }
    QDirIterator it(source.path(), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString copy = target + "/" + source.relativeFilePath(path);
        const QFileInfo info(path);
        bool ok;
        if (info.isDir()) {
            ok = QDir().mkpath(copy);
        } else {
            // Replace through a temporary name so a failed copy never leaves
            // the learner's file half-written or gone.
            const QString temporary = copy + ".sonorith-copy";
            QFile::remove(temporary);
            ok = QFile::copy(path, temporary);
            if (ok) {
                QFile::setPermissions(temporary, QFile::permissions(temporary) | QFileDevice::WriteOwner);
                if (QFileInfo::exists(copy))
                    QFile::remove(copy);
                ok = QFile::rename(temporary, copy);
            }
            if (!ok)
                QFile::remove(temporary);
        }
        if (!ok) {
            if (error)
                *error = "Could not copy \"" + S(path) + "\" to \"" + S(copy) + "\".";
            return false;
        }
    }
    return true;
}

ExerciseInstall InstallExercise(const std::string& programFolder, const std::string& userFolder,
    const std::string& exercise, const std::function<bool()>& askUpgrade, std::string* error)
{
    const std::string source = FindPathNoCase(JoinPath(programFolder, exercise));
    const std::string copy = JoinPath(userFolder, exercise);
    if (!DirectoryExists(copy)) {
        if (!DirectoryExists(source))
            return ExerciseInstall::SourceMissing;
        return CopyFolderContents(source, copy, error) ? ExerciseInstall::Installed : ExerciseInstall::Failed;
    }

    if (!(ReadExerciseVersion(source) > ReadExerciseVersion(copy)) || !askUpgrade())
        return ExerciseInstall::Ready;

    // Back the learner's copy up into a folder of its own before anything is
    // replaced; without a backup the copy stays as it is.
    const std::string backups = JoinPath(userFolder, "Backups");
    CreateFolder(backups);
    const std::string name = BackupFolderName(exercise, ReadExerciseVersion(copy));
    std::string backup = JoinPath(backups, name);
    for (int n = 2; QFileInfo::exists(Q(backup)) && n < 1000; ++n)
        backup = JoinPath(backups, name + "_" + std::to_string(n));
    if (QFileInfo::exists(Q(backup)) || !CreateFolder(backup) || !CopyFolderContents(copy, backup, error)) {
        if (error && error->empty())
            *error = "Could not back up \"" + NativePath(copy) + "\" into \"" + NativePath(backups) + "\".";
        return ExerciseInstall::Failed;
    }
    return CopyFolderContents(source, copy, error) ? ExerciseInstall::Upgraded : ExerciseInstall::Failed;
}

} // namespace sonorith
