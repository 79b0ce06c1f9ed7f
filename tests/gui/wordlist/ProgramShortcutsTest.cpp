// The program's shortcuts and hints around the current word: the recording
// keys in one place, the help window's box, its tip line, the tips switch,
// the quick-settings buttons and the word-list pane.
#include "core/platform/WaveRecorder.h"
#include "core/wordlist/ListKeys.h"
#include "gui/widgets/LegendForm.h"
#include "gui/widgets/TipView.h"
#include "gui/widgets/WordsListBox.h"

#include "support/DiskMicrophone.h"
#include "support/WaveFiles.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QSplitter>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

using namespace sonorith;
using namespace sonorith::test;

namespace {

class ProgramShortcutsTest : public DiskMicrophoneTest {
protected:
    TMainForm& Ready(const std::string& word)
    {
        folder.write("Sounds/Samples/cat.wav", std::string(2000, 'w'));
        TMainForm& f = Make();
        f.m_first_activation = false;
        f.SetUserName("anna");
        folder.write("anna/.keep", "");
        f.m_current_word = word;
        return f;
    }
    static void MoveOver(QWidget* w)
    {
        QMouseEvent move(QEvent::MouseMove, QPointF(3, 3), w->mapToGlobal(QPointF(3, 3)), Qt::NoButton,
            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(w, &move);
    }
};

} // namespace

TEST_F(ProgramShortcutsTest, RecordingKeysActOnceAndShowTheKeyRecording)
{
    TMainForm& f = Ready("cat");
    f.m_cb_display_legends->setChecked(true); // makes and shows the help window
    ASSERT_NE(f.m_legend_form, nullptr);
    f.show();
    QApplication::setActiveWindow(&f);
    if (!f.isActiveWindow())
        GTEST_SKIP() << "this platform gives no window the focus";
    f.m_ed_words_pattern->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), f.m_ed_words_pattern);

    // F2 in a text box records: the key reaches the help window once.
    QTest::keyClick(f.m_ed_words_pattern, Qt::Key_F2);
    ASSERT_TRUE(f.m_legend_form->Recorder().IsRecording());
    EXPECT_TRUE(f.m_key_recording);
    EXPECT_TRUE(f.m_ed_words_pattern->text().isEmpty());
    (void)QTest::qWaitFor(
        [&] { return f.m_legend_form->Recorder().RecordedFrames() >= std::int64_t(m_tone.size()); }, 30000);

    // F3 stops; the recording of the word is saved and shown in the learner's view.
    // A key goes to whichever widget has the focus now (the help window may have it).
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F3);
    EXPECT_FALSE(f.m_legend_form->Recorder().IsRecording());
    EXPECT_TRUE(folder.exists("anna/cat.wav"));
    EXPECT_FALSE(f.m_key_recording);
    EXPECT_TRUE(f.m_recording_loading);

    // The record button is the F2 key: the same road.
    f.m_sb_record->click();
    EXPECT_TRUE(f.m_legend_form->Recorder().IsRecording());
    EXPECT_TRUE(f.m_key_recording);
    // F4 while recording by key stops first, then plays back; the advice shows.
    f.m_show_assistant = true;
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4);
    EXPECT_FALSE(f.m_legend_form->Recorder().IsRecording());
    auto* advice = f.findChild<QLabel*>(QStringLiteral("m_aaw_recording_features"));
    ASSERT_NE(advice, nullptr);
    EXPECT_TRUE(advice->text().startsWith(QStringLiteral("It is highly recommended to use the F2 key")));
}

