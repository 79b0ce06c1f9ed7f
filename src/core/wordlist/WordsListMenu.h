#pragma once

#include <string>
#include <utility>
#include <vector>

namespace sonorith {

// The pop-up menu of a word list as data: which entries it holds for a
// given state of the list, what each entry's command number means, and the
// words of the selection. The list control turns the entries into menu
// actions and runs the commands.
namespace WordsListMenu {

// The fixed captions, by index.
enum Caption {
    kGroupAll = 0,
    kListAlphabetically,
    kShowAll,
    kHideAll,
    kShowHideSelected,
    kAddSelected,
    kPlayAll,
    kPlaySelected,
    kPlaySound,
    kStopPlaying,
    kNextGroup,
    kPreviousGroup,
    kCaptionCount
};
const std::string& CaptionText(int index);

// What the menu reads from the list.
struct State {
    std::vector<std::string> itemTexts;
    std::vector<bool> selected;
    int itemIndex = -1;
    bool otherWordsEmpty = true;
    bool hasSoundKeys = false;
    bool displayPatterns = true;
    bool grouped = false;
    std::string currentFormat;
    std::string lastFormat;
    // The list's pattern formats, in order, each with the number of words of
    // the current file it selects.
    std::vector<std::pair<std::string, int>> patterns;
};

struct Entry {
    std::string caption;
    // The command number; -1 for a separator and a group of patterns.
    int tag = -1;
    bool enabled = true;
    bool separator = false;
    // Shown on silver: the entry of the pattern the list shows, and the
    // group that holds patterns of its type.
    bool shaded = false;
    // A group of patterns sharing one type: its members.
    std::vector<Entry> members;
};

enum class Command {
    None,
    ShowAll,
    HideAll,
    ToggleSelected,
    AddSelected,
    PlayAll,
    PlaySelected,
    PlaySound,
    Stop,
    PreviousGroup,
    NextGroup,
    Grouping,
    Pattern
};

// The entries for `state`; empty when the list has no rows and no other
// words.
std::vector<Entry> Build(const State& state);

// What command number `tag` runs; the numbers shift by one when the list
// has no sound keys (it then has no "Play the sound" entry).
Command CommandOf(int tag, bool hasSoundKeys);

// The first group of a pattern format with its marks: "[...]", else
// "(...)", else "{...}"; empty when it has none.
std::string GetPatternType(const std::string& format);

// The word an entry names for the focused row's item text.
std::string WordText(const std::string& itemText);

// The recording name of a row copied into the learning list: the item text
// without markup, from after its first "_" to its first ".", and ".wav".
std::string CopyFileName(const std::string& itemText);

// How an entry is shown: its text, then after a tab what stands at the
// right (the words a pattern selects, or the key of the command). A
// pattern's marks are not shown, a "&" is doubled (the menu would take it
// for a hot-key mark).
std::string ShownText(const std::string& caption);

// How an entry is drawn: the letters of its text, each stretch with the
// word-list colour slot of the mark before it (the marks themselves are not
// shown), and what stands at the right, a word count or the command's key.
struct LabelRun {
    std::string text;
    int slot = 0;
    bool operator==(const LabelRun&) const = default;
};
struct EntryFace {
    std::vector<LabelRun> label;
    std::string right;
    // The right-hand text is a word count (drawn in its own colour).
    bool rightIsCount = false;
};
EntryFace FaceOf(const std::string& caption);

// The classroom mirror of a list command.
std::string ListWordsLink(const std::string& soundKeys, const std::string& what);

} // namespace WordsListMenu

} // namespace sonorith
