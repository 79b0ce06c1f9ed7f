#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

namespace sonorith {

// A sound held in memory for a waveform view: 16-bit samples, interleaved.
struct WaveSound {
    int rate = 0;
    int channels = 0;
    std::vector<std::int16_t> samples;

    std::int64_t Frames() const { return channels > 0 ? std::int64_t(samples.size()) / channels : 0; }
};

// The lowest and highest sample of a stretch of frames, over all channels.
struct Peak {
    std::int16_t low = 0;
    std::int16_t high = 0;
};

// What a file's header says; read without reading the samples.
struct WaveHeader {
    int rate = 0;
    int channels = 0;
    std::int64_t frames = 0;
};

enum class WaveReadResult { Ok, Unreadable, Empty, Cancelled };

// Reads only the header: Unreadable when the file is missing, cannot be
// opened or is no sound file, Empty when it holds no frame.
WaveReadResult ReadWaveHeader(const std::string& path, WaveHeader& header);

// Reads the whole file as 16-bit samples (8-bit, 24-bit and float files are
// converted; float samples beyond full scale are clipped). Reads in pieces
// and gives up with Cancelled as soon as `cancel` is set.
WaveReadResult ReadWave(const std::string& path, WaveSound& sound, const std::atomic<bool>* cancel = nullptr);

// The frames summed up in one peak of a sound's summary.
constexpr int kPeakBlockFrames = 256;

// One peak per block of kPeakBlockFrames frames (the last block may be
// shorter): a summary from which a view of any width is drawn without going
// over the samples again.
std::vector<Peak> BlockPeaks(const WaveSound& sound);

// One peak per pixel column for a view `width` pixels wide showing frames
// [0, sound.Frames()). Columns narrower than a few blocks are taken from the
// samples, wider ones from the block summary, so the work is bounded by the
// width and the number of blocks, never by the length of the sound alone.
// Column x covers frames [x * frames / width, (x + 1) * frames / width); a
// column holding no frame (a sound shorter than the view is wide) repeats the
// frame under it.
std::vector<Peak> ColumnPeaks(const WaveSound& sound, const std::vector<Peak>& blocks, int width);

} // namespace sonorith
