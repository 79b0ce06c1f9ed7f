/*
 * Checks the MP3 export: EncodeMp3 turns a WAV into an MP3, which is decoded back through
 * libsndfile to compare rate, channels and length. Mp3TargetName derives the output name,
 * PlanMp3Export turns a list of item names into jobs, and ExportMp3Files runs the jobs, reporting
 * progress, a count of written files and failure messages. The plan is always made first. Tests
 * then change the world between plan and export, by removing the export folder or filling the
 * disk, and check that no partial file is left.
 */
#include "core/audio/Mp3Export.h"

#include "core/platform/TextFile.h"
#include "support/TestSupport.h"
#include "support/WaveFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <csignal>
#include <gtest/gtest.h>
#include <sndfile.h>
#include <sys/resource.h>

using namespace sonorith;
using namespace sonorith::test;

namespace {

// One MPEG-1 layer III frame.
constexpr std::int64_t kMp3FrameSamples = 1152;

// All fields stay zero when the file cannot be opened, so a failed decode fails every comparison
// with a real rate.
struct Decoded {
    int rate = 0;
    int channels = 0;
    std::int64_t frames = 0;
};

// What a decoder makes of an MP3 file (libsndfile reads MPEG through mpg123,
// which honours the encoder's information tag for the exact length).
Decoded Decode(const std::string& path)
{
    SF_INFO info {};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (!file)
        return {};
    // The buffer holds 4096 frames of interleaved samples for all channels, so stereo needs twice
    // as many shorts.
    std::vector<short> block(4096 * std::size_t(info.channels));
    std::int64_t frames = 0;
    // Counts frames until the read returns 0 at the end. For example, 44100 frames come back as
    // ten reads of 4096 and then one of 3140.
    for (sf_count_t n; (n = sf_readf_short(file, block.data(), 4096)) > 0;)
        frames += n;
    sf_close(file);
    return { info.samplerate, info.channels, frames };
}

std::string Path(const QTemporaryDir& dir, const std::string& name) { return dir.path().toStdString() + "/" + name; }

// Hidden files are included, so a leftover temporary file would make the listing differ from the
// expected names.
std::vector<std::string> FilesIn(const std::string& folder)
{
    std::vector<std::string> names;
    for (const QString& name : QDir(QString::fromStdString(folder)).entryList(QDir::Files | QDir::Hidden))
        names.push_back(name.toStdString());
    return names;
}

} // namespace

TEST(Mp3Export, ARecordingBecomesAnMp3OfTheSameLengthAndRate)
{
    QTemporaryDir dir;
    struct Case {
        int rate;
        int channels;
        int frames;
    };
    // Full-rate streams: the decoder trims the encoder's delay and padding by
    // the information tag, so the length comes back within one frame.
    // Half-rate streams (22.05 and 16 kHz) are not trimmed by decoders: the
    // delay and padding (under two frames) stay in front and behind.
    for (const Case c : { Case { 44100, 1, 44100 }, Case { 48000, 2, 30000 }, Case { 32000, 1, 777 },
             Case { 22050, 1, 10000 }, Case { 16000, 1, 500 } }) {
        const std::string wav = Path(dir, "word.wav");
        const std::string mp3 = Path(dir, "word.mp3");
        // Half tone, half silence: 777 frames become 388 tone frames and 389 silent ones.
        ASSERT_TRUE(WriteWav(
            wav, c.rate, c.channels, ToneThenSilence(c.rate, c.channels, c.frames / 2, c.frames - c.frames / 2)));
        std::string error;
        ASSERT_TRUE(EncodeMp3(wav, mp3, &error)) << error;
        const Decoded decoded = Decode(mp3);
        EXPECT_EQ(decoded.rate, c.rate) << c.rate;
        EXPECT_EQ(decoded.channels, c.channels) << c.rate;
        // At 32 kHz and above, the decoded length may differ by up to 1152 frames. Below that, it
        // lies between the original length and two frames more, 2304 samples.
        if (c.rate >= 32000) {
            EXPECT_LE(std::abs(decoded.frames - c.frames), kMp3FrameSamples) << c.rate << " Hz, " << c.frames;
        } else {
            EXPECT_GE(decoded.frames, c.frames) << c.rate;
            EXPECT_LE(decoded.frames, c.frames + 2 * kMp3FrameSamples) << c.rate;
        }
    }
}

TEST(Mp3Export, ATargetNameLosesTheItemsLastThreeCharacters)
{
    // The last three characters become "mp3", so "word.aiff" gives "word.amp3". An item of three
    // characters or fewer, such as "wav" or "", gives an empty name.
    const std::pair<std::string, std::string> cases[] = { { "hello.wav", "hello.mp3" },
        { "word.aiff", "word.amp3" }, { "it's.wav", "it's.mp3" }, { "a.wav", "a.mp3" }, { "wav", "" }, { "", "" } };
    for (const auto& [item, name] : cases)
        EXPECT_EQ(Mp3TargetName(item), name) << item;
}