TEST_F(ProgramShortcutsTest, TheHelpWindowFollowsEitherBoxAndShowsUsageHints)
{
    TMainForm& f = Ready("cat");
    ASSERT_EQ(f.m_legend_form, nullptr);
    ASSERT_NE(f.m_cb_display_legends2, nullptr);
    // The quick settings' box makes the window and shows it; both boxes agree.
    f.m_cb_display_legends2->click();
    ASSERT_NE(f.m_legend_form, nullptr);
    EXPECT_TRUE(f.m_legend_form->isVisible());
    EXPECT_TRUE(f.m_cb_display_legends->isChecked());
    f.m_cb_display_legends->setChecked(false);
    EXPECT_FALSE(f.m_legend_form->isVisible());
    EXPECT_FALSE(f.m_cb_display_legends2->isChecked());

    // The tip line tells how to use what the mouse is over.
    QLabel* tip = f.m_legend_form->m_label_tip;
    TWordsListBox* list = f.m_lb_silent_letter;
    list->Clear();
    MoveOver(list->viewport());
    EXPECT_TRUE(tip->text().isEmpty());
    list->AddWord("[k]nife.wav", std::string(), false, false);
    MoveOver(list->viewport());
    EXPECT_EQ(tip->text(), QStringLiteral("Usage: Right click on the list box to choose a display option."));
    MoveOver(f.m_letter_panels[0]);
    EXPECT_EQ(
        tip->text(), QStringLiteral("Usage: Click on the letters to see the sample words and the tip."));
    MoveOver(f.m_pl_sound_a);
    EXPECT_TRUE(tip->text().isEmpty());
}

TEST_F(ProgramShortcutsTest, TipsOffGiveTheTipViewsRoomToTheLists)
{
    TMainForm& f = Ready("cat");
    f.m_cb_display_legends->setChecked(true);
    f.m_cb_display_tips->setChecked(false);
    f.OnDisplayTipCheck();
    for (QWidget* view : std::initializer_list<QWidget*> {
             f.m_rv_alphabet, f.m_rv_vowel, f.m_rv_consonant, f.m_pl_vowel, f.m_pl_consonant })
        EXPECT_TRUE(view->isHidden()) << view->objectName().toStdString();
    for (QWidget* list : std::initializer_list<QWidget*> { f.m_lb_vwords_1, f.m_lb_vwords_2, f.m_lb_cwords_1,
             f.m_lb_cwords_2, f.m_pl_vowel_1, f.m_pl_consonant_2 })
        EXPECT_FALSE(list->isHidden()) << list->objectName().toStdString();
    EXPECT_FALSE(f.m_legend_form->m_cb_display_tips->isChecked());
    f.m_cb_display_tips->setChecked(true);
    f.OnDisplayTipCheck();
    for (QWidget* view : std::initializer_list<QWidget*> { f.m_rv_alphabet, f.m_rv_vowel, f.m_rv_consonant })
        EXPECT_FALSE(view->isHidden()) << view->objectName().toStdString();
    EXPECT_TRUE(f.m_legend_form->m_cb_display_tips->isChecked());
}

TEST_F(ProgramShortcutsTest, QuickSettingsButtonsAndTheWordListPane)
{
    TMainForm& f = Ready("cat");
    f.resize(1024, 700);
    f.show();
    // "Add Word" follows the current word's state; a word without a sound keeps it.
    f.ShowLearningListState();
    EXPECT_TRUE(f.m_sb_add_the_word_2->isEnabled());
    f.m_sb_add_the_word_2->click();
    EXPECT_TRUE(folder.exists("anna/Sounds/cat.wav"));
    EXPECT_TRUE(f.m_sb_add_the_word_2->isEnabled());
    f.m_current_word = "zzz";
    f.m_sb_add_the_word_2->setEnabled(false);
    f.ShowLearningListState();
    EXPECT_FALSE(f.m_sb_add_the_word_2->isEnabled());
    // The state label has room for its longest text.
    EXPECT_GE(f.m_lbl_add_info->width(),
        f.m_lbl_add_info->fontMetrics().horizontalAdvance(QStringLiteral("is not in the learning list")));

    // The play-list button drops its menu down from its own corner.
    f.m_sb_play_list->click();
    EXPECT_TRUE(f.m_pm_auto_play->isVisible());
    f.m_pm_auto_play->close();

    // Adding a word opens the word-list pane the learner had dragged shut.
    f.dfsSplitter_word_list->setSizes({ 1024, 0 });
    ASSERT_EQ(f.dfsSplitter_word_list->sizes().value(1), 0);
    f.m_pc_word_list->setCurrentIndex(1);
    f.m_current_word = "cat";
    f.m_sb_add_the_wordClick();
    EXPECT_GT(f.dfsSplitter_word_list->sizes().value(1), 0);
    EXPECT_EQ(f.m_pc_word_list->currentWidget(), f.m_ts_word_list);
}
