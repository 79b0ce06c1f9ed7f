// The waveform view on real parts: files read by its loading thread, the
// order of its events, its parts played through SDL's disk driver, its
// tempo changes, and files that are no sound at all.
#include "gui/widgets/WaveView.h"

#include "core/platform/SoundPlayer.h"

#include "support/WaveFiles.h"

#include <QApplication>
#include <QFile>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace sonorith;
using namespace sonorith::test;

namespace {

constexpr int kRate = 44100;
constexpr int kChannels = 2;

Samples Join(std::initializer_list<Samples> pieces)
{
    Samples all;
    for (const Samples& p : pieces)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

// Three syllables parted by pauses, in the device's own format.
Samples ThreeSyllables()
{
    const Samples pause(std::size_t(4000) * kChannels, 0);
    return Join({ pause, ToneThenSilence(kRate, kChannels, 8000, 0, 8000, 440.0), pause,
        ToneThenSilence(kRate, kChannels, 8000, 0, 6000, 660.0), pause,
        ToneThenSilence(kRate, kChannels, 8000, 0, 7000, 550.0), pause });
}

// The view's events, in the order they came, as letters.
class EventLog {
public:
    explicit EventLog(WaveView& view)
    {
        auto add = [this, &view](auto signal, char letter) {
            QObject::connect(&view, signal, &view, [this, letter] { text += letter; });
        };
        add(&WaveView::SoundLoadingDone, 'L');
        add(&WaveView::WaveAnalysisStart, '(');
        add(&WaveView::WaveAnalysisStop, ')');
        add(&WaveView::WaveAnalysisDone, 'D');
        add(&WaveView::SoundPlaybackPlaying, 'p');
        add(&WaveView::SoundPlaybackDone, 'd');
        add(&WaveView::SoundPlaybackStopped, 's');
        add(&WaveView::SoundPlaybackPaused, 'z');
    }
    std::string text;
};

class WaveViewTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }

    std::string Path(const std::string& name) const
    {
        return m_dir.filePath(QString::fromStdString(name)).toStdString();
    }
    QString Wav(const std::string& name, const Samples& samples, int rate = kRate, int channels = kChannels,
        int bits = 16)
    {
        EXPECT_TRUE(WriteWav(Path(name), rate, channels, samples, bits));
        return QString::fromStdString(Path(name));
    }
    QString Bytes(const std::string& name, const QByteArray& bytes)
    {
        QFile file(QString::fromStdString(Path(name)));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    }
    // Waits for the analysis to be done (or for nothing to come).
    static bool WaitDone(WaveView& view, int ms = 20000)
    {
        QSignalSpy done(&view, &WaveView::WaveAnalysisDone);
        return done.wait(ms);
    }

    QTemporaryDir m_dir;
};

// The events of SDL's disk driver for one test: what the view hands to the device.
class DeviceOutput {
public:
    explicit DeviceOutput(const std::string& file)
        : m_file(file)
    {
        qputenv("SDL_AUDIODRIVER", "disk");
        qputenv("SDL_DISKAUDIOFILE", QByteArray::fromStdString(file));
    }
    ~DeviceOutput()
    {
        qputenv("SDL_AUDIODRIVER", "dummy");
        qunsetenv("SDL_DISKAUDIOFILE");
    }

private:
    std::string m_file;
};

} // namespace

