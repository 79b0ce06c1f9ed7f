#pragma once

#include <cstdint>

namespace sonorith {

// The pixel column of a sound position in a view showing `range` positions
// across `width` pixels. Multiplies first, in 64 bits, so long sounds keep
// their precision; an empty range puts everything at column 0.
int PositionToPixel(std::int64_t position, int width, std::int64_t range);

// The sound position under pixel column `x` of a view showing `range`
// positions across `width` pixels, kept inside [0, range]. Multiplies first,
// in 64 bits; an empty view gives 0.
std::int64_t PixelToPosition(int x, int width, std::int64_t range);

// The length a stretch of `frames` frames takes after a tempo change of
// `percent` (-50 doubles it, +100 halves it); a change of -100 or less
// would stop the sound for ever and leaves the length as it is.
std::int64_t TempoLength(std::int64_t frames, double percent);

// The media player's volume, in hundredths of a decibel, for the volume
// box's `value` out of `maximum`: 0 at 99, -9898 at 1 when the maximum is
// 99; truncated toward zero, and 0 for a maximum of 0.
int MovieVolume(int value, int maximum);

} // namespace sonorith
