#pragma once

#include "core/audio/WaveData.h"

namespace sonorith {

// Three positions that split a word into parts: the start of the voiced
// span, the end of the first part and the end of the second.
struct PartPositions {
    std::int64_t start = 0;
    std::int64_t first = 0;
    std::int64_t second = 0;
};

// Finds the parts of a word. The voiced span runs from the first to the last
// 10 ms window whose energy reaches a tenth of the loudest window's. Inside
// it, the two deepest dips of the energy (each below half the louder
// neighbourhood on both of its sides, and no closer than a sixth of the span
// to each other or to the ends) end the first and the second part. Without
// two such dips the span is cut in thirds. A silent sound is cut in thirds
// whole; an empty one gives zeros.
PartPositions FindPartPositions(const WaveSound& sound);

} // namespace sonorith
