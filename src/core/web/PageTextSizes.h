#pragma once

#include <array>
#include <string>

namespace sonorith {

// The sizes a web engine gives the text of a simple page, in pixels: its own
// defaults (16 px text, 8 px around the body, its heading sizes and the
// margins of headings and paragraphs) under the page's own style rules for
// body, p and h1 to h6. A text view that shows a page before its web view
// can draw it uses them, so nothing moves when the page takes its place.
//
// Only type selectors and the properties font-size, margin, margin-top and
// margin-bottom are read, in px, pt, em or %; everything else is left to the
// view, as are inline styles.
struct PageTextSizes {
    struct Block {
        double fontPx = 16;
        double marginTopPx = 16;
        double marginBottomPx = 16;
    };
    double bodyFontPx = 16;
    double bodyMarginTopPx = 8;
    double bodyMarginBottomPx = 8;
    double bodyMarginLeftPx = 8;
    double bodyMarginRightPx = 8;
    Block paragraph;
    std::array<Block, 6> headings; // h1 .. h6
};

PageTextSizes ReadPageTextSizes(const std::string& html);

} // namespace sonorith
