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
    return sounds;
}

} // namespace sonorith::test
