#include "core/audio/WaveMath.h"

namespace sonorith {

int PositionToPixel(std::int64_t position, int width, std::int64_t range)
{
    if (range <= 0 || width <= 0)
        return 0;
    return int(position * width / range);
}

} // namespace sonorith
