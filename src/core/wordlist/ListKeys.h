#pragma once

#include <string>
#include <vector>

// The keys of the learning pages' word lists. Keys are kept as Windows
// virtual-key codes: the classroom's key commands carry them, and the lists
// act on them whichever way they came.
namespace sonorith {

namespace vk {
inline constexpr int Enter = 0x0D;
inline constexpr int Escape = 0x1B;
inline constexpr int Space = 0x20;
inline constexpr int End = 0x23;
inline constexpr int Home = 0x24;
inline constexpr int Left = 0x25;
inline constexpr int Right = 0x27;
inline constexpr int Insert = 0x2D;
inline constexpr int Delete = 0x2E;
inline constexpr int Digit0 = 0x30;
inline constexpr int F1 = 0x70;
inline constexpr int F2 = 0x71;
inline constexpr int F3 = 0x72;
inline constexpr int F4 = 0x73;
inline constexpr int F5 = 0x74;
inline constexpr int F6 = 0x75;
inline constexpr int F7 = 0x76;
inline constexpr int F8 = 0x77;
inline constexpr int Plus = 0xBB;
inline constexpr int Comma = 0xBC;
inline constexpr int Minus = 0xBD;
inline constexpr int Period = 0xBE;
} // namespace vk

// The virtual-key code of a Qt key code (Qt::Key); 0 for a key the lists
// do not know.
int VirtualKeyOfQtKey(int qtKey);

enum class ListKeyAction {
    None, // left to the list box
    HideAll, // DisableAllWords
    ShowAll, // EnableAllWords
    StopSounds, // stop every sound
    PlayAll, // automatic playing, play type 0
    PlayParts, // play type 1
    PlaySound, // play type 2
    StopPlaying, // StopPlayingWords
    Nothing, // known, does nothing more
    Group, // toggle grouping (all words shown) or group (a pattern shown)
    ShowLastFormat, //
    ToggleSelected, // DeleteInsertWords
    PreviousGroup,
    NextGroup,
    PlaySelectedRow, // a similar-word list plays its selected row
    PlayListSound, // Space: the list's model sound
};

struct ListKeyDecision {
    ListKeyAction action = ListKeyAction::None;
    bool consumed = false;
};

// What a key does in a word list. `similarList`: one of the two similar-word
// lists; `rowSelected`: the list has a selected row.
ListKeyDecision DecideListKey(int virtualKey, bool shift, bool ctrl, bool similarList, bool rowSelected);

// The sound-key entries of a similar-word list's sound text ("a,b," is a and
// b; a text without "," is its only entry).
std::vector<std::string> SimilarSoundEntries(const std::string& text);

} // namespace sonorith
