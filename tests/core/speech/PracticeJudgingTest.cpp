// The judging's rules without an engine: the speech gate on made sounds and
// espeak-ng words, the practice grammar from a given choice, and the
// verdict and its confidence from what the engine heard in recorded decodes.
#include "core/speech/PracticeJudging.h"

#include "core/platform/PronouncingDictionary.h"

#include "support/HumanSpeech.h"
#include "support/NoSpeech.h"
#include "support/SpeechFixtures.h"

#include <QFile>
#include <QTemporaryDir>

#include <cmath>
#include <cstring>
#include <limits>

#include <gtest/gtest.h>

using namespace sonorith;
using namespace sonorith::test;

namespace {

std::vector<std::int16_t> Fixture(const char* word)
{
    return test::SpeechFixture(word);
}

// The gate's verdict on one sound heard as one utterance, in 20 ms pieces
// as the microphone delivers it.
bool HoldsSpeech(SpeechGate& gate, const std::vector<std::int16_t>& sound)
{
    gate.StartUtterance();
    for (std::size_t at = 0; at < sound.size(); at += SpeechGate::kPiece)
        gate.Hear(sound.data() + at, std::min(SpeechGate::kPiece, sound.size() - at));
    return gate.HoldsSpeech();
}

// Where a sound's 20 ms pieces fall must not matter: the same sound heard
// after 0.3 s of silence and this many samples more.
constexpr int kShifts[] = { 0, 20, 50, 90, 130, 170, 230, 300 };

std::vector<std::int16_t> Shifted(const std::vector<std::int16_t>& sound, int shift)
{
    std::vector<std::int16_t> out(std::size_t(4800 + shift), 0);
    out.insert(out.end(), sound.begin(), sound.end());
    out.resize(out.size() + 12800, 0);
    return out;
}

// The shifts (as above) at which `sound` held speech.
std::string ShiftsHeldAsSpeech(const std::vector<std::int16_t>& sound)
{
    std::string held;
    for (const int shift : kShifts) {
        SpeechGate gate;
        if (HoldsSpeech(gate, Shifted(sound, shift)))
            held += (held.empty() ? "" : " ") + std::to_string(shift);
    }
    return held;
}

std::vector<std::int16_t> Mixed(std::vector<std::int16_t> a, const std::vector<std::int16_t>& b)
{
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i)
        a[i] = std::int16_t(std::clamp(int(a[i]) + b[i], -32768, 32767));
    return a;
}

// The engine's further looks at one utterance as a real decode gave them;
// which of them the rules took, in order.
class RecordedLooks : public FurtherLooks {
public:
    std::string dictated; // what the language model heard
    std::string reconsidered; // the grammar's choice on the second look
    double shortfall = std::numeric_limits<double>::quiet_NaN(); // of the word alone below it
    double lead = std::numeric_limits<double>::quiet_NaN(); // of the word over its best rival
    std::vector<std::string> taken;

    std::string Dictate() override
    {
        taken.push_back("dictate");
        return dictated;
    }
    double Reconsider(std::string& text) override
    {
        taken.push_back("reconsider");
        text = reconsidered;
        return shortfall;
    }
    double Contest(const std::string&) override
    {
        taken.push_back("contest");
        return lead;
    }
};

// What the engine heard of an utterance while `practised` was practised
// under a grammar of its own ("" for none), with dictation on and the voice
// commands "enter", "last group" and "next group".
HeardUtterance Heard(
    const std::string& practised, const std::string& text, const std::string& sounds, double margin)
{
    HeardUtterance heard;
    heard.text = text;
    heard.dictationOn = true;
    for (std::size_t at = 0; at < sounds.size();) {
        const std::size_t blank = std::min(sounds.find(' ', at), sounds.size());
        heard.sounds.push_back(sounds.substr(at, blank - at));
        at = blank + 1;
    }
    heard.margin = margin;
    heard.framed = !text.empty();
    heard.practised = practised;
    if (!practised.empty())
        heard.forms = { practised, practised + "e" };
    heard.commands = { "enter", "last group", "next group" };
    return heard;
}

