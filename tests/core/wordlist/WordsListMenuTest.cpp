/*
 * Checks how the words-list menu is built from a list's state and how its captions become shown
 * text. Build turns a State (row texts, selection flags, focused row, patterns, flags) into
 * Entries, and Lines flattens those into strings so a whole menu compares in one assertion.
 * CommandOf maps an entry's tag back to a command, and the tags shift with hasSoundKeys.
 * GetPatternType, ShownText, FaceOf and CopyFileName are checked on their own, caption by caption.
 */
#include "core/wordlist/WordsListMenu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Menu = sonorith::WordsListMenu;

namespace {

// "caption|tag|enabled" for each entry; a group shows its members in braces.
std::vector<std::string> Lines(const std::vector<Menu::Entry>& entries)
{
    std::vector<std::string> lines;
    for (const Menu::Entry& e : entries) {
        if (e.separator) {
            lines.push_back("-");
            continue;
        }
        // Only disabled entries carry a flag, so an enabled entry reads just caption and tag, e.g.
        // "Play all the words|4". Members are listed without their enabled flag.
        std::string line = e.caption + "|" + std::to_string(e.tag) + (e.enabled ? "" : "|off");
        if (!e.members.empty()) {
            line += "{";
            for (const Menu::Entry& m : e.members)
                line += m.caption + "|" + std::to_string(m.tag) + ";";
            line += "}";
        }
        lines.push_back(line);
    }
    return lines;
}

// The focus is an index into texts, or -1 for none; the selection vector runs parallel to texts.
Menu::State Rows(std::vector<std::string> texts, std::vector<bool> selected, int focus)
{
    Menu::State s;
    s.itemTexts = std::move(texts);
    s.selected = std::move(selected);
    s.itemIndex = focus;
    // With patterns off, the expected menus in the first test end at the stop entry.
    s.displayPatterns = false;
    return s;
}

} // namespace

TEST(WordsListMenuTest, EntriesFollowTheListState)
{
    struct Case {
        const char* name;
        Menu::State state;
        std::vector<std::string> expected;
    };
    // No rows, but other words exist: every row-based entry is disabled, while playing all and
    // stopping stay enabled. A default State gives no entries at all.
    Menu::State otherWordsOnly;
    otherWordsOnly.otherWordsEmpty = false;
    otherWordsOnly.displayPatterns = false;

    // Sound keys insert "Play the sound" at tag 6, so Stop moves from 6 to 7.
    Menu::State withKeys = Rows({ "[ai]chair_ch[ai]r.wav-" }, { true }, 0);
    withKeys.hasSoundKeys = true;

    // A row text of the form "x_caption-" supplies its caption from the part after the underscore,
    // and a leading '|' marks a hidden row, which turns "Hide" into "Show". "apple" has no such
    // parts, so the toggle caption comes out empty, as in "|2".
    const Case cases[] = {
        { "empty list", Menu::State {}, {} },
        { "no rows, other words", otherWordsOnly,
            { "Show all the words|0|off", "Hide all the words|1|off", "Show/Hide the selected words|2|off",
                "Add the selected words|3|off", "-", "Play all the words|4", "Play the selected words|5|off",
                "Stop playing|6" } },
        { "one shown word focused", Rows({ "[ai]chair_ch[ai]r.wav-", "[o]dog_d[o]g.wav-" }, { true, false }, 0),
            { "Show all the words|0|off", "Hide all the words|1", "Hide ch[ai]r.wav|2", "Add ch[ai]r.wav|3", "-",
                "Play all the words|4", "Play ch[ai]r.wav|5", "Stop playing|6" } },
        { "one hidden word focused", Rows({ "|[ai]chair_|ch[ai]r.wav-", "[o]dog_d[o]g.wav-" }, { true, false }, 0),
            { "Show all the words|0", "Hide all the words|1", "Show ch[ai]r.wav|2", "Add ch[ai]r.wav|3", "-",
                "Play all the words|4", "Play ch[ai]r.wav|5", "Stop playing|6" } },
        { "two selected", Rows({ "|[ai]chair_|ch[ai]r.wav-", "[o]dog_d[o]g.wav-" }, { true, true }, 0),
            { "Show all the words|0", "Hide all the words|1", "Show the selected words|2",
                "Add the selected words|3", "-", "Play all the words|4", "Play the selected words|5",
                "Stop playing|6" } },
        { "focused row without groups", Rows({ "apple" }, { true }, 0),
            { "Show all the words|0|off", "Hide all the words|1", "|2", "Add apple|3", "-", "Play all the words|4",
                "Play apple|5", "Stop playing|6" } },
        { "sound keys", withKeys,
            { "Show all the words|0|off", "Hide all the words|1", "Hide ch[ai]r.wav|2", "Add ch[ai]r.wav|3", "-",
                "Play all the words|4", "Play ch[ai]r.wav|5", "Play the sound|6", "Stop playing|7" } },
    };
    // The case name goes with each failure, so one case can fail without hiding the others.
    for (const Case& c : cases)
        EXPECT_EQ(Lines(Menu::Build(c.state)), c.expected) << c.name;
}

