#include "core/platform/SpeechSynthesizer.h"

#include "core/platform/SoundPlayer.h"

#include <espeak-ng/speak_lib.h>

#include <QFutureWatcher>
#include <QPromise>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace sonorith {

namespace {

struct Word {
    std::int64_t frame = 0; // where it starts in the synthesised sound
    int codePoint = 0; // 0-based, in the text handed to espeak
    int length = 0; // in code points
};

} // namespace

struct SpeechSynthesizer::Job {
    std::shared_ptr<SoundPlayer> player;
    std::string utf8;
    int start = 0;
    int rate = 0;
    // QString index of every code point (and one past the last): espeak
    // counts code points, the editor counts UTF-16 units.
    std::vector<int> units;
    std::uint64_t sound = 0;
    std::atomic<bool> cancel { false };
    std::atomic<bool> done { false };
    // The worker waits here while it is far enough ahead of the device; a
    // cancel wakes it at once, so the next text never waits for a cut one.
    std::mutex waitMutex;
    std::condition_variable waitWake;
    void Cancel()
    {
        {
            std::lock_guard<std::mutex> lock(waitMutex);
            cancel = true;
        }
        waitWake.notify_all();
    }
    std::int64_t produced = 0; // worker only
    std::mutex mutex;
    std::deque<Word> words;
};

struct SpeechSynthesizer::Engine {
    // Both known once `ready` has finished.
    int rate = 0;
    QStringList voices;
    QFuture<void> ready;
    std::mutex mutex;
    std::condition_variable wake;
    std::shared_ptr<Job> next;
    std::shared_ptr<Job> running;

    Engine();
    void SetUp();
    void Run();
    static int Collect(short* wav, int count, espeak_EVENT* events);
    static std::shared_ptr<Engine> Shared();
};

std::shared_ptr<SpeechSynthesizer::Engine> SpeechSynthesizer::Engine::Shared()
{
    // One engine for the life of the process: espeak_Terminate waits for a
    // thread of espeak's own that never ends in synchronous mode, so the
    // engine is never torn down (and espeak cannot be set up twice anyway).
    static const std::shared_ptr<Engine> engine(new Engine, [](Engine*) {});
    return engine;
}

SpeechSynthesizer::Engine::Engine()
{
    // espeak-ng is set up on the worker that will speak, not on the caller's
    // thread: it looks for a sound device and reads its voices, which holds
    // a window's start-up for a tenth of a second or more.
    QPromise<void> promise;
    ready = promise.future();
    promise.start();
    // The worker waits for texts until the process ends.
    std::thread([this, promise = std::move(promise)]() mutable {
        SetUp();
        promise.finish();
        if (rate > 0)
            Run();
    }).detach();
}

void SpeechSynthesizer::Engine::SetUp()
{
    // Synchronous output: the samples come back through Collect, and the
    // program's own player plays them (espeak's own audio would bypass the
    // player, its device choice and its "one sound at a time").
    // Buffers of 20 ms: the first samples of a text reach the device once
    // its first buffer is made, so a long buffer would be heard late.
    rate = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 20, nullptr, espeakINITIALIZE_DONT_EXIT);
    if (rate <= 0)
        return;
    // espeak_TextToPhonemes and espeak_Synth misbehave with no voice set.
    if (espeak_SetVoiceByName("en-us") != EE_OK) {
        rate = 0;
        return;
    }
    espeak_SetSynthCallback(&Engine::Collect);
    for (const espeak_VOICE** v = espeak_ListVoices(nullptr); v && *v; ++v) {
        // languages: a priority byte, then the language name.
        const char* language = (*v)->languages ? (*v)->languages + 1 : "";
        if (language[0] == 'e' && language[1] == 'n' && (language[2] == 0 || language[2] == '-'))
            voices << QString::fromUtf8((*v)->name);
    }
    // Listing the voices reads every voice file, and espeak-ng reads the
    // data it speaks with on the first text it is given: one text nobody
    // hears (no job, so Collect drops its samples) does both now, so the
    // learner's first sentence starts as quickly as any later one.
    espeak_SetVoiceByName("en-us");
    static const char warmUp[] = "Hello, the quick brown fox.";
    espeak_Synth(warmUp, sizeof warmUp, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr, nullptr);
}

int SpeechSynthesizer::Engine::Collect(short* wav, int count, espeak_EVENT* events)
{
    Job* job = static_cast<Job*>(events ? events->user_data : nullptr);
    if (!job)
        return 0;
    for (espeak_EVENT* e = events; e->type != espeakEVENT_LIST_TERMINATED; ++e) {
        if (e->type != espeakEVENT_WORD)
            continue;
        std::lock_guard<std::mutex> lock(job->mutex);
        // espeak places the event at its time in the speech; it comes with
        // the buffer that holds it or an earlier one.
        job->words.push_back(
            Word { std::int64_t(e->audio_position) * job->rate / 1000, e->text_position - 1, e->length });
    }
    if (wav && count > 0) {
        if (!job->player->AppendSamples(job->sound, wav, count))
            job->Cancel(); // cut by another sound or stopped
        job->produced += count;
    }
    // Stay a few seconds ahead of the device: a long text is neither
    // synthesised whole into memory nor allowed to run the worker away.
    std::unique_lock<std::mutex> lock(job->waitMutex);
    while (!job->cancel && job->produced - job->player->PlayedFrames() > 3 * std::int64_t(job->rate))
        job->waitWake.wait_for(lock, std::chrono::milliseconds(20));
    return job->cancel ? 1 : 0;
}

