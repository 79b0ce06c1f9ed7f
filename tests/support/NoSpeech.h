#pragma once

// Sounds that hold no speech, 16 kHz mono: what a microphone hears while
// nobody talks. Made here, deterministically, rather than kept as files.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace sonorith::test {

struct NoSpeechSound {
    std::string name;
    std::vector<std::int16_t> samples;
};

// White (flat) or pink (-3 dB an octave, as most room noise is) noise whose
// RMS is `dbfs` relative to full scale, `seconds` long.
inline std::vector<std::int16_t> Noise(bool pink, double dbfs, double seconds, std::uint32_t seed = 7)
{
    std::vector<double> x(std::size_t(16000 * seconds));
    double b0 = 0, b1 = 0, b2 = 0; // a three-pole approximation of a pink filter
    for (double& v : x) {
        seed = seed * 1664525u + 1013904223u;
        const double white = double(seed >> 8) / double(1u << 24) * 2.0 - 1.0;
        if (pink) {
            b0 = 0.99765 * b0 + white * 0.0990460;
            b1 = 0.96300 * b1 + white * 0.2965164;
            b2 = 0.57000 * b2 + white * 1.0526913;
            v = b0 + b1 + b2 + white * 0.1848;
        } else {
            v = white;
        }
    }
    double power = 0;
    for (double v : x)
        power += v * v;
    const double rms = std::sqrt(power / double(std::max<std::size_t>(1, x.size())));
    const double gain = 32767.0 * std::pow(10.0, dbfs / 20.0) / std::max(1e-12, rms);
    std::vector<std::int16_t> out(x.size());
    for (std::size_t i = 0; i < x.size(); ++i)
        out[i] = std::int16_t(std::clamp(x[i] * gain, -32768.0, 32767.0));
    return out;
}

inline std::vector<std::int16_t> Silence(double seconds)
{
    return std::vector<std::int16_t>(std::size_t(16000 * seconds), 0);
}

// Silence, then `middle`, then silence: as a microphone would hear it.
inline std::vector<std::int16_t> Framed(const std::vector<std::int16_t>& middle)
{
    std::vector<std::int16_t> out = Silence(0.5);
    out.insert(out.end(), middle.begin(), middle.end());
    const auto after = Silence(1.0);
    out.insert(out.end(), after.begin(), after.end());
    return out;
}

// A click: a few samples at full scale, as a plug or a tap makes.
inline std::vector<std::int16_t> Click()
{
    std::vector<std::int16_t> click(80, 0);
    for (std::size_t i = 0; i < 16; ++i)
        click[i] = std::int16_t(i % 2 ? -30000 : 30000);
    return click;
}

// A breath: soft, smoothed noise that swells and fades.
inline std::vector<std::int16_t> Breath(double seconds = 0.35, std::uint32_t seed = 99)
{
    std::vector<std::int16_t> breath = Noise(false, -30, seconds, seed);
    double smooth = 0;
    for (std::size_t i = 0; i < breath.size(); ++i) {
        smooth = 0.7 * smooth + 0.3 * breath[i];
        const double envelope = std::sin(3.14159265 * double(i) / double(breath.size()));
        breath[i] = std::int16_t(smooth * envelope * 2.0);
    }
    return breath;
}

// A second-order low-pass (Butterworth) over `x`, `cutoff` Hz at 16 kHz.
inline std::vector<double> LowPassed(const std::vector<double>& x, double cutoff)
{
    const double w = 2.0 * 3.14159265358979 * cutoff / 16000.0, alpha = std::sin(w) / std::sqrt(2.0);
    const double a0 = 1 + alpha, b0 = (1 - std::cos(w)) / 2 / a0, b1 = (1 - std::cos(w)) / a0, a1 = -2 * std::cos(w) / a0,
                 a2 = (1 - alpha) / a0;
    std::vector<double> y(x.size());
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    for (std::size_t i = 0; i < x.size(); ++i) {
        y[i] = b0 * x[i] + b1 * x1 + b0 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x[i];
        y2 = y1;
        y1 = y[i];
    }
    return y;
}

// What a thump is made of: noise low-passed at `cutoff` Hz (twice over for
// a steeper fall), and a ringing body at `ring` Hz (0: none) of the same
// weight, starting within `attack` ms, holding for `hold` s and dying away
// by the end of `seconds` (to -40 dB), at a peak of `dbfs` (above 0:
// clipped, as a knocked microphone is).
struct Thump {
    double cutoff, seconds, dbfs;
    double ring = 0;
    double attack = 1;
    bool steep = false;
    std::uint32_t seed = 3;
    double hold = 0;
};

