#include "core/platform/SpeechSynthesizer.h"
#include "core/platform/SoundPlayer.h"

#include "support/WaveFiles.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QtGlobal>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>
#include <utility>
#include <vector>

using namespace sonorith;

namespace {

using Positions = std::vector<std::pair<int, int>>;

// espeak-ng for real, its sound through SDL's disk driver at real-time pace,
// so word positions arrive as the words are heard.
class SpeechSynthesizerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        qputenv("SDL_AUDIODRIVER", "disk");
        qputenv("SDL_DISKAUDIOFILE", m_dir.filePath("device.raw").toLocal8Bit());
        m_player = std::make_shared<SoundPlayer>();
        m_tts = std::make_unique<SpeechSynthesizer>(m_player);
        QObject::connect(m_tts.get(), &SpeechSynthesizer::WordPosition,
            [this](int p, int n) { m_positions.emplace_back(p, n); });
    }
    void TearDown() override
    {
        m_tts.reset();
        m_player.reset();
        qputenv("SDL_AUDIODRIVER", "dummy");
        qunsetenv("SDL_DISKAUDIOFILE");
    }
    Positions Speak(const QString& text, int start)
    {
        m_positions.clear();
        EXPECT_TRUE(m_tts->StartPlayback(text, start));
        QElapsedTimer clock;
        clock.start();
        while (m_tts->IsSpeaking() && clock.elapsed() < 20000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QCoreApplication::processEvents();
        return m_positions;
    }

    QTemporaryDir m_dir;
    std::shared_ptr<SoundPlayer> m_player;
    std::unique_ptr<SpeechSynthesizer> m_tts;
    Positions m_positions;
};

TEST_F(SpeechSynthesizerTest, HasEnglishVoices)
{
    EXPECT_GT(m_tts->GetResourceCount(), 0);
    EXPECT_TRUE(m_tts->Voices().join(' ').contains("English", Qt::CaseInsensitive));
}

TEST_F(SpeechSynthesizerTest, WordPositionsOverTwoLinesAreTheEditorsCharacters)
{
    // A line feed is one character of the editor, as a blank would be.
    EXPECT_EQ(Speak("Hello world\nsecond line", 1), (Positions { { 1, 5 }, { 7, 5 }, { 13, 6 }, { 20, 4 } }));
}

TEST_F(SpeechSynthesizerTest, NonAsciiCountsCharactersNotBytes)
{
    // "café" is five bytes in UTF-8 but four characters in the editor.
    EXPECT_EQ(Speak(QString::fromUtf8("café résumé ship"), 1), (Positions { { 1, 4 }, { 6, 6 }, { 13, 4 } }));
}

TEST_F(SpeechSynthesizerTest, APartOfTheTextIsPlacedByItsStart)
{
    EXPECT_EQ(Speak("two three", 5), (Positions { { 5, 3 }, { 9, 5 } }));
}

TEST_F(SpeechSynthesizerTest, ALoneWordReportsNoPositionButIsHeard)
{
    EXPECT_TRUE(Speak("ship", 0).empty());
    m_tts.reset();
    m_player.reset();
    const test::Samples out = test::ReadRawSamples(m_dir.filePath("device.raw").toStdString());
    EXPECT_GT(test::Trimmed(out, 2).size(), 2000u) << "the word reached the device";
}

TEST_F(SpeechSynthesizerTest, StopAndHostileTextEndQuietly)
{
    // A megabyte of text with control characters: playback starts at once
    // and stops when asked, without synthesising the whole text first.
    QString huge;
    while (huge.size() < 1 << 20)
        huge += QStringLiteral("word\x01\x07\x1b[31m another,\tline\r\n");
    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(m_tts->StartPlayback(huge, 1));
    while (m_positions.size() < 2 && clock.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_GE(m_positions.size(), 2u);
    m_tts->StopPlayback();
    EXPECT_FALSE(m_tts->IsSpeaking());
    // A new text after the stop is spoken as usual.
    EXPECT_EQ(Speak("two three", 1), (Positions { { 1, 3 }, { 5, 5 } }));
}

TEST_F(SpeechSynthesizerTest, ANewTextNeverWaitsForAnotherSynthesizersText)
{
    // GIVEN another synthesiser (another window's) reading a long text, well
    // under way: the worker keeps a few seconds ahead of the device and waits
    SpeechSynthesizer other(m_player);
    QString text;
    while (text.size() < 4000)
        text += QStringLiteral("the quick brown fox jumps over the lazy dog ");
    ASSERT_TRUE(other.StartPlayback(text, 1));
    const auto waitFor = [](const std::function<bool()>& done) {
        // No event loop runs: the other synthesiser's owner never sees its
        // text cut, so only the new playback can make the worker leave it.
        QElapsedTimer clock;
        clock.start();
        while (!done() && clock.elapsed() < 30000)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return done();
    };
    ASSERT_TRUE(waitFor([&] { return m_player->PlayedFrames() > 11025; }));

    // WHEN this one speaks a word
    ASSERT_TRUE(m_tts->StartPlayback(QStringLiteral("ship"), 0));

    // THEN the word reaches the device
    EXPECT_TRUE(waitFor([&] { return m_player->PlayedFrames() > 0; }));
}

} // namespace
