#pragma once

#include <cstdint>

namespace sonorith {

// The pixel column of a sound position in a view showing `range` positions
// across `width` pixels. Multiplies first, in 64 bits, so long sounds keep
// their precision; an empty range puts everything at column 0.
int PositionToPixel(std::int64_t position, int width, std::int64_t range);

} // namespace sonorith
