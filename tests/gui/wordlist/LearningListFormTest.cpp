// The learner's own words in the main window: adding and removing words with
// their copies' dates, the learning-list files, moving words, the Find page's
// search and keys, over a temporary program folder.
#include "core/platform/TextFile.h"
#include "core/wordlist/LearningList.h"
#include "core/wordlist/ListKeys.h"
#include "core/wordlist/SoundSources.h"
#include "gui/dialogs/AddWordDlg.h"
#include "gui/dialogs/DownloadingSoundForm.h"
#include "gui/dialogs/FormTip.h"
#include "gui/widgets/WaveView.h"
#include "gui/widgets/WebBrowser.h"
#include "gui/widgets/MonthPlanner.h"
#include "gui/widgets/WordsListBox.h"
#include "support/MainFormFixture.h"
#include "support/WaveFiles.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QKeyEvent>
#include <QSpinBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QGroupBox>
#include <QTest>
#include <QToolButton>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <functional>
#include <gtest/gtest.h>

using namespace sonorith;
using namespace sonorith::test;

namespace {

class LearningListFormTest : public MainFormTest {
protected:
    TMainForm& StartAnn()
    {
        // Recordings of the program's sound folder (usable: over 1000 bytes).
        for (const char* word : { "apple", "beat", "bead", "cat" })
            folder.write(std::string("Sounds/Samples/") + word + ".wav", std::string(2000, 'w'));
        Make();
        StartUp("ann");
        return *form;
    }

    std::vector<std::string> Rows(TWordsListBox* list)
    {
        std::vector<std::string> rows;
        for (int r = 0; r < list->GetCount(); ++r)
            rows.push_back(list->GetItemText(r));
        return rows;
    }

    // The window in front with `word` typed and chosen; false where the
    // platform gives no window the focus.
    bool InFrontWith(const std::string& word)
    {
        form->m_current_word = word;
        form->m_ed_word->setText(QString::fromStdString(word));
        form->show();
        QApplication::setActiveWindow(form.get());
        return form->isActiveWindow();
    }

    void Choose(const std::string& word)
    {
        form->m_current_word = word;
        form->ShowLearningListState();
    }

    // Answers the next modal dialog of type D with `answer` once it shows.
    void Date(const std::string& relative, const QDateTime& moment)
    {
        QFile file(QString::fromStdString(folder.file(relative)));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(moment, QFileDevice::FileModificationTime));
    }

    // Answers the next modal dialog of type D, waiting for it to show (it
    // may open only after another dialog closes).
    template <class D> static void AnswerWhenShown(std::function<void(D&)> answer, int triesLeft = 500)
    {
        QTimer::singleShot(10, [answer, triesLeft] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* d = qobject_cast<D*>(w); d && d->isVisible()) {
                    answer(*d);
                    return;
                }
            if (triesLeft > 0)
                AnswerWhenShown<D>(answer, triesLeft - 1);
        });
    }

    template <class D> static void Answer(std::function<void(D&)> answer)
    {
        QTimer::singleShot(0, [answer] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* d = qobject_cast<D*>(w); d && d->isVisible())
                    answer(*d);
        });
    }
};

using V = std::vector<std::string>;

} // namespace

TEST_F(LearningListFormTest, AddingAndRemovingTheCurrentWordMovesItsDatedCopy)
{
    TMainForm& f = StartAnn();
    // GIVEN a word with a recording that is not in the learning list
    Choose("beat");
    EXPECT_EQ(f.m_lbl_add_info->text(), QStringLiteral("is not in the learning list"));
    EXPECT_TRUE(f.m_sb_add_the_word->isEnabled());
    EXPECT_FALSE(f.m_sb_remove_the_word->isEnabled());

    // WHEN it is added
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    f.m_sb_add_the_wordClick();
    // THEN its copy is in the learner's folder, dated now, and the list shows it
    ASSERT_TRUE(folder.exists("ann/Sounds/beat.wav"));
    const QDateTime added
        = QFileInfo(QString::fromStdString(folder.file("ann/Sounds/beat.wav"))).lastModified();
    EXPECT_GE(added, before);
    EXPECT_EQ(f.m_lbl_add_info->text(), QStringLiteral("is in the learning list"));
    EXPECT_FALSE(f.m_sb_add_the_word->isEnabled());
    EXPECT_TRUE(f.m_sb_remove_the_word_3->isEnabled());
    EXPECT_EQ(Rows(f.m_lwb_review_words), V { "beat.wav" });
    EXPECT_TRUE(f.m_btn_play_3->isEnabled()) << "the list has a word to play";

    // Adding it again asks, with the moment of the first copy; No changes nothing.
    const QDateTime old(QDate(2026, 12, 12), QTime(9, 30, 5));
    Date("ann/Sounds/beat.wav", old);
    QString asked;
    Answer<TAddWordDlg>([&asked](TAddWordDlg& d) {
        asked = d.m_lbl_message->text();
        d.reject();
    });
    f.m_sb_add_the_wordClick();
    EXPECT_EQ(asked.toStdString(),
        "The word beat was added on 12/12/2026 09:30:05. Would you like to add the word to your learning "
        "list again?");
    EXPECT_EQ(QFileInfo(QString::fromStdString(folder.file("ann/Sounds/beat.wav"))).lastModified(), old);
    EXPECT_EQ(Rows(f.m_lwb_review_words), V { "beat.wav" });

    // WHEN the word is chosen in the list and removed, its copy goes too. The list shows
    // only words due for review, so the day is pinned to one on which the copy is due.
    f.m_clock = [] { return QDateTime(QDate(2026, 12, 14), QTime(10, 0)); };
    f.RelistFindWords();
    ASSERT_EQ(Rows(f.m_lwb_review_words), V { "beat.wav" });
    f.m_lwb_review_words->SetItemIndex(0);
    f.m_sb_remove_the_wordClick();
    EXPECT_FALSE(folder.exists("ann/Sounds/beat.wav"));
    EXPECT_TRUE(Rows(f.m_lwb_review_words).empty());
    EXPECT_FALSE(f.m_btn_play_3->isEnabled());
    // The word's state follows at once: it can be added again, not removed.
    EXPECT_EQ(f.m_lbl_add_info->text(), QStringLiteral("is not in the learning list"));
    EXPECT_TRUE(f.m_sb_add_the_word->isEnabled());
    EXPECT_TRUE(f.m_sb_add_the_word_3->isEnabled());
    EXPECT_FALSE(f.m_sb_remove_the_word->isEnabled());

    // A word removed right after it was added takes its copy with it.
    Choose("bead");
    f.m_sb_add_the_wordClick();
    ASSERT_TRUE(folder.exists("ann/Sounds/bead.wav"));
    f.m_lwb_review_words->SetItemIndex(0);
    f.m_sb_remove_the_wordClick();
    EXPECT_FALSE(folder.exists("ann/Sounds/bead.wav"));
    EXPECT_TRUE(Rows(f.m_lwb_review_words).empty());
}

