#include "core/platform/SpeechRecognizer.h"

#include "core/platform/AudioSubsystem.h"
#include "core/platform/MicrophoneCapture.h"
#include "core/platform/PronouncingDictionary.h"
#include "core/platform/Resampler.h"

#include <SDL.h>
#include <pocketsphinx.h>
#include <sphinxbase/cmn.h>
#include <sphinxbase/fe.h>
#include <sphinxbase/feat.h>
#include <sphinxbase/ngram_model.h>

#include <QMetaObject>

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <limits>
#include <map>
#include <mutex>
#include <set>
#include <thread>
#include <unordered_map>

#ifndef SONORITH_POCKETSPHINX_MODELDIR
#define SONORITH_POCKETSPHINX_MODELDIR "/usr/share/pocketsphinx/model"
#endif

namespace sonorith {

namespace {

constexpr int kRate = 16000;

// The language model's weight in dictation, lower than the model's 6.5:
// the judging benchmark's 30 sentences (six espeak-ng voices) went from 78.7 %
// of their words right to 80.7 % (4: 79.2 %, 9: 62.9 %).
constexpr double kDictationWeight = 5.0;
// Frames (10 ms) of silence after which the decoder itself ends an utterance.
constexpr const char* kTrailingSilence = "50";
// The most captured sound that waits for the decoder: five minutes at 48 kHz
// (28 MB). Sound waits while the model loads, which takes most of a minute
// on a machine short of memory and busy with its disk, and whenever decoding
// falls behind; a word said meanwhile is judged late. Only a worker that far
// behind gives up the oldest sound, so that memory stays bounded.
constexpr std::size_t kMostWaitingSamples = std::size_t(48000) * 60 * 5;

// Without the judging's rules: every utterance is speech, ended by the
// decoder; the practice grammar holds the word, its list and the commands;
// what the decoder heard is reported as it heard it.
class PlainRules : public JudgingRules {
public:
    void StartUtterance() override { }
    void Hear(const std::int16_t*, std::size_t) override { }
    bool HoldsSpeech() const override { return true; }
    bool SpeechOver() const override { return false; }
    double Floor() const override { return 0; }
    std::vector<std::string> PracticeGrammar(const PracticeChoice& c) const override
    {
        std::vector<std::string> words = c.commands;
        words.push_back(c.word);
        words.insert(words.end(), c.list.begin(), c.list.end());
        return words;
    }
    HeardVerdict Judge(const HeardUtterance& heard, FurtherLooks&) const override
    {
        if (heard.text.empty())
            return {};
        if (heard.dictation)
            return { HeardVerdict::Text, heard.text };
        return { heard.commands.count(heard.text) ? HeardVerdict::Phrase : HeardVerdict::Command, heard.text,
            heard.margin > 45.0 ? 0.99 : 1.0 };
    }
};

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
    std::string search; // "", "command" (the vocabulary), "practice" or "dictation"
    bool dictationLoaded = false;
    bool dictationOn = false; // the dictation grammar is enabled
    // The model loads on `loader`; `loading` stays true until its decoders
    // are in place (or failed), and `loaded` is signalled then.
    std::thread loader;
    bool loading = false;
    std::condition_variable loaded;
    bool inUtterance = false;
    bool heardSpeech = false;
    std::unique_ptr<JudgingRules> rules = std::make_unique<PlainRules>();
    // Both decoders' cepstral means as they were when the utterance began:
    // sound that held no word does not get to shift them.
    std::vector<mfcc_t> meansBefore, loopMeansBefore;
    std::uint32_t noiseState = 1;
    std::map<std::string, int> keys; // voice command phrase -> key
    // The sound of the utterance under way, for a second pass under the
    // language model when it turns out to be more than one word.
    std::vector<std::int16_t> heardSound;
    std::size_t speechFrom = 0;
    // The speech within `heardSound`, with a little quiet either side: what
    // the second looks at a word decode again.
    std::size_t spokenFrom = 0, spokenTo = 0;

