#pragma once

#include <vector>

namespace sonorith {

// The loudness of a recording, measured the same way where recordings are
// made and where they are checked, so that every model sound and every word
// plays at one level and none clips.
class Loudness {
public:
    // Every recording is levelled to this RMS over its active part.
    static constexpr double kTargetDbfs = -20.0;
    // Peaks stay at or below this, so no player's resampling clips them.
    static constexpr double kPeakCeilingDbfs = -1.0;

    struct Level {
        bool active = false; // false for a recording that is silent throughout
        double rmsDbfs = -200; // RMS from the first to the last active 10 ms
        double peakDbfs = -200; // the largest sample
    };

    // Measures from the first to the last 10 ms that come within 30 dB of the
    // loudest 10 ms, so the silence around a sound does not count.
    static Level Measure(const std::vector<short>& samples, int rate);
    // Scales the samples so their active part reaches kTargetDbfs, then
    // limits peaks to kPeakCeilingDbfs with a smooth gain (no hard clipping).
    static void Normalize(std::vector<short>& samples, int rate);
};

} // namespace sonorith
