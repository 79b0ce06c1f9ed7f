// Levelling recordings: the measure ignores the silence around a sound, and
// levelling reaches the target without peaks above the ceiling.
#include "Loudness.h"

#include <cmath>
#include <gtest/gtest.h>
#include <random>

using sonorith::Loudness;

namespace {

constexpr int kRate = 22050;

// A sound of a given length and RMS between stretches of silence; "clicks"
// adds a few samples 18 dB above the sound's peaks, as a plosive's burst can
// have, so that once levelled they would pass the ceiling.
std::vector<short> Sound(double seconds, double rmsDbfs, double silence, bool noise, bool clicks = false)
{
    std::vector<short> samples(std::size_t(silence * kRate), 0);
    std::mt19937 random(7);
    std::normal_distribution<double> gauss(0, 1);
    const double rms = 32768 * std::pow(10, rmsDbfs / 20);
    const auto n = std::size_t(seconds * kRate);
    for (std::size_t i = 0; i < n; ++i) {
        const double v = noise ? gauss(random) * rms
                               : std::sqrt(2.0) * rms * std::sin(2 * M_PI * 220 * double(i) / kRate);
        samples.push_back(short(std::clamp(std::round(v), -32767.0, 32767.0)));
        if (clicks && i % 2000 == 1000)
            samples.back() = short(std::min(32767.0, 8 * std::sqrt(2.0) * rms));
    }
    samples.resize(samples.size() + std::size_t(silence * kRate), 0);
    return samples;
}

} // namespace

TEST(Loudness, MeasuresTheSoundNotTheSilenceAroundIt)
{
    for (double silence : { 0.0, 0.2, 1.5 }) {
        const auto level = Loudness::Measure(Sound(0.3, -30, silence, false), kRate);
        EXPECT_TRUE(level.active);
        EXPECT_NEAR(level.rmsDbfs, -30, 0.3) << silence;
        EXPECT_NEAR(level.peakDbfs, -27, 0.3) << silence;
    }
    EXPECT_FALSE(Loudness::Measure(std::vector<short>(kRate, 0), kRate).active);
}

TEST(Loudness, LevelsQuietLoudAndPeakySoundsToTheTargetBelowTheCeiling)
{
    struct Case {
        const char* name;
        std::vector<short> samples;
        double tolerance; // the limiter may take a little off a sound with high peaks
    };
    const Case cases[] = {
        { "quiet fricative", Sound(0.5, -45, 0.1, true), 0.3 },
        { "loud vowel", Sound(0.5, -3.5, 0.1, false), 0.3 },
        { "quiet sound with clicks", Sound(0.5, -40, 0.1, false, true), 0.5 },
    };
    for (auto c : cases) {
        Loudness::Normalize(c.samples, kRate);
        const auto level = Loudness::Measure(c.samples, kRate);
        EXPECT_NEAR(level.rmsDbfs, Loudness::kTargetDbfs, c.tolerance) << c.name;
        EXPECT_LE(level.peakDbfs, Loudness::kPeakCeilingDbfs) << c.name;
    }
    std::vector<short> silence(kRate, 0);
    Loudness::Normalize(silence, kRate);
    EXPECT_EQ(silence, std::vector<short>(kRate, 0));
}
