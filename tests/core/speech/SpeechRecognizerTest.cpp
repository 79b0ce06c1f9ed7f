#include "core/platform/SpeechRecognizer.h"
#include "core/speech/PracticeJudging.h"

#include "support/NoSpeech.h"
#include "support/SpeechFixtures.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QtCore/qtestsupport_core.h>
#include <QtGlobal>
#include <algorithm>
#include <cstring>
#include <thread>

#include <gtest/gtest.h>

using namespace sonorith;

namespace {

const std::vector<std::string> kWords
    = { "ship", "yellow", "banana", "computer", "window", "table", "orange" };

std::vector<std::int16_t> Fixture(const char* word)
{
    return test::SpeechFixture(word);
}

bool ModelLoaded(const SpeechRecognizer& sr)
{
    return test::ModelLoaded(sr);
}

// A microphone that says nothing: only the sound given to Decode is heard,
// whole (the dummy driver's silence could otherwise come between its pieces).
class Mute : public CaptureSource {
public:
    bool Start(Deliver, QString&) override { return true; }
    bool IsAlive() const override { return true; }
    void Stop() override { }
};

struct Heard {
    QString text;
    double confidence = -1;
};

class SpeechRecognizerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        sr.SetRules(std::make_unique<PracticeJudging>());
        QObject::connect(&sr, &SpeechRecognizer::HasCommand, [this](const QString& text, double confidence) {
            heard.push_back({ text, confidence });
        });
        QObject::connect(&sr, &SpeechRecognizer::HasPhrase, [this](const QString& text, int key) {
            phrases.push_back({ text, key });
        });
        QObject::connect(&sr, &SpeechRecognizer::HasText, [this](const QString& text) { texts << text; });
        QObject::connect(&sr, &SpeechRecognizer::CaptureFailed, [this](const QString& m) { failures << m; });
    }
    void TearDown() override
    {
        qputenv("SDL_AUDIODRIVER", "dummy");
        qunsetenv("SDL_DISKAUDIOFILEIN");
    }
    void WaitFor(std::size_t results, int ms)
    {
        QElapsedTimer clock;
        clock.start();
        while (heard.size() < results && clock.elapsed() < ms)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }

    SpeechRecognizer sr;
    std::vector<Heard> heard;
    std::vector<std::pair<QString, int>> phrases;
    QStringList texts;
    QStringList failures;
};

TEST_F(SpeechRecognizerTest, HearsTheFixtureWordThroughTheCaptureDevice)
{
    ASSERT_EQ(sr.GetResourceCount(), 1);
    // SDL's disk driver plays the file into the capture device at real-time pace.
    QTemporaryDir dir;
    const QString out = dir.filePath("out.raw");
    qputenv("SDL_AUDIODRIVER", "disk");
    qputenv("SDL_DISKAUDIOFILEIN", QByteArray(SONORITH_SPEECH_FIXTURES) + "/yellow.raw");
    qputenv("SDL_DISKAUDIOFILE", out.toLocal8Bit());
    const int grammar = sr.DefineResource(SpeechRecognizer::CommandGrammar, "start listening", kWords);
    ASSERT_TRUE(sr.EnableResource(SpeechRecognizer::CommandGrammar, grammar));
    EXPECT_TRUE(sr.IsListening());
    ASSERT_TRUE(ModelLoaded(sr));
    WaitFor(1, 60000); // generous: the machine may be busy
    ASSERT_EQ(heard.size(), 1u) << failures.join(' ').toStdString();
    EXPECT_EQ(heard[0].text, "yellow");
    EXPECT_GT(heard[0].confidence, 0.0);
    EXPECT_LE(heard[0].confidence, 1.0);
    sr.DisableResource(SpeechRecognizer::CommandGrammar, grammar);
    EXPECT_FALSE(sr.IsListening());
    EXPECT_TRUE(failures.isEmpty());
}

