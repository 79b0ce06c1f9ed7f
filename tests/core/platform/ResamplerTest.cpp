#include "core/platform/Resampler.h"

#include <cmath>

#include <gtest/gtest.h>

using namespace sonorith;

namespace {

std::vector<std::int16_t> Tone(int rate, double hz, double seconds)
{
    std::vector<std::int16_t> s(std::size_t(rate * seconds));
    for (std::size_t i = 0; i < s.size(); ++i)
        s[i] = std::int16_t(10000 * std::sin(2 * M_PI * hz * double(i) / rate));
    return s;
}

// Pushed in pieces of a microphone's callback, as capture does.
std::vector<std::int16_t> Convert(const std::vector<std::int16_t>& in, int from, int to)
{
    Resampler r(from, to);
    std::vector<std::int16_t> out;
    for (std::size_t at = 0; at < in.size(); at += 1024)
        r.Push(in.data() + at, std::min<std::size_t>(1024, in.size() - at), out);
    return out;
}

double Rms(const std::vector<std::int16_t>& s, std::size_t from)
{
    double sum = 0;
    for (std::size_t i = from; i < s.size(); ++i)
        sum += double(s[i]) * s[i];
    return std::sqrt(sum / double(std::max<std::size_t>(1, s.size() - from)));
}

TEST(ResamplerTest, SpeechKeepsItsPitchAndPaceAndWhatLiesAboveTheNewHalfRateIsRemoved)
{
    for (const int rate : { 44100, 48000, 22050 }) {
        // A 1 kHz tone for two seconds: two seconds at 16 kHz, still 1 kHz
        // (2,000 upward zero crossings in those two seconds), loudness kept.
        const auto out = Convert(Tone(rate, 1000, 2.0), rate, 16000);
        EXPECT_NEAR(double(out.size()), 32000.0, 400.0) << rate;
        int crossings = 0;
        for (std::size_t i = 1; i < out.size(); ++i)
            crossings += out[i - 1] < 0 && out[i] >= 0;
        EXPECT_NEAR(crossings, 2000 * double(out.size()) / 32000.0, 10) << rate;
        EXPECT_NEAR(Rms(out, 1000), 10000 / std::sqrt(2.0), 400) << rate;

        // A 10 kHz whistle cannot be said at 16 kHz: taking every third
        // sample would fold it to a loud tone inside the speech band.
        const auto whistle = Convert(Tone(rate, 10000, 1.0), rate, 16000);
        EXPECT_LT(Rms(whistle, 1000), 100.0) << rate;
    }
}

} // namespace
