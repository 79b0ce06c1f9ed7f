/*
 * Tests ReadPageTextSizes, which reads a page's style rules and reports body margins, paragraph
 * sizes and heading sizes in pixels. It starts from the engine's defaults (16px text, 8px body
 * margin, h1 at 32px with 0.67em margins) and applies the rules the page sets. Each case checks
 * its own fields in a lambda, named through SCOPED_TRACE.
 */
#include "core/web/PageTextSizes.h"

#include <gtest/gtest.h>

#include <functional>

using sonorith::PageTextSizes;
using sonorith::ReadPageTextSizes;

TEST(PageTextSizesTest, EngineDefaultsUnderThePagesOwnRules)
{
    struct Case {
        const char* name;
        const char* html;
        std::function<void(const PageTextSizes&)> check;
    };
    const Case cases[] = {
        { "no style: the engine's own sizes", "<html><body><h1>A</h1><p>b</p></body></html>",
            [](const PageTextSizes& s) {
                EXPECT_DOUBLE_EQ(s.bodyMarginTopPx, 8);
                EXPECT_DOUBLE_EQ(s.bodyMarginLeftPx, 8);
                EXPECT_DOUBLE_EQ(s.paragraph.fontPx, 16);
                EXPECT_DOUBLE_EQ(s.paragraph.marginTopPx, 16);
                EXPECT_DOUBLE_EQ(s.headings[0].fontPx, 32);
                // The heading's margin uses its own font size: 0.67 × 32 = 21.44.
                EXPECT_DOUBLE_EQ(s.headings[0].marginTopPx, 0.67 * 32);
                EXPECT_DOUBLE_EQ(s.headings[1].fontPx, 24);
            } },
        // As the program's site writes its pages: sizes in em.
        { "the site's style",
            "<style>body{font-family:'DejaVu Sans',sans-serif;margin:1.2em;color:#222}"
            "h1{font-size:1.4em;color:#245}h2{font-size:1.1em}a.word{margin:0.2em 0.6em}</style>",
            [](const PageTextSizes& s) {
                // 1.2em of the 16px body text gives 19.2 on every side.
                EXPECT_DOUBLE_EQ(s.bodyMarginTopPx, 19.2);
                EXPECT_DOUBLE_EQ(s.bodyMarginRightPx, 19.2);
                // em here is relative to the body's 16px: 1.4 × 16 = 22.4 for h1, and 1.1 × 16 =
                // 17.6 for h2.
                EXPECT_DOUBLE_EQ(s.headings[0].fontPx, 22.4);
                // A heading's margins are in its own size.
                EXPECT_DOUBLE_EQ(s.headings[0].marginBottomPx, 0.67 * 22.4);
                EXPECT_DOUBLE_EQ(s.headings[1].fontPx, 17.6);
                // No rule for p, so the paragraph keeps 1em = 16.
                EXPECT_DOUBLE_EQ(s.paragraph.marginTopPx, 16);
            } },
        { "a larger body carries its paragraphs and headings",
            "<STYLE type=\"text/css\">BODY { font-size: 20px } p{margin:0.5em 0 2em}</STYLE>",
            [](const PageTextSizes& s) {
                EXPECT_DOUBLE_EQ(s.bodyFontPx, 20);
                EXPECT_DOUBLE_EQ(s.paragraph.fontPx, 20);
                // The margins follow the 20px body: 0.5em = 10 at the top and 2em = 40 at the
                // bottom.
                EXPECT_DOUBLE_EQ(s.paragraph.marginTopPx, 10);
                EXPECT_DOUBLE_EQ(s.paragraph.marginBottomPx, 40);
                // An h1 of 2em follows the larger body: 2 × 20 = 40.
                EXPECT_DOUBLE_EQ(s.headings[0].fontPx, 40);
            } },
        { "points, per cent, selector lists, later rules and comments",
            "<style>/* h1{font-size:99px} */ h1, h2 {font-size:12pt; margin: 4px 1px 6px 2px}"
            "h2{margin-top:150%} p{font-size:75%!important} .note p{font-size:40px} body{margin:0}</style>",
            [](const PageTextSizes& s) {
                // 12pt × 4/3 = 16px; the rule inside the comment is not read.
                EXPECT_DOUBLE_EQ(s.headings[0].fontPx, 16);
                // The shorthand "4px 1px 6px 2px" runs top, right, bottom, left.
                EXPECT_DOUBLE_EQ(s.headings[0].marginTopPx, 4);
                EXPECT_DOUBLE_EQ(s.headings[0].marginBottomPx, 6);
                // The later h2 rule replaces only the top: 150% of its 16px font is 24, and the
                // bottom stays at 6.
                EXPECT_DOUBLE_EQ(s.headings[1].marginTopPx, 24);
                EXPECT_DOUBLE_EQ(s.headings[1].marginBottomPx, 6);
                // 75% of 16 = 12, with !important accepted; the ".note p" rule does not reach this
                // field.
                EXPECT_DOUBLE_EQ(s.paragraph.fontPx, 12);
                EXPECT_DOUBLE_EQ(s.bodyMarginTopPx, 0);
            } },
        { "values it cannot size keep the engine's",
            "<style>h1{font-size:larger;margin:auto}p{margin:1vh}body{margin:</style>",
            [](const PageTextSizes& s) {
                EXPECT_DOUBLE_EQ(s.headings[0].fontPx, 32);
                // The test expects "auto" to give 0, while the unsized "larger", "1vh" and the
                // unfinished body rule keep the defaults.
                EXPECT_DOUBLE_EQ(s.headings[0].marginTopPx, 0);
                EXPECT_DOUBLE_EQ(s.paragraph.marginTopPx, 16);
                EXPECT_DOUBLE_EQ(s.bodyMarginTopPx, 8);
            } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.check(ReadPageTextSizes(c.html));
    }
}
