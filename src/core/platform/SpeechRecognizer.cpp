#include "core/platform/SpeechRecognizer.h"

#include "core/platform/MicrophoneCapture.h"

#include <SDL.h>
#include <pocketsphinx.h>
#include <sphinxbase/cmn.h>
#include <sphinxbase/feat.h>

#include <QMetaObject>

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <map>
#include <mutex>
#include <thread>

#ifndef SONORITH_POCKETSPHINX_MODELDIR
#define SONORITH_POCKETSPHINX_MODELDIR "/usr/share/pocketsphinx/model"
#endif

namespace sonorith {

namespace {

constexpr int kRate = 16000;

struct Resource {
    SpeechRecognizer::Kind kind;
    std::string text; // lower case
    std::vector<std::string> words;
    int key = 0;
    bool enabled = false;
};

std::string Lower(std::string s)
{
    for (char& c : s)
        c = c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
    return s;
}

// A token JSGF takes as it stands: letters, apostrophes, inner hyphens.
bool PlainWord(const std::string& w)
{
    if (w.empty())
        return false;
    for (char c : w) {
        if (!((c >= 'a' && c <= 'z') || c == '\'' || c == '-'))
            return false;
    }
    return true;
}

} // namespace

struct SpeechRecognizer::Impl {
    SpeechRecognizer* owner = nullptr;
    std::string model;
    std::atomic<bool> available { false };
    QString captureError; // why the last enabling opened no microphone (caller's thread)

    // Guarded by decoderMutex: the decoders and what they listen for.
    mutable std::mutex decoderMutex;
    ps_decoder_t* decoder = nullptr;
    // A free phone loop over the same sound: the best any sound of English
    // could score. The grammar's score against it is the confidence.
    ps_decoder_t* phones = nullptr;
    std::map<int, Resource> resources;
    int lastId = 0;
    std::string search; // "", "command" or "dictation"
    bool dictationLoaded = false;
    // The model loads on `loader`; `loading` stays true until its decoders
    // are in place (or failed), and `loaded` is signalled then.
    std::thread loader;
    bool loading = false;
    std::condition_variable loaded;
    bool inUtterance = false;
    bool heardSpeech = false;
    // Both decoders' cepstral means as they were when the utterance began:
    // sound that held no word does not get to shift them.
    std::vector<mfcc_t> meansBefore, loopMeansBefore;
    std::uint32_t noiseState = 1;
    std::map<std::string, int> keys; // voice command phrase -> key

    // Capture: the source's callback queues, the worker decodes.
    std::unique_ptr<CaptureSource> source;
    bool capturing = false;
    std::mutex queueMutex;
    std::condition_variable queued;
    std::deque<std::vector<std::int16_t>> queue;
    std::atomic<bool> stop { false };
    std::thread worker;
    std::atomic<bool> listening { false };