TEST_F(LearningListFormTest, WordsThatCouldNameAnotherFileAreNeverAdded)
{
    TMainForm& f = StartAnn();
    folder.write("secret.wav", std::string(2000, 's'));
    for (const std::string& bad :
        std::vector<std::string> { "../secret", "/etc/passwd", "a\\b", std::string(300, 'a') }) {
        Messages().clear();
        f.m_current_word = bad;
        f.m_ed_word->setText(QString::fromLatin1(bad.c_str()));
        f.m_sb_add_the_wordClick();
        ASSERT_FALSE(Messages().empty()) << bad;
        EXPECT_EQ(Messages().back().caption.trimmed(), QStringLiteral("Error")) << bad;
        EXPECT_TRUE(Messages().back().text.contains(QStringLiteral("can not be added"))) << bad;
    }
    EXPECT_FALSE(folder.exists("ann/secret.wav"));
    EXPECT_EQ(folder.read("secret.wav"), std::string(2000, 's'));
    EXPECT_TRUE(Rows(f.m_lwb_review_words).empty());

    // An empty word edit asks for a word first.
    Messages().clear();
    f.m_ed_word->clear();
    f.m_sb_add_the_wordClick();
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0].text,
        QStringLiteral("\n\nPlease select a word or type a word before adding the word."));
}

TEST_F(LearningListFormTest, ALearningListFileIsSavedOpenedAndKeptWhenAnotherCannotBeRead)
{
    TMainForm& f = StartAnn();
    for (const char* w : { "apple.wav", "beat", "cat.wav" })
        f.m_lwb_review_words->AddWord(w, std::string(), false, false);
    std::string edited;
    f.m_start_text_editor = [&edited](const std::string& path) { edited = path; };
    const std::string chosen = folder.file("ann/mine.wrd");
    f.m_choose_learning_list_file
        = [&](bool save, const std::string&, const std::string&) { return save ? chosen : std::string(); };

    // Saving: the default file first, then the chosen one, opened in the editor.
    f.m_atb_save_word_list->click();
    EXPECT_EQ(folder.read("ann/default.wrd"), "apple\r\nbeat\r\ncat\r\n");
    EXPECT_EQ(folder.read("ann/mine.wrd"), "apple\r\nbeat\r\ncat\r\n");
    EXPECT_EQ(edited, chosen);
    EXPECT_TRUE(f.m_atb_save_word_list->isChecked());
    EXPECT_EQ(f.m_atb_my_words_list->text(), QStringLiteral("Saved Word List"));

    // Opening reads it back; garbage, missing and huge files say so and keep the list.
    folder.write("ann/other.wrd", "dog\rcow\r\n\r\nowl");
    folder.write("ann/huge.wrd", std::string(kLearningListFileLimit + 10, 'z'));
    std::string open = folder.file("ann/other.wrd");
    f.m_choose_learning_list_file = [&](bool, const std::string&, const std::string&) { return open; };
    f.m_atb_open_word_listClick();
    EXPECT_EQ(Rows(f.m_lwb_review_words), (V { "dog", "cow", "owl" }));
    for (const char* bad : { "ann/huge.wrd", "ann/missing.wrd" }) {
        Messages().clear();
        open = folder.file(bad);
        f.m_atb_open_word_listClick();
        ASSERT_EQ(Messages().size(), 1u) << bad;
        EXPECT_EQ(Messages()[0].caption.trimmed(), QStringLiteral("Error"));
        EXPECT_EQ(Rows(f.m_lwb_review_words), (V { "dog", "cow", "owl" })) << bad;
    }

    // A change of the list is written at once while saving is on.
    f.m_lwb_review_words->SetItemIndex(1);
    f.m_sb_remove_the_wordClick();
    EXPECT_EQ(folder.read("ann/other.wrd"), "dog\r\nowl\r\n");
}

// A list saved under a name that is not a ".wrd" name is written as
// "<name>.wrd": replacing that file is asked about by its own name, and
// nothing else is written or asked about.
TEST_F(LearningListFormTest, SavingAsksAboutReplacingTheFileItWrites)
{
    TMainForm& f = StartAnn();
    f.m_lwb_review_words->AddWord("apple", std::string(), false, false);
    f.m_start_text_editor = [](const std::string&) {};
    folder.write("ann/Intermediate.lst", "ship\r\n");
    folder.write("ann/Intermediate.lst.wrd", "old\r\n");
    std::string chosen = folder.file("ann/Intermediate.lst");
    f.m_choose_learning_list_file
        = [&](bool save, const std::string&, const std::string&) { return save ? chosen : std::string(); };
    const auto questions = [] {
        std::vector<QString> texts;
        for (const auto& m : Messages())
            if (m.text.contains(QStringLiteral("already exists")))
                texts.push_back(m.text);
        return texts;
    };

    // No: nothing is written.
    sonorith::test::RecordBoxes(false);
    f.m_atb_save_word_list->click();
    ASSERT_EQ(questions().size(), 1u);
    EXPECT_TRUE(questions()[0].startsWith(QStringLiteral("Intermediate.lst.wrd already exists."))) << questions()[0].toStdString();
    EXPECT_EQ(folder.read("ann/Intermediate.lst.wrd"), "old\r\n");
    EXPECT_EQ(folder.read("ann/Intermediate.lst"), "ship\r\n");

    // Yes: the file asked about is the one written.
    sonorith::test::RecordBoxes(true);
    f.m_atb_save_word_list->click();
    EXPECT_EQ(questions().size(), 1u);
    EXPECT_EQ(folder.read("ann/Intermediate.lst.wrd"), "apple\r\n");
    EXPECT_EQ(folder.read("ann/Intermediate.lst"), "ship\r\n");

    // A ".wrd" name that is not there yet is written without a question.
    chosen = folder.file("ann/new.wrd");
    sonorith::test::RecordBoxes(true);
    f.m_atb_save_word_list->click();
    EXPECT_TRUE(questions().empty());
    EXPECT_EQ(folder.read("ann/new.wrd"), "apple\r\n");
    EXPECT_FALSE(folder.exists("ann/new.wrd.wrd"));
}

