// The movie player on real media made at build time: loading, playing,
// seeking, tempo, and loads that fail without disturbing what is loaded.
#include "gui/widgets/MoviePlayer.h"

#include <QAudioOutput>
#include <QMediaPlayer>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Builds the path of a media file made at build time by joining the directory in the
// SONORITH_MEDIA_FIXTURES macro with `name`, so Fixture("clip.avi") gives "<that
// directory>/clip.avi".
QString Fixture(const char* name)
{
    return QStringLiteral(SONORITH_MEDIA_FIXTURES "/") + QLatin1String(name);
}

class MoviePlayerTest : public ::testing::Test {
protected:
    // Loads `link` and waits for the outcome; true when it loaded.
    bool LoadAndWait(const QString& link)
    {
        // Both spies exist before Load is called, so an outcome signalled during Load itself is
        // still counted.
        QSignalSpy loaded(&player, &MoviePlayer::Loaded);
        QSignalSpy failed(&player, &MoviePlayer::LoadFailed);
        player.Load(link);
        (void)QTest::qWaitFor([&] { return !loaded.isEmpty() || !failed.isEmpty(); }, 60000);
        // Exactly one outcome must arrive; a count of 2 would mean both signals, or one signal
        // twice, for a single load.
        EXPECT_EQ(loaded.size() + failed.size(), 1) << link.toStdString();
        return !loaded.isEmpty();
    }

    // Each test gets a new fixture, so every test starts from a player with no parent that has
    // loaded nothing.
    MoviePlayer player { nullptr, QStringLiteral("m_movie_player") };
};

TEST_F(MoviePlayerTest, LoadsAVideoAndPlaysItFromASetPosition)
{
    ASSERT_TRUE(LoadAndWait(Fixture("clip.avi")));
    EXPECT_EQ(player.FileName(), Fixture("clip.avi"));
    EXPECT_NEAR(player.Duration(), 3.0, 0.1);
    EXPECT_FALSE(player.IsPlaying()) << "a load alone does not start the media";

    QSignalSpy playing(&player, &MoviePlayer::Playing);
    player.SetPos(1.0);
    player.Play();
    // The test waits for two Playing signals instead of one, and takes the position it checks from
    // the last of them.
    ASSERT_TRUE(QTest::qWaitFor([&] { return playing.size() >= 2; }, 30000));
    EXPECT_TRUE(player.IsPlaying());
    const double reported = playing.last().at(0).toDouble();
    EXPECT_GE(reported, 1.0) << "playing started at the position set before Play";
    EXPECT_LE(reported, 3.0);

    player.Pause();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !player.IsPlaying(); }, 30000));
    player.SetPos(0.5);
    // The player is paused, so the position must settle near 0.5 without playback moving it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return std::abs(player.GetPos() - 0.5) < 0.05; }, 30000));
}

TEST_F(MoviePlayerTest, LoadsASound)
{
    ASSERT_TRUE(LoadAndWait(Fixture("tone.wav")));
    EXPECT_NEAR(player.Duration(), 2.0, 0.05);
}

TEST_F(MoviePlayerTest, TempoIsClampedAndReachesTheMediaPlayedNext)
{
    const struct {
        int tempo;
        int kept;
        double rate;
    } cases[] = { { 0, 0, 1.0 }, { 30, 30, 1.3 }, { -40, -40, 0.6 }, { 70, 40, 1.4 }, { -90, -40, 0.6 } };
    for (const auto& c : cases) {
        player.ChangeTempo(c.tempo);
        EXPECT_EQ(player.Tempo(), c.kept) << c.tempo;
        EXPECT_DOUBLE_EQ(player.PlaybackRate(), c.rate) << c.tempo;
    }

    // The tempo is set before the load, so this checks that it still applies to media loaded
    // afterwards.
    player.ChangeTempo(-20);
    ASSERT_TRUE(LoadAndWait(Fixture("clip.avi")));
    player.Play();
    auto* media = player.findChild<QMediaPlayer*>();
    ASSERT_NE(media, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return player.IsPlaying(); }, 30000));
    // The player may own more than one QMediaPlayer, so only those with a source are checked.
    for (QMediaPlayer* p : player.findChildren<QMediaPlayer*>()) {
        if (p->source().isValid()) {
            EXPECT_DOUBLE_EQ(p->playbackRate(), 0.8);
        }
    }
    // Changing the tempo during playback must reach the playing media at once: 20 gives 1.2.
    player.ChangeTempo(20);
    for (QMediaPlayer* p : player.findChildren<QMediaPlayer*>()) {
        if (p->source().isValid()) {
            EXPECT_DOUBLE_EQ(p->playbackRate(), 1.2);
        }
    }
}

