#pragma once

#include "core/app/StartupFiles.h"
#include "core/catalogue/PhoneticSymbols.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <string>
#include <vector>

// Words and typed text as HTML in phonetic symbols, each symbol a link to its
// sound. Plain logic over the transcription maps (QtCore only).
namespace sonorith {

// One word's transcription, each symbol a "play_sound/<key>/" link in the
// phonetic face at 10 points; empty when the map has no transcription.
QString WordToHtml(const std::string& word, const TranscriptionMap& map, PhoneticAlphabet alphabet);

// The text of the link after a bracket group that says its words: a play
// mark (a right-pointing triangle), the same in both alphabets.
inline constexpr QChar kPlayMark = QChar(0x25B6);

struct TranscriptOptions {
    PhoneticAlphabet alphabet = PhoneticAlphabet::Ipa;
    // The font-size selector's text; anything that is not a size from 6 to
    // 72 points reads as 12.
    QString size_text = QStringLiteral("12");
    // Selected characters [start, end) in the edit's own positions; equal
    // values select nothing.
    int selection_start = 0;
    int selection_end = 0;
    // How many positions a line break takes in the edit (one in a Qt text
    // document).
    int line_break_width = 1;
};

// One piece of a transcript line, as the panel shows it: its text (Unicode,
// not escaped), how it is drawn and the anchor it carries, if any.
struct TranscriptRun {
    enum Style : unsigned char {
        Plain, // the panel's own font: blanks between symbols, word links
        Sized, // the chosen size: brackets, punctuation, words without symbols
        SizedSelected, // the same in red: a selected word without symbols
        Symbol, // a phonetic symbol in the phonetic face
        SymbolSelected, // the same in red: a symbol of a selected word
    };
    Style style = Plain;
    QString text;
    QString href;
    bool operator==(const TranscriptRun&) const = default;
};

} // namespace sonorith

// Moved in memory as a block: a long line's hundred thousand runs then grow
// and take an edit in their middle without being copied one by one.
Q_DECLARE_TYPEINFO(sonorith::TranscriptRun, Q_RELOCATABLE_TYPE);

namespace sonorith {
// Implicitly shared: a line kept from one rendering to the next is handed on
// and compared without copying its runs.
using TranscriptLine = QList<TranscriptRun>;

struct Transcript {
    int point_size = 12;
    std::vector<TranscriptLine> lines; // one per line of the typed text
};

// The transcript of a typed text, line by line. Words found in the map are
// written in symbols; words said together stand in one pair of brackets,
// followed by a "play_word/<words>/" link that says them; words without a
// transcription stand as they are, outside the brackets. A word with an
// apostrophe or dots ("don't", "o'clock", "U.S.") is looked up whole before
// it is cut at them.
Transcript RenderTranscriptRuns(
    const QStringList& lines, const TranscriptionMap& map, const TranscriptOptions& options);

// What one line of a transcript hands on to the next: the words the next word
// link will say, and the word being read.
struct TranscriptCarry {
    QStringList pending;
    QString current;
    bool have_current = false;
    bool operator==(const TranscriptCarry&) const = default;
};
// One line of a typed text, as RenderTranscriptRuns writes it: `lineOffset`
// is the line's first position in the edit (for the selection); `carry` comes
// from the line before and is handed on to the next.
void RenderTranscriptLine(const QString& line, long long lineOffset, const TranscriptionMap& map,
    const TranscriptOptions& options, TranscriptCarry& carry, TranscriptLine& runs);

// Where the rendering of a line stands between two of its words: enough to
// take it up there again and write the same runs as a rendering of the
// whole line.
struct TranscriptLineState {
    int at = 0; // the end of the word before (the line's start before the first)
    bool first = true;
    bool have_previous = false; // the word before had symbols
    const SymbolEntry* previous_last = nullptr; // and this code last
    bool open = false; // a bracket group is open
    TranscriptCarry carry;
    bool operator==(const TranscriptLineState&) const = default;
};
// A place where a line's rendering may be taken up again: the state there,
// how many runs were written before it, and how many characters of the line
// were read to get there (its end counting as one more).
struct TranscriptCheckpoint {
    TranscriptLineState state;
    int runs = 0;
    int read = 0;
};
// Renders `line` from `state` on, as RenderTranscriptLine does, adding a
// checkpoint now and then (where a word ends that the text itself picks, so
// an edit leaves the checkpoints after it where they were). Before each
// checkpoint is added, `resume` may say that the runs from there on are known
// already; the rendering then stops there. Returns whether it went on to the
// line's end.
template <typename Resume>
bool RenderTranscriptFrom(const QString& line, long long lineOffset, const TranscriptionMap& map,
    const TranscriptOptions& options, TranscriptLineState& state, TranscriptLine& runs,
    std::vector<TranscriptCheckpoint>& checkpoints, Resume resume);
namespace detail {
// The words of `line` from `state` on, up to the next checkpoint or the
// line's end; returns true at the line's end.
bool RenderTranscriptWords(const QString& line, long long lineOffset, const TranscriptionMap& map,
    const TranscriptOptions& options, TranscriptLineState& state, TranscriptLine& runs, int& read, bool checkpoints);
} // namespace detail

template <typename Resume>
bool RenderTranscriptFrom(const QString& line, long long lineOffset, const TranscriptionMap& map,
    const TranscriptOptions& options, TranscriptLineState& state, TranscriptLine& runs,
    std::vector<TranscriptCheckpoint>& checkpoints, Resume resume)
{
    int read = checkpoints.empty() ? 0 : checkpoints.back().read;
    while (!detail::RenderTranscriptWords(line, lineOffset, map, options, state, runs, read, true)) {
        if (resume(state, int(runs.size())))
            return false;
        checkpoints.push_back({ state, int(runs.size()), read });
    }
    return true;
}

// The point size a font-size selector's text stands for.
int TranscriptPointSize(const QString& sizeText);

// The same as HTML, one paragraph per line.
QString TranscriptToHtml(const Transcript& transcript);
QString RenderTranscriptHtml(
    const QStringList& lines, const TranscriptionMap& map, const TranscriptOptions& options);

// What a click on an anchor of the transcript or a word's transcription asks for.
struct TranscriptAnchor {
    enum Kind { SayWord, PlaySound, PlayFile } kind = PlayFile;
    std::string value; // the words to say, the sound key, or the file's base name
};
TranscriptAnchor ParseTranscriptAnchor(const std::string& anchor);

} // namespace sonorith