    // The practice: the word, its list, and from them the grammar's words.
    PronouncingDictionary dictionary; // loaded with the model
    std::unordered_map<std::string, int> ranks; // its words by how often the language model sees them
    std::string practiceWord;
    std::vector<std::string> practiceList;
    std::set<std::string> practiceForms; // the word and its homophones
    std::vector<std::string> grammarWords; // what the grammar now listens for
    std::string vocabularyRule, practiceRule, wordRule, othersRule; // the rules of the grammars built

    // Capture: the source's callback queues, the worker decodes.
    std::unique_ptr<CaptureSource> source;
    bool capturing = false;
    std::mutex queueMutex;
    std::condition_variable queued;
    std::deque<std::vector<std::int16_t>> queue;
    std::size_t queuedSamples = 0; // in `queue`
    std::atomic<bool> stop { false };
    std::thread worker;
    std::atomic<bool> listening { false };

    ~Impl();
    ps_decoder_t* Make(bool phoneLoop) const;
    void Reconfigure(); // decoderMutex held
    void Process(const std::int16_t* samples, std::size_t count); // decoderMutex held
    void StartUtterance(); // decoderMutex held
    void EndUtterance(); // decoderMutex held
    double Margin(int& firstFrame, int& lastFrame) const; // decoderMutex held
    std::vector<std::string> LoopPhones() const; // decoderMutex held
    std::string Dictate(); // decoderMutex held
    double Reconsider(std::string& text, int frames); // decoderMutex held
    void FindSpoken(); // decoderMutex held
    double Contest(std::string& other, const std::string& firstPass, int frames); // decoderMutex held
    void UtteranceMeans(std::vector<mfcc_t>& means); // decoderMutex held
    std::int64_t Score(const char* name, const std::vector<mfcc_t>& means, std::string& heard); // decoderMutex held
    void Emit(const HeardVerdict& verdict);
    class Looks;
    void StartLoading(); // decoderMutex held
    void Loaded(ps_decoder_t* words, ps_decoder_t* loop, bool dictation, PronouncingDictionary&& dict,
        std::unordered_map<std::string, int>&& wordRanks);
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
            "-logfn", "/dev/null", "-samprate", "16000", "-vad_postspeech", kTrailingSilence, nullptr);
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
    std::vector<std::string> alternatives, commands;
    bool dictation = false, grammar = false;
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
        grammar = grammar || r.kind == CommandGrammar;
        commands.push_back(r.text);
        alternatives.push_back(r.text);
        for (const std::string& w : r.words)
            alternatives.push_back(w);
    }
    // A phrase goes into a grammar only when the pronouncing dictionary
    // knows each of its words.
    const auto known = [this](const std::string& phrase) {
        bool all = !phrase.empty();
        std::size_t at = 0;
        while (all && at < phrase.size()) {
            const std::size_t blank = std::min(phrase.find(' ', at), phrase.size());
            const std::string word = phrase.substr(at, blank - at);
            char* pron = PlainWord(word) ? ps_lookup_word(decoder, word.c_str()) : nullptr;
            all = pron != nullptr;
            ckd_free(pron);
            at = blank + 1;
        }
        return all;
    };
    practiceForms.clear();
    if (grammar && !practiceWord.empty() && known(practiceWord)) {
        PracticeChoice choice;
        choice.word = practiceWord;
        choice.homophones = dictionary.Homophones(practiceWord);
        for (auto& [word, sound] : dictionary.NeighbourSounds(practiceWord)) {
            const auto rank = ranks.find(word);
            choice.neighbours.push_back({ word, dictionary.Spelled(sound),
                rank == ranks.end() ? std::numeric_limits<int>::max() : rank->second });
        }
        choice.list = practiceList;
        choice.commands = commands;
        choice.vocabulary.insert(alternatives.begin(), alternatives.end());
        practiceForms.insert(practiceWord);
        practiceForms.insert(choice.homophones.begin(), choice.homophones.end());
        alternatives = rules->PracticeGrammar(choice);
    }
    dictationOn = dictation && dictationLoaded;
    std::sort(alternatives.begin(), alternatives.end());
    alternatives.erase(std::unique(alternatives.begin(), alternatives.end()), alternatives.end());
    std::string rule;
    grammarWords.clear();
    for (const std::string& phrase : alternatives) {
        if (!known(phrase))
            continue;
        rule += (rule.empty() ? "" : " | ") + phrase;
        grammarWords.push_back(phrase);
    }
    if (!rule.empty()) {
        // The whole vocabulary's grammar takes a while to build: it is kept
        // and built again only when its words change, so that typing a word
        // (each letter a new practice) does not rebuild it.
        const bool narrow = !practiceForms.empty();
        if (narrow && practiceWord != wordRule) {
            const std::string single = "#JSGF V1.0;\ngrammar word;\npublic <word> = " + practiceWord + ";\n";
            wordRule = ps_set_jsgf_string(decoder, "word", single.c_str()) == 0 ? practiceWord : std::string();
        }
        if (narrow) {
            // Everything the grammar holds but the word: what the word is
            // held against when it is judged.
            std::string others;
            for (const std::string& w : grammarWords)
                if (w != practiceWord)
                    others += (others.empty() ? "" : " | ") + w;
            if (others != othersRule) {
                const std::string jsgf = "#JSGF V1.0;\ngrammar others;\npublic <others> = " + others + ";\n";
                othersRule = !others.empty() && ps_set_jsgf_string(decoder, "others", jsgf.c_str()) == 0
                    ? others
                    : std::string();
            }
        }
        const char* name = narrow ? "practice" : "command";
        std::string& built = narrow ? practiceRule : vocabularyRule;
        const std::string jsgf = "#JSGF V1.0;\ngrammar command;\npublic <command> = " + rule + ";\n";
        if (rule == built || ps_set_jsgf_string(decoder, name, jsgf.c_str()) == 0) {
            built = rule;
            ps_set_search(decoder, name);
            search = name;
            return;
        }
        built.clear();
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
    // Pieces of 20 ms, so the silence after speech is seen as it comes.
    const std::size_t piece = kRate / 50;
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
        rules->Hear(samples + at, n);
        ps_process_raw(decoder, floored, n, FALSE, FALSE);
        ps_process_raw(phones, floored, n, FALSE, FALSE);
        // The sound is kept from a little before speech began (the decoder
        // keeps as much), for a second pass over a sentence.
        heardSound.insert(heardSound.end(), floored, floored + n);
        const bool speech = ps_get_in_speech(decoder) != 0;
        if (!heardSpeech && !speech && heardSound.size() > std::size_t(kRate)) {
            heardSound.erase(heardSound.begin(), heardSound.end() - kRate / 2);
        } else if (heardSound.size() > std::size_t(kRate) * 30) {
            // Half a minute of speech without a pause: no sentence is that long.
            heardSound.erase(heardSound.begin(), heardSound.begin() + kRate * 10);
        }
        // The decoder's own end of speech waits for its noise estimate to
        // settle, most of a second after a word; the sound's level tells
        // sooner.
        if (speech)
            heardSpeech = true;
        if (heardSpeech && (!speech || rules->SpeechOver()))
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
    rules->StartUtterance();
    heardSound.clear();
}

