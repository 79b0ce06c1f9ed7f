/*
 * Wraps libsndfile for mono 16-bit PCM WAV files: each function opens the file, makes one write,
 * check or read, and closes it before returning.
 */
#include "WaveFile.h"

#include <algorithm>
#include <sndfile.h>

namespace sonorith {

bool WaveFile::Write(const std::string& path, const std::vector<short>& samples, int rate)
{
    SF_INFO info {};
    info.samplerate = rate;
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!file)
        return false;
    const sf_count_t written = sf_write_short(file, samples.data(), sf_count_t(samples.size()));
    // Success needs both a clean close and every sample written; a short write returns false even
    // when the close succeeds.
    return sf_close(file) == 0 && written == sf_count_t(samples.size());
}

bool WaveFile::IsReadable(const std::string& path)
{
    SF_INFO info {};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (!file)
        return false;
    const bool ok = (info.format & SF_FORMAT_TYPEMASK) == SF_FORMAT_WAV && info.frames > 0;
    sf_close(file);
    return ok;
}

bool WaveFile::Read(const std::string& path, std::vector<short>& samples, int& rate)
{
    SF_INFO info {};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (!file)
        return false;
    const bool mono = info.channels == 1 && info.frames > 0;
    if (mono) {
        samples.resize(std::size_t(info.frames));
        // The buffer is sized to the declared frame count, then cut to what sf_read_short
        // returned; a negative result counts as zero, leaving samples empty and the call false.
        samples.resize(
            std::size_t(std::max<sf_count_t>(0, sf_read_short(file, samples.data(), info.frames))));
        rate = info.samplerate;
    }
    sf_close(file);
    return mono && !samples.empty();
}

} // namespace sonorith