struct VerdictCase {
    const char* name;
    HeardUtterance heard;
    RecordedLooks looks;
    HeardVerdict::Kind kind;
    std::string text;
    std::vector<std::string> taken;
    bool fullySure = true; // of a word or a command heard
};

RecordedLooks Looks(
    std::string dictated, std::string reconsidered = {}, double shortfall = 0, double lead = 0)
{
    RecordedLooks looks;
    looks.dictated = std::move(dictated);
    looks.reconsidered = std::move(reconsidered);
    looks.shortfall = shortfall;
    looks.lead = lead;
    return looks;
}

void ExpectVerdicts(std::vector<VerdictCase> cases)
{
    const PracticeJudging rules;
    for (VerdictCase& c : cases) {
        const HeardVerdict verdict = rules.Judge(c.heard, c.looks);
        EXPECT_EQ(verdict.kind, c.kind) << c.name;
        EXPECT_EQ(verdict.text, c.text) << c.name;
        EXPECT_EQ(c.looks.taken, c.taken) << c.name;
        EXPECT_GE(verdict.confidence, 0.0) << c.name;
        EXPECT_LE(verdict.confidence, 1.0) << c.name;
        if (verdict.kind == HeardVerdict::Command) {
            EXPECT_EQ(int(verdict.confidence * 100) == 100, c.fullySure)
                << c.name << ": " << verdict.confidence;
        }
    }
}

TEST(SpeechGate, SilenceNoiseClicksBreathsAndThumpsHoldNoSpeech)
{
    for (const NoSpeechSound& s : NoSpeechSounds()) {
        // Heard by a gate just switched on, and by one that has already
        // heard a word and the quiet after it.
        SpeechGate fresh, used;
        HoldsSpeech(used, Fixture("ship"));
        EXPECT_FALSE(HoldsSpeech(fresh, s.samples)) << s.name << ", just switched on: " << fresh.VoicedMs();
        EXPECT_FALSE(HoldsSpeech(used, s.samples)) << s.name << ", after a word: " << used.VoicedMs();
    }
}

TEST(SpeechGate, ThumpsCoughsAndClapsHoldNoSpeechWhereverTheirPiecesFall)
{
    for (const NoSpeechSound& s : NoSpeechSounds())
        EXPECT_EQ(ShiftsHeldAsSpeech(s.samples), "") << s.name << " held speech shifted by these samples";
}

TEST(SpeechGate, WordsOfRealPeopleHoldSpeechWhereverTheirPiecesFall)
{
    if (HumanRecording(HumanWords().front().file).empty())
        GTEST_SKIP() << "no recordings of real people in " << HumanSpeechFolder()
                     << ": install pocketsphinx-testdata (scripts/install-deps)";
    const std::string all = [] {
        std::string shifts;
        for (const int shift : kShifts)
            shifts += (shifts.empty() ? "" : " ") + std::to_string(shift);
        return shifts;
    }();
    for (const HumanWord& w : HumanWords()) {
        const auto said = HumanWordSound(w);
        ASSERT_FALSE(said.empty()) << w.file << " " << w.word;
        EXPECT_EQ(ShiftsHeldAsSpeech(said), all) << "\"" << w.word << "\" of " << w.file << " at " << w.fromMs << " ms";
        // ... and said 24 dB quieter: a microphone further away.
        std::vector<std::int16_t> far(said);
        for (std::int16_t& v : far)
            v = std::int16_t(v / 16);
        EXPECT_EQ(ShiftsHeldAsSpeech(far), all)
            << "\"" << w.word << "\" of " << w.file << " at " << w.fromMs << " ms, 24 dB quieter";
    }
}

