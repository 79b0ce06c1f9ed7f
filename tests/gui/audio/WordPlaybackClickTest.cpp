// A click on a word in the main window: the quiz answer, the current word and
// the file that names its recording, the similar words; and the automatic
// playing's buttons, menu, keys and settings.
#include "core/platform/Paths.h"
#include "core/platform/TextFile.h"
#include "core/wordlist/WordsListSubject.h"
#include "gui/dialogs/FormAutoPlaySettings.h"
#include "gui/widgets/LegendForm.h"
#include "gui/widgets/WordsListBox.h"

#include "support/MainFormFixture.h"
#include "support/WaveFiles.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <chrono>

using namespace std::chrono_literals;

namespace {

std::string LastRecordedFile(const sonorith::test::TempProgramFolder& folder)
{
    std::string bytes;
    sonorith::ReadFileBytes(folder.file("Last_Recorded_File.txt"), bytes);
    return bytes;
}

void Click(TMainForm& f, TWordsListBox* list, int row)
{
    list->SetItemIndex(row);
    f.PlayWord(list);
}

void RunUntil(const std::function<bool()>& done)
{
    const auto giveUp = std::chrono::steady_clock::now() + 30s;
    while (!done() && std::chrono::steady_clock::now() < giveUp)
        QTest::qWait(5);
}

} // namespace

TEST_F(MainFormTest, AClickMakesTheWordCurrentAndNamesItsRecording)
{
    TMainForm& f = Make();
    f.m_user_name = "Ann";
    TWordsListBox* list = f.m_lb_silent_letter;
    list->AddWord("lam{b}.wav", "", false, false);
    list->AddWord("{k}nee.wav", "", false, false);
    list->AddWord("tree", "", false, false);

    // The rule list keeps its rows in the order of their texts: knee, lamb, tree.
    f.m_legend_form = new TLegendForm(&f);
    Click(f, list, 1);
    EXPECT_EQ(f.m_current_word, "lamb");
    EXPECT_EQ(f.m_pl_current_word->text(), QStringLiteral("lamb"));
    // The word box and the learning-list state follow the clicked word.
    EXPECT_EQ(f.m_ed_word->text(), QStringLiteral("lamb"));
    EXPECT_EQ(f.m_lbl_add_info->text(), QStringLiteral("the sound file is not found"));
    // The help window says where the next recording goes.
    EXPECT_EQ(f.m_legend_form->m_cb_save_as_the_word->text(), QStringLiteral("Save as lamb"));
    EXPECT_EQ(f.m_focused_list_box, list);
    // The whole file is the path, without a line end.
    EXPECT_EQ(
        LastRecordedFile(folder), sonorith::JoinPath(sonorith::JoinPath(folder.path(), "Ann"), "lamb.wav"));

    Click(f, list, 0);
    EXPECT_EQ(f.m_previous_word, "lamb");
    EXPECT_EQ(f.m_current_word, "knee");
    EXPECT_EQ(
        LastRecordedFile(folder), sonorith::JoinPath(sonorith::JoinPath(folder.path(), "Ann"), "knee.wav"));

    // While the recording view analyses a sound, a click does nothing.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    Click(f, list, 2);
    QApplication::restoreOverrideCursor();
    EXPECT_EQ(f.m_current_word, "knee");

    // An item without "." is the word as it stands.
    Click(f, list, 2);
    EXPECT_EQ(f.m_current_word, "tree");
    EXPECT_EQ(
        LastRecordedFile(folder), sonorith::JoinPath(sonorith::JoinPath(folder.path(), "Ann"), "tree.wav"));
}