    ~Impl();
    ps_decoder_t* Make(bool phoneLoop) const;
    void Reconfigure(); // decoderMutex held
    void Process(const std::int16_t* samples, std::size_t count); // decoderMutex held
    void StartUtterance(); // decoderMutex held
    void EndUtterance(); // decoderMutex held
    double Confidence() const; // decoderMutex held
    void StartLoading(); // decoderMutex held
    void Loaded(ps_decoder_t* words, ps_decoder_t* loop, bool dictation);
    bool StartCapture(QString& error);
    void StopCapture();
    void Captured(const std::int16_t* samples, std::size_t count);
};

ps_decoder_t* SpeechRecognizer::Impl::Make(bool phoneLoop) const
{
    const std::string hmm = model + "/en-us/en-us";
    const std::string dict = model + "/en-us/cmudict-en-us.dict";
    const std::string allphone = model + "/en-us/en-us-phone.lm.bin";
    // The words' decoder scores 16 Gaussians a frame instead of 4: words
    // said by espeak-ng's voices at two speeds under a 60-word grammar went
    // from 83 % to 88 % right, for twice its (small) cost.
    // The phone loop uses context-independent phones: with the model's
    // triphones it decodes about three times slower than real time (the
    // captured sound would pile up), with them about forty times faster.
    cmd_ln_t* config = phoneLoop
        ? cmd_ln_init(nullptr, ps_args(), TRUE, "-hmm", hmm.c_str(), "-allphone", allphone.c_str(),
            "-allphone_ci", "yes", "-logfn", "/dev/null", "-samprate", "16000", nullptr)
        : cmd_ln_init(nullptr, ps_args(), TRUE, "-hmm", hmm.c_str(), "-dict", dict.c_str(), "-topn", "16",
            "-logfn", "/dev/null", "-samprate", "16000", nullptr);
    if (!config)
        return nullptr;
    ps_decoder_t* ps = ps_init(config);
    cmd_ln_free_r(config);
    return ps;
}

SpeechRecognizer::Impl::~Impl()
{
    // A load cannot be cut short; the window closing during it waits for it.
    if (loader.joinable())
        loader.join();
    StopCapture();
    if (decoder)
        ps_free(decoder);
    if (phones)
        ps_free(phones);
}

void SpeechRecognizer::Impl::Reconfigure()
{
    if (!decoder || !phones) {
        search.clear(); // until the model is loaded; then this runs again
        return;
    }
    if (inUtterance) {
        ps_end_utt(decoder);
        ps_end_utt(phones);
        inUtterance = false;
    }
    std::vector<std::string> alternatives;
    bool dictation = false;
    keys.clear();
    for (const auto& [id, r] : resources) {
        if (!r.enabled)
            continue;
        if (r.kind == Dictation) {
            dictation = true;
            continue;
        }
        if (r.kind == VoiceCommand)
            keys[r.text] = r.key;
        alternatives.push_back(r.text);
        for (const std::string& w : r.words)
            alternatives.push_back(w);
    }
    // Only words the pronouncing dictionary knows can be in a grammar.
    std::sort(alternatives.begin(), alternatives.end());
    alternatives.erase(std::unique(alternatives.begin(), alternatives.end()), alternatives.end());
    std::string rule;
    for (const std::string& phrase : alternatives) {
        bool known = !phrase.empty();
        std::size_t at = 0;
        while (known && at < phrase.size()) {
            const std::size_t blank = std::min(phrase.find(' ', at), phrase.size());
            const std::string word = phrase.substr(at, blank - at);
            char* pron = PlainWord(word) ? ps_lookup_word(decoder, word.c_str()) : nullptr;
            known = pron != nullptr;
            ckd_free(pron);
            at = blank + 1;
        }
        if (known)
            rule += (rule.empty() ? "" : " | ") + phrase;
    }
    if (!rule.empty()) {
        const std::string jsgf = "#JSGF V1.0;\ngrammar command;\npublic <command> = " + rule + ";\n";
        if (ps_set_jsgf_string(decoder, "command", jsgf.c_str()) == 0) {
            ps_set_search(decoder, "command");
            search = "command";
            return;
        }
    }
    if (dictation) {
        if (dictationLoaded) {
            ps_set_search(decoder, "dictation");
            search = "dictation";
            return;
        }
    }
    search.clear();
}

void SpeechRecognizer::Impl::Process(const std::int16_t* samples, std::size_t count)
{
    if (search.empty())
        return;
    // Pieces of 100 ms, so silence after speech is seen soon after it starts.
    const std::size_t piece = kRate / 10;
    std::int16_t floored[piece];
    for (std::size_t at = 0; at < count; at += piece) {
        const std::size_t n = std::min(piece, count - at);
        if (!inUtterance)
            StartUtterance();
        // A faint noise floor under the sound (about -59 dBFS, below any
        // microphone's own hiss). Digital silence -- the gaps a noise gate
        // or echo canceller leaves, or the closure of a stop such as the
        // "p" of "development" -- has no energy at all; its features fall
        // far outside anything the model was trained on, the silence model
        // takes the rest of the word and a shorter word wins. Under a
        // grammar of 150 listed words this took the words said by three
        // voices at two speeds from 78 % to 92 % right.
        for (std::size_t i = 0; i < n; ++i) {
            noiseState = noiseState * 1664525u + 1013904223u;
            const int noise = int(noiseState >> 25) - 64; // -64..63: about 37 RMS
            floored[i] = std::int16_t(std::clamp(samples[at + i] + noise, -32768, 32767));
        }
        ps_process_raw(decoder, floored, n, FALSE, FALSE);
        ps_process_raw(phones, floored, n, FALSE, FALSE);
        const bool speech = ps_get_in_speech(decoder) != 0;
        if (speech)
            heardSpeech = true;
        else if (heardSpeech)
            EndUtterance();
    }
}

void SpeechRecognizer::Impl::StartUtterance()
{
    // The decoder normalises each utterance by cepstral means it keeps
    // learning from the sound it hears. Kept here so that an utterance that
    // turns out to hold no word can be forgotten.
    for (auto [ps, kept] : { std::pair(decoder, &meansBefore), std::pair(phones, &loopMeansBefore) }) {
        kept->assign(std::size_t(ps_get_feat(ps)->cepsize), 0);
        cmn_live_get(ps_get_feat(ps)->cmn_struct, kept->data());
    }
    ps_start_utt(decoder);
    ps_start_utt(phones);
    inUtterance = true;
    heardSpeech = false;
}

void SpeechRecognizer::Impl::EndUtterance()
{
    ps_end_utt(decoder);
    ps_end_utt(phones);
    inUtterance = false;
    heardSpeech = false;
    std::int32_t score = 0;
    const char* hyp = ps_get_hyp(decoder, &score);
    const std::string text = hyp ? hyp : "";
    if (text.empty()) {
        // Noise or a cough: nothing the grammar holds. A burst of noise
        // would otherwise drag the means so far that the next word said
        // is normalised against the noise and lost.
        cmn_live_set(ps_get_feat(decoder)->cmn_struct, meansBefore.data());
        cmn_live_set(ps_get_feat(phones)->cmn_struct, loopMeansBefore.data());
        return;
    }
    const QString heard = QString::fromUtf8(text.c_str());
    if (search == "command") {
        const double confidence = Confidence();
        const auto key = keys.find(text);
        if (key != keys.end()) {
            QMetaObject::invokeMethod(
                owner, [o = owner, heard, k = key->second] { emit o->HasPhrase(heard, k); },
                Qt::QueuedConnection);
            return;
        }
        QMetaObject::invokeMethod(
            owner, [o = owner, heard, confidence] { emit o->HasCommand(heard, confidence); },
            Qt::QueuedConnection);
    } else {
        QMetaObject::invokeMethod(
            owner, [o = owner, heard] { emit o->HasText(heard); }, Qt::QueuedConnection);
    }
}

double SpeechRecognizer::Impl::Confidence() const
{
    // Under a grammar the decoder's own probability is always 1. Instead the
    // words' acoustic score is set against a free phone loop's over the same
    // frames: the loop may take any sequence of English sounds, so it scores
    // at least as well, and the margin (natural log per frame) is small when
    // the sound fits the words and grows when it was forced onto them.
    int first = -1, last = -1;
    std::int64_t words = 0;
    for (ps_seg_t* seg = ps_seg_iter(decoder); seg; seg = ps_seg_next(seg)) {
        const std::string word = ps_seg_word(seg);
        if (word.empty() || word[0] == '<' || word[0] == '[')
            continue;
        int sf = 0, ef = 0;
        std::int32_t ascr = 0, lscr = 0, lback = 0;
        ps_seg_frames(seg, &sf, &ef);
        ps_seg_prob(seg, &ascr, &lscr, &lback);
        first = first < 0 ? sf : std::min(first, sf);
        last = std::max(last, ef);
        words += ascr;
    }
    if (first < 0)
        return 0.0;
    std::int64_t loop = 0;
    for (ps_seg_t* seg = ps_seg_iter(phones); seg; seg = ps_seg_next(seg)) {
        int sf = 0, ef = 0;
        std::int32_t ascr = 0, lscr = 0, lback = 0;
        ps_seg_frames(seg, &sf, &ef);
        if (ef < first || sf > last)
            continue;
        ps_seg_prob(seg, &ascr, &lscr, &lback);
        // A phone that straddles the words' edge counts for its share.
        const int inside = std::min(ef, last) - std::max(sf, first) + 1;
        loop += std::int64_t(ascr) * inside / std::max(1, ef - sf + 1);
    }
    // In the decoder's own log units per frame; a margin of 50 (about what
    // a word of another grammar forced onto one of a two-word grammar gives)
    // reads as a confidence of exp(-1).
    const double margin = double(loop - words) / (last - first + 1);
    return std::clamp(std::exp(-std::max(0.0, margin) / 50.0), 0.0, 1.0);
}

namespace {

// The default microphone through SDL's capture device.
class SdlMicrophone : public CaptureSource {
public:
    ~SdlMicrophone() override { Stop(); }
    bool Start(Deliver deliver, QString& error) override
    {
        if (!subsystemUp) {
            if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
                error = QString::fromUtf8(SDL_GetError());
                return false;
            }
            subsystemUp = true;
        }
        this->deliver = std::move(deliver);
        device = OpenMicrophone(kRate, 1024, &SdlMicrophone::Captured, this);
        if (!device) {
            error = QString::fromUtf8(SDL_GetError());
            return false;
        }
        SDL_PauseAudioDevice(device, 0);
        return true;
    }
    bool IsAlive() const override { return device && SDL_GetAudioDeviceStatus(device) != SDL_AUDIO_STOPPED; }
    void Stop() override
    {
        if (device)
            SDL_CloseAudioDevice(device); // no callback runs after this
        device = 0;
        if (subsystemUp)
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        subsystemUp = false;
    }

private:
    static void SDLCALL Captured(void* user, Uint8* stream, int len)
    {
        static_cast<SdlMicrophone*>(user)->deliver(
            reinterpret_cast<const std::int16_t*>(stream), std::size_t(len) / sizeof(std::int16_t));
    }
    Deliver deliver;
    SDL_AudioDeviceID device = 0;
    bool subsystemUp = false;
};

} // namespace

