// Speech: recognition's real-time factor under the full command grammar
// beside a five-word grammar over the same sound, per second of the sound and
// per second of speech in it (the sound is mostly the pauses between words);
// and text-to-speech from StartPlayback to the first samples at the device
// beside a recording's play call to its first samples (SDL's disk driver
// paces the device), min/median/max of 20 rounds each.
#include "core/platform/SoundPlayer.h"
#include "core/platform/SpeechRecognizer.h"
#include "core/platform/SpeechSynthesizer.h"
#include "core/speech/Vocabulary.h"

#include "support/WaveFiles.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtGlobal>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

std::vector<std::int16_t> Fixture(const char* word)
{
    QFile file(QString::fromUtf8(SONORITH_SPEECH_FIXTURES) + '/' + word + ".raw");
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    std::vector<std::int16_t> samples(std::size_t(bytes.size()) / 2);
    std::memcpy(samples.data(), bytes.constData(), samples.size() * 2);
    return samples;
}

// Seconds of speech in a 16 kHz sound: its 10 ms frames louder than the
// quiet between words.
double SpeechSeconds(const std::vector<std::int16_t>& sound)
{
    constexpr std::size_t kFrame = 160;
    std::size_t loud = 0;
    for (std::size_t at = 0; at + kFrame <= sound.size(); at += kFrame) {
        double energy = 0;
        for (std::size_t i = at; i < at + kFrame; ++i)
            energy += double(sound[i]) * sound[i];
        loud += energy / kFrame > 300.0 * 300.0;
    }
    return double(loud) * kFrame / 16000.0;
}

// Decodes the fixture words under a grammar; the counter "rtf" is decoding
// time over the sound's duration, "rtf_speech" over the speech in it.
void Decode(benchmark::State& state, const std::vector<std::string>& words)
{
    qputenv("SDL_AUDIODRIVER", "dummy");
    sonorith::SpeechRecognizer sr;
    if (sr.GetResourceCount() <= 0) {
        state.SkipWithError("pocketsphinx-en-us is not installed");
        return;
    }
    std::vector<std::int16_t> sound;
    for (const char* w : { "ship", "yellow", "banana", "computer", "window" }) {
        const auto samples = Fixture(w);
        sound.insert(sound.end(), samples.begin(), samples.end());
        sound.insert(sound.end(), 8000, 0); // half a second between words
    }
    if (sound.empty()) {
        state.SkipWithError("no fixtures: build the target speech_fixtures");
        return;
    }
    const int grammar
        = sr.DefineResource(sonorith::SpeechRecognizer::CommandGrammar, "start listening", words);
    sr.EnableResource(sonorith::SpeechRecognizer::CommandGrammar, grammar);
    sr.Decode(std::vector<std::int16_t>(1600, 0)); // waits for the model
    double seconds = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        sr.Decode(sound);
        seconds += std::chrono::duration<double>(Clock::now() - start).count();
    }
    QCoreApplication::processEvents(); // the results, dropped
    state.counters["rtf"] = seconds / (double(state.iterations()) * double(sound.size()) / 16000.0);
    const double speech = SpeechSeconds(sound);
    state.counters["speech_share"] = speech / (double(sound.size()) / 16000.0);
    state.counters["rtf_speech"] = speech > 0 ? seconds / (double(state.iterations()) * speech) : 0;
}

void BM_RecognitionSmallGrammar(benchmark::State& state)
{
    Decode(state, { "ship", "yellow", "banana", "computer", "window" });
}
BENCHMARK(BM_RecognitionSmallGrammar)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_RecognitionFullGrammar(benchmark::State& state)
{
    std::vector<std::string> entries;
    if (!sonorith::ReadVocabulary(SONORITH_PROGRAM_FOLDER "/sr_words.txt", entries)) {
        state.SkipWithError("no sr_words.txt in the build's program folder");
        return;
    }
    auto words = sonorith::VocabularyPhrases(entries);
    for (const char* w : { "ship", "yellow", "banana", "computer", "window" })
        words.push_back(w);
    Decode(state, words);
}
BENCHMARK(BM_RecognitionFullGrammar)->Unit(benchmark::kMillisecond)->Iterations(5);

struct Device {
    QTemporaryDir dir;
    std::string recording;
    std::shared_ptr<sonorith::SoundPlayer> player;
    Device()
    {
        qputenv("SDL_AUDIODRIVER", "disk");
        qputenv("SDL_DISKAUDIOFILE", dir.filePath("device.raw").toLocal8Bit());
        recording = dir.filePath("word.wav").toStdString();
        sonorith::test::WriteWav(recording, 22050, 1, sonorith::test::ToneThenSilence(22050, 1, 13000, 2000));
        player = std::make_shared<sonorith::SoundPlayer>();
    }
};

Device& TheDevice()
{
    static Device device;
    return device;
}

template <class Start> void ToFirstSamples(benchmark::State& state, Start start)
{
    Device& d = TheDevice();
    for (auto _ : state) {
        d.player->Stop();
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        const auto begin = Clock::now();
        if (!start()) {
            state.SkipWithError("no voice or no sound device");
            break;
        }
        while (d.player->PlayedFrames() == 0 && Clock::now() - begin < std::chrono::seconds(5))
            std::this_thread::yield();
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - begin).count());
    }
    d.player->Stop();
}

