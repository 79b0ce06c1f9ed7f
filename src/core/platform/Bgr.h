#pragma once

#include <cstdint>

namespace sonorith {

// A colour as the settings files store it: the decimal value of 0x00BBGGRR.
// Logic keeps colours in this form; only the windows turn them into QColor.
using Bgr = std::uint32_t;

constexpr Bgr MakeBgr(int red, int green, int blue)
{
    return Bgr(red & 0xFF) | (Bgr(green & 0xFF) << 8) | (Bgr(blue & 0xFF) << 16);
}

constexpr int BgrRed(Bgr value) { return int(value & 0xFF); }
constexpr int BgrGreen(Bgr value) { return int((value >> 8) & 0xFF); }
constexpr int BgrBlue(Bgr value) { return int((value >> 16) & 0xFF); }

} // namespace sonorith