// GIVEN an opened learning-list file WHEN the main window is activated again
// (the lists are listed anew) THEN the file's words stay on show, and the next
// save adds to them instead of writing the folder's words over the file. A
// day picked in the calendar lists the folder and lets the file go.
TEST_F(LearningListFormTest, AnOpenedListFileKeepsItsWordsThroughAnActivation)
{
    folder.write("ann/tavrel.data", "[OTHER SETTINGS]\r\nDisplayHiddenWords = 1\r\n");
    folder.write("ann/Sounds/cat.wav", std::string(2000, 'c'));
    folder.write("ann/mine.wrd", "dog\r\ncow\r\nowl\r\n");
    TMainForm& f = StartAnn();
    f.m_choose_learning_list_file
        = [this](bool, const std::string&, const std::string&) { return folder.file("ann/mine.wrd"); };
    f.m_atb_open_word_listClick();
    ASSERT_EQ(Rows(f.m_lwb_review_words), (V { "dog", "cow", "owl" }));

    f.ActivateMainForm();
    EXPECT_EQ(Rows(f.m_lwb_review_words), (V { "dog", "cow", "owl" }));
    Choose("beat");
    f.m_sb_add_the_wordClick();
    EXPECT_EQ(folder.read("ann/mine.wrd"), "dog\r\ncow\r\nowl\r\nbeat\r\n");

    f.PlannerMonthView1DaySelect({ QDate::currentDate() });
    EXPECT_FALSE(f.m_atb_save_word_list->isChecked());
    EXPECT_EQ(Rows(f.m_lwb_review_words), (V { "beat.wav", "cat.wav" }));
    Choose("bead");
    f.m_sb_add_the_wordClick();
    EXPECT_EQ(folder.read("ann/mine.wrd"), "dog\r\ncow\r\nowl\r\nbeat\r\n");
}

TEST_F(LearningListFormTest, SelectedWordsMoveUpAndDownAsABlock)
{
    TMainForm& f = StartAnn();
    TWordsListBox* list = f.m_lwb_review_words;
    for (const char* w : { "a", "b", "c", "d" })
        list->AddWord(w, std::string(), false, false);
    f.m_atb_move_word_upClick(); // nothing focused
    EXPECT_EQ(Rows(list), (V { "a", "b", "c", "d" }));
    list->SetItemIndex(1);
    list->SetSelected(2, true);
    f.m_atb_move_word_upClick();
    EXPECT_EQ(Rows(list), (V { "b", "c", "a", "d" }));
    EXPECT_TRUE(list->IsSelected(0) && list->IsSelected(1) && !list->IsSelected(2));
    EXPECT_FALSE(f.m_atb_move_word_up->isEnabled());
    f.m_atb_move_word_upClick(); // at the top: nothing moves
    EXPECT_EQ(Rows(list), (V { "b", "c", "a", "d" }));
    f.m_atb_move_word_downClick();
    f.m_atb_move_word_downClick();
    EXPECT_EQ(Rows(list), (V { "a", "d", "b", "c" }));
    f.m_atb_move_word_downClick(); // the block is at the bottom: its order stays
    EXPECT_EQ(Rows(list), (V { "a", "d", "b", "c" }));
    // The same at the top, with the focus on the block's second word.
    list->SetItemIndex(-1);
    list->SetItemIndex(1);
    list->SetSelected(0, true);
    f.m_atb_move_word_upClick();
    EXPECT_EQ(Rows(list), (V { "a", "d", "b", "c" }));
    // A word further down still moves when the top word is selected too:
    // the top word stays first, the other closes up under it.
    const auto select = [list](std::initializer_list<int> rows, int focus) {
        list->SetItemIndex(-1);
        for (int i = 0; i < list->GetCount(); ++i)
            list->SetSelected(i, false);
        list->SetItemIndex(focus);
        for (int row : rows)
            list->SetSelected(row, true);
    };
    select({ 0, 2 }, 2);
    f.m_atb_move_word_upClick();
    EXPECT_EQ(Rows(list), (V { "a", "b", "d", "c" }));
    EXPECT_TRUE(list->IsSelected(0) && list->IsSelected(1) && !list->IsSelected(2));
    // And the same at the bottom.
    select({ 1, 3 }, 1);
    f.m_atb_move_word_downClick();
    EXPECT_EQ(Rows(list), (V { "a", "d", "b", "c" }));
    EXPECT_TRUE(list->IsSelected(2) && list->IsSelected(3) && !list->IsSelected(1));
}

TEST_F(LearningListFormTest, TheFindPageSearchesAddsWithKeysAndListsByPeriod)
{
    TMainForm& f = StartAnn();
    f.m_clock = [] { return QDateTime(QDate(2027, 3, 29), QTime(0, 1)); };
    // GIVEN the Find page showing
    f.MainPageControl->setCurrentWidget(f.m_tb_find);
    f.show();
    QApplication::setActiveWindow(&f);

    // A pattern lists the matching recordings.
    f.m_ed_words_pattern->setText(QStringLiteral("bea*"));
    f.OnSearchWordsClick();
    EXPECT_EQ(Rows(f.m_lwb_all_words), (V { "bead.wav", "beat.wav" }));
    EXPECT_FALSE(f.m_sb_copy_files->isEnabled());

    // A word clicked is the current word: the word box and its state follow.
    f.m_lwb_all_words->SetItemIndex(1);
    f.AllWordOnClick();
    EXPECT_EQ(f.m_ed_word->text(), QStringLiteral("beat"));
    EXPECT_EQ(f.m_lbl_add_info->text(), QStringLiteral("is not in the learning list"));
    f.m_lwb_all_words->SetItemIndex(-1);

    // Right arrow adds the focused word, Left takes it out again.
    f.m_lwb_all_words->setFocus();
    f.m_lwb_all_words->SetItemIndex(1);
    QTest::keyClick(f.m_lwb_all_words, Qt::Key_Right);
    EXPECT_TRUE(folder.exists("ann/Sounds/beat.wav"));
    EXPECT_EQ(Rows(f.m_lwb_selected_words), V { "beat.wav" });
    QTest::keyClick(f.m_lwb_all_words, Qt::Key_Left);
    EXPECT_FALSE(folder.exists("ann/Sounds/beat.wav"));
    EXPECT_TRUE(Rows(f.m_lwb_selected_words).empty());

    // Double-clicking the selected rows adds them; the period lists them by their copies' days.
    f.m_lwb_all_words->SetItemIndex(0);
    f.m_lwb_all_words->SetSelected(1, true);
    f.AllWordDblClick();
    EXPECT_EQ(Rows(f.m_lwb_selected_words), (V { "bead.wav", "beat.wav" }));
    Date("ann/Sounds/bead.wav", QDateTime(QDate(2027, 3, 28), QTime(23, 59)));
    Date("ann/Sounds/beat.wav", QDateTime(QDate(2027, 3, 20), QTime(12, 0)));
    f.m_cb_date_range->setCurrentText(QStringLiteral("yesterday"));
    f.m_cb_date_rangeChange();
    EXPECT_EQ(f.m_ed_words_pattern->text(), QStringLiteral("*"));
    EXPECT_EQ(Rows(f.m_lwb_selected_words), V { "bead.wav" });
    f.m_cb_date_range->setCurrentText(QStringLiteral("last 7 days"));
    f.m_cb_date_range->activated(f.m_cb_date_range->currentIndex());
    EXPECT_EQ(Rows(f.m_lwb_selected_words), V { "bead.wav" });
    f.m_cb_date_range->setCurrentText(QStringLiteral("last 14 days"));
    f.m_cb_date_rangeChange();
    EXPECT_EQ(Rows(f.m_lwb_selected_words), (V { "bead.wav", "beat.wav" }));

    // Removing the selected learning-list words deletes their copies.
    f.m_lwb_selected_words->SetItemIndex(0);
    f.m_lwb_selected_words->SetSelected(1, true);
    f.SelectedWordsDblClick();
    EXPECT_FALSE(folder.exists("ann/Sounds/bead.wav"));
    EXPECT_FALSE(folder.exists("ann/Sounds/beat.wav"));

    // The learner picks several words with Ctrl and adds or removes them at once.
    const auto pickBoth = [](TWordsListBox* list) {
        for (int row : { 0, 1 })
            QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier,
                list->visualRect(list->model()->index(row, 0)).center());
    };
    f.m_cb_date_range->setCurrentText(QStringLiteral("all time"));
    f.m_cb_date_rangeChange();
    f.m_ed_words_pattern->setText(QStringLiteral("bea*"));
    f.OnSearchWordsClick();
    pickBoth(f.m_lwb_all_words);
    f.m_sb_copy_files->setEnabled(true);
    f.m_sb_copy_files->click();
    EXPECT_EQ(Rows(f.m_lwb_selected_words), (V { "bead.wav", "beat.wav" }));
    pickBoth(f.m_lwb_selected_words);
    f.m_sb_delete_selected_words->setEnabled(true);
    f.m_sb_delete_selected_words->click();
    EXPECT_TRUE(Rows(f.m_lwb_selected_words).empty());
    EXPECT_FALSE(folder.exists("ann/Sounds/bead.wav"));

    // The group and the example of a pattern are captions the learner reads.
    auto* group = f.findChild<QGroupBox*>(QStringLiteral("Search Words by Patterns"));
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->title(), QStringLiteral("Search Words by Patterns"));
    auto* example = f.findChild<QLabel*>(QStringLiteral("m_lbl_pattern_example"));
    ASSERT_NE(example, nullptr);
    EXPECT_EQ(example->text(), QStringLiteral("e.g. a*, ?a?."));
}

