#pragma once

#include <QString>

#include <vector>

// What the quick word menu says about the word typed into the word box.
// Plain logic.
namespace sonorith {

struct MenuCaption {
    const char* item; // the menu item's name
    QString caption; // as the learner reads it (an "&" is not yet escaped)
};

// The word with the blanks and control characters around it cut off.
QString TrimBlanks(const QString& text);

// The captions of the quick word menu for the typed word, in the order they
// are set: the two say items name the word as typed (blanks kept), the eight
// define items the word trimmed, the web search names no word.
std::vector<MenuCaption> TypedWordCaptions(const QString& typed);

} // namespace sonorith
