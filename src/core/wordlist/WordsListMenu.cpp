/*
 * Turns the state of a word list into the entries of its pop-up menu and maps a chosen entry's tag
 * back to a command. Build adds the fixed entries and then, when patterns are displayed, the
 * grouping entries and the pattern formats, giving each entry that can be chosen the next running
 * tag. CommandOf decodes those tags by position, so the order of additions in Build and the cases
 * in CommandOf must stay in step. FaceOf splits a caption into coloured runs and a right-hand
 * text, and ShownText flattens that face into one menu string. WordText and CopyFileName derive
 * names from a row's item text.
 */
#include "core/wordlist/WordsListMenu.h"

#include "core/wordlist/Markup.h"

#include <array>
#include <string_view>

namespace sonorith {
namespace WordsListMenu {

namespace {

// Ordered exactly as the Caption enum, which indexes this array.
const std::array<std::string, kCaptionCount> kCaptions = {
    "Group all the words by patterns",
    "List all the words alphabetically",
    "Show all the words",
    "Hide all the words",
    "Show/Hide the selected words",
    "Add the selected words",
    "Play all the words",
    "Play the selected words",
    "Play the sound",
    "Stop playing",
    "Show next group of word(s)",
    "Show previous group of word(s)",
};

// A row whose text starts with "|" counts as hidden.
bool IsHiddenText(const std::string& text)
{
    return !text.empty() && text[0] == '|';
}

// The format followed directly by its word count, e.g. ("*[ai]*.wav", 12) gives "*[ai]*.wav12";
// FaceOf reads the count back from four characters past the ".".
std::string PatternCaption(const std::pair<std::string, int>& pattern)
{
    return pattern.first + std::to_string(pattern.second);
}

// Group captions are built in Build as "*" + type + "*(.wav" + sum, so "(.wav" marks them.
bool IsGroupCaption(const std::string& caption)
{
    return caption.find("(.wav") != std::string::npos;
}

} // namespace

const std::string& CaptionText(int index)
{
    // A static empty string, so that an out-of-range index still returns a reference that stays
    // valid.
    static const std::string empty;
    if (index < 0 || index >= kCaptionCount)
        return empty;
    return kCaptions[std::size_t(index)];
}

std::string GetPatternType(const std::string& format)
{
    // The first pair whose opening mark occurs decides, even when a later pair would enclose
    // something. For example "*[ai]*.wav" gives "[ai]".
    for (const char* marks : { "[]", "()", "{}" }) {
        const std::size_t open = format.find(marks[0]);
        if (open == std::string::npos)
            continue;
        // The closing mark is the first one anywhere in the format, not the first after the
        // opening mark.
        const std::size_t close = format.find(marks[1]);
        // A closing mark before the opening one encloses nothing.
        if (close == std::string::npos || close < open)
            return {};
        return format.substr(open, close - open + 1);
    }
    return {};
}

std::string WordText(const std::string& itemText)
{
    // Text without "_" is returned unchanged, with no "|" or trailing character removed.
    const std::size_t bar = itemText.find('_');
    if (bar == std::string::npos)
        return itemText;
    // For example "12_|cat-" becomes "|cat-", then "cat-", then "cat".
    std::string text = itemText.substr(bar + 1);
    if (IsHiddenText(text))
        text.erase(0, 1);
    // The last character is the "-" in front of the note.
    if (!text.empty())
        text.pop_back();
    return text;
}

std::string CopyFileName(const std::string& itemText)
{
    std::string text = itemText;
    RemoveSymbols(text);
    const std::size_t bar = text.find('_');
    const std::size_t start = bar == std::string::npos ? 0 : bar + 1;
    // The "." is searched only after the "_", so a "." before it does not cut the name.
    const std::size_t dot = text.find('.', start);
    return text.substr(start, dot == std::string::npos ? std::string::npos : dot - start) + ".wav";
}

namespace {

bool StartsWith(const std::string& text, const char* prefix)
{
    // rfind starting at position 0 can only match at the very start.
    return text.rfind(prefix, 0) == 0;
}

bool EndsWith(const std::string& text, const std::string& suffix)
{
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

std::string CaptionHint(const std::string& caption)
{
    // Both orderings of the list share "Home"; a caption not listed here, including "Add the
    // selected words" and the captions naming one word, gets no hint.
    static const std::pair<int, const char*> hints[] = { { kShowAll, "Shift+Ins" }, { kHideAll, "Shift+Del" },
        { kShowHideSelected, "Ins/Del" }, { kPlayAll, "F5" }, { kPlaySelected, "F6" }, { kPlaySound, "F7" },
        { kStopPlaying, "F8" }, { kGroupAll, "Home" }, { kListAlphabetically, "Home" }, { kPreviousGroup, "Left" },
        { kNextGroup, "Right" } };
    for (const auto& [index, hint] : hints) {
        if (caption == kCaptions[std::size_t(index)])
            return hint;
    }
    return {};
}

std::string Escaped(const std::string& text)
{
    std::string out;
    for (char c : text) {
        // A "&" is doubled so the menu shows it literally.
        out += c;
        if (c == '&')
            out += '&';
    }
    return out;
}

} // namespace

EntryFace FaceOf(const std::string& caption)
{
    EntryFace face;
    const std::size_t dot = caption.find('.');
    // A caption without "." is a command: one run in slot 0 and its key from CaptionHint.
    if (dot == std::string::npos) {
        face.label.push_back({ caption, 0 });
        face.right = CaptionHint(caption);
        return face;
    }
    // The marks of a pattern; "%" closes a hint as "]" closes a pattern, and
    // "{@" opens a silent letter without showing the "@".
    int slot = 0;
    // Only the characters before the "." are shown. Each mark switches the current slot and is
    // skipped; other characters join the last run when its slot matches, or open a new run. For
    // example "*[ai]*.wav12" gives runs "*" (0), "ai" (3), "*" (0).
    for (std::size_t i = 0; i < dot; ++i) {
        const char c = caption[i];
        int next = -1;
        switch (c) {
        case '[':
            next = 3;
            break;
        case '{':
            next = 2;
            if (i + 1 < dot && caption[i + 1] == '@')
                ++i;
            break;
        case '(':
            next = 4;
            break;
        case '$':
            next = 1;
            break;
        case '#':
            next = 7;
            break;
        case ']':
        case ')':
        case '}':
        case '%':
            next = 0;
            break;
        default:
            break;
        }
        if (next >= 0) {
            slot = next;
            continue;
        }
        if (face.label.empty() || face.label.back().slot != slot)
            face.label.push_back({ std::string(), slot });
        face.label.back().text += c;
    }
    // The size check keeps substr's start within the string; substr would throw past the end. In
    // "*[ai]*.wav12" the count is "12", shown as "12 words".
    if (caption.find("End") == std::string::npos && dot + 4 <= caption.size()) {
        const std::string count = caption.substr(dot + 4);
        if (!count.empty()) {
            face.right = count + (count == "1" ? " word" : " words");
            face.rightIsCount = true;
            return face;
        }
    }
    // Captions with a "." but no count: the "End" entry, and one-word captions whose word contains
    // a ".".
    if (StartsWith(caption, "Show") || StartsWith(caption, "Hide"))
        face.right = "Ins/Del";
    else if (EndsWith(caption, "End"))
        face.right = "End";
    else if (StartsWith(caption, "Play"))
        face.right = "F6";
    else if (StartsWith(caption, "Add"))
        face.right = "Ctrl+Right";
    return face;
}

std::string ShownText(const std::string& caption)
{
    // For example "*[ai]*.wav12" is shown as "*ai*\t12 words".
    const EntryFace face = FaceOf(caption);
    std::string label;
    for (const LabelRun& run : face.label)
        label += run.text;
    return Escaped(label) + (face.right.empty() ? "" : "\t" + face.right);
}

std::string ListWordsLink(const std::string& soundKeys, const std::string& what)
{
    // For example ("Consonant_b", "!cat") gives "cmd.php?snr_cmd/list_words/Consonant_b/!cat/".
    return "cmd.php?snr_cmd/list_words/" + soundKeys + "/" + what + "/";
}

std::vector<Entry> Build(const State& s)
{
    std::vector<Entry> entries;
    if (s.itemTexts.empty() && s.otherWordsEmpty)
        return entries;

    bool someHidden = false;
    bool someShown = false;
    // Stops as soon as both kinds have been seen; each kind enables the entry that changes it.
    for (const std::string& text : s.itemTexts) {
        (IsHiddenText(text) ? someHidden : someShown) = true;
        if (someHidden && someShown)
            break;
    }
    int selectedCount = 0;
    for (bool selected : s.selected)
        selectedCount += selected ? 1 : 0;
    // Focused only when itemIndex names an existing row.
    const bool focused = s.itemIndex >= 0 && s.itemIndex < int(s.itemTexts.size());
    const std::string focusedText = focused ? s.itemTexts[std::size_t(s.itemIndex)] : std::string();
    const std::string word = WordText(focusedText);

    // A type that is empty would be found in every group caption.
    const std::string currentType = GetPatternType(s.currentFormat);
    // Nothing is shaded while no format is shown. Otherwise an entry is shaded when it equals the
    // current format, or is a group caption containing the current format's type.
    auto shaded = [&](const std::string& caption) {
        return !s.currentFormat.empty()
            && (caption == s.currentFormat
                || (IsGroupCaption(caption) && !currentType.empty()
                    && caption.find(currentType) != std::string::npos));
    };
    int tag = 0;
    // Separators take no tag, so tags count only the entries that can be chosen; CommandOf relies
    // on this numbering: 0 to 5 here, then "Play the sound" only with sound keys.
    auto add = [&](std::string caption, bool enabled) {
        Entry e;
        e.caption = std::move(caption);
        e.tag = tag++;
        e.enabled = enabled;
        e.shaded = shaded(e.caption);
        entries.push_back(std::move(e));
    };
    auto separator = [&] {
        Entry e;
        e.caption = "-";
        e.separator = true;
        entries.push_back(std::move(e));
    };

    add(kCaptions[kShowAll], someHidden);
    add(kCaptions[kHideAll], someShown);

    std::string showHide;
    if (!focused)
        showHide = kCaptions[kShowHideSelected];
    else if (focusedText.find('_') != std::string::npos) {
        const bool hidden = IsHiddenText(focusedText);
        // With exactly one row selected, the caption names its word, e.g. "Hide cat" or "Show cat"
        // by the row's state.
        if (selectedCount == 1)
            showHide = (hidden ? "Show " : "Hide ") + word;
        else
            showHide = hidden ? "Show the selected words" : "Hide the selected words";
    }
    add(showHide, focused);
    add(focused && selectedCount == 1 ? "Add " + word : kCaptions[kAddSelected], focused);
    separator();
    add(kCaptions[kPlayAll], true);
    add(focused && selectedCount == 1 ? "Play " + word : kCaptions[kPlaySelected], focused);
    // Without sound keys this entry is left out and every later tag is one lower, which CommandOf
    // undoes.
    if (s.hasSoundKeys)
        add(kCaptions[kPlaySound], true);
    add(kCaptions[kStopPlaying], true);

    // Without pattern display the menu ends at "Stop playing".
    if (!s.displayPatterns)
        return entries;
    separator();
    add(kCaptions[kPreviousGroup], true);
    add(kCaptions[kNextGroup], true);
    // With a pattern shown, the entry shows the whole list in its present
    // order; without one, it offers the other order.
    if (!s.currentFormat.empty())
        add(kCaptions[s.grouped ? kGroupAll : kListAlphabetically], true);
    else
        add(kCaptions[s.grouped ? kListAlphabetically : kGroupAll], true);
    // The "End" entry, e.g. "*[ai]*.wavEnd"; FaceOf gives it "End" at the right instead of a
    // count.
    if (!s.lastFormat.empty())
        add(s.lastFormat + "End", true);

    const auto& p = s.patterns;
    std::size_t cursor = 0;
    // Consecutive formats that contain the type of the run's first format form one group, and the
    // run stops at the first format that does not. For example ("*[ai]*.wav", 3), ("*[ai]e*.wav",
    // 2), ("*(ou)*.wav", 4) give group "*[ai]*(.wav5" with the first two as members, then
    // "*(ou)*.wav4" alone.
    while (cursor < p.size()) {
        const std::string type = GetPatternType(p[cursor].first);
        std::size_t end = cursor + 1;
        // A format without a group shares nothing with its neighbours.
        if (!type.empty()) {
            while (end < p.size() && p[end].first.find(type) != std::string::npos)
                ++end;
        }
        if (end == cursor + 1) {
            add(PatternCaption(p[cursor]), true);
        } else {
            Entry group;
            // The group itself takes tag -1, so choosing it maps to Command::None; its members
            // take the next running tags in order.
            group.tag = -1;
            int sum = 0;
            for (std::size_t i = cursor; i < end; ++i)
                sum += p[i].second;
            group.caption = "*" + type + "*(.wav" + std::to_string(sum);
            group.shaded = shaded(group.caption);
            for (std::size_t i = cursor; i < end; ++i) {
                Entry member;
                member.caption = PatternCaption(p[i]);
                member.tag = tag++;
                member.shaded = shaded(member.caption);
                group.members.push_back(std::move(member));
            }
            entries.push_back(std::move(group));
        }
        cursor = end;
    }
    return entries;
}

Command CommandOf(int tag, bool hasSoundKeys)
{
    // The first six tags come before the optional "Play the sound" entry, so they never shift.
    switch (tag) {
    case 0:
        return Command::ShowAll;
    case 1:
        return Command::HideAll;
    case 2:
        return Command::ToggleSelected;
    case 3:
        return Command::AddSelected;
    case 4:
        return Command::PlayAll;
    case 5:
        return Command::PlaySelected;
    default:
        break;
    }
    if (tag < 0)
        return Command::None;
    // Without sound keys, tag 6 is "Stop playing", so adding one restores the numbering used with
    // sound keys.
    const int n = hasSoundKeys ? tag : tag + 1;
    switch (n) {
    case 6:
        return Command::PlaySound;
    case 7:
        return Command::Stop;
    case 8:
        return Command::PreviousGroup;
    case 9:
        return Command::NextGroup;
    case 10:
        return Command::Grouping;
    default:
        // Every tag past the grouping entry, the "End" entry and each pattern or group member,
        // runs a pattern.
        return Command::Pattern;
    }
}

} // namespace WordsListMenu
} // namespace sonorith
