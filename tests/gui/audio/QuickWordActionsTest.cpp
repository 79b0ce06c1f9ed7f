// The word menu's definition, translation and search pages, say-and-add, and
// the two repetition settings with the lists that follow them.
#include "core/wordlist/SoundSources.h"
#include "core/wordlist/WordsListSubject.h"
#include "gui/dialogs/DownloadingSoundForm.h"
#include "gui/widgets/AlertWindow.h"
#include "gui/widgets/WebBrowser.h"
#include "gui/widgets/WordsListBox.h"

#include "support/MainFormFixture.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QtTest/QTest>

namespace {

class QuickWordActionsTest : public MainFormTest {
protected:
    // The page the word menu's entry opens in the page window, or "" when it
    // opened none.
    std::string PageOf(TMainForm& f, QObject* entry)
    {
        std::string page;
        f.m_show_page_dialog = [&page](TDownloadingSoundForm& form) {
            page = form.m_browser_sound_center->LocationURL().toStdString();
        };
        f.TranslateItClick(entry);
        return page;
    }
};

TEST_F(QuickWordActionsTest, EntriesOpenTheirPagesWithTheirValuesEncoded)
{
    TMainForm& f = Make();
    const std::string links = sonorith::SiteRoot() + "/Links/";
    f.m_selected_text = "good morning";
    f.m_ed_word->setText("  cat&x ");

    EXPECT_EQ(PageOf(f, f.m_mi_define[0]), links + "English_2_Chinese.php?word=cat%26x");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "good morning") << "every entry takes the selection";
    EXPECT_EQ(PageOf(f, f.findChild<QAction*>("m_mi_define_in_Polish")),
        links + "English_2_Polish.php?word=cat%26x");
    EXPECT_EQ(PageOf(f, f.findChild<QAction*>("m_mi_translate_in_Korean")),
        links + "Online_Translator.php?language=korean");
    f.m_ed_word->setText("   ");
    EXPECT_EQ(
        PageOf(f, f.findChild<QAction*>("m_mi_define_in_English")), links + "English_2_English.php?word=");

    // The search looks for the selection, in the study browser, with no window.
    EXPECT_EQ(PageOf(f, f.m_mi_search_web), "");
    EXPECT_EQ(f.m_browser_study_online->LocationURL().toStdString(),
        links + "google_search.php?word=good%20morning");
    // Anything else opens nothing.
    EXPECT_EQ(PageOf(f, f.m_mi_say), "");
}

TEST_F(QuickWordActionsTest, SayAndAddWithoutARecordingSaysWhy)
{
    TMainForm& f = Make();
    f.m_ed_word->setText("zyzzyva");
    f.m_mi_say_and_addClick();
    ASSERT_FALSE(Messages().empty());
    EXPECT_EQ(Messages().back().text.toStdString(),
        "\nThe word \"zyzzyva\" has not been added to the your learning list. Please make sure that you save "
        "the "
        "sound file as \"zyzzyva\"");
}

// GIVEN a word with a recording WHEN the learner says and adds it twice
// THEN the first adds it and the second, with the word already in the
// learning list, says why it was not added.
TEST_F(QuickWordActionsTest, SayAndAddAddsAWordOnceAndThenSaysWhy)
{
    folder.write("Sounds/Samples/cat.wav", std::string(2000, 'w'));
    TMainForm& f = Make();
    StartUp("ann");
    Messages().clear(); // the log-in's greeting of a new learner
    f.m_ed_word->setText("cat");
    f.m_mi_say_and_addClick();
    EXPECT_TRUE(folder.exists("ann/Sounds/cat.wav"));
    EXPECT_TRUE(Messages().empty());

    f.m_ed_word->setText("cat");
    f.m_mi_say_and_addClick();
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0].caption, QStringLiteral("Error"));
    EXPECT_TRUE(Messages()[0].text.startsWith(QStringLiteral("\nThe word \"cat\" has not been added")));
}

