#pragma once

#include "core/platform/JudgingRules.h"
#include "core/speech/SpeechGate.h"
#include "core/speech/VerdictScores.h"

#include <mutex>
#include <set>
#include <string>

namespace sonorith {

// How the trainer judges what a learner said while practising a word:
// - only speech is judged (SpeechGate);
// - a word first heard as another word is the word when, decoded again,
//   it fits the sound well enough against the others (SaidWord);
// - the grammar holds the word, every word one sound away from it in the
//   pronouncing dictionary however rare (one word for each way of saying
//   it; a word of the list, of the vocabulary or a common one preferred)
//   (a way of saying it that only names, abbreviations or the dictionary's
//   oddities have stays in as a rival, but no verdict names it: heard, it is
//   the nearest word a learner can look up, not fully sure),
//   the list's words and the commands; words said exactly like the word
//   are the word;
// - "fully sure" only where the word clearly beat its best rival;
// - speech with the sounds of several words is a sentence when the language
//   model hears one in it too, and is reported as text;
// - a practised word is the verdict when it is heard at once, or when it
//   stands on a second look (SaidWord); a practised command is judged as
//   the word, any other command is a command;
// - the word heard where a free run of sounds fits the sound far better is
//   another sound forced onto it: the verdict is the nearest other word.
class PracticeJudging : public JudgingRules {
public:
    // How far the practised word must lead its best rival to be fully sure
    // (log units a frame of one sound). With every neighbour in the grammar
    // the best rival is the nearest neighbour, so the lead is small. On the
    // judging benchmark's tuning words (words 1-200, the program's recording
    // and six espeak-ng voices, 1,304 neighbours said) 40 is the lowest bar
    // at which no neighbour said was taken for the word fully sure (30: 1,
    // 20: 1, 10: 7, 0: 17); one right word in twenty reaches it.
    static constexpr double kSureLead = 40.0;
    explicit PracticeJudging(double sureLead = kSureLead)
        : m_sureLead(sureLead)
    {
    }

    // The words a learner can look up, one a line (the program's
    // "common_words.txt"); read at the first grammar made. Without it, every
    // neighbour written in letters counts.
    void SetCommonWordsFile(const std::string& path) { m_commonWordsFile = path; }

    void StartUtterance() override { m_gate.StartUtterance(); }
    void Hear(const std::int16_t* samples, std::size_t count) override { m_gate.Hear(samples, count); }
    bool HoldsSpeech() const override { return m_gate.HoldsSpeech(); }
    bool SpeechOver() const override;
    double Floor() const override { return m_gate.Floor(); }

    std::vector<std::string> PracticeGrammar(const PracticeChoice& choice) const override;
    HeardVerdict Judge(const HeardUtterance& heard, FurtherLooks& looks) const override;
    // The grammar's word nearest in sound to what the phone loop heard, the
    // practised word, its homophones, the commands and phrases aside; empty
    // when there is none.
    static std::string NearestOtherWord(const HeardUtterance& heard, const std::set<std::string>& unnamed = {});

    // Heard at first as another word: whether the learner said the
    // practised word after all, from the second look (secondLead) and the
    // word's lead over its best rival (lead).
    virtual bool SaidWord(const VerdictScores& scores) const;
    // How sure a verdict is, 0..1 (1: fully sure).
    virtual double Confidence(const VerdictScores& scores) const;

private:
    const std::set<std::string>& CommonWords() const;

    SpeechGate m_gate;
    double m_sureLead;
    std::string m_commonWordsFile;
    mutable std::once_flag m_commonWordsRead;
    mutable std::set<std::string> m_commonWords;
    // The last grammar's words that no verdict may name.
    mutable std::mutex m_unnamedMutex;
    mutable std::set<std::string> m_unnamed;
};

} // namespace sonorith
