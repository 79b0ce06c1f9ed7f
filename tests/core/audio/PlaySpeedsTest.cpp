// The movie player's speed steps and play ranges.
#include "core/audio/PlaySpeeds.h"

#include <gtest/gtest.h>

using namespace sonorith;

// Tempos go in tens from -40 to 40, step n having tempo 10n; a move of one step is held at 4 and
// -4, so 40 going faster and -40 going slower stay where they are.
TEST(PlaySpeeds, OneStepFasterOrSlowerStopsAtTheEnds)
{
    // The off-step rows are not mirror images: 25 going faster lands on 3 but -25 going slower
    // lands on -4, and 90 or -90 end on the outer step, never beyond it.
    const struct {
        int tempo;
        int direction;
        int step;
    } cases[] = {
        { 0, +1, 1 },
        { 0, -1, -1 },
        { 30, +1, 4 },
        { 40, +1, 4 },
        { -40, -1, -4 },
        { -30, -1, -4 },
        { -10, +1, 0 },
        { 10, -1, 0 },
        // Tempos that are no step (a command's, clamped elsewhere) still land on one.
        { 90, +1, 4 },
        { -90, -1, -4 },
        { 25, +1, 3 },
        { -25, -1, -4 },
    };
    for (const auto& c : cases)
        EXPECT_EQ(NextSpeedStep(c.tempo, c.direction), c.step) << c.tempo << " " << c.direction;
}

TEST(PlaySpeeds, StepsTempoAndCaptions)
{
    const struct {
        int tempo;
        int step;
        const char* caption;
    } cases[] = {
        { 40, 4, "Super Fast" },
        { 30, 3, "Very Fast" },
        { 20, 2, "Faster" },
        { 10, 1, "Little Faster" },
        { 0, 0, "Normal" },
        { -10, -1, "Little Slower" },
        { -20, -2, "Slower" },
        { -30, -3, "Very Slow" },
        { -40, -4, "Super Slow" },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SpeedStepOfTempo(c.tempo), c.step) << c.tempo;
        // SpeedStepTempo and SpeedStepOfTempo undo each other on the nine steps, so each row
        // checks both directions as well as the caption of its step.
        EXPECT_EQ(SpeedStepTempo(c.step), c.tempo) << c.step;
        EXPECT_EQ(SpeedStepCaption(c.step), c.caption) << c.step;
    }
    // A tempo that is no step marks Normal; a step beyond the nine is clamped.
    for (int tempo : { 25, -5, 50, -50, 1000 })
        EXPECT_EQ(SpeedStepOfTempo(tempo), 0) << tempo;
    EXPECT_EQ(SpeedStepTempo(9), 40);
    EXPECT_EQ(SpeedStepTempo(-9), -40);
}

TEST(PlaySpeeds, RangeAfterLoad)
{
    // A sound's length is its whole seconds plus one (12.7 gives 13, 3.0 gives 4, 0.0 gives 1),
    // and a video's is its whole seconds but at least one (10.7 gives 10, 0.6 gives 1). The start
    // second is held between zero and that length (99 gives 10, -5 gives 0). It shows in the
    // fourth brace value for both, and in the second one only for video.
    const struct {
        const char* name;
        bool video;
        double duration;
        int startSeconds;
        MediaRange range;
    } cases[] = {
        { "sound", false, 12.7, 0, { 13, 0, 13, 0 } },
        { "sound from a second", false, 12.7, 5, { 13, 0, 13, 5 } },
        { "video", true, 10.7, 0, { 10, 0, 10, 0 } },
        { "video from a second", true, 10.7, 4, { 10, 4, 10, 4 } },
        { "video shorter than a second", true, 0.6, 0, { 1, 0, 1, 0 } },
        { "start beyond the end", true, 10.7, 99, { 10, 10, 10, 10 } },
        { "negative start", false, 3.0, -5, { 4, 0, 4, 0 } },
        { "no length", false, 0.0, 0, { 1, 0, 1, 0 } },
    };
    for (const auto& c : cases) {
        const MediaRange r = RangeAfterLoad(c.video, c.duration, c.startSeconds);
        EXPECT_EQ(r.max, c.range.max) << c.name;
        EXPECT_EQ(r.start, c.range.start) << c.name;
        EXPECT_EQ(r.end, c.range.end) << c.name;
        EXPECT_EQ(r.seek, c.range.seek) << c.name;
    }
}

TEST(PlaySpeeds, RangeHintText)
{
    // Seconds always take two digits, minutes appear only from 60 seconds on, and hours are not
    // padded: 3725 is 1 hour, 2 minutes and 5 seconds.
    EXPECT_EQ(RangeHintText(3725), "1:02:05");
    EXPECT_EQ(RangeHintText(125), "02:05");
    EXPECT_EQ(RangeHintText(7), "07");
    EXPECT_EQ(RangeHintText(0), "00");
    EXPECT_EQ(RangeHintText(60), "01:00");
    EXPECT_EQ(RangeHintText(36000), "10:00:00");
}
