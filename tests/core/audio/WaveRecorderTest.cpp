#include "core/platform/WaveRecorder.h"

#include "core/platform/AudioSubsystem.h"
#include "core/platform/SoundPlayer.h"
#include "core/platform/TextFile.h"
#include "support/TestSupport.h"
#include "support/WaveFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QtGlobal>

#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <thread>
#include <vector>

using namespace sonorith;
using namespace sonorith::test;

namespace {

// SDL's disk driver reads the "microphone" from a raw file at real-time
// pace, so a known input must come back sample for sample.
class WaveRecorderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        qputenv("SDL_AUDIODRIVER", "disk");
        qputenv("SDL_DISKAUDIOFILEIN", Path("microphone.raw").c_str());
        qputenv("SDL_DISKAUDIOFILE", Path("speaker.raw").c_str());
        qunsetenv("SDL_DISKAUDIODELAY");
    }
    void TearDown() override
    {
        qputenv("SDL_AUDIODRIVER", "dummy");
        qunsetenv("SDL_DISKAUDIOFILEIN");
        qunsetenv("SDL_DISKAUDIOFILE");
    }

    std::string Path(const std::string& name) const
    {
        return m_dir.filePath(QString::fromStdString(name)).toStdString();
    }
    void Speak(const Samples& samples) const
    {
        std::string raw(reinterpret_cast<const char*>(samples.data()), samples.size() * sizeof(std::int16_t));
        ASSERT_TRUE(WriteFileAtomic(Path("microphone.raw"), raw));
    }
    // Records until at least `frames` frames have come in.
    static void RecordAtLeast(WaveRecorder& recorder, std::int64_t frames)
    {
        std::string error;
        ASSERT_TRUE(recorder.Record(&error)) << error;
        QTest::qWaitFor([&] { return recorder.RecordedFrames() >= frames; }, 60000);
        recorder.Stop();
        ASSERT_GE(recorder.RecordedFrames(), frames);
    }
    static std::string FileBytes(const std::string& path)
    {
        std::string bytes;
        EXPECT_TRUE(ReadFileBytes(path, bytes));
        return bytes;
    }

    QTemporaryDir m_dir;
};

} // namespace

// GIVEN a microphone that says a known tone WHEN it is recorded and saved
// THEN the recording starts with the tone exactly and the file is the WAV
// file libsndfile makes of the same samples.
TEST_F(WaveRecorderTest, KnownInputIsRecordedAndSavedByteExact)
{
    const Samples tone = ToneThenSilence(WaveRecorder::kRate, 1, 4410, 0);
    Speak(tone);
    WaveRecorder recorder;
    RecordAtLeast(recorder, std::int64_t(tone.size()));
    EXPECT_FALSE(recorder.IsRecording());
    const Samples recorded = recorder.Samples();
    ASSERT_GE(recorded.size(), tone.size());
    EXPECT_TRUE(Samples(recorded.begin(), recorded.begin() + std::ptrdiff_t(tone.size())) == tone);

    const std::string saved = Path("voice.wav");
    std::string error;
    ASSERT_TRUE(recorder.Save(saved, &error)) << error;
    EXPECT_TRUE(FileBytes(saved) == WavBytes(WaveRecorder::kRate, 1, recorded));
}

// A capture device that cannot be opened leaves the recorder idle, says why,
// and keeps the previous recording for play-back and saving.
TEST_F(WaveRecorderTest, RefusedDeviceKeepsThePreviousRecording)
{
    Speak(ToneThenSilence(WaveRecorder::kRate, 1, 2000, 0));
    WaveRecorder recorder;
    RecordAtLeast(recorder, 2000);
    const Samples before = recorder.Samples();

    qputenv("SDL_DISKAUDIOFILEIN", Path("no/such/microphone.raw").c_str());
    std::string error;
    EXPECT_FALSE(recorder.Record(&error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(recorder.IsRecording());
    EXPECT_TRUE(recorder.Samples() == before);
}

// A disk that fills while the recording is written: Save fails with a reason,
// the file saved before is kept whole and no temporary file is left.
TEST_F(WaveRecorderTest, FullDiskKeepsTheOldFile)
{
    Speak(ToneThenSilence(WaveRecorder::kRate, 1, 20000, 0));
    WaveRecorder recorder;
    const std::string saved = Path("voice.wav");
    ASSERT_TRUE(WriteFileAtomic(saved, "old recording"));
    RecordAtLeast(recorder, 20000);

    std::string error;
    bool ok = true;
    {
        FullDisk full;
        ASSERT_TRUE(full.Active());
        ok = recorder.Save(saved, &error);
    }

    EXPECT_FALSE(ok);
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(FileBytes(saved), "old recording");
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files).filter(QStringLiteral(".tmp")).size(), 0);
}

// Players are made and let go on other threads (the speaking and auto-play
// threads do so) while the learner records: the recording goes on, and the
// sound system stops only when the last of them has gone, so that the next
// start takes the driver chosen then.
TEST_F(WaveRecorderTest, ARecordingGoesOnWhilePlayersComeAndGoOnOtherThreads)
{
    qputenv("SDL_AUDIODRIVER", "dummy");
    ASSERT_EQ(AudioSubsystem::Holders(), 0);
    auto recorder = std::make_unique<WaveRecorder>();
    std::string error;
    ASSERT_TRUE(recorder->Record(&error)) << error;
    const Samples beep = ToneThenSilence(WaveRecorder::kRate, 1, 160, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&beep] {
            for (int i = 0; i < 25; ++i) {
                SoundPlayer player;
                player.PlaySamples(beep.data(), std::int64_t(beep.size()), WaveRecorder::kRate, 1);
            }
        });
    for (std::thread& t : threads)
        t.join();
    EXPECT_TRUE(recorder->IsRecording());
    EXPECT_EQ(AudioSubsystem::Holders(), 1);
    const std::int64_t frames = recorder->RecordedFrames();
    QTest::qWaitFor([&] { return recorder->RecordedFrames() > frames; }, 30000);
    EXPECT_GT(recorder->RecordedFrames(), frames) << "the recording stopped";
    recorder.reset();
    EXPECT_EQ(AudioSubsystem::Holders(), 0);

    // Started again, the sound system reads the microphone file of the disk
    // driver chosen now, not the silence of the one it had.
    qputenv("SDL_AUDIODRIVER", "disk");
    const Samples tone = ToneThenSilence(WaveRecorder::kRate, 1, 2000, 0);
    Speak(tone);
    WaveRecorder again;
    RecordAtLeast(again, std::int64_t(tone.size()));
    const Samples recorded = again.Samples();
    ASSERT_GE(recorded.size(), tone.size());
    EXPECT_TRUE(Samples(recorded.begin(), recorded.begin() + std::ptrdiff_t(tone.size())) == tone);
}