TEST_F(LearningListFormTest, AWordWithoutARecordingOpensTheDownloadPageAfterTheTip)
{
    TMainForm& f = StartAnn();
    f.m_current_word = "cat";
    int tips = 0;
    std::vector<QString> pages;
    const auto answerPage = [&pages] {
        AnswerWhenShown<TDownloadingSoundForm>([&pages](TDownloadingSoundForm& d) {
            EXPECT_TRUE(d.isModal());
            // The address the page was asked to load (its loading is the
            // browser's own business, and slow on a busy machine).
            pages.push_back(
                d.m_browser_sound_center->View()->page()->requestedUrl().toString(QUrl::FullyEncoded));
            d.reject();
        });
    };
    Answer<TFormTip>([&tips](TFormTip& d) {
        ++tips;
        d.m_cb_show_next_time->setChecked(true);
        d.reject();
    });
    answerPage();
    f.m_ed_words_pattern->setText(QStringLiteral("don't"));
    f.OnSearchWordsClick();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("don't"));
    EXPECT_EQ(tips, 1);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0], QString::fromStdString(SiteRoot()) + "/Links/DownloadSoundFile.php?word=don%27t");
    EXPECT_EQ(f.m_current_word, "cat");

    // A pattern that matches a recording opens nothing.
    folder.write("Sounds/Samples/zzz.wav", std::string(2000, 'w'));
    f.m_ed_words_pattern->setText(QStringLiteral("zz?"));
    f.OnSearchWordsClick();
    EXPECT_EQ(pages.size(), 1u);

    // The tip was turned off: a second miss shows none, the page still opens.
    answerPage();
    f.m_ed_words_pattern->setText(QStringLiteral("qq*"));
    f.OnSearchWordsClick();
    EXPECT_EQ(tips, 1);
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_TRUE(pages[1].endsWith(QStringLiteral("word=qq%2A"))) << pages[1].toStdString();

    // During the first activation neither the tip nor the page opens.
    f.m_first_activation = true;
    f.OnSearchWordsClick();
    EXPECT_EQ(pages.size(), 2u);
    f.m_first_activation = false;
}

TEST_F(LearningListFormTest, AReturnToTheWindowRelistsTheFindPageWithoutOfferingTheDownloadAgain)
{
    TMainForm& f = StartAnn();
    // Every tip and download page that shows is counted and closed.
    int tips = 0;
    int pages = 0;
    QTimer closer;
    closer.setInterval(10);
    QObject::connect(&closer, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (!w->isVisible())
                continue;
            if (auto* tip = qobject_cast<TFormTip*>(w)) {
                ++tips;
                tip->reject();
            } else if (auto* page = qobject_cast<TDownloadingSoundForm*>(w)) {
                ++pages;
                page->reject();
            }
        }
    });
    closer.start();

    // GIVEN the learner searched a word that has no recording
    f.m_ed_words_pattern->setText(QStringLiteral("zzqx"));
    f.OnSearchWordsClick();
    ASSERT_EQ(pages, 1);
    ASSERT_EQ(tips, 1);
    // WHEN a recording of it arrives and the learner comes back to the
    // window, or changes the hidden-words display
    folder.write("Sounds/Samples/zzqx.wav", std::string(2000, 'w'));
    f.ActivateMainForm();
    f.m_cb_display_hidden_words->click();
    f.m_cb_display_hidden_words->click();
    // THEN the Find page shows the recording, and nothing opened again
    EXPECT_EQ(Rows(f.m_lwb_all_words), V { "zzqx.wav" });
    ASSERT_TRUE(QDir().remove(QString::fromStdString(folder.file("Sounds/Samples/zzqx.wav"))));
    f.ActivateMainForm();
    EXPECT_TRUE(Rows(f.m_lwb_all_words).empty());
    EXPECT_EQ(pages, 1);
    EXPECT_EQ(tips, 1);
}

