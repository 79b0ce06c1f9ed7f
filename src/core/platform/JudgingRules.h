#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <set>
#include <string>
#include <vector>

namespace sonorith {

// What a practised word's grammar may be made of; the rules choose.
struct PracticeChoice {
    std::string word; // the practised word, lower case
    std::vector<std::string> homophones; // words said exactly like it
    // Its minimal-pair neighbours from the pronouncing dictionary.
    struct Neighbour {
        std::string word;
        std::string sound; // its pronunciation ("B AE D"): words said alike are one choice
        // Its place among the dictionary's words by how often the language
        // model sees them (0: the most common; large: rare or unknown).
        int rank = 0;
    };
    std::vector<Neighbour> neighbours;
    std::vector<std::string> list; // the words of the list it is practised in
    std::vector<std::string> commands; // the enabled commands' phrases
    std::set<std::string> vocabulary; // every phrase the enabled resources hold
};

// The decoder's scores behind one verdict.
struct VerdictScores {
    // The heard words' fit under a free phone loop over the same frames (log
    // units a frame; small when the sound fits the words, large when it was
    // forced onto them).
    double margin = 0;
    // How far the practised word, decoded alone, leads its best rival
    // decoded alone, both from the utterance's own means (log units a
    // frame of one sound); NaN when it was not held against one.
    double lead = 0;
    bool practised = false; // the verdict is the practised word
    bool secondLook = false; // ... taken only when the sound was decoded again
    bool forced = false; // the practised word given up for the nearest other word
    // Heard at first as another word: how far the practised word, decoded
    // alone, leads the grammar's choice when the sound is decoded again
    // from the means the decoder has learnt (log units a frame); NaN when
    // the sound was not decoded again.
    double secondLead = std::numeric_limits<double>::quiet_NaN();
};

// The judging's decisions, asked by the recognizer while it listens: it
// decodes sound under grammars and reports scores; what a grammar holds,
// whether an utterance was speech at all and how sure a verdict is are the
// rules'. Called on the recognizer's decoding thread, one call at a time.
class JudgingRules {
public:
    virtual ~JudgingRules() = default;

    // The speech gate: a new utterance, its sound as captured (16 kHz),
    // whether it held speech.
    virtual void StartUtterance() = 0;
    virtual void Hear(const std::int16_t* samples, std::size_t count) = 0;
    virtual bool HoldsSpeech() const = 0;
    // Speech was heard and the sound has since stayed quiet long enough for
    // the word to be over.
    virtual bool SpeechOver() const = 0;
    // The level of the quiet the sound falls back to (dB of 16-bit samples' power).
    virtual double Floor() const = 0;

    // What the grammar listens for while a word is practised.
    virtual std::vector<std::string> PracticeGrammar(const PracticeChoice& choice) const = 0;

    // Heard at first as another word: whether the learner said the
    // practised word after all, from the second look (secondLead) and the
    // word's lead over its best rival (lead).
    virtual bool SaidWord(const VerdictScores& scores) const = 0;

    // How sure a verdict is, 0..1 (1: fully sure).
    virtual double Confidence(const VerdictScores& scores) const = 0;
};

} // namespace sonorith
