// Reading sounds for the waveform views (every layout, and files that are no
// sound at all), their peaks per pixel column, and the parts of a word.
#include "core/audio/WaveData.h"
#include "core/audio/WaveParts.h"

#include "support/WaveFiles.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <random>

using namespace sonorith;
using namespace sonorith::test;

namespace {

class WaveDataTest : public ::testing::Test {
protected:
    std::string Path(const std::string& name) const
    {
        return m_dir.filePath(QString::fromStdString(name)).toStdString();
    }
    std::string Bytes(const std::string& name, const std::string& bytes) const
    {
        QFile file(QString::fromStdString(Path(name)));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes.data(), qint64(bytes.size()));
        return Path(name);
    }
    QTemporaryDir m_dir;
};

// The lowest and highest sample of each column, straight from the samples.
std::vector<Peak> Reference(const WaveSound& sound, int width)
{
    std::vector<Peak> columns;
    const std::int64_t frames = sound.Frames();
    for (int x = 0; x < width; ++x) {
        std::int64_t first = std::min(frames - 1, std::int64_t(x) * frames / width);
        std::int64_t last = std::max(first + 1, std::int64_t(x + 1) * frames / width);
        Peak p { 32767, -32768 };
        for (std::int64_t i = first * sound.channels; i < last * sound.channels; ++i) {
            p.low = std::min(p.low, sound.samples[std::size_t(i)]);
            p.high = std::max(p.high, sound.samples[std::size_t(i)]);
        }
        columns.push_back(p);
    }
    return columns;
}

} // namespace

// Every layout a learner's or the program's files come in reads as 16 bits;
// files that are no sound, or an empty one, are told apart from good ones
// by the header alone.
TEST_F(WaveDataTest, LayoutsAndBadFiles)
{
    const Samples mono = ToneThenSilence(22050, 1, 2205, 100);
    const Samples stereo = ToneThenSilence(44100, 2, 4410, 100);
    struct Case {
        const char* name;
        std::string path;
        WaveReadResult result;
        int channels;
        std::int64_t frames;
    };
    const Case cases[] = {
        { "missing", Path("missing.wav"), WaveReadResult::Unreadable, 0, 0 },
        { "zero bytes", Bytes("empty.wav", ""), WaveReadResult::Unreadable, 0, 0 },
        { "text", Bytes("text.wav", "this is not a sound\r\n"), WaveReadResult::Unreadable, 0, 0 },
        { "no frames", (WriteWav(Path("noframes.wav"), 22050, 1, {}), Path("noframes.wav")),
            WaveReadResult::Empty, 0, 0 },
        { "mono 16", (WriteWav(Path("m16.wav"), 22050, 1, mono), Path("m16.wav")), WaveReadResult::Ok, 1,
            2305 },
        { "stereo 16", (WriteWav(Path("s16.wav"), 44100, 2, stereo), Path("s16.wav")), WaveReadResult::Ok, 2,
            4510 },
        { "mono 8", (WriteWav(Path("m8.wav"), 22050, 1, mono, 8), Path("m8.wav")), WaveReadResult::Ok, 1,
            2305 },
        { "stereo 24", (WriteWav(Path("s24.wav"), 44100, 2, stereo, 24), Path("s24.wav")), WaveReadResult::Ok,
            2, 4510 },
        { "mono float", (WriteWav(Path("mf.wav"), 22050, 1, mono, 32), Path("mf.wav")), WaveReadResult::Ok, 1,
            2305 },
    };
    for (const Case& c : cases) {
        WaveHeader header;
        EXPECT_EQ(ReadWaveHeader(c.path, header), c.result) << c.name;
        WaveSound sound;
        EXPECT_EQ(ReadWave(c.path, sound), c.result) << c.name;
        if (c.result != WaveReadResult::Ok)
            continue;
        EXPECT_EQ(header.frames, c.frames) << c.name;
        EXPECT_EQ(sound.channels, c.channels) << c.name;
        EXPECT_EQ(sound.Frames(), c.frames) << c.name;
        // 16, 24 and float files give the samples back; 8 bits keeps the top byte.
        const Samples& written = c.channels == 1 ? mono : stereo;
        const int tolerance = std::string(c.name) == "mono 8" ? 256 : 1;
        for (std::size_t i = 0; i < written.size(); i += 97)
            ASSERT_NEAR(sound.samples[i], written[i], tolerance) << c.name << " sample " << i;
    }
}

