#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace sonorith {

// The two break positions of a word, in samples of its sound: part 1 runs
// to the first, part 2 to the second, part 3 to the end. A single break is
// the same position twice; no breaks are 0 and 0.
struct WordBreakPair {
    std::int64_t first = 0;
    std::int64_t second = 0;
    bool operator==(const WordBreakPair&) const = default;
};

// The break file's one line: "first second", no line end.
std::string BreakFileText(const WordBreakPair& breaks);
// Reads a break file's bytes. Anything but two whole numbers at its start
// (garbage, a missing file, a number too big for 64 bits) reads as 0 and 0;
// a negative position reads as 0.
WordBreakPair ParseBreakFile(const std::string& bytes);
// The largest break file read: its one line holds two numbers.
inline constexpr std::size_t kBreakFileLimit = 4096;
// The breaks of the break file at `path`: a file that cannot be read, or one
// larger than kBreakFileLimit (no break file), has none.
WordBreakPair ReadBreakFile(const std::string& path);

// The widths of the three play-part buttons under the wave view, and
// whether the panel of "Second" and "Third" shows.
struct PartButtonWidths {
    int first = 0;
    int second = 0;
    int third = 0;
    bool panelShown = false;
    bool operator==(const PartButtonWidths&) const = default;
};

// A sample position as pixels of a view `width` pixels wide that shows
// samples [0, viewEnd): x * width / viewEnd in 64 bits, within [0, width].
// Nothing shown (viewEnd <= 0) gives 0.
int ScaleToPixels(std::int64_t x, int width, std::int64_t viewEnd);

// What the view reports after the learner clicked or dragged.
struct WaveMouse {
    std::int64_t cursor = 0;
    std::int64_t selectBegin = 0;
    std::int64_t selectEnd = 0;
    std::int64_t viewEnd = 0;
    int width = 0;
};
// What a click or drag does: the buttons' new widths (panel included), and
// the breaks to write when it marked new ones.
struct BreakMark {
    bool resize = false;
    PartButtonWidths widths;
    bool write = false;
    WordBreakPair breaks;
};
// `firstWidth` is the "First" button's width now; `lastCursor` and
// `lastSelectBegin` the single break and range start written last (updated
// when a new one is written).
BreakMark MarkBreaks(const WaveMouse& mouse, const PartButtonWidths& now, std::int64_t& lastCursor,
    std::int64_t& lastSelectBegin);

// The buttons for two given breaks; the panel keeps `panelShown`. Nothing
// shown (viewEnd <= 0) gives one full-width "First" button.
PartButtonWidths ResizeForBreaks(
    std::int64_t first, std::int64_t second, int width, std::int64_t viewEnd, bool panelShown);

// The breaks a sender saw on a view ending at `senderViewEnd`, moved onto
// a view ending at `viewEnd` (the same word shown at another size):
// a * viewEnd / senderViewEnd in 64 bits, truncated toward zero. A sender's
// view end of 0 or less scales nothing: false.
bool ScaleSentBreaks(
    std::int64_t a, std::int64_t b, std::int64_t senderViewEnd, std::int64_t viewEnd, WordBreakPair& scaled);

} // namespace sonorith