// GIVEN the learner clicked a word while another list shows a rule WHEN the
// main window is activated again (after the help window, a message box or
// another program) with hidden words shown THEN the lists are listed again but
// the clicked word stays the current word, and the recording is saved as it.
TEST_F(MainFormTest, AnActivationKeepsTheWordTheLearnerChose)
{
    folder.write("long_a.idx", "c{a}ke.wav\r\nt{a}ke.wav\r\n");
    folder.write("silent.idx", "lam{b}.wav\r\n{k}nee.wav\r\n");
    folder.write("Ann/tavrel.data", "[OTHER SETTINGS]\r\nDisplayHiddenWords = 1\r\n");
    TMainForm& f = Make();
    f.SetUserName("Ann");
    f.m_first_activation = false;
    f.m_legend_form = new TLegendForm(&f);
    f.m_lb_vwords_1->ListWords(folder.file("long_a.idx"), "", false, false);
    f.m_lb_silent_letter->ListWords(folder.file("silent.idx"), "", false, false);
    Click(f, f.m_lb_vwords_1, f.m_lb_vwords_1->FindWord("take"));
    ASSERT_EQ(f.m_current_word, "take");

    f.ActivateMainForm();
    EXPECT_EQ(f.m_lb_silent_letter->GetCount(), 2) << "the rule list was listed again";
    EXPECT_EQ(f.m_lb_vwords_1->GetItemIndex(), f.m_lb_vwords_1->FindWord("take")) << "its row stays chosen";
    EXPECT_EQ(f.m_current_word, "take");
    EXPECT_EQ(f.m_ed_word->text(), QStringLiteral("take"));
    EXPECT_EQ(f.m_pl_current_word->text(), QStringLiteral("take"));
    EXPECT_EQ(f.m_legend_form->m_cb_save_as_the_word->text(), QStringLiteral("Save as take"));
}

TEST_F(MainFormTest, AWordPlayedByAListShowsItsLearningListState)
{
    // Automatic playing tells the window through the observer, not a click.
    TMainForm& f = Make();
    WordsListSubject subject;
    subject.SetCurrentWord("lamb");
    f.m_main_observer.Update(&subject);
    EXPECT_EQ(f.m_current_word, "lamb");
    EXPECT_EQ(f.m_ed_word->text(), QStringLiteral("lamb"));
    EXPECT_EQ(f.m_lbl_add_info->text(), QStringLiteral("the sound file is not found"));
}

TEST_F(MainFormTest, APickInASimilarListAnswersTheOpenQuestion)
{
    TMainForm& f = Make();
    QCheckBox remove;
    f.m_cb_remove_correct_answer = &remove;
    TWordsListBox* similar = f.m_lb_similar_cwords;
    for (const char* w : { "pat.wav", "bat.wav", "mat.wav" })
        similar->AddWord(w, "", false, false);
    // A similar list keeps one sound key per word; a word goes with its key.
    similar->SetVowelConsonantSound("p_sound,b_sound,m_sound");

    f.m_consonant_quiz_index = 1;
    Messages().clear();
    Click(f, similar, 0);
    ASSERT_FALSE(Messages().empty());
    EXPECT_EQ(Messages().front().caption, QStringLiteral("Result"));
    EXPECT_EQ(Messages().front().text, QStringLiteral("\n\nSorry, please try it again!"));
    EXPECT_EQ(f.m_consonant_quiz_index, 1);

    // Right, with the remove option off: the word stays, the question closes.
    Messages().clear();
    Click(f, similar, 1);
    ASSERT_FALSE(Messages().empty());
    EXPECT_EQ(Messages().front().text, QStringLiteral("\n\nCongratulation, you picked the correct word!"));
    EXPECT_EQ(f.m_consonant_quiz_index, -1);
    EXPECT_EQ(similar->GetCount(), 3);
    // A second click only plays.
    Messages().clear();
    Click(f, similar, 1);
    EXPECT_TRUE(Messages().empty());

    // Right, with the option on: the word goes.
    remove.setChecked(true);
    f.m_consonant_quiz_index = 2;
    Click(f, similar, 2);
    EXPECT_EQ(f.m_consonant_quiz_index, -1);
    EXPECT_EQ(similar->GetCount(), 2);

    // A click in a slot list of the family closes the question.
    f.m_consonant_quiz_index = 0;
    f.m_lb_cwords_1->AddWord("cat.wav", "", false, false);
    Click(f, f.m_lb_cwords_1, 0);
    EXPECT_EQ(f.m_consonant_quiz_index, -1);
    f.m_cb_remove_correct_answer = nullptr;
}