TEST(SpeechGate, WordsHoldSpeechInSilenceAndInNoise)
{
    const char* const words[] = { "ship", "sheep", "yellow", "banana", "computer", "window", "enter" };
    for (const char* word : words) {
        const auto said = Fixture(word);
        SpeechGate gate;
        EXPECT_TRUE(HoldsSpeech(gate, said)) << word << ": " << gate.VoicedMs();
        // ... said softly, 30 dB lower (about -50 dBFS at its loudest).
        std::vector<std::int16_t> soft(said);
        for (std::int16_t& v : soft)
            v = std::int16_t(v / 32);
        SpeechGate quiet;
        EXPECT_TRUE(HoldsSpeech(quiet, soft)) << word << " said softly: " << quiet.VoicedMs();
        // The same word over a steady pink noise at -54 dBFS heard all along.
        const auto noise = Noise(true, -54, double(said.size()) / 16000.0 + 2.0);
        std::vector<std::int16_t> before(noise.begin(), noise.begin() + 32000);
        SpeechGate noisy;
        HoldsSpeech(noisy, before);
        const std::vector<std::int16_t> rest(noise.begin() + 32000, noise.end());
        EXPECT_TRUE(HoldsSpeech(noisy, Mixed(said, rest))) << word << " in noise: " << noisy.VoicedMs();
    }
}

TEST(SpeechGate, TheEndOfAWordShowsInTheLevel)
{
    SpeechGate gate;
    gate.StartUtterance();
    const auto word = Fixture("computer");
    // The fixture is the word padded with half a second before and a second
    // and a half of silence after: over before the sound ends.
    std::size_t overAt = 0;
    for (std::size_t at = 0; at < word.size() && !overAt; at += SpeechGate::kPiece) {
        gate.Hear(word.data() + at, std::min(SpeechGate::kPiece, word.size() - at));
        if (gate.LoudHeard() && gate.QuietMs() >= 240)
            overAt = at;
    }
    EXPECT_GT(overAt, std::size_t(16000 * 0.5));
    EXPECT_LT(overAt, word.size() - 16000);
}

TEST(PracticeGrammar, HoldsEveryNeighbourOnceHoweverRareAndTheWordNeverTwice)
{
    // GIVEN "ship" practised: its homophone, neighbours in and out of the
    // vocabulary (some said alike), rare ones, a list and the commands.
    PracticeChoice c;
    c.word = "ship";
    c.homophones = { "schip" };
    c.neighbours = { { "sheep", "SH IY P", 900 }, { "shop", "SH AA P", 2000 }, { "chip", "CH IH P", 5000 },
        { "shipp", "SH IH P", 80000 } /* a homophone given as a neighbour too */,
        { "tschip", "CH IH P", 90000 }, { "sip", "S IH P", 7000 }, { "sipp", "S IH P", 60000 },
        { "zip", "Z IH P", 6000 }, { "shi'p", "SH IH", 99000 },
        { "schupp", "SH AH P", 90000 } /* rare, and the only word said so */,
        { "shup", "SH AH P", 40000 } /* ... said like a commoner one */, { "yelp", "Y EH L P", 90000 } /* rare, listed */,
        { "thip", "TH IH P", 20000 }, { "thipp", "TH IH P", 3000 } /* the commoner of two rare ones */,
        { "ship.", "SH IH P S", 100 } /* an abbreviation: no word */, { "whip", "W IH P", 8000 },
        { "'whip", "W IH P", 300 } /* no word */ };
    c.homophones.push_back("shipp");
    c.list = { "ship", "yellow", "tschip", "yelp" };
    c.commands = { "start listening", "next group", "enter" };
    c.vocabulary = { "ship", "shop", "yellow", "start listening", "next", "next group", "enter" };

    // WHEN the grammar is chosen
    const auto words = PracticeJudging().PracticeGrammar(c);

    // THEN it holds the word once and each way of saying a neighbour once,
    // however rare, named by the list's word ("tschip" for "CH IH P"), else
    // the most common ("sip", "shup", "thipp"); the list, the commands and
    // "next".
    const std::vector<std::string> expected = { "enter", "next", "next group", "sheep", "shi'p", "ship", "shop",
        "shup", "sip", "start listening", "thipp", "tschip", "whip", "yellow", "yelp", "zip" };
    EXPECT_EQ(words, expected);
}

