#pragma once

#include <QString>

#include <string_view>
#include <vector>

// Which word lists and views a display option reaches: the word-length
// limits, the list font size and the colours of the letter classes. The
// main window looks the lists up by these names. Plain logic.
namespace sonorith {

// The eight sound and pattern lists: they take the word-length limits and
// are listed again at once.
const std::vector<const char*>& SoundPatternListNames();
// Lists that take the word-length limits and show them at their next listing.
const std::vector<const char*>& LengthOnlyListNames();
// The fourteen lists whose font size the two font-size edits set.
const std::vector<const char*>& FontListNames();
// The sixteen lists whose font size the toolbar selector sets: the fourteen,
// then the short-word and long-word lists.
const std::vector<const char*>& SelectorFontListNames();

// The list font size of a new window.
constexpr int kDefaultListFontSize = 10;

// The toolbar selector's text as a font size: a decimal number; anything
// else, and a size of 0 or less, gives `defaultSize` (a list never gets a
// font of no height).
int ListFontSize(const QString& text, int defaultSize = kDefaultListFontSize);

// The shortest word length after an edit of the limits. The top bar's edits
// pull it down to the longest when the longest goes below it; the settings
// page's edits leave it as it is.
int WordLengthMinimum(bool fromTopBar, int minimum, int maximum);

// What choosing a colour in one of the colour selectors does.
enum class ColourTarget {
    SoundLabel, // the chosen sound's letters
    SoundPanel, // the other sounds' letters
    PatternLabel, // the titles
    TipStyle, // a text style of the tips (`index`)
    HoverColour, // links under the mouse in the tips
    ListSlot, // a colour slot (`index`) of every word list
};

struct ColourRule {
    const char* selector;
    ColourTarget target;
    int index;
    // Letter classes shown on both the settings page and the top bar: the
    // two selectors and the help window's selector show the colour too.
    const char* settings_selector = nullptr;
    const char* bar_selector = nullptr;
    const char* legend_selector = nullptr;
    // The sample-word colour also colours the help window's sample labels.
    bool legend_labels = false;
};

// The 21 selectors' rules, one a selector.
const std::vector<ColourRule>& ColourRules();
// The rule of a selector; nullptr for a name that is not one.
const ColourRule* ColourRuleFor(std::string_view selector);

} // namespace sonorith
