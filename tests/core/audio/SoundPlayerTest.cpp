#include "core/platform/SoundPlayer.h"

#include "support/WaveFiles.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtGlobal>

#include <chrono>
#include <future>
#include <gtest/gtest.h>
#include <thread>

using namespace sonorith;
using namespace sonorith::test;
using namespace std::chrono_literals;

namespace {

// Every test gets SDL's disk driver writing to its own file, at real-time
// pace, so what the player hands to the device can be read back exactly.
// The driver reads these variables when the player opens the device.
class SoundPlayerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        qputenv("SDL_AUDIODRIVER", "disk");
        qputenv("SDL_DISKAUDIOFILE", Path("device.raw").c_str());
        qunsetenv("SDL_DISKAUDIODELAY");
    }
    void TearDown() override
    {
        qputenv("SDL_AUDIODRIVER", "dummy");
        qunsetenv("SDL_DISKAUDIOFILE");
    }

    std::string Path(const std::string& name) const { return m_dir.filePath(QString::fromStdString(name)).toStdString(); }
    std::string Wav(const std::string& name, int rate, int channels, const Samples& samples, int bits = 16) const
    {
        const std::string path = Path(name);
        EXPECT_TRUE(WriteWav(path, rate, channels, samples, bits));
        return path;
    }
    // What reached the device; read after the player is gone, which closes
    // the driver's file.
    Samples Output() const { return ReadRawSamples(Path("device.raw")); }

    QTemporaryDir m_dir;
};

struct DeviceCase {
    const char* name;
    int rate;
    int channels;
};

class ExactPlayback : public SoundPlayerTest, public ::testing::WithParamInterface<DeviceCase> {
};

} // namespace

// A file in the device's own format reaches it sample for sample: the tone
// whole, nothing before it, nothing after it but silence.
TEST_P(ExactPlayback, WholeFileReachesTheDeviceUnchanged)
{
    const DeviceCase& c = GetParam();
    const Samples file = ToneThenSilence(c.rate, c.channels, c.rate / 10, c.rate / 20);
    const std::string path = Wav("tone.wav", c.rate, c.channels, file);
    {
        SoundPlayer player({ c.rate, c.channels });
        ASSERT_TRUE(player.PlaySync(path));
        EXPECT_FALSE(player.IsPlaying());
        EXPECT_EQ(player.PlayedFrames(), std::int64_t(file.size()) / c.channels);
    }
    EXPECT_EQ(Trimmed(Output(), c.channels), Trimmed(file, c.channels));
}

// A frame range plays exactly its frames: the first one included, the last
// one excluded, none of the frames around it.
TEST_P(ExactPlayback, FrameRangeDeliversExactlyThatRange)
{
    const DeviceCase& c = GetParam();
    const Samples file = ToneThenSilence(c.rate, c.channels, c.rate / 5, 0);
    const std::string path = Wav("tone.wav", c.rate, c.channels, file);
    const std::int64_t first = c.rate / 20 + 3;
    const std::int64_t last = c.rate / 10 + 7;
    {
        SoundPlayer player({ c.rate, c.channels });
        ASSERT_TRUE(player.PlayRange(path, first, last, true));
        EXPECT_EQ(player.PlayedFrames(), last - first);
    }
    EXPECT_EQ(Trimmed(Output(), c.channels), Frames(file, c.channels, first, last));
}

INSTANTIATE_TEST_SUITE_P(DeviceFormats, ExactPlayback,
    ::testing::Values(DeviceCase { "Mono22050", 22050, 1 }, DeviceCase { "Stereo44100", 44100, 2 },
        DeviceCase { "Mono11025", 11025, 1 }),
    [](const ::testing::TestParamInfo<DeviceCase>& info) { return std::string(info.param.name); });

TEST_F(SoundPlayerTest, RangesAreCutToTheFileAndEmptyRangesPlayNothing)
{
    const int rate = 22050;
    const Samples file = ToneThenSilence(rate, 1, 2000, 0);
    const std::string path = Wav("tone.wav", rate, 1, file);
    {
        SoundPlayer player({ rate, 1 });
        EXPECT_FALSE(player.PlayRange(path, 2000, -1, true)); // from the end
        EXPECT_FALSE(player.PlayRange(path, 5000, 6000, true)); // past the end
        EXPECT_FALSE(player.PlayRange(path, 700, 700, true));
        EXPECT_FALSE(player.PlayRange(path, -5, 100, true));
        ASSERT_TRUE(player.PlayRange(path, 1500, 1'000'000'000'000LL, true)); // to the end
    }
    EXPECT_EQ(Trimmed(Output(), 1), Frames(file, 1, 1500, 2000));
}

