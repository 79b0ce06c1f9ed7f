// Sound positions to pixel columns: multiply first, in 64 bits; no division by an empty range.
#include "core/audio/WaveMath.h"

#include <gtest/gtest.h>

using namespace sonorith;

TEST(WaveMath, PositionsBecomeColumns)
{
    struct Case {
        std::int64_t position;
        int width;
        std::int64_t range;
        int column;
    };
    const Case cases[] = {
        { 0, 400, 44100, 0 },
        { 44100, 400, 44100, 400 },
        { 22050, 400, 44100, 200 },
        // Ten minutes at 48 kHz: 32-bit position times width would overflow.
        { 28800000, 1000, 28800000, 1000 },
        // Multiplying first keeps columns for a range wider than the view.
        { 3, 100, 7, 42 },
        { 100, 400, 0, 0 },
        { 100, 0, 44100, 0 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(PositionToPixel(c.position, c.width, c.range), c.column) << c.position << " " << c.range;
}