TEST_F(SpeechRecognizerTest, APractisedWordIsHeardAndItsNeighbourAsAnotherWordAtEachCaptureRate)
{
    // The vocabulary holds the neighbours the learner may say instead.
    std::vector<std::string> vocabulary = kWords;
    vocabulary.insert(vocabulary.end(), { "sheep", "shop", "chip" });
    const int grammar = sr.DefineResource(SpeechRecognizer::CommandGrammar, "start listening", vocabulary);
    sr.SetPractice("ship", { "ship", "yellow", "banana", "computer" });
    QTemporaryDir dir;
    qputenv("SDL_AUDIODRIVER", "disk");
    qputenv("SDL_DISKAUDIOFILE", dir.filePath("out.raw").toLocal8Bit());
    for (const int rate : { 16000, 44100, 48000 }) {
        for (const char* said : { "ship", "sheep" }) {
            // The device runs at `rate`; SDL's disk driver plays the file
            // into it at that rate and real-time pace.
            const QByteArray file = QByteArray(SONORITH_SPEECH_FIXTURES) + '/' + said
                + (rate == 16000 ? QByteArray() : '-' + QByteArray::number(rate)) + ".raw";
            qputenv("SDL_DISKAUDIOFILEIN", file);
            heard.clear();
            sr.SetCaptureSource(SpeechRecognizer::Microphone(rate));
            ASSERT_TRUE(sr.EnableResource(SpeechRecognizer::CommandGrammar, grammar));
            ASSERT_TRUE(ModelLoaded(sr));
            EXPECT_TRUE(QTest::qWaitFor([this] { return !heard.empty(); }, 60000)); // generous: a busy machine
            sr.DisableResource(SpeechRecognizer::CommandGrammar, grammar);
            ASSERT_EQ(heard.size(), 1u) << said << " at " << rate << failures.join(' ').toStdString();
            if (std::string(said) == "ship") {
                EXPECT_EQ(heard[0].text, "ship") << rate;
            } else {
                EXPECT_NE(heard[0].text, "ship") << rate;
            }
        }
    }
    EXPECT_TRUE(failures.isEmpty());
}

TEST_F(SpeechRecognizerTest, SentencesArriveAsTextWhileAWordIsPractised)
{
    // Short sentences too, and sentences the word's grammar can only take
    // for a voice command or for nothing at all.
    struct Case {
        const char* fixture;
        std::vector<const char*> words;
        int atLeast;
    };
    const Case cases[] = {
        { "sentence", { "she", "went", "to", "the", "shop", "buy", "some", "bread" }, 5 },
        { "table-sentence", { "the", "book", "is", "on", "table" }, 3 },
        { "field-sentence", { "the", "dog", "runs", "fast", "in", "field" }, 3 },
    };
    // A microphone that says nothing: only the fixtures are heard, whole
    // (the dummy driver's silence could otherwise come between their pieces).
    sr.SetCaptureSource(std::make_unique<Mute>());
    const int grammar = sr.DefineResource(SpeechRecognizer::CommandGrammar, "start listening", kWords);
    const int dictation = sr.DefineResource(SpeechRecognizer::Dictation, "text");
    sr.EnableResource(SpeechRecognizer::CommandGrammar, grammar);
    sr.EnableResource(SpeechRecognizer::Dictation, dictation);
    for (const auto& [phrase, key] : { std::pair("last group", 37), std::pair("next group", 39), std::pair("enter", 13) })
        sr.EnableResource(SpeechRecognizer::VoiceCommand, sr.DefineResource(SpeechRecognizer::VoiceCommand, phrase, {}, key));
    sr.SetPractice("ship", { "ship", "yellow" });
    for (const Case& c : cases) {
        texts.clear();
        heard.clear();
        phrases.clear();
        sr.Decode(Fixture(c.fixture));
        EXPECT_TRUE(QTest::qWaitFor([this] { return !texts.isEmpty() || !heard.empty() || !phrases.empty(); }, 60000));
        QCoreApplication::processEvents(); // anything else it gave has arrived too
        ASSERT_EQ(texts.size(), 1) << c.fixture << ": " << (heard.empty() ? "" : heard[0].text.toStdString())
                                   << (phrases.empty() ? "" : phrases[0].first.toStdString());
        EXPECT_TRUE(heard.empty()) << c.fixture;
        EXPECT_TRUE(phrases.empty()) << c.fixture;
        // Most of its words as said.
        const QStringList said = texts[0].split(' ');
        int found = 0;
        for (const char* w : c.words)
            found += said.contains(QString::fromLatin1(w));
        EXPECT_GE(found, c.atLeast) << c.fixture << ": " << texts[0].toStdString();
    }
}

