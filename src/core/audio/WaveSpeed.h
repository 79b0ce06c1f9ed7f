#pragma once

namespace sonorith {

// The speed a waveform view plays its sound at: normal, slow (half) or
// slower (a quarter); the values are the ones kept in the main window.
enum class WaveSpeed { Normal = 1, Slow = -2, Slower = -4 };

// The tempo steps that take a sound from one speed to another: `count`
// changes of `percent` each. Slowing down halves the speed per step (-50 %);
// speeding up uses +90 %, which brings a halved sound back close to its own
// length without the clicks a full +100 % gives.
struct SpeedSteps {
    int count = 0;
    float percent = 0.0f;
};

constexpr float kSlowDownPercent = -50.0f;
constexpr float kSpeedUpPercent = 90.0f;

SpeedSteps StepsBetween(WaveSpeed from, WaveSpeed to);

// The steps that bring a newly loaded sound (at normal speed) to `speed`.
SpeedSteps StepsForNewSound(WaveSpeed speed);

// The speed kept in the main window, read back; anything unknown is normal.
WaveSpeed ToWaveSpeed(int value);

} // namespace sonorith
