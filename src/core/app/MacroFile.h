#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sonorith {

// One recorded input event of the program's windows. Positions are relative
// to the window's top left corner; the window is named by its object name.
// Buttons, modifiers and keys hold the toolkit's own values.
struct MacroEvent {
    enum class Kind { MousePress, MouseRelease, MouseDoubleClick, MouseMove, Wheel, KeyPress, KeyRelease };
    std::int64_t delay_ms = 0; // since the event before (or the start)
    Kind kind = Kind::MouseMove;
    std::string window;
    int x = 0;
    int y = 0;
    int button = 0;
    int buttons = 0;
    int modifiers = 0;
    int wheel_x = 0; // wheel turns in eighths of a degree
    int wheel_y = 0;
    int key = 0;
    bool autorepeat = false;
    std::string text; // what a key types
    bool operator==(const MacroEvent&) const = default;
};

// The macro file is text: a first line "Sonorith macro 1" that names the
// format's version, then one event a line: the delay in milliseconds, the
// kind, the window and the kind's fields, separated by blanks. Names and
// typed text are percent-encoded. Lines starting with "#" and empty lines are
// skipped.
inline constexpr const char* kMacroHeader = "Sonorith macro";
inline constexpr int kMacroVersion = 1;
// Bounds a damaged or hostile file cannot push the player past.
inline constexpr std::size_t kMaxMacroBytes = 64u << 20;
inline constexpr std::size_t kMaxMacroEvents = 1000000;
inline constexpr std::int64_t kMaxMacroDelayMs = 60 * 60 * 1000;

std::string WriteMacroText(const std::vector<MacroEvent>& events);

struct MacroParseResult {
    bool ok = false;
    std::vector<MacroEvent> events;
    int line = 0; // the first bad line (1-based) when !ok; 0 for the whole file
    std::string error; // a sentence for the learner when !ok
};

// Reads a macro; any line that is not a well-formed event of a known version
// makes the whole file refused (nothing half-played).
MacroParseResult ParseMacroText(const std::string& bytes);

// The file as a whole: written through a temporary file; read with the bounds above.
bool SaveMacroFile(const std::string& path, const std::vector<MacroEvent>& events, std::string* error);
MacroParseResult LoadMacroFile(const std::string& path);

} // namespace sonorith