// GIVEN the mini word window shown WHEN automatic playing started from the
// menu plays a word THEN the window shows that word with the pause link;
// once playing is stopped, words reported no longer replace the page.
TEST_F(QuickWordActionsTest, TheMiniWordWindowFollowsTheWordsAutomaticPlayingPlays)
{
    struct IdleRun : AutoPlayRun {
        void RequestStop() override { }
        void Wait() override { }
    };
    TWordsListBox::SetAutoPlayFactory(
        [](TWordsListBox&, int, bool, std::unique_ptr<AutoPlayRun>) { return std::make_unique<IdleRun>(); });
    TMainForm& f = Make();
    f.m_cb_show_sr_floating_window->setChecked(true);
    f.m_focused_list_box = f.m_lb_alphabet;
    f.StartAutoPlayFromMenu(0, false);

    WordsListSubject played;
    played.SetCurrentWord("ship.wav");
    f.m_main_observer.Update(&played);
    EXPECT_EQ(f.m_current_word, "ship");
    ASSERT_FALSE(f.m_aaw_show_word->Lines().isEmpty());
    const QString page = f.m_aaw_show_word->Lines().first();
    EXPECT_TRUE(page.contains(QStringLiteral("<a href=\"play_word/ship\">ship</a>"))) << page.toStdString();
    EXPECT_TRUE(page.contains(QStringLiteral("<a href=\"pause\">Pause Auto Play</a>"))) << page.toStdString();

    f.m_sb_stop_playing_soundsClick();
    played.SetCurrentWord("sheep.wav");
    f.m_main_observer.Update(&played);
    EXPECT_EQ(f.m_aaw_show_word->Lines().first(), page);
    TWordsListBox::SetAutoPlayFactory({});
}

// Copy and paste of the pop-up work on the control it was opened over: the
// language box by its choices, the model's wave by the word box.
TEST_F(QuickWordActionsTest, CopyAndPasteWorkOnTheControlOfThePopUp)
{
    TMainForm& f = Make();
    QClipboard* clipboard = QGuiApplication::clipboard();
    f.m_clipboard_text_control = f.m_cb_languages;
    f.m_cb_languages->setCurrentIndex(f.m_cb_languages->findText("French"));
    f.m_menu_copy->trigger();
    EXPECT_EQ(clipboard->text(), "French");
    clipboard->setText("german");
    f.m_menu_paste->trigger();
    EXPECT_EQ(f.m_cb_languages->currentText(), "German");
    clipboard->setText("Klingon");
    f.m_menu_paste->trigger();
    EXPECT_EQ(f.m_cb_languages->currentText(), "German") << "not one of its choices";

    f.m_clipboard_text_control = nullptr;
    f.m_clipboard_default_control = f.m_ed_word;
    f.m_ed_word->setText("ship");
    f.m_menu_copy->trigger();
    EXPECT_EQ(clipboard->text(), "ship");
    clipboard->setText("sheep");
    f.m_menu_paste->trigger();
    EXPECT_EQ(f.m_ed_word->text(), "sheep");
}

TEST_F(QuickWordActionsTest, RepetitionsReachTheirLists)
{
    TMainForm& f = Make();
    // A new window plays each word once and no model sound; either may be 0.
    EXPECT_EQ(f.m_ud_repetition->value(), 1);
    EXPECT_EQ(f.m_ud_vowel_repetition->value(), 0);
    EXPECT_EQ(f.m_ud_repetition->minimum(), 0);
    EXPECT_EQ(f.m_ud_vowel_repetition->minimum(), 0);
    EXPECT_EQ(f.m_ud_repetition->maximum(), 99);
    EXPECT_EQ(f.m_ud_vowel_repetition->maximum(), 99);
    f.m_ud_repetition->setValue(3);
    for (TWordsListBox* list : f.WordRepetitionLists())
        EXPECT_EQ(list->GetNumRepeating(), 3) << list->objectName().toStdString();
    EXPECT_EQ(f.WordRepetitionLists().size(), 16u);

    const auto sound = f.SoundRepetitionLists();
    f.m_ud_vowel_repetition->setValue(4);
    for (TWordsListBox* list : f.WordRepetitionLists()) {
        const bool follows = std::find(sound.begin(), sound.end(), list) != sound.end();
        EXPECT_EQ(list->GetNumSoundRepeating() == 4, follows) << list->objectName().toStdString();
    }
}