// The second sound starts where the first is cut, with no gap and no frame
// of the first one after it.
TEST_F(SoundPlayerTest, NewSoundCutsTheOldOne)
{
    const int rate = 22050;
    const Samples first = ToneThenSilence(rate, 1, rate, 0, 8000, 1000.0);
    // Louder than the first sound can be, so where it begins is plain.
    const Samples second = ToneThenSilence(rate, 1, rate / 10, 0, 20000, 500.0);
    const std::string firstPath = Wav("first.wav", rate, 1, first);
    const std::string secondPath = Wav("second.wav", rate, 1, second);
    {
        SoundPlayer player({ rate, 1 });
        ASSERT_TRUE(player.Play(firstPath));
        while (player.PlayedFrames() < rate / 10)
            std::this_thread::sleep_for(1ms);
        ASSERT_TRUE(player.PlaySync(secondPath));
    }
    const Samples out = Trimmed(Output(), 1);
    std::size_t cut = 0;
    while (cut < out.size() && cut < first.size() && out[cut] == first[cut])
        ++cut;
    EXPECT_GE(cut, std::size_t(rate / 10));
    EXPECT_LT(cut, first.size());
    EXPECT_EQ(Samples(out.begin() + std::ptrdiff_t(cut), out.end()), second);
}

// The auto-play thread waits in a blocking play; stopping the sound or
// playing another one from the GUI thread lets it go on.
TEST_F(SoundPlayerTest, BlockingPlayEndsWhenStoppedOrCut)
{
    const int rate = 22050;
    const std::string longPath = Wav("long.wav", rate, 1, ToneThenSilence(rate, 1, rate * 30, 0));
    const std::string shortPath = Wav("short.wav", rate, 1, ToneThenSilence(rate, 1, rate / 20, 0));
    SoundPlayer player({ rate, 1 });
    for (const bool stop : { true, false }) {
        SCOPED_TRACE(stop ? "stopped" : "cut");
        std::promise<void> started;
        auto worker = std::async(std::launch::async, [&] {
            started.set_value();
            return player.PlaySync(longPath);
        });
        started.get_future().wait();
        while (!player.IsPlaying() || player.PlayedFrames() == 0)
            std::this_thread::sleep_for(1ms);
        if (stop)
            player.Stop();
        else
            ASSERT_TRUE(player.Play(shortPath));
        // The long sound would hold it for 30 seconds.
        ASSERT_EQ(worker.wait_for(10s), std::future_status::ready);
        EXPECT_TRUE(worker.get());
        if (stop) {
            EXPECT_FALSE(player.IsPlaying());
        }
        player.Stop();
    }
}

TEST_F(SoundPlayerTest, UnreadableFileLeavesTheSoundPlaying)
{
    const int rate = 22050;
    const std::string path = Wav("tone.wav", rate, 1, ToneThenSilence(rate, 1, rate * 5, 0));
    const std::string page = Path("page.wav");
    {
        QFile html(QString::fromStdString(page));
        ASSERT_TRUE(html.open(QIODevice::WriteOnly));
        html.write("<html><body>Not Found</body></html>");
    }
    SoundPlayer player({ rate, 1 });
    ASSERT_TRUE(player.Play(path));
    EXPECT_FALSE(player.Play(Path("missing.wav")));
    EXPECT_FALSE(player.PlaySync(page));
    EXPECT_TRUE(player.IsPlaying());
    player.Stop();
    EXPECT_FALSE(player.IsPlaying());
}

// Where no device can be opened the program goes on without sound.
TEST_F(SoundPlayerTest, NoDeviceMeansNoSoundAndNoError)
{
    qputenv("SDL_AUDIODRIVER", "no-such-driver");
    const int rate = 22050;
    const std::string path = Wav("tone.wav", rate, 1, ToneThenSilence(rate, 1, rate, 0));
    SoundPlayer player;
    EXPECT_FALSE(player.Play(path));
    EXPECT_FALSE(player.PlaySync(path));
    EXPECT_FALSE(player.PlayRange(path, 0, 100, true));
    EXPECT_FALSE(player.IsPlaying());
    player.Stop();
}

// Files in other layouts are converted to the device's: the length follows
// the rate, the level and the channels are kept.
TEST_F(SoundPlayerTest, OtherLayoutsAreConvertedToTheDevice)
{
    struct Case {
        const char* name;
        int rate, channels, bits;
        SoundPlayer::DeviceFormat device;
    };
    const Case cases[] = {
        { "8-bit mono 11025 Hz on 44100 Hz stereo", 11025, 1, 8, { 44100, 2 } },
        { "16-bit stereo 48000 Hz on 22050 Hz mono", 48000, 2, 16, { 22050, 1 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string out = Path(std::string("device-") + std::to_string(c.rate) + ".raw");
        qputenv("SDL_DISKAUDIOFILE", out.c_str());
        const int frames = c.rate / 5;
        // 16384 is exact in 8 bits as well (192 unsigned).
        const std::string path = Wav("level.wav", c.rate, c.channels, Constant(c.channels, frames, 16384), c.bits);
        {
            SoundPlayer player(c.device);
            ASSERT_TRUE(player.PlaySync(path));
        }
        const Samples played = Trimmed(ReadRawSamples(out), c.device.channels);
        const double expectedFrames = double(frames) * c.device.rate / c.rate;
        EXPECT_NEAR(double(played.size()) / c.device.channels, expectedFrames, expectedFrames * 0.02);
        ASSERT_FALSE(played.empty());
        const std::size_t middle = played.size() / 2 / c.device.channels * c.device.channels;
        for (int ch = 0; ch < c.device.channels; ++ch)
            EXPECT_NEAR(played[middle + ch], 16384, 16384 * 0.01);
    }
}