TEST_F(LearningListFormTest, TheListKeysActOnARealListAndLeaveTheRestToIt)
{
    TMainForm& f = StartAnn();
    folder.write("ann/Defaults/Silents/SilentK.idx", "[k]nife.wav\r\n[k]nee.wav\r\nkite.wav\r\n");
    TWordsListBox* list = f.m_lb_silent_letter;
    list->ListWords(folder.file("ann/Defaults/Silents/SilentK.idx"), "", false, false);
    ASSERT_EQ(list->GetCount(), 3);
    f.MainPageControl->setCurrentWidget(f.m_tb_simple_rules);

    // Home toggles grouping while all words show.
    const bool grouped = list->GetGrouped();
    QTest::keyClick(list, Qt::Key_Home);
    EXPECT_NE(list->GetGrouped(), grouped);
    QTest::keyClick(list, Qt::Key_Home);
    EXPECT_EQ(list->GetGrouped(), grouped);

    // Space on the rules page plays nothing and is consumed; Down is the list box's own.
    list->SetItemIndex(0);
    QTest::keyClick(list, Qt::Key_Space);
    EXPECT_EQ(list->GetItemIndex(), 0);
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(list->GetItemIndex(), 1);

    // Shift+Delete hides every word, Shift+Insert shows them again; the
    // list's file keeps the change.
    const auto hiddenLines = [this] {
        int hidden = 0;
        for (const std::string& line : SplitLines(folder.read("ann/Defaults/Silents/SilentK.idx")))
            hidden += !line.empty() && line[0] == '|';
        return hidden;
    };
    QTest::keyClick(list, Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_GE(hiddenLines(), 2) << folder.read("ann/Defaults/Silents/SilentK.idx");
    QTest::keyClick(list, Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(hiddenLines(), 0);
    EXPECT_EQ(list->GetCount(), 3);
}

TEST_F(LearningListFormTest, TheWordEditKeepsItsShortcutKeysOutAndSaysOnlyAWord)
{
    TMainForm& f = StartAnn();
    f.m_ed_word->clear();
    f.m_ed_word->setFocus();
    QTest::keyClicks(f.m_ed_word, QStringLiteral("be1a2t3"));
    EXPECT_EQ(f.m_ed_word->text(), QStringLiteral("beat"));

    Messages().clear();
    f.m_ed_word->setText(QStringLiteral("   "));
    f.m_sb_say_the_wordClick();
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0].text, QStringLiteral("\n\nType in a word first."));
    EXPECT_TRUE(f.m_ed_word->text().isEmpty());

    f.m_ed_word->setText(QStringLiteral("  cat "));
    f.m_sb_say_the_wordClick();
    EXPECT_EQ(f.m_ed_word->text(), QStringLiteral("cat"));
    EXPECT_EQ(f.m_ed_words_pattern->text(), QStringLiteral("cat"));
    EXPECT_FALSE(f.m_executing_command);
}

TEST_F(LearningListFormTest, PlusAndMinusAddAndRemoveTheCurrentWordOnlyWhileTheWindowIsInFront)
{
    TMainForm& f = StartAnn();
    ASSERT_NE(f.m_legend_form, nullptr);
    if (!InFrontWith("cat"))
        GTEST_SKIP() << "this platform gives no window the focus";
    EXPECT_TRUE(f.FormKeyDown(vk::Plus));
    EXPECT_TRUE(folder.exists("ann/Sounds/cat.wav"));
    f.RelistFindWords();
    f.m_lwb_review_words->SetItemIndex(0);
    EXPECT_TRUE(f.FormKeyDown(vk::Minus));
    EXPECT_FALSE(folder.exists("ann/Sounds/cat.wav"));
    // Keys the shortcuts do not know are left alone.
    EXPECT_FALSE(f.FormKeyDown(0x41));
}

TEST_F(LearningListFormTest, TheHiddenExportsWriteWholeFilesAndSayWhereOrWhy)
{
    TMainForm& f = StartAnn();
    f.m_selected_vowel_1 = f.findChild<QWidget*>(QStringLiteral("m_pl_long_a_sound"));
    ASSERT_NE(f.m_selected_vowel_1, nullptr);
    for (const char* w : { "[ai]m.wav", "r[ai]n.wav" })
        f.m_lb_vwords_1->AddWord(w, std::string(), true, true);
    std::string offered;
    std::string target = folder.file("ann/vowels.lst");
    f.m_choose_export_file = [&](const std::string&, const std::string& name) {
        offered = name;
        return target;
    };
    Messages().clear();
    f.AdvGlowButton3Click();
    EXPECT_EQ(offered, "m_pl_long_a_sound_.lst");
    EXPECT_EQ(folder.read("ann/vowels.lst"), "[ai]m\r\nr[ai]n\r\n");
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0].text.toStdString(), "\nThe word list has been saved to " + target);

    // A file that cannot be written says so, and never that it was saved.
    folder.write("blocker", "x");
    target = folder.file("blocker/vowels.lst");
    Messages().clear();
    f.AdvGlowButton3Click();
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0].caption.trimmed(), QStringLiteral("Error"));

    // Cancelling writes nothing and says nothing.
    target.clear();
    Messages().clear();
    f.AdvGlowButton3Click();
    EXPECT_TRUE(Messages().empty());
}

TEST_F(LearningListFormTest, AnAddressTypedIntoTheWebAddressBoxKeepsTheKeysTheShortcutsUse)
{
    TMainForm& f = StartAnn();
    f.show();
    QApplication::setActiveWindow(&f);
    // An editable box takes every key typed into it: "_", "-", "+" and the
    // digits are part of an address, not the program's shortcuts.
    ASSERT_TRUE(f.m_hb_URL->isEditable());
    f.m_hb_URL->setEditText(QString());
    f.m_hb_URL->setFocus();
    QTest::keyClicks(f.m_hb_URL, QStringLiteral("a_b-1+2.org/3"));
    EXPECT_EQ(f.m_hb_URL->currentText(), QStringLiteral("a_b-1+2.org/3"));
}

TEST_F(LearningListFormTest, TheClassroomPasswordTakesEveryKeyAndStartsNoShortcut)
{
    TMainForm& f = StartAnn();
    ASSERT_NE(f.m_legend_form, nullptr);
    ASSERT_NE(f.m_ed_password, nullptr);
    if (!InFrontWith("cat"))
        GTEST_SKIP() << "this platform gives no window the focus";
    // The classroom page, as a learner opens it.
    const int page = f.m_pc_word_list->indexOf(f.m_ts_quick_settings);
    f.m_pc_word_list->setTabVisible(page, true);
    f.m_pc_word_list->setCurrentIndex(page);
    f.m_ed_password->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), f.m_ed_password);
    const int speed = f.m_model_speed;

    // GIVEN the password box has the focus, WHEN a password with the
    // shortcut keys is typed, THEN every character is the password's.
    QTest::keyClicks(f.m_ed_password, QStringLiteral("a_1-2+3="));
    EXPECT_EQ(f.m_ed_password->text(), QStringLiteral("a_1-2+3="));
    EXPECT_EQ(f.m_model_speed, speed);
    EXPECT_FALSE(folder.exists("ann/Sounds/cat.wav"));
    // Not even the keys that work from other text boxes: no recording starts.
    QTest::keyClick(f.m_ed_password, Qt::Key_F2);
    EXPECT_FALSE(f.m_key_recording);
    for (int key : { vk::Plus, vk::Minus, vk::Enter, vk::F1, vk::F2, vk::Digit0 + 1 })
        EXPECT_FALSE(f.FormKeyDown(key)) << key;
    EXPECT_FALSE(folder.exists("ann/Sounds/cat.wav"));
    EXPECT_FALSE(f.m_key_recording);

    // Away from the box the shortcuts work again.
    f.m_ed_word->setFocus();
    EXPECT_TRUE(f.FormKeyDown(vk::Plus));
    EXPECT_TRUE(folder.exists("ann/Sounds/cat.wav"));
}