void SpeechRecognizer::Impl::Emit(const HeardVerdict& verdict)
{
    const QString heard = QString::fromUtf8(verdict.text.c_str());
    const auto key = keys.find(verdict.text);
    if (verdict.kind == HeardVerdict::Phrase && key != keys.end()) {
        QMetaObject::invokeMethod(
            owner, [o = owner, heard, k = key->second] { emit o->HasPhrase(heard, k); },
            Qt::QueuedConnection);
    } else if (verdict.kind == HeardVerdict::Phrase || verdict.kind == HeardVerdict::Command) {
        QMetaObject::invokeMethod(
            owner, [o = owner, heard, c = verdict.confidence] { emit o->HasCommand(heard, c); },
            Qt::QueuedConnection);
    } else if (verdict.kind == HeardVerdict::Text) {
        QMetaObject::invokeMethod(
            owner, [o = owner, heard] { emit o->HasText(heard); }, Qt::QueuedConnection);
    }
}

// The further looks the rules may take at the utterance just heard: decodes
// of its sound again, on the decoding thread with decoderMutex held.
class SpeechRecognizer::Impl::Looks : public FurtherLooks {
public:
    Looks(Impl& impl, int frames)
        : impl(impl)
        , frames(frames)
    {
    }
    std::string Dictate() override { return impl.Dictate(); }
    double Reconsider(std::string& text) override
    {
        FindSpoken();
        return impl.Reconsider(text, frames);
    }
    double Contest(const std::string& firstPass) override
    {
        FindSpoken();
        std::string rival;
        return impl.Contest(rival, firstPass, frames);
    }

private:
    // The second looks decode the speech alone, found once an utterance.
    void FindSpoken()
    {
        if (!found)
            impl.FindSpoken();
        found = true;
    }
    Impl& impl;
    int frames;
    bool found = false;
};