TEST(PracticeGrammar, APractisedCommandIsThereOnce)
{
    PracticeChoice c;
    c.word = "enter";
    c.neighbours = { { "inter", "IH N T ER" }, { "center", "S EH N T ER" } };
    c.commands = { "enter", "next group" };
    c.vocabulary = { "enter", "next group", "last" };
    EXPECT_EQ(PracticeJudging().PracticeGrammar(c),
        (std::vector<std::string> { "center", "enter", "inter", "last", "next group" }));
}

TEST(PracticeGrammar, NamesOnlyWordsALearnerCanLookUp)
{
    // GIVEN the program's common word list, and "test" practised among
    // neighbours that are words, a name, an abbreviation and oddities
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("common_words.txt");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("best\r\nrest\ntext\ntaste\n");
    file.close();
    PracticeChoice c;
    c.word = "test";
    c.neighbours = { { "best", "B EH S T", 900 }, { "trest", "T R EH S T", 99000 } /* said so by nothing else */,
        { "rest", "R EH S T", 800 }, { "wrest", "R EH S T", 300 } /* commoner in the model, yet no common word */,
        { "taste", "T EY S T", 1200 }, { "kekst", "K EH K S T", 99000 }, { "zest", "Z EH S T", 9000 } /* listed */,
        { "jest", "JH EH S T", 8000 } /* in the vocabulary */ };
    c.list = { "test", "zest" };
    c.vocabulary = { "test", "jest", "next" };
    PracticeJudging rules;
    rules.SetCommonWordsFile(path.toStdString());

    // WHEN the grammar is chosen
    const auto words = rules.PracticeGrammar(c);

    // THEN a sound a word a learner can look up is said with is named by
    // that word ("rest", not the model's commoner "wrest"); a sound only an
    // oddity has stays as a rival
    EXPECT_EQ(words,
        (std::vector<std::string> { "best", "jest", "kekst", "next", "rest", "taste", "test", "trest", "zest" }));

    // WHEN that rival wins over the word said wrong
    QFile dictFile(dir.filePath("dict"));
    ASSERT_TRUE(dictFile.open(QIODevice::WriteOnly));
    dictFile.write("test T EH S T\nbest B EH S T\ntrest T R EH S T\nrest R EH S T\ntaste T EY S T\n"
                   "kekst K EH K S T\nzest Z EH S T\njest JH EH S T\nnext N EH K S T\n");
    dictFile.close();
    PronouncingDictionary dictionary;
    ASSERT_TRUE(dictionary.Load(dictFile.fileName().toStdString()));
    HeardUtterance heard = Heard("test", "trest", "T R EH S T", 20.0);
    heard.forms = { "test" };
    heard.grammar = words;
    heard.dictionary = &dictionary;
    RecordedLooks looks = Looks("", "trest", 30.0, -40.0);
    const HeardVerdict verdict = rules.Judge(heard, looks);

    // THEN the verdict names the nearest word a learner can look up, and
    // is not sure of it
    EXPECT_EQ(verdict.kind, HeardVerdict::Command);
    EXPECT_EQ(verdict.text, "rest");
    EXPECT_LE(verdict.confidence, 0.5);
}

