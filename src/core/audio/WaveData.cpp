#include "core/audio/WaveData.h"

#include "core/audio/VectorState.h"
#include "core/platform/TextFile.h"

#include <sndfile.h>

#include <algorithm>
#include <limits>

namespace sonorith {

namespace {

// Frames read at a time: small enough to notice a cancel quickly.
constexpr sf_count_t kReadFrames = 65536;

struct File {
    SNDFILE* handle = nullptr;
    SF_INFO info {};
    explicit File(const std::string& path)
    {
        // A FIFO named like a recording is refused, never waited on.
        const int fd = OpenRegularFile(path);
        handle = fd < 0 ? nullptr : sf_open_fd(fd, SFM_READ, &info, SF_TRUE);
    }
    ~File()
    {
        if (handle)
            sf_close(handle);
    }
};

WaveReadResult Check(const File& file)
{
    if (!file.handle || file.info.channels < 1 || file.info.channels > 8 || file.info.samplerate <= 0)
        return WaveReadResult::Unreadable;
    if (file.info.frames <= 0)
        return WaveReadResult::Empty;
    return WaveReadResult::Ok;
}

void Merge(Peak& peak, const Peak& other)
{
    peak.low = std::min(peak.low, other.low);
    peak.high = std::max(peak.high, other.high);
}

// The peak of frames [first, last); an empty stretch gives a peak that any
// sample widens. Kept to plain loops over local values, which the compiler
// turns into vector instructions: drawing a long sound goes over every sample.
Peak PeakOf(const WaveSound& sound, std::int64_t first, std::int64_t last)
{
    const std::int16_t* at = sound.samples.data() + first * sound.channels;
    const std::size_t count
        = std::size_t(std::max<std::int64_t>(0, last - first)) * std::size_t(sound.channels);
    // Runs of a fixed length: the compiler vectorises those at any
    // optimisation level; the rest is done one by one.
    constexpr std::size_t kRun = 64;
    std::int16_t low = std::numeric_limits<std::int16_t>::max();
    std::int16_t high = std::numeric_limits<std::int16_t>::min();
    std::size_t i = 0;
    for (; i + kRun <= count; i += kRun) {
        std::int16_t runLow = low;
        std::int16_t runHigh = high;
        for (std::size_t k = 0; k < kRun; ++k) {
            runLow = std::min(runLow, at[i + k]);
            runHigh = std::max(runHigh, at[i + k]);
        }
        low = runLow;
        high = runHigh;
    }
    for (; i < count; ++i) {
        low = std::min(low, at[i]);
        high = std::max(high, at[i]);
    }
    return { low, high };
}

} // namespace

WaveReadResult ReadWaveHeader(const std::string& path, WaveHeader& header)
{
    File file(path);
    const WaveReadResult result = Check(file);
    if (result == WaveReadResult::Ok)
        header = { file.info.samplerate, file.info.channels, file.info.frames };
    return result;
}

WaveReadResult ReadWave(const std::string& path, WaveSound& sound, const std::atomic<bool>* cancel)
{
    ClearUpperVectorState();
    File file(path);
    const WaveReadResult result = Check(file);
    if (result != WaveReadResult::Ok)
        return result;
    // Float files hold samples in [-1, 1]: scaled to full 16 bits and
    // clipped, never wrapped around.
    sf_command(file.handle, SFC_SET_CLIPPING, nullptr, SF_TRUE);
    sound.rate = file.info.samplerate;
    sound.channels = file.info.channels;
    // Read straight into place, a piece at a time; a file shorter than its
    // header says keeps what it holds.
    sound.samples.resize(std::size_t(file.info.frames) * std::size_t(sound.channels));
    std::int64_t at = 0;
    while (at < file.info.frames) {
        if (cancel && cancel->load())
            return WaveReadResult::Cancelled;
        const sf_count_t want = std::min<sf_count_t>(kReadFrames, file.info.frames - at);
        const sf_count_t read = sf_readf_short(file.handle, sound.samples.data() + at * sound.channels, want);
        if (read <= 0)
            break;
        at += read;
    }
    sound.samples.resize(std::size_t(at) * std::size_t(sound.channels));
    return sound.samples.empty() ? WaveReadResult::Empty : WaveReadResult::Ok;
}

std::vector<Peak> BlockPeaks(const WaveSound& sound)
{
    ClearUpperVectorState();
    const std::int64_t frames = sound.Frames();
    std::vector<Peak> blocks;
    blocks.reserve(std::size_t((frames + kPeakBlockFrames - 1) / kPeakBlockFrames));
    for (std::int64_t first = 0; first < frames; first += kPeakBlockFrames)
        blocks.push_back(PeakOf(sound, first, std::min(frames, first + kPeakBlockFrames)));
    return blocks;
}

std::vector<Peak> ColumnPeaks(const WaveSound& sound, const std::vector<Peak>& blocks, int width)
{
    ClearUpperVectorState();
    const std::int64_t frames = sound.Frames();
    std::vector<Peak> columns;
    if (frames <= 0 || width <= 0)
        return columns;
    const bool summaryFits
        = std::int64_t(blocks.size()) == (frames + kPeakBlockFrames - 1) / kPeakBlockFrames;
    columns.reserve(std::size_t(width));
    for (int x = 0; x < width; ++x) {
        const std::int64_t first = std::min(frames - 1, std::int64_t(x) * frames / width);
        const std::int64_t last = std::max(first + 1, std::int64_t(x + 1) * frames / width);
        const std::int64_t firstBlock = (first + kPeakBlockFrames - 1) / kPeakBlockFrames;
        const std::int64_t lastBlock = last / kPeakBlockFrames;
        if (!summaryFits || lastBlock - firstBlock < 2) {
            columns.push_back(PeakOf(sound, first, last));
            continue;
        }
        // Whole blocks from the summary, the ragged ends from the samples.
        Peak peak = PeakOf(sound, first, firstBlock * kPeakBlockFrames);
        for (std::int64_t b = firstBlock; b < lastBlock; ++b)
            Merge(peak, blocks[std::size_t(b)]);
        Merge(peak, PeakOf(sound, lastBlock * kPeakBlockFrames, last));
        columns.push_back(peak);
    }
    return columns;
}

} // namespace sonorith
