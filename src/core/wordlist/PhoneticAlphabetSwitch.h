#pragma once

#include <string>
#include <vector>

namespace sonorith {

// What a switch of the phonetic alphabet does to the texts of the sound
// panels and labels. The symbol tables hold each sound's text in the two
// alphabets by the same index.
namespace PhoneticAlphabetSwitch {

// A label that showed a sound in the alphabet not chosen before the switch:
// the same sound in the one not chosen now (IPA to APA when IPA is chosen,
// APA to IPA when APA is). A text of no sound is kept.
std::string OtherAlphabetText(const std::string& text, bool apa, const std::vector<std::string>& ipa,
    const std::vector<std::string>& apaTable);

// The panels take the new symbols; a current-sound label that shows a
// panel's text takes that panel's new symbol. The panels are walked in
// order and each compares against the label as it is at that moment.
struct Relabelled {
    std::string label;
    std::vector<std::string> panels;
};
Relabelled Relabel(const std::string& label, const std::vector<std::string>& panels,
    const std::vector<std::string>& symbols);

} // namespace PhoneticAlphabetSwitch

} // namespace sonorith