TEST_F(MainFormTest, SimilarWordsStoredWithTheWordFillTheSimilarList)
{
    TMainForm& f = Make();
    folder.write("Sounds/cake.wav", sonorith::test::WavBytes(44100, 1, sonorith::test::Constant(1, 100, 1)));
    folder.write("Sounds/lake.wav", sonorith::test::WavBytes(44100, 1, sonorith::test::Constant(1, 100, 1)));
    for (TWordsListBox* l : { f.m_lb_vwords_1, f.m_lb_vwords_2 })
        l->SetSoundsDirectories({ folder.file("Sounds") });
    f.m_lb_vwords_1->AddWord("c[a]ke.wav=c[u]t,c[o]t", "", false, false);
    f.m_lb_vwords_1->AddWord("l[a]ke.wav=l[i]ck", "", false, false);
    f.m_lb_vwords_2->AddWord("b[e]d.wav", "", false, false);
    f.m_lb_vwords_2->AddWord("c[o]t.wav", "", false, false);

    Click(f, f.m_lb_vwords_1, 0);
    TWordsListBox* similar = f.m_lb_similar_vwords;
    ASSERT_EQ(similar->GetCount(), 2);
    EXPECT_NE(similar->GetItemText(0).find("c[u]t"), std::string::npos);
    EXPECT_NE(similar->GetItemText(1).find("c[o]t"), std::string::npos);
    EXPECT_TRUE(similar->isEnabled());
    // The entry the other slot list holds becomes its selected item.
    EXPECT_EQ(f.m_lb_vwords_2->GetItemIndex(), 1);

    // The same word again leaves the similar list as it is.
    similar->AddWord("extra.wav", "", false, false);
    Click(f, f.m_lb_vwords_1, 0);
    EXPECT_EQ(similar->GetCount(), 3);

    // One similar word only: the list says so and is disabled.
    Click(f, f.m_lb_vwords_1, 1);
    ASSERT_EQ(similar->GetCount(), 1);
    EXPECT_EQ(similar->GetItemText(0), "No Similar Words");
    EXPECT_FALSE(similar->isEnabled());
}

TEST_F(MainFormTest, ReviewPlayButtonMenuEscAndSettings)
{
    TMainForm& f = Make();
    TWordsListBox* review = f.m_lwb_review_words;
    EXPECT_FALSE(f.m_btn_stop_3->isVisibleTo(&f));

    // An empty list: the buttons change, no menu.
    f.Play3Click();
    EXPECT_FALSE(f.m_btn_play_3->isVisibleTo(&f));
    EXPECT_TRUE(f.m_btn_stop_3->isVisibleTo(&f));
    EXPECT_EQ(f.m_focused_list_box, review);
    EXPECT_FALSE(f.m_pm_auto_play->isVisible());
    f.Stop3Click();
    EXPECT_TRUE(f.m_btn_play_3->isVisibleTo(&f));

    const QList<QAction*> entries = f.m_pm_auto_play->actions();
    QStringList captions;
    for (QAction* a : entries)
        captions << (a->isSeparator() ? QStringLiteral("-") : a->text());
    EXPECT_EQ(captions,
        (QStringList { "Auto Play Sequentially", "Auto Play Randomly", "Auto Play Selected Word",
            "Auto Play Selected Sound", "Auto Play Settings", "-", "Stop Playing" }));
    EXPECT_FALSE(f.m_act_play_selected_sound->isVisible());

    // With words: the menu opens at the button; its first entry plays the
    // list, and the main window shows each word as it plays.
    for (const char* w : { "cake.wav", "lake.wav" })
        review->AddWord(w, "", false, false);
    f.m_ud_repetition->setValue(1);
    f.m_ud_vowel_repetition->setValue(1);
    f.Play3Click();
    EXPECT_TRUE(f.m_pm_auto_play->isVisible());
    f.m_pm_auto_play->hide();
    f.m_act_play_sequentially->trigger();
    EXPECT_TRUE(review->IsPlayingWords());
    RunUntil([&] { return f.m_pl_current_word->text() == QStringLiteral("lake"); });
    EXPECT_EQ(f.m_pl_current_word->text(), QStringLiteral("lake"));
    EXPECT_EQ(f.m_current_word, "lake");

    // Stop Playing (Esc) stops every list and puts the play button back.
    f.m_act_stop_playing->trigger();
    EXPECT_FALSE(review->IsPlayingWords());
    EXPECT_EQ(review->GetHighlightIndex(), -1);
    EXPECT_TRUE(f.m_btn_play_3->isVisibleTo(&f));

    // The settings: the dialog shows the window's values and hands back
    // its own; the box decides the mark.
    FormAutoPlaySettings = new TFormAutoPlaySettings(&f);
    f.m_ud_interval->setValue(3);
    int shownInterval = -1;
    QTimer::singleShot(0, [&] {
        shownInterval = FormAutoPlaySettings->m_se_interval_time->value();
        EXPECT_TRUE(FormAutoPlaySettings->m_cb_auto_play_settings->isChecked());
        FormAutoPlaySettings->m_se_interval_time->setValue(5);
        FormAutoPlaySettings->m_se_times_play_word->setValue(2);
        // 0 turns the model sound off; it must not come back as 1.
        FormAutoPlaySettings->m_se_times_play_sound->setValue(0);
        FormAutoPlaySettings->m_cb_auto_play_settings->setChecked(false);
        FormAutoPlaySettings->accept();
    });
    f.m_act_auto_play_settings->trigger();
    EXPECT_EQ(shownInterval, 3);
    EXPECT_EQ(f.m_ud_interval->value(), 5);
    EXPECT_EQ(review->GetInterval(), 5);
    EXPECT_EQ(review->GetNumRepeating(), 2);
    EXPECT_EQ(f.m_ud_vowel_repetition->value(), 0);
    EXPECT_EQ(f.m_lb_vwords_1->GetNumSoundRepeating(), 0);
    EXPECT_EQ(f.ActionImage(f.m_act_auto_play_settings), -1);
    delete FormAutoPlaySettings;
    FormAutoPlaySettings = nullptr;
}