void SpeechRecognizer::Impl::EndUtterance()
{
    ps_end_utt(decoder);
    ps_end_utt(phones);
    inUtterance = false;
    heardSpeech = false;
    std::int32_t score = 0;
    const char* hyp = ps_get_hyp(decoder, &score);
    std::string text = hyp ? hyp : "";
    if (!rules->HoldsSpeech()) {
        // Silence, a steady noise, a click or a breath: the decoder found a
        // word in it anyway, but nobody spoke, so nothing is judged. The
        // means go back to where they were, as after any sound that held
        // no word.
        cmn_live_set(ps_get_feat(decoder)->cmn_struct, meansBefore.data());
        cmn_live_set(ps_get_feat(phones)->cmn_struct, loopMeansBefore.data());
        return;
    }
    HeardUtterance heard;
    heard.text = std::move(text);
    heard.dictation = search == "dictation";
    heard.dictationOn = dictationOn;
    int first = -1, last = -1;
    if (!heard.dictation) {
        heard.sounds = LoopPhones();
        heard.margin = Margin(first, last);
        heard.framed = first >= 0;
    }
    heard.practised = practiceWord;
    heard.forms = practiceForms;
    for (const auto& [phrase, key] : keys)
        heard.commands.insert(phrase);
    if (!practiceForms.empty()) {
        heard.grammar = grammarWords;
        heard.dictionary = &dictionary;
    }
    Looks looks(*this, last - first + 1);
    const HeardVerdict verdict = rules->Judge(heard, looks);
    if (verdict.kind == HeardVerdict::Nothing) {
        // Noise or a cough: nothing the grammar holds. A burst of noise
        // would otherwise drag the means so far that the next word said
        // is normalised against the noise and lost.
        cmn_live_set(ps_get_feat(decoder)->cmn_struct, meansBefore.data());
        cmn_live_set(ps_get_feat(phones)->cmn_struct, loopMeansBefore.data());
        return;
    }
    Emit(verdict);
}

double SpeechRecognizer::Impl::Margin(int& first, int& last) const
{
    // Under a grammar the decoder's own probability is always 1. Instead the
    // words' acoustic score is set against a free phone loop's over the same
    // frames: the loop may take any sequence of English sounds, so it scores
    // at least as well, and the margin (natural log per frame) is small when
    // the sound fits the words and grows when it was forced onto them.
    first = -1;
    last = -1;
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
        return 1e9;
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
    // In the decoder's own log units per frame.
    return double(loop - words) / (last - first + 1);
}

std::vector<std::string> SpeechRecognizer::Impl::LoopPhones() const
{
    // What the free phone loop heard over the whole utterance (silences and
    // noises left out).
    std::vector<std::string> names;
    for (ps_seg_t* seg = ps_seg_iter(phones); seg; seg = ps_seg_next(seg)) {
        const std::string name = ps_seg_word(seg);
        if (name.empty() || name == "SIL" || name[0] == '+' || name[0] == '<' || name[0] == '[')
            continue;
        names.push_back(name);
    }
    return names;
}

