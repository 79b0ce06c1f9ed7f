#include "core/catalogue/TranscriptRenderer.h"

#include "core/catalogue/SameEnds.h"

#include <algorithm>
#include <iterator>
#include <tuple>
#include <utility>

namespace sonorith {

namespace {
// Characters beyond which a line keeps checkpoints, so that an edit in it
// renders only the words around the edit.
constexpr qsizetype kLongLine = 1000;
} // namespace

void TranscriptRenderer::Clear()
{
    m_lines.clear();
    m_transcript.lines.clear();
    m_previous.clear();
    m_edit.reset();
    m_rendered = 0;
    m_map = nullptr;
}

namespace {
// The selection inside a line of `length` characters at `offset` of the
// text, in the line's own positions; none when it does not reach the line.
std::pair<long long, long long> SelectionIn(const TranscriptOptions& options, long long offset, long long length)
{
    long long selStart = std::clamp<long long>(options.selection_start - offset, 0, length);
    long long selEnd = std::clamp<long long>(options.selection_end - offset, 0, length);
    if (selStart >= selEnd)
        selStart = selEnd = 0;
    return { selStart, selEnd };
}
} // namespace

void TranscriptRenderer::RenderAnew(
    Line& line, TranscriptLine& runs, long long offset, const TranscriptionMap& map, const TranscriptOptions& options)
{
    if (line.text.size() > kLongLine) {
        TranscriptLineState state;
        state.carry = line.in;
        line.checkpoints.clear();
        RenderTranscriptFrom(line.text, offset, map, options, state, runs, line.checkpoints,
            [](const TranscriptLineState&, int) { return false; });
        line.out = state.carry;
    } else {
        line.out = line.in;
        RenderTranscriptLine(line.text, offset, map, options, line.out, runs);
    }
}

const Transcript& TranscriptRenderer::Render(
    const QStringList& lines, const TranscriptionMap& map, const TranscriptOptions& options, qsizetype budget)
{
    // Held no longer, so that a line kept in the last rendering is held here
    // only and can be changed in place.
    m_previous.clear();
    m_edit.reset();
    const int pointSize = TranscriptPointSize(options.size_text);
    // Lines keep their runs only under the same map, alphabet and size. The
    // map's size catches a map filled after the first rendering.
    const bool afresh = &map != m_map || map.size() != m_map_size || options.alphabet != m_alphabet
        || pointSize != m_transcript.point_size;
    if (afresh) {
        // Every line changes: the old ones go before the new ones are
        // rendered (into the memory they leave, which is much quicker than
        // fresh memory for a long line).
        Clear();
        m_map = &map;
        m_map_size = map.size();
        m_alphabet = options.alphabet;
    }

    // Lines are matched to those of the last rendering by their text: the
    // same lines at the start, and the same lines at the end, where lines
    // were added or removed in between.
    const std::size_t n = std::size_t(lines.size());
    const std::size_t m = m_lines.size();
    const std::size_t common = std::min(n, m);
    std::size_t prefix = 0;
    while (prefix < common && lines[qsizetype(prefix)] == m_lines[prefix].text)
        ++prefix;
    std::size_t suffix = 0;
    while (suffix < common - prefix && lines[qsizetype(n - 1 - suffix)] == m_lines[m - 1 - suffix].text)
        ++suffix;
    // Only a change of more than the budget is rendered in parts: a smaller
    // one is shown in place, which needs every line. Lines still pending
    // are rendered anew too.
    qsizetype changed = 0;
    for (std::size_t i = prefix; i < n - suffix && changed <= budget; ++i)
        changed += lines[qsizetype(i)].size() + 1;
    for (std::size_t i = m_rendered; i < m && changed <= budget; ++i)
        changed += m_lines[i].text.size() + 1;
    if (changed <= budget)
        budget = kWhole;

    std::vector<Line> next(n);
    Transcript transcript;
    transcript.point_size = pointSize;
    transcript.lines.resize(n);
    TranscriptCarry carry;
    long long offset = 0;
    qsizetype anew = 0;
    std::vector<std::pair<std::size_t, std::size_t>> kept; // (now, before)
    std::size_t i = 0;
    for (; i < n && anew < budget; ++i) {
        const QString& text = lines[qsizetype(i)];
        const long long length = text.size();
        const auto [selStart, selEnd] = SelectionIn(options, offset, length);

        const std::size_t old = i < prefix ? i : i >= n - suffix ? i - n + m : m;
        Line& line = next[i];
        if (old < m && m_lines[old].rendered && m_lines[old].selection_start == selStart
            && m_lines[old].selection_end == selEnd && m_lines[old].in == carry) {
            line = std::move(m_lines[old]);
            transcript.lines[i] = std::move(m_transcript.lines[old]);
            kept.emplace_back(i, old);
        } else {
            line.text = text;
            line.in = carry;
            line.selection_start = selStart;
            line.selection_end = selEnd;
            // The line an edit changed, when it is the only one.
            const std::size_t was = old < m ? old : (n - prefix - suffix == 1 && m - prefix - suffix == 1) ? prefix : m;
            if (was < m && !m_lines[was].checkpoints.empty() && m_lines[was].in == carry && text.size() > kLongLine) {
                RenderAgain(m_lines[was], m_transcript.lines[was], line, transcript.lines[i], offset, map,
                    options, m_edit);
                if (m_edit) {
                    m_edit->line = i;
                    m_edit->was = was;
                }
            } else {
                RenderAnew(line, transcript.lines[i], offset, map, options);
                anew += length + 1;
            }
        }
        carry = line.out;
        offset += length + options.line_break_width;
    }
    // The rest is pending: rendered anew by RenderMore.
    m_rendered = i;
    for (std::size_t p = i; p < n; ++p) {
        next[p].text = lines[qsizetype(p)];
        next[p].rendered = false;
    }
    m_offset = offset;
    m_carry = carry;
    m_options = options;
    m_lines = std::move(next);
    // The lines kept were moved on: they are the same lines again here.
    for (const auto& [now, old] : kept)
        m_transcript.lines[old] = transcript.lines[now];
    if (!afresh)
        m_previous = std::move(m_transcript.lines);
    m_transcript = std::move(transcript);
    return m_transcript;
}

const Transcript& TranscriptRenderer::RenderMore(qsizetype budget)
{
    for (qsizetype done = 0; m_rendered < m_lines.size() && (done == 0 || done < budget); ++m_rendered) {
        Line& line = m_lines[m_rendered];
        const long long length = line.text.size();
        std::tie(line.selection_start, line.selection_end) = SelectionIn(m_options, m_offset, length);
        line.in = m_carry;
        line.rendered = true;
        RenderAnew(line, m_transcript.lines[m_rendered], m_offset, *m_map, m_options);
        m_carry = line.out;
        m_offset += length + m_options.line_break_width;
        done += length + 1;
    }
    return m_transcript;
}

void TranscriptRenderer::RenderAgain(const Line& was, TranscriptLine& wasRuns, Line& line,
    TranscriptLine& runs, long long offset, const TranscriptionMap& map, const TranscriptOptions& options,
    std::optional<Edit>& edit)
{
    // The characters that differ: [start, wasEnd) before, [start, end) now;
    // with the text the same, the words whose selection changed.
    const QString &a = was.text, &b = line.text;
    const auto [sameStart, sameEnd] = SameEnds(a, b);
    qsizetype start = qsizetype(sameStart);
    qsizetype wasEnd = a.size() - qsizetype(sameEnd);
    const bool selection = was.selection_start != line.selection_start || was.selection_end != line.selection_end;
    if (selection) {
        if (a != b) {
            // Both at once: rendered whole.
            TranscriptLineState state;
            state.carry = line.in;
            RenderTranscriptFrom(b, offset, map, options, state, runs, line.checkpoints,
                [](const TranscriptLineState&, int) { return false; });
            line.out = state.carry;
            return;
        }
        start = a.size();
        wasEnd = 0;
        for (const auto& [from, to] : { std::pair { was.selection_start, was.selection_end },
                 std::pair { line.selection_start, line.selection_end } }) {
            if (from < to) {
                start = std::min<qsizetype>(start, from);
                wasEnd = std::max<qsizetype>(wasEnd, to);
            }
        }
    }
    const int delta = int(b.size() - a.size());

    // Taken up at the last checkpoint before the change, read wholly before it.
    const std::vector<TranscriptCheckpoint>& old = was.checkpoints;
    const std::size_t before = std::size_t(std::upper_bound(old.begin(), old.end(), start,
                                               [](qsizetype at, const TranscriptCheckpoint& c) { return at < c.read; })
        - old.begin());
    TranscriptLineState state;
    state.carry = line.in;
    line.checkpoints.clear();
    int kept = 0;
    if (before > 0) {
        state = old[before - 1].state;
        kept = old[before - 1].runs;
        line.checkpoints.assign(old.begin(), old.begin() + std::ptrdiff_t(before));
    }
    // Rendered on until the state at a checkpoint after the change is the
    // one there before: from there on, the runs are the ones before.
    TranscriptLine middle;
    std::size_t o = before;
    qsizetype tail = wasRuns.size(); // where the runs before are taken up again
    std::size_t resumed = old.size(); // and the checkpoint there
    const std::size_t rendered = line.checkpoints.size();
    const bool whole = RenderTranscriptFrom(
        b, offset, map, options, state, middle, line.checkpoints, [&](const TranscriptLineState& now, int) {
            const int at = now.at - delta;
            if (at < wasEnd)
                return false;
            while (o < old.size() && old[o].state.at < at)
                ++o;
            if (o == old.size() || old[o].state.at != at)
                return false;
            TranscriptLineState then = old[o].state;
            then.at = now.at;
            if (!(then == now))
                return false;
            tail = old[o].runs;
            resumed = o;
            return true;
        });
    line.out = whole ? state.carry : was.out;
    for (std::size_t c = rendered; c < line.checkpoints.size(); ++c)
        line.checkpoints[c].runs += kept;
    const qsizetype added = middle.size(), removed = tail - kept;
    for (std::size_t c = resumed; c < old.size(); ++c) {
        TranscriptCheckpoint moved = old[c];
        moved.state.at += delta;
        moved.read += delta;
        moved.runs += int(added - removed);
        line.checkpoints.push_back(std::move(moved));
    }

    if (!wasRuns.isDetached()) {
        // Held elsewhere too: copied into one allocation.
        runs.reserve(wasRuns.size() + added - removed);
        const TranscriptLine& from = wasRuns;
        std::copy(from.cbegin(), from.cbegin() + kept, std::back_inserter(runs));
        std::move(middle.begin(), middle.end(), std::back_inserter(runs));
        std::copy(from.cbegin() + tail, from.cend(), std::back_inserter(runs));
        return;
    }
    // Runs [kept, tail) become the new ones; only the runs after them move.
    Edit e;
    e.first = kept;
    e.removed = wasRuns.mid(kept, removed);
    e.added = added;
    const qsizetype common = std::min(added, removed);
    std::move(middle.begin(), middle.begin() + common, wasRuns.begin() + kept);
    if (added > removed) {
        wasRuns.insert(kept + common, added - removed, TranscriptRun {});
        std::move(middle.begin() + common, middle.end(), wasRuns.begin() + kept + common);
    } else if (removed > added) {
        wasRuns.remove(kept + common, removed - added);
    }
    runs = std::move(wasRuns);
    edit = std::move(e);
}

} // namespace sonorith
