// Judging: how often the recognizer, listening for a practised word as the
// program does, hears a right word as right and a minimal-pair neighbour as
// wrong; sentences through the dictation event; the time from the end of
// speech to the verdict; decoding's real-time factor on one core.
//
// 300 words drawn with a fixed seed from the shipped word lists, each said
// by the program's own recording and by six espeak-ng voices, then the same
// words with a neighbour said instead. The first 200 drawn are the words the
// thresholds were tuned on; the last 100 are reported on their own.
// An optional argument takes fewer words, for a quick look, and a second
// one another number of sentences (0 to 30; by default a tenth of the words).
#include "core/platform/PronouncingDictionary.h"
#include "core/platform/Resampler.h"
#include "core/platform/SpeechRecognizer.h"

#include <espeak-ng/speak_lib.h>
#include <pocketsphinx.h>
#include <sndfile.h>

#include <QCoreApplication>
#include <QDir>
#include <QString>
#include <QtGlobal>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <sstream>

using namespace sonorith;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kRate = 16000;

struct Voice {
    const char* name;
    int speed;
};
// Male and female variants, American and British, at two speeds.
const Voice kVoices[] = { { "en-us", 150 }, { "en-us+f2", 190 }, { "en-gb", 190 }, { "en-gb+f4", 150 },
    { "en-us+m3", 190 }, { "en-us+f5", 150 } };

const char* const kSentences[] = { "the cat sat on the mat", "i like to read a good book",
    "she went to the shop to buy some bread", "we can play in the park after school",
    "my brother has a red car", "please open the window", "the sun is very hot today",
    "he drinks a cup of coffee every morning", "they live in a small house near the river",
    "can you help me find my keys", "the children are playing with a ball",
    "it is time to go home", "she wrote a long letter to her friend",
    "the dog runs fast in the field", "i need to finish my work before dinner",
    "the train leaves at nine o'clock", "we had fish and rice for lunch",
    "the teacher asked a simple question", "my mother likes green tea",
    "there are many birds in the tree", "he forgot his phone at the office",
    "you should drink more water", "the movie was long but very good", "the store opens at ten",
    "our team won the game last night", "she sings a song every evening",
    "the weather will be cold tomorrow", "i want to learn to speak english well",
    "the book is on the table", "he walked to the station in the rain" };

std::vector<std::int16_t>* g_sink = nullptr;

int Collect(short* wav, int count, espeak_EVENT*)
{
    if (wav && count > 0)
        g_sink->insert(g_sink->end(), wav, wav + count);
    return 0;
}

int g_espeakRate = 0;

std::vector<std::int16_t> ToRecognizerRate(const std::vector<std::int16_t>& sound, int rate)
{
    std::vector<std::int16_t> out;
    Resampler r(rate, kRate);
    std::vector<std::int16_t> padded = sound;
    padded.insert(padded.end(), std::size_t(rate / 10), 0); // what the filter holds back
    r.Push(padded.data(), padded.size(), out);
    return out;
}

std::vector<std::int16_t> Speak(const Voice& v, const std::string& text)
{
    std::vector<std::int16_t> sound;
    g_sink = &sound;
    espeak_SetVoiceByName(v.name);
    espeak_SetParameter(espeakRATE, v.speed, 0);
    espeak_Synth(text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr, nullptr);
    espeak_Synchronize();
    return ToRecognizerRate(sound, g_espeakRate);
}

std::vector<std::int16_t> Recording(const std::string& folder, const std::string& word)
{
    for (const char* sub : { "BasicWords", "AdvancedWords" }) {
        SF_INFO info {};
        const std::string path = folder + "/" + sub + "/" + word + ".wav";
        SNDFILE* f = sf_open(path.c_str(), SFM_READ, &info);
        if (!f)
            continue;
        std::vector<std::int16_t> frames(std::size_t(info.frames * info.channels));
        sf_readf_short(f, frames.data(), info.frames);
        sf_close(f);
        std::vector<std::int16_t> mono;
        for (std::size_t i = 0; i < frames.size(); i += std::size_t(info.channels))
            mono.push_back(frames[i]);
        return ToRecognizerRate(mono, info.samplerate);
    }
    return {};
}

std::vector<std::string> ReadWords(const std::string& path)
{
    std::vector<std::string> words;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        line = line.substr(0, line.find_first_of("+\t\r "));
        std::transform(line.begin(), line.end(), line.begin(), [](unsigned char c) { return char(std::tolower(c)); });
        if (!line.empty() && line.find_first_not_of("abcdefghijklmnopqrstuvwxyz") == std::string::npos)
            words.push_back(line);
    }
    return words;
}

// Enabling opens a microphone; this one never says anything, so that only
// the benchmark's own sound is decoded (the dummy driver's silence would
// come between its pieces).
class Mute : public CaptureSource {
public:
    bool Start(Deliver, QString&) override { return true; }
    bool IsAlive() const override { return true; }
    void Stop() override { }
};

struct Verdict {
    bool any = false;
    bool text = false; // through the dictation event
    std::string heard;
    double confidence = 0;
    double latencyMs = 0;
};

struct Listener {
    SpeechRecognizer& sr;
    double decodeSeconds = 0;
    double soundSeconds = 0;
    Verdict last;
    bool fresh = false;

    // Feeds the sound in 20 ms pieces as a microphone would and notes when
    // the first verdict came, counted from `speechEnd` (in samples).
    Verdict Listen(const std::vector<std::int16_t>& sound, std::size_t speechEnd)
    {
        fresh = false;
        Verdict v;
        const std::size_t piece = kRate / 50;
        for (std::size_t at = 0; at <= sound.size(); at += piece) {
            const bool end = at + piece >= sound.size();
            const std::vector<std::int16_t> part(
                sound.begin() + long(std::min(at, sound.size())), sound.begin() + long(std::min(at + piece, sound.size())));
            const auto start = Clock::now();
            sr.Decode(part, end);
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
            const double took = std::chrono::duration<double>(Clock::now() - start).count();
            decodeSeconds += took;
            if (fresh && !v.any) {
                v = last;
                v.any = true;
                v.latencyMs = (double(std::min(at + piece, sound.size())) - double(speechEnd)) * 1000.0 / kRate
                    + took * 1000.0;
            }
            if (end)
                break;
        }
        soundSeconds += double(sound.size()) / kRate;
        return v;
    }
};

// Pads a spoken sound with silence on both sides; `speechEnd` is where the
// sound last rose above a faint level.
std::vector<std::int16_t> Padded(const std::vector<std::int16_t>& spoken, std::size_t& speechEnd)
{
    std::vector<std::int16_t> sound(std::size_t(kRate * 3 / 10), 0);
    sound.insert(sound.end(), spoken.begin(), spoken.end());
    speechEnd = sound.size();
    while (speechEnd > 0 && std::abs(int(sound[speechEnd - 1])) < 300)
        --speechEnd;
    sound.insert(sound.end(), std::size_t(kRate * 8 / 10), 0);
    return sound;
}

std::vector<std::string> Split(const std::string& text)
{
    std::istringstream in(text);
    std::vector<std::string> words;
    std::string w;
    while (in >> w)
        words.push_back(w);
    return words;
}

// Words of `ref` found in order in `hyp` (the longest common subsequence).
int WordsRight(const std::vector<std::string>& ref, const std::vector<std::string>& hyp)
{
    std::vector<std::vector<int>> t(ref.size() + 1, std::vector<int>(hyp.size() + 1, 0));
    for (std::size_t i = 1; i <= ref.size(); ++i)
        for (std::size_t j = 1; j <= hyp.size(); ++j)
            t[i][j] = ref[i - 1] == hyp[j - 1] ? t[i - 1][j - 1] + 1 : std::max(t[i - 1][j], t[i][j - 1]);
    return t[ref.size()][hyp.size()];
}

struct Tally {
    int cases = 0, right = 0, sure = 0;
    void Add(bool ok, bool fullySure)
    {
        ++cases;
        right += ok;
        sure += ok && fullySure;
    }
    double Percent() const { return cases ? 100.0 * right / cases : 0.0; }
};

// The floor the real-time factor is set against, measured in the same run:
// a bare decoder with the model's stock settings, under a grammar of the
// same words, decoding the same sound once.
struct BareDecoder {
    ps_decoder_t* ps = nullptr;
    double seconds = 0;
    int grammars = 0;

    BareDecoder()
    {
        const std::string model = SpeechRecognizer::DefaultModelFolder() + "/en-us/";
        cmd_ln_t* config = cmd_ln_init(nullptr, ps_args(), TRUE, "-hmm", (model + "en-us").c_str(), "-dict",
            (model + "cmudict-en-us.dict").c_str(), "-logfn", "/dev/null", nullptr);
        if (config) {
            ps = ps_init(config);
            cmd_ln_free_r(config);
        }
    }
    ~BareDecoder()
    {
        if (ps)
            ps_free(ps);
    }
    void Listen(const std::vector<std::string>& words)
    {
        std::string rule;
        for (const std::string& w : words)
            rule += (rule.empty() ? "" : " | ") + w;
        const std::string name = "g" + std::to_string(++grammars);
        const std::string jsgf = "#JSGF V1.0;\ngrammar g;\npublic <g> = " + rule + ";\n";
        if (ps && ps_set_jsgf_string(ps, name.c_str(), jsgf.c_str()) == 0)
            ps_set_search(ps, name.c_str());
    }
    void Decode(const std::vector<std::int16_t>& sound)
    {
        if (!ps)
            return;
        const auto start = Clock::now();
        ps_start_utt(ps);
        ps_process_raw(ps, sound.data(), sound.size(), FALSE, FALSE);
        ps_end_utt(ps);
        seconds += std::chrono::duration<double>(Clock::now() - start).count();
    }
};

} // namespace

int main(int argc, char** argv)
{
    qputenv("SDL_AUDIODRIVER", "dummy");
    QCoreApplication app(argc, argv);
    const std::size_t wanted = argc > 1 ? std::size_t(std::max(1, std::atoi(argv[1]))) : 300;
    const std::string folder = SONORITH_PROGRAM_FOLDER;

    // The shipped lists: the words practised are drawn from them.
    std::vector<std::string> listed;
    std::set<std::string> real; // the words a neighbour is drawn from
    for (const QString& list : QDir(QString::fromStdString(folder)).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        for (const char* name : { "Intermediate.lst", "Advanced.lst" }) {
            const auto words = ReadWords(folder + "/" + list.toStdString() + "/" + name);
            real.insert(words.begin(), words.end());
            if (listed.empty() && std::string(name) == "Intermediate.lst")
                listed = words;
        }
    }
    for (const std::string& w : ReadWords(folder + "/sr_words.txt"))
        real.insert(w);
    PronouncingDictionary dict;
    if (listed.empty() || !dict.Load(SpeechRecognizer::DefaultModelFolder() + "/en-us/cmudict-en-us.dict")) {
        std::fprintf(stderr, "no shipped word lists in %s or no pronouncing dictionary\n", folder.c_str());
        return 1;
    }
    std::sort(listed.begin(), listed.end());
    listed.erase(std::unique(listed.begin(), listed.end()), listed.end());

    std::mt19937 random(20261215);
    std::shuffle(listed.begin(), listed.end(), random);
    struct Item {
        std::string word, neighbour;
        std::set<std::string> forms; // the word and its homophones
    };
    std::vector<Item> items;
    for (const std::string& w : listed) {
        if (items.size() >= wanted)
            break;
        std::vector<std::string> neighbours;
        for (const std::string& n : dict.Neighbours(w))
            if (real.count(n))
                neighbours.push_back(n);
        if (neighbours.empty())
            continue;
        Item item { w, neighbours[random() % neighbours.size()], { w } };
        for (const std::string& h : dict.Homophones(w))
            item.forms.insert(h);
        items.push_back(std::move(item));
    }
    const std::size_t tuned = items.size() * 2 / 3;

    g_espeakRate = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, 0);
    if (g_espeakRate <= 0) {
        std::fprintf(stderr, "espeak-ng cannot be initialised\n");
        return 1;
    }
    espeak_SetSynthCallback(Collect);

    SpeechRecognizer sr;
    if (sr.GetResourceCount() <= 0) {
        std::fprintf(stderr, "pocketsphinx-en-us is not installed\n");
        return 1;
    }
    sr.SetCaptureSource(std::make_unique<Mute>());
    Listener listener { sr };
    QObject::connect(&sr, &SpeechRecognizer::HasCommand, [&](const QString& text, double confidence) {
        listener.last = { true, false, text.toStdString(), confidence, 0 };
        listener.fresh = true;
    });
    QObject::connect(&sr, &SpeechRecognizer::HasText, [&](const QString& text) {
        listener.last = { true, true, text.toStdString(), 1.0, 0 };
        listener.fresh = true;
    });
    // As the program defines and enables them.
    const std::vector<std::string> vocabulary = ReadWords(folder + "/sr_words.txt");
    const int dictation = sr.DefineResource(SpeechRecognizer::Dictation, "text");
    const int grammar = sr.DefineResource(SpeechRecognizer::CommandGrammar, "Start Listening", vocabulary);
    sr.EnableResource(SpeechRecognizer::CommandGrammar, grammar);
    sr.EnableResource(SpeechRecognizer::Dictation, dictation);
    for (const auto& [phrase, key] : { std::pair("Last Group", 37), std::pair("Next Group", 39), std::pair("Enter", 13) })
        sr.EnableResource(SpeechRecognizer::VoiceCommand, sr.DefineResource(SpeechRecognizer::VoiceCommand, phrase, {}, key));
    sr.Decode(std::vector<std::int16_t>(1600, 0)); // waits for the model

    BareDecoder bare;
    Tally right[2], neighbour[2];
    std::vector<double> latencies;
    int neighbourSure = 0;
    std::map<std::string, int> perSpeakerRight;
    const int speakers = int(std::size(kVoices)) + 1;
    // SONORITH_BENCH_PART="k/n" measures only every n-th word from the k-th
    // (and the sentences only in part 0), so that parts can run side by side.
    std::size_t partOf = 1, partIs = 0;
    if (const char* part = std::getenv("SONORITH_BENCH_PART"))
        std::sscanf(part, "%zu/%zu", &partIs, &partOf);
    partOf = std::max<std::size_t>(1, partOf);
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i % partOf != partIs)
            continue;
        const Item& item = items[i];
        // The list the word is practised in: it and 19 other drawn words.
        std::vector<std::string> list { item.word };
        for (std::size_t k = 1; k < 20; ++k)
            list.push_back(items[(i + k * 7) % items.size()].word);
        sr.SetPractice(QString::fromStdString(item.word), list);
        std::vector<std::string> heardFor = list;
        heardFor.push_back(item.neighbour);
        bare.Listen(heardFor);
        const int part = i < tuned ? 0 : 1;
        for (int s = 0; s < speakers; ++s) {
            for (const bool sayNeighbour : { false, true }) {
                const std::string said = sayNeighbour ? item.neighbour : item.word;
                const auto spoken = s == 0 ? Recording(folder, said) : Speak(kVoices[s - 1], said);
                if (spoken.empty())
                    continue;
                std::size_t speechEnd = 0;
                const auto sound = Padded(spoken, speechEnd);
                const Verdict v = listener.Listen(sound, speechEnd);
                bare.Decode(sound);
                const bool judgedRight = v.any && item.forms.count(v.heard);
                if (v.any)
                    latencies.push_back(v.latencyMs);
                if (std::getenv("SONORITH_BENCH_TRACE"))
                    std::fprintf(stderr, "%s %d %s said=%s heard=%s conf=%.3f lat=%.0f\n", part ? "held" : "tune", s,
                        item.word.c_str(), said.c_str(), v.any ? v.heard.c_str() : "-", v.confidence, v.latencyMs);
                if (!sayNeighbour) {
                    right[part].Add(judgedRight, v.confidence >= 1.0);
                    perSpeakerRight[s == 0 ? "recording" : kVoices[s - 1].name] += judgedRight;
                } else {
                    neighbour[part].Add(v.any && !judgedRight, false);
                    neighbourSure += judgedRight && v.confidence >= 1.0;
                }
            }
        }
    }

    const double wordSeconds = listener.decodeSeconds;
    const double wordsSound = listener.soundSeconds;
    // Sentences, while a word is being practised, by each voice.
    sr.SetPractice(QString::fromStdString(items.front().word), { items.front().word });
    int sentenceWords = 0, sentenceWordsRight = 0, sentencesAsText = 0, sentences = 0;
    const std::size_t sentenceCount = std::min<std::size_t>(std::size(kSentences),
        argc > 2 ? std::size_t(std::max(0, std::atoi(argv[2]))) : std::max<std::size_t>(3, wanted / 10));
    for (std::size_t k = 0; k < (partIs == 0 ? sentenceCount : 0); ++k) {
        const Voice& voice = kVoices[k % std::size(kVoices)];
        const auto spoken = Speak(voice, kSentences[k]);
        std::size_t speechEnd = 0;
        // Everything heard until the silence after it.
        std::string heard;
        bool asText = false;
        const auto sound = Padded(spoken, speechEnd);
        listener.fresh = false;
        const std::size_t piece = kRate / 50;
        for (std::size_t at = 0; at < sound.size(); at += piece) {
            const bool end = at + piece >= sound.size();
            const std::vector<std::int16_t> part(sound.begin() + long(at), sound.begin() + long(std::min(at + piece, sound.size())));
            const auto start = Clock::now();
            sr.Decode(part, end);
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
            listener.decodeSeconds += std::chrono::duration<double>(Clock::now() - start).count();
            if (listener.fresh) {
                heard += (heard.empty() ? "" : " ") + listener.last.heard;
                asText = asText || listener.last.text;
                listener.fresh = false;
            }
        }
        listener.soundSeconds += double(sound.size()) / kRate;
        const auto ref = Split(kSentences[k]);
        ++sentences;
        sentencesAsText += asText;
        sentenceWords += int(ref.size());
        if (asText)
            sentenceWordsRight += WordsRight(ref, Split(heard));
        if (std::getenv("SONORITH_BENCH_TRACE"))
            std::fprintf(stderr, "sentence %s: %s%s\n", kSentences[k], heard.c_str(), asText ? "" : " (not as text)");
    }

    std::sort(latencies.begin(), latencies.end());
    const double median = latencies.empty() ? 0 : latencies[latencies.size() / 2];
    Tally allRight = right[0], allNeighbour = neighbour[0];
    allRight.cases += right[1].cases;
    allRight.right += right[1].right;
    allRight.sure += right[1].sure;
    allNeighbour.cases += neighbour[1].cases;
    allNeighbour.right += neighbour[1].right;
    std::printf("words %zu (%zu tuned on, %zu held out), speakers: the program's recording", items.size(), tuned,
        items.size() - tuned);
    for (const Voice& v : kVoices)
        std::printf(", %s at %d", v.name, v.speed);
    std::printf("\n");
    for (int part = 0; part < 2; ++part)
        std::printf("%s: right %.1f %% of %d, neighbour wrong %.1f %% of %d\n", part ? "held out" : "tuned on",
            right[part].Percent(), right[part].cases, neighbour[part].Percent(), neighbour[part].cases);
    for (const auto& [speaker, count] : perSpeakerRight)
        std::printf("right, %s: %d of %zu\n", speaker.c_str(), count, items.size());
    std::printf("fully sure: %.1f %% of the right words judged right; neighbours taken for the word fully sure: %d\n",
        allRight.right ? 100.0 * allRight.sure / allRight.right : 0.0, neighbourSure);
    std::printf("sentences through the dictation event: %d of %d\n", sentencesAsText, sentences);
    const double words = wordsSound;
    std::printf("floor: a bare decoder over the same words' sound, rtf %.3f; ours on them %.3f, %.1f times the floor\n",
        bare.seconds / std::max(1e-9, words), wordSeconds / std::max(1e-9, words),
        wordSeconds / std::max(1e-9, bare.seconds));
    std::printf("judging: right %.1f %%, neighbour wrong %.1f %%, sentence words %.1f %%, verdict %.0f ms, rtf %.3f\n",
        allRight.Percent(), allNeighbour.Percent(), sentenceWords ? 100.0 * sentenceWordsRight / sentenceWords : 0.0,
        median, listener.decodeSeconds / std::max(1e-9, listener.soundSeconds));
    return 0;
}
