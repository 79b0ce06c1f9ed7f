/*
 * Swaps text between two phonetic symbol tables paired by index. OtherAlphabetText maps a single
 * symbol. Relabel moves a label and its panel captions to another symbol set.
 */
#include "core/wordlist/PhoneticAlphabetSwitch.h"

#include <algorithm>

namespace sonorith {
namespace PhoneticAlphabetSwitch {

std::string OtherAlphabetText(const std::string& text, bool apa, const std::vector<std::string>& ipa,
    const std::vector<std::string>& apaTable)
{
    // Pairs beyond the shorter table are ignored; the first equal entry wins, and unmatched text
    // comes back unchanged.
    const std::size_t n = std::min(ipa.size(), apaTable.size());
    for (std::size_t i = 0; i < n; ++i) {
        if (apa && text == apaTable[i])
            return ipa[i];
        if (!apa && text == ipa[i])
            return apaTable[i];
    }
    return text;
}

Relabelled Relabel(const std::string& label, const std::vector<std::string>& panels,
    const std::vector<std::string>& symbols)
{
    Relabelled r { label, panels };
    const std::size_t n = std::min(panels.size(), symbols.size());
    for (std::size_t i = 0; i < n; ++i) {
        // panels[i] is still the original caption here, since it is replaced only after this test.
        if (r.label == r.panels[i])
            r.label = symbols[i];
        r.panels[i] = symbols[i];
    }
    return r;
}

} // namespace PhoneticAlphabetSwitch
} // namespace sonorith