void SpeechRecognizer::Impl::Captured(const std::int16_t* samples, std::size_t count)
{
    {
        std::lock_guard<std::mutex> lock(queueMutex);
        // A worker that fell far behind (a very slow machine) drops the
        // oldest sound rather than growing without bound.
        if (queue.size() > 600)
            queue.pop_front();
        queue.emplace_back(samples, samples + count);
    }
    queued.notify_one();
}

bool SpeechRecognizer::Impl::StartCapture(QString& error)
{
    if (capturing)
        return true;
    if (!source)
        source = std::make_unique<SdlMicrophone>();
    stop = false;
    if (!source->Start(
            [this](const std::int16_t* samples, std::size_t count) { Captured(samples, count); }, error))
        return false;
    capturing = true;
    worker = std::thread([this] {
        for (;;) {
            std::vector<std::int16_t> samples;
            {
                std::unique_lock<std::mutex> lock(queueMutex);
                queued.wait_for(
                    lock, std::chrono::milliseconds(200), [this] { return stop || !queue.empty(); });
                if (stop)
                    return;
                if (queue.empty()) {
                    // No sound for a while: a device that vanished stops calling back.
                    if (!source->IsAlive()) {
                        listening = false;
                        QMetaObject::invokeMethod(
                            owner,
                            [o = owner] {
                                emit o->CaptureFailed(
                                    QStringLiteral("The microphone is no longer available."));
                            },
                            Qt::QueuedConnection);
                        return;
                    }
                    continue;
                }
                samples = std::move(queue.front());
                queue.pop_front();
            }
            // Sound heard while the model loads waits for it (the queue keeps
            // what comes meanwhile): the first word said is not lost.
            std::unique_lock<std::mutex> lock(decoderMutex);
            loaded.wait(lock, [this] { return !loading || stop; });
            Process(samples.data(), samples.size());
        }
    });
    listening = true;
    return true;
}

