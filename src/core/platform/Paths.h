#pragma once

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
//     read-only data (see FillProgramFolder in ProgramFolderFill.h).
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

// True when `folder` holds a shipped data set (its symbol data, its site or
// its data stamp), whole or installed: it can serve as the program folder or
// be filled from.
bool HoldsShippedData(const std::string& folder);

// Makes installed data that a program folder is filled from known to
// IsInsideFolder: a file linked in from it belongs where its link stands.
void RememberInstalledData(const std::string& installed);

// `path` made absolute, with "." and ".." taken out and the symlinks of its
// existing part followed as the kernel would; the part below the first
// missing component is resolved lexically. One pass over the components, and
// only paths the kernel could open (up to PATH_MAX bytes) are looked up on
// disk, so an address of any length gets its answer in linear time. Empty
// when the path cannot be resolved safely: a symlink that points nowhere or
// loops (writing through it could land anywhere). Without `followLinks`
// the whole path is resolved lexically, by the names alone.
std::string ResolvePath(const std::string& path, bool followLinks = true);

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