TEST_F(SpeechRecognizerTest, TheFirstWordAfterANoiseBurstIsHeard)
{
    // GIVEN a microphone that hears two seconds of noise clipped at full
    // scale, half a second of silence, then a word and silence.
    std::vector<std::int16_t> sound(16000 * 2);
    std::uint32_t state = 12345;
    for (std::int16_t& sample : sound) {
        state = state * 1664525u + 1013904223u;
        sample = (state >> 31) ? 32767 : -32768;
    }
    sound.insert(sound.end(), 8000, 0);
    const auto word = Fixture("computer");
    sound.insert(sound.end(), word.begin(), word.end());
    sound.insert(sound.end(), 24000, 0);
    QTemporaryDir dir;
    QFile in(dir.filePath("in.raw"));
    ASSERT_TRUE(in.open(QIODevice::WriteOnly));
    in.write(reinterpret_cast<const char*>(sound.data()), qint64(sound.size() * 2));
    in.close();
    qputenv("SDL_AUDIODRIVER", "disk");
    qputenv("SDL_DISKAUDIOFILEIN", in.fileName().toLocal8Bit());
    qputenv("SDL_DISKAUDIOFILE", dir.filePath("out.raw").toLocal8Bit());

    // WHEN the recognizer listens through the capture device
    const int grammar = sr.DefineResource(SpeechRecognizer::CommandGrammar, "start listening", kWords);
    ASSERT_TRUE(sr.EnableResource(SpeechRecognizer::CommandGrammar, grammar));
    ASSERT_TRUE(ModelLoaded(sr));
    QElapsedTimer clock;
    clock.start();
    const auto heardWord = [this] {
        return std::any_of(heard.begin(), heard.end(), [](const Heard& h) { return h.text == "computer"; });
    };
    while (!heardWord() && clock.elapsed() < 60000) // generous: the machine may be busy
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);

    // THEN the word is heard: the noise did not spoil what follows it.
    EXPECT_TRUE(heardWord()) << heard.size() << " results, the last: "
                             << (heard.empty() ? "" : heard.back().text.toStdString());
    sr.DisableResource(SpeechRecognizer::CommandGrammar, grammar);
    EXPECT_TRUE(failures.isEmpty());
}

// A microphone that has said a word and a minute of silence by the time it
// has started, as one heard by a machine too busy to decode it yet.
class SaidAtOnce : public CaptureSource {
public:
    explicit SaidAtOnce(std::vector<std::int16_t> sound)
        : sound(std::move(sound))
    {
    }
    bool Start(Deliver deliver, QString&) override
    {
        for (std::size_t at = 0; at < sound.size(); at += 320) // 20 ms a callback
            deliver(sound.data() + at, std::min<std::size_t>(320, sound.size() - at));
        return true;
    }
    bool IsAlive() const override { return true; }
    void Stop() override { }

private:
    std::vector<std::int16_t> sound;
};

TEST_F(SpeechRecognizerTest, AWordWaitingBehindAMinuteOfSoundWhileTheModelLoadsIsHeard)
{
    // GIVEN a microphone that says a word, then a minute of silence, all of
    // it before the model has loaded
    std::vector<std::int16_t> sound = Fixture("yellow");
    sound.insert(sound.end(), 16000 * 60, 0);
    sr.SetCaptureSource(std::make_unique<SaidAtOnce>(sound));
    const int grammar = sr.DefineResource(SpeechRecognizer::CommandGrammar, "start listening", kWords);

    // WHEN the recognizer listens to it
    ASSERT_TRUE(sr.EnableResource(SpeechRecognizer::CommandGrammar, grammar));
    ASSERT_FALSE(sr.IsLoaded()); // the sound has all come, the model not yet
    ASSERT_TRUE(ModelLoaded(sr));

    // THEN the word is judged once the model is there: none of the sound
    // waiting for it was dropped.
    EXPECT_TRUE(QTest::qWaitFor([this] { return !heard.empty(); }, 60000)); // generous: a busy machine
    sr.DisableResource(SpeechRecognizer::CommandGrammar, grammar);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].text, "yellow");
    EXPECT_TRUE(failures.isEmpty());
}