inline std::vector<std::int16_t> Thumped(const Thump& t)
{
    const std::size_t n = std::size_t(16000 * t.seconds);
    std::vector<double> x(n);
    std::uint32_t seed = t.seed;
    for (double& v : x) {
        seed = seed * 1664525u + 1013904223u;
        v = double(seed >> 8) / double(1u << 24) * 2.0 - 1.0;
    }
    x = LowPassed(x, t.cutoff);
    if (t.steep)
        x = LowPassed(x, t.cutoff);
    double noisePeak = 1e-12;
    for (const double v : x)
        noisePeak = std::max(noisePeak, std::abs(v));
    const double decay = std::log(100.0) / (t.seconds - t.hold); // -40 dB at the end
    const double attack = std::max(1.0, t.attack * 16.0);
    std::vector<double> y(n);
    double peak = 1e-12;
    for (std::size_t i = 0; i < n; ++i) {
        const double time = double(i) / 16000.0;
        double v = x[i] / noisePeak;
        if (t.ring > 0)
            v += std::sin(2.0 * 3.14159265358979 * t.ring * time);
        y[i] = v * std::min(1.0, double(i) / attack) * std::exp(-decay * std::max(0.0, time - t.hold));
        peak = std::max(peak, std::abs(y[i]));
    }
    const double gain = 32767.0 * std::pow(10.0, t.dbfs / 20.0) / peak;
    std::vector<std::int16_t> out(n);
    for (std::size_t i = 0; i < n; ++i)
        out[i] = std::int16_t(std::clamp(y[i] * gain, -32768.0, 32767.0));
    return out;
}

// A second-order band-pass (constant peak) over `x`, centred on `centre` Hz at 16 kHz.
inline std::vector<double> BandPassed(const std::vector<double>& x, double centre, double q)
{
    const double w = 2.0 * 3.14159265358979 * centre / 16000.0, alpha = std::sin(w) / (2 * q);
    const double a0 = 1 + alpha, b0 = alpha / a0, a1 = -2 * std::cos(w) / a0, a2 = (1 - alpha) / a0;
    std::vector<double> y(x.size());
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    for (std::size_t i = 0; i < x.size(); ++i) {
        y[i] = b0 * x[i] - b0 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x[i];
        y2 = y1;
        y1 = y[i];
    }
    return y;
}

inline std::vector<double> WhiteNoise(std::size_t n, std::uint32_t seed)
{
    std::vector<double> x(n);
    for (double& v : x) {
        seed = seed * 1664525u + 1013904223u;
        v = double(seed >> 8) / double(1u << 24) * 2.0 - 1.0;
    }
    return x;
}

// `y` as 16-bit samples whose peak is `dbfs` (above 0: clipped).
inline std::vector<std::int16_t> AtPeak(const std::vector<double>& y, double dbfs)
{
    double peak = 1e-12;
    for (const double v : y)
        peak = std::max(peak, std::abs(v));
    const double gain = 32767.0 * std::pow(10.0, dbfs / 20.0) / peak;
    std::vector<std::int16_t> out(y.size());
    for (std::size_t i = 0; i < y.size(); ++i)
        out[i] = std::int16_t(std::clamp(y[i] * gain, -32768.0, 32767.0));
    return out;
}

// `b` added into `a` from `at` seconds on (`a` grows to hold it).
inline std::vector<std::int16_t> Overlaid(std::vector<std::int16_t> a, const std::vector<std::int16_t>& b, double at)
{
    const std::size_t from = std::size_t(16000 * at);
    a.resize(std::max(a.size(), from + b.size()), 0);
    for (std::size_t i = 0; i < b.size(); ++i)
        a[from + i] = std::int16_t(std::clamp(int(a[from + i]) + b[i], -32768, 32767));
    return a;
}

// A cough: air forced through the throat, noise shaped by the mouth's
// broad resonances (the lowest at `f1` Hz), loud at once and dying away
// over `seconds`; a rough one rattles, its noise chopped by the vocal
// folds flapping at no steady rate; a muffled one goes into a hand.
struct Cough {
    double seconds, f1, dbfs;
    bool rough = false;
    bool muffled = false;
    std::uint32_t seed = 31;
};

