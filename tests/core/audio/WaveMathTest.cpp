// Sound positions and pixel columns (multiply first, in 64 bits; no division
// by an empty range), lengths after a tempo change, the movie volume.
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

TEST(WaveMath, ColumnsBecomePositions)
{
    struct Case {
        int x;
        int width;
        std::int64_t range;
        std::int64_t position;
    };
    const Case cases[] = {
        { 0, 673, 44100, 0 },
        { 67, 673, 44100, 4390 },
        { 673, 673, 44100, 44100 },
        // Ten minutes at 48 kHz across a wide view.
        { 1000, 1000, 28800000, 28800000 },
        // Dragged beyond either end of the view.
        { -20, 673, 44100, 0 },
        { 900, 673, 44100, 44100 },
        { 10, 0, 44100, 0 },
        { 10, 673, 0, 0 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(PixelToPosition(c.x, c.width, c.range), c.position) << c.x << " " << c.range;
}

TEST(WaveMath, TempoLengths)
{
    EXPECT_EQ(TempoLength(44100, -50.0), 88200);
    EXPECT_EQ(TempoLength(88200, 90.0), 46421);
    EXPECT_EQ(TempoLength(44100, 0.0), 44100);
    EXPECT_EQ(TempoLength(44100, -100.0), 44100);
}

TEST(WaveMath, MovieVolumes)
{
    struct Case {
        int value;
        int maximum;
        int volume;
    };
    const Case cases[]
        = { { 99, 99, 0 }, { 1, 99, -9898 }, { 50, 99, -4949 }, { 98, 99, -101 }, { 50, 0, 0 } };
    for (const Case& c : cases)
        EXPECT_EQ(MovieVolume(c.value, c.maximum), c.volume) << c.value;
}
