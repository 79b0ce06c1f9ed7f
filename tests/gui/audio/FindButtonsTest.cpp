// The Find lists' play and stop buttons, the learning list's keys and its
// export, and back and forward of the browser pages, on a real main window.
#include "gui/widgets/WebBrowser.h"
#include "gui/widgets/WordsListBox.h"
#include "support/MainFormFixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// Test fixture for the Find page's lists and for back and forward. StartWithLearningList gives a
// started window with the Find page in front, and MakeWithTwoSitePages gives an unstarted window
// whose browsers can open two local site pages.
class FindButtonsTest : public MainFormTest {
protected:
    // Ann's learning list holds `words`, listed on the Find page in front.
    TMainForm& StartWithLearningList(std::initializer_list<const char*> words)
    {
        // Each word gets a sample under Sounds/Samples and the learner's own copy under
        // ann/Sounds. The content is 2000 filler bytes, since these tests look only at file names
        // and at whether the files exist.
        for (const char* word : words) {
            folder.write(std::string("Sounds/Samples/") + word + ".wav", std::string(2000, 'w'));
            folder.write(std::string("ann/Sounds/") + word + ".wav", std::string(2000, 'w'));
        }
        TMainForm& f = Make();
        StartUp("ann");
        // The Find page is made current before the window shows. RelistFindWords runs last, once
        // the window is shown and active, and fills the learning list with one row per learner
        // file, such as "bead.wav".
        f.MainPageControl->setCurrentWidget(f.m_tb_find);
        f.show();
        QApplication::setActiveWindow(&f);
        f.RelistFindWords();
        return f;
    }

    // A window whose site holds the pages "a.html" and "b.html".
    TMainForm& MakeWithTwoSitePages()
    {
        // Only the two pages are written. Navigating between them gives each browser a history of
        // two entries for back and forward to move through.
        folder.write("site/a.html", "<html><body>a</body></html>");
        folder.write("site/b.html", "<html><body>b</body></html>");
        TMainForm& f = Make();
        f.m_first_activation = false;
        f.m_program_folder = folder.path();
        sonorith::WebBrowser::SetSiteFolder(folder.file("site"));
        return f;
    }

    // Returns the list's row texts from top to bottom. An empty list gives an empty vector.
    static std::vector<std::string> Rows(TWordsListBox* list)
    {
        std::vector<std::string> rows;
        for (int r = 0; r < list->GetCount(); ++r)
            rows.push_back(list->GetItemText(r));
        return rows;
    }
};

// Each Find list's play button starts a run over the whole list and swaps itself for its stop
// button. The stop button ends the run and swaps the buttons back.
TEST_F(FindButtonsTest, EachListsPlayButtonStartsItsListAndItsStopButtonEndsIt)
{
    TMainForm& f = StartWithLearningList({ "bead", "beat" });
    f.m_ed_words_pattern->setText(QStringLiteral("bea*"));
    f.OnSearchWordsClick();
    // Each case holds the play and stop buttons' object names, the list they drive, and a tool
    // button that the play click must enable.
    struct Case {
        const char* play;
        const char* stop;
        TWordsListBox* list;
        QToolButton* enabled;
    } cases[] = {
        { "m_btn_play_1", "m_btn_stop_1", f.m_lwb_all_words, f.m_sb_copy_files },
        { "m_btn_play_2", "m_btn_stop_2", f.m_lwb_selected_words, f.m_sb_delete_selected_words },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.play);
        auto* play = f.findChild<QToolButton*>(QLatin1String(c.play));
        auto* stop = f.findChild<QToolButton*>(QLatin1String(c.stop));
        ASSERT_TRUE(play && stop);
        EXPECT_TRUE(play->isVisible());
        EXPECT_FALSE(stop->isVisible()) << "the stop button waits for a run";
        EXPECT_EQ(play->toolTip(), QStringLiteral("Play the words automatically"));
        // The button is disabled first, so the later check shows that the play click enabled it.
        c.enabled->setEnabled(false);

        play->click();
        EXPECT_TRUE(c.list->IsPlayingWords());
        // Play type 0 is the run over every word of the list, as opposed to type 1, which F6
        // starts in the next tests.
        EXPECT_EQ(c.list->GetPlayType(), 0) << "every word of the list";
        EXPECT_FALSE(play->isVisible());
        EXPECT_TRUE(stop->isVisible());
        EXPECT_TRUE(c.enabled->isEnabled());

        // Stop must both end the run and show the play button again. A run left going would fail
        // the next case too.
        stop->click();
        EXPECT_FALSE(c.list->IsPlayingWords());
        EXPECT_TRUE(play->isVisible());
        EXPECT_FALSE(stop->isVisible());
    }

    // Stopping every sound also puts the buttons back.
    f.m_btn_play_2->click();
    // The stop-all handler, called directly, resets these buttons just as the list's own stop
    // button does.
    f.m_sb_stop_playing_soundsClick();
    EXPECT_FALSE(f.m_lwb_selected_words->IsPlayingWords());
    EXPECT_TRUE(f.m_btn_play_2->isVisible());
    EXPECT_FALSE(f.m_btn_stop_2->isVisible());
}

