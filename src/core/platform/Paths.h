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
//  3. $XDG_DATA_HOME/sonorith (~/.local/share/sonorith), seeded on first use
//     from the installed read-only data.
// Returned without a trailing separator. ResolveProgramFolder() reads the
// environment again each call (tests change $SONORITH_HOME).
std::string ResolveProgramFolder();

// Copies every file of `from` into `to` that `to` does not hold yet
// (first start after installation). Returns false when a copy failed.
bool SeedFolder(const std::string& from, const std::string& to);

// The installed read-only data (<prefix>/share/sonorith beside the
// executable, else the configured prefix); empty when none is installed.
std::string InstalledDataFolder();

// Fills `folder` from `installed` when it holds none of the shipped data yet:
// a learner may point $SONORITH_HOME at a new folder. A folder that already
// holds the data, or an empty `installed`, is left alone. Returns false only
// when a copy failed.
bool SeedWhenWithoutData(const std::string& folder, const std::string& installed);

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