// A microphone that says the first half of a word and is then unplugged.
// The half ends in the middle of the word's sound, not of the fixture's
// pauses: a word that ended before the unplugging would rightly be heard.
class VanishingMicrophone : public CaptureSource {
public:
    explicit VanishingMicrophone(std::vector<std::int16_t> word)
    {
        std::size_t first = 0, last = word.size();
        while (first < last && std::abs(int(word[first])) < 1000)
            ++first;
        while (last > first && std::abs(int(word[last - 1])) < 1000)
            --last;
        sound.assign(word.begin(), word.begin() + long((first + last) / 2));
    }
    ~VanishingMicrophone() override { Stop(); }
    bool Start(Deliver deliver, QString&) override
    {
        talker = std::thread([this, deliver] {
            for (std::size_t at = 0; at < sound.size(); at += 1024)
                deliver(sound.data() + at, std::min<std::size_t>(1024, sound.size() - at));
            alive = false;
        });
        return true;
    }
    bool IsAlive() const override { return alive; }
    void Stop() override
    {
        if (talker.joinable())
            talker.join();
    }

private:
    std::vector<std::int16_t> sound;
    std::thread talker;
    std::atomic<bool> alive { true };
};

TEST_F(SpeechRecognizerTest, AMicrophoneThatVanishesMidWordStopsQuietlyWithAMessage)
{
    sr.SetCaptureSource(std::make_unique<VanishingMicrophone>(Fixture("computer")));
    const int grammar = sr.DefineResource(SpeechRecognizer::CommandGrammar, "start listening", kWords);
    ASSERT_TRUE(sr.EnableResource(SpeechRecognizer::CommandGrammar, grammar));
    EXPECT_TRUE(sr.IsListening());
    ASSERT_TRUE(ModelLoaded(sr));
    QElapsedTimer clock;
    clock.start();
    while (failures.isEmpty() && clock.elapsed() < 60000) // generous: a busy machine
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(failures, QStringList { "The microphone is no longer available." });
    EXPECT_FALSE(sr.IsListening());
    EXPECT_TRUE(heard.empty());
    // Switching off afterwards is quiet too.
    EXPECT_TRUE(sr.DisableResource(SpeechRecognizer::CommandGrammar, grammar));
    QCoreApplication::processEvents();
    EXPECT_EQ(failures.size(), 1);
}

TEST_F(SpeechRecognizerTest, EachWordUnderTheGrammarAndSilenceGivesNothing)
{
    const int grammar = sr.DefineResource(SpeechRecognizer::CommandGrammar, "start listening", kWords);
    qputenv("SDL_AUDIODRIVER", "dummy");
    sr.EnableResource(SpeechRecognizer::CommandGrammar, grammar);
    for (const char* word : { "ship", "banana", "computer", "window" }) {
        heard.clear();
        sr.Decode(Fixture(word));
        WaitFor(1, 20000);
        ASSERT_EQ(heard.size(), 1u) << word;
        EXPECT_EQ(heard[0].text, word);
    }
    heard.clear();
    sr.Decode(std::vector<std::int16_t>(16000 * 60, 0)); // a minute of silence
    WaitFor(1, 500);
    EXPECT_TRUE(heard.empty());
}