TEST(WordsListMenuTest, PatternEntriesGroupByTypeAndCountTheirWords)
{
    // A focus of -1 with nothing selected leaves the pattern part as the only thing under test.
    Menu::State s = Rows({ "[a]cat_c[a]t.wav-" }, { false }, -1);
    s.displayPatterns = true;
    s.lastFormat = "*[a]*.wav";
    s.patterns = { { "*[a]*.wav", 1 }, { "*[a]*[e]*.wav", 12 }, { "*(ea)*.wav", 3 }, { "*[o]*.wav", 2 },
        { "*.wav", 4 } };
    const std::vector<std::string> lines = Lines(Menu::Build(s));
    // The first eight entries are the fixed part without sound keys: four row entries, the
    // separator and three play entries.
    const std::vector<std::string> tail(lines.begin() + 8, lines.end());
    // The last format comes first, as "...End" with tag 10. "*[a]*.wav" (1) and "*[a]*[e]*.wav"
    // (12) share the type [a], so they are gathered under a group with tag -1 and the count
    // 1+12=13. The members keep tags 11 and 12, and the later patterns go on at 13.
    EXPECT_EQ(tail,
        (std::vector<std::string> { "-", "Show previous group of word(s)|7", "Show next group of word(s)|8",
            "Group all the words by patterns|9", "*[a]*.wavEnd|10",
            "*[a]*(.wav13|-1{*[a]*.wav1|11;*[a]*[e]*.wav12|12;}", "*(ea)*.wav3|13", "*[o]*.wav2|14",
            "*.wav4|15" }));

    // The grouping entry offers the other order, or with a pattern shown the
    // present order.
    struct Grouping {
        const char* format;
        bool grouped;
        const char* caption;
    };
    // The grouping entry is at index 11: entries 0-7 are the fixed part, 8 is the separator, and 9
    // and 10 are the previous and next entries.
    for (const Grouping& g : { Grouping { "", false, "Group all the words by patterns" },
             Grouping { "", true, "List all the words alphabetically" },
             Grouping { "*[a]*.wav", false, "List all the words alphabetically" },
             Grouping { "*[a]*.wav", true, "Group all the words by patterns" } }) {
        s.currentFormat = g.format;
        s.grouped = g.grouped;
        EXPECT_EQ(Menu::Build(s)[11].caption, g.caption) << g.format << g.grouped;
    }
}

TEST(WordsListMenuTest, TheShownPatternAndItsGroupAreShaded)
{
    Menu::State s = Rows({ "[a]cat_c[a]t.wav-" }, { false }, -1);
    s.displayPatterns = true;
    s.patterns = { { "*[a]*.wav", 1 }, { "*[a]*[e]*.wav", 12 }, { "*(ea)*.wav", 3 }, { "*.wav", 4 } };
    struct Case {
        const char* format;
        std::vector<std::string> shaded;
    } cases[] = {
        { "", {} },
        { "*(ea)*.wav3", { "*(ea)*.wav3" } },
        { "*[a]*.wav1", { "*[a]*(.wav13", "*[a]*.wav1" } },
        // The count is part of the caption: a format without it names no entry.
        { "*(ea)*.wav", {} },
        // A format without a group has no type to find in the group's caption.
        { "*.wav", {} },
    };
    for (const Case& c : cases) {
        // The format is compared with whole captions, count included. A member's match also shades
        // its group, found through the member's pattern type.
        s.currentFormat = c.format;
        std::vector<std::string> shaded;
        for (const Menu::Entry& e : Menu::Build(s)) {
            if (e.shaded)
                shaded.push_back(e.caption);
            // A shaded member sits inside its group's entry, so the members are searched as well.
            for (const Menu::Entry& m : e.members)
                if (m.shaded)
                    shaded.push_back(m.caption);
        }
        EXPECT_EQ(shaded, c.shaded) << c.format;
    }
}