TEST_F(MoviePlayerTest, AFailedLoadLeavesThePlayingMediaAlone)
{
    ASSERT_TRUE(LoadAndWait(Fixture("clip.avi")));
    // The clip starts over at its end, so it is still playing after the
    // failed loads however long they take, unless one of them stopped it.
    for (QMediaPlayer* p : player.findChildren<QMediaPlayer*>()) {
        if (p->source().isValid())
            p->setLoops(QMediaPlayer::Infinite);
    }
    player.Play();
    ASSERT_TRUE(QTest::qWaitFor([&] { return player.IsPlaying(); }, 30000));

    // The four bad links are a missing file, a damaged file, a script link and a data link.
    const QString bad[] = {
        Fixture("missing.mp4"),
        Fixture("broken.mp4"),
        QStringLiteral("javascript:alert('x.mp4')"),
        QStringLiteral("data:video/mp4;base64,AAAA"),
    };
    for (const QString& link : bad) {
        EXPECT_FALSE(LoadAndWait(link)) << link.toStdString();
        EXPECT_EQ(player.FileName(), Fixture("clip.avi")) << link.toStdString();
        EXPECT_NEAR(player.Duration(), 3.0, 0.1) << link.toStdString();
    }
    EXPECT_TRUE(player.IsPlaying()) << "the clip went on playing meanwhile";
}

// The media machinery starts only when the player is shown or given media;
// what was set before reaches it then.
TEST_F(MoviePlayerTest, VolumeAndTempoSetBeforeThePlayerIsShownReachItsMedia)
{
    // The volume is in hundredths of a decibel, so -2000 is -20 dB, an amplitude of 10^(-20/20) =
    // 0.1.
    player.SetSoundVolume(-2000);
    player.ChangeTempo(30);
    // The player creates no QMediaPlayer until it is shown, so the volume and tempo set above have
    // to be kept and applied later.
    EXPECT_EQ(player.findChild<QMediaPlayer*>(), nullptr) << "nothing started before it is needed";
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_FALSE(player.IsFullScreen());

    player.show();
    auto* media = player.findChild<QMediaPlayer*>();
    ASSERT_NE(media, nullptr);
    ASSERT_NE(media->audioOutput(), nullptr);
    EXPECT_NEAR(media->audioOutput()->volume(), 0.1, 1e-6) << "-20 dB";
    EXPECT_DOUBLE_EQ(media->playbackRate(), 1.3);

    // At the lowest volume, -10000, the output must be fully silent.
    player.SetSoundVolume(-10000);
    EXPECT_EQ(media->audioOutput()->volume(), 0.0f);
}

TEST_F(MoviePlayerTest, VolumeKeepsTheScaleOfHundredthsOfADecibel)
{
    player.setProperty("volume", -2000);
    EXPECT_EQ(player.SoundVolume(), -2000);
    // Values are held within -10000 to 0, so -20000 becomes -10000 and 5 becomes 0.
    player.SetSoundVolume(-20000);
    EXPECT_EQ(player.SoundVolume(), -10000);
    player.SetSoundVolume(5);
    EXPECT_EQ(player.SoundVolume(), 0);
}

} // namespace
