#pragma once

#include <QColor>
#include <cstdint>

namespace sonorith {

// Colours are stored in settings files as decimal 0x00BBGGRR values.
inline QColor bgr(std::uint32_t value)
{
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

inline std::uint32_t ToBgr(const QColor& c)
{
    return std::uint32_t(c.red()) | (std::uint32_t(c.green()) << 8) | (std::uint32_t(c.blue()) << 16);
}

} // namespace sonorith
