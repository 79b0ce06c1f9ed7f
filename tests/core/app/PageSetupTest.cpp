/*
 * Pins the standard page height to 28 percent of the screen height, rounded down (899 gives
 * 251.72, so 251), and the splitter bars to the form's own 6 pixels below a 900-pixel screen and
 * 10 from 900 up.
 */
#include "core/app/PageSetup.h"

#include <gtest/gtest.h>

TEST(PageSetup, PageHeightAndSplitterBarsFollowTheScreen)
{
    const struct {
        int screenHeight;
        int pageHeight;
        int splitterBar; // for a form built with 6-pixel bars
    } cases[] = {
        { 600, 168, 6 },
        { 700, 196, 6 },
        { 768, 215, 6 },
        { 899, 251, 6 },
        { 900, 252, 10 },
        { 1000, 280, 10 }, // a floating-point 2.8 x 0.1 could land on 279 here
        { 1080, 302, 10 },
        { 2160, 604, 10 },
        { 0, 0, 6 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.screenHeight);
        EXPECT_EQ(sonorith::StandardPageHeightForScreen(c.screenHeight), c.pageHeight);
        EXPECT_EQ(sonorith::SplitterBarThickness(c.screenHeight, 6), c.splitterBar);
    }
}