TEST_F(SpeechRecognizerTest, DefinitionsMadeWhileTheModelLoadsTakeEffectWhenItIsReady)
{
    // GIVEN a grammar and a voice command defined and enabled at once: the
    // model is still loading on its own thread, so nothing waited for it.
    qputenv("SDL_AUDIODRIVER", "dummy");
    const int grammar = sr.DefineResource(SpeechRecognizer::CommandGrammar, "start listening", kWords);
    const int command = sr.DefineResource(SpeechRecognizer::VoiceCommand, "Next Group", {}, 39);
    const int dictation = sr.DefineResource(SpeechRecognizer::Dictation, "text");
    EXPECT_FALSE(sr.IsLoaded());
    EXPECT_TRUE(sr.EnableResource(SpeechRecognizer::CommandGrammar, grammar));
    EXPECT_TRUE(sr.EnableResource(SpeechRecognizer::Dictation, dictation));
    EXPECT_TRUE(sr.IsResourceEnabled(SpeechRecognizer::CommandGrammar, grammar));
    // ... and one of them switched off again before the model is ready.
    EXPECT_TRUE(sr.EnableResource(SpeechRecognizer::VoiceCommand, command));
    EXPECT_TRUE(sr.DisableResource(SpeechRecognizer::VoiceCommand, command));

    // WHEN a word is heard (decoding waits for the load)
    sr.Decode(Fixture("banana"));
    WaitFor(1, 20000);

    // THEN the grammar defined before the load decides what was heard.
    EXPECT_TRUE(sr.IsLoaded());
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].text, "banana");
    EXPECT_TRUE(phrases.empty());
    EXPECT_TRUE(failures.isEmpty());
}

TEST_F(SpeechRecognizerTest, TenMinutesOfSilenceAndClippingNoiseEndQuietly)
{
    qputenv("SDL_AUDIODRIVER", "dummy");
    const int grammar = sr.DefineResource(SpeechRecognizer::CommandGrammar, "start listening", kWords);
    sr.EnableResource(SpeechRecognizer::CommandGrammar, grammar);
    // Ten minutes of silence: nothing is heard, and decoding returns.
    sr.Decode(std::vector<std::int16_t>(16000 * 600, 0));
    WaitFor(1, 500);
    EXPECT_TRUE(heard.empty());

    // Ten seconds of noise clipped at full scale: decoding returns, and
    // whatever the noise is taken for has a confidence in range.
    std::vector<std::int16_t> noise(16000 * 10);
    std::uint32_t state = 12345;
    for (std::int16_t& sample : noise) {
        state = state * 1664525u + 1013904223u;
        sample = (state >> 31) ? 32767 : -32768;
    }
    sr.Decode(noise);
    sr.Decode(std::vector<std::int16_t>(8000, 0));
    WaitFor(1, 500);
    for (const Heard& h : heard) {
        EXPECT_GE(h.confidence, 0.0);
        EXPECT_LE(h.confidence, 1.0);
    }
    // Recognition comes back at once: the first word said after it is heard.
    heard.clear();
    sr.Decode(Fixture("computer"));
    sr.Decode(std::vector<std::int16_t>(16000, 0));
    WaitFor(1, 60000);
    ASSERT_FALSE(heard.empty());
    EXPECT_EQ(heard.back().text, "computer");
    EXPECT_TRUE(failures.isEmpty());
}

TEST_F(SpeechRecognizerTest, SilenceNoiseAClickAndABreathGiveNoVerdictWhileAWordIsPractised)
{
    // GIVEN "book" practised under the vocabulary and the voice commands,
    // recognition just switched on (a microphone that says nothing: only
    // the sounds below are heard).
    sr.SetCaptureSource(std::make_unique<Mute>());
    const int grammar = sr.DefineResource(SpeechRecognizer::CommandGrammar, "start listening", kWords);
    const int command = sr.DefineResource(SpeechRecognizer::VoiceCommand, "Next Group", {}, 39);
    const int dictation = sr.DefineResource(SpeechRecognizer::Dictation, "text");
    for (auto [kind, id] : { std::pair(SpeechRecognizer::CommandGrammar, grammar),
             std::pair(SpeechRecognizer::VoiceCommand, command), std::pair(SpeechRecognizer::Dictation, dictation) })
        ASSERT_TRUE(sr.EnableResource(kind, id));
    sr.SetPractice("book", { "book", "yellow", "window" });

    // WHEN each sound without speech is heard, the first of them right
    // after switching on
    for (const test::NoSpeechSound& s : test::NoSpeechSounds()) {
        sr.Decode(s.samples);
        QCoreApplication::processEvents();
        EXPECT_TRUE(heard.empty() && phrases.empty() && texts.isEmpty())
            << s.name << " was heard as " << (heard.empty() ? "" : heard[0].text.toStdString());
        heard.clear();
        phrases.clear();
        texts.clear();
    }

    // THEN nothing was judged, and the word said next is heard as itself.
    sr.Decode(Fixture("book"));
    EXPECT_TRUE(QTest::qWaitFor([this] { return !heard.empty(); }, 30000));
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].text, "book");
    EXPECT_TRUE(failures.isEmpty());
}

