// The key table of the learning pages' word lists.
#include "core/wordlist/ListKeys.h"

#include <Qt>

#include <gtest/gtest.h>

using namespace sonorith;

// Keys with modifiers, list kind and selection go through DecideListKey; only End, plain Left and
// Right, Left in a similar list with a row selected, and Space are consumed.
TEST(ListKeys, TheFirstMatchingRowActsAndSaysWhetherTheKeyIsConsumed)
{
    using A = ListKeyAction;
    // similar marks a list of similar sounds and selected a chosen row; in such a list Right with
    // no row gives None instead of NextGroup.
    const struct {
        const char* name;
        int key;
        bool shift;
        bool ctrl;
        bool similar;
        bool selected;
        A action;
        bool consumed;
    } cases[] = {
        { "Shift+Delete", vk::Delete, true, false, false, false, A::HideAll, false },
        { "Shift+Insert", vk::Insert, true, false, false, false, A::ShowAll, false },
        { "Delete", vk::Delete, false, false, false, false, A::ToggleSelected, false },
        { "Insert", vk::Insert, false, false, false, false, A::ToggleSelected, false },
        { "Esc", vk::Escape, false, false, false, false, A::StopSounds, false },
        { "F5", vk::F5, false, false, false, false, A::PlayAll, false },
        { "F6", vk::F6, false, false, false, false, A::PlayParts, false },
        { "F7", vk::F7, false, false, false, false, A::PlaySound, false },
        { "F8", vk::F8, false, false, false, false, A::StopPlaying, false },
        { "Enter", vk::Enter, false, false, false, false, A::Nothing, false },
        { "0", vk::Digit0, false, false, false, false, A::Nothing, false },
        { "Home", vk::Home, false, false, false, false, A::Group, false },
        { "End", vk::End, false, false, false, false, A::ShowLastFormat, true },
        { "comma", vk::Comma, false, false, false, false, A::PreviousGroup, false },
        { "period", vk::Period, false, false, false, false, A::NextGroup, false },
        { "Left", vk::Left, false, false, false, false, A::PreviousGroup, true },
        { "Right", vk::Right, false, false, false, false, A::NextGroup, true },
        { "Ctrl+Left", vk::Left, false, true, false, false, A::None, false },
        { "Left in a similar list, row selected", vk::Left, false, false, true, true, A::PlaySelectedRow,
            true },
        { "Right in a similar list, nothing selected", vk::Right, false, false, true, false, A::None, false },
        { "Space", vk::Space, false, false, false, false, A::PlayListSound, true },
        { "letter A", 0x41, false, false, false, false, A::None, false },
    };
    // Each row checks both the action and whether the key is consumed, named for the failure
    // message.
    for (const auto& c : cases) {
        const ListKeyDecision d = DecideListKey(c.key, c.shift, c.ctrl, c.similar, c.selected);
        EXPECT_EQ(d.action, c.action) << c.name;
        EXPECT_EQ(d.consumed, c.consumed) << c.name;
    }
}

// Qt key codes become virtual keys: Return and Enter give Enter, Less gives Comma, Equal gives
// Plus, digits and letters keep their character code, and an unknown key gives 0.
TEST(ListKeys, QtKeysBecomeVirtualKeysInOnePlace)
{
    const std::pair<int, int> cases[] = { { Qt::Key_Return, vk::Enter }, { Qt::Key_Enter, vk::Enter },
        { Qt::Key_F5, vk::F5 }, { Qt::Key_F8, vk::F8 }, { Qt::Key_Comma, vk::Comma },
        { Qt::Key_Less, vk::Comma }, { Qt::Key_Period, vk::Period }, { Qt::Key_Equal, vk::Plus },
        { Qt::Key_Plus, vk::Plus }, { Qt::Key_Minus, vk::Minus }, { Qt::Key_7, 0x37 }, { Qt::Key_A, 0x41 },
        { Qt::Key_Delete, vk::Delete }, { Qt::Key_Space, vk::Space }, { Qt::Key_Launch0, 0 } };
    for (const auto& [qt, virtualKey] : cases)
        EXPECT_EQ(VirtualKeyOfQtKey(qt), virtualKey) << qt;
}

// Splits at commas and keeps only pieces ended by one, duplicates included; a text with no comma
// is one entry, so empty text gives one empty entry.
TEST(ListKeys, SimilarSoundEntriesAreThePiecesBeforeEachComma)
{
    EXPECT_EQ(SimilarSoundEntries("long_a_sound"), std::vector<std::string> { "long_a_sound" });
    EXPECT_EQ(SimilarSoundEntries("a,b,b,"), (std::vector<std::string> { "a", "b", "b" }));
    EXPECT_EQ(SimilarSoundEntries("a,b"),
        std::vector<std::string> { "a" }); // the piece after the last comma is not one
    EXPECT_EQ(SimilarSoundEntries(""), std::vector<std::string> { "" });
}