// An accepted load reports loading done, then the analysis start, stop and
// done, once; a second load while the first still runs replaces it without a
// stale event; a load replaced from a loading-done handler is not analysed.
TEST_F(WaveViewTest, EventsComeInOrderAndNeverStale)
{
    const QString longSound = Wav("long.wav", ToneThenSilence(kRate, kChannels, kRate * 20, 0));
    const QString word = Wav("word.wav", ThreeSyllables());
    {
        WaveView view;
        EventLog log(view);
        ASSERT_EQ(view.LoadSound(word), 0);
        EXPECT_TRUE(view.IsLoading());
        EXPECT_EQ(log.text, "") << "the events come after the call";
        ASSERT_TRUE(WaitDone(view));
        EXPECT_EQ(log.text, "L()D");
        EXPECT_FALSE(view.IsLoading());
        EXPECT_EQ(view.GetSoundDuration(), std::int64_t(ThreeSyllables().size()) / kChannels);
    }
    {
        WaveView view;
        EventLog log(view);
        ASSERT_EQ(view.LoadSound(longSound), 0);
        ASSERT_EQ(view.LoadSound(word), 0);
        ASSERT_TRUE(WaitDone(view));
        QTest::qWait(200);
        EXPECT_EQ(log.text, "L()D");
        EXPECT_EQ(view.GetSoundDuration(), std::int64_t(ThreeSyllables().size()) / kChannels);
        EXPECT_EQ(view.SoundPath(), word);
    }
    {
        // Cancelled while reading: nothing follows.
        WaveView view;
        EventLog log(view);
        ASSERT_EQ(view.LoadSound(longSound), 0);
        view.LoadSoundCancel();
        QTest::qWait(300);
        EXPECT_EQ(log.text, "");
        EXPECT_FALSE(view.IsLoading());
    }
    {
        // A handler of loading done loads the next word: the first load's
        // analysis never comes, the second's does.
        WaveView view;
        EventLog log(view);
        bool replaced = false;
        QObject::connect(&view, &WaveView::SoundLoadingDone, &view, [&] {
            if (!replaced) {
                replaced = true;
                EXPECT_EQ(view.LoadSound(word), 0);
            }
        });
        ASSERT_EQ(view.LoadSound(Wav("first.wav", ToneThenSilence(kRate, kChannels, 3000, 0))), 0);
        ASSERT_TRUE(WaitDone(view));
        QTest::qWait(200);
        EXPECT_EQ(log.text, "LL()D");
        EXPECT_EQ(view.SoundPath(), word);
    }
    {
        // A loading-done handler that waits in an event loop (a message box,
        // say): the analysis, ready meanwhile, still comes after its start.
        WaveView view;
        EventLog log(view);
        QObject::connect(&view, &WaveView::SoundLoadingDone, &view, [] { QTest::qWait(300); });
        ASSERT_EQ(view.LoadSound(word), 0);
        ASSERT_TRUE(WaitDone(view));
        EXPECT_EQ(log.text, "L()D");
    }
    {
        // Closed while the analysis runs: the start gets its stop, nothing else.
        WaveView view;
        EventLog log(view);
        QObject::connect(&view, &WaveView::WaveAnalysisStart, &view, [&] { view.CloseSound(); });
        ASSERT_EQ(view.LoadSound(word), 0);
        QTest::qWait(500);
        EXPECT_EQ(log.text, "L()");
        EXPECT_FALSE(view.IsLoaded());
    }
}

