#include "Loudness.h"

#include <algorithm>
#include <cmath>

namespace sonorith {

namespace {

constexpr double kFullScale = 32768.0;

double Decibels(double amplitude)
{
    return amplitude > 0 ? 20.0 * std::log10(amplitude / kFullScale) : -200.0;
}

double Amplitude(double dbfs)
{
    return kFullScale * std::pow(10.0, dbfs / 20.0);
}

} // namespace

Loudness::Level Loudness::Measure(const std::vector<short>& samples, int rate)
{
    Level level;
    int peak = 0;
    for (short s : samples)
        peak = std::max(peak, std::abs(int(s)));
    level.peakDbfs = Decibels(peak);

    const std::size_t frame = std::size_t(std::max(1, rate / 100));
    std::vector<double> power; // mean square of each 10 ms
    for (std::size_t start = 0; start < samples.size(); start += frame) {
        const std::size_t end = std::min(samples.size(), start + frame);
        double sum = 0;
        for (std::size_t i = start; i < end; ++i)
            sum += double(samples[i]) * samples[i];
        power.push_back(sum / double(end - start));
    }
    const double loudest = power.empty() ? 0 : *std::max_element(power.begin(), power.end());
    // Below one step of the 16-bit scale there is nothing to hear.
    if (loudest < 1.0)
        return level;
    const double gate = loudest / 1000.0; // 30 dB below the loudest 10 ms
    const auto first = std::size_t(
        std::find_if(power.begin(), power.end(), [&](double p) { return p >= gate; }) - power.begin());
    const auto last = std::size_t(
        power.rend() - std::find_if(power.rbegin(), power.rend(), [&](double p) { return p >= gate; }));
    double sum = 0;
    const std::size_t begin = first * frame, end = std::min(samples.size(), last * frame);
    for (std::size_t i = begin; i < end; ++i)
        sum += double(samples[i]) * samples[i];
    level.active = true;
    level.rmsDbfs = Decibels(std::sqrt(sum / double(end - begin)));
    return level;
}

void Loudness::Normalize(std::vector<short>& samples, int rate)
{
    const Level level = Measure(samples, rate);
    if (!level.active)
        return;
    const double gain = std::pow(10.0, (kTargetDbfs - level.rmsDbfs) / 20.0);
    const double ceiling = std::floor(Amplitude(kPeakCeilingDbfs));
    std::vector<double> scaled(samples.size()), needed(samples.size());
    for (std::size_t i = 0; i < samples.size(); ++i) {
        scaled[i] = samples[i] * gain;
        needed[i] = std::abs(scaled[i]) > ceiling ? ceiling / std::abs(scaled[i]) : 1.0;
    }
    // The gain each sample gets is the mean, over 2.5 ms around it, of the
    // least gain needed within 5 ms around each of those: never more than the
    // sample itself needs, and without the clicks of a sample-by-sample gain.
    const std::ptrdiff_t half = std::max(1, rate / 400), n = std::ptrdiff_t(samples.size());
    std::vector<double> least(samples.size());
    for (std::ptrdiff_t i = 0; i < n; ++i)
        least[std::size_t(i)] = *std::min_element(needed.begin() + std::max<std::ptrdiff_t>(0, i - 2 * half),
            needed.begin() + std::min(n, i + 2 * half + 1));
    for (std::ptrdiff_t i = 0; i < n; ++i) {
        const std::ptrdiff_t from = std::max<std::ptrdiff_t>(0, i - half), to = std::min(n, i + half + 1);
        double sum = 0;
        for (std::ptrdiff_t j = from; j < to; ++j)
            sum += least[std::size_t(j)];
        const double value = std::round(scaled[std::size_t(i)] * sum / double(to - from));
        samples[std::size_t(i)] = short(std::clamp(value, -ceiling, ceiling));
    }
}

} // namespace sonorith
