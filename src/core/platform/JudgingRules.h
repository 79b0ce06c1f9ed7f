#pragma once

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace sonorith {

class PronouncingDictionary;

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

// What the engine heard in one utterance that held speech, as plain facts.
struct HeardUtterance {
    // The grammar's choice, or the language model's text while dictation
    // alone listens; empty when it found nothing.
    std::string text;
    bool dictation = false; // decoded under the language model alone
    bool dictationOn = false; // the language model is there to be asked (FurtherLooks::Dictate)
    // The sounds a free phone loop heard over the whole utterance (phone
    // names, silences and noises left out).
    std::vector<std::string> sounds;
    // The heard words' fit under the phone loop over the same frames (log
    // units a frame; small when the sound fits the words, large when it was
    // forced onto them).
    double margin = 0;
    bool framed = false; // the words were found in frames of the sound
    std::string practised; // the word being practised, lower case
    // It and the words said exactly like it; empty while no word is
    // practised under a grammar of its own.
    std::set<std::string> forms;
    std::set<std::string> commands; // the enabled voice commands' phrases
    // While a word is practised: the words its grammar holds, and the
    // dictionary that says how each is said.
    std::vector<std::string> grammar;
    const PronouncingDictionary* dictionary = nullptr;
};

// The engine's further looks at the same utterance, taken when the rules
// ask for them: each costs a decode.
class FurtherLooks {
public:
    virtual ~FurtherLooks() = default;
    // The whole sound once more under the language model: the text it hears.
    virtual std::string Dictate() = 0;
    // The speech once more under the practised word alone and under the
    // whole grammar, from the means the decoder has learnt: `text` becomes
    // the grammar's choice (kept when it finds nothing). Returns how far
    // the word alone scores below that choice (log units a frame); infinity
    // when either decode found nothing.
    virtual double Reconsider(std::string& text) = 0;
    // The practised word decoded alone against its best rivals decoded alone
    // (the grammar's choice without the word, and `firstPass` unless it is a
    // form of the word), from the utterance's own means. Returns how far the
    // word leads the best of them (log units a frame of one sound): minus
    // infinity when the word alone found nothing, infinity when no rival
    // did, NaN when the word cannot be held against rivals.
    virtual double Contest(const std::string& firstPass) = 0;
};

// What the recognizer reports of an utterance.
struct HeardVerdict {
    enum Kind {
        Nothing, // nothing to report: the decoder's means go back to where they were
        Text, // a text (dictation, or a sentence)
        Command, // a word or command of the command grammar
        Phrase // a voice command
    };
    Kind kind = Nothing;
    std::string text;
    double confidence = 1.0; // of a Command, 0..1 (1: fully sure)
};

// The judging's decisions, asked by the recognizer while it listens: it
// decodes sound under grammars and reports what it heard; what a grammar
// holds, whether an utterance was speech at all and what was said and how
// surely are the rules'. Called on the recognizer's decoding thread, one
// call at a time.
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

    // What an utterance that held speech is reported as, from what the
    // engine heard and the further looks the rules take at it.
    virtual HeardVerdict Judge(const HeardUtterance& heard, FurtherLooks& looks) const = 0;
};

} // namespace sonorith