// GIVEN a word typed into the word box WHEN the learner presses Enter THEN the
// typed word is said and becomes the current word with its learning-list
// state, so "+" then adds it.
TEST_F(LearningListFormTest, EnterSaysTheTypedWordAndPlusThenAddsIt)
{
    TMainForm& f = StartAnn();
    if (!InFrontWith("cat"))
        GTEST_SKIP() << "this platform gives no window the focus";
    f.m_timer_init_waveformTimer(); // the views are set up a moment after the start
    f.m_ed_word->setFocus();
    f.m_ed_word->setText(QStringLiteral("beat"));
    EXPECT_TRUE(f.FormKeyDown(vk::Enter));
    EXPECT_EQ(f.m_current_word, "beat");
    EXPECT_EQ(f.m_lbl_add_info->text(), QStringLiteral("is not in the learning list"));
    EXPECT_TRUE(f.m_sb_add_the_word->isEnabled());
    EXPECT_TRUE(f.FormKeyDown(vk::Plus));
    EXPECT_TRUE(folder.exists("ann/Sounds/beat.wav"));
    EXPECT_FALSE(folder.exists("ann/Sounds/cat.wav"));
}

TEST_F(LearningListFormTest, TheAddWordButtonsMenuAddsTheWordAndRemovesTheChosenOnes)
{
    TMainForm& f = StartAnn();
    ASSERT_NE(f.m_pm_add_word, nullptr);
    EXPECT_EQ(f.m_sb_add_the_word_2->menu(), f.m_pm_add_word);
    const QList<QAction*> items = f.m_pm_add_word->actions();
    ASSERT_EQ(items.size(), 2);
    f.m_ed_word->setText(QStringLiteral("beat"));
    Choose("beat");
    items[0]->trigger();
    EXPECT_TRUE(folder.exists("ann/Sounds/beat.wav"));
    f.RelistFindWords();
    ASSERT_EQ(Rows(f.m_lwb_review_words), V { "beat.wav" });
    f.m_lwb_review_words->SetItemIndex(0);
    items[1]->trigger();
    EXPECT_FALSE(folder.exists("ann/Sounds/beat.wav"));
    EXPECT_TRUE(Rows(f.m_lwb_review_words).empty());
}

TEST_F(LearningListFormTest, AMissingSoundsFolderIsMadeAndABlockedOneOrANulWordSaysWhy)
{
    TMainForm& f = StartAnn();
    // A word with a NUL in it names no file.
    Messages().clear();
    const std::string nul("be\0at", 5);
    f.m_current_word = nul;
    f.m_ed_word->setText(QString::fromLatin1(nul.data(), int(nul.size())));
    f.m_sb_add_the_wordClick();
    ASSERT_FALSE(Messages().empty());
    EXPECT_EQ(Messages().back().caption.trimmed(), QStringLiteral("Error"));

    // No Sounds folder yet: the first word makes it.
    ASSERT_TRUE(QDir(QString::fromStdString(folder.file("ann/Sounds"))).removeRecursively());
    f.m_current_word = "beat";
    f.m_ed_word->setText(QStringLiteral("beat"));
    Messages().clear();
    f.m_sb_add_the_wordClick();
    EXPECT_TRUE(folder.exists("ann/Sounds/beat.wav"));
    EXPECT_TRUE(Messages().empty());

    // A Sounds "folder" that is a file: nothing is written and the learner is
    // told what failed, not to change a word that has its recording.
    ASSERT_TRUE(QDir(QString::fromStdString(folder.file("ann/Sounds"))).removeRecursively());
    folder.write("ann/Sounds", "not a folder");
    f.m_current_word = "bead";
    f.m_ed_word->setText(QStringLiteral("bead"));
    f.m_sb_add_the_wordClick();
    ASSERT_FALSE(Messages().empty());
    EXPECT_EQ(Messages().back().caption.trimmed(), QStringLiteral("Error"));
    const QString told = Messages().back().text;
    EXPECT_TRUE(told.contains(QStringLiteral("\"bead\" could not be added to your learning list"))) << told.toStdString();
    EXPECT_TRUE(told.contains(QString::fromStdString(folder.file("ann/Sounds")))) << told.toStdString();
    EXPECT_FALSE(told.contains(QStringLiteral("orginal form"))) << told.toStdString();
    EXPECT_EQ(folder.read("ann/Sounds"), "not a folder");
}

TEST_F(LearningListFormTest, CompareMarksTheWordsOfBothListsOnTheFindPage)
{
    TMainForm& f = StartAnn();
    for (const char* word : { "apple", "beat", "cat" })
        folder.write(std::string("ann/Sounds/") + word + ".wav", std::string(2000, 'w'));
    f.MainPageControl->setCurrentWidget(f.m_tb_find);
    f.m_ed_words_pattern->setText(QStringLiteral("*"));
    f.OnSearchWordsClick();
    ASSERT_EQ(Rows(f.m_lwb_all_words), (V { "apple.wav", "bead.wav", "beat.wav", "cat.wav" }));
    ASSERT_EQ(Rows(f.m_lwb_selected_words), (V { "apple.wav", "beat.wav", "cat.wav" }));
    f.m_sb_compare_words->click();
    std::vector<bool> all;
    for (int r = 0; r < f.m_lwb_all_words->GetCount(); ++r)
        all.push_back(f.m_lwb_all_words->IsSelected(r));
    EXPECT_EQ(all, (std::vector<bool> { true, false, true, true }));
    for (int r = 0; r < f.m_lwb_selected_words->GetCount(); ++r)
        EXPECT_TRUE(f.m_lwb_selected_words->IsSelected(r)) << r;
}