TEST(WordsListMenuTest, CommandNumbersShiftWithoutSoundKeys)
{
    using C = Menu::Command;
    // Without sound keys, every tag from 6 on names the command one place later in the keyed list.
    // Tags 10 and 11 both fall on pattern entries. The group's tag of -1 names no command.
    const std::vector<C> withKeys = { C::ShowAll, C::HideAll, C::ToggleSelected, C::AddSelected, C::PlayAll,
        C::PlaySelected, C::PlaySound, C::Stop, C::PreviousGroup, C::NextGroup, C::Grouping, C::Pattern };
    const std::vector<C> withoutKeys = { C::ShowAll, C::HideAll, C::ToggleSelected, C::AddSelected, C::PlayAll,
        C::PlaySelected, C::Stop, C::PreviousGroup, C::NextGroup, C::Grouping, C::Pattern, C::Pattern };
    for (int tag = 0; tag < 12; ++tag) {
        EXPECT_EQ(Menu::CommandOf(tag, true), withKeys[std::size_t(tag)]) << tag;
        EXPECT_EQ(Menu::CommandOf(tag, false), withoutKeys[std::size_t(tag)]) << tag;
    }
    EXPECT_EQ(Menu::CommandOf(-1, true), C::None);
}

TEST(WordsListMenuTest, TextsOfPatternsWordsAndFiles)
{
    // The first bracketed mark, whether [..], (..) or {..}, is the type. A format with no
    // well-formed mark has none.
    const std::pair<const char*, const char*> types[] = { { "*[a]*(ea)*.wav", "[a]" }, { "*(ea)*{k}*.wav", "(ea)" },
        { "*{k}*.wav", "{k}" }, { "*.wav", "" }, { "*]a[*.wav", "" } };
    for (const auto& [format, type] : types)
        EXPECT_EQ(Menu::GetPatternType(format), type) << format;

    // Marks are stripped and a trailing count becomes a tab plus "N word" or "N words", so 1 gives
    // the singular. The "(" of a group and the markers '@', '$' and '%' go too. Fixed commands get
    // their shortcut after a tab, and '&' is doubled.
    const std::pair<const char*, const char*> shown[] = {
        { "*[a]*.wav1", "*a*\t1 word" },
        { "*{@k}n*.wav12", "*kn*\t12 words" },
        { "*[a]*(.wav13", "*a*\t13 words" },
        { "*[a]*.wavEnd", "*a*\tEnd" },
        { "Hide ch[ai]r.wav", "Hide chair\tIns/Del" },
        { "Add ch[ai]r.wav", "Add chair\tCtrl+Right" },
        { "Play all the words", "Play all the words\tF5" },
        { "Show previous group of word(s)", "Show previous group of word(s)\tLeft" },
        { "Add rock&roll", "Add rock&&roll" },
        { "*ea%*.wav3", "*ea*\t3 words" },
        { "*$gh%t*.wav2", "*ght*\t2 words" },
    };
    for (const auto& [caption, text] : shown)
        EXPECT_EQ(Menu::ShownText(caption), text) << caption;

    // Each mark gives the letters behind it their list colour slot.
    using Run = Menu::LabelRun;
    // Text outside any mark uses slot 0. The count goes to the right part rather than to the
    // label.
    const Menu::EntryFace face = Menu::FaceOf("*[a]{@k}($e%#u*.wav12");
    EXPECT_EQ(face.label,
        (std::vector<Run> { { "*", 0 }, { "a", 3 }, { "k", 2 }, { "e", 1 }, { "u*", 7 } }));
    EXPECT_EQ(face.right, "12 words");
    EXPECT_TRUE(face.rightIsCount);
    EXPECT_FALSE(Menu::FaceOf("*[a]*.wavEnd").rightIsCount);
    EXPECT_EQ(Menu::FaceOf("Play all the words").label, (std::vector<Run> { { "Play all the words", 0 } }));

    // The shown name loses its marks, the hiding '|' and the trailing '-'. A bare name gains
    // ".wav".
    EXPECT_EQ(Menu::CopyFileName("|[ai]chair_|ch[ai]r.wav-"), "chair.wav");
    EXPECT_EQ(Menu::CopyFileName("apple"), "apple.wav");
    // Names that could leave the folder come out as names the copy refuses.
    EXPECT_EQ(Menu::CopyFileName("x_../../x.wav-"), ".wav");
    EXPECT_EQ(Menu::CopyFileName("a/b_a/b.wav-"), "a/b.wav");
}
