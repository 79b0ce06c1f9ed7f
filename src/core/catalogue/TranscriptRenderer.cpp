#include "core/catalogue/TranscriptRenderer.h"

#include <algorithm>

namespace sonorith {

void TranscriptRenderer::Clear()
{
    m_lines.clear();
    m_transcript.lines.clear();
    m_map = nullptr;
}

const Transcript& TranscriptRenderer::Render(
    const QStringList& lines, const TranscriptionMap& map, const TranscriptOptions& options)
{
    const int pointSize = TranscriptPointSize(options.size_text);
    // Lines keep their runs only under the same map, alphabet and size. The
    // map's size catches a map filled after the first rendering.
    if (&map != m_map || map.size() != m_map_size || options.alphabet != m_alphabet
        || pointSize != m_transcript.point_size) {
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

    std::vector<Line> next(n);
    Transcript transcript;
    transcript.point_size = pointSize;
    transcript.lines.resize(n);
    TranscriptCarry carry;
    long long offset = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const QString& text = lines[qsizetype(i)];
        const long long length = text.size();
        long long selStart = std::clamp<long long>(options.selection_start - offset, 0, length);
        long long selEnd = std::clamp<long long>(options.selection_end - offset, 0, length);
        if (selStart >= selEnd)
            selStart = selEnd = 0;

        const std::size_t old = i < prefix ? i : i >= n - suffix ? i - n + m : m;
        Line& line = next[i];
        if (old < m && m_lines[old].selection_start == selStart && m_lines[old].selection_end == selEnd
            && m_lines[old].in == carry) {
            line = std::move(m_lines[old]);
            transcript.lines[i] = std::move(m_transcript.lines[old]);
        } else {
            line.text = text;
            line.in = carry;
            line.selection_start = selStart;
            line.selection_end = selEnd;
            line.out = carry;
            RenderTranscriptLine(text, offset, map, options, line.out, transcript.lines[i]);
        }
        carry = line.out;
        offset += length + options.line_break_width;
    }
    m_lines = std::move(next);
    m_transcript = std::move(transcript);
    return m_transcript;
}

} // namespace sonorith
