/*
 * Sizes the main page and splitter bars from screen height; negative heights count as zero, and
 * the product is widened against overflow.
 */
#include "core/app/PageSetup.h"

#include <algorithm>
#include <cstdint>

namespace sonorith {

int StandardPageHeightForScreen(int screenHeight)
{
    return int(std::int64_t(std::max(screenHeight, 0)) * 28 / 100);
}

int SplitterBarThickness(int screenHeight, int formThickness)
{
    return screenHeight >= kTallScreenHeight ? kTallScreenSplitterBar : formThickness;
}

} // namespace sonorith
