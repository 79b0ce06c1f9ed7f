// The word list's pop-up menu in a real list: its commands and the copies of
// words into the learning list.
#include "core/wordlist/WordsListObserver.h"
#include "gui/Messages.h"
#include "gui/widgets/WordsListBox.h"
#include "support/MessageBoxes.h"
#include "support/TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QMenu>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

using sonorith::test::TempProgramFolder;

namespace {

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
    void TearDown() override { sonorith::SetMessageHook(nullptr); }

    int Row(const std::string& bare) { return box.FindWord(bare); }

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
    EXPECT_TRUE(sonorith::test::Boxes()[0].text.contains(QStringLiteral("chair.wav")));

    // A user name that would leave the program folder is refused.
    sonorith::test::Boxes().clear();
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
    EXPECT_EQ(box.GetCurrentFormat(), "");

    QAction* ungroup = Action(QStringLiteral("List all the words alphabetically"));
    ASSERT_NE(ungroup, nullptr);
    ungroup->trigger();
    EXPECT_FALSE(box.GetGrouped());
    EXPECT_EQ(box.GetCount(), 4);

    // A pattern entry lists the words it counts.
    box.OnShowMenu(&box);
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
    EXPECT_EQ(pattern->text().section(QLatin1Char('\t'), 1), QStringLiteral("2 words"));
    pattern->trigger();
    EXPECT_EQ(box.GetCount(), 2);
    EXPECT_NE(box.FindWord("cat"), -1);
    EXPECT_NE(box.FindWord("hat"), -1);

    // Stop clears the playing flag (no sound keys: the stop entry is number 6).
    box.StartPlayingWords(0);
    QAction* stop = Action(QStringLiteral("Stop playing"));
    ASSERT_NE(stop, nullptr);
    EXPECT_EQ(stop->data().toList().value(0).toInt(), 6);
    stop->trigger();
    EXPECT_FALSE(box.IsPlayingWords());
}

TEST_F(WordsListMenuBoxTest, TheShownPatternsEntryIsOnSilver)
{
    // The [a] words listed through their own entry: that entry names the
    // pattern the list now shows.
    box.OnShowMenu(&box);
    QAction* pattern = nullptr;
    for (QAction* a : box.PopupMenu()->actions()) {
        if (a->text().startsWith(QStringLiteral("*a*")))
            pattern = a;
    }
    ASSERT_NE(pattern, nullptr);
    pattern->trigger();

    // The plain style, and a skin that gives every window its background.
    for (const char* skin : { "", "QWidget { background-color: #26282c; color: #e4e4e4; }" }) {
        qApp->setStyleSheet(QString::fromLatin1(skin));
        QMenu* menu = box.PopupMenu();
        menu->popup(QPoint(0, 0)); // rebuilt from the list as it is now
        QAction* shown = nullptr;
        QAction* other = nullptr;
        for (QAction* a : menu->actions()) {
            if (a->text().startsWith(QStringLiteral("*a*")))
                shown = a;
            else if (a->text().startsWith(QStringLiteral("Play all the words")))
                other = a;
        }
        ASSERT_NE(shown, nullptr);
        ASSERT_NE(other, nullptr);
        const QImage image = menu->grab().toImage();
        auto background = [&](QAction* a) {
            const QRect r = menu->actionGeometry(a);
            return image.pixelColor(r.left() + 2, r.center().y());
        };
        EXPECT_EQ(background(shown), QColor(0xC0, 0xC0, 0xC0)) << skin;
        EXPECT_NE(background(other), QColor(0xC0, 0xC0, 0xC0)) << skin;
        menu->hide();
    }
    qApp->setStyleSheet(QString());
}

TEST_F(WordsListMenuBoxTest, EmptyListHasAnEmptyMenu)
{
    TWordsListBox empty;
    empty.OnShowMenu(&empty);
    EXPECT_TRUE(empty.PopupMenu()->actions().isEmpty());
    // Another sender leaves the menu alone.
    box.OnShowMenu(&empty);
    EXPECT_TRUE(box.PopupMenu()->actions().isEmpty());
}

// The menu shows a pattern's letters in the list's colours and its word
// count in blue; a plain menu would show them all in the text colour.
TEST_F(WordsListMenuBoxTest, PatternEntriesAreDrawnInTheListsColours)
{
    const QColor pattern(255, 0, 0);
    const QColor count(0, 128, 255);
    box.SetColor(3, pattern);
    QMenu* menu = box.PopupMenu();
    menu->popup(QPoint(0, 0));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu, 30000));
    const QImage image = menu->grab().toImage();
    menu->hide();
    const auto shows = [&image](const QColor& colour) {
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                if (std::abs(c.red() - colour.red()) + std::abs(c.green() - colour.green())
                        + std::abs(c.blue() - colour.blue())
                    < 40)
                    return true;
            }
        }
        return false;
    };
    EXPECT_TRUE(shows(pattern));
    EXPECT_TRUE(shows(count));
    // The marks are not shown in the entries' texts either.
    for (QAction* a : menu->actions())
        EXPECT_FALSE(a->text().contains(QLatin1Char('[')) || a->text().contains(QLatin1Char('%')))
            << a->text().toStdString();
}