// Left on the learning list deletes only the learner's recording of the selected word and removes
// its row. The row above is then selected, or none when the first row was selected.
TEST_F(FindButtonsTest, LeftOnTheLearningListDeletesTheRecordingAndSelectsTheRowBefore)
{
    TMainForm& f = StartWithLearningList({ "apple", "bead", "beat" });
    TWordsListBox* list = f.m_lwb_selected_words;
    ASSERT_EQ(Rows(list), (std::vector<std::string> { "apple.wav", "bead.wav", "beat.wav" }));
    list->setFocus();

    // Row 2 is "beat.wav". Left deletes ann/Sounds/beat.wav, leaves two rows and moves the
    // selection to row 1.
    list->SetItemIndex(2);
    QTest::keyClick(list, Qt::Key_Left);
    EXPECT_FALSE(folder.exists("ann/Sounds/beat.wav"));
    EXPECT_TRUE(folder.exists("Sounds/Samples/beat.wav")) << "only the learner's copy goes";
    EXPECT_EQ(Rows(list), (std::vector<std::string> { "apple.wav", "bead.wav" }));
    EXPECT_EQ(list->GetItemIndex(), 1);

    // The first row leaves no row selected.
    list->SetItemIndex(0);
    // From row 0 there is no row before it, so after the delete the index is -1 and "bead.wav" is
    // the only row left.
    QTest::keyClick(list, Qt::Key_Left);
    EXPECT_FALSE(folder.exists("ann/Sounds/apple.wav"));
    EXPECT_EQ(Rows(list), std::vector<std::string> { "bead.wav" });
    EXPECT_EQ(list->GetItemIndex(), -1);

    // Without a row, nothing is deleted.
    QTest::keyClick(list, Qt::Key_Left);
    // With index -1, Left finds no row, and the last recording stays on disk.
    EXPECT_TRUE(folder.exists("ann/Sounds/bead.wav"));
}

// Enter plays the selected word unless the mute box is checked. F6 runs the word's parts, and
// Escape stops the run.
TEST_F(FindButtonsTest, EnterPlaysTheWordUnlessTheListIsMutedAndF6AndEscapeRunAndStopIt)
{
    TMainForm& f = StartWithLearningList({ "bead", "beat" });
    TWordsListBox* list = f.m_lwb_selected_words;
    list->setFocus();
    list->SetItemIndex(1);

    // m_current_word is set to "cat" as a marker. If it is still "cat" after Enter, nothing was
    // played.
    f.m_cb_mute_sounds->setChecked(true);
    f.m_current_word = "cat";
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(f.m_current_word, "cat") << "a muted list plays nothing";
    f.m_cb_mute_sounds->setChecked(false);
    QTest::keyClick(list, Qt::Key_Return);
    // Row 1 is "beat.wav", and the played word is recorded without its extension.
    EXPECT_EQ(f.m_current_word, "beat");

    // F6 plays the word's parts; pressed during a run it stops the run and
    // starts the parts a second later.
    QTest::keyClick(list, Qt::Key_F6);
    EXPECT_TRUE(list->IsPlayingWords());
    EXPECT_EQ(list->GetPlayType(), 1);
    // A run over every word is started by hand, so the next F6 finds a run in progress.
    list->StartPlayingWords(0);
    QTest::keyClick(list, Qt::Key_F6);
    EXPECT_FALSE(list->IsPlayingWords()) << "the run is stopped first";
    // The parts start about a second after F6, so the test waits for the run instead of checking
    // at once.
    EXPECT_TRUE(QTest::qWaitFor([list] { return list->IsPlayingWords(); }, 30000));
    EXPECT_EQ(list->GetPlayType(), 1);

    QTest::keyClick(list, Qt::Key_Escape);
    EXPECT_FALSE(list->IsPlayingWords());
}