void SpeechRecognizer::Impl::FindSpoken()
{
    // The quiet around the speech holds nothing to tell two words apart, and
    // decoding it again for each second look delays the verdict: a fifth of
    // a second is kept before the speech and 150 ms after it (a weak last
    // sound, the "f" of "off"). On the judging benchmark's tuning words this
    // brought the verdict a tenth sooner, and slightly more right words and
    // neighbours were judged as said.
    spokenFrom = 0;
    spokenTo = heardSound.size();
    bool found = false;
    const std::size_t piece = kRate / 50;
    for (std::size_t at = 0; at + piece <= heardSound.size(); at += piece) {
        double energy = 0;
        for (std::size_t i = at; i < at + piece; ++i)
            energy += double(heardSound[i]) * heardSound[i];
        // Above the sound's floor, and above the faint noise put under it.
        if (10.0 * std::log10(energy / double(piece) + 1.0) > std::max(rules->Floor(), 32.0) + 15.0) {
            if (!found)
                spokenFrom = at > std::size_t(kRate / 5) ? at - std::size_t(kRate / 5) : 0;
            found = true;
            spokenTo = std::min(heardSound.size(), at + piece + std::size_t(kRate * 3 / 20));
        }
    }
}

double SpeechRecognizer::Impl::Reconsider(std::string& text, int frames)
{
    // The utterance once more under the practised word alone and under the
    // whole grammar, both from the means as they are now, so that the two
    // scores differ by the words alone; `text` becomes the grammar's choice.
    // Returns how far the word alone scores below it, per frame of the words.
    if (wordRule != practiceWord)
        return std::numeric_limits<double>::infinity();
    std::vector<mfcc_t> means(std::size_t(ps_get_feat(decoder)->cepsize), 0);
    cmn_live_get(ps_get_feat(decoder)->cmn_struct, means.data());
    std::int64_t scores[2] = { 0, 0 };
    const char* searches[2] = { "word", search.c_str() };
    std::string heard[2];
    for (int i = 0; i < 2; ++i) {
        cmn_live_set(ps_get_feat(decoder)->cmn_struct, means.data());
        ps_set_search(decoder, searches[i]);
        ps_start_utt(decoder);
        ps_process_raw(decoder, heardSound.data() + spokenFrom, spokenTo - spokenFrom, FALSE, FALSE);
        ps_end_utt(decoder);
        // The sounds' own score: the grammar's odds of each word left out.
        std::int32_t total = 0;
        const char* hyp = ps_get_hyp(decoder, &total);
        heard[i] = hyp ? hyp : "";
        scores[i] = std::numeric_limits<std::int32_t>::min();
        if (heard[i].empty())
            continue;
        scores[i] = 0;
        for (ps_seg_t* seg = ps_seg_iter(decoder); seg; seg = ps_seg_next(seg)) {
            std::int32_t ascr = 0, lscr = 0, lback = 0;
            ps_seg_prob(seg, &ascr, &lscr, &lback);
            scores[i] += ascr;
        }
    }
    ps_set_search(decoder, search.c_str());
    cmn_live_set(ps_get_feat(decoder)->cmn_struct, means.data());
    if (!heard[1].empty())
        text = heard[1];
    if (heard[0].empty() || heard[1].empty())
        return std::numeric_limits<double>::infinity();
    return double(scores[1] - scores[0]) / std::max(1, frames);
}

void SpeechRecognizer::Impl::UtteranceMeans(std::vector<mfcc_t>& means)
{
    // The utterance's own cepstral mean. The decoder's means follow the
    // sound slowly (an utterance moves them a fifth of the way or less), and
    // after a change of speaker or room they are far from this one's: the
    // scores of two words a sound apart then differ by the mismatch as much
    // as by the sound.
    fe_t* fe = ps_get_fe(decoder);
    mfcc_t** cepstra = nullptr;
    int32 frames = 0;
    if (fe_start_utt(fe) < 0
        || fe_process_utt(fe, heardSound.data() + spokenFrom, heardSound.size() - spokenFrom, &cepstra, &frames) < 0
        || !cepstra) {
        return;
    }
    int32 rest = 0;
    std::vector<mfcc_t> last(means.size(), 0);
    fe_end_utt(fe, last.data(), &rest);
    if (frames > 0 && std::size_t(fe_get_output_size(fe)) == means.size()) {
        std::vector<double> sum(means.size(), 0.0);
        for (int32 f = 0; f < frames; ++f)
            for (std::size_t c = 0; c < means.size(); ++c)
                sum[c] += double(cepstra[f][c]);
        for (std::size_t c = 0; c < means.size(); ++c)
            means[c] = mfcc_t(sum[c] / frames);
    }
    fe_free_2d(cepstra);
}

