/*
 * Tests the words-list popup menu at two levels: the pure builder functions in WordsListMenu, fed
 * hand-made State values, and a real TWordsListBox whose menu actions are triggered. Lines
 * flattens built entries to strings, so a whole menu compares in one EXPECT_EQ. The fixture fills
 * a temporary program folder with a word list and two sound folders, attaches a CopyProbe that
 * counts copy notifications, and lists the words before each test. Message boxes raised by the box
 * are read back through Boxes() rather than answered.
 */
#include "common/TestSupport.h"
#include "platform/Messages.h"
#include "wordlist/WordsListBox.h"
#include "wordlist/WordsListMenu.h"
#include "wordlist/WordsListObserver.h"

#include <QAction>
#include <QDateTime>
#include <QFileInfo>
#include <QMenu>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using sonorith::test::TempProgramFolder;
namespace Menu = sonorith::WordsListMenu;

namespace {

// "caption|tag|enabled" for each entry; a group shows its members in braces.
std::vector<std::string> Lines(const std::vector<Menu::Entry>& entries)
{
    std::vector<std::string> lines;
    for (const Menu::Entry& e : entries) {
        // A separator is written as "-" so its position shows in the compared list.
        if (e.separator) {
            lines.push_back("-");
            continue;
        }
        // "|off" is appended only for disabled entries, so an enabled entry has two fields; group
        // members below are written without their enabled flag.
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

// displayPatterns is turned off so the built menu stops at the fixed commands, and each case
// compares only those.
Menu::State Rows(std::vector<std::string> texts, std::vector<bool> selected, int focus)
{
    Menu::State s;
    s.itemTexts = std::move(texts);
    s.selected = std::move(selected);
    s.itemIndex = focus;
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
    // A default State builds no entries at all; clearing otherWordsEmpty with no rows gives the
    // full command set with only the play-all and stop entries enabled.
    Menu::State otherWordsOnly;
    otherWordsOnly.otherWordsEmpty = false;
    otherWordsOnly.displayPatterns = false;

    // With hasSoundKeys, "Play the sound" is inserted as tag 6 and Stop moves from 6 to 7.
    Menu::State withKeys = Rows({ "[ai]chair_ch[ai]r.wav-" }, { true }, 0);
    withKeys.hasSoundKeys = true;

    // A row text such as "[ai]chair_ch[ai]r.wav-" is shown; a leading "|" marks it hidden, which
    // turns the toggle caption from "Hide" to "Show". A row with no "_" part, like "apple", leaves
    // the toggle caption empty.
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
    // The case name is streamed so a failing case can be told apart.
    for (const Case& c : cases)
        EXPECT_EQ(Lines(Menu::Build(c.state)), c.expected) << c.name;
}

TEST(WordsListMenuTest, PatternEntriesGroupByTypeAndCountTheirWords)
{
    Menu::State s = Rows({ "[a]cat_c[a]t.wav-" }, { false }, -1);
    s.displayPatterns = true;
    s.lastFormat = "*[a]*.wav";
    s.patterns = { { "*[a]*.wav", 1 }, { "*[a]*[e]*.wav", 12 }, { "*(ea)*.wav", 3 }, { "*[o]*.wav", 2 },
        { "*.wav", 4 } };
    const std::vector<std::string> lines = Lines(Menu::Build(s));
    // The first 8 entries are the fixed commands: four entries, a separator, play all, play
    // selected and stop.
    const std::vector<std::string> tail(lines.begin() + 8, lines.end());
    // The lastFormat pattern comes first with "End" and tag 10. "*[a]*.wav" and "*[a]*[e]*.wav"
    // share the type [a], so they merge into one group entry tagged -1 whose count is 1 + 12 = 13,
    // with its members tagged 11 and 12; the remaining patterns follow as 13 to 15.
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
    for (const Grouping& g : { Grouping { "", false, "Group all the words by patterns" },
             Grouping { "", true, "List all the words alphabetically" },
             Grouping { "*[a]*.wav", false, "List all the words alphabetically" },
             Grouping { "*[a]*.wav", true, "Group all the words by patterns" } }) {
        s.currentFormat = g.format;
        s.grouped = g.grouped;
        // Index 11 is the grouping entry: the 8 fixed entries, then separator, previous and next
        // group.
        EXPECT_EQ(Menu::Build(s)[11].caption, g.caption) << g.format << g.grouped;
    }
}

TEST(WordsListMenuTest, CommandNumbersShiftWithoutSoundKeys)
{
    using C = Menu::Command;
    const std::vector<C> withKeys = { C::ShowAll, C::HideAll, C::ToggleSelected, C::AddSelected, C::PlayAll,
        C::PlaySelected, C::PlaySound, C::Stop, C::PreviousGroup, C::NextGroup, C::Grouping, C::Pattern };
    const std::vector<C> withoutKeys = { C::ShowAll, C::HideAll, C::ToggleSelected, C::AddSelected, C::PlayAll,
        C::PlaySelected, C::Stop, C::PreviousGroup, C::NextGroup, C::Grouping, C::Pattern, C::Pattern };
    // Without sound keys there is no PlaySound, so from tag 6 on each tag maps to the command one
    // place later; tags 10 and 11 both give Pattern.
    for (int tag = 0; tag < 12; ++tag) {
        EXPECT_EQ(Menu::CommandOf(tag, true), withKeys[std::size_t(tag)]) << tag;
        EXPECT_EQ(Menu::CommandOf(tag, false), withoutKeys[std::size_t(tag)]) << tag;
    }
    EXPECT_EQ(Menu::CommandOf(-1, true), C::None);
}

TEST(WordsListMenuTest, TextsOfPatternsWordsAndFiles)
{
    // The type is the first bracketed part of the format; a format without one, or with the
    // brackets reversed, gives an empty type.
    const std::pair<const char*, const char*> types[] = { { "*[a]*(ea)*.wav", "[a]" }, { "*(ea)*{k}*.wav", "(ea)" },
        { "*{k}*.wav", "{k}" }, { "*.wav", "" }, { "*]a[*.wav", "" } };
    for (const auto& [format, type] : types)
        EXPECT_EQ(Menu::GetPatternType(format), type) << format;

    // Brackets are dropped, a trailing count becomes "N word" or "N words" after a tab, and "End"
    // stays. Known commands gain their shortcut after a tab, and "&" is doubled so Qt shows it
    // instead of using it as a mnemonic.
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
    };
    for (const auto& [caption, text] : shown)
        EXPECT_EQ(Menu::ShownText(caption), text) << caption;

    // The file name is the part after "_" with its brackets and the trailing "-" dropped; text
    // without "_" just gains ".wav".
    EXPECT_EQ(Menu::CopyFileName("|[ai]chair_|ch[ai]r.wav-"), "chair.wav");
    EXPECT_EQ(Menu::CopyFileName("apple"), "apple.wav");
    // Names that could leave the folder come out as names the copy refuses.
    EXPECT_EQ(Menu::CopyFileName("x_../../x.wav-"), ".wav");
    EXPECT_EQ(Menu::CopyFileName("a/b_a/b.wav-"), "a/b.wav");
}

namespace {


// Counts only notifications from a words-list subject that reports words copied; the add test
// expects one for each file copied.
struct CopyProbe : Observer {
    int copies = 0;
    void Update(Subject* subject) override
    {
        auto* list = dynamic_cast<WordsListSubject*>(subject);
        if (list && list->IsWordsCopied())
            ++copies;
    }
};

class WordsListMenuBoxTest : public ::testing::Test {
protected:
    // Of the four listed words, chair has a recording in both sound folders, dog only in snd2, and
    // cat and hat in neither. The user "ann" puts copies under ann/Sounds, multi-select lets
    // several rows be selected, and the probe is attached before listing.
    void SetUp() override
    {
        sonorith::test::RecordBoxes(false);
        folder.write("Words.lst", "ch[ai]r.wav\nd[o]g.wav\nc[a]t.wav\nh[a]t.wav\n");
        folder.write("snd1/chair.wav", "RIFF one");
        folder.write("snd2/chair.wav", "RIFF two");
        folder.write("snd2/dog.wav", "RIFF dog");
        box.SetUserInformation(folder.path(), "ann");
        box.SetSoundsDirectories({ folder.file("snd1"), folder.file("snd2") });
        box.SetMultiSelect(true);
        box.Attach(&probe);
        box.ListWords(folder.file("Words.lst"), "", false, false);
    }
    // The message hook is cleared so a later test does not inherit it.
    void TearDown() override { sonorith::SetMessageHook(nullptr); }

    // Returns the row of a word by its bare name, or -1 when it is absent.
    int Row(const std::string& bare) { return box.FindWord(bare); }

    // The menu is rebuilt on every call so it reflects the current state. Only the text before the
    // tab is compared, since shown texts carry shortcuts and counts. Submenus are not searched,
    // and a miss gives nullptr for the caller's ASSERT_NE.
    QAction* Action(const QString& text)
    {
        box.OnShowMenu(&box);
        for (QAction* a : box.PopupMenu()->actions()) {
            if (a->text().section(QLatin1Char('\t'), 0, 0) == text)
                return a;
        }
        return nullptr;
    }

    TempProgramFolder folder;
    CopyProbe probe;
    TWordsListBox box;
};

} // namespace

TEST_F(WordsListMenuBoxTest, AddingWordsCopiesThemDatedNowOncePerFolder)
{
    // Without a focused row nothing is copied.
    box.CopyingFiles();
    ASSERT_EQ(sonorith::test::Boxes().size(), 1u);
    EXPECT_EQ(sonorith::test::Boxes()[0].caption, QStringLiteral("Error"));
    EXPECT_EQ(sonorith::test::Boxes()[0].text, QStringLiteral("Please select a word you want to add to your learning list first."));
    EXPECT_EQ(probe.copies, 0);

    // Recordings dated long ago: the copy is dated the day it was added.
    for (const char* f : { "snd1/chair.wav", "snd2/chair.wav", "snd2/dog.wav" }) {
        QFile file(QString::fromStdString(folder.file(f)));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        file.setFileTime(QDateTime(QDate(2020, 1, 1), QTime(0, 0)), QFileDevice::FileModificationTime);
    }
    sonorith::test::Boxes().clear();
    // Chair is focused and dog and cat are selected, so the entry reads "Add the selected words".
    box.SetItemIndex(Row("chair"));
    box.SetSelected(Row("dog"), true);
    box.SetSelected(Row("cat"), true); // no recording: nothing to copy
    QAction* add = Action(QStringLiteral("Add the selected words"));
    ASSERT_NE(add, nullptr);
    add->trigger();
    EXPECT_TRUE(sonorith::test::Boxes().empty());
    // chair is in both folders (copied twice, the later folder's last), dog once.
    EXPECT_EQ(probe.copies, 3);
    EXPECT_EQ(folder.read("ann/Sounds/chair.wav"), "RIFF two");
    EXPECT_EQ(folder.read("ann/Sounds/dog.wav"), "RIFF dog");
    EXPECT_FALSE(folder.exists("ann/Sounds/cat.wav"));
    const QDateTime dated = QFileInfo(QString::fromStdString(folder.file("ann/Sounds/dog.wav"))).lastModified();
    // The copy is dated within a minute of now.
    EXPECT_LT(std::abs(dated.secsTo(QDateTime::currentDateTime())), 60);
}

TEST_F(WordsListMenuBoxTest, FailedCopyIsReportedAndNotAnnounced)
{
    // A file where the learner's sound folder should be: nothing can be copied.
    folder.write("ann/Sounds", "not a folder");
    box.SetItemIndex(Row("chair"));
    box.CopyingFiles();
    EXPECT_EQ(probe.copies, 0);
    ASSERT_EQ(sonorith::test::Boxes().size(), 1u);
    EXPECT_EQ(sonorith::test::Boxes()[0].caption, QStringLiteral("Error"));
    // The error names the file that could not be copied.
    EXPECT_TRUE(sonorith::test::Boxes()[0].text.contains(QStringLiteral("chair.wav")));

    // A user name that would leave the program folder is refused.
    sonorith::test::Boxes().clear();
    // With ".." as the user the copy is refused and reported in a single box.
    box.SetUserInformation(folder.path(), "..");
    box.CopyingFiles();
    EXPECT_EQ(probe.copies, 0);
    EXPECT_EQ(sonorith::test::Boxes().size(), 1u);
}

TEST_F(WordsListMenuBoxTest, MenuCommandsGroupStepAndStop)
{
    ASSERT_FALSE(box.GetGrouped());
    QAction* group = Action(QStringLiteral("Group all the words by patterns"));
    ASSERT_NE(group, nullptr);
    group->trigger();
    EXPECT_TRUE(box.GetGrouped());
    // Grouping leaves no pattern chosen.
    EXPECT_EQ(box.GetCurrentFormat(), "");

    QAction* ungroup = Action(QStringLiteral("List all the words alphabetically"));
    ASSERT_NE(ungroup, nullptr);
    ungroup->trigger();
    EXPECT_FALSE(box.GetGrouped());
    // Going back to alphabetical order lists all four words again.
    EXPECT_EQ(box.GetCount(), 4);

    // A pattern entry lists the words it counts.
    box.OnShowMenu(&box);
    // The first "*a*" entry is searched for both inside group submenus and at the top level, since
    // a pattern can appear in either place.
    QAction* pattern = nullptr;
    for (QAction* a : box.PopupMenu()->actions()) {
        if (a->menu()) {
            for (QAction* m : a->menu()->actions()) {
                if (m->text().startsWith(QStringLiteral("*a*")) && !pattern)
                    pattern = m;
            }
        } else if (a->text().startsWith(QStringLiteral("*a*")) && !pattern) {
            pattern = a;
        }
    }
    ASSERT_NE(pattern, nullptr);
    // Cat and hat are the two words with [a], so the count after the tab reads "2 words".
    EXPECT_EQ(pattern->text().section(QLatin1Char('\t'), 1), QStringLiteral("2 words"));
    pattern->trigger();
    EXPECT_EQ(box.GetCount(), 2);
    EXPECT_NE(box.FindWord("cat"), -1);
    EXPECT_NE(box.FindWord("hat"), -1);

    // Stop clears the playing flag (no sound keys: the stop entry is number 6).
    box.StartPlayingWords(0);
    QAction* stop = Action(QStringLiteral("Stop playing"));
    ASSERT_NE(stop, nullptr);
    // The action's data is a list whose first element is the tag; 6 is Stop when there are no
    // sound keys.
    EXPECT_EQ(stop->data().toList().value(0).toInt(), 6);
    stop->trigger();
    EXPECT_FALSE(box.IsPlayingWords());
}

TEST_F(WordsListMenuBoxTest, EmptyListHasAnEmptyMenu)
{
    // A box with no words builds a menu with no actions.
    TWordsListBox empty;
    empty.OnShowMenu(&empty);
    EXPECT_TRUE(empty.PopupMenu()->actions().isEmpty());
    // Another sender leaves the menu alone.
    box.OnShowMenu(&empty);
    EXPECT_TRUE(box.PopupMenu()->actions().isEmpty());
}