// A float file louder than full scale is clipped, not wrapped into noise.
TEST_F(WaveDataTest, LoudFloatIsClipped)
{
    // Written as float through 16-bit values, then doubled in place as floats.
    const std::string path = Path("loud.wav");
    ASSERT_TRUE(WriteWav(path, 8000, 1, Constant(1, 100, 30000), 32));
    QFile file(QString::fromStdString(path));
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    QByteArray bytes = file.readAll();
    const int data = bytes.indexOf("data") + 8;
    for (int i = data; i + 4 <= bytes.size(); i += 4) {
        float value;
        std::memcpy(&value, bytes.constData() + i, 4);
        value *= 2;
        std::memcpy(bytes.data() + i, &value, 4);
    }
    file.seek(0);
    file.write(bytes);
    file.close();
    WaveSound sound;
    ASSERT_EQ(ReadWave(path, sound), WaveReadResult::Ok);
    EXPECT_EQ(sound.samples[50], 32767);
}

// A cancelled read stops and says so.
TEST_F(WaveDataTest, CancelledRead)
{
    ASSERT_TRUE(WriteWav(Path("tone.wav"), 8000, 1, ToneThenSilence(8000, 1, 80000, 0)));
    std::atomic<bool> cancel { true };
    WaveSound sound;
    EXPECT_EQ(ReadWave(Path("tone.wav"), sound, &cancel), WaveReadResult::Cancelled);
}

// The columns drawn from the block summary are the columns the samples
// give, for views narrower and wider than the sound, and for a sound too
// short for a single block.
TEST(WavePeaks, ColumnsMatchTheSamples)
{
    std::mt19937 random(5);
    std::uniform_int_distribution<int> value(-32768, 32767);
    for (const auto& [frames, channels] :
        { std::pair { 100000, 2 }, std::pair { 1000, 1 }, std::pair { 100, 1 } }) {
        WaveSound sound { 8000, channels, {} };
        for (int i = 0; i < frames * channels; ++i)
            sound.samples.push_back(std::int16_t(value(random)));
        const std::vector<Peak> blocks = BlockPeaks(sound);
        ASSERT_EQ(blocks.size(), std::size_t((frames + kPeakBlockFrames - 1) / kPeakBlockFrames));
        for (int width : { 1, 7, 333, 1600 }) {
            const std::vector<Peak> got = ColumnPeaks(sound, blocks, width);
            const std::vector<Peak> want = Reference(sound, width);
            ASSERT_EQ(got.size(), want.size());
            for (std::size_t x = 0; x < got.size(); ++x) {
                ASSERT_EQ(got[x].low, want[x].low)
                    << frames << " frames, width " << width << ", column " << x;
                ASSERT_EQ(got[x].high, want[x].high)
                    << frames << " frames, width " << width << ", column " << x;
            }
        }
    }
    EXPECT_TRUE(ColumnPeaks(WaveSound {}, {}, 100).empty());
}

// Where a word is cut into parts.
TEST(WaveParts, DipsOrThirdsOfTheVoicedSpan)
{
    const int rate = 8000;
    auto silence = [](int frames) { return Samples(std::size_t(frames), 0); };
    auto tone = [&](int frames) { return ToneThenSilence(rate, 1, frames, 0); };
    auto join = [](std::initializer_list<Samples> pieces) {
        Samples all;
        for (const Samples& p : pieces)
            all.insert(all.end(), p.begin(), p.end());
        return all;
    };
    struct Case {
        const char* name;
        Samples samples;
        std::int64_t start, first, second;
        std::int64_t tolerance;
    };
    const Case cases[] = {
        // Three syllables parted by pauses: each break falls in its pause.
        { "three bursts",
            join({ silence(800), tone(2400), silence(800), tone(2400), silence(800), tone(2400) }), 800, 3600,
            6800, 400 },
        // One even sound: thirds of it, not of the silence around it.
        { "one tone", join({ silence(1600), tone(6000), silence(1600) }), 1600, 3600, 5600, 80 },
        // Only one pause: no second dip, thirds again.
        { "two bursts", join({ tone(3000), silence(800), tone(3000) }), 0, 2266, 4533, 80 },
        { "silence", silence(9000), 0, 3000, 6000, 0 },
    };
    for (const Case& c : cases) {
        const WaveSound sound { rate, 1, c.samples };
        const PartPositions parts = FindPartPositions(sound);
        EXPECT_NEAR(parts.start, c.start, c.tolerance) << c.name;
        EXPECT_NEAR(parts.first, c.first, c.tolerance) << c.name;
        EXPECT_NEAR(parts.second, c.second, c.tolerance) << c.name;
    }
    const PartPositions none = FindPartPositions(WaveSound {});
    EXPECT_EQ(none.second, 0);
}