TEST_F(QuickWordActionsTest, TheBarBoxesAndTheSettingsBoxesAreOneSetting)
{
    TMainForm& f = Make();
    f.show();
    std::vector<std::string> sent;
    f.m_sent_to_students = [&sent](const std::string& link) { sent.push_back(link); };
    const auto sound = f.SoundRepetitionLists();
    // Every list plays the word count of the settings, and only the sound
    // lists the sound count (the others keep their 0).
    const auto listsFollow = [&f, &sound](const std::string& what) {
        for (TWordsListBox* list : f.WordRepetitionLists()) {
            const bool soundList = std::find(sound.begin(), sound.end(), list) != sound.end();
            EXPECT_EQ(list->GetNumRepeating(), f.m_ud_repetition->value())
                << what << ": " << list->objectName().toStdString();
            EXPECT_EQ(list->GetNumSoundRepeating(), soundList ? f.m_ud_vowel_repetition->value() : 0)
                << what << ": " << list->objectName().toStdString();
        }
    };

    // GIVEN a new window: each bar box shows its settings box's value.
    EXPECT_EQ(f.m_ed_repetition->text(), "1");
    EXPECT_EQ(f.m_ed_vowel_reptition->text(), "0");

    enum How { TypeInBarBox, StepSettingsBox, ClassroomCommand };
    struct Case {
        const char* what;
        bool words; // the word setting, else the sound setting
        How how;
        const char* input;
        int value;
    };
    const Case cases[] = {
        { "typed in the bar's word box", true, TypeInBarBox, "3", 3 },
        { "set in the settings' word box", true, StepSettingsBox, "7", 7 },
        { "sent by the classroom", true, ClassroomCommand, "cmd.php?snr_cmd/edit_cmd/WORD_REPEAT_TIMES/4/",
            4 },
        { "sent past the range", true, ClassroomCommand, "cmd.php?snr_cmd/edit_cmd/word_repeat_times/150/",
            99 },
        { "typed in the bar's sound box", false, TypeInBarBox, "2", 2 },
        { "set in the settings' sound box", false, StepSettingsBox, "6", 6 },
        { "sent by the classroom", false, ClassroomCommand, "cmd.php?snr_cmd/edit_cmd/vc_repeat_times/5/",
            5 },
        { "typed 0 in the bar's sound box", false, TypeInBarBox, "0", 0 },
    };
    for (const Case& c : cases) {
        const std::string what = std::string(c.words ? "words " : "sounds ") + c.what;
        QLineEdit* edit = c.words ? f.m_ed_repetition : f.m_ed_vowel_reptition;
        QSpinBox* spin = c.words ? f.m_ud_repetition : f.m_ud_vowel_repetition;
        sent.clear();
        // WHEN the setting is changed in one of its places
        switch (c.how) {
        case TypeInBarBox:
            edit->setFocus();
            edit->selectAll();
            QTest::keyClicks(edit, QString::fromLatin1(c.input));
            break;
        case StepSettingsBox:
            spin->setValue(QString::fromLatin1(c.input).toInt());
            break;
        case ClassroomCommand:
            EXPECT_TRUE(f.ExecuteCommand(c.input)) << what;
            break;
        }
        // THEN both boxes show it, the lists play it, and it is mirrored once.
        EXPECT_EQ(spin->value(), c.value) << what;
        EXPECT_EQ(edit->text().toStdString(), std::to_string(c.value)) << what;
        listsFollow(what);
        EXPECT_EQ(sent,
            std::vector<std::string> { std::string("cmd.php?snr_cmd/edit_cmd/")
                + (c.words ? "word_repeat_times/" : "vc_repeat_times/") + std::to_string(c.value) + "/" })
            << what;
    }

    // A box left empty changes nothing and shows the setting again.
    sent.clear();
    f.m_ed_repetition->setFocus();
    f.m_ed_repetition->selectAll();
    QTest::keyClick(f.m_ed_repetition, Qt::Key_Backspace);
    QTest::keyClicks(f.m_ed_repetition, QStringLiteral("x-"));
    EXPECT_EQ(f.m_ed_repetition->text(), "") << "only a number can be typed";
    f.m_ed_vowel_reptition->setFocus();
    QFocusEvent out(QEvent::FocusOut);
    QApplication::sendEvent(f.m_ed_repetition, &out);
    EXPECT_EQ(f.m_ed_repetition->text(), "99");
    EXPECT_EQ(f.m_ud_repetition->value(), 99);
    EXPECT_TRUE(sent.empty());
    listsFollow("after an empty box");
}