void SpeechRecognizer::Impl::StopCapture()
{
    {
        // First the worker learns to stop, so that it never takes the
        // source going below as a microphone that vanished.
        std::lock_guard<std::mutex> lock(queueMutex);
        stop = true;
    }
    queued.notify_all();
    if (capturing)
        source->Stop();
    capturing = false;
    {
        std::lock_guard<std::mutex> lock(queueMutex);
        queue.clear(); // also what came while stopping
    }
    {
        // A worker waiting for the model wakes to stop.
        std::lock_guard<std::mutex> lock(decoderMutex);
    }
    loaded.notify_all();
    if (worker.joinable())
        worker.join();
    listening = false;
}

std::string SpeechRecognizer::DefaultModelFolder()
{
    return SONORITH_POCKETSPHINX_MODELDIR;
}

SpeechRecognizer::SpeechRecognizer(QObject* parent, const std::string& modelFolder)
    : QObject(parent)
    , m(std::make_unique<Impl>())
{
    m->owner = this;
    m->model = modelFolder.empty() ? DefaultModelFolder() : modelFolder;
    namespace fs = std::filesystem;
    std::error_code error;
    const bool installed = fs::is_directory(fs::path(m->model) / "en-us" / "en-us", error)
        && fs::is_regular_file(fs::path(m->model) / "en-us" / "cmudict-en-us.dict", error);
    // The decoders are made at the first definition: loading the model
    // takes a while, and a window that never listens should not wait for it.
    m->available = installed;
}

void SpeechRecognizer::Impl::StartLoading()
{
    if (decoder || loading || loader.joinable())
        return;
    loading = true;
    loader = std::thread([this] {
        ps_decoder_t* words = Make(false);
        ps_decoder_t* loop = Make(true);
        // The language model of dictation is large: it loads here too, so
        // switching to dictation later never waits on the GUI thread.
        const bool dictation
            = words && ps_set_lm_file(words, "dictation", (model + "/en-us/en-us.lm.bin").c_str()) == 0;
        Loaded(words, loop, dictation);
    });
}