std::int64_t SpeechRecognizer::Impl::Score(const char* name, const std::vector<mfcc_t>& means, std::string& heard)
{
    // The utterance once more under one search, from the given means; the
    // sounds' own score, the grammar's odds of each word left out.
    cmn_live_set(ps_get_feat(decoder)->cmn_struct, means.data());
    ps_set_search(decoder, name);
    ps_start_utt(decoder);
    ps_process_raw(decoder, heardSound.data() + spokenFrom, spokenTo - spokenFrom, FALSE, FALSE);
    ps_end_utt(decoder);
    std::int32_t total = 0;
    const char* hyp = ps_get_hyp(decoder, &total);
    heard = hyp ? hyp : "";
    std::int64_t score = 0;
    for (ps_seg_t* seg = ps_seg_iter(decoder); seg; seg = ps_seg_next(seg)) {
        std::int32_t ascr = 0, lscr = 0, lback = 0;
        ps_seg_prob(seg, &ascr, &lscr, &lback);
        score += ascr;
    }
    return score;
}

double SpeechRecognizer::Impl::Contest(std::string& other, const std::string& firstPass, int frames)
{
    // The word is held against the best other words: the grammar's choice
    // without it, and the first pass's. Each is decoded alone over the same
    // sound from the same means, so that the scores differ by the words
    // alone (in a grammar, the search lets a word's best path go early).
    // `other` becomes the best of them. Returns how far the word leads it,
    // in the decoder's log units a frame of one sound: the two differ in
    // little more than one sound, and a long word would otherwise dilute
    // that sound's difference.
    other.clear();
    if (wordRule != practiceWord || othersRule.empty())
        return std::numeric_limits<double>::quiet_NaN();
    std::vector<mfcc_t> kept(std::size_t(ps_get_feat(decoder)->cepsize), 0);
    cmn_live_get(ps_get_feat(decoder)->cmn_struct, kept.data());
    std::vector<mfcc_t> means = kept;
    UtteranceMeans(means);
    std::string heard;
    std::set<std::string> rivals;
    Score("others", means, heard);
    if (!heard.empty() && heard.find(' ') == std::string::npos)
        rivals.insert(heard);
    if (!firstPass.empty() && !practiceForms.count(firstPass) && firstPass.find(' ') == std::string::npos)
        rivals.insert(firstPass);
    const std::int64_t word = Score("word", means, heard);
    const bool wordFound = !heard.empty();
    std::int64_t best = std::numeric_limits<std::int64_t>::min();
    for (const std::string& rival : rivals) {
        const std::string jsgf = "#JSGF V1.0;\ngrammar rival;\npublic <rival> = " + rival + ";\n";
        if (ps_set_jsgf_string(decoder, "rival", jsgf.c_str()) != 0)
            continue;
        const std::int64_t score = Score("rival", means, heard);
        if (!heard.empty() && score > best) {
            best = score;
            other = rival;
        }
    }
    ps_set_search(decoder, search.c_str());
    cmn_live_set(ps_get_feat(decoder)->cmn_struct, kept.data());
    std::size_t sounds = 1;
    for (const auto& p : dictionary.Pronunciations(practiceWord))
        sounds = std::max(sounds, p.size());
    const double scale = double(sounds) / std::max(1, frames);
    if (!wordFound)
        return -std::numeric_limits<double>::infinity();
    if (other.empty())
        return std::numeric_limits<double>::infinity();
    return double(word - best) * scale;
}

