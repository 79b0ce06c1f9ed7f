#pragma once

#include <QString>

#include <optional>
#include <string>

// The practice page of the mini word window: the word being practised with
// its transcription, the auto-play and recognition links, the attempt
// counters and one sentence on the last thing the learner said. Plain logic:
// every text that came from the learner or the recognizer is escaped.
namespace sonorith {

struct PracticePageState {
    std::string word; // P, the word box's text
    QString word_transcript; // the transcription HTML of P
    std::string said; // T, the last recognised text
    bool word_changed = false; // the page is built for a newly chosen word
    bool auto_play_running = false;
    bool recognition_active = false;
    long right = 0, wrong = 0, sentences = 0;
    int target = 10;
    bool said_is_word = false; // T judged correct for P
    std::optional<std::string> next; // N: the focused list's next word, when there is one
};

// Which sentence the page ended with; the window moves the list after a
// mastered word.
enum class PracticeFeedback { None, SpeakPrompt, YouSaid, NextWord, MasteredNextWord, EndOfList, Sorry };

struct PracticePage {
    QString html;
    PracticeFeedback feedback = PracticeFeedback::None;
};

// The head: the word (a "play_word/" link) with an "add_word" link and the
// transcription in brackets, centred; for an empty word the hint on linking
// sounds in sentences.
QString PracticePageHead(const std::string& word, const QString& transcript);

// The whole page for the state.
PracticePage BuildPracticePage(const PracticePageState& state);

// The page while automatic playing reports its words: the word played with
// its transcription, the pause link, and the recognition link with what was
// heard last (when recognition is on and heard something).
QString AutoPlayAlertHtml(
    const std::string& word, const QString& transcript, bool recognitionActive, const std::string& said);

// A word link in a colour: "play_word/" + X holding X in that colour.
QString ColouredWordLink(const std::string& word, const char* colour);

// "Please speak the word above." after two line breaks, red and bold.
QString SpeakPromptHtml();

// What a link of the page asks for.
enum class PracticeAnchorKind {
    PlayWord,
    PlayBack,
    ShowReport,
    PlaySound,
    AddWord,
    Pause,
    Resume,
    EnableRecognition,
    DisableRecognition,
    Other
};
struct PracticeAnchor {
    PracticeAnchorKind kind = PracticeAnchorKind::Other;
    std::string argument; // the word or sound key of a play link
};
PracticeAnchor ParsePracticeAnchor(const std::string& anchor);

} // namespace sonorith
