#pragma once

#include <string>
#include <vector>

// The tip markup: segments separated by "&", alternating plain text and a
// special segment ("&|&" paragraph break, "&#&" ignored marker, "&[...]&"
// sound reference, "&(...)&" keyword note, any other "&...&" a sample word).
// Every segment becomes one centred line; references and sample words are
// the clickable items, numbered from 0 in text order. Plain logic.
namespace sonorith {

// Text styles of the tip view.
enum TipStyle {
    kTipPlain = 0,
    kTipKeyword = 3,
    kTipSampleWord = 4,
    kTipReference = 5,
};

struct TipLine {
    bool is_break = false; // a paragraph break: no text, no item
    std::string text;
    int style = kTipPlain;
    int item = -1; // item number of a reference or sample word, else -1
};

// Never reads past the text and always ends. Malformed markup, which the
// catalogue never holds, is shown as follows: a special segment without its
// closing "&" is shown as plain text from the "&" on (no item); a lone "&" at
// the very end ends the tip; "&|" or "&#" at the end still counts as the
// three-character marker.
std::vector<TipLine> ParseTip(const std::string& tip);

// The texts of the clickable items, in item order.
std::vector<std::string> TipItems(const std::string& tip);

} // namespace sonorith
