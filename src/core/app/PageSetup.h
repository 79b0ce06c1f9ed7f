#pragma once

namespace sonorith {

// Screens at least this many pixels high get the thicker splitter bars.
inline constexpr int kTallScreenHeight = 900;
inline constexpr int kTallScreenSplitterBar = 10;

// The normal height of the main page area on a screen `screenHeight` pixels
// high: 28 % of it, truncated (768 gives 215, 1080 gives 302). Computed in
// integers so that no screen height lands one pixel short through rounding.
int StandardPageHeightForScreen(int screenHeight);

// The thickness of the splitter bars on that screen: `formThickness` (what the
// window was built with) on a smaller screen.
int SplitterBarThickness(int screenHeight, int formThickness);

} // namespace sonorith
