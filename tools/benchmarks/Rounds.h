#pragma once

// Rounds of a measurement and their spread, for the benchmarks that time
// what the learner waits for with a clock of their own (a window, a process):
// each figure is reported as min/median/max, beside its floor measured in
// the same run.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace bench {

using Clock = std::chrono::steady_clock;

inline double Milliseconds(Clock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

struct Spread {
    double min = 0, median = 0, max = 0;
};

inline Spread SpreadOf(std::vector<double> v)
{
    if (v.empty())
        return {};
    std::sort(v.begin(), v.end());
    return { v.front(), v[v.size() / 2], v.back() };
}

// "12.3/14.0/20.1 ms", and beside a floor the ratio of the medians and of the maxima.
inline std::string Format(const Spread& s, const char* unit = "ms")
{
    char text[96];
    std::snprintf(text, sizeof text, "%.1f/%.1f/%.1f %s", s.min, s.median, s.max, unit);
    return text;
}

inline std::string Ratio(const Spread& s, const Spread& floor)
{
    char text[96];
    std::snprintf(text, sizeof text, "%.2fx median, %.2fx max", floor.median > 0 ? s.median / floor.median : 0,
        floor.max > 0 ? s.max / floor.max : 0);
    return text;
}

} // namespace bench