TEST(SaidWord, AWordFirstHeardAsAnotherStandsOnBothLooksTogether)
{
    const double none = std::numeric_limits<double>::quiet_NaN();
    const double never = std::numeric_limits<double>::infinity();
    // Scores recorded by the judging benchmark (second look's lead, lead
    // over the best rival), each first heard as another word.
    struct Case {
        const char* name;
        double secondLead, lead;
        bool saidWord;
    } const cases[] = {
        // The second look alone (more than 8) lost these right words.
        { "\"can\" said, first heard as \"ken\"", 5.7, -1.5, true },
        { "\"very\" said, first heard as \"marry\"", 7.6, -2.6, true },
        { "\"site\" said, first heard as \"tight\"", 6.1, -9.8, true },
        // ... and took these neighbours for the word.
        { "\"cooks\" said for \"looks\"", 12.1, -22.7, false },
        { "\"me\" said for \"she\"", 10.7, -33.5, false },
        { "\"came\" said for \"come\", first heard as \"kim\"", 8.2, -16.0, false },
        // Clear either way.
        { "well ahead on both", 20.0, 10.0, true },
        { "behind on both", -5.0, -40.0, false },
        // A decode that found nothing.
        { "the word alone found nothing", -never, -never, false },
        { "no rival found alone", -20.0, never, true },
        { "neither the word nor the grammar found anything again", -never, never, false },
        // Without a rival to hold it against: the second look alone.
        { "no contest, second look ahead", 8.5, none, true },
        { "no contest, second look not ahead enough", 8.0, none, false },
        { "not decoded again", none, 30.0, false },
    };
    const PracticeJudging rules;
    for (const Case& c : cases) {
        VerdictScores scores;
        scores.secondLead = c.secondLead;
        scores.lead = c.lead;
        EXPECT_EQ(rules.SaidWord(scores), c.saidWord) << c.name;
    }
}

TEST(Confidence, FullySureOnlyForThePractisedWordClearlyAheadOfItsRival)
{
    const double none = std::numeric_limits<double>::quiet_NaN();
    const double bar = PracticeJudging::kSureLead;
    struct Case {
        const char* name;
        VerdictScores scores;
        bool fullySure;
    } const cases[] = {
        { "the word, well ahead, fitting the sound", { 10, bar + 10, true, false, false }, true },
        { "the word, just ahead enough", { 10, bar, true, false, false }, true },
        { "the word, not quite ahead enough", { 10, bar - 0.1, true, false, false }, false },
        { "the word, ahead but forced onto the sound", { 60, bar + 40, true, false, false }, false },
        { "the word held against no rival", { 10, none, true, false, false }, false },
        { "the word, no rival found in the sound", { 10, std::numeric_limits<double>::infinity(), true, false, false }, false },
        { "the word taken on a second look", { 10, bar + 40, true, true, false }, false },
        { "a neighbour heard", { 10, none, false, false, false }, true },
        { "the nearest word instead of the word", { 100, none, false, false, true }, false },
    };
    const PracticeJudging rules;
    for (const Case& c : cases) {
        const double confidence = rules.Confidence(c.scores);
        EXPECT_GE(confidence, 0.0) << c.name;
        EXPECT_LE(confidence, 1.0) << c.name;
        EXPECT_EQ(int(confidence * 100) == 100, c.fullySure) << c.name << ": " << confidence;
    }
    // The further behind its rival, the less sure.
    EXPECT_GT(rules.Confidence({ 10, bar - 20, true, false, false }), rules.Confidence({ 10, bar - 40, true, false, false }));
}

