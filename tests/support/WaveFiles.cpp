/*
 * Builds 16-bit interleaved test audio, writes it as WAV files through libsndfile and reads back
 * headerless 16-bit output. The sample makers feed WriteWav, which WavBytes wraps to return a
 * file's bytes. ReadRawSamples takes a device's output back, and Trimmed cuts silent frames from
 * both of its ends through Frames, so the result can be compared with what was fed.
 */
#include "support/WaveFiles.h"

#include <QFile>
#include <QTemporaryDir>

#include <cmath>
#include <sndfile.h>

namespace sonorith::test {

Samples ToneThenSilence(int rate, int channels, int toneFrames, int silenceFrames, int amplitude, double frequency)
{
    Samples samples;
    samples.reserve(std::size_t(toneFrames + silenceFrames) * channels);
    for (int i = 0; i < toneFrames; ++i) {
        // The 0.5 radian phase keeps the first sample off sin(0), giving about 3835 at amplitude
        // 8000; a sample that still rounds to 0 becomes 1, so channel 0 of every tone frame is
        // non-zero.
        int value = int(std::lround(amplitude * std::sin(2 * M_PI * frequency * i / rate + 0.5)));
        if (value == 0)
            value = 1;
        for (int c = 0; c < channels; ++c)
            samples.push_back(std::int16_t(c == 0 ? value : -value / 2 - 1)); // channels differ
    }
    samples.insert(samples.end(), std::size_t(silenceFrames) * channels, 0);
    return samples;
}

Samples Constant(int channels, int frames, std::int16_t value)
{
    return Samples(std::size_t(frames) * channels, value);
}

bool WriteWav(const std::string& path, int rate, int channels, const Samples& samples, int bits)
{
    SF_INFO info {};
    info.samplerate = rate;
    info.channels = channels;
    // Any other bit count gives 16-bit PCM; for 32 the shorts go into a float file, scaled by
    // libsndfile.
    const int subtype = bits == 8 ? SF_FORMAT_PCM_U8
        : bits == 24              ? SF_FORMAT_PCM_24
        : bits == 32              ? SF_FORMAT_FLOAT
                                  : SF_FORMAT_PCM_16;
    info.format = SF_FORMAT_WAV | subtype;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!file)
        return false;
    // A trailing partial frame is dropped: 5 samples in 2 channels write 2 frames.
    const sf_count_t frames = sf_count_t(samples.size()) / channels;
    const bool ok = sf_writef_short(file, samples.data(), frames) == frames;
    return sf_close(file) == 0 && ok;
}

std::string WavBytes(int rate, int channels, const Samples& samples)
{
    QTemporaryDir dir;
    const std::string path = dir.filePath("w.wav").toStdString();
    if (!WriteWav(path, rate, channels, samples))
        return {};
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll().toStdString();
}

Samples ReadRawSamples(const std::string& path)
{
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    // An odd trailing byte is dropped, and samples are taken in host byte order.
    Samples samples(std::size_t(bytes.size()) / sizeof(std::int16_t));
    // A device that has written nothing yet gives no buffer to copy into.
    if (!samples.empty())
        std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(std::int16_t));
    return samples;
}

Samples Frames(const Samples& samples, int channels, std::int64_t first, std::int64_t last)
{
    return Samples(samples.begin() + first * channels, samples.begin() + last * channels);
}

Samples Trimmed(const Samples& samples, int channels)
{
    const std::int64_t frames = std::int64_t(samples.size()) / channels;
    auto silent = [&](std::int64_t frame) {
        for (int c = 0; c < channels; ++c)
            if (samples[std::size_t(frame * channels + c)] != 0)
                return false;
        return true;
    };
    std::int64_t first = 0;
    while (first < frames && silent(first))
        ++first;
    std::int64_t last = frames;
    // Stopping at first makes an all-silent input give an empty result; with 2 channels, frames
    // (0,0) (5,0) (0,0) give first 1 and last 2.
    while (last > first && silent(last - 1))
        --last;
    return Frames(samples, channels, first, last);
}

} // namespace sonorith::test