void BM_RecordingToFirstSamples(benchmark::State& state)
{
    ToFirstSamples(state, [] { return TheDevice().player->Play(TheDevice().recording); });
}
// Each start is timed alone, twenty times: the worst start is what a learner
// notices, so the minimum and maximum are reported beside the mean.
void WorstOfTwenty(benchmark::internal::Benchmark* b)
{
    const auto min = [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); };
    const auto max = [](const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); };
    b->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1)
        ->Repetitions(20)
        ->ComputeStatistics("min", min)
        ->ComputeStatistics("max", max)
        ->ReportAggregatesOnly(true);
}
BENCHMARK(BM_RecordingToFirstSamples)->Apply(WorstOfTwenty);

void BM_StartPlaybackToFirstSamples(benchmark::State& state)
{
    static sonorith::SpeechSynthesizer tts(TheDevice().player);
    // The engine starts on a thread of its own: the starts are timed once it is up.
    tts.Voices();
    const QString sentence = QStringLiteral("The quick brown fox jumps over the lazy dog every morning.");
    ToFirstSamples(state, [&] { return tts.StartPlayback(sentence, 1); });
    tts.StopPlayback();
}
BENCHMARK(BM_StartPlaybackToFirstSamples)->Apply(WorstOfTwenty);

} // namespace

namespace {

// Accuracy: 300 words of the vocabulary said by three espeak-ng voices at
// two speeds, judged right when the recognizer hears exactly the word;
// under a grammar of a word list of 150 words (the word's share of the 300)
// and under the full vocabulary. Counters are fractions of the 1,800 cases.
struct Spoken {
    std::string word;
    std::vector<std::int16_t> samples;
};

std::vector<Spoken> SpeakWords(const std::vector<std::string>& words, const QString& folder)
{
    std::vector<Spoken> spoken;
    const char* voices[] = { "en-us", "en", "en-us+f2" };
    for (const char* voice : voices) {
        for (const char* speed : { "140", "190" }) {
            for (const std::string& w : words) {
                const QString wav = folder + "/w.wav", raw = folder + "/w.raw";
                if (QProcess::execute(
                        "espeak-ng", { "-v", voice, "-s", speed, "-w", wav, QString::fromStdString(w) })
                        != 0
                    || QProcess::execute(
                           "sox", { wav, "-r", "16000", "-c", "1", "-b", "16", "-e", "signed-integer", raw })
                        != 0)
                    return {};
                QFile file(raw);
                file.open(QIODevice::ReadOnly);
                const QByteArray bytes = file.readAll();
                std::vector<std::int16_t> samples(std::size_t(bytes.size()) / 2);
                std::memcpy(samples.data(), bytes.constData(), samples.size() * 2);
                spoken.push_back({ w, std::move(samples) });
            }
        }
    }
    return spoken;
}

void BM_RecognitionAccuracy(benchmark::State& state)
{
    qputenv("SDL_AUDIODRIVER", "dummy");
    std::vector<std::string> entries;
    if (!sonorith::ReadVocabulary(SONORITH_PROGRAM_FOLDER "/sr_words.txt", entries)) {
        state.SkipWithError("no sr_words.txt in the build's program folder");
        return;
    }
    const std::vector<std::string> vocabulary = sonorith::VocabularyPhrases(entries);
    std::vector<std::string> words; // every n-th plain word: 300 of them
    for (std::size_t i = 0; i < vocabulary.size() && words.size() < 300; i += vocabulary.size() / 300)
        if (vocabulary[i].find_first_of(" '") == std::string::npos)
            words.push_back(vocabulary[i]);
    QTemporaryDir dir;
    const std::vector<Spoken> spoken = SpeakWords(words, dir.path());
    if (spoken.empty()) {
        state.SkipWithError("espeak-ng or sox failed");
        return;
    }
    sonorith::SpeechRecognizer sr;
    QString heard;
    QObject::connect(
        &sr, &sonorith::SpeechRecognizer::HasCommand, [&](const QString& text, double) { heard = text; });
    auto rightUnder
        = [&](const std::vector<std::string>& grammar, std::size_t firstWord, std::size_t lastWord) {
              const int id
                  = sr.DefineResource(sonorith::SpeechRecognizer::CommandGrammar, "start listening", grammar);
              sr.EnableResource(sonorith::SpeechRecognizer::CommandGrammar, id);
              int right = 0;
              for (const Spoken& s : spoken) {
                  const auto at = std::find(words.begin(), words.end(), s.word) - words.begin();
                  if (std::size_t(at) < firstWord || std::size_t(at) >= lastWord)
                      continue;
                  heard.clear();
                  sr.Decode(s.samples);
                  QCoreApplication::processEvents();
                  right += heard.toStdString() == s.word;
              }
              sr.DisableResource(sonorith::SpeechRecognizer::CommandGrammar, id);
              return right;
          };
    for (auto _ : state) {
        const std::size_t half = words.size() / 2;
        const int list = rightUnder({ words.begin(), words.begin() + long(half) }, 0, half)
            + rightUnder({ words.begin() + long(half), words.end() }, half, words.size());
        const int full = rightUnder(vocabulary, 0, words.size());
        state.counters["cases"] = double(spoken.size());
        state.counters["right_list_grammar"] = double(list) / double(spoken.size());
        state.counters["right_full_grammar"] = double(full) / double(spoken.size());
    }
}
BENCHMARK(BM_RecognitionAccuracy)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace
