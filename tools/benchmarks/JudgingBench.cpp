// Judging: how often the recognizer, listening for a practised word as the
// program does, hears a right word as right and a minimal-pair neighbour as
// wrong; sentences through the dictation event; the time from the end of
// speech to the verdict; decoding's real-time factor on one core.
//
// 300 words drawn with a fixed seed from the shipped word lists, each said
// by the program's own recording, by six espeak-ng voices and by two
// festival voices of other kinds (a diphone voice and a statistical one,
// slow for one word and fast for the next), then the same
// words with a neighbour said instead: a word one sound away in the whole
// pronouncing dictionary that the language model counts among its common
// words, every second one from outside the speech word list where the word
// has such a neighbour; and, where the word has one, a neighbour outside
// the language model's 30,000 most common words (a rare word or a name:
// every neighbour is in the word's grammar, however rare). The first 200
// drawn are the words the thresholds were tuned on; the last 100 are
// reported on their own. Every right word is said 24 dB quieter too (a
// microphone further off). Words of real people (the recordings of Debian's
// pocketsphinx-testdata, each word cut where it begins and ends) are
// practised and said as well. For every family of voices: how many right
// words were judged right, and how many the speech gate refused as no
// speech. Then 60 sounds without speech (digital silence, white and pink
// noise, clicks, breaths), the coughs and the thumps of the tests (a door
// slam with and without its latch, a desk bump, footsteps, knocks, a
// knocked microphone, struck shelves, low noise bursts), each while a word
// is practised: none may give a verdict. Every word a verdict names is
// looked up in a common English word list (wamerican): a name outside it
// teaches the learner nothing.
// An optional argument takes fewer words, for a quick look, and a second
// one another number of sentences (0 to 30; by default a tenth of the words).
// -j N (up to 3) runs N parts side by side, each with its own recognizer.
#include "core/platform/PronouncingDictionary.h"
#include "core/platform/Resampler.h"
#include "core/platform/SpeechRecognizer.h"
#include "core/speech/PracticeJudging.h"
#include "support/HumanSpeech.h"
#include "support/NoSpeech.h"
#include "WordFrequency.h"

#include <espeak-ng/speak_lib.h>
#include <pocketsphinx.h>
#include <sndfile.h>

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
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

// Voices of another synthesizer, each word said slow (durations stretched
// by 1.3) or fast (by 0.8) in turn.
const char* const kFestivalVoices[] = { "kal_diphone", "cmu_us_slt_arctic_hts" };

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

// A sound file's first channel at the recognizer's rate; empty where it cannot be read.
std::vector<std::int16_t> ReadSound(const std::string& path)
{
    SF_INFO info {};
    SNDFILE* f = sf_open(path.c_str(), SFM_READ, &info);
    if (!f)
        return {};
    std::vector<std::int16_t> frames(std::size_t(info.frames * info.channels));
    sf_readf_short(f, frames.data(), info.frames);
    sf_close(f);
    std::vector<std::int16_t> mono;
    for (std::size_t i = 0; i < frames.size(); i += std::size_t(info.channels))
        mono.push_back(frames[i]);
    return ToRecognizerRate(mono, info.samplerate);
}

std::vector<std::int16_t> Recording(const std::string& folder, const std::string& word)
{
    for (const char* sub : { "BasicWords", "AdvancedWords" }) {
        auto sound = ReadSound(folder + "/" + sub + "/" + word + ".wav");
        if (!sound.empty())
            return sound;
    }
    return {};
}

// Festival's `voice` saying each of `words`, slow and fast: one run of the
// synthesizer for all of them. Empty where festival or the voice is missing.
std::map<std::string, std::vector<std::int16_t>> FestivalSays(const char* voice, const std::set<std::string>& words)
{
    std::map<std::string, std::vector<std::int16_t>> said;
    QTemporaryDir dir;
    if (!dir.isValid())
        return said;
    const std::string folder = dir.path().toStdString();
    std::ofstream script(folder + "/say.scm");
    script << "(voice_" << voice << ")\n";
    for (const char* pace : { "slow", "fast" }) {
        script << "(Parameter.set 'Duration_Stretch " << (pace[0] == 's' ? "1.3" : "0.8") << ")\n";
        for (const std::string& w : words)
            script << "(utt.save.wave (utt.synth (Utterance Text \"" << w << "\")) \"" << folder << "/" << w << "-"
                   << pace << ".wav\" 'riff)\n";
    }
    script.close();
    QProcess festival;
    festival.start("festival", { "-b", QString::fromStdString(folder + "/say.scm") });
    if (!festival.waitForFinished(-1) || festival.exitCode() != 0)
        std::fprintf(stderr, "festival could not say the words with %s\n", voice);
    for (const char* pace : { "slow", "fast" })
        for (const std::string& w : words) {
            auto sound = ReadSound(folder + "/" + w + "-" + pace + ".wav");
            if (!sound.empty())
                said[w + "-" + pace] = std::move(sound);
        }
    return said;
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

// The program's rules, noting the scores behind each verdict so that the
// bar of "fully sure" can be weighed: the benchmark prints what other bars
// would have given over the same verdicts.
class NotingJudging : public PracticeJudging {
public:
    double Confidence(const VerdictScores& scores) const override
    {
        last = scores;
        noted = true;
        return PracticeJudging::Confidence(scores);
    }
    bool HoldsSpeech() const override
    {
        const bool held = PracticeJudging::HoldsSpeech();
        (held ? heldSpeech : heldNone) += 1;
        return held;
    }
    mutable VerdictScores last;
    mutable bool noted = false;
    // Utterances the gate let through and refused since last cleared.
    mutable int heldSpeech = 0, heldNone = 0;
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


// Everything the verdicts add up to; parts run side by side add theirs.
struct Totals {
    std::size_t items = 0, tuned = 0;
    Tally right[2], neighbour[2], neighbourOutside, neighbourRare;
    int neighbourSure = 0, noSpeech = 0, fromNoSpeech = 0, coughs = 0, fromCoughs = 0;
    int names = 0, namesOutside = 0; // words named by verdicts, and those no word list holds
    int sentenceWords = 0, sentenceWordsRight = 0, sentencesAsText = 0, sentences = 0;
    double wordSeconds = 0, wordsSound = 0, decodeSeconds = 0, soundSeconds = 0, bareSeconds = 0;
    std::vector<double> latencies;
    std::map<std::string, int> perSpeakerRight;
    // For each family of voices (and each said 24 dB quieter): right words
    // said, judged right, refused by the gate as no speech.
    std::map<std::string, std::array<int, 3>> families;
    std::set<std::string> outsideNames;
    // For each bar of "fully sure": right words fully sure and judged right,
    // tuned on and held out, and neighbours taken for the word fully sure.
    std::map<double, std::array<int, 6>> bars;
};

// The totals a part writes beside its tallies and latencies.
int Totals::*const kCounts[] = { &Totals::neighbourSure, &Totals::noSpeech, &Totals::fromNoSpeech, &Totals::coughs,
    &Totals::fromCoughs, &Totals::names, &Totals::namesOutside,
    &Totals::sentenceWords, &Totals::sentenceWordsRight, &Totals::sentencesAsText, &Totals::sentences };
double Totals::*const kSeconds[] = { &Totals::wordSeconds, &Totals::wordsSound, &Totals::decodeSeconds,
    &Totals::soundSeconds, &Totals::bareSeconds };

// The bars of "fully sure" weighed, the program's own among them once.
std::set<double> Bars()
{
    return { -30.0, -20.0, -10.0, 0.0, 10.0, 20.0, 25.0, 30.0, 35.0, 40.0, 50.0, PracticeJudging::kSureLead };
}

// One part's totals as lines a parent reads back (Add).
void Write(const Totals& t)
{
    std::printf("part counts %zu %zu", t.items, t.tuned);
    for (const Tally* tally :
        { &t.right[0], &t.right[1], &t.neighbour[0], &t.neighbour[1], &t.neighbourOutside, &t.neighbourRare })
        std::printf(" %d %d %d", tally->cases, tally->right, tally->sure);
    for (const auto count : kCounts)
        std::printf(" %d", t.*count);
    for (const auto seconds : kSeconds)
        std::printf(" %.6f", t.*seconds);
    std::printf("\n");
    std::printf("part latencies");
    for (const double l : t.latencies)
        std::printf(" %.1f", l);
    std::printf("\n");
    for (const auto& [speaker, count] : t.perSpeakerRight)
        std::printf("part speaker %s %d\n", speaker.c_str(), count);
    for (const auto& [family, c] : t.families)
        std::printf("part family %d %d %d %s\n", c[0], c[1], c[2], family.c_str());
    for (const std::string& name : t.outsideNames)
        std::printf("part outside %s\n", name.c_str());
    for (const auto& [bar, c] : t.bars)
        std::printf("part bar %.3f %d %d %d %d %d %d\n", bar, c[0], c[1], c[2], c[3], c[4], c[5]);
    std::fflush(stdout);
}

// Adds a part's line (as Write prints it) to `t`; other lines are left.
void Add(const std::string& line, Totals& t)
{
    std::istringstream in(line);
    std::string part, kind;
    in >> part >> kind;
    if (part != "part")
        return;
    if (kind == "counts") {
        Totals p;
        in >> p.items >> p.tuned;
        for (Tally* tally :
            { &p.right[0], &p.right[1], &p.neighbour[0], &p.neighbour[1], &p.neighbourOutside, &p.neighbourRare })
            in >> tally->cases >> tally->right >> tally->sure;
        for (const auto count : kCounts)
            in >> p.*count;
        for (const auto seconds : kSeconds)
            in >> p.*seconds;
        if (!in)
            return;
        t.items = p.items;
        t.tuned = p.tuned;
        Tally* mine[] = { &t.right[0], &t.right[1], &t.neighbour[0], &t.neighbour[1], &t.neighbourOutside,
            &t.neighbourRare };
        const Tally* theirs[] = { &p.right[0], &p.right[1], &p.neighbour[0], &p.neighbour[1], &p.neighbourOutside,
            &p.neighbourRare };
        for (std::size_t k = 0; k < std::size(mine); ++k) {
            mine[k]->cases += theirs[k]->cases;
            mine[k]->right += theirs[k]->right;
            mine[k]->sure += theirs[k]->sure;
        }
        for (const auto count : kCounts)
            t.*count += p.*count;
        for (const auto seconds : kSeconds)
            t.*seconds += p.*seconds;
    } else if (kind == "latencies") {
        double l = 0;
        while (in >> l)
            t.latencies.push_back(l);
    } else if (kind == "speaker") {
        std::string speaker;
        int count = 0;
        if (in >> speaker >> count)
            t.perSpeakerRight[speaker] += count;
    } else if (kind == "family") {
        std::array<int, 3> c {};
        std::string family;
        if (in >> c[0] >> c[1] >> c[2] && std::getline(in >> std::ws, family))
            for (std::size_t k = 0; k < c.size(); ++k)
                t.families[family][k] += c[k];
    } else if (kind == "outside") {
        std::string name;
        if (in >> name)
            t.outsideNames.insert(name);
    } else if (kind == "bar") {
        double bar = 0;
        std::array<int, 6> c {};
        if (in >> bar >> c[0] >> c[1] >> c[2] >> c[3] >> c[4] >> c[5]) {
            auto& mine = t.bars[bar];
            for (std::size_t k = 0; k < c.size(); ++k)
                mine[k] += c[k];
        }
    }
}

void Report(Totals& t)
{
    std::sort(t.latencies.begin(), t.latencies.end());
    const double median = t.latencies.empty() ? 0 : t.latencies[t.latencies.size() / 2];
    Tally allRight = t.right[0], allNeighbour = t.neighbour[0];
    allRight.cases += t.right[1].cases;
    allRight.right += t.right[1].right;
    allRight.sure += t.right[1].sure;
    allNeighbour.cases += t.neighbour[1].cases;
    allNeighbour.right += t.neighbour[1].right;
    std::printf("words %zu (%zu tuned on, %zu held out), speakers: the program's recording", t.items, t.tuned,
        t.items - t.tuned);
    for (const Voice& v : kVoices)
        std::printf(", %s at %d", v.name, v.speed);
    for (const char* v : kFestivalVoices)
        std::printf(", festival %s slow and fast", v);
    std::printf("; and words of real people\n");
    for (const auto& [family, c] : t.families)
        std::printf("%s: right %.1f %% of %d, refused as no speech %.1f %%\n", family.c_str(),
            c[0] ? 100.0 * c[1] / c[0] : 0.0, c[0], c[0] ? 100.0 * c[2] / c[0] : 0.0);
    for (int part = 0; part < 2; ++part)
        std::printf("%s: right %.1f %% of %d, neighbour wrong %.1f %% of %d\n", part ? "held out" : "tuned on",
            t.right[part].Percent(), t.right[part].cases, t.neighbour[part].Percent(), t.neighbour[part].cases);
    for (const auto& [speaker, count] : t.perSpeakerRight)
        std::printf("right, %s: %d\n", speaker.c_str(), count);
    std::printf("fully sure: %.1f %% of the right words judged right; neighbours taken for the word fully sure: %d\n",
        allRight.right ? 100.0 * allRight.sure / allRight.right : 0.0, t.neighbourSure);
    std::printf("neighbours outside the speech word list: %d of %d cases, judged wrong %.1f %%\n",
        t.neighbourOutside.cases, allNeighbour.cases, t.neighbourOutside.Percent());
    std::printf("neighbours outside the 30,000 most common words: %d of %d cases, judged wrong %.1f %%, "
                "taken for the word fully sure %d\n",
        t.neighbourRare.cases, allNeighbour.cases, t.neighbourRare.Percent(), t.neighbourRare.sure);
    std::printf("sounds without speech: %d, with a verdict: %d; coughs among them %d, with a verdict %d\n",
        t.noSpeech, t.fromNoSpeech, t.coughs, t.fromCoughs);
    std::printf("words named by verdicts: %d, outside the common English word list: %d", t.names, t.namesOutside);
    for (const std::string& name : t.outsideNames)
        std::printf(" %s", name.c_str());
    std::printf("\n");
    int said = 0, refused = 0;
    for (const auto& [family, c] : t.families)
        if (family.find("quieter") == std::string::npos) {
            said += c[0];
            refused += c[2];
        }
    std::printf("sentences through the dictation event: %d of %d\n", t.sentencesAsText, t.sentences);
    for (const auto& [bar, c] : t.bars)
        std::printf("bar %.0f%s: fully sure %.1f %% of right words judged right (tuned on) / %.1f %% (held out); "
                    "neighbours taken for the word fully sure %d / %d\n",
            bar, bar == PracticeJudging::kSureLead ? " (the program's)" : "", c[1] ? 100.0 * c[0] / c[1] : 0.0, c[3] ? 100.0 * c[2] / c[3] : 0.0, c[4], c[5]);
    std::printf("sentences and words together: rtf %.3f\n", t.decodeSeconds / std::max(1e-9, t.soundSeconds));
    std::printf("floor: a bare decoder over the same words' sound, rtf %.3f; ours on them %.3f, %.1f times the floor\n",
        t.bareSeconds / std::max(1e-9, t.wordsSound), t.wordSeconds / std::max(1e-9, t.wordsSound),
        t.wordSeconds / std::max(1e-9, t.bareSeconds));
    std::printf("judging: right %.1f %%, neighbour wrong %.1f %%, neighbour fully sure %d, from no speech %d, "
                "coughs judged %d, right words refused as no speech %.1f %%, "
                "sentence words %.1f %%, verdict %.0f ms, rtf %.3f\n",
        allRight.Percent(), allNeighbour.Percent(), t.neighbourSure, t.fromNoSpeech, t.fromCoughs,
        said ? 100.0 * refused / said : 0.0,
        t.sentenceWords ? 100.0 * t.sentenceWordsRight / t.sentenceWords : 0.0, median,
        t.wordSeconds / std::max(1e-9, t.wordsSound));
}

// Runs `jobs` copies of this benchmark side by side, each on every jobs-th
// case, and adds up what they report.
int RunInParts(int jobs, const QStringList& arguments)
{
    const auto start = Clock::now();
    std::vector<std::unique_ptr<QProcess>> children;
    for (int k = 0; k < jobs; ++k) {
        auto child = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("SONORITH_BENCH_PART", QString("%1/%2").arg(k).arg(jobs));
        child->setProcessEnvironment(env);
        child->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child->start(QCoreApplication::applicationFilePath(), arguments);
        children.push_back(std::move(child));
    }
    Totals t;
    for (auto& child : children) {
        if (!child->waitForFinished(-1) || child->exitStatus() != QProcess::NormalExit || child->exitCode() != 0) {
            std::fprintf(stderr, "a part of the benchmark failed\n");
            return 1;
        }
        for (const QByteArray& line : child->readAllStandardOutput().split('\n'))
            Add(line.toStdString(), t);
    }
    std::printf("%d parts side by side, wall time %.0f s\n", jobs,
        std::chrono::duration<double>(Clock::now() - start).count());
    Report(t);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("SDL_AUDIODRIVER", "dummy");
    QCoreApplication app(argc, argv);
    // -j N runs N parts side by side (at most kMostJobs: the machine is shared).
    constexpr int kMostJobs = 3;
    int jobs = 1;
    QStringList positional;
    const QStringList arguments = app.arguments().mid(1);
    for (int k = 0; k < arguments.size(); ++k) {
        if (arguments[k] == "-j" && k + 1 < arguments.size())
            jobs = arguments[++k].toInt();
        else if (arguments[k].startsWith("-j"))
            jobs = arguments[k].mid(2).toInt();
        else
            positional << arguments[k];
    }
    jobs = std::clamp(jobs, 1, kMostJobs);
    if (jobs > 1 && !std::getenv("SONORITH_BENCH_PART"))
        return RunInParts(jobs, positional);
    const std::size_t wanted = positional.size() > 0 ? std::size_t(std::max(1, positional[0].toInt())) : 300;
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

    // Real words: the language model's 30,000 most common of the
    // dictionary's words spelled with letters only.
    std::set<std::string> common;
    {
        WordFrequency frequency(SpeechRecognizer::DefaultModelFolder() + "/en-us/en-us.lm.bin");
        std::vector<std::pair<int, std::string>> ranked;
        std::ifstream in(SpeechRecognizer::DefaultModelFolder() + "/en-us/cmudict-en-us.dict");
        std::string line;
        while (std::getline(in, line)) {
            const std::string w = line.substr(0, line.find(' '));
            if (w.size() > 1 && w.find_first_not_of("abcdefghijklmnopqrstuvwxyz") == std::string::npos
                && frequency.Knows(w))
                ranked.push_back({ -frequency.Score(w), w });
        }
        std::sort(ranked.begin(), ranked.end());
        for (std::size_t i = 0; i < ranked.size() && i < 30000; ++i)
            common.insert(ranked[i].second);
        common.insert(real.begin(), real.end());
    }
    const std::vector<std::string> vocabularyWords = ReadWords(folder + "/sr_words.txt");
    const std::set<std::string> vocabularySet(vocabularyWords.begin(), vocabularyWords.end());

    std::mt19937 random(20261215);
    std::shuffle(listed.begin(), listed.end(), random);
    struct Item {
        std::string word, neighbour;
        std::string rare; // a neighbour outside the common words, or none
        std::set<std::string> forms; // the word and its homophones
        bool outside = false; // the neighbour is not in the speech word list
    };
    std::vector<Item> items;
    std::mt19937 rareRandom(20261216);
    for (const std::string& w : listed) {
        if (items.size() >= wanted)
            break;
        // The same words as ever are drawn (those with a neighbour in the
        // lists or the vocabulary); their neighbour comes from the whole
        // dictionary.
        std::vector<std::string> inside, outside;
        bool listedNeighbour = false;
        for (const std::string& n : dict.Neighbours(w)) {
            listedNeighbour = listedNeighbour || real.count(n);
            if (common.count(n))
                (vocabularySet.count(n) ? inside : outside).push_back(n);
        }
        if (!listedNeighbour)
            continue;
        const std::uint32_t pick = random();
        const bool fromOutside = !outside.empty() && (items.size() % 2 == 0 || inside.empty());
        const auto& pool = fromOutside ? outside : inside;
        if (pool.empty())
            continue;
        Item item { w, pool[pick % pool.size()], {}, { w }, fromOutside };
        // Drawn apart, so that the words and their common neighbours are
        // those drawn before rare ones were said too.
        std::vector<std::string> rare;
        for (const std::string& n : dict.Neighbours(w))
            if (!common.count(n) && n.size() > 1 && n.find_first_not_of("abcdefghijklmnopqrstuvwxyz") == std::string::npos)
                rare.push_back(n);
        if (!rare.empty())
            item.rare = rare[rareRandom() % rare.size()];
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
    auto noting = std::make_unique<NotingJudging>();
    noting->SetCommonWordsFile(folder + "/common_words.txt");
    NotingJudging* rules = noting.get();
    sr.SetRules(std::move(noting));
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

    // SONORITH_BENCH_PART="k/n" measures only every n-th case from the k-th
    // (words, sounds without speech, sentences), so that parts can run side
    // by side, each with its own recognizer.
    std::size_t partOf = 1, partIs = 0;
    if (const char* part = std::getenv("SONORITH_BENCH_PART"))
        std::sscanf(part, "%zu/%zu", &partIs, &partOf);
    partOf = std::max<std::size_t>(1, partOf);
    const auto mine = [&](std::size_t k) { return k % partOf == partIs; };
    Totals t;
    t.items = items.size();
    t.tuned = tuned;

    // Sounds without speech, the first right after switching on, each
    // while a word is practised.
    {
        std::vector<std::vector<std::int16_t>> quiet;
        for (int round = 0; round < 5; ++round) {
            // Twelve a round: digital silence of 1 to 4 s, white and pink
            // noise at three levels, clicks, a breath, a short burst.
            const double seconds = 1.0 + round * 0.75;
            quiet.push_back(test::Silence(seconds));
            quiet.push_back(test::Silence(5.0 - seconds));
            for (const bool pink : { false, true })
                for (const double dbfs : { -74.0, -64.0, -54.0 })
                    quiet.push_back(test::Framed(
                        test::Noise(pink, dbfs, seconds, std::uint32_t(round * 100 - dbfs + pink))));
            quiet.push_back(test::Framed(test::Click()));
            std::vector<std::int16_t> clicks = test::Silence(seconds);
            for (std::size_t i = 0; i < 16; ++i)
                clicks[clicks.size() / 3 + i] = clicks[clicks.size() * 2 / 3 + i] = std::int16_t(i % 2 ? -30000 : 30000);
            quiet.push_back(clicks);
            quiet.push_back(test::Framed(test::Breath(0.25 + 0.05 * round, std::uint32_t(round + 50))));
            quiet.push_back(test::Framed(test::Noise(round % 2 == 1, -40, 0.15, std::uint32_t(round + 5))));
        }
        for (test::NoSpeechSound& thump : test::Thumps())
            quiet.push_back(std::move(thump.samples));
        for (const double db : { 0.0, -12.0 })
            for (test::NoSpeechSound& cough : test::Coughs()) {
                for (std::int16_t& v : cough.samples)
                    v = std::int16_t(v * std::pow(10.0, db / 20.0));
                quiet.push_back(std::move(cough.samples));
            }
        const std::size_t firstCough = quiet.size() - 2 * test::Coughs().size();
        for (std::size_t k = 0; k < quiet.size(); ++k) {
            if (!mine(k))
                continue;
            const Item& item = items[(k * 7) % items.size()];
            sr.SetPractice(QString::fromStdString(item.word), { item.word });
            const Verdict v = listener.Listen(quiet[k], quiet[k].size());
            ++t.noSpeech;
            t.fromNoSpeech += v.any;
            if (k >= firstCough) {
                ++t.coughs;
                t.fromCoughs += v.any;
            }
            if (v.any && std::getenv("SONORITH_BENCH_TRACE"))
                std::fprintf(stderr, "no speech %zu (practising %s): heard %s\n", k, item.word.c_str(), v.heard.c_str());
        }
    }
    // The real-time factor is the practised words' (the floor decodes the
    // same sound), and beside it the words' and the sentences' together.
    listener.decodeSeconds = listener.soundSeconds = 0;

    BareDecoder bare;
    // The common English word list every named word is looked up in.
    std::set<std::string> english;
    {
        std::ifstream in("/usr/share/dict/american-english");
        std::string w;
        while (std::getline(in, w)) {
            std::transform(w.begin(), w.end(), w.begin(), [](unsigned char c) { return char(std::tolower(c)); });
            english.insert(w);
        }
        if (english.empty())
            std::fprintf(stderr, "no word list in /usr/share/dict/american-english (wamerican)\n");
    }
    const auto noteName = [&](const Verdict& v) {
        if (!v.any || v.text || english.empty())
            return;
        std::string name = v.heard;
        std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return char(std::tolower(c)); });
        if (name.find(' ') != std::string::npos)
            return; // a voice command's phrase
        ++t.names;
        if (!english.count(name)) {
            ++t.namesOutside;
            t.outsideNames.insert(name);
        }
    };
    // What the festival voices say: every word, neighbour and rare
    // neighbour of this part, in one run of the synthesizer each.
    std::vector<std::map<std::string, std::vector<std::int16_t>>> festival;
    {
        std::set<std::string> toSay;
        for (std::size_t i = 0; i < items.size(); ++i)
            if (mine(i))
                for (const std::string& w : { items[i].word, items[i].neighbour, items[i].rare })
                    if (!w.empty())
                        toSay.insert(w);
        for (const char* voice : kFestivalVoices)
            festival.push_back(FestivalSays(voice, toSay));
    }
    const auto familyOf = [](int speaker) -> std::string {
        if (speaker == 0)
            return "the program's recording";
        if (speaker <= int(std::size(kVoices)))
            return "espeak-ng";
        return std::string("festival ") + kFestivalVoices[speaker - 1 - int(std::size(kVoices))];
    };
    // A right word's verdict in its family's tallies: judged right, or
    // refused by the gate as no speech.
    const auto tallyFamily = [&](const std::string& family, const Verdict& v, const std::set<std::string>& forms) {
        const bool judgedRight = v.any && forms.count(v.heard);
        const bool refused = !v.any && rules->heldNone > 0 && rules->heldSpeech == 0;
        auto& c = t.families[family];
        ++c[0];
        c[1] += judgedRight;
        c[2] += refused;
        if (std::getenv("SONORITH_BENCH_TRACE") && !judgedRight)
            std::fprintf(stderr, "%s: %s heard=%s%s margin=%.1f second=%.2f lead=%.2f\n", family.c_str(),
                forms.begin()->c_str(), v.any ? v.heard.c_str() : "-", refused ? " (refused as no speech)" : "",
                rules->noted ? rules->last.margin : 0.0, rules->noted ? rules->last.secondLead : 0.0,
                rules->noted ? rules->last.lead : 0.0);
        return judgedRight;
    };
    // Says `spoken` and notes the verdict's named word; the gate's answers
    // are counted afresh.
    const auto hear = [&](const std::vector<std::int16_t>& spoken, std::vector<std::int16_t>* padded = nullptr) {
        std::size_t speechEnd = 0;
        auto sound = Padded(spoken, speechEnd);
        rules->noted = false;
        rules->heldSpeech = rules->heldNone = 0;
        const Verdict v = listener.Listen(sound, speechEnd);
        noteName(v);
        if (padded)
            *padded = std::move(sound);
        return v;
    };
    // A right word said 24 dB quieter (a microphone further off).
    const auto sayQuieter = [&](std::vector<std::int16_t> spoken, const std::string& family,
                                const std::set<std::string>& forms) {
        for (std::int16_t& v : spoken)
            v = std::int16_t(v / 16);
        std::vector<std::int16_t> sound;
        tallyFamily(family + ", 24 dB quieter", hear(spoken, &sound), forms);
        bare.Decode(sound);
    };

    struct Weighed {
        VerdictScores scores;
        bool neighbourSaid;
        int part;
    };
    std::vector<Weighed> weighed; // every verdict of the practised word
    const int speakers = int(std::size(kVoices)) + 1 + int(std::size(kFestivalVoices));
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (!mine(i))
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
            for (const int say : { 0, 1, 2 }) {
                // The word, its neighbour, its rare neighbour.
                if (say == 2 && item.rare.empty())
                    continue;
                const bool sayNeighbour = say > 0;
                const std::string said = say == 2 ? item.rare : sayNeighbour ? item.neighbour : item.word;
                std::vector<std::int16_t> spoken;
                if (s == 0)
                    spoken = Recording(folder, said);
                else if (s <= int(std::size(kVoices)))
                    spoken = Speak(kVoices[s - 1], said);
                else {
                    const auto& voice = festival[std::size_t(s - 1 - int(std::size(kVoices)))];
                    const auto found = voice.find(said + (i % 2 ? "-fast" : "-slow"));
                    if (found != voice.end())
                        spoken = found->second;
                }
                if (spoken.empty())
                    continue;
                std::vector<std::int16_t> sound;
                const Verdict v = hear(spoken, &sound);
                bare.Decode(sound);
                const bool judgedRight = v.any && item.forms.count(v.heard);
                if (v.any)
                    t.latencies.push_back(v.latencyMs);
                if (std::getenv("SONORITH_BENCH_TRACE"))
                    std::fprintf(stderr, "%s %d %s said=%s heard=%s conf=%.3f lat=%.0f second=%.2f lead=%.2f\n",
                        part ? "held" : "tune", s, item.word.c_str(), said.c_str(), v.any ? v.heard.c_str() : "-",
                        v.confidence, v.latencyMs, rules->noted ? rules->last.secondLead : 0.0,
                        rules->noted ? rules->last.lead : 0.0);
                if (judgedRight && rules->noted)
                    weighed.push_back({ rules->last, sayNeighbour, part });
                if (!sayNeighbour) {
                    t.right[part].Add(judgedRight, v.confidence >= 1.0);
                    t.perSpeakerRight[s == 0 ? "recording"
                            : s <= int(std::size(kVoices)) ? kVoices[s - 1].name
                                                           : kFestivalVoices[s - 1 - int(std::size(kVoices))]]
                        += judgedRight;
                    tallyFamily(familyOf(s), v, item.forms);
                    sayQuieter(spoken, familyOf(s), item.forms);
                } else {
                    t.neighbour[part].Add(v.any && !judgedRight, false);
                    if (say == 1 && item.outside)
                        t.neighbourOutside.Add(v.any && !judgedRight, false);
                    if (say == 2) {
                        t.neighbourRare.Add(v.any && !judgedRight, false);
                        t.neighbourRare.sure += judgedRight && v.confidence >= 1.0;
                    }
                    t.neighbourSure += judgedRight && v.confidence >= 1.0;
                }
            }
        }
    }

    // Words of real people, each practised in a list of drawn words as a
    // learner would practise it; in the right words' totals beside the voices.
    for (std::size_t k = 0; k < test::HumanWords().size(); ++k) {
        const test::HumanWord& w = test::HumanWords()[k];
        const auto spoken = test::HumanWordSound(w);
        // Only words a learner practises: a name is not.
        if (!mine(k) || spoken.empty() || dict.Pronunciations(w.word).empty()
            || (!english.empty() && !english.count(w.word)))
            continue;
        std::vector<std::string> list { w.word };
        for (std::size_t n = 1; n < 20; ++n)
            list.push_back(items[(k + n * 7) % items.size()].word);
        sr.SetPractice(QString::fromStdString(w.word), list);
        bare.Listen(list);
        std::set<std::string> forms { w.word };
        for (const std::string& h : dict.Homophones(w.word))
            forms.insert(h);
        std::vector<std::int16_t> sound;
        const Verdict v = hear(spoken, &sound);
        bare.Decode(sound);
        if (v.any)
            t.latencies.push_back(v.latencyMs);
        t.right[1].Add(tallyFamily("real people", v, forms), v.confidence >= 1.0);
        sayQuieter(spoken, "real people", forms);
    }
    if (test::HumanRecording(test::HumanWords().front().file).empty())
        std::fprintf(stderr, "no recordings of real people in %s (pocketsphinx-testdata)\n", test::HumanSpeechFolder());

    t.wordSeconds = listener.decodeSeconds;
    t.wordsSound = listener.soundSeconds;
    t.bareSeconds = bare.seconds;
    // Sentences, while a word is being practised, by each voice.
    sr.SetPractice(QString::fromStdString(items.front().word), { items.front().word });
    const std::size_t sentenceCount = std::min<std::size_t>(std::size(kSentences),
        positional.size() > 1 ? std::size_t(std::max(0, positional[1].toInt())) : std::max<std::size_t>(3, wanted / 10));
    for (std::size_t k = 0; k < sentenceCount; ++k) {
        if (!mine(k))
            continue;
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
        ++t.sentences;
        t.sentencesAsText += asText;
        t.sentenceWords += int(ref.size());
        if (asText)
            t.sentenceWordsRight += WordsRight(ref, Split(heard));
        if (std::getenv("SONORITH_BENCH_TRACE"))
            std::fprintf(stderr, "sentence %s: %s%s\n", kSentences[k], heard.c_str(), asText ? "" : " (not as text)");
    }
    t.decodeSeconds = listener.decodeSeconds;
    t.soundSeconds = listener.soundSeconds;

    // What other bars of "fully sure" would have given over the same verdicts.
    for (const double bar : Bars()) {
        const PracticeJudging other(bar);
        auto& c = t.bars[bar];
        for (const Weighed& w : weighed) {
            const bool fully = other.Confidence(w.scores) >= 1.0;
            if (w.neighbourSaid) {
                c[4 + w.part] += fully;
            } else {
                ++c[1 + 2 * w.part];
                c[2 * w.part] += fully;
            }
        }
    }
    if (partOf > 1)
        Write(t);
    else
        Report(t);
    return 0;
}
