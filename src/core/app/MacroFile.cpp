/*
 * Turns recorded input events into the macro text format and back, and saves or loads that text as
 * a file. Writing emits the header line, then one line per event whose trailing fields depend on
 * the kind. Reading splits each line into blank-separated fields and checks every field against
 * fixed bounds. Any failure yields only a 1-based line and a sentence, never part of a file.
 */
#include "core/app/MacroFile.h"

#include "core/platform/TextFile.h"

#include <array>
#include <charconv>
#include <sstream>

namespace sonorith {

namespace {

using Kind = MacroEvent::Kind;

// Each kind's word in the file, looked up both ways by KindName and ParseEvent; changing a word
// makes files written with the old one unreadable.
constexpr std::array<std::pair<Kind, const char*>, 7> kKindNames = { {
    { Kind::MousePress, "press" },
    { Kind::MouseRelease, "release" },
    { Kind::MouseDoubleClick, "double" },
    { Kind::MouseMove, "move" },
    { Kind::Wheel, "wheel" },
    { Kind::KeyPress, "keydown" },
    { Kind::KeyRelease, "keyup" },
} };

// Caps on decoded bytes for a window name and for a key's typed text; Decode refuses anything
// longer.
constexpr std::size_t kMaxNameBytes = 200;
constexpr std::size_t kMaxTextBytes = 64;
constexpr char kTooLarge[] = "The macro file is too large to be a recording of this program.";
constexpr int kMaxCoordinate = 1000000;

bool IsMouse(Kind k)
{
    return k == Kind::MousePress || k == Kind::MouseRelease || k == Kind::MouseDoubleClick
        || k == Kind::MouseMove;
}

// Percent-encodes every byte but letters, digits, '_', '.' and '~', so a field never holds a blank
// or line break: "a b" becomes "a%20b". Empty becomes "-", which cannot collide because '-' itself
// is written as %2D.
std::string Encode(const std::string& s)
{
    if (s.empty())
        return "-";
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : s) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')
            || c == '_' || c == '.' || c == '~';
        if (plain) {
            out.push_back(char(c));
        } else {
            out.push_back('%');
            out.push_back(hex[c >> 4]);
            out.push_back(hex[c & 15]);
        }
    }
    return out;
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// Also accepts unencoded printable bytes and bytes above 127. A blank, control byte or bad '%'
// fails. The size check precedes each byte, so at most maxBytes come out.
bool Decode(const std::string& field, std::size_t maxBytes, std::string& out)
{
    out.clear();
    if (field == "-")
        return true;
    for (std::size_t i = 0; i < field.size(); ++i) {
        if (out.size() >= maxBytes)
            return false;
        const char c = field[i];
        if (c == '%') {
            // "%4" at the field's end fails: two characters must follow the '%'.
            if (i + 2 >= field.size())
                return false;
            const int hi = HexDigit(field[i + 1]);
            const int lo = HexDigit(field[i + 2]);
            if (hi < 0 || lo < 0)
                return false;
            out.push_back(char(hi * 16 + lo));
            i += 2;
        } else if (static_cast<unsigned char>(c) > ' ' && c != 127) {
            out.push_back(c);
        } else {
            return false;
        }
    }
    return true;
}

// Only a whole field within [low, high] passes: "12x", a leading '+' or an overflow fails, leaving
// `out` unchanged.
template <typename T> bool Number(const std::string& field, T low, T high, T& out)
{
    T value {};
    const char* end = field.data() + field.size();
    const auto [ptr, ec] = std::from_chars(field.data(), end, value);
    if (ec != std::errc() || ptr != end || value < low || value > high)
        return false;
    out = value;
    return true;
}

std::vector<std::string> Fields(const std::string& line)
{
    std::vector<std::string> fields;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
            ++i;
        const std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t')
            ++i;
        if (i > start)
            fields.push_back(line.substr(start, i - start));
    }
    return fields;
}

