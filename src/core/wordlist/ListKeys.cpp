/*
 * Translates Qt key codes into the program's virtual-key numbers and decides which list action a
 * key press starts. VirtualKeyOfQtKey produces the codes that DecideListKey expects, and a key
 * with no mapping gives 0. DecideListKey checks the modifier combinations first, then single keys,
 * then the arrow keys, which depend on the list kind and on whether a row is selected.
 * SimilarSoundEntries splits a comma-separated text into entries.
 */
#include "core/wordlist/ListKeys.h"

#include <Qt>

namespace sonorith {

int VirtualKeyOfQtKey(int qtKey)
{
    // Digits, letters and function keys are contiguous ranges on both sides, so they map by
    // offset: Qt::Key_3 gives vk::Digit0 + 3.
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return vk::Digit0 + (qtKey - Qt::Key_0);
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
        return 0x41 + (qtKey - Qt::Key_A); // letters are their capitals
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
        return vk::F1 + (qtKey - Qt::Key_F1);
    switch (qtKey) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return vk::Enter;
    case Qt::Key_Escape:
        return vk::Escape;
    case Qt::Key_Space:
        return vk::Space;
    case Qt::Key_End:
        return vk::End;
    case Qt::Key_Home:
        return vk::Home;
    case Qt::Key_Left:
        return vk::Left;
    case Qt::Key_Up:
        return 0x26;
    case Qt::Key_Right:
        return vk::Right;
    case Qt::Key_Down:
        return 0x28;
    case Qt::Key_Insert:
        return vk::Insert;
    case Qt::Key_Delete:
        return vk::Delete;
    // The two characters of one physical key map to the same code, so Plus and Equal both give
    // vk::Plus.
    case Qt::Key_Plus:
    case Qt::Key_Equal:
        return vk::Plus;
    case Qt::Key_Comma:
    case Qt::Key_Less:
        return vk::Comma;
    case Qt::Key_Minus:
    case Qt::Key_Underscore:
        return vk::Minus;
    case Qt::Key_Period:
    case Qt::Key_Greater:
        return vk::Period;
    default:
        return 0;
    }
}

ListKeyDecision DecideListKey(int key, bool shift, bool ctrl, bool similarList, bool rowSelected)
{
    using A = ListKeyAction;
    // Shift with Delete or Insert is tested before the switch; without it these keys would only
    // toggle the selected row.
    if (key == vk::Delete && shift)
        return { A::HideAll, false };
    if (key == vk::Insert && shift)
        return { A::ShowAll, false };
    switch (key) {
    case vk::Escape:
        return { A::StopSounds, false };
    case vk::F5:
        return { A::PlayAll, false };
    case vk::F6:
        return { A::PlayParts, false };
    case vk::F7:
        return { A::PlaySound, false };
    case vk::F8:
        return { A::StopPlaying, false };
    case vk::Enter:
    // Enter and the 0 key are claimed here as doing nothing.
    case vk::Digit0:
        return { A::Nothing, false };
    case vk::Home:
        return { A::Group, false };
    case vk::End:
        return { A::ShowLastFormat, true };
    case vk::Delete:
    case vk::Insert:
        return { A::ToggleSelected, false };
    case vk::Comma:
        return { A::PreviousGroup, false };
    case vk::Period:
        return { A::NextGroup, false };
    case vk::Space:
        return { A::PlayListSound, true };
    default:
        break;
    }
    // With Ctrl held, Left and Right fall through to the default decision.
    if ((key == vk::Left || key == vk::Right) && !ctrl) {
        if (!similarList)
            return { key == vk::Left ? A::PreviousGroup : A::NextGroup, true };
        // Without a selection the list box moves it.
        return rowSelected ? ListKeyDecision { A::PlaySelectedRow, true } : ListKeyDecision {};
    }
    // Any other key, 0 included, gets a default-constructed decision.
    return {};
}

std::vector<std::string> SimilarSoundEntries(const std::string& text)
{
    // Text without a comma is one entry as it is, even when empty.
    if (text.find(',') == std::string::npos)
        return { text };
    std::vector<std::string> entries;
    std::size_t start = 0;
    // Each entry ends at a comma, so "a,b," gives "a" and "b", and ",," gives two empty entries.
    for (std::size_t comma = text.find(','); comma != std::string::npos; comma = text.find(',', start)) {
        entries.push_back(text.substr(start, comma - start));
        start = comma + 1;
    }
    return entries;
}

} // namespace sonorith
