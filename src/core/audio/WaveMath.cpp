/*
 * Maps between sound positions and pixel columns of a waveform view. It also gives a stretch's
 * length after a tempo change and the media player's volume.
 */
#include "core/audio/WaveMath.h"

#include <algorithm>
#include <cmath>

namespace sonorith {

int PositionToPixel(std::int64_t position, int width, std::int64_t range)
{
    if (range <= 0 || width <= 0)
        return 0;
    // The result is not clamped. Example: position 44100 of a range of 88200 in a 400-pixel view
    // gives 44100 * 400 / 88200 = 200.
    return int(position * width / range);
}

std::int64_t PixelToPosition(int x, int width, std::int64_t range)
{
    if (range <= 0 || width <= 0)
        return 0;
    return std::clamp<std::int64_t>(std::int64_t(x) * range / width, 0, range);
}

std::int64_t TempoLength(std::int64_t frames, double percent)
{
    if (percent <= -100.0)
        return frames;
    // Example: 1000 frames at +100 give 1000 * 100 / 200 = 500.
    return std::llround(double(frames) * 100.0 / (100.0 + percent));
}

int MovieVolume(int value, int maximum)
{
    if (maximum == 0)
        return 0;
    return (99 - value) * -10000 / maximum;
}

} // namespace sonorith