inline std::vector<std::int16_t> Coughed(const Cough& c)
{
    const std::size_t n = std::size_t(16000 * c.seconds);
    const std::vector<double> noise = WhiteNoise(n, c.seed);
    const auto low = BandPassed(noise, c.f1, 1.5), mid = BandPassed(noise, 1500, 2.0),
               high = BandPassed(noise, 2600, 2.5);
    std::vector<double> y(n);
    std::uint32_t seed = c.seed * 7 + 1;
    std::size_t nextFlap = 0;
    double flap = 1;
    for (std::size_t i = 0; i < n; ++i) {
        const double time = double(i) / 16000.0;
        if (c.rough && i >= nextFlap) {
            // The next flap 4 to 20 ms on, each as strong as chance makes it.
            seed = seed * 1664525u + 1013904223u;
            nextFlap = i + 64 + (seed >> 8) % 256;
            flap = 0.3 + double((seed >> 4) % 100) / 100.0;
        }
        const double envelope = std::min(1.0, time / 0.004) * std::exp(-time * 4.6 / c.seconds);
        y[i] = (1.2 * low[i] + mid[i] + 0.6 * high[i]) * envelope * (c.rough ? flap * (i < nextFlap - 32 ? 1.0 : 0.3) : 1.0);
    }
    if (c.muffled)
        y = LowPassed(LowPassed(y, 900), 900);
    return AtPeak(y, c.dbfs);
}

// A breath in or out: soft noise through a narrowing (`centre` Hz) that
// swells and fades over `seconds`.
inline std::vector<std::int16_t> Breathed(double seconds, double centre, double dbfs, std::uint32_t seed)
{
    std::vector<double> y = BandPassed(WhiteNoise(std::size_t(16000 * seconds), seed), centre, 0.7);
    for (std::size_t i = 0; i < y.size(); ++i)
        y[i] *= std::pow(std::sin(3.14159265 * double(i) / double(y.size())), 2);
    return AtPeak(y, dbfs);
}

// A clap: a sharp crack of noise around 1-2 kHz, gone within 30 ms.
inline std::vector<std::int16_t> Clap(double dbfs, std::uint32_t seed)
{
    std::vector<double> y = BandPassed(WhiteNoise(800, seed), 1400, 1.2);
    for (std::size_t i = 0; i < y.size(); ++i)
        y[i] *= std::exp(-double(i) / 16000.0 / 0.008);
    return AtPeak(y, dbfs);
}

// A latch: two metal clicks, ringing briefly at a few kHz.
inline std::vector<std::int16_t> Latch(double dbfs)
{
    std::vector<double> y(1600);
    for (std::size_t i = 0; i < y.size(); ++i) {
        const double time = double(i) / 16000.0, second = time - 0.05;
        y[i] = std::sin(2 * 3.14159265358979 * 3200 * time) * std::exp(-time / 0.004)
            + (second > 0 ? 0.7 * std::sin(2 * 3.14159265358979 * 4700 * second) * std::exp(-second / 0.003) : 0.0);
    }
    return AtPeak(y, dbfs);
}

// A body struck once: a single low tone at `ring` Hz dying away over
// `seconds`, started by a click.
inline std::vector<std::int16_t> RingWithClick(double ring, double seconds, double dbfs)
{
    const std::size_t n = std::size_t(16000 * seconds);
    std::vector<double> y(n);
    for (std::size_t i = 0; i < n; ++i) {
        const double time = double(i) / 16000.0;
        y[i] = std::sin(2 * 3.14159265358979 * ring * time) * std::exp(-time * 4.6 / seconds);
    }
    for (std::size_t i = 0; i < 16 && i < n; ++i)
        y[i] += i % 2 ? -1.0 : 1.0;
    return AtPeak(y, dbfs);
}

// Coughs of several kinds: short and dry, long, rough from the chest, two
// in a row, a throat cleared, one into a hand, one clipped, one far off.
inline std::vector<NoSpeechSound> Coughs()
{
    std::vector<NoSpeechSound> sounds;
    sounds.push_back({ "a dry cough", Framed(Coughed({ 0.15, 600, -8 })) });
    sounds.push_back({ "a long cough", Framed(Coughed({ 0.35, 450, -6, false, false, 32 })) });
    sounds.push_back({ "a rough cough", Framed(Coughed({ 0.3, 400, -6, true, false, 33 })) });
    sounds.push_back({ "two coughs", Framed(Overlaid(Coughed({ 0.2, 550, -6, false, false, 34 }),
                                           Coughed({ 0.25, 500, -10, true, false, 35 }), 0.3)) });
    sounds.push_back({ "a throat cleared", Framed(Coughed({ 0.45, 300, -14, true, false, 36 })) });
    sounds.push_back({ "a cough into a hand", Framed(Coughed({ 0.25, 500, -10, false, true, 37 })) });
    sounds.push_back({ "a cough that clips", Framed(Coughed({ 0.25, 500, 4, true, false, 38 })) });
    sounds.push_back({ "a cough far off", Framed(Coughed({ 0.3, 450, -36, true, false, 39 })) });
    return sounds;
}