// Enter in a learning page's list is the program's shortcut: it says the
// word in the word box (which it trims first), as Enter does anywhere else.
TEST_F(MainFormTest, EnterInALearningPageListReachesTheShortcut)
{
    TMainForm& f = Make();
    f.m_first_activation = false;
    if (!f.m_legend_form)
        f.CreateLegendForm();
    TWordsListBox* list = f.m_lb_vwords_1;
    list->AddWord("apple.wav", "", false, false);
    list->SetItemIndex(0);
    f.MainPageControl->setCurrentWidget(f.m_tb_vowels);
    f.show();
    list->setFocus();
    QApplication::setActiveWindow(&f);
    RunUntil([&] { return list->hasFocus() && f.isActiveWindow(); });
    ASSERT_TRUE(list->hasFocus());
    f.m_ed_word->setText(QStringLiteral("  cat  "));
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(f.m_ed_word->text(), QStringLiteral("cat"));
}

TEST_F(MainFormTest, AlphabetListKeys)
{
    TMainForm& f = Make();
    TWordsListBox* alphabet = f.m_lb_alphabet;
    alphabet->AddWord("apple.wav", "", false, false);
    alphabet->SetItemIndex(0);
    // The keys act only in a list with the focus: show the window, without
    // the start-up dialog of its first activation.
    f.m_first_activation = false;
    f.MainPageControl->setCurrentWidget(f.m_tb_alphabets);
    f.show();
    alphabet->setFocus();
    QApplication::setActiveWindow(&f);
    RunUntil([&] { return alphabet->hasFocus(); });
    ASSERT_TRUE(alphabet->hasFocus());

    // Enter plays the word unless the learning list is muted.
    QTest::keyClick(alphabet, Qt::Key_Return);
    EXPECT_EQ(f.m_current_word, "apple");
    f.m_current_word.clear();
    f.m_cb_mute_sounds->setChecked(true);
    QTest::keyClick(alphabet, Qt::Key_Return);
    EXPECT_EQ(f.m_current_word, "");

    // F6 plays the current word over and over; Esc stops it.
    QTest::keyClick(alphabet, Qt::Key_F6);
    EXPECT_TRUE(alphabet->IsPlayingWords());
    EXPECT_EQ(alphabet->GetPlayType(), 1);
    QTest::keyClick(alphabet, Qt::Key_Escape);
    EXPECT_FALSE(alphabet->IsPlayingWords());

    // Another sender, or a list without the focus, is not handled.
    EXPECT_FALSE(f.m_lb_alphabetKeyDown(&f, Qt::Key_F6));
    EXPECT_FALSE(f.m_lb_alphabetKeyDown(f.m_lb_vwords_1, Qt::Key_F6));
    EXPECT_FALSE(f.m_lb_vwords_1->IsPlayingWords());
}
