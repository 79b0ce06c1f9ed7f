#pragma once

#include "core/audio/WaveData.h"

namespace sonorith {

// Changes the tempo of frames [from, to) of the sound in place by `percent`
// (-50 plays it at half speed, twice as long; +90 almost twice as fast),
// keeping the pitch. Frames outside the range stay as they are; the range
// is cut to the sound. False, with the sound unchanged, when the range is
// empty or the change is not above -100.
bool ChangeTempo(WaveSound& sound, std::int64_t from, std::int64_t to, float percent);

} // namespace sonorith