TEST_F(SpeechRecognizerTest, ANeighbourOutsideTheVocabularyAndTheListIsHeardAsAnotherWord)
{
    // Neither the vocabulary nor the list holds "sheep".
    sr.SetCaptureSource(std::make_unique<Mute>());
    const int grammar = sr.DefineResource(SpeechRecognizer::CommandGrammar, "start listening", kWords);
    ASSERT_TRUE(sr.EnableResource(SpeechRecognizer::CommandGrammar, grammar));
    sr.SetPractice("ship", { "ship", "yellow", "banana", "computer" });
    for (const char* said : { "sheep", "ship" }) {
        heard.clear();
        sr.Decode(Fixture(said));
        EXPECT_TRUE(QTest::qWaitFor([this] { return !heard.empty(); }, 30000)) << said;
        ASSERT_EQ(heard.size(), 1u) << said;
        if (std::string(said) == "ship") {
            EXPECT_EQ(heard[0].text, "ship");
        } else {
            EXPECT_NE(heard[0].text, "ship");
        }
    }
}

TEST_F(SpeechRecognizerTest, APractisedCommandWordIsJudgedAsTheWordAndIsACommandOtherwise)
{
    // GIVEN the voice command "Enter" (the Enter key) and "next" in the vocabulary.
    sr.SetCaptureSource(std::make_unique<Mute>());
    std::vector<std::string> vocabulary = kWords;
    vocabulary.push_back("next");
    const int grammar = sr.DefineResource(SpeechRecognizer::CommandGrammar, "start listening", vocabulary);
    const int command = sr.DefineResource(SpeechRecognizer::VoiceCommand, "Enter", {}, 13);
    ASSERT_TRUE(sr.EnableResource(SpeechRecognizer::CommandGrammar, grammar));
    ASSERT_TRUE(sr.EnableResource(SpeechRecognizer::VoiceCommand, command));
    struct Case {
        const char* practised;
        const char* said;
        bool asCommand;
    } const cases[] = {
        { "enter", "enter", false }, // the practised word: judged
        { "", "enter", true }, // nothing practised: the command
        { "next", "next", false },
    };
    for (const Case& c : cases) {
        heard.clear();
        phrases.clear();
        sr.SetPractice(c.practised, { "ship", "yellow" });
        sr.Decode(Fixture(c.said));
        EXPECT_TRUE(QTest::qWaitFor([this] { return !heard.empty() || !phrases.empty(); }, 30000)) << c.said;
        if (c.asCommand) {
            ASSERT_EQ(phrases.size(), 1u) << c.said;
            EXPECT_EQ(phrases[0], std::make_pair(QString("enter"), 13));
            EXPECT_TRUE(heard.empty());
        } else {
            ASSERT_EQ(heard.size(), 1u) << c.practised;
            EXPECT_EQ(heard[0].text, c.said);
            EXPECT_TRUE(phrases.empty()) << c.practised;
        }
    }
}

TEST(SpeechRecognizerModel, NoModelMeansNoEngineAndNothingDefined)
{
    SpeechRecognizer sr(nullptr, "/nonexistent/model");
    EXPECT_EQ(sr.GetResourceCount(), 0);
    EXPECT_EQ(sr.DefineResource(SpeechRecognizer::CommandGrammar, "start listening", kWords), 0);
    EXPECT_FALSE(sr.EnableResource(SpeechRecognizer::CommandGrammar, 1));
    sr.Decode(std::vector<std::int16_t>(16000, 100));
}

} // namespace
