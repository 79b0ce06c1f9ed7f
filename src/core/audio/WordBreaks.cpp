/*
 * Turns the two word-break positions into the break file's text and back, and maps sample
 * positions onto pixel widths for the three play-part buttons. MarkBreaks reads one mouse report
 * and decides whether to resize the buttons and whether to write new breaks. Its caller-owned
 * lastCursor and lastSelectBegin carry over between calls, so repeating the same click or drag
 * start writes nothing. ResizeForBreaks rebuilds the widths from stored breaks, and
 * ScaleSentBreaks moves breaks from another view's scale. Every width passes through
 * ScaleToPixels, which keeps it within [0, width].
 */
#include "core/audio/WordBreaks.h"

#include "core/platform/TextFile.h"

#include <algorithm>
#include <charconv>
#include <limits>

namespace sonorith {

std::string BreakFileText(const WordBreakPair& breaks)
{
    return std::to_string(breaks.first) + " " + std::to_string(breaks.second);
}

WordBreakPair ParseBreakFile(const std::string& bytes)
{
    const char* at = bytes.data();
    const char* end = bytes.data() + bytes.size();
    // Skips blanks, then reads one integer with from_chars. A leading minus is accepted but a plus
    // sign is not, so "+5 9" fails and the whole file reads as 0 and 0. On a value past 64 bits,
    // from_chars reports an error, which also fails the read.
    auto number = [&](std::int64_t& value) {
        while (at < end && (*at == ' ' || *at == '\t' || *at == '\r' || *at == '\n'))
            ++at;
        const auto [next, error] = std::from_chars(at, end, value);
        if (error != std::errc())
            return false;
        at = next;
        return true;
    };
    WordBreakPair breaks;
    if (!number(breaks.first) || !number(breaks.second))
        return {};
    // Negative positions are clamped, not refused: "-7 300" reads as 0 and 300.
    breaks.first = std::max<std::int64_t>(breaks.first, 0);
    breaks.second = std::max<std::int64_t>(breaks.second, 0);
    return breaks;
}

WordBreakPair ReadBreakFile(const std::string& path)
{
    std::string bytes;
    if (ReadRegularFile(path, bytes, kBreakFileLimit) != FileRead::Ok)
        return {};
    return ParseBreakFile(bytes);
}

int ScaleToPixels(std::int64_t x, int width, std::int64_t viewEnd)
{
    if (viewEnd <= 0 || width <= 0 || x <= 0)
        return 0;
    if (x >= viewEnd)
        return width;
    // x < viewEnd, so x * width fits 64 bits for any int width while
    // viewEnd stays below 2^32 samples (over a day of sound); beyond that the
    // division comes first.
    if (x <= std::numeric_limits<std::int64_t>::max() / width)
        return int(x * width / viewEnd);
    // The divisor viewEnd / width + 1 is at least 1 and a little above the exact ratio, so the
    // result rounds down and never exceeds width.
    return int(x / (viewEnd / width + 1));
}

BreakMark MarkBreaks(
    const WaveMouse& m, const PartButtonWidths& now, std::int64_t& lastCursor, std::int64_t& lastSelectBegin)
{
    BreakMark mark;
    const int W = m.width;
    // A click at sample 0 only acts while "First" has no width. With no selection, one full-width
    // "First" shows and the panel hides. With selectEnd 500 on viewEnd 1000 and width 200, the
    // second button is 100 wide, giving {0, 100, 100, shown}. Nothing is written in either case.
    if (m.cursor == 0) {
        if (now.first != 0)
            return mark;
        mark.resize = true;
        if (m.selectEnd == 0) {
            mark.widths = { W, 0, 0, false };
        } else {
            const int second = ScaleToPixels(m.selectEnd, W, m.viewEnd);
            mark.widths = { 0, second, W - second, true };
        }
        return mark;
    }
    const bool noSelection = m.selectEnd == 0 || m.selectBegin == m.selectEnd;
    // A single break, taken only when the cursor moved since the last one. With cursor 250,
    // viewEnd 1000 and width 400, first is 100 and the widths are {100, 300, 0}. The break written
    // is {250, 250}.
    if (noSelection && m.cursor != lastCursor) {
        lastCursor = m.cursor;
        const int first = ScaleToPixels(m.cursor, W, m.viewEnd);
        mark.resize = true;
        mark.widths = { first, W - first, 0, true };
        mark.write = true;
        mark.breaks = { m.cursor, m.cursor };
        return mark;
    }
    // A range that starts at the cursor. The second width is cut so the three widths add up to W,
    // and the third takes the rest.
    if (!noSelection && m.selectBegin == m.cursor && m.selectBegin != lastSelectBegin
        && m.selectEnd != m.cursor) {
        lastSelectBegin = m.selectBegin;
        const int first = ScaleToPixels(m.cursor, W, m.viewEnd);
        const int second = std::min(ScaleToPixels(m.selectEnd - m.cursor, W, m.viewEnd), W - first);
        mark.resize = true;
        mark.widths = { first, second, W - first - second, true };
        mark.write = true;
        mark.breaks = { m.selectBegin, m.selectEnd };
    }
    return mark;
}

PartButtonWidths ResizeForBreaks(
    std::int64_t a, std::int64_t b, int width, std::int64_t viewEnd, bool panelShown)
{
    PartButtonWidths w { width, 0, 0, panelShown };
    // Either break at 0 means no breaks, which gives one full-width "First" button.
    if (a == 0 || b == 0 || viewEnd <= 0)
        return w;
    w.first = ScaleToPixels(a, width, viewEnd);
    if (a == b) {
        w.second = width - w.first;
        return w;
    }
    // Clamping to [0, width - first] keeps the third width from going negative.
    w.second = std::max(0, std::min(ScaleToPixels(b - a, width, viewEnd), width - w.first));
    w.third = width - w.first - w.second;
    return w;
}

bool ScaleSentBreaks(
    std::int64_t a, std::int64_t b, std::int64_t senderViewEnd, std::int64_t viewEnd, WordBreakPair& scaled)
{
    if (senderViewEnd <= 0)
        return false;
    // Products of two positions: past 64 bits only for sounds of years.
    auto scale = [&](std::int64_t x) {
        // The 128-bit product (a GCC/Clang extension) avoids overflow. With a 300, senderViewEnd
        // 1000 and viewEnd 2000, the scaled break is 600.
        const __int128 product = static_cast<__int128>(x) * viewEnd;
        return static_cast<std::int64_t>(product / senderViewEnd);
    };
    scaled = { scale(a), scale(b) };
    return true;
}

} // namespace sonorith
