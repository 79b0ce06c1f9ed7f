#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace sonorith {

// The program folder: the writable folder that holds the program's files
// (sounds, users' folders, settings, shipped data). Chosen once per process:
//  1. $SONORITH_HOME when set;
//  2. the executable's folder when it holds shipped data (running from the
//     build tree or an unpacked copy), even when it cannot be written;
//  3. $XDG_DATA_HOME/sonorith (~/.local/share/sonorith), over the installed
//     read-only data (see FillProgramFolder).
// Returned without a trailing separator; the folder is made when missing,
// never filled here. ResolveProgramFolder() reads the environment again each
// call (tests change $SONORITH_HOME).
std::string ResolveProgramFolder();

// The installed read-only data (<prefix>/share/sonorith beside the
// executable, else the configured prefix); empty when none is installed.
std::string InstalledDataFolder();

// Where InstalledDataFolder looks, in the order it looks.
std::vector<std::string> InstalledDataCandidates();

// True when `folder` holds the shipped data itself (a whole copy, the build
// tree), so that it needs no installed data; links that lead nowhere do not
// count.
bool HoldsOwnData(const std::string& folder);

// True when the program runs from a folder that holds its own data set (the
// build tree, an unpacked copy), whatever program folder it was given.
bool RunsFromSelfContainedFolder();

// True when `folder` is the executable's own folder holding a data set of its
// own (the build tree, an unpacked copy): nothing is filled into it.
bool IsSelfContainedProgramFolder(const std::string& folder);

// A program folder over installed data holds only what the learner changes:
// every installed file is linked into it, in real folders, so the program
// reads the installed data in place and writes the learner's files beside
// it. A write to a linked file replaces the link (see WriteFileAtomic); the
// installed data is never written.
//
// True when `folder` was completely filled from `installed` as it is now: its
// stamp, written last by the fill, names this installed data. An interrupted
// or failed fill, a folder filled by an older program (a full copy) or for
// other installed data, is not filled.
bool ProgramFolderFilled(const std::string& folder, const std::string& installed);

// Makes one link at `path` that leads to `target`, as symlink(2) does: 0, or
// -1 with errno set.
using MakeLinkFunction = std::function<int(const char* target, const char* path)>;

// Fills `folder` from `installed`: links every installed file the folder does
// not hold (files it holds, the learner's or an earlier full copy's, are
// kept), then writes the stamp. The links an earlier fill made are kept only
// while they lead into `installed`: one into other installed data (another
// installation, or this one before it moved) is made again, and one whose
// file is gone (dropped by an upgrade) is removed. Where the file system
// holds no links (FAT, some network shares) the files are copied instead. May
// be run again over a partly filled folder and finishes it. On failure
// returns false, writes no stamp, puts a sentence into *error and the system
// error into *errorCode. `progress(done, total)` is called now and then while
// the files are linked. `makeLink` stands in for symlink(2) when given.
bool FillProgramFolder(const std::string& folder, const std::string& installed, std::string* error = nullptr,
    const std::function<void(std::size_t done, std::size_t total)>& progress = {}, int* errorCode = nullptr,
    const MakeLinkFunction& makeLink = {});

// Turns a path written with "\" separators (as the program builds them:
// folder + "\Sounds\Samples") into a native "/" path. Doubled separators are
// collapsed so "a\" + "\b" stays "a/b".
std::string NativePath(const std::string& path);

// folder + "\" + relative, as a native path.
std::string JoinPath(const std::string& folder, const std::string& relative);

// Looks a path up without regard to the case of its components below the
// first existing folder (shipped data mixes "Consonant_b_sound.wav" and
// "consonant_b_sound"). Returns the existing file's real path, or the native
// form of `path` itself when nothing matches.
std::string FindPathNoCase(const std::string& path);

// True when `name` may become one component of a file path: not empty, at
// most `maxLength` bytes, no "/" or "\", no NUL or other control byte, not
// "." or "..", no leading ".".
bool IsSafePathComponent(const std::string& name, std::size_t maxLength = 200);

// True when `path`, once resolved (symlinks of existing parts, "..", "."),
// lies inside `base` (or is `base`).
bool IsInsideFolder(const std::string& base, const std::string& path);

bool FileExists(const std::string& path);
bool DirectoryExists(const std::string& path);
// Creates one folder level; true when it exists afterwards.
bool CreateFolder(const std::string& path);
// True when anything (file, folder, device) exists at `path`.
bool PathExists(const std::string& path);

// File names are bytes on disk and the program keeps them as bytes: every
// path here is built, looked up and opened as the bytes it is, never decoded
// on the way (a name that is not UTF-8 has no QString that opens it, and
// decoding would merge "caf\xE9.wav" with "caf\xE8.wav"). Where a name is
// shown, it is shown as the word lists' 8-bit text is: as Latin-1.

// The names in a folder (files, folders, links; not "." and ".."), as bytes,
// in byte order. Empty when the folder cannot be read.
std::vector<std::string> FolderEntries(const std::string& folder);

// Equal without regard to ASCII case; other bytes compare as they are.
bool EqualNoCase(std::string_view a, std::string_view b);

} // namespace sonorith