// Recorded decodes of espeak-ng voices, with "ship" practised unless a row
// says otherwise: the grammar's choice, the phone loop's sounds, the margin,
// then the further looks' results (what the language model heard; the
// second look's choice and how far the word alone fell below it; the word's
// lead over its best rival).
TEST(Judge, SpeechWithTheSoundsOfSeveralWordsIsASentenceWhenTheLanguageModelHearsOne)
{
    ExpectVerdicts({
        { "13 sounds, six words", Heard("ship", "last group", "M AH N UH K IH Z AA N UH T UW L", 51.147),
            Looks("the book is on the table"), HeardVerdict::Text, "the book is on the table",
            { "dictate" } },
        { "9 sounds, three words", Heard("ship", "enter", "AH M UW T ER DH AH R UW", 35.857),
            Looks("enter the room"), HeardVerdict::Text, "enter the room", { "dictate" } },
        { "9 sounds, two words: one word after all", Heard("ship", "whip", "T AH P UW R W EY DH OW", 50.948),
            Looks("computer window", "whip", 13.351, -47.260), HeardVerdict::Command, "whip",
            { "dictate", "reconsider", "contest" }, false },
        { "9 sounds, two words, heard as a command", Heard("cat", "enter", "T AH P UW R W EY DH OW", 55.410),
            Looks("computer window"), HeardVerdict::Phrase, "enter", { "dictate" } },
        { "14 sounds, two words",
            Heard("ship", "start listening", "T EH L AH B EY D AY B R AA OW K AW", 52.286),
            Looks("television program"), HeardVerdict::Text, "television program", { "dictate" } },
        { "the command heard by the language model too",
            Heard("ship", "next group", "T EH L AH B EY D AY B R AA OW K AW", 52.286), Looks("next group"),
            HeardVerdict::Phrase, "next group", { "dictate" } },
        { "8 sounds: the language model is not asked", Heard("ship", "enter", "IY N D IH D M UW", 34.194),
            Looks("enter the room"), HeardVerdict::Phrase, "enter", {} },
    });
    // Without dictation the language model is not there to ask.
    HeardUtterance heard = Heard("ship", "last group", "M AH N UH K IH Z AA N UH T UW L", 51.147);
    heard.dictationOn = false;
    ExpectVerdicts({ { "dictation off", heard, Looks("the book is on the table"), HeardVerdict::Phrase,
        "last group", {} } });
    // Under dictation alone the language model has heard it already.
    heard = Heard("", "she went to the shop to buy some bread", "", 0);
    heard.dictation = true;
    HeardUtterance nothing = heard;
    nothing.text.clear();
    ExpectVerdicts({ { "dictation alone", heard, Looks("x"), HeardVerdict::Text, heard.text, {} },
        { "dictation alone, nothing heard", nothing, Looks("x"), HeardVerdict::Nothing, "", {} } });
}

TEST(Judge, TheWordHeardAtOnceStandsAndAnotherWordIsLookedAtAgain)
{
    const double never = std::numeric_limits<double>::infinity();
    ExpectVerdicts({
        { "the word heard at once", Heard("ship", "ship", "JH IH TH", 23.316), Looks("", "", 0, 3.632),
            HeardVerdict::Command, "ship", { "contest" }, false },
        { "its homophone heard at once", Heard("ship", "shipe", "JH IH TH", 23.316), Looks("", "", 0, 3.632),
            HeardVerdict::Command, "ship", { "contest" }, false },
        { "the word heard at once, well ahead of its rival", Heard("ship", "ship", "JH IH TH", 23.316),
            Looks("", "", 0, 53.632), HeardVerdict::Command, "ship", { "contest" }, true },
        { "\"ship\" first heard as \"shoop\", \"kip\" on the second look: the word stands",
            Heard("ship", "shoop", "CH IH D EH F", 26.262), Looks("", "kip", -13.590, 2.066),
            HeardVerdict::Command, "ship", { "reconsider", "contest" }, false },
        { "the second look finds the word itself", Heard("ship", "shoop", "CH IH D EH F", 26.262),
            Looks("", "ship", -13.590, 53.632), HeardVerdict::Command, "ship", { "reconsider", "contest" },
            false },
        { "\"sheep\" said", Heard("ship", "sheep", "CH IY P OW", 26.149), Looks("", "sheep", -1.404, -38.553),
            HeardVerdict::Command, "sheep", { "reconsider", "contest" }, true },
        { "\"cat\" said, the word alone finding nothing on the second look",
            Heard("ship", "cat", "K R AA K P", 26.400), Looks("", "cat", never, -16.500),
            HeardVerdict::Command, "cat", { "reconsider", "contest" }, true },
        { "\"enter the room\" first heard as \"yellow\", as the command on the second look",
            Heard("ship", "yellow", "D AH M AH R UW", 41.706), Looks("", "enter", never, 0),
            HeardVerdict::Phrase, "enter", { "reconsider" } },
        { "nothing practised: as heard", Heard("", "cat", "K AE T", 25.880), Looks(""), HeardVerdict::Command,
            "cat", {} },
        { "nothing heard", Heard("ship", "", "TH L EH W M EH", 1e9), Looks(""), HeardVerdict::Nothing, "",
            {} },
    });
}