// Parses one event line; false when any field is missing, extra or out of range.
bool ParseEvent(const std::vector<std::string>& f, MacroEvent& e)
{
    // T is spelled out because 0 is an int and the bound is not, which would make deduction
    // ambiguous.
    if (f.size() < 3 || !Number<std::int64_t>(f[0], 0, kMaxMacroDelayMs, e.delay_ms))
        return false;
    bool known = false;
    for (const auto& [kind, name] : kKindNames) {
        if (f[1] == name) {
            e.kind = kind;
            known = true;
        }
    }
    // An empty window, written "-", is refused here, unlike empty key text.
    if (!known || !Decode(f[2], kMaxNameBytes, e.window) || e.window.empty())
        return false;
    constexpr int kMaxMask = 0x7fffffff;
    // Mouse lines have exactly eight fields, wheel lines nine, and key lines below seven, matching
    // what WriteMacroText emits.
    if (IsMouse(e.kind)) {
        return f.size() == 8 && Number(f[3], -kMaxCoordinate, kMaxCoordinate, e.x)
            && Number(f[4], -kMaxCoordinate, kMaxCoordinate, e.y) && Number(f[5], 0, kMaxMask, e.button)
            && Number(f[6], 0, kMaxMask, e.buttons) && Number(f[7], 0, kMaxMask, e.modifiers);
    }
    if (e.kind == Kind::Wheel) {
        return f.size() == 9 && Number(f[3], -kMaxCoordinate, kMaxCoordinate, e.x)
            && Number(f[4], -kMaxCoordinate, kMaxCoordinate, e.y)
            && Number(f[5], -kMaxCoordinate, kMaxCoordinate, e.wheel_x)
            && Number(f[6], -kMaxCoordinate, kMaxCoordinate, e.wheel_y)
            && Number(f[7], 0, kMaxMask, e.buttons) && Number(f[8], 0, kMaxMask, e.modifiers);
    }
    int repeat = 0;
    if (f.size() != 7 || !Number(f[3], 0, kMaxMask, e.key) || !Number(f[4], 0, kMaxMask, e.modifiers)
        || !Number(f[5], 0, 1, repeat) || !Decode(f[6], kMaxTextBytes, e.text))
        return false;
    e.autorepeat = repeat == 1;
    return true;
}

const char* KindName(Kind kind)
{
    for (const auto& [k, name] : kKindNames) {
        if (k == kind)
            return name;
    }
    // Reached only for a value outside the seven kinds in the table.
    return "move";
}

// ok stays false and events empty.
MacroParseResult Refuse(int line, const std::string& error)
{
    MacroParseResult r;
    r.line = line;
    r.error = error;
    return r;
}

} // namespace

std::string WriteMacroText(const std::vector<MacroEvent>& events)
{
    std::ostringstream out;
    out << kMacroHeader << ' ' << kMacroVersion << '\n';
    for (const MacroEvent& e : events) {
        out << e.delay_ms << ' ' << KindName(e.kind) << ' ' << Encode(e.window);
        if (IsMouse(e.kind))
            out << ' ' << e.x << ' ' << e.y << ' ' << e.button << ' ' << e.buttons << ' ' << e.modifiers;
        else if (e.kind == Kind::Wheel)
            out << ' ' << e.x << ' ' << e.y << ' ' << e.wheel_x << ' ' << e.wheel_y << ' ' << e.buttons << ' '
                << e.modifiers;
        else
            out << ' ' << e.key << ' ' << e.modifiers << ' ' << (e.autorepeat ? 1 : 0) << ' '
                << Encode(e.text);
        out << '\n';
    }
    return out.str();
}

MacroParseResult ParseMacroText(const std::string& bytes)
{
    if (bytes.size() > kMaxMacroBytes)
        return Refuse(0, kTooLarge);
    const std::vector<std::string> lines = SplitLines(bytes);
    if (lines.empty())
        return Refuse(1, "The macro file is empty.");
    const std::vector<std::string> head = Fields(lines[0]);
    int version = 0;
    // The header's words may be split by any run of blanks; version 0, a non-number or extra words
    // make the file foreign.
    if (head.size() != 3 || head[0] + ' ' + head[1] != kMacroHeader || !Number(head[2], 1, 1000000, version))
        return Refuse(1, "The file is not a macro of this program.");
    if (version > kMacroVersion)
        return Refuse(1, "The macro was made by a newer version of the program.");

    MacroParseResult result;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::vector<std::string> fields = Fields(lines[i]);
        // Fields are never empty, so fields[0][0] exists; a first field starting with '#' marks a
        // comment even after leading blanks.
        if (fields.empty() || fields[0][0] == '#')
            continue;
        // Checked before parsing, so exactly kMaxMacroEvents events pass and one more refuses the
        // file.
        if (result.events.size() >= kMaxMacroEvents)
            return Refuse(int(i + 1), "The macro file holds more events than the program can play.");
        MacroEvent e;
        if (!ParseEvent(fields, e))
            return Refuse(int(i + 1), "The macro file is damaged at line " + std::to_string(i + 1) + ".");
        result.events.push_back(std::move(e));
    }
    // A file holding only the header is accepted with no events.
    result.ok = true;
    return result;
}

bool SaveMacroFile(const std::string& path, const std::vector<MacroEvent>& events, std::string* error)
{
    return WriteFileAtomic(path, WriteMacroText(events), error);
}

MacroParseResult LoadMacroFile(const std::string& path)
{
    std::string bytes;
    switch (ReadRegularFile(path, bytes, kMaxMacroBytes)) {
    case FileRead::CannotOpen:
        return Refuse(0, "There is no recorded macro to play yet.");
    case FileRead::TooLarge:
        return Refuse(0, kTooLarge);
    case FileRead::Ok:
        break;
    }
    return ParseMacroText(bytes);
}

} // namespace sonorith