void SpeechRecognizer::Impl::Loaded(ps_decoder_t* words, ps_decoder_t* loop, bool dictation)
{
    bool failed = false;
    {
        std::lock_guard<std::mutex> lock(decoderMutex);
        if (words && loop) {
            decoder = words;
            phones = loop;
            dictationLoaded = dictation;
            Reconfigure();
        } else {
            if (words)
                ps_free(words);
            if (loop)
                ps_free(loop);
            failed = true;
            available = false;
        }
        loading = false;
    }
    loaded.notify_all();
    if (failed) {
        QMetaObject::invokeMethod(
            owner,
            [o = owner] {
                emit o->CaptureFailed(QStringLiteral(
                    "The speech recognition model could not be loaded. Please reinstall the package "
                    "pocketsphinx-en-us."));
            },
            Qt::QueuedConnection);
    }
}

SpeechRecognizer::~SpeechRecognizer() = default;

int SpeechRecognizer::GetResourceCount() const
{
    return m->available ? 1 : 0;
}

QString SpeechRecognizer::EngineName(int index) const
{
    return m->available && index == 0 ? QStringLiteral("PocketSphinx US English") : QString();
}

int SpeechRecognizer::DefineResource(
    Kind kind, const QString& text, const std::vector<std::string>& words, int key)
{
    if (!m->available)
        return 0;
    std::lock_guard<std::mutex> lock(m->decoderMutex);
    m->StartLoading();
    Resource r { kind, Lower(text.toStdString()), {}, key, false };
    for (const std::string& w : words)
        r.words.push_back(Lower(w));
    m->resources[++m->lastId] = std::move(r);
    return m->lastId;
}

bool SpeechRecognizer::EnableResource(Kind kind, int id)
{
    std::unique_lock<std::mutex> lock(m->decoderMutex);
    const auto r = m->resources.find(id);
    if (r == m->resources.end() || r->second.kind != kind)
        return false;
    if (!r->second.enabled) {
        r->second.enabled = true;
        m->Reconfigure();
    }
    lock.unlock();
    QString error;
    if (m->StartCapture(error)) {
        m->captureError.clear();
        return true;
    }
    // Nothing listens: the resource is not left on as if it did.
    lock.lock();
    if (const auto again = m->resources.find(id); again != m->resources.end() && again->second.enabled) {
        again->second.enabled = false;
        m->Reconfigure();
    }
    m->captureError = QStringLiteral("No microphone could be opened: %1").arg(error);
    return false;
}

QString SpeechRecognizer::CaptureError() const
{
    return m->captureError;
}

bool SpeechRecognizer::DisableResource(Kind kind, int id)
{
    bool anyEnabled = false;
    {
        std::lock_guard<std::mutex> lock(m->decoderMutex);
        const auto r = m->resources.find(id);
        if (r == m->resources.end() || r->second.kind != kind)
            return false;
        if (r->second.enabled) {
            r->second.enabled = false;
            m->Reconfigure();
        }
        for (const auto& [other, resource] : m->resources)
            anyEnabled = anyEnabled || resource.enabled;
    }
    if (!anyEnabled)
        m->StopCapture();
    return true;
}

bool SpeechRecognizer::IsLoaded() const
{
    std::lock_guard<std::mutex> lock(m->decoderMutex);
    return m->decoder && m->phones;
}

bool SpeechRecognizer::IsResourceEnabled(Kind kind, int id) const
{
    std::lock_guard<std::mutex> lock(m->decoderMutex);
    const auto r = m->resources.find(id);
    return r != m->resources.end() && r->second.kind == kind && r->second.enabled;
}

void SpeechRecognizer::Decode(const std::vector<std::int16_t>& samples)
{
    std::unique_lock<std::mutex> lock(m->decoderMutex);
    m->loaded.wait(lock, [this] { return !m->loading; });
    if (!m->available || !m->decoder)
        return;
    m->Process(samples.data(), samples.size());
    if (m->inUtterance && m->heardSpeech)
        m->EndUtterance();
}

bool SpeechRecognizer::IsListening() const
{
    return m->listening;
}

void SpeechRecognizer::SetCaptureSource(std::unique_ptr<CaptureSource> source)
{
    m->StopCapture();
    m->source = std::move(source);
}

} // namespace sonorith