// Thumps: a door slammed, a desk bumped, footsteps, a microphone knocked,
// knocks on a door, and bursts of low noise 0.1 to 0.4 s long. Low,
// short and loud, with a sharp onset: none of them is a word.
inline std::vector<NoSpeechSound> Thumps()
{
    const auto after = [](std::vector<std::int16_t> a, const std::vector<std::int16_t>& b, double gap) {
        a.resize(a.size() + std::size_t(16000 * gap), 0);
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    std::vector<NoSpeechSound> sounds;
    sounds.push_back({ "a door slam", Framed(Thumped({ 250, 0.4, -6, 70, 2, false, 11 })) });
    sounds.push_back({ "a desk bump", Framed(Thumped({ 500, 0.15, -12, 140, 1, false, 12 })) });
    const auto step = Thumped({ 300, 0.12, -24, 0, 3, true, 13 });
    sounds.push_back({ "footsteps", Framed(after(after(step, step, 0.45), step, 0.45)) });
    sounds.push_back({ "a knocked microphone", Framed(Thumped({ 200, 0.25, 6, 45, 0.5, false, 14 })) });
    const auto knock = Thumped({ 700, 0.08, -10, 240, 0.5, false, 15 });
    sounds.push_back({ "knocks on a door", Framed(after(after(knock, knock, 0.12), knock, 0.12)) });
    sounds.push_back({ "a door slammed shut on its latch",
        Framed(Overlaid(Latch(-14), Thumped({ 250, 0.4, -6, 70, 2, false, 17 }), 0.04)) });
    sounds.push_back({ "a microphone knocked and ringing", Framed(Thumped({ 250, 0.3, 6, 90, 0.5, false, 16 })) });
    sounds.push_back({ "a shelf struck", Framed(RingWithClick(220, 0.5, -8)) });
    sounds.push_back({ "a pipe struck", Framed(RingWithClick(300, 0.4, -10)) });
    // Bursts that die away at once, and bursts that hold most of their
    // length before they stop.
    std::uint32_t seed = 20;
    for (const double cutoff : { 200.0, 400.0, 600.0, 800.0 })
        for (const double seconds : { 0.1, 0.2, 0.3, 0.4 })
            for (const bool held : { false, true }) {
                ++seed;
                sounds.push_back({ std::string(held ? "held " : "") + "noise low-passed at "
                        + std::to_string(int(cutoff)) + " Hz for " + std::to_string(int(seconds * 1000)) + " ms",
                    Framed(Thumped({ cutoff, seconds, -20 + 6 * double(seed % 3), 0, 1, seed % 2 == 0, seed,
                        held ? seconds - 0.03 : 0.0 })) });
            }
    return sounds;
}

// Every kind of sound without speech the recognizer must not judge.
inline std::vector<NoSpeechSound> NoSpeechSounds()
{
    std::vector<NoSpeechSound> sounds;
    sounds.push_back({ "1 s of digital silence", Silence(1) });
    sounds.push_back({ "4 s of digital silence", Silence(4) });
    for (const bool pink : { false, true })
        for (const double dbfs : { -74.0, -64.0, -54.0 })
            // The seed goes through int: a negative double has no unsigned
            // value, and compilers differ on what they make of one.
            sounds.push_back({ std::string(pink ? "pink" : "white") + " noise at " + std::to_string(int(dbfs))
                    + " dBFS",
                Framed(Noise(pink, dbfs, 3.0, std::uint32_t(int(dbfs)) + pink)) });
    sounds.push_back({ "a click", Framed(Click()) });
    sounds.push_back({ "a breath", Framed(Breath()) });
    sounds.push_back({ "a breath in", Framed(Breathed(0.6, 2000, -30, 41)) });
    sounds.push_back({ "a breath out through the nose", Framed(Breathed(0.5, 500, -28, 42)) });
    sounds.push_back({ "a sigh", Framed(Breathed(0.9, 900, -20, 43)) });
    sounds.push_back({ "a clap", Framed(Clap(-3, 44)) });
    sounds.push_back({ "three claps", Framed(Overlaid(Overlaid(Clap(-6, 45), Clap(-4, 46), 0.35), Clap(-5, 47), 0.7)) });
    for (NoSpeechSound& cough : Coughs())
        sounds.push_back(std::move(cough));
    for (NoSpeechSound& thump : Thumps())
        sounds.push_back(std::move(thump));
    return sounds;
}

} // namespace sonorith::test