// GIVEN a learner WHEN she chooses a sound on its panel, then words with and
// without a recording, then no word THEN the panel's name is never shown or
// kept as a word (an older word set holding one loses it at the next save),
// "not found" is said only of a word asked for, and the label beside the
// word box names the word whose state is shown.
TEST_F(LearningListFormTest, APanelsNameIsNoWordAndTheStateFollowsTheWordAskedFor)
{
    TMainForm& f = StartAnn();
    QWidget* panel = f.m_vowel_panels[0];
    ASSERT_NE(panel, nullptr);
    const std::string name = panel->objectName().toStdString();
    f.m_selected_words.insert(name); // what an older version kept
    f.PlayVowelSound(panel);
    f.ShowLearningListState();
    EXPECT_TRUE(f.m_ed_word->text().isEmpty()) << f.m_ed_word->text().toStdString();
    EXPECT_TRUE(f.m_lbl_add_info->text().isEmpty()) << f.m_lbl_add_info->text().toStdString();
    EXPECT_TRUE(f.m_pl_current_word->text().isEmpty()) << f.m_pl_current_word->text().toStdString();

    const struct {
        const char* word;
        const char* state;
    } cases[] = {
        { "cat", "is not in the learning list" },
        { "zyxnosound", "the sound file is not found" },
        { "", "" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word);
        Choose(c.word);
        EXPECT_EQ(f.m_lbl_add_info->text(), QString::fromLatin1(c.state));
        EXPECT_EQ(f.m_pl_current_word->text(), QString::fromLatin1(c.word));
        EXPECT_EQ(f.m_ed_word->text(), QString::fromLatin1(c.word));
    }

    f.SaveSelectedWords();
    const std::string saved = folder.read("ann/swords.lst");
    EXPECT_EQ(saved.find(name), std::string::npos) << saved;
    EXPECT_NE(saved.find("cat"), std::string::npos) << saved;
}

// A click on a word of the learning list says it once and draws its model
// sound in the wave diagram, as a click in any other list does.
TEST_F(LearningListFormTest, AClickInTheLearningListDrawsTheWordsModelSound)
{
    const sonorith::test::Samples tone = sonorith::test::ToneThenSilence(22050, 1, 11025, 2205);
    for (const char* word : { "beat", "cat" })
        folder.write(std::string("Sounds/Samples/") + word + ".wav", sonorith::test::WavBytes(22050, 1, tone));
    Make();
    StartUp("ann");
    TMainForm& f = *form;
    f.m_waveform_ready = true;
    for (const char* word : { "beat", "cat" }) {
        Choose(word);
        f.m_sb_add_the_wordClick();
    }
    TWordsListBox* review = f.m_lwb_review_words;
    ASSERT_EQ(review->GetCount(), 2);
    for (int row : { 0, 1 }) {
        SCOPED_TRACE(row);
        QSignalSpy loads(f.m_model_active_sound, &WaveView::SoundLoadingDone);
        review->SetItemIndex(row);
        emit review->Click();
        EXPECT_EQ(review->GetItemText(row).rfind(f.m_current_word, 0), 0u) << review->GetItemText(row);
        ASSERT_TRUE(QTest::qWaitFor([&] { return f.m_model_active_sound->IsLoaded(); }, 30000));
        EXPECT_EQ(loads.count(), 1);
        EXPECT_FALSE(f.m_model_loading);
    }
}

// Whichever way a word is said, the label beside the word box and the
// learning-list state name that word, not the one chosen before it.
TEST_F(LearningListFormTest, ASaidWordMovesTheLabelBesideTheWordBoxToIt)
{
    TMainForm& f = StartAnn();
    f.m_waveform_ready = true;
    const struct {
        const char* way;
        const char* word;
        std::function<void()> say;
    } cases[] = {
        { "command link", "cat", [&] { f.ExecuteCommand("cmd.php?snr_cmd/play_word/cat/"); } },
        { "say button", "beat",
            [&] {
                f.m_ed_word->setText(QStringLiteral("beat"));
                f.m_sb_say_the_wordClick();
            } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.way);
        Choose("zyxnosound");
        ASSERT_EQ(f.m_pl_current_word->text(), QStringLiteral("zyxnosound"));
        c.say();
        EXPECT_EQ(f.m_ed_word->text(), QString::fromLatin1(c.word));
        EXPECT_EQ(f.m_pl_current_word->text(), QString::fromLatin1(c.word));
        EXPECT_EQ(f.m_lbl_add_info->text(), QStringLiteral("is not in the learning list"));
    }
}

// The digits say the word at their speed from anywhere in the window, and on
// the Find page's lists they mark the word's mistake category as well.
TEST_F(LearningListFormTest, ADigitOnTheAllWordsListMarksItsMistakeCategory)
{
    TMainForm& f = StartAnn();
    ASSERT_NE(f.m_legend_form, nullptr);
    f.MainPageControl->setCurrentWidget(f.m_tb_find);
    f.show();
    QApplication::setActiveWindow(&f);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f, 30000));
    f.m_ed_words_pattern->setText(QStringLiteral("bea*"));
    f.OnSearchWordsClick();
    ASSERT_EQ(f.m_lwb_all_words->GetCount(), 2);
    f.m_lwb_all_words->setFocus();
    f.m_lwb_all_words->SetItemIndex(0);
    f.m_model_idle = 1;
    ASSERT_FALSE(f.m_mistake_check_boxes[1]->isChecked());
    QTest::keyClick(f.m_lwb_all_words, Qt::Key_2);
    EXPECT_TRUE(f.m_mistake_check_boxes[1]->isChecked());
    EXPECT_EQ(f.m_model_speed, -2); // the speed key still took
}

// An end date picked from the calendar pop-up takes at once: a later day
// lists the period's words, a day not after the start goes back to the start.
TEST_F(LearningListFormTest, AnEndDatePickedFromTheCalendarTakesAtOnce)
{
    TMainForm& f = StartAnn();
    f.m_clock = [] { return QDateTime(QDate(2027, 3, 29), QTime(0, 1)); };
    folder.write("ann/Sounds/bead.wav", std::string(2000, 'b'));
    folder.write("ann/Sounds/beat.wav", std::string(2000, 'b'));
    Date("ann/Sounds/bead.wav", QDateTime(QDate(2027, 3, 28), QTime(23, 59)));
    Date("ann/Sounds/beat.wav", QDateTime(QDate(2027, 3, 20), QTime(12, 0)));
    f.MainPageControl->setCurrentWidget(f.m_tb_find);
    f.m_ed_words_pattern->setText(QStringLiteral("*"));
    f.m_rd_specific_dates->click();
    f.m_start_date->setDate(QDate(2027, 3, 20));
    ASSERT_EQ(f.m_end_date->date(), QDate(2027, 3, 20));
    ASSERT_EQ(Rows(f.m_lwb_selected_words), V { "beat.wav" });

    QCalendarWidget* calendar = f.m_end_date->calendarWidget();
    ASSERT_NE(calendar, nullptr);
    const struct {
        const char* way;
        QDate picked;
        QDate end;
        V rows;
        std::function<void(QDate)> pick;
    } cases[] = {
        { "a click on a later day", QDate(2027, 3, 28), QDate(2027, 3, 28), V { "bead.wav", "beat.wav" },
            [&](QDate day) { emit calendar->clicked(day); } },
        { "a day before the start", QDate(2027, 3, 10), QDate(2027, 3, 20), V { "bead.wav", "beat.wav" },
            [&](QDate day) { emit calendar->clicked(day); } },
        { "Enter on a later day", QDate(2027, 3, 25), QDate(2027, 3, 25), V { "beat.wav" },
            [&](QDate day) { emit calendar->activated(day); } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.way);
        c.pick(c.picked);
        EXPECT_EQ(f.m_end_date->date(), c.end);
        EXPECT_EQ(Rows(f.m_lwb_selected_words), c.rows);
    }
    // A date typed in takes when the learner finishes the edit.
    f.m_end_date->setDate(QDate(2027, 3, 5));
    emit f.m_end_date->editingFinished();
    EXPECT_EQ(f.m_end_date->date(), QDate(2027, 3, 20));
}

