// Tempo changes of a loaded sound, and the speed steps of the waveform views.
#include "core/audio/WaveTempo.h"
#include "core/audio/WaveSpeed.h"

#include "support/WaveFiles.h"

#include <gtest/gtest.h>

using namespace sonorith;
using namespace sonorith::test;

// -50 % doubles the length; +90 % after it comes back near the start; the
// frames outside the range are kept as they were.
TEST(WaveTempo, LengthsAndTheFramesAround)
{
    const int rate = 22050;
    WaveSound sound { rate, 2, ToneThenSilence(rate, 2, rate * 2, 0, 8000, 220.0) };
    const std::int64_t frames = sound.Frames();
    ASSERT_TRUE(ChangeTempo(sound, 0, frames, -50.0f));
    EXPECT_NEAR(double(sound.Frames()), 2.0 * double(frames), 0.01 * double(frames));
    ASSERT_TRUE(ChangeTempo(sound, 0, sound.Frames(), 90.0f));
    EXPECT_NEAR(double(sound.Frames()), double(frames) / 0.95, 0.01 * double(frames));

    // Only the middle second slows down.
    const Samples original = ToneThenSilence(rate, 1, rate * 3, 0, 8000, 220.0);
    WaveSound part { rate, 1, original };
    ASSERT_TRUE(ChangeTempo(part, rate, 2 * rate, -50.0f));
    EXPECT_NEAR(double(part.Frames()), 4.0 * rate, 0.01 * rate);
    EXPECT_EQ(Frames(part.samples, 1, 0, rate), Frames(original, 1, 0, rate));
    EXPECT_EQ(Frames(part.samples, 1, part.Frames() - rate, part.Frames()),
        Frames(original, 1, 2 * rate, 3 * rate));
    // The stretched part is still the tone, not silence.
    const Samples middle = Frames(part.samples, 1, rate + rate / 2, rate + rate / 2 + 500);
    EXPECT_GT(*std::max_element(middle.begin(), middle.end()), 4000);

    // Nothing to change: the sound stays as it is.
    const Samples before = part.samples;
    EXPECT_FALSE(ChangeTempo(part, 500, 500, -50.0f));
    EXPECT_FALSE(ChangeTempo(part, 0, part.Frames(), -100.0f));
    EXPECT_FALSE(ChangeTempo(part, part.Frames() + 10, part.Frames() + 100, -50.0f));
    EXPECT_EQ(part.samples, before);
}

// Every choice from every speed: the steps taken and the speed reached.
TEST(WaveSpeed, TransitionTable)
{
    struct Case {
        WaveSpeed from;
        WaveSpeed choice;
        int count;
        float percent;
    };
    const WaveSpeed N = WaveSpeed::Normal, S = WaveSpeed::Slow, L = WaveSpeed::Slower;
    const Case cases[] = {
        // "Slow"
        { N, S, 1, -50.0f },
        { S, S, 0, 0.0f },
        { L, S, 1, 90.0f },
        // "Slower"
        { N, L, 2, -50.0f },
        { S, L, 1, -50.0f },
        { L, L, 0, 0.0f },
        // "Speed x1"
        { N, N, 0, 0.0f },
        { S, N, 1, 90.0f },
        { L, N, 2, 90.0f },
    };
    for (const Case& c : cases) {
        const SpeedSteps steps = StepsBetween(c.from, c.choice);
        EXPECT_EQ(steps.count, c.count) << int(c.from) << " to " << int(c.choice);
        if (c.count)
            EXPECT_EQ(steps.percent, c.percent) << int(c.from) << " to " << int(c.choice);
    }
    // A new sound arrives at normal speed and is brought to the kept one.
    EXPECT_EQ(StepsForNewSound(N).count, 0);
    EXPECT_EQ(StepsForNewSound(S).count, 1);
    EXPECT_EQ(StepsForNewSound(L).count, 2);
    EXPECT_EQ(StepsForNewSound(L).percent, -50.0f);
    EXPECT_EQ(ToWaveSpeed(-4), L);
    EXPECT_EQ(ToWaveSpeed(-2), S);
    EXPECT_EQ(ToWaveSpeed(7), N);
}
