#pragma once

#include <functional>
#include <string>

// The learner's private copy of an exercise (its word lists and index files),
// made at log-in from the program folder's copy and upgraded when the program
// ships a newer version. Plain logic, no widgets.
namespace sonorith {

// The number in an exercise's "version" file, read as single precision;
// 0 when the file is missing or holds no number.
float ReadExerciseVersion(const std::string& exerciseFolder);

// "Defaults" and 1.5 give "Defaults_Ver1.5"; 1.1 gives "Defaults_Ver1.10000002384186"
// (the single-precision value written with 15 significant digits).
std::string BackupFolderName(const std::string& exercise, float version);

// Copies everything in `from` (folders included) into `to`, replacing files
// that are there. Each file is written beside its target and renamed over it,
// so every file is at all times either the old one or the new one, and the
// "version" file is copied last. A link that leads nowhere is passed by.
// False, with a sentence in *error, when any file or folder could not be
// copied.
bool CopyFolderContents(const std::string& from, const std::string& to, std::string* error);

// What a log-in does first, after a crash or a kill during an earlier one:
// clears the temporary files and half-made copies and backups it left, and
// finishes an interrupted upgrade of `userFolder`/`exercise` from
// `programFolder` (or, when the program no longer ships the newer version,
// rolls it back from the backup the upgrade made first). False, with a
// sentence in *error, when that could not be done.
bool RecoverExerciseCopy(const std::string& programFolder, const std::string& userFolder,
    const std::string& exercise, std::string* error);

enum class ExerciseInstall {
    Ready,         // the copy exists and is current (or the learner kept the old one)
    Installed,     // a first copy was made
    Upgraded,      // the copy was backed up and replaced by the newer version
    SourceMissing, // the program folder does not hold the exercise
    Failed,        // a copy or a backup failed; *error says which; nothing was overwritten unbacked
};

// Recovers what an interrupted log-in left (RecoverExerciseCopy), then makes
// sure `userFolder`/`exercise` exists, copying it whole from
// `programFolder`/`exercise` the first time. When the program's copy is newer,
// `askUpgrade` decides; an upgrade first backs the learner's copy up into
// `userFolder`/Backups/<BackupFolderName> (a fresh folder: an existing backup
// of that version is never mixed with this one) and never overwrites the
// learner's copy unless that backup succeeded.
ExerciseInstall InstallExercise(const std::string& programFolder, const std::string& userFolder,
    const std::string& exercise, const std::function<bool()>& askUpgrade, std::string* error);

} // namespace sonorith