// Whatever comes after a load before its events (another load, a cancel, a
// close), short and long sounds alike, only the last load's events ever
// come: a stale result already on its way is dropped. The load after a
// cancel or close shows that nothing of the first is still queued (events
// are delivered in the order they were sent). A view that goes with a load
// pending takes it along.
TEST_F(WaveViewTest, OnlyTheLastLoadIsReportedWhateverItsLength)
{
    const Samples shortSamples = ThreeSyllables();
    const Samples longSamples = ToneThenSilence(kRate, kChannels, kRate * 20, 0);
    const QString shortSound = Wav("short.wav", shortSamples);
    const QString longSound = Wav("long.wav", longSamples);
    const QString next = Wav("next.wav", ToneThenSilence(kRate, kChannels, 5000, 0));
    const std::int64_t shortFrames = std::int64_t(shortSamples.size()) / kChannels;
    const std::int64_t longFrames = std::int64_t(longSamples.size()) / kChannels;
    enum class Then { LoadShort, LoadLong, Cancel, Close };
    struct Case {
        const char* name;
        QString first;
        Then then;
    };
    const Case cases[] = {
        { "short, then short", shortSound, Then::LoadShort },
        { "short, then long", shortSound, Then::LoadLong },
        { "long, then short", longSound, Then::LoadShort },
        { "long, then long", longSound, Then::LoadLong },
        { "short, cancelled", shortSound, Then::Cancel },
        { "long, cancelled", longSound, Then::Cancel },
        { "short, closed", shortSound, Then::Close },
        { "long, closed", longSound, Then::Close },
    };
    for (const Case& c : cases) {
        WaveView view;
        EventLog log(view);
        ASSERT_EQ(view.LoadSound(c.first), 0) << c.name;
        QString last = next;
        std::int64_t frames = 5000;
        switch (c.then) {
        case Then::LoadShort:
            last = shortSound;
            frames = shortFrames;
            break;
        case Then::LoadLong:
            last = longSound;
            frames = longFrames;
            break;
        case Then::Cancel:
            view.LoadSoundCancel();
            EXPECT_FALSE(view.IsLoading()) << c.name;
            break;
        case Then::Close:
            view.CloseSound();
            EXPECT_FALSE(view.IsLoaded()) << c.name;
            break;
        }
        EXPECT_EQ(log.text, "") << c.name;
        ASSERT_EQ(view.LoadSound(last), 0) << c.name;
        ASSERT_TRUE(WaitDone(view, 60000)) << c.name;
        EXPECT_EQ(log.text, "L()D") << c.name;
        EXPECT_EQ(view.SoundPath(), last) << c.name;
        EXPECT_EQ(view.GetSoundDuration(), frames) << c.name;
    }
    for (const QString& path : { shortSound, longSound }) {
        auto view = std::make_unique<WaveView>();
        ASSERT_EQ(view->LoadSound(path), 0);
        view.reset();
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

// Files that are no sound are refused at once and nothing follows; every
// layout of a sound loads whole; a ten-minute recording loads on the
// loading thread and is drawn.
TEST_F(WaveViewTest, BadAndUnusualFiles)
{
    struct Case {
        const char* name;
        QString path;
        int result;
        std::int64_t frames;
    };
    const Samples mono = ToneThenSilence(22050, 1, 22050, 100);
    const Samples stereo = ToneThenSilence(kRate, 2, kRate, 100);
    const Case cases[] = {
        { "missing", QString::fromStdString(Path("missing.wav")), 1, 0 },
        { "zero bytes", Bytes("zero.wav", {}), 1, 0 },
        { "not a sound", Bytes("text.wav", "RIFF but not really a wave file at all"), 1, 0 },
        { "a folder", m_dir.path(), 1, 0 },
        { "no frames", Wav("noframes.wav", {}, 22050, 1), 2, 0 },
        { "mono 8", Wav("m8.wav", mono, 22050, 1, 8), 0, 22150 },
        { "mono 16", Wav("m16.wav", mono, 22050, 1), 0, 22150 },
        { "stereo 24", Wav("s24.wav", stereo, kRate, 2, 24), 0, kRate + 100 },
        { "stereo float", Wav("sf.wav", stereo, kRate, 2, 32), 0, kRate + 100 },
        { "ten minutes", Wav("ten.wav", ToneThenSilence(16000, 1, 16000 * 600, 0), 16000, 1), 0,
            16000 * 600 },
    };
    for (const Case& c : cases) {
        WaveView view;
        view.resize(800, 200);
        EventLog log(view);
        EXPECT_EQ(view.LoadSound(c.path), c.result) << c.name;
        if (c.result != 0) {
            QTest::qWait(50);
            EXPECT_EQ(log.text, "") << c.name;
            EXPECT_FALSE(view.IsLoading()) << c.name;
            continue;
        }
        // Drawn while the samples are still being read, and after.
        EXPECT_FALSE(view.grab().isNull());
        ASSERT_TRUE(WaitDone(view, 60000)) << c.name;
        EXPECT_EQ(log.text, "L()D") << c.name;
        EXPECT_EQ(view.GetSoundDuration(), c.frames) << c.name;
        const QImage image = view.grab().toImage();
        // Some column of the middle of the view shows the wave's colour.
        bool wave = false;
        for (int y = 0; y < image.height() && !wave; ++y)
            wave = image.pixelColor(400, y) == QColor(0x00, 0x80, 0xFF);
        EXPECT_TRUE(wave) << c.name;
    }
}

// The middle part of a word reaches the device as exactly the frames between
// its two breaks: the second syllable, nothing of the first or the third.
TEST_F(WaveViewTest, PartPlaysItsFramesOnTheDevice)
{
    const Samples word = ThreeSyllables();
    const QString path = Wav("word.wav", word);
    const std::string device = Path("device.raw");
    std::int64_t b = 0, c = 0;
    {
        DeviceOutput output(device);
        WaveView view;
        view.SetPlayer(std::make_shared<SoundPlayer>(SoundPlayer::DeviceFormat { kRate, kChannels }));
        EventLog log(view);
        ASSERT_EQ(view.LoadSound(path), 0);
        ASSERT_TRUE(WaitDone(view));
        std::int64_t a = 0;
        view.GetPartPositions(a, b, c);
        // The breaks fall in the pauses between the syllables.
        EXPECT_NEAR(double(a), 4000, 500);
        EXPECT_GT(b, 12000);
        EXPECT_LT(b, 16000);
        EXPECT_GT(c, 24000);
        EXPECT_LT(c, 28000);
        QSignalSpy done(&view, &WaveView::SoundPlaybackDone);
        view.PlaySoundRange(b, c);
        ASSERT_TRUE(done.wait(60000));
        EXPECT_EQ(log.text, "L()Dpd");
    }
    const Samples played = Trimmed(ReadRawSamples(device), kChannels);
    EXPECT_EQ(played, Trimmed(Frames(word, kChannels, b, c), kChannels));
    EXPECT_EQ(played, Trimmed(Frames(word, kChannels, 16000, 24000), kChannels)) << "the second syllable";
}

// Slowing a sound by -50 % doubles what reaches the device.
TEST_F(WaveViewTest, HalfTempoPlaysTwiceAsLong)
{
    const int tone = kRate / 2;
    const QString path = Wav("tone.wav", ToneThenSilence(kRate, kChannels, tone, 0, 8000, 440.0));
    const std::string device = Path("device.raw");
    {
        DeviceOutput output(device);
        WaveView view;
        view.SetPlayer(std::make_shared<SoundPlayer>(SoundPlayer::DeviceFormat { kRate, kChannels }));
        ASSERT_EQ(view.LoadSound(path), 0);
        ASSERT_TRUE(WaitDone(view));
        view.ChangeTempo(0, view.GetSoundDuration(), -50.0f);
        EXPECT_NEAR(double(view.GetSoundDuration()), 2.0 * tone, 1.0);
        QSignalSpy done(&view, &WaveView::SoundPlaybackDone);
        view.PlaySoundRange(0, view.GetSoundDuration());
        ASSERT_TRUE(done.wait(60000));
    }
    // The stretcher ends the tone a little early (about 12 ms of its tail
    // fade to silence): within 1.5 % of twice the length.
    const Samples played = Trimmed(ReadRawSamples(device), kChannels);
    EXPECT_NEAR(double(played.size()) / kChannels, 2.0 * tone, tone * 0.03);
}

// Stop and pause end a play with their own events, and touch only the
// view's own sound on the shared player.
TEST_F(WaveViewTest, StopAndPause)
{
    const QString path = Wav("tone.wav", ToneThenSilence(kRate, kChannels, kRate, 0));
    auto player = std::make_shared<SoundPlayer>(SoundPlayer::DeviceFormat { kRate, kChannels });
    WaveView view;
    view.SetPlayer(player);
    EventLog log(view);
    ASSERT_EQ(view.LoadSound(path), 0);
    ASSERT_TRUE(WaitDone(view));
    log.text.clear();
    view.PlaySoundRange(0, view.GetSoundDuration());
    view.StopSound();
    view.PlaySoundRange(0, view.GetSoundDuration());
    QTest::qWait(150);
    view.PauseSound();
    EXPECT_GT(view.CursorPos(), 0) << "the cursor stays where the pause came";
    // A word played on the shared player cuts the view's sound: stopped.
    view.PlaySoundRange(0, view.GetSoundDuration());
    ASSERT_TRUE(player->Play(path.toStdString()));
    QTest::qWait(100);
    // Not playing now: stopping the view leaves the word alone.
    view.StopSound();
    EXPECT_TRUE(player->IsPlaying());
    player->Stop();
    EXPECT_EQ(log.text, "pspzps");
}

// A click sets the cursor, a drag selects, in frames of the sound across the
// view's width; each gesture is reported once it ends.
TEST_F(WaveViewTest, CursorAndSelectionInFrames)
{
    WaveView view;
    view.resize(673, 120);
    ASSERT_EQ(view.LoadSound(Wav("second.wav", ToneThenSilence(kRate, kChannels, kRate, 0))), 0);
    ASSERT_TRUE(WaitDone(view));
    ASSERT_EQ(view.ViewEnd(), kRate);
    QSignalSpy changes(&view, &WaveView::ChangeMouse);
    auto send = [&](QEvent::Type type, int x, Qt::MouseButtons buttons) {
        const QPointF at(x, 60);
        QMouseEvent event(type, at, view.mapToGlobal(at),
            type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(&view, &event);
    };
    send(QEvent::MouseButtonPress, 67, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, 67, Qt::NoButton);
    EXPECT_EQ(view.CursorPos(), 67 * kRate / 673);
    EXPECT_EQ(view.SelectEnd(), 0);
    EXPECT_EQ(changes.count(), 1);

    // Dragged from right to left: the selection runs left to right and the
    // cursor stands at its start.
    send(QEvent::MouseButtonPress, 400, Qt::LeftButton);
    send(QEvent::MouseMove, 250, Qt::LeftButton);
    send(QEvent::MouseMove, 100, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, 100, Qt::NoButton);
    EXPECT_EQ(view.SelectBegin(), 100 * kRate / 673);
    EXPECT_EQ(view.SelectEnd(), 400 * kRate / 673);
    EXPECT_EQ(view.CursorPos(), view.SelectBegin());
    EXPECT_EQ(changes.count(), 2);

    // Beyond the right edge the selection stops at the end of the sound.
    send(QEvent::MouseButtonPress, 600, Qt::LeftButton);
    send(QEvent::MouseMove, 900, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, 900, Qt::NoButton);
    EXPECT_EQ(view.SelectEnd(), kRate);
}
