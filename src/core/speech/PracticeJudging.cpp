#include "core/speech/PracticeJudging.h"

#include "core/platform/PronouncingDictionary.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <map>

namespace sonorith {

namespace {

// Quiet after speech that ends an utterance: the verdict waits for it.
// Longer than the closure of a stop inside a word. 180 ms rather than 240
// brought the verdict 60 ms sooner and split no word on the judging
// benchmark's tuning words.
constexpr int kTrailingQuietMs = 180;

// The margin of a grammar's words under a free phone loop (log units a
// frame) up to which a heard word can be fully sure.
constexpr double kSureMargin = 45.0;
constexpr double kMarginScale = 50.0;
// Below the bar of the lead (PracticeJudging::kSureLead), sureness falls
// by this much a unit.
constexpr double kLeadScale = 40.0;
// Just short of fully sure: "Did you say the word ...?".
constexpr double kNearlySure = 0.99;
// A word first heard as another is the word when its two leads (second
// look and rival) add up to at least this.
// Chosen on the judging benchmark's tuning words (words 1-200; the
// program's recording and six espeak-ng voices) as the sum that judges
// the most neighbours said wrong while 95 % of right words stay right:
// right 95.5 %, neighbour wrong 66.6 %, where the second look alone
// (leading by more than 8) gave 92.1 % and 64.7 %, and at 95 % right
// about 60 %. Lower takes more right words and more neighbours
// (-8: 95.8 / 65.6; -6: 94.9 / 67.6; 0: 91.8 / 72.7).
constexpr double kSaidWordLeads = -7.0;
// Without a rival to hold it against: the second look alone.
constexpr double kSecondLookLead = 8.0;
// The margin of a grammar's words under a free phone loop (log units a
// frame) beyond which the practised word is taken for another sound said.
constexpr double kRejectMargin = 80.0;
// Sounds the phone loop hears in an utterance from which on it is a sentence.
constexpr std::size_t kSentenceSounds = 14;
constexpr std::size_t kShortSentenceSounds = 9;

bool Letters(const std::string& w)
{
    return !w.empty() && std::all_of(w.begin(), w.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

// A word as a learner would write it: letters, and apostrophes inside
// ("she'd"); not an abbreviation, a number or a piece of a word.
bool Written(const std::string& w)
{
    return !w.empty() && w.front() != '\'' && w.back() != '\''
        && std::all_of(w.begin(), w.end(), [](char c) { return (c >= 'a' && c <= 'z') || c == '\''; });
}

} // namespace

bool PracticeJudging::SpeechOver() const
{
    return m_gate.LoudHeard() && m_gate.QuietMs() >= kTrailingQuietMs;
}

const std::set<std::string>& PracticeJudging::CommonWords() const
{
    std::call_once(m_commonWordsRead, [this] {
        if (m_commonWordsFile.empty())
            return;
        // Installed data, tens of thousands of short lines; a file far
        // beyond that is not the word list and is left unread.
        constexpr std::size_t kMaxWords = 1000000;
        std::ifstream in(m_commonWordsFile);
        std::string line;
        while (m_commonWords.size() < kMaxWords && std::getline(in, line)) {
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            if (Written(line))
                m_commonWords.insert(line);
        }
    });
    return m_commonWords;
}

std::vector<std::string> PracticeJudging::PracticeGrammar(const PracticeChoice& choice) const
{
    std::set<std::string> forms(choice.homophones.begin(), choice.homophones.end());
    forms.insert(choice.word);
    const std::set<std::string> listed(choice.list.begin(), choice.list.end());
    // A wrong sound can only be heard as another word when the grammar holds
    // one said that way: every neighbour the dictionary knows goes in,
    // however rare, whether or not the learner's lists or the vocabulary
    // have it. Left out, a neighbour said has no rival to lose to but the
    // word, and is heard as the word. Words said alike are one choice for
    // the decoder; the one a learner knows best names it (the list's, the
    // vocabulary's, the most common, one of letters only, the shortest).
    // A neighbour the learner could not look up is never named: "You said
    // the word: trest." teaches nothing. Its sound stays in the grammar, so
    // that it still has a rival to lose to; a word a learner can look up
    // names it where there is one.
    const std::set<std::string>& common = CommonWords();
    const auto known = [&](const std::string& w) {
        return common.empty() || common.count(w) || listed.count(w) || choice.vocabulary.count(w);
    };
    std::map<std::string, std::string> bySound;
    std::map<std::string, int> rankOf;
    const auto better = [&](const std::string& a, const std::string& b) {
        if (known(a) != known(b))
            return known(a);
        const int placeA = listed.count(a) ? 0 : choice.vocabulary.count(a) ? 1 : 2;
        const int placeB = listed.count(b) ? 0 : choice.vocabulary.count(b) ? 1 : 2;
        if (placeA != placeB)
            return placeA < placeB;
        if (rankOf[a] != rankOf[b])
            return rankOf[a] < rankOf[b];
        if (Letters(a) != Letters(b))
            return Letters(a);
        return a.size() != b.size() ? a.size() < b.size() : a < b;
    };
    for (const auto& [neighbour, sound, rank] : choice.neighbours) {
        if (forms.count(neighbour) || !Written(neighbour))
            continue;
        rankOf.emplace(neighbour, rank);
        auto [at, fresh] = bySound.emplace(sound, neighbour);
        if (!fresh && better(neighbour, at->second))
            at->second = neighbour;
    }
    std::set<std::string> unnamed;
    std::vector<std::string> words = choice.commands;
    words.push_back(choice.word);
    for (const auto& [sound, neighbour] : bySound) {
        words.push_back(neighbour);
        if (!known(neighbour))
            unnamed.insert(neighbour);
    }
    {
        std::lock_guard<std::mutex> lock(m_unnamedMutex);
        m_unnamed = std::move(unnamed);
    }
    words.insert(words.end(), choice.list.begin(), choice.list.end());
    for (const char* navigation : { "next", "last" })
        if (choice.vocabulary.count(navigation))
            words.push_back(navigation);
    std::sort(words.begin(), words.end());
    words.erase(std::unique(words.begin(), words.end()), words.end());
    // The word's homophones are the word: heard, they are heard as it.
    words.erase(std::remove_if(words.begin(), words.end(),
                    [&](const std::string& w) { return w != choice.word && forms.count(w); }),
        words.end());
    return words;
}

HeardVerdict PracticeJudging::Judge(const HeardUtterance& heard, FurtherLooks& looks) const
{
    if (heard.dictation)
        return heard.text.empty() ? HeardVerdict {} : HeardVerdict { HeardVerdict::Text, heard.text };
    // More sounds than a word has: a sentence, which the language model
    // decodes better than a grammar of single words could (a grammar of
    // single words often finds no way through it at all). The phone loop's
    // count is rough: short of kSentenceSounds, the language model must
    // hear three words or more. Heard as a command, the speech is one only
    // when the language model hears the command too.
    const std::size_t sounds = heard.sounds.size();
    if (heard.dictationOn && sounds >= kShortSentenceSounds) {
        const std::string said = looks.Dictate();
        const auto words = std::count(said.begin(), said.end(), ' ') + (said.empty() ? 0 : 1);
        if (said != heard.text && words >= (sounds >= kSentenceSounds ? 2 : 3))
            return { HeardVerdict::Text, said };
    }
    // Noise or a cough: nothing the grammar holds.
    if (heard.text.empty())
        return {};
    const auto form = [&](const std::string& t) { return heard.forms.count(t) != 0; };
    // A command heard is a command, unless it is the word being practised:
    // then it is judged as the word.
    const auto command = [&](const std::string& t) { return heard.commands.count(t) && !form(t); };
    VerdictScores scores;
    scores.margin = heard.margin;
    scores.lead = std::numeric_limits<double>::quiet_NaN();
    std::string text = heard.text;
    if (!heard.forms.empty() && !command(text) && heard.framed) {
        // Another word heard is decided again over the same sound with the
        // means it has just taught (the first word after switching on is
        // otherwise heard with the model's stock means, and minimal pairs
        // are close calls). The learner set out to say the practised word:
        // when another word wins, SaidWord decides whether the word still
        // stands, from how it fits the sound alone against the grammar's
        // choice and against its best rival. The word heard at once stands
        // as it is: deciding again took it for another word about once in
        // two thousand neighbours said, and cost decodes before the verdict.
        if (!form(text)) {
            scores.secondLead = -looks.Reconsider(text);
            if (!form(text) && !command(text)) {
                scores.lead = looks.Contest(heard.text);
                if (SaidWord(scores))
                    text = heard.practised;
            }
            scores.secondLook = form(text);
        }
        // How sure the word is: against its best rival, each alone.
        if (form(text) && std::isnan(scores.lead))
            scores.lead = looks.Contest(heard.text);
    }
    // A way of saying the word that only an oddity of the dictionary has:
    // the nearest word a learner can look up is named, never fully sure.
    bool unnamed = false;
    {
        std::lock_guard<std::mutex> lock(m_unnamedMutex);
        if (!form(text) && !command(text) && m_unnamed.count(text)) {
            unnamed = true;
            text = NearestOtherWord(heard, m_unnamed);
        }
    }
    if (unnamed) {
        if (text.empty())
            return {};
        scores.forced = true;
    }
    if (form(text)) {
        text = heard.practised;
        scores.practised = true;
        // The grammar's best is the word, but a free run of sounds fits the
        // sound much better: another sound was said and forced onto it.
        if (scores.margin > kRejectMargin) {
            const std::string nearest = NearestOtherWord(heard);
            if (!nearest.empty()) {
                text = nearest;
                scores.practised = false;
                scores.forced = true;
            }
        }
    }
    const double confidence = Confidence(scores);
    return { command(text) ? HeardVerdict::Phrase : HeardVerdict::Command, text, confidence };
}

std::string PracticeJudging::NearestOtherWord(const HeardUtterance& heard, const std::set<std::string>& unnamed)
{
    if (!heard.dictionary)
        return {};
    const PronouncingDictionary::Phones said = heard.dictionary->Encode(heard.sounds);
    std::string best;
    int bestDistance = 1 << 30;
    for (const std::string& w : heard.grammar) {
        if (heard.forms.count(w) || heard.commands.count(w) || unnamed.count(w) || w.find(' ') != std::string::npos)
            continue;
        for (const auto& p : heard.dictionary->Pronunciations(w)) {
            const int d = PronouncingDictionary::Distance(said, p);
            if (d < bestDistance) {
                bestDistance = d;
                best = w;
            }
        }
    }
    return best;
}

bool PracticeJudging::SaidWord(const VerdictScores& s) const
{
    // Two looks at the same sound, each with its own blind spot: the word
    // alone against the grammar's choice from the means the decoder has
    // learnt (a speaker's means drift slowly), and the word alone against
    // its best rival alone from the utterance's own means (short sounds
    // give rough means). A minimal pair is told apart better by the two
    // together than by either.
    if (std::isnan(s.secondLead))
        return false;
    if (std::isnan(s.lead))
        return s.secondLead > kSecondLookLead;
    // A decode that found nothing leads by minus infinity; both at once
    // (a sum without a value) is not the word either.
    return s.secondLead + s.lead >= kSaidWordLeads;
}

double PracticeJudging::Confidence(const VerdictScores& s) const
{
    double confidence = std::exp(-std::max(0.0, s.margin - kSureMargin) / kMarginScale);
    if (s.practised) {
        // The practised word is sure only against its best rival: a
        // neighbour said is close to the word in every other sound.
        // Held against no rival (none in the grammar, or none the sound
        // could be decoded as): it beat nothing.
        if (std::isnan(s.lead) || std::isinf(s.lead))
            confidence = std::min(confidence, kNearlySure);
        else if (s.lead < m_sureLead)
            confidence = std::min(confidence, std::exp(-(m_sureLead - s.lead) / kLeadScale));
        // Heard as another word at first: never fully sure it was the word.
        if (s.secondLook)
            confidence = std::min(confidence, kNearlySure);
    }
    if (s.forced)
        confidence = std::min(confidence, 0.5);
    if (s.margin > kSureMargin)
        confidence = std::min(confidence, kNearlySure);
    return std::clamp(confidence, 0.0, 1.0);
}

} // namespace sonorith