TEST(Mp3Export, OnlyRecordingsOfTheUsersFolderAreExportedAndOnlyIntoTheExportFolder)
{
    QTemporaryDir dir;
    const std::string sounds = Path(dir, "Sounds");
    const std::string out = Path(dir, "mp3");
    QDir().mkpath(QString::fromStdString(sounds));
    QDir().mkpath(QString::fromStdString(out));
    const Samples tone = ToneThenSilence(22050, 1, 2000, 2000);
    for (const char* name : { "one.wav", "two.wav" })
        ASSERT_TRUE(WriteWav(sounds + "/" + name, 22050, 1, tone));
    ASSERT_TRUE(WriteWav(Path(dir, "outside.wav"), 22050, 1, tone));
    // A folder with a recording's name must not become a job.
    QDir().mkpath(QString::fromStdString(sounds + "/folder.wav"));

    // A missing file, paths leaving the folder, an absolute path, a name with a slash, a name with
    // an embedded zero byte, a 304-character name, a bare ".wav" and the folder are all left out.
    const std::vector<std::string> items { "one.wav", "missing.wav", "../outside.wav", "/etc/passwd",
        "a/two.wav", std::string("two.wav\0x", 9), std::string(300, 'w') + ".wav", ".wav", "folder.wav",
        "two.wav" };
    const std::vector<Mp3Job> jobs = PlanMp3Export(items, sounds, out);
    // The second job comes from the final "two.wav", so earlier rejected items do not block a
    // later valid one.
    ASSERT_EQ(jobs.size(), 2u);
    EXPECT_EQ(jobs[0].target, out + "/one.mp3");
    EXPECT_EQ(jobs[1].target, out + "/two.mp3");

    std::vector<int> steps;
    // The callback runs once per job, with done counting up and total equal to the job count.
    const Mp3ExportResult result = ExportMp3Files(jobs, [&](int done, int total) {
        EXPECT_EQ(total, 2);
        steps.push_back(done);
    });
    EXPECT_EQ(result.written, 2);
    EXPECT_TRUE(result.failures.empty());
    EXPECT_EQ(steps, (std::vector<int> { 1, 2 }));
    EXPECT_EQ(FilesIn(out), (std::vector<std::string> { "one.mp3", "two.mp3" }));
    EXPECT_EQ(Mp3FilesIn(out), (std::vector<std::string> { "one.mp3", "two.mp3" }));
}

TEST(Mp3Export, AFolderThatStopsTakingFilesEndsTheExportWithNoPartialFileLeft)
{
    QTemporaryDir dir;
    const std::string sounds = Path(dir, "Sounds");
    QDir().mkpath(QString::fromStdString(sounds));
    std::vector<std::string> items;
    for (int i = 0; i < 5; ++i) {
        items.push_back("w" + std::to_string(i) + ".wav");
        // About one second of audio at 44100 Hz, so each export writes a file of real size.
        ASSERT_TRUE(WriteWav(sounds + "/" + items.back(), 44100, 1, ToneThenSilence(44100, 1, 40000, 4000)));
    }

    // The folder vanishes after the plan was made.
    {
        const std::string out = Path(dir, "gone");
        QDir().mkpath(QString::fromStdString(out));
        const std::vector<Mp3Job> jobs = PlanMp3Export(items, sounds, out);
        // The folder disappears after the plan was made, so every job's target folder is gone when
        // the export runs.
        QDir(QString::fromStdString(out)).removeRecursively();
        const Mp3ExportResult result = ExportMp3Files(jobs);
        EXPECT_EQ(result.written, 0);
        EXPECT_EQ(result.failures.size(), 1u) << "one message, not one per word";
    }

    // The disk fills up: an older export of the same word stays whole.
    {
        const std::string out = Path(dir, "full");
        QDir().mkpath(QString::fromStdString(out));
        // An older export of w0 exists before the disk fills.
        ASSERT_TRUE(WriteFileAtomic(out + "/w0.mp3", "older export"));
        Mp3ExportResult result;
        {
            // The full-disk condition holds only inside these braces, and the export runs within
            // them.
            FullDisk full;
            ASSERT_TRUE(full.Active());
            result = ExportMp3Files(PlanMp3Export(items, sounds, out));
        }
        EXPECT_EQ(result.written, 0);
        ASSERT_EQ(result.failures.size(), 1u);
        // The single message names w0.mp3, the first target, where the export stopped.
        EXPECT_NE(result.failures[0].find("w0.mp3"), std::string::npos) << result.failures[0];
        std::string bytes;
        ASSERT_TRUE(ReadFileBytes(out + "/w0.mp3", bytes));
        EXPECT_EQ(bytes, "older export");
        // Only the older file is there, so the failure left neither a partial file nor any later
        // words.
        EXPECT_EQ(FilesIn(out), (std::vector<std::string> { "w0.mp3" }));
    }
}

TEST(Mp3Export, ARecordingThatIsNoSoundIsNamedAndTheOthersAreStillExported)
{
    QTemporaryDir dir;
    const std::string sounds = Path(dir, "Sounds");
    const std::string out = Path(dir, "mp3");
    QDir().mkpath(QString::fromStdString(sounds));
    QDir().mkpath(QString::fromStdString(out));
    // 5000 bytes that are not a sound file, written under a recording's name.
    ASSERT_TRUE(WriteFileAtomic(sounds + "/bad.wav", std::string(5000, '\x7f')));
    ASSERT_TRUE(WriteWav(sounds + "/good.wav", 44100, 1, ToneThenSilence(44100, 1, 2000, 100)));
    const Mp3ExportResult result = ExportMp3Files(PlanMp3Export({ "bad.wav", "good.wav" }, sounds, out));
    // The bad item costs one failure naming it, and the export goes on to the next job, unlike the
    // folder and disk cases, which stop with a single message.
    EXPECT_EQ(result.written, 1);
    ASSERT_EQ(result.failures.size(), 1u);
    EXPECT_NE(result.failures[0].find("bad.wav"), std::string::npos);
    EXPECT_EQ(FilesIn(out), (std::vector<std::string> { "good.mp3" }));
}
