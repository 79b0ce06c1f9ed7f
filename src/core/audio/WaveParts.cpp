#include "core/audio/WaveParts.h"

#include "core/audio/VectorState.h"

#include <algorithm>
#include <limits>

namespace sonorith {

namespace {

// The sum of the squares of halved samples (a scale that does not change
// how windows compare), in runs of a fixed length that the compiler
// vectorises: a run of 8 squares of at most 2^28 fits 32 bits.
std::int64_t SumOfSquares(const std::int16_t* at, std::size_t count)
{
    constexpr std::size_t kRun = 8;
    std::int64_t sum = 0;
    std::size_t i = 0;
    for (; i + kRun <= count; i += kRun) {
        std::uint32_t run = 0;
        for (std::size_t k = 0; k < kRun; ++k) {
            const std::int32_t half = at[i + k] >> 1;
            run += std::uint32_t(half * half);
        }
        sum += run;
    }
    for (; i < count; ++i) {
        const std::int32_t half = at[i] >> 1;
        sum += half * half;
    }
    return sum;
}

PartPositions Thirds(std::int64_t start, std::int64_t end)
{
    const std::int64_t length = end - start;
    return { start, start + length / 3, start + length * 2 / 3 };
}

// The deepest dip among the windows `allowed`, as the middle of the run of
// windows sharing its depth; -1 when no window qualifies.
std::int64_t DeepestDip(const std::vector<double>& depth, const std::vector<bool>& allowed)
{
    double best = std::numeric_limits<double>::max();
    std::size_t runStart = 0;
    std::size_t runEnd = 0;
    bool found = false;
    for (std::size_t i = 0; i < depth.size(); ++i) {
        if (!allowed[i] || depth[i] >= 1.0)
            continue;
        if (depth[i] < best) {
            best = depth[i];
            runStart = runEnd = i;
            found = true;
        } else if (depth[i] == best && runEnd + 1 == i) {
            runEnd = i;
        }
    }
    return found ? std::int64_t(runStart + runEnd) / 2 : -1;
}

} // namespace

PartPositions FindPartPositions(const WaveSound& sound)
{
    ClearUpperVectorState();
    const std::int64_t frames = sound.Frames();
    if (frames <= 0)
        return {};
    const std::int64_t window = std::max(1, sound.rate / 100);
    const std::size_t windows = std::size_t((frames + window - 1) / window);

    // Mean square per window, smoothed over five windows so a short gap
    // has one lowest point.
    std::vector<double> raw(windows, 0.0);
    for (std::size_t w = 0; w < windows; ++w) {
        const std::int64_t first = std::int64_t(w) * window;
        const std::int64_t last = std::min(frames, first + window);
        raw[w] = double(SumOfSquares(sound.samples.data() + first * sound.channels,
                     std::size_t(last - first) * std::size_t(sound.channels)))
            / double((last - first) * sound.channels);
    }
    const double loudest = *std::max_element(raw.begin(), raw.end());
    if (loudest <= 0)
        return Thirds(0, frames);

    // A tenth of the loudest window's amplitude is a hundredth of its energy.
    const double voiced = loudest / 100.0;
    std::size_t s = 0;
    while (raw[s] < voiced)
        ++s;
    std::size_t e = windows - 1;
    while (raw[e] < voiced)
        --e;
    const std::int64_t spanStart = std::int64_t(s) * window;
    const std::int64_t spanEnd = std::min(frames, std::int64_t(e + 1) * window);

    std::vector<double> energy(windows, 0.0);
    for (std::size_t w = 0; w < windows; ++w) {
        const std::size_t a = w >= 2 ? w - 2 : 0;
        const std::size_t b = std::min(windows - 1, w + 2);
        double sum = 0;
        for (std::size_t i = a; i <= b; ++i)
            sum += raw[i];
        energy[w] = sum / double(b - a + 1);
    }
    // The loudest window on either side of each window, within the span.
    std::vector<double> leftMax(windows, 0.0);
    std::vector<double> rightMax(windows, 0.0);
    for (std::size_t w = s + 1; w <= e; ++w)
        leftMax[w] = std::max(leftMax[w - 1], energy[w - 1]);
    for (std::size_t w = e; w-- > s;)
        rightMax[w] = std::max(rightMax[w + 1], energy[w + 1]);

    // A dip's depth: its energy against the quieter of the two loudest
    // neighbourhoods; below a quarter (half the amplitude) counts.
    const std::size_t gap = std::max<std::size_t>(1, (e - s) / 6);
    std::vector<double> depth(windows, 1.0);
    std::vector<bool> allowed(windows, false);
    for (std::size_t w = s + gap; w + gap <= e; ++w) {
        const double around = std::min(leftMax[w], rightMax[w]);
        if (around > 0)
            depth[w] = energy[w] / around / 0.25;
        allowed[w] = true;
    }
    const std::int64_t one = DeepestDip(depth, allowed);
    if (one < 0)
        return Thirds(spanStart, spanEnd);
    for (std::size_t w = 0; w < windows; ++w)
        if (std::int64_t(w) + std::int64_t(gap) > one && std::int64_t(w) < one + std::int64_t(gap))
            allowed[w] = false;
    const std::int64_t two = DeepestDip(depth, allowed);
    if (two < 0)
        return Thirds(spanStart, spanEnd);
    // A dip stands for the middle of its window.
    const auto at = [&](std::int64_t w) { return std::min(frames, w * window + window / 2); };
    return { spanStart, at(std::min(one, two)), at(std::max(one, two)) };
}

} // namespace sonorith
