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

#include <sys/resource.h>
#include <time.h>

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

// The processor time the calling thread has had, ms. Beside a pass's wall
// time it tells work from waiting: a pass of 80 ms in which the thread ran
// 20 ms spent the rest waiting for a processor (other threads, other
// processes), not on its own work.
inline double ThreadCpuMs()
{
    timespec t {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// The processor time of the whole process (all its threads), ms.
inline double ProcessCpuMs()
{
    timespec t {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// Times the calling thread was taken off the processor against its will.
inline long InvoluntarySwitches()
{
    rusage usage {};
    getrusage(RUSAGE_THREAD, &usage);
    return usage.ru_nivcsw;
}

// The calling thread's page faults that found their page in memory: each
// first touch of memory newly taken from the system is one.
inline long PageFaults()
{
    rusage usage {};
    getrusage(RUSAGE_THREAD, &usage);
    return usage.ru_minflt;
}

} // namespace bench
