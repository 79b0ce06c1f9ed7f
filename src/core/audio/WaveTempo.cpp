/*
 * Changes the tempo of frames [from, to) with SoundTouch and splices the stretched samples back
 * between the untouched frames before and after them. Samples go in as floats, one fixed-size
 * piece at a time. Output is drained after each piece and once more after a flush, then rounded
 * and clipped back to 16 bits.
 */
#include "core/audio/WaveTempo.h"

#include "core/audio/WaveMath.h"

#include <soundtouch/SoundTouch.h>

#include <algorithm>
#include <cmath>

namespace sonorith {

namespace {

// The stretcher's cost grows with the square of what it is handed at once:
// it is fed in pieces of this many frames.
constexpr std::int64_t kChunkFrames = 4096;

void Receive(
    soundtouch::SoundTouch& touch, int channels, std::vector<float>& piece, std::vector<std::int16_t>& out)
{
    for (;;) {
        // `piece` doubles as the output buffer. Asking for at most kChunkFrames frames keeps each
        // answer within its size, and the loop drains until nothing is ready.
        const unsigned got = touch.receiveSamples(piece.data(), uint(kChunkFrames));
        if (got == 0)
            return;
        for (std::size_t i = 0; i < std::size_t(got) * std::size_t(channels); ++i)
            out.push_back(std::int16_t(std::lround(std::clamp(piece[i], -32768.0f, 32767.0f))));
    }
}

} // namespace

bool ChangeTempo(WaveSound& sound, std::int64_t from, std::int64_t to, float percent)
{
    const std::int64_t frames = sound.Frames();
    // Positions outside the sound are pulled to its ends. An empty or reversed stretch, a percent
    // of -100 or less, a NaN percent (the negated comparison catches it), or no channels all leave
    // the sound untouched and return false.
    from = std::clamp<std::int64_t>(from, 0, frames);
    to = std::clamp<std::int64_t>(to, 0, frames);
    if (from >= to || !(percent > -100.0f) || sound.channels < 1)
        return false;
    const int channels = sound.channels;

    soundtouch::SoundTouch touch;
    touch.setSampleRate(uint(sound.rate));
    touch.setChannels(uint(channels));
    touch.setTempoChange(percent);

    std::vector<std::int16_t> stretched;
    // The reserve is the expected stretched length plus one chunk for what the flush adds.
    stretched.reserve(
        std::size_t(double(to - from) * 100.0 / (100.0 + percent) + kChunkFrames) * std::size_t(channels));
    std::vector<float> piece(std::size_t(kChunkFrames) * std::size_t(channels));
    for (std::int64_t at = from; at < to; at += kChunkFrames) {
        const std::int64_t count = std::min(kChunkFrames, to - at);
        const std::int16_t* in = sound.samples.data() + at * channels;
        for (std::size_t i = 0; i < std::size_t(count) * std::size_t(channels); ++i)
            piece[i] = float(in[i]);
        touch.putSamples(piece.data(), uint(count));
        Receive(touch, channels, piece, stretched);
    }
    touch.flush();
    Receive(touch, channels, piece, stretched);
    // Flushing pads the end with the stretcher's own silence: what lies
    // beyond the stretched length is not the sound's.
    const std::size_t expected = std::size_t(TempoLength(to - from, percent)) * std::size_t(channels);
    if (stretched.size() > expected)
        stretched.resize(expected);

    std::vector<std::int16_t> result;
    // The new length is the samples outside the stretch plus the stretched ones, so frames after
    // `to` shift by the change in length.
    result.reserve(sound.samples.size() - std::size_t(to - from) * std::size_t(channels) + stretched.size());
    result.insert(result.end(), sound.samples.begin(), sound.samples.begin() + from * channels);
    result.insert(result.end(), stretched.begin(), stretched.end());
    result.insert(result.end(), sound.samples.begin() + to * channels, sound.samples.end());
    sound.samples = std::move(result);
    return true;
}

} // namespace sonorith