// Export writes the learning list's words to the file the chooser returns and reports the result
// in one message box. An empty path from the chooser means the learner cancelled.
TEST_F(FindButtonsTest, TheLearningListIsExportedAsWordsOrTheFailureIsSaid)
{
    TMainForm& f = StartWithLearningList({ "cat", "dog" });
    ASSERT_NE(f.m_btn_save_sound_names, nullptr);
    EXPECT_EQ(f.m_btn_save_sound_names->text(), QStringLiteral("Export Learning List"));
    std::string offeredFolder, offeredName;
    std::string target = folder.file("ann/mine.lst");
    // The chooser replaces the file dialog. It records the folder and name it is offered and
    // returns whatever target currently holds.
    f.m_choose_export_file = [&](const std::string& where, const std::string& name) {
        offeredFolder = where;
        offeredName = name;
        return target;
    };
    Messages().clear();
    f.m_btn_save_sound_names->click();
    EXPECT_EQ(offeredFolder, folder.file("ann"));
    EXPECT_EQ(offeredName, "ann.lst");
    // The file holds one word per line, without the .wav extension and with CRLF line ends.
    EXPECT_EQ(folder.read("ann/mine.lst"), "cat\r\ndog\r\n");
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0].caption.trimmed(), QStringLiteral("Information"));
    // The path in the message is the one the chooser returned, not the one it was offered.
    EXPECT_EQ(Messages()[0].text.toStdString(), "\nThe word list has been saved to " + target);

    // A file that cannot be written leaves the old one and says so, never "saved".
    folder.write("ann/old.lst", "old\r\n");
    // "blocker" is a plain file, so "blocker/mine.lst" cannot be created: its folder is a file.
    folder.write("blocker", "x");
    target = folder.file("blocker/mine.lst");
    Messages().clear();
    f.m_btn_save_sound_names->click();
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0].caption.trimmed(), QStringLiteral("Error"));

    // Cancelled: nothing written, nothing said.
    target.clear();
    // An empty target stands for a cancelled dialog, so the click must write nothing and show no
    // box.
    Messages().clear();
    f.m_btn_save_sound_names->click();
    EXPECT_TRUE(Messages().empty());
}

// The back and forward buttons move only the browser of the page in front. On a page with no
// browser, no page moves, but the ad filter is still updated.
TEST_F(FindButtonsTest, BackAndForwardMoveTheActivePagesBrowserOnly)
{
    TMainForm& f = MakeWithTwoSitePages();
    f.MainPageControl->setCurrentWidget(f.m_tb_alphabets);
    f.m_browse_flag = "true";
    sonorith::WebBrowser* browser = f.m_browser_tutorial_online;
    browser->View();
    // The spy is made before the navigation starts, so a page that completes at once is still
    // seen. The lambda returns false if no page completes within 30 seconds.
    const auto load = [browser](const std::function<void()>& go) {
        QSignalSpy done(browser, &sonorith::WebBrowser::documentComplete);
        go();
        return QTest::qWaitFor([&] { return !done.isEmpty(); }, 30000);
    };
    ASSERT_TRUE(load([&] { browser->Navigate(QStringLiteral("sonorith://site/a.html")); }));
    ASSERT_TRUE(load([&] { browser->Navigate(QStringLiteral("sonorith://site/b.html")); }));

    // A page without a browser: nothing moves, but the ad filter is told
    // the learner asked for a page, whether by mouse or by keyboard.
    f.m_pg_web_browsers->setCurrentWidget(f.m_aop_recording_diagram);
    // Each button is tried by mouse and by Space. Every round resets the filter's two fields
    // first, so the checks below prove that this press set them.
    for (QToolButton* button : { f.m_tb_nav_left, f.m_tb_nav_right }) {
        for (const bool keyboard : { false, true }) {
            SCOPED_TRACE(button->objectName().toStdString() + (keyboard ? " by key" : " clicked"));
            f.m_ad_filter.m_allow_navigation = false;
            f.m_ad_filter.m_filter_host = "www.example.org";
            if (keyboard)
                QTest::keyClick(button, Qt::Key_Space);
            else
                button->click();
            EXPECT_TRUE(f.m_ad_filter.m_allow_navigation);
            EXPECT_EQ(f.m_ad_filter.m_filter_host, "block");
        }
    }
    // The short wait gives any wrongly started navigation time to take effect before the check
    // that the browser is still on b.html.
    QTest::qWait(300);
    EXPECT_TRUE(browser->LocationURL().endsWith(QLatin1String("b.html")));

    // With the online tutorial page in front, the buttons act on m_browser_tutorial_online: back
    // leads to a.html and forward back to b.html.
    f.m_pg_web_browsers->setCurrentWidget(f.m_ts_online_tutorial);
    EXPECT_TRUE(load([&] { f.m_tb_nav_left->click(); }));
    EXPECT_TRUE(browser->LocationURL().endsWith(QLatin1String("a.html")))
        << browser->LocationURL().toStdString();
    EXPECT_TRUE(load([&] { f.m_tb_nav_right->click(); }));
    EXPECT_TRUE(browser->LocationURL().endsWith(QLatin1String("b.html")))
        << browser->LocationURL().toStdString();
}