void SpeechSynthesizer::Engine::Run()
{
    for (;;) {
        std::shared_ptr<Job> job;
        {
            std::unique_lock<std::mutex> lock(mutex);
            wake.wait(lock, [this] { return bool(next); });
            job = std::move(next);
            running = job;
        }
        if (!job->cancel) {
            espeak_Synth(job->utf8.c_str(), job->utf8.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8,
                nullptr, job.get());
        }
        if (!job->cancel)
            job->player->EndStream(job->sound);
        job->done = true;
        std::lock_guard<std::mutex> lock(mutex);
        running.reset();
    }
}

SpeechSynthesizer::SpeechSynthesizer(std::shared_ptr<SoundPlayer> player, QObject* parent)
    : QObject(parent)
    , m_player(std::move(player))
    , m_engine(Engine::Shared())
{
    m_poll.setInterval(10);
    connect(&m_poll, &QTimer::timeout, this, &SpeechSynthesizer::Poll);
    auto* watcher = new QFutureWatcher<void>(this);
    connect(watcher, &QFutureWatcher<void>::finished, this, [this, watcher] {
        watcher->deleteLater();
        emit VoicesFound(m_engine->voices);
    });
    watcher->setFuture(m_engine->ready);
}

SpeechSynthesizer::~SpeechSynthesizer()
{
    StopPlayback();
}

QStringList SpeechSynthesizer::Voices() const
{
    m_engine->ready.waitForFinished();
    return m_engine->voices;
}

bool SpeechSynthesizer::StartPlayback(const QString& text, int start)
{
    StopPlayback();
    m_engine->ready.waitForFinished();
    if (m_engine->rate <= 0 || !m_player)
        return false;
    auto job = std::make_shared<Job>();
    job->player = m_player;
    job->start = start;
    job->rate = m_engine->rate;
    // Control characters would be read out or taken as markup by some
    // voices; blanks keep every position where it was.
    QString clean = text;
    for (QChar& c : clean) {
        if (c.category() == QChar::Other_Control || c == QChar::LineSeparator
            || c == QChar::ParagraphSeparator)
            c = QLatin1Char(' ');
    }
    for (int i = 0; i < clean.size(); ++i) {
        job->units.push_back(i);
        if (clean.at(i).isHighSurrogate() && i + 1 < clean.size() && clean.at(i + 1).isLowSurrogate())
            ++i;
    }
    job->units.push_back(int(clean.size()));
    job->utf8 = clean.toStdString();
    if (job->utf8.empty() || !m_player->StartStream(m_engine->rate, 1, &job->sound))
        return false;
    {
        std::lock_guard<std::mutex> lock(m_engine->mutex);
        // A new playback cuts the one before, whoever started it: the worker
        // leaves a text another synthesiser gave it at once.
        if (m_engine->running)
            m_engine->running->Cancel();
        if (m_engine->next)
            m_engine->next->Cancel();
        m_engine->next = job;
    }
    m_engine->wake.notify_all();
    m_job = job;
    m_poll.start();
    return true;
}

void SpeechSynthesizer::StopPlayback()
{
    m_poll.stop();
    if (!m_job)
        return;
    m_job->Cancel();
    if (m_player && m_player->CurrentSound() == m_job->sound)
        m_player->Stop();
    m_job.reset();
}

bool SpeechSynthesizer::IsSpeaking() const
{
    return m_job && m_player && m_player->CurrentSound() == m_job->sound && m_player->IsPlaying();
}

void SpeechSynthesizer::Poll()
{
    const std::shared_ptr<Job> job = m_job;
    if (!job || m_player->CurrentSound() != job->sound) {
        // Cut by another sound: its words are no longer heard.
        if (job)
            job->Cancel();
        m_job.reset();
        m_poll.stop();
        return;
    }
    const std::int64_t played = m_player->PlayedFrames();
    std::vector<Word> heard;
    {
        std::lock_guard<std::mutex> lock(job->mutex);
        while (!job->words.empty() && job->words.front().frame <= played) {
            heard.push_back(job->words.front());
            job->words.pop_front();
        }
    }
    const int last = int(job->units.size()) - 1;
    for (const Word& w : heard) {
        if (job->start <= 0 || w.codePoint < 0 || w.codePoint >= last)
            continue;
        const int first = job->units[std::size_t(w.codePoint)];
        const int end = job->units[std::size_t(std::min(last, w.codePoint + std::max(w.length, 0)))];
        emit WordPosition(job->start + first, end - first);
        if (m_job != job)
            return; // a handler started or stopped speech
    }
    bool empty;
    {
        std::lock_guard<std::mutex> lock(job->mutex);
        empty = job->words.empty();
    }
    if (job->done && empty && !m_player->IsPlaying()) {
        m_job.reset();
        m_poll.stop();
    }
}

} // namespace sonorith
