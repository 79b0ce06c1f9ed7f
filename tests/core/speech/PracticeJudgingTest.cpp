// The judging's rules without an engine: the speech gate on made sounds and
// espeak-ng words, the practice grammar from a given choice, and the
// confidence from recorded scores.
#include "core/speech/PracticeJudging.h"

#include "support/NoSpeech.h"
#include "support/SpeechFixtures.h"

#include <QFile>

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

std::vector<std::int16_t> Mixed(std::vector<std::int16_t> a, const std::vector<std::int16_t>& b)
{
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i)
        a[i] = std::int16_t(std::clamp(int(a[i]) + b[i], -32768, 32767));
    return a;
}

TEST(SpeechGate, SilenceNoiseClicksBreathsAndThumpsHoldNoSpeech)
{
    for (const NoSpeechSound& s : NoSpeechSounds()) {
        // Heard by a gate just switched on, and by one that has already
        // heard a word and the quiet after it.
        SpeechGate fresh, used;
        HoldsSpeech(used, Fixture("ship"));
        EXPECT_FALSE(HoldsSpeech(fresh, s.samples)) << s.name << ", just switched on: " << fresh.VoicedPieces();
        EXPECT_FALSE(HoldsSpeech(used, s.samples)) << s.name << ", after a word: " << used.VoicedPieces();
    }
}

TEST(SpeechGate, WordsHoldSpeechInSilenceAndInNoise)
{
    const char* const words[] = { "ship", "sheep", "yellow", "banana", "computer", "window", "enter" };
    for (const char* word : words) {
        const auto said = Fixture(word);
        SpeechGate gate;
        EXPECT_TRUE(HoldsSpeech(gate, said)) << word << ": " << gate.VoicedPieces();
        // ... said softly, 30 dB lower (about -50 dBFS at its loudest).
        std::vector<std::int16_t> soft(said);
        for (std::int16_t& v : soft)
            v = std::int16_t(v / 32);
        SpeechGate quiet;
        EXPECT_TRUE(HoldsSpeech(quiet, soft)) << word << " said softly: " << quiet.VoicedPieces();
        // The same word over a steady pink noise at -54 dBFS heard all along.
        const auto noise = Noise(true, -54, double(said.size()) / 16000.0 + 2.0);
        std::vector<std::int16_t> before(noise.begin(), noise.begin() + 32000);
        SpeechGate noisy;
        HoldsSpeech(noisy, before);
        const std::vector<std::int16_t> rest(noise.begin() + 32000, noise.end());
        EXPECT_TRUE(HoldsSpeech(noisy, Mixed(said, rest))) << word << " in noise: " << noisy.VoicedPieces();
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

} // namespace