// The movie guide beside the player and the classroom server's page go back
// and forward as the other pages' browsers do.
TEST_F(FindButtonsTest, BackAndForwardReachTheMovieGuideAndTheServerPage)
{
    // Each entry pairs a page of the browser tabs with the browser it shows.
    TMainForm& f = MakeWithTwoSitePages();
    const std::pair<QWidget*, sonorith::WebBrowser*> pages[]
        = { { f.m_ts_studying_video, f.m_cwb_movie_guider },
              { f.m_ts_server_info, f.m_browser_server_info } };
    for (const auto& entry : pages) {
        // Plain variables: clang before 16 cannot capture a structured binding in a lambda.
        QWidget* const page = entry.first;
        sonorith::WebBrowser* const browser = entry.second;
        ASSERT_NE(browser, nullptr);
        SCOPED_TRACE(browser->objectName().toStdString());
        browser->View();
        // Done when the page asked for has completed (the page's first
        // address may still be completing when the test starts).
        const auto load = [browser](const std::function<void()>& go, const char* name) {
            // The flag becomes true only when a completed page ends in the name asked for, and it
            // then stays true. A completion of the page's first address does not count.
            bool done = false;
            // The connection is removed after the wait, because its lambda refers to this call's
            // local flag.
            const QMetaObject::Connection watch
                = QObject::connect(browser, &sonorith::WebBrowser::documentComplete, browser,
                    [&] { done = done || browser->LocationURL().endsWith(QLatin1String(name)); });
            go();
            const bool loaded = QTest::qWaitFor([&] { return done; }, 30000);
            QObject::disconnect(watch);
            return loaded;
        };
        ASSERT_TRUE(load([&] { browser->Navigate(QStringLiteral("sonorith://site/a.html")); }, "a.html"));
        ASSERT_TRUE(load([&] { browser->Navigate(QStringLiteral("sonorith://site/b.html")); }, "b.html"));
        // The page's tab is made visible before the page is made current.
        f.m_pg_web_browsers->setTabVisible(f.m_pg_web_browsers->indexOf(page), true);
        f.m_pg_web_browsers->setCurrentWidget(page);
        EXPECT_TRUE(load([&] { f.m_tb_nav_left->click(); }, "a.html"))
            << browser->LocationURL().toStdString();
        EXPECT_TRUE(load([&] { f.m_tb_nav_right->click(); }, "b.html"))
            << browser->LocationURL().toStdString();
    }
}

} // namespace

// Each stop-all button stops every list's playing and clears the marks of the
// auto-play menu.
TEST_F(MainFormTest, EveryStopAllButtonStopsTheListsAndClearsThePlayMarks)
{
    // Each of the three stop-all buttons ends every list's run and clears the mark of the
    // play-sequentially action.
    TMainForm& f = Make();
    for (QToolButton* button : { f.m_sb_stop_playing_sounds, f.AdvToolButton3, f.AdvToolButton9 }) {
        ASSERT_NE(button, nullptr);
        SCOPED_TRACE(button->objectName().toStdString());
        // The runs are started on lists of different pages, so a button that stopped only its own
        // page's list would fail.
        for (TWordsListBox* list : { f.m_lb_vwords_1, f.m_lwb_all_words, f.m_lb_similar_cwords })
            list->StartPlayingWords(3);
        // The mark is set before each click, so a result of -1 shows that this click cleared it.
        f.SetActionImage(f.m_act_play_sequentially, f.m_mark_image_index);
        button->click();
        for (TWordsListBox* list : { f.m_lb_vwords_1, f.m_lwb_all_words, f.m_lb_similar_cwords })
            EXPECT_FALSE(list->IsPlayingWords()) << list->objectName().toStdString();
        EXPECT_EQ(f.ActionImage(f.m_act_play_sequentially), -1);
    }
}