std::string SpeechRecognizer::Impl::Dictate()
{
    // The same sound once more under the language model; the means are put
    // back afterwards, so the next word is normalised as if heard once.
    std::vector<mfcc_t> means(std::size_t(ps_get_feat(decoder)->cepsize), 0);
    cmn_live_get(ps_get_feat(decoder)->cmn_struct, means.data());
    ps_set_search(decoder, "dictation");
    ps_start_utt(decoder);
    ps_process_raw(decoder, heardSound.data(), heardSound.size(), FALSE, FALSE);
    ps_end_utt(decoder);
    std::int32_t score = 0;
    const char* hyp = ps_get_hyp(decoder, &score);
    std::string said = hyp ? hyp : "";
    ps_set_search(decoder, search.c_str());
    cmn_live_set(ps_get_feat(decoder)->cmn_struct, means.data());
    return said;
}

namespace {

// The default microphone through SDL's capture device.
class SdlMicrophone : public CaptureSource {
public:
    explicit SdlMicrophone(int rate)
        : rate(rate)
    {
    }
    ~SdlMicrophone() override { Stop(); }
    int Rate() const override { return obtained; }
    bool Start(Deliver deliver, QString& error) override
    {
        if (!subsystemUp) {
            if (!AudioSubsystem::Acquire()) {
                error = QString::fromUtf8(SDL_GetError());
                return false;
            }
            subsystemUp = true;
        }
        this->deliver = std::move(deliver);
        // The device's own rate, so that no converter of lesser quality
        // stands between it and ours.
        int want = rate;
        SDL_AudioSpec spec {};
        if (want <= 0)
            want = SDL_GetDefaultAudioInfo(nullptr, &spec, 1) == 0 && spec.freq > 0 ? spec.freq : kRate;
        // About 20 ms a callback at any rate.
        const Uint16 period = Uint16(want >= 32000 ? 1024 : 512);
        device = OpenMicrophone(want, period, &SdlMicrophone::Captured, this, &obtained);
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
            AudioSubsystem::Release();
        subsystemUp = false;
    }

private:
    static void SDLCALL Captured(void* user, Uint8* stream, int len)
    {
        static_cast<SdlMicrophone*>(user)->deliver(
            reinterpret_cast<const std::int16_t*>(stream), std::size_t(len) / sizeof(std::int16_t));
    }
    Deliver deliver;
    int rate = 0;
    int obtained = kRate;
    SDL_AudioDeviceID device = 0;
    bool subsystemUp = false;
};

} // namespace

void SpeechRecognizer::Impl::Captured(const std::int16_t* samples, std::size_t count)
{
    {
        std::lock_guard<std::mutex> lock(queueMutex);
        while (!queue.empty() && queuedSamples + count > kMostWaitingSamples) {
            queuedSamples -= queue.front().size();
            queue.pop_front();
        }
        queue.emplace_back(samples, samples + count);
        queuedSamples += count;
    }
    queued.notify_one();
}