TEST(Judge, APractisedCommandIsJudgedAsTheWordAndAnyOtherCommandIsACommand)
{
    ExpectVerdicts({
        { "\"enter\" practised", Heard("enter", "enter", "UW T ER", 27.979), Looks("", "", 0, -7.574),
            HeardVerdict::Command, "enter", { "contest" }, false },
        { "nothing practised", Heard("", "enter", "UW T ER", 20.447), Looks(""), HeardVerdict::Phrase,
            "enter", {} },
        { "\"ship\" practised", Heard("ship", "enter", "UW T ER", 27.660), Looks(""), HeardVerdict::Phrase,
            "enter", {} },
        { "\"ship\" practised, a command of two words",
            Heard("ship", "next group", "M UW T ER UW HH", 25.526), Looks(""), HeardVerdict::Phrase,
            "next group", {} },
    });
}

TEST(Judge, ThePractisedWordForcedOntoAnotherSoundIsTheNearestOtherWord)
{
    // GIVEN "banana" practised, heard at once in espeak-ng's "yellow" said
    // at 600 words a minute (the word alone found nothing), with margins
    // either side of the bar set; a grammar whose words nearest to the
    // sounds heard are a command and a homophone of the word.
    QTemporaryDir dir;
    QFile file(dir.filePath("dict"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("banana B AH N AE N AH\nbananna IY L F\nelf IY L F\neel IY L\nleaf L IY F\n"
               "bandana B AE N D AE N AH\nenter EH N T ER\n");
    file.close();
    PronouncingDictionary dictionary;
    ASSERT_TRUE(dictionary.Load(file.fileName().toStdString()));
    const auto heard = [&](const char* text, double margin) {
        HeardUtterance h = Heard("banana", text, "IY L F", margin);
        h.forms = { "banana", "bananna" };
        h.commands.insert("elf");
        h.grammar = { "bananna", "bandana", "banana", "elf", "enter", "leaf", "eel", "last group" };
        h.dictionary = &dictionary;
        return h;
    };
    const double never = -std::numeric_limits<double>::infinity();
    ExpectVerdicts({
        { "as recorded", heard("banana", 61.065), Looks("", "", 0, never), HeardVerdict::Command, "banana",
            { "contest" }, false },
        { "just within the bar", heard("banana", 79.9), Looks("", "", 0, never), HeardVerdict::Command,
            "banana", { "contest" }, false },
        { "just beyond it", heard("banana", 80.1), Looks("", "", 0, never), HeardVerdict::Command, "eel",
            { "contest" }, false },
        { "its homophone heard just beyond it", heard("bananna", 80.1), Looks("", "", 0, never),
            HeardVerdict::Command, "eel", { "contest" }, false },
        { "another word heard far beyond it stays", heard("leaf", 95.0), Looks("", "leaf", -1.404, -38.553),
            HeardVerdict::Command, "leaf", { "reconsider", "contest" }, false },
    });
    // No other word to take: the word stays.
    HeardUtterance alone = heard("banana", 80.1);
    alone.grammar = { "banana", "elf", "enter" };
    RecordedLooks looks = Looks("", "", 0, never);
    EXPECT_EQ(PracticeJudging().Judge(alone, looks).text, "banana");
    // Given up for another word, the verdict is at most half sure.
    looks = Looks("", "", 0, 60.0);
    EXPECT_LE(PracticeJudging().Judge(heard("banana", 80.1), looks).confidence, 0.5);
}

} // namespace
