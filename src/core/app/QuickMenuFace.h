#pragma once

#include <string>
#include <vector>

namespace sonorith {

// The colour role of a run of letters on a quick-menu button.
enum class ButtonLetterRole { Letters, Pattern, Silent, Except, Hint };

struct ButtonLetterRun {
    std::string text;
    ButtonLetterRole role = ButtonLetterRole::Letters;
    bool operator==(const ButtonLetterRun&) const = default;
};

// What a quick-menu button shows for its list: disabled with the caption
// "Quick Menu" while the list is empty; else the word count in a corner and
// the list's current pattern centred, its marked letters in their colours.
struct QuickMenuFace {
    bool enabled = false;
    std::string caption; // the button's own caption
    std::string count; // drawn small at the top left; empty: nothing
    std::vector<ButtonLetterRun> runs; // drawn bold, one after another

    // The letters as drawn, without marks (the width the drawing centres).
    std::string Letters() const;
};

// The face of a button whose list has `count` words (written in decimal) and
// the current format `format` ("b[ea]t.wav"); a button without a list passes
// empty strings for both. "[" switches to the pattern colour, "{" to the
// silent colour, "(" to the exception colour, "$" to the hint colour, and
// "]", "}", ")", "%" back to the letters' colour; these marks are not drawn.
// A "*" is drawn in the letters' colour. Nothing from ".wav" on is drawn; an
// empty format reads "All Words".
QuickMenuFace MakeQuickMenuFace(const std::string& format, const std::string& count);

} // namespace sonorith
