#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sonorith::test {

// Interleaved 16-bit samples.
using Samples = std::vector<std::int16_t>;

// A 1 kHz tone (never exactly zero, so its ends can be found in a device's
// output) followed by silence.
Samples ToneThenSilence(int rate, int channels, int toneFrames, int silenceFrames, int amplitude = 8000,
    double frequency = 1000.0);
// The same value in every sample.
Samples Constant(int channels, int frames, std::int16_t value);

// Writes a WAV file with libsndfile; `bits` is 8, 16, 24 or 32 (32-bit
// float samples, full scale at 1.0).
bool WriteWav(const std::string& path, int rate, int channels, const Samples& samples, int bits = 16);
// The bytes of a WAV file made as WriteWav makes it.
std::string WavBytes(int rate, int channels, const Samples& samples);

// The raw samples of a file (the disk audio driver's output).
Samples ReadRawSamples(const std::string& path);
// Frames [first, last) of interleaved samples.
Samples Frames(const Samples& samples, int channels, std::int64_t first, std::int64_t last);
// Samples from the first to the last frame that is not silent.
Samples Trimmed(const Samples& samples, int channels);

} // namespace sonorith::test
