#include "core/wordlist/ItemRuns.h"

namespace sonorith {

namespace {

char AsciiLower(char c)
{
    return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}

// The colour slot a mark switches to, or -1 for a letter. "#" has no closing
// mark: its colour lasts until the next mark.
int MarkSlot(char c)
{
    switch (c) {
    case '[':
        return kPatternLetterSlot;
    case '{':
        return kSilentLetterSlot;
    case '(':
        return kExceptionLetterSlot;
    case '$':
        return kHintLetterSlot;
    case '#':
        return kSchwaLetterSlot;
    case ']':
    case ')':
    case '}':
    case '%':
        return kPlainLetterSlot;
    default:
        return -1;
    }
}

// Appends one letter, joining it to the last run when colour and style agree,
// so that a 100 KB word of plain letters stays one run.
void AddLetter(std::vector<WordRun>& runs, char letter, Bgr color, bool bold)
{
    if (!runs.empty() && runs.back().color == color && runs.back().bold == bold) {
        runs.back().text += letter;
        return;
    }
    runs.push_back(WordRun { std::string(1, letter), color, bold });
}

// The part of the item text that is shown: behind the sort key ("_") and,
// for a hidden word, behind its own "|"; up to the first ".".
std::string_view DisplayLetters(std::string_view item)
{
    std::size_t start = 0;
    const std::size_t underscore = item.find('_');
    if (underscore != std::string_view::npos) {
        start = underscore + 1;
        if (!item.empty() && item.front() == '|')
            ++start;
    }
    if (start >= item.size())
        return {};
    std::string_view shown = item.substr(start);
    return shown.substr(0, shown.find('.'));
}

} // namespace

std::array<Bgr, kWordColorSlots> DefaultWordColors()
{
    return { MakeBgr(0x00, 0x00, 0x00), MakeBgr(0x00, 0x80, 0x00), MakeBgr(0x80, 0x80, 0x80),
        MakeBgr(0xFF, 0x00, 0x00), MakeBgr(0x80, 0x00, 0x80), MakeBgr(0xFF, 0xFF, 0x00),
        MakeBgr(0x00, 0x00, 0x00), MakeBgr(0x00, 0x00, 0xFF), MakeBgr(0xC0, 0xC0, 0xC0) };
}

WordRowRuns ItemRuns(const std::string& itemText, const WordRowState& state)
{
    const auto& slot = state.colors;
    const std::string_view item(itemText);

    WordRowRuns row;
    row.background = MakeBgr(0xFF, 0xFF, 0xFF);
    if (state.selected || state.highlighted)
        row.background = slot[kHighlightSlot];
    // A hidden word keeps its own background even while selected or played,
    // so that it never looks like an ordinary word.
    if (!item.empty() && item.front() == '|' && item.find('_') != std::string_view::npos)
        row.background = slot[kHiddenRowSlot];
    row.tailColor = slot[kPlainLetterSlot];

    const std::string_view letters = DisplayLetters(item);
    const std::size_t plus = letters.find('+');
    if (plus != std::string_view::npos)
        row.tail = std::string(letters.substr(plus + 1));
    const std::string_view word = letters.substr(0, plus);

    const std::string_view pattern = std::string_view(state.searchPattern);
    const bool alphabetMode = state.highlightSearchPattern && !pattern.substr(0, pattern.find('.')).empty();
    if (alphabetMode) {
        // The pattern is "*<letter>*.wav"; a pattern too short to name a
        // letter marks none. Markup has no meaning here and is shown.
        const bool hasChosen = pattern.size() > 1;
        const char chosen = hasChosen ? AsciiLower(pattern[1]) : '\0';
        for (const char c : word) {
            const bool isChosen = hasChosen && c == chosen;
            AddLetter(row.letters, c, slot[isChosen ? kPatternLetterSlot : kPlainLetterSlot], true);
        }
        return row;
    }

    // Every word list has a bold font, so the letters before the first mark
    // are bold like those after it: a word never mixes two weights. Each mark
    // switches to a colour that lasts until the next mark.
    Bgr color = slot[kPlainLetterSlot];
    const bool bold = true;
    for (std::size_t i = 0; i < word.size(); ++i) {
        const int markSlot = MarkSlot(word[i]);
        if (markSlot < 0) {
            AddLetter(row.letters, word[i], color, bold);
            continue;
        }
        color = slot[std::size_t(markSlot)];
        // "{@" opens silent letters of no pattern; the "@" is not shown.
        if (word[i] == '{' && i + 1 < word.size() && word[i + 1] == '@')
            ++i;
    }
    return row;
}

} // namespace sonorith