bool SpeechRecognizer::Impl::StartCapture(QString& error)
{
    if (capturing)
        return true;
    if (!source)
        source = std::make_unique<SdlMicrophone>(0);
    stop = false;
    if (!source->Start(
            [this](const std::int16_t* samples, std::size_t count) { Captured(samples, count); }, error))
        return false;
    capturing = true;
    std::shared_ptr<Resampler> resampler;
    if (source->Rate() != kRate && source->Rate() > 0)
        resampler = std::make_shared<Resampler>(source->Rate(), kRate);
    worker = std::thread([this, resampler] {
        std::vector<std::int16_t> converted;
        auto lastLook = std::chrono::steady_clock::now();
        for (;;) {
            std::vector<std::int16_t> samples;
            {
                std::unique_lock<std::mutex> lock(queueMutex);
                queued.wait_for(
                    lock, std::chrono::milliseconds(200), [this] { return stop || !queue.empty(); });
                if (stop)
                    return;
                // A device that vanished may stop calling back, or (SDL's
                // own way once a device is gone) go on delivering silence:
                // it is asked whether it is still there either way.
                const auto now = std::chrono::steady_clock::now();
                const bool look = queue.empty() || now - lastLook >= std::chrono::milliseconds(250);
                if (look) {
                    lastLook = now;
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
                }
                if (queue.empty())
                    continue;
                samples = std::move(queue.front());
                queue.pop_front();
                queuedSamples -= samples.size();
            }
            // Sound heard while the model loads waits for it (the queue keeps
            // what comes meanwhile): the first word said is not lost.
            if (resampler) {
                converted.clear();
                resampler->Push(samples.data(), samples.size(), converted);
                samples.swap(converted);
            }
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
        queuedSamples = 0;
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

std::unique_ptr<CaptureSource> SpeechRecognizer::Microphone(int rate)
{
    return std::make_unique<SdlMicrophone>(rate);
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
        bool dictation = false;
        if (words) {
            cmd_ln_t* config = ps_get_config(words);
            const double weight = cmd_ln_float32_r(config, "-lw");
            cmd_ln_set_float32_r(config, "-lw", kDictationWeight);
            dictation = ps_set_lm_file(words, "dictation", (model + "/en-us/en-us.lm.bin").c_str()) == 0;
            cmd_ln_set_float32_r(config, "-lw", weight);
        }
        PronouncingDictionary dict;
        dict.Load(model + "/en-us/cmudict-en-us.dict");
        // How common each word of the dictionary is, by the language model's
        // own count: of the words said alike, the judging's rules let the
        // commonest name them in a grammar.
        std::unordered_map<std::string, int> wordRanks;
        if (ngram_model_t* lm = dictation ? ps_get_lm(words, "dictation") : nullptr) {
            std::vector<std::pair<std::int32_t, std::string>> scored;
            for (std::string& w : dict.Words()) {
                const std::int32_t id = ngram_wid(lm, w.c_str());
                if (id >= 0 && id != ngram_unknown_wid(lm))
                    scored.push_back({ -ngram_score(lm, w.c_str(), nullptr), std::move(w) });
            }
            std::sort(scored.begin(), scored.end());
            for (std::size_t i = 0; i < scored.size(); ++i)
                wordRanks.emplace(std::move(scored[i].second), int(i));
        }
        Loaded(words, loop, dictation, std::move(dict), std::move(wordRanks));
    });
}

void SpeechRecognizer::Impl::Loaded(ps_decoder_t* words, ps_decoder_t* loop, bool dictation,
    PronouncingDictionary&& dict, std::unordered_map<std::string, int>&& wordRanks)
{
    bool failed = false;
    {
        std::lock_guard<std::mutex> lock(decoderMutex);
        if (words && loop) {
            decoder = words;
            phones = loop;
            dictationLoaded = dictation;
            dictionary = std::move(dict);
            ranks = std::move(wordRanks);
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

void SpeechRecognizer::Decode(const std::vector<std::int16_t>& samples, bool endOfSound)
{
    std::unique_lock<std::mutex> lock(m->decoderMutex);
    m->loaded.wait(lock, [this] { return !m->loading; });
    if (!m->available || !m->decoder)
        return;
    m->Process(samples.data(), samples.size());
    if (endOfSound && m->inUtterance && m->heardSpeech)
        m->EndUtterance();
}

void SpeechRecognizer::SetPractice(const QString& word, const std::vector<std::string>& listWords)
{
    std::vector<std::string> list;
    for (const std::string& w : listWords)
        if (!w.empty())
            list.push_back(Lower(w));
    std::sort(list.begin(), list.end());
    list.erase(std::unique(list.begin(), list.end()), list.end());
    std::lock_guard<std::mutex> lock(m->decoderMutex);
    std::string practised = Lower(word.trimmed().toStdString());
    if (practised == m->practiceWord && list == m->practiceList)
        return;
    m->practiceWord = std::move(practised);
    m->practiceList = std::move(list);
    m->Reconfigure();
}

bool SpeechRecognizer::IsListening() const
{
    return m->listening;
}

void SpeechRecognizer::SetRules(std::unique_ptr<JudgingRules> rules)
{
    std::lock_guard<std::mutex> lock(m->decoderMutex);
    m->rules = rules ? std::move(rules) : std::make_unique<PlainRules>();
    m->Reconfigure();
}

void SpeechRecognizer::SetCaptureSource(std::unique_ptr<CaptureSource> source)
{
    m->StopCapture();
    m->source = std::move(source);
}

} // namespace sonorith

