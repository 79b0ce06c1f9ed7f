/*
 * Counts the speeds as halvings from normal. The difference between two speeds gives the number of
 * tempo steps, and its sign chooses slowing down or speeding up.
 */
#include "core/audio/WaveSpeed.h"

namespace sonorith {

namespace {

// Halvings from normal: 0, 1 or 2.
int Halvings(WaveSpeed speed)
{
    return speed == WaveSpeed::Slow ? 1 : speed == WaveSpeed::Slower ? 2 : 0;
}

} // namespace

SpeedSteps StepsBetween(WaveSpeed from, WaveSpeed to)
{
    // Example: going from Slower to Normal gives 0 - 2 = -2, so two steps of +90 %.
    const int change = Halvings(to) - Halvings(from);
    if (change > 0)
        return { change, kSlowDownPercent };
    if (change < 0)
        return { -change, kSpeedUpPercent };
    return {};
}

SpeedSteps StepsForNewSound(WaveSpeed speed)
{
    return StepsBetween(WaveSpeed::Normal, speed);
}

WaveSpeed ToWaveSpeed(int value)
{
    return value == -2 ? WaveSpeed::Slow : value == -4 ? WaveSpeed::Slower : WaveSpeed::Normal;
}

} // namespace sonorith
