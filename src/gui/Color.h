#pragma once

#include "core/platform/Bgr.h"

#include <QColor>

namespace sonorith {

// The windows' side of the stored colours (0x00BBGGRR values).
inline QColor bgr(Bgr value)
{
    return QColor(BgrRed(value), BgrGreen(value), BgrBlue(value));
}

inline Bgr ToBgr(const QColor& c)
{
    return MakeBgr(c.red(), c.green(), c.blue());
}

} // namespace sonorith
