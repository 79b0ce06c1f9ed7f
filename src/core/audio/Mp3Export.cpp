/*
 * Turns learner recordings into MP3 files with the LAME encoder. PlanMp3Export makes one job for
 * each list item whose recording is a regular file and whose target name passes the path check.
 * ExportMp3Files then runs Encode on the jobs in order. Encode reads the wave, feeds it to LAME in
 * blocks, flushes, patches the tag frame and writes the file in one call. Each failure is sorted
 * into a source fault, which skips that word, or a write fault, which ends the export; Mp3FilesIn
 * lists the .mp3 files already in a folder.
 */
#include "core/audio/Mp3Export.h"

#include "core/audio/WaveData.h"
#include "core/platform/Paths.h"
#include "core/platform/TextFile.h"
#include "core/wordlist/LearningList.h"

#include <lame/lame.h>

#include <QDir>

#include <cstring>
#include <memory>
#include <sys/stat.h>

namespace sonorith {

namespace {

// Lets the unique_ptr in Encode call lame_close on every return, including each early failure
// return.
struct LameDeleter {
    void operator()(lame_global_flags* flags) const { lame_close(flags); }
};

// Samples handed to the encoder at a time.
constexpr int kBlockFrames = 8192;

// SourceFault blames one recording and the export goes on; WriteFault stops ExportMp3Files. A
// failed lame_init also counts as WriteFault.
enum class Encoded { Ok, SourceFault, WriteFault };

// Stores the sentence only when the caller asked for one and returns the kind, so each failure in
// Encode is a single return; the default kind is SourceFault.
Encoded Fail(std::string* error, const std::string& sentence, Encoded how = Encoded::SourceFault)
{
    if (error)
        *error = sentence;
    return how;
}

Encoded Encode(const std::string& source, const std::string& target, std::string* error);

} // namespace

// Cuts exactly three characters whatever they are: "hello.wav" (9) becomes "hello." + "mp3". An
// item of three characters or fewer, such as "wav", gives an empty name rather than "mp3".
std::string Mp3TargetName(const std::string& item)
{
    if (item.size() <= 3)
        return {};
    return item.substr(0, item.size() - 3) + "mp3";
}

bool EncodeMp3(const std::string& source, const std::string& target, std::string* error)
{
    return Encode(source, target, error) == Encoded::Ok;
}

namespace {

Encoded Encode(const std::string& source, const std::string& target, std::string* error)
{
    WaveSound sound;
    if (ReadWave(source, sound) != WaveReadResult::Ok)
        return Fail(error, "The recording " + source + " could not be read.");
    // Counts outside 1..2, zero included, are refused before any encoder is made.
    if (sound.channels < 1 || sound.channels > 2)
        return Fail(error, "The recording " + source + " has more channels than an MP3 file can hold.");

    std::unique_ptr<lame_global_flags, LameDeleter> lame(lame_init());
    if (!lame)
        return Fail(error, "The MP3 encoder could not be started.", Encoded::WriteFault);
    lame_set_in_samplerate(lame.get(), sound.rate);
    lame_set_num_channels(lame.get(), sound.channels);
    // A negative result means LAME cannot use these settings, for example an unsupported rate; it
    // counts against the recording, so the next word is still tried.
    if (lame_init_params(lame.get()) < 0)
        return Fail(error, "The MP3 encoder does not take the recording " + source + " ("
                + std::to_string(sound.rate) + " Hz).");

    // Frames counts samples per channel, as the stereo indexing 2 * (at + i) below assumes.
    const std::int64_t frames = sound.Frames();
    std::string mp3;
    // This is lame.h's worst-case output bound of 1.25 * samples + 7200 bytes per call: 10240 +
    // 7200 = 17440 bytes. The same buffer also serves the flush.
    std::vector<unsigned char> buffer(std::size_t(1.25 * kBlockFrames) + 7200);
    std::vector<short> left(kBlockFrames), right(kBlockFrames);
    for (std::int64_t at = 0; at < frames; at += kBlockFrames) {
        // The last block is short: 20000 frames go in as 8192, 8192 and 3616.
        const int n = int(std::min<std::int64_t>(kBlockFrames, frames - at));
        int bytes;
        if (sound.channels == 1) {
            // Mono goes to the encoder as one channel, never as an
            // interleaved pair.
            bytes = lame_encode_buffer(lame.get(), sound.samples.data() + at, nullptr, n, buffer.data(),
                int(buffer.size()));
        } else {
            // Stereo samples are stored as L,R pairs, so they are split into the two reused block
            // arrays.
            for (int i = 0; i < n; ++i) {
                left[i] = sound.samples[std::size_t(2 * (at + i))];
                right[i] = sound.samples[std::size_t(2 * (at + i) + 1)];
            }
            bytes = lame_encode_buffer(lame.get(), left.data(), right.data(), n, buffer.data(), int(buffer.size()));
        }
        // Zero bytes is not an error, because LAME may hold samples back until later calls or the
        // flush.
        if (bytes < 0)
            return Fail(error, "The MP3 encoder failed on the recording " + source + ".");
        mp3.append(reinterpret_cast<const char*>(buffer.data()), std::size_t(bytes));
    }
    // Must follow the last block: it emits whatever LAME still holds, and the tag is only complete
    // after it.
    const int rest = lame_encode_flush(lame.get(), buffer.data(), int(buffer.size()));
    if (rest < 0)
        return Fail(error, "The MP3 encoder failed on the recording " + source + ".");
    mp3.append(reinterpret_cast<const char*>(buffer.data()), std::size_t(rest));

    // The information tag (length, gapless playback) goes into the first
    // frame, which the encoder left empty for it.
    unsigned char tag[2880];
    const std::size_t tagBytes = lame_get_lametag_frame(lame.get(), tag, sizeof tag);
    // Copied only when the tag fits the array and the data; otherwise the file is written without
    // it.
    if (tagBytes > 0 && tagBytes <= sizeof tag && tagBytes <= mp3.size())
        std::memcpy(mp3.data(), tag, tagBytes);

    std::string writeError;
    // The write error text is passed on as a WriteFault.
    if (!WriteFileAtomic(target, mp3, &writeError))
        return Fail(error, writeError, Encoded::WriteFault);
    return Encoded::Ok;
}

} // namespace

// Keeps item order. An item is skipped when it maps to no recording, when its MP3 name is empty or
// fails the 255-character component check, or when its recording is missing.
std::vector<Mp3Job> PlanMp3Export(
    const std::vector<std::string>& items, const std::string& userSounds, const std::string& exportFolder)
{
    std::vector<Mp3Job> jobs;
    for (const std::string& item : items) {
        const std::string source = UserSoundFile(userSounds, item);
        const std::string name = Mp3TargetName(item);
        if (source.empty() || name.empty() || !IsSafePathComponent(name, 255))
            continue;
        struct stat info { };
        // Both a stat failure and a folder or other non-regular entry drop the item.
        if (::stat(source.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
            continue;
        jobs.push_back({ item, source, JoinPath(exportFolder, name) });
    }
    return jobs;
}

Mp3ExportResult ExportMp3Files(const std::vector<Mp3Job>& jobs,
    const std::function<void(int done, int total)>& progress, const std::atomic<bool>* cancel)
{
    Mp3ExportResult result;
    const int total = int(jobs.size());
    for (int i = 0; i < total; ++i) {
        // Cancel is checked only between jobs, so a file being encoded is always finished first.
        if (cancel && cancel->load()) {
            result.cancelled = true;
            break;
        }
        std::string error;
        const Encoded how = Encode(jobs[i].source, jobs[i].target, &error);
        if (how == Encoded::Ok) {
            ++result.written;
        } else {
            result.failures.push_back(error);
            // A recording that cannot be read is that word's fault; a file
            // that cannot be written means the folder is gone, read-only or
            // full, and every further word would fail the same way.
            if (how == Encoded::WriteFault)
                break;
        }
        if (progress)
            progress(i + 1, total);
    }
    return result;
}

std::vector<std::string> Mp3FilesIn(const std::string& folder)
{
    std::vector<std::string> names;
    // The folder path goes in as local 8-bit text and the names come back the same way, so they
    // can be joined to the same folder string.
    const QDir dir(QString::fromLocal8Bit(folder.c_str()));
    for (const QString& name : dir.entryList({ QStringLiteral("*.mp3") }, QDir::Files | QDir::Hidden))
        names.push_back(name.toLocal8Bit().toStdString());
    return names;
}

} // namespace sonorith