TEST_F(QuickWordActionsTest, RepetitionAndLessonControlsGiveTheirHints)
{
    TMainForm& f = Make();
    const std::pair<const char*, const char*> hints[] = {
        { "m_ud_repetition", "Set the time to play the word" },
        { "m_ed_repetition", "Set the number of times to repeat the words" },
        { "m_ud_vowel_repetition", "Set the time to play the sound" },
        { "m_ed_vowel_reptition", "Set the number of times to repeat the sounds" },
        { "m_ud_lesson_num", "Choose daily lessons" },
        { "m_btn_play_1", "Play the words automatically" },
        { "m_btn_stop_1", "Stop playing the words" },
        { "m_btn_play_2", "Play the words automatically" },
        { "m_btn_stop_2", "Stop playing the words" },
        { "m_sb_today_lesson", "How to Learn English?" },
    };
    for (const auto& [name, hint] : hints) {
        auto* control = f.findChild<QWidget*>(QLatin1String(name));
        ASSERT_NE(control, nullptr) << name;
        EXPECT_EQ(control->toolTip().toStdString(), hint) << name;
    }
    // The two bar boxes stand on the quick-settings bar over the word lists.
    for (QWidget* box :
        { static_cast<QWidget*>(f.m_ed_repetition), static_cast<QWidget*>(f.m_ed_vowel_reptition) })
        EXPECT_TRUE(f.m_atb_quick_settings->isAncestorOf(box)) << box->objectName().toStdString();
    EXPECT_EQ(f.m_btn_save_sound_names->text(), "Export Learning List");
    EXPECT_EQ(f.m_cb_mute_sounds->text(), "Mute the learning list");
}

// On the smallest screen the program is made for, the bar keeps the word and
// its note and folds what does not fit into its overflow menu: each box is
// on the bar or one click away, and the window stays on the screen.
TEST_F(QuickWordActionsTest, TheBarBoxesAreWithinReachOnASmallScreen)
{
    TMainForm& f = Make();
    f.m_first_activation = false;
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f, 30000));
    f.resize(1024, 576);
    f.m_pl_current_word->setText(QStringLiteral("pronunciation"));
    f.m_lbl_add_info->setText(QStringLiteral("is not in the learning list"));
    const auto settle = [] {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    };
    settle();
    EXPECT_LE(f.width(), 1024);
    EXPECT_GE(f.m_lbl_add_info->width(),
        f.m_lbl_add_info->fontMetrics().horizontalAdvance(f.m_lbl_add_info->text()));
    auto* more = f.m_atb_quick_settings->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"));
    for (QLineEdit* box : { f.m_ed_repetition, f.m_ed_vowel_reptition }) {
        if (box->isVisible())
            continue;
        ASSERT_TRUE(more && more->isVisible()) << box->objectName().toStdString() << " is out of reach";
        more->click();
        EXPECT_TRUE(QTest::qWaitFor([box] { return box->isVisible(); }, 30000))
            << box->objectName().toStdString();
        more->click();
        EXPECT_TRUE(QTest::qWaitFor([box] { return !box->isVisible(); }, 30000))
            << box->objectName().toStdString();
    }
}

TEST_F(QuickWordActionsTest, TheDailyLessonOpensInTheTutorialBrowser)
{
    TMainForm& f = Make();
    f.m_pg_web_browsers->setCurrentWidget(f.m_tb_study_English_online);
    f.m_ud_lesson_num->setValue(3);
    EXPECT_EQ(f.m_pg_web_browsers->currentWidget(), f.m_ts_online_tutorial);
    EXPECT_TRUE(f.m_browser_tutorial_online->LocationURL().contains("DailyLesson.php?day=3"))
        << f.m_browser_tutorial_online->LocationURL().toStdString();

    // The button under the number shows how to learn with them.
    f.m_pg_web_browsers->setCurrentWidget(f.m_tb_study_English_online);
    f.m_sb_today_lesson->click();
    EXPECT_EQ(f.m_pg_web_browsers->currentWidget(), f.m_ts_online_tutorial);
    EXPECT_TRUE(f.m_browser_tutorial_online->LocationURL().endsWith("how_to_use_program.php"))
        << f.m_browser_tutorial_online->LocationURL().toStdString();
}

} // namespace