// Keys typed into a number or date box are the learner's own: the digits,
// plus, minus and Enter reach the box and run no shortcut there, and the same
// keys still run their shortcut from the rest of the window.
TEST_F(LearningListFormTest, KeysTypedIntoNumberAndDateBoxesStayThere)
{
    TMainForm& f = StartAnn();
    if (!InFrontWith("cat"))
        GTEST_SKIP() << "this platform gives no window the focus";
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f, 30000));
    f.m_model_idle = 1;
    ASSERT_EQ(f.m_model_speed, 1);
    struct KeysSeen : QObject {
        std::vector<int> keys;
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::KeyPress)
                keys.push_back(static_cast<QKeyEvent*>(e)->key());
            return false;
        }
    };
    const Qt::Key keys[] = { Qt::Key_1, Qt::Key_2, Qt::Key_3, Qt::Key_Plus, Qt::Key_Minus, Qt::Key_Return };
    for (QAbstractSpinBox* box : std::initializer_list<QAbstractSpinBox*> {
             f.m_ase_complete_time, f.m_ud_font_size_2, f.m_end_date }) {
        SCOPED_TRACE(box->objectName().toStdString());
        box->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), box);
        KeysSeen seen;
        box->installEventFilter(&seen);
        for (Qt::Key key : keys)
            QTest::keyClick(box, key);
        box->removeEventFilter(&seen);
        EXPECT_EQ(seen.keys, std::vector<int>(std::begin(keys), std::end(keys)));
        EXPECT_EQ(f.m_model_speed, 1);
        EXPECT_FALSE(folder.exists("ann/Sounds/cat.wav"));
    }
    // A target the learner types in takes.
    f.m_ase_complete_time->setFocus();
    f.m_ase_complete_time->selectAll();
    QTest::keyClicks(f.m_ase_complete_time, QStringLiteral("12"));
    EXPECT_EQ(f.m_ase_complete_time->value(), 12);

    // Elsewhere the keys are shortcuts: none reaches the widget.
    QWidget* elsewhere = f.MainPageControl->tabBar();
    elsewhere->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), elsewhere);
    KeysSeen seen;
    elsewhere->installEventFilter(&seen);
    QTest::keyClick(elsewhere, Qt::Key_2);
    EXPECT_EQ(f.m_model_speed, -2);
    QTest::keyClick(elsewhere, Qt::Key_Plus);
    EXPECT_TRUE(folder.exists("ann/Sounds/cat.wav"));
    QTest::keyClick(elsewhere, Qt::Key_Minus);
    QTest::keyClick(elsewhere, Qt::Key_Return);
    elsewhere->removeEventFilter(&seen);
    EXPECT_TRUE(seen.keys.empty());
}

// The step-by-step button, the Add Word menu's item and the window's action
// all add the current word.
TEST_F(LearningListFormTest, EveryAddWordControlAddsTheCurrentWord)
{
    TMainForm& f = StartAnn();
    ASSERT_NE(f.m_atb_add_word, nullptr);
    EXPECT_EQ(f.m_atb_add_word->toolTip(), QStringLiteral("Add the word to your list"));
    auto* menuItem = f.findChild<QAction*>(QStringLiteral("AddWord2"));
    ASSERT_NE(menuItem, nullptr);
    const std::pair<const char*, std::function<void()>> ways[] = {
        { "apple", [&] { f.m_atb_add_word->setEnabled(true); f.m_atb_add_word->click(); } },
        { "cat", [&] { menuItem->trigger(); } },
        { "bead", [&] { f.m_act_add_word->trigger(); } },
    };
    for (const auto& [word, add] : ways) {
        SCOPED_TRACE(word);
        Choose(word);
        add();
        EXPECT_TRUE(folder.exists(std::string("ann/Sounds/") + word + ".wav"));
    }
}

// Shift with a click in the calendar chooses a range of days; the learning
// list then shows the words of all of them. An item's click lists its day.
TEST_F(LearningListFormTest, TheCalendarChoosesADayARangeOrAnItemsDay)
{
    TMainForm& f = StartAnn();
    folder.write("ann/Sounds/cat.wav", std::string(2000, 'c'));
    folder.write("ann/Sounds/bead.wav", std::string(2000, 'b'));
    Date("ann/Sounds/cat.wav", QDateTime(QDate(2027, 3, 2), QTime(10, 0)));
    Date("ann/Sounds/bead.wav", QDateTime(QDate(2027, 3, 4), QTime(10, 0)));
    MonthPlanner* calendar = f.PlannerMonthView1;
    calendar->SelectDay(QDate(2027, 3, 2), false);
    EXPECT_EQ(f.m_atb_my_words_list->text().toStdString(), CalendarDayCaption(QDate(2027, 3, 2)));
    EXPECT_EQ(Rows(f.m_lwb_review_words), V { "cat.wav" });

    calendar->SelectDay(QDate(2027, 3, 5), true);
    EXPECT_EQ(calendar->SelectedDays().size(), 4);
    EXPECT_EQ(f.m_atb_my_words_list->text().toStdString(),
        CalendarRangeCaption(QDate(2027, 3, 2), QDate(2027, 3, 5)));
    EXPECT_EQ(Rows(f.m_lwb_review_words), (V { "bead.wav", "cat.wav" }));

    // An item's day: its words, and the day's own selection lists no more.
    calendar->AddItem(QDate(2027, 3, 4), { QStringLiteral("1 word"), QStringLiteral("bead"), Qt::yellow });
    calendar->SelectDay(QDate(2027, 3, 4), false);
    EXPECT_EQ(f.m_atb_my_words_list->text().toStdString(), CalendarDayCaption(QDate(2027, 3, 4)));
    EXPECT_EQ(Rows(f.m_lwb_review_words), V { "bead.wav" });
    EXPECT_FALSE(f.m_calendar_item_clicked);
    emit calendar->ItemActivated(QDate(2027, 3, 2));
    EXPECT_EQ(Rows(f.m_lwb_review_words), V { "cat.wav" });
}
