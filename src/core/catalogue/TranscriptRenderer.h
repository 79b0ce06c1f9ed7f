#pragma once

#include "core/catalogue/Transcript.h"

#include <limits>
#include <optional>
#include <vector>

namespace sonorith {

// Renders a typed text as RenderTranscriptRuns does, again and again while
// the learner edits it. A line is rendered again only when its text, the
// words carried into it from the line before, or its part of the selection
// changed; every other line is the one rendered last time (shared, not
// copied). A keystroke in a text of thousands of words so costs the lines it
// touches and one comparison of the lines' texts. In a long line, only its
// words from a little before the edit to a little after it are rendered
// again.
//
// A text pasted or shown anew may be rendered in parts: when the lines to
// render anew hold more than `budget` characters (each line counted one more
// for its break), Render stops once it has rendered that many, and the lines
// after are pending, empty in the transcript, until RenderMore renders them.
// The map must then live, and keep its content, until they are rendered or
// the next Render, which renders pending lines anew wherever they end up.
class TranscriptRenderer {
public:
    static constexpr qsizetype kWhole = std::numeric_limits<qsizetype>::max();
    const Transcript& Render(const QStringList& lines, const TranscriptionMap& map,
        const TranscriptOptions& options, qsizetype budget = kWhole);
    // Renders pending lines, at least one, until `budget` characters are
    // rendered; the transcript is the last rendering, now with them.
    const Transcript& RenderMore(qsizetype budget);
    // The lines of the last rendering rendered so far: the first ones; any
    // after them are pending.
    std::size_t Rendered() const { return m_rendered; }
    bool Pending() const { return m_rendered < m_lines.size(); }
    // Forgets every line: the next rendering starts afresh. Needed when a
    // map's content changed in place.
    void Clear();

    // A long line's runs are changed in place when nothing else holds them
    // (copying a hundred thousand runs costs a keystroke more than all the
    // rest): its runs [first, first + removed.size()) became [first, first +
    // added).
    struct Edit {
        std::size_t line = 0; // in this rendering
        std::size_t was = 0; // in the one before
        qsizetype first = 0;
        TranscriptLine removed;
        qsizetype added = 0;
    };
    // What the last Render changed in place, if anything.
    const std::optional<Edit>& LastEdit() const { return m_edit; }
    // The lines of the rendering before the last one (a line changed in
    // place is empty there; none at all when it was rendered afresh, for
    // another map, alphabet or size), handed over once: kept here, a long
    // line the caller no longer shows would only be freed by the next
    // keystroke.
    std::vector<TranscriptLine> TakePrevious() { return std::move(m_previous); }

private:
    struct Line {
        QString text;
        TranscriptCarry in;
        // The selection inside this line, in its own positions; equal when
        // the selection does not reach it.
        long long selection_start = 0;
        long long selection_end = 0;
        TranscriptCarry out;
        std::vector<TranscriptCheckpoint> checkpoints; // kept for a long line
        bool rendered = true; // false while pending: only `text` is known
    };
    // Renders `line` (its text, carry in and selection set) anew into `runs`.
    static void RenderAnew(Line& line, TranscriptLine& runs, long long offset, const TranscriptionMap& map,
        const TranscriptOptions& options);
    // Renders `line` again from `was`, shown as `wasRuns`, where only a part
    // of its text or of its selection changed; `runs` gets the new runs,
    // which are `wasRuns` changed in place when nothing else holds them
    // (`edit` then says how).
    static void RenderAgain(const Line& was, TranscriptLine& wasRuns, Line& line, TranscriptLine& runs,
        long long offset, const TranscriptionMap& map, const TranscriptOptions& options,
        std::optional<Edit>& edit);
    std::vector<Line> m_lines;
    Transcript m_transcript;
    std::vector<TranscriptLine> m_previous;
    std::optional<Edit> m_edit;
    // Where pending lines are taken up: the first of them, its place in the
    // text, the options they are rendered with and the carry into them.
    std::size_t m_rendered = 0;
    long long m_offset = 0;
    TranscriptOptions m_options;
    TranscriptCarry m_carry;
    const TranscriptionMap* m_map = nullptr;
    std::size_t m_map_size = 0;
    PhoneticAlphabet m_alphabet = PhoneticAlphabet::Ipa;
};

} // namespace sonorith
