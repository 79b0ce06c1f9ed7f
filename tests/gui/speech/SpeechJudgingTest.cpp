// Words said into the window's microphone right after recognition is
// switched on, judged against the word in the word box.
#include "core/app/StartupFiles.h"
#include "core/platform/SpeechRecognizer.h"

#include "support/MainFormFixture.h"
#include "support/NoSpeech.h"
#include "support/SpeechFixtures.h"

#include <QDate>
#include <QFile>
#include <QLineEdit>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>

#include <atomic>
#include <chrono>
#include <thread>

using namespace sonorith;

namespace {

QByteArray Fixture(const char* name)
{
    QFile file(QStringLiteral(SONORITH_SPEECH_FIXTURES "/%1.raw").arg(QLatin1String(name)));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

QByteArray Bytes(const std::vector<std::int16_t>& samples)
{
    return QByteArray(reinterpret_cast<const char*>(samples.data()), qsizetype(samples.size() * 2));
}

// SDL's disk driver as the microphone (it plays the file into the capture
// device at real-time pace) and speaker, for the life of the test.
struct DiskDriver {
    DiskDriver(const std::string& in, const std::string& out)
    {
        qputenv("SDL_AUDIODRIVER", "disk");
        qputenv("SDL_DISKAUDIOFILEIN", in.c_str());
        qputenv("SDL_DISKAUDIOFILE", out.c_str());
    }
    ~DiskDriver() { qputenv("SDL_AUDIODRIVER", "dummy"); }
};

// With `word` in the word box and nothing counted yet, switches recognition
// on (the capture device at 16 kHz), waits for the model and then until the
// voice command "Next Group" that closes the microphone's sound has been
// heard (it counts for nothing and shows that everything before it was
// heard), and switches recognition off.
void ListenUntilNextGroup(TMainForm& f, const char* word)
{
    ASSERT_EQ(f.ChantSR1->GetResourceCount(), 1);
    f.m_word_scores.clear();
    f.m_recognition_records.clear();
    f.m_ed_word->setText(word);
    f.ChantSR1->SetCaptureSource(SpeechRecognizer::Microphone(16000));
    f.DefineVoiceCommands();
    f.EnableRecognition();
    ASSERT_TRUE(test::ModelLoaded(*f.ChantSR1));
    EXPECT_TRUE(QTest::qWaitFor([&] { return f.Memo1->toPlainText().contains("next group"); }, 60000))
        << f.Memo1->toPlainText().toStdString();
    f.m_mi_disable_srClick();
}

// Only the closing voice command was heard: no verdict, no command, no
// mistake, no record and no score for `word`.
void ExpectNothingJudged(TMainForm& f, const char* word)
{
    EXPECT_EQ(f.Memo1->toPlainText().split('\n', Qt::SkipEmptyParts), QStringList { "You said: next group" });
    EXPECT_EQ(f.m_mm_mistake->toPlainText(), QString());
    EXPECT_TRUE(f.m_recognition_records.empty());
    EXPECT_EQ(f.m_word_scores.count(word), 0u);
}

TEST_F(MainFormTest, TheFirstWordAfterSwitchingOnCountsOnceAndARightWordIsSaidToBeRight)
{
    // GIVEN a microphone that says "banana" and then the voice command
    // "Next Group" (which counts for nothing and shows that everything said
    // before it has been heard), and "banana" in the word box.
    folder.write("sr_words.txt", "banana\nsheep\nship\nshop\nyellow\n");
    folder.write("microphone.raw", (Fixture("banana") + Fixture("next-group")).toStdString());
    DiskDriver driver(folder.file("microphone.raw"), folder.file("speaker.raw"));
    TMainForm& f = Make();

    // WHEN recognition is switched on and everything has been heard
    ListenUntilNextGroup(f, "banana");

    // THEN the word was one attempt, right, and the learner was told
    // plainly that it was heard.
    EXPECT_EQ(f.m_word_scores["banana"], "1 0 0 " + FormatShortDate(QDate::currentDate()).toStdString());
    const QStringList lines = f.Memo1->toPlainText().split('\n', Qt::SkipEmptyParts);
    EXPECT_EQ(lines,
        QStringList({ "You said the word: banana. If this is not what you said, you will need to work on the "
                      "word you tried to say.",
            "You said: next group" }));
}

TEST_F(MainFormTest, NothingSaidGivesNoVerdictNoRecordAndNoScore)
{
    // GIVEN "book" in the word box, and a microphone that hears, right after
    // recognition is switched on, silence, a steady pink noise, a click and
    // a breath, then the voice command "Next Group" (which shows that all
    // before it has been heard).
    folder.write("sr_words.txt", "book\nbanana\nback\nyellow\n");
    using namespace sonorith::test;
    QByteArray microphone = Bytes(Silence(3)) + Bytes(Framed(Noise(true, -54, 2.0)));
    for (const NoSpeechSound& s : NoSpeechSounds())
        if (s.name == "a click" || s.name == "a breath")
            microphone += Bytes(s.samples);
    folder.write("microphone.raw", (microphone + Fixture("next-group")).toStdString());
    DiskDriver driver(folder.file("microphone.raw"), folder.file("speaker.raw"));
    TMainForm& f = Make();

    // WHEN recognition is switched on and everything has been heard
    ListenUntilNextGroup(f, "book");

    // THEN nothing was judged, recorded or counted.
    ExpectNothingJudged(f, "book");
}

TEST_F(MainFormTest, ThumpsGiveNoVerdictNoScoreAndNoCommand)
{
    // GIVEN "book" in the word box (the voice command "Enter" and the
    // word's neighbours in its grammar), and a microphone that hears a door
    // slam, a desk bump, footsteps, a knocked microphone, knocks on a door
    // and two bursts of low noise, then the voice command "Next Group"
    // (which shows that all before it has been heard).
    folder.write("sr_words.txt", "book\nbanana\nback\nbuck\nyellow\nenter\n");
    using namespace sonorith::test;
    QByteArray microphone;
    for (const NoSpeechSound& s : Thumps())
        if (s.name.find("noise") == std::string::npos || s.name == "noise low-passed at 200 Hz for 300 ms"
            || s.name == "held noise low-passed at 600 Hz for 400 ms")
            microphone += Bytes(s.samples);
    folder.write("microphone.raw", (microphone + Fixture("next-group")).toStdString());
    DiskDriver driver(folder.file("microphone.raw"), folder.file("speaker.raw"));
    TMainForm& f = Make();

    // WHEN recognition is switched on and everything has been heard
    ListenUntilNextGroup(f, "book");

    // THEN no thump was judged, recorded, counted or taken for a command.
    ExpectNothingJudged(f, "book");
}

// A microphone the test can unplug and plug in again. It hears silence and,
// as SDL does with a device that has gone, goes on delivering silence
// after it was unplugged.
class Unpluggable : public CaptureSource {
public:
    explicit Unpluggable(std::atomic<int>& starts, std::atomic<bool>& plugged)
        : starts(starts)
        , plugged(plugged)
    {
    }
    ~Unpluggable() override { Stop(); }
    bool Start(Deliver deliver, QString& error) override
    {
        if (!plugged) {
            error = QStringLiteral("no such device");
            return false;
        }
        ++starts;
        running = true;
        talker = std::thread([this, deliver] {
            const std::vector<std::int16_t> silence(320, 0);
            while (running) {
                deliver(silence.data(), silence.size());
                std::this_thread::sleep_for(std::chrono::milliseconds(20)); // a device's pace
            }
        });
        return true;
    }
    bool IsAlive() const override { return plugged; }
    void Stop() override
    {
        running = false;
        if (talker.joinable())
            talker.join();
    }

private:
    std::atomic<int>& starts;
    std::atomic<bool>& plugged;
    std::atomic<bool> running { false };
    std::thread talker;
};

TEST_F(MainFormTest, AMicrophoneLostWhileOnTurnsRecognitionOffOnceAndEnableOpensItAgain)
{
    // GIVEN recognition switched on with a word in the word box
    std::atomic<int> starts { 0 };
    std::atomic<bool> plugged { true };
    TMainForm& f = Make();
    ASSERT_EQ(f.ChantSR1->GetResourceCount(), 1);
    f.m_ed_word->setText("book");
    f.ChantSR1->SetCaptureSource(std::make_unique<Unpluggable>(starts, plugged));
    f.DefineVoiceCommands();
    QSignalSpy told(f.ChantSR1, &SpeechRecognizer::CaptureFailed);
    f.EnableRecognition();
    ASSERT_TRUE(f.IsRecognitionActive());
    ASSERT_EQ(starts, 1);
    ASSERT_TRUE(test::ModelLoaded(*f.ChantSR1));

    // WHEN the microphone goes away
    plugged = false;

    // THEN recognition is off and the learner is told, once.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !f.IsRecognitionActive(); }, 30000));
    EXPECT_FALSE(f.ChantSR1->IsListening());
    const auto* alert = f.findChild<QLabel*>(QStringLiteral("m_aav_sr_stopped"));
    ASSERT_TRUE(alert);
    EXPECT_TRUE(alert->text().contains("microphone")) << alert->text().toStdString();
    EXPECT_TRUE(f.m_pm_speech_recognition->actions().back()->isChecked()); // "Disable Speech Recognition"
    QCoreApplication::processEvents();
    EXPECT_EQ(told.count(), 1);

    // WHEN it is plugged in again and recognition is switched on
    plugged = true;
    f.EnableRecognition();

    // THEN the microphone is opened again.
    EXPECT_EQ(starts, 2);
    EXPECT_TRUE(f.IsRecognitionActive());
    EXPECT_TRUE(f.ChantSR1->IsListening());
    f.m_mi_disable_srClick();
    EXPECT_EQ(told.count(), 1);
}

} // namespace
