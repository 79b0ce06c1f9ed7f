#pragma once

#include <string>

namespace sonorith {

// The learner's "start with the desktop" choice, kept as the XDG autostart
// entry "sonorith.desktop" in $XDG_CONFIG_HOME/autostart (default
// ~/.config/autostart). Only this one file of the learner's own configuration
// is ever written.

// The autostart folder of the current user.
std::string AutostartFolder();

// The text of the entry: one that starts `programPath` on the program folder
// `programFolder` (none: the program's own choice) when `enabled`, else the
// same entry marked hidden (autostart then ignores it).
std::string AutostartEntry(const std::string& programPath, const std::string& programFolder, bool enabled);

// `path` as one quoted argument of an Exec key, escaped for the key's value.
std::string QuoteExecArgument(const std::string& path);

// Writes the entry whole (the old entry is replaced, never deleted). False
// when the folder or the file cannot be written, or when the path cannot be
// put into an entry (a line break in either path).
bool WriteAutostartEntry(const std::string& programPath, const std::string& programFolder, bool enabled);

} // namespace sonorith
