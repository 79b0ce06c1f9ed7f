/*
 * Splits a tip on "&" into display lines, alternating plain text with the special segment that
 * follows each "&". ParseTip walks the string once and numbers sample words and references as it
 * meets them; TipItems reruns it and keeps only the numbered lines, so entry n of its result is
 * the text of the tip's link n.
 */
#include "core/catalogue/TipMarkup.h"

#include <algorithm>

namespace sonorith {

std::vector<TipLine> ParseTip(const std::string& tip)
{
    std::vector<TipLine> lines;
    int items = 0;
    auto add = [&](std::string text, int style) {
        TipLine line;
        line.text = std::move(text);
        line.style = style;
        // Only samples and references advance the count; plain text, keyword notes and breaks keep
        // item -1.
        if (style == kTipSampleWord || style == kTipReference)
            line.item = items++;
        lines.push_back(std::move(line));
    };

    std::size_t amp = tip.find('&');
    if (amp == std::string::npos) {
        add(tip, kTipPlain);
        return lines;
    }
    std::size_t start = 0;
    for (;;) {
        add(tip.substr(start, amp - start), kTipPlain);
        if (amp + 1 >= tip.size())
            break; // a lone "&" ends the text
        std::size_t next;
        const char kind = tip[amp + 1];
        if (kind == '|' || kind == '#') {
            if (kind == '|') {
                TipLine brk;
                brk.is_break = true;
                lines.push_back(brk);
            }
            // A marker takes three characters; min keeps "&|" at the very end from pointing past
            // the text.
            next = std::min(amp + 3, tip.size());
        } else {
            const std::size_t close = tip.find('&', amp + 1);
            if (close == std::string::npos) {
                // Unclosed: no item, so a click can never ask for an entry
                // the words row does not have.
                add(tip.substr(amp), kTipPlain);
                break;
            }
            if (kind == '[' || kind == '(') {
                // For "&[long "a" sound]&", amp + 2 skips the "[", inner becomes long "a" sound]
                // and pop_back drops the "]".
                std::string inner = tip.substr(amp + 2, close - amp - 2);
                if (!inner.empty())
                    inner.pop_back(); // the closing bracket, whatever it is
                add(std::move(inner), kind == '[' ? kTipReference : kTipKeyword);
            } else {
                add(tip.substr(amp + 1, close - amp - 1), kTipSampleWord);
            }
            next = close + 1;
        }
        amp = tip.find('&', next);
        if (amp == std::string::npos) {
            add(tip.substr(next), kTipPlain);
            break;
        }
        start = next;
    }
    return lines;
}

std::vector<std::string> TipItems(const std::string& tip)
{
    std::vector<std::string> out;
    for (const TipLine& line : ParseTip(tip)) {
        if (line.item >= 0)
            out.push_back(line.text);
    }
    return out;
}

} // namespace sonorith
