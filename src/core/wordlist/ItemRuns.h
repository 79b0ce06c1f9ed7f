#pragma once

#include "core/platform/Bgr.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// How one row of a word list looks: the pure part of drawing a row, kept apart
// from the widget so that every colour rule can be checked without a window.
//
// A row shows the display text of its item (the marked word after the sort
// key) letter by letter: markup characters set the colour of the letters
// behind them and are not shown themselves; a "+" ends the word's letters and
// the note behind it (the "tail") stands near the row's right edge. Nothing
// after the first "." (the file extension and the item note) is shown.
namespace sonorith {

// Number of colour slots of a word list.
inline constexpr int kWordColorSlots = 9;

// Colour slots by role; slot 6 is kept for the settings but never drawn.
enum WordColorSlot : int {
    kPlainLetterSlot = 0, // plain letters, letters after a closing mark, the tail
    kHintLetterSlot = 1, // "$" ... "%"
    kSilentLetterSlot = 2, // "{" ... "}"
    kPatternLetterSlot = 3, // "[" ... "]"; the chosen letter of an alphabet listing
    kExceptionLetterSlot = 4, // "(" ... ")"
    kHighlightSlot = 5, // background of the selected and of the played row
    kSchwaLetterSlot = 7, // "#"
    kHiddenRowSlot = 8, // background of a hidden word's row
};

// The colours a fresh word list starts with (black, green, grey, red, purple,
// yellow, black, blue, silver).
std::array<Bgr, kWordColorSlots> DefaultWordColors();

// What drawing a row reads besides the item text. The list fills it from its
// own settings; everything defaults to a fresh list.
struct WordRowState {
    std::array<Bgr, kWordColorSlots> colors = DefaultWordColors();
    bool selected = false; // the row is selected
    bool highlighted = false; // the row is the one being played (the highlight index)
    // Pattern of the last letter or folder listing ("*a*.wav"); when it is not
    // empty before its first "." and highlightSearchPattern is on, the row is
    // drawn in alphabet mode: the letter of the pattern stands out and markup
    // characters are shown as they are.
    std::string searchPattern;
    bool highlightSearchPattern = true;
};

// A stretch of letters drawn in one colour and style. Each letter is drawn on
// its own, advancing by that letter's width.
struct WordRun {
    std::string text; // 8-bit bytes, as in the item
    Bgr color = 0;
    bool bold = true; // word lists draw their words in a bold font; false: the list's own font

    bool operator==(const WordRun&) const = default;
};

struct WordRowRuns {
    Bgr background = 0;
    // The word's letters from the row's left edge.
    std::vector<WordRun> letters;
    // The text behind "+" (drawn bold in the plain colour, starting 30 pixels
    // left of the row's right edge); absent when the word has no "+".
    std::optional<std::string> tail;
    Bgr tailColor = 0;
};

// The background and the coloured letters of a row showing `itemText`.
// Any bytes are accepted (unbalanced or nested marks, NUL, very long text);
// nothing is read past the text.
WordRowRuns ItemRuns(const std::string& itemText, const WordRowState& state);

} // namespace sonorith
