// The main window's arrangement: lists on their pages, the Window menu over
// the browser pages, the page modes and the panel grids.
#include "support/MainFormFixture.h"

#include "core/app/PageSetup.h"
#include "core/platform/Paths.h"
#include "gui/widgets/AlertWindow.h"
#include "gui/widgets/GroupedList.h"
#include "gui/widgets/WebBrowser.h"
#include "gui/widgets/WordsListBox.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMouseEvent>
#include <QScreen>
#include <QSplitter>
#include <QSplitterHandle>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidgetItem>

#include <algorithm>
#include <functional>
#include <vector>

namespace {
bool TabShown(QTabWidget* pager, QWidget* page) { return pager->isTabVisible(pager->indexOf(page)); }
// Shows the window at its set-up size, without the start-up dialog.
bool ShowWithoutStartUp(TMainForm& f)
{
    f.m_first_activation = false;
    f.resize(1028, 780);
    f.show();
    return QTest::qWaitForWindowExposed(&f, 30000);
}
} // namespace

TEST_F(MainFormTest, EveryListStandsOnItsPage)
{
    TMainForm& f = Make();
    const struct {
        TWordsListBox* list;
        QWidget* page;
    } rows[] = {
        { f.m_lb_alphabet, f.m_tb_alphabets },
        { f.m_lb_vwords_1, f.m_tb_vowels },
        { f.m_lb_vwords_2, f.m_tb_vowels },
        { f.m_lb_similar_vwords, f.m_tb_vowels },
        { f.m_lb_cwords_1, f.m_tb_consonants },
        { f.m_lb_cwords_2, f.m_tb_consonants },
        { f.m_lb_similar_cwords, f.m_tb_consonants },
        { f.m_lb_silent_letter, f.m_tb_simple_rules },
        { f.m_lb_double_letter, f.m_tb_simple_rules },
        { f.m_lb_two_vowel, f.m_tb_simple_rules },
        { f.m_lb_end_D_or_S, f.m_tb_simple_rules },
        { f.m_lwb_all_words, f.m_tb_find },
        { f.m_lwb_selected_words, f.m_tb_find },
        { f.m_wlb_short_words, f.m_ap_step_by_step },
        { f.m_wlb_long_words, f.m_ap_step_by_step },
        { f.m_lwb_review_words, f.m_ts_word_list },
    };
    for (const auto& row : rows)
        EXPECT_TRUE(row.page->isAncestorOf(row.list)) << row.list->objectName().toStdString();

    // The panels, the rule choices and the quick menus stand with their lists.
    EXPECT_TRUE(f.m_tb_vowels->isAncestorOf(f.m_vowel_panels[0]));
    EXPECT_TRUE(f.m_tb_consonants->isAncestorOf(f.m_consonant_panels[0]));
    EXPECT_TRUE(f.m_tb_alphabets->isAncestorOf(f.m_letter_panels[25]));
    EXPECT_TRUE(f.m_tb_simple_rules->isAncestorOf(f.m_cb_end_D_or_S));
    EXPECT_TRUE(f.m_tb_vowels->isAncestorOf(f.m_atb_vowel_2));
    EXPECT_TRUE(f.m_tb_consonants->isAncestorOf(f.m_atb_consonant_1));
    EXPECT_TRUE(f.m_tb_find->isAncestorOf(f.m_cb_selected_words_only));
    EXPECT_EQ(f.m_cb_selected_words_only->text(), QStringLiteral("Learn Words Above Only."));
    EXPECT_EQ(f.MainPageControl->indexOf(f.m_tb_settings) >= 0, true);
    EXPECT_TRUE(f.m_pc_word_list->indexOf(f.findChild<QWidget*>(QStringLiteral("m_ts_notebook"))) >= 0);
}

TEST_F(MainFormTest, WindowMenuShowsAndHidesTheBrowserPages)
{
    TMainForm& f = Make();
    const struct {
        QAction* action;
        const char* caption;
        QWidget* page;
        const char* pageCaption;
        bool checked;
    } rows[] = {
        { f.m_act_window_sound, "Sound && Patterns Information", f.m_ts_online_tutorial, "Sound && Patterns",
            true },
        { f.m_act_window_word, "Online Resources && Dictionary", f.m_ts_online_resources,
            "Online Sentences && Dictionary", true },
        { f.m_act_window_web_browser, "Web Browser", f.m_tb_study_English_online, "Web Browser", false },
        { f.m_act_window_video_player, "Video Player", f.m_ts_studying_video, "Advanced Video Player", false },
        { f.m_act_window_calendar, "Word Calendar", f.AdvOfficePage_Calendar, "Calendar", false },
        { f.m_act_window_keyboard, "Keyboard", f.AOP_Keyboards, "Key Board", false },
        { f.m_act_window_user_diagram, "User Diagram", f.m_aop_recording_diagram, "User Recording Diagram",
            true },
        { f.m_act_sr_results, "Speech Recognition Results", f.AOP_Pronunciation_Editor,
            "Speech Recognition Result", false },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.caption);
        EXPECT_EQ(row.action->text(), QString::fromLatin1(row.caption));
        EXPECT_EQ(f.m_pg_web_browsers->tabText(f.m_pg_web_browsers->indexOf(row.page)),
            QString::fromLatin1(row.pageCaption));
        // At start every mark says whether its page is showing.
        EXPECT_EQ(f.ActionImage(row.action) == f.m_mark_image_index, row.checked);
        EXPECT_EQ(TabShown(f.m_pg_web_browsers, row.page), row.checked);
    }

    // GIVEN the hidden video player WHEN its entry is chosen once THEN its page shows.
    f.m_act_window_video_player->trigger();
    EXPECT_TRUE(TabShown(f.m_pg_web_browsers, f.m_ts_studying_video));
    EXPECT_EQ(f.ActionImage(f.m_act_window_video_player), f.m_mark_image_index);
    // GIVEN the showing user diagram WHEN its entry is chosen once THEN its page hides.
    f.m_act_window_user_diagram->trigger();
    EXPECT_FALSE(TabShown(f.m_pg_web_browsers, f.m_aop_recording_diagram));
    EXPECT_EQ(f.ActionImage(f.m_act_window_user_diagram), -1);

    // GIVEN the hidden calendar page WHEN its action is chosen THEN it is checked, shown and active.
    f.m_act_window_calendar->trigger();
    EXPECT_EQ(f.ActionImage(f.m_act_window_calendar), f.m_mark_image_index);
    EXPECT_TRUE(TabShown(f.m_pg_web_browsers, f.AdvOfficePage_Calendar));
    EXPECT_EQ(f.m_pg_web_browsers->currentWidget(), f.AdvOfficePage_Calendar);
    // Choosing it again unchecks it and hides the tab.
    f.m_act_window_calendar->trigger();
    EXPECT_EQ(f.ActionImage(f.m_act_window_calendar), -1);
    EXPECT_FALSE(TabShown(f.m_pg_web_browsers, f.AdvOfficePage_Calendar));

    // Closing the "Web Browser" tab tells how to reopen it and unchecks its action.
    f.m_act_window_web_browser->trigger();
    ASSERT_TRUE(TabShown(f.m_pg_web_browsers, f.m_tb_study_English_online));
    Messages().clear();
    emit f.m_pg_web_browsers->tabCloseRequested(f.m_pg_web_browsers->indexOf(f.m_tb_study_English_online));
    EXPECT_FALSE(TabShown(f.m_pg_web_browsers, f.m_tb_study_English_online));
    EXPECT_EQ(f.ActionImage(f.m_act_window_web_browser), -1);
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0].caption, QStringLiteral("information"));
    EXPECT_EQ(Messages()[0].text,
        QStringLiteral("To reopen this page, please go to Menu/Window and select to reopen this window."));
    f.m_act_window_web_browser->trigger();
    EXPECT_TRUE(TabShown(f.m_pg_web_browsers, f.m_tb_study_English_online));
    EXPECT_EQ(f.m_pg_web_browsers->currentWidget(), f.m_tb_study_English_online);

    // Closing the speech-results page only unchecks its action.
    f.SetActionImage(f.m_act_sr_results, f.m_mark_image_index);
    f.m_pg_web_browsersClosedPage(f.AOP_Pronunciation_Editor);
    EXPECT_EQ(f.ActionImage(f.m_act_sr_results), -1);
}

// GIVEN the window 1024 pixels wide, where the browser pages' tabs do not
// all fit in their row WHEN page after page is made current, as a word
// click, a link or the Window menu makes it, and pages are shown and hidden
// THEN the row never slides right into blank space before its first tab,
// the current tab stands in the row, and the shown tabs keep their order.
TEST_F(MainFormTest, TheBrowserPagesTabsNeverSlideIntoBlankSpace)
{
    TMainForm& f = Make();
    StartUp("ann");
    f.resize(1024, 700);
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    QTabWidget* pager = f.m_pg_web_browsers;
    QTabBar* bar = pager->tabBar();
    const auto shown = [pager] {
        std::vector<QWidget*> pages;
        for (int i = 0; i < pager->count(); ++i)
            if (pager->isTabVisible(i))
                pages.push_back(pager->widget(i));
        return pages;
    };
    const std::vector<QWidget*> order = shown();
    ASSERT_GE(order.size(), 4u);
    ASSERT_GT(bar->sizeHint().width(), bar->width()) << "the tabs fit: nothing could slide";

    const auto act = [&](const std::string& step, const std::function<void()>& action) {
        SCOPED_TRACE(step);
        action();
        QCoreApplication::sendPostedEvents();
        int first = bar->width();
        for (int i = 0; i < pager->count(); ++i)
            if (pager->isTabVisible(i))
                first = std::min(first, bar->tabRect(i).left());
        EXPECT_LE(first, 0) << "blank space before the first tab";
        const QRect current = bar->tabRect(bar->currentIndex());
        EXPECT_GE(current.left(), 0);
        EXPECT_LE(current.right(), bar->width());
    };
    for (std::size_t i : { std::size_t(1), std::size_t(2), order.size() - 1, std::size_t(0), std::size_t(1) })
        act("page " + pager->tabText(pager->indexOf(order[i])).toStdString() + " made current",
            [&] { pager->setCurrentWidget(order[i]); });
    for (QAction* window : { f.m_act_window_web_browser, f.m_act_window_video_player, f.m_act_window_calendar }) {
        act(window->text().toStdString() + " chosen", [&] { window->trigger(); });
        act(window->text().toStdString() + " chosen again", [&] { window->trigger(); });
    }
    EXPECT_EQ(shown(), order) << "the shown tabs changed their order";
}

TEST_F(MainFormTest, PageModesShowTheirTabs)
{
    TMainForm& f = Make();
    EXPECT_EQ(f.m_act_step_by_step_mode->text(), QStringLiteral("Step by Step Instructions Mode Only -- Beginners"));
    EXPECT_EQ(f.m_act_practice_mode->text(), QStringLiteral("Practice Mode Only -- Advanced "));
    EXPECT_EQ(f.m_act_both_mode->text(), QStringLiteral("Both Mode -- Beginners and Advanced"));
    const struct {
        QAction* action;
        bool steps;
        bool practice;
        QWidget* active;
    } rows[] = {
        { f.m_act_step_by_step_mode, true, false, f.m_ap_step_by_step },
        { f.m_act_practice_mode, false, true, f.m_tb_vowels },
        { f.m_act_both_mode, true, true, f.m_tb_vowels },
        { f.m_act_step_by_step_mode, true, false, f.m_ap_step_by_step },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.action->text().toStdString());
        row.action->trigger();
        EXPECT_EQ(TabShown(f.MainPageControl, f.m_ap_step_by_step), row.steps);
        for (QWidget* page : { f.m_tb_alphabets, f.m_tb_vowels, f.m_tb_consonants, f.m_tb_simple_rules, f.m_tb_find })
            EXPECT_EQ(TabShown(f.MainPageControl, page), row.practice) << page->objectName().toStdString();
        EXPECT_TRUE(TabShown(f.MainPageControl, f.m_tb_settings));
        EXPECT_EQ(f.MainPageControl->currentWidget(), row.active);
    }
}

TEST_F(MainFormTest, PanelGridsFollowThePageHeight)
{
    TMainForm& f = Make();
    f.resize(1028, 780);
    f.show();
    const struct {
        int pageHeight;
        int vowelRow, consonantRow, letterRow;
        int vowelFont;
    } rows[] = {
        { 200, 25, 24, 32, 12 }, // (200 - 50) / 6, (200 - 27) / 7, (200 - 6) / 6
        { 302, 42, 39, 49, 16 },
        { 120, 11, 13, 19, 10 },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.pageHeight);
        f.m_tb_vowels->resize(f.m_tb_vowels->width(), row.pageHeight);
        f.LayoutVowelPanels();
        f.LayoutConsonantPanels();
        f.LayoutLetterPanels();
        const int h = row.vowelRow;
        QWidget* longA = f.m_vowel_panels[0];
        EXPECT_EQ(longA->height(), h - 1);
        EXPECT_EQ(longA->font().pointSize(), row.vowelFont);
        EXPECT_EQ(longA->y(), 27);
        EXPECT_EQ(f.m_vowel_panels[1]->y(), 27 + h);    // short a
        EXPECT_EQ(f.m_pl_sound_u->y(), 27 + 3 * h);     // the second heading row
        EXPECT_EQ(f.m_pl_sound_u->height(), 22);        // keeps its own height
        EXPECT_EQ(f.m_vowel_panels[12]->y(), 27 + 3 * h + 23); // long u, under the headings
        EXPECT_EQ(f.m_vowel_panels[20]->y(), 27 + 3 * h + 23 + 2 * h); // schwa
        QWidget* zh = f.m_consonant_panels[23];
        EXPECT_EQ(zh->y(), 26 + 6 * row.consonantRow);
        EXPECT_EQ(zh->height(), row.consonantRow - 1);
        EXPECT_EQ(f.m_letter_panels[25]->y(), 4 + 5 * row.letterRow); // Z alone on the sixth row
        EXPECT_EQ(f.m_letter_panels[5]->y(), 4 + row.letterRow);      // F begins the second
        EXPECT_EQ(f.m_letter_panels[5]->x(), f.m_letter_panels[0]->x()); // lefts stay
    }
}

// GIVEN the shown window, another page in front WHEN the page area changes
// height (a browser page opened, another scale) and then a sound page or
// the alphabet is shown THEN its panels are laid out for its own height:
// every panel in view on the page, the rows filling it.
TEST_F(MainFormTest, PanelGridIsLaidOutForItsPageWhenItIsShown)
{
    TMainForm& f = Make();
    ASSERT_TRUE(ShowWithoutStartUp(f));
    struct Case {
        const char* name;
        QWidget* meanwhile; // the page in front while the height changes
        QWidget* shown;
        std::vector<QWidget*> panels;
        int change; // of the page area's height
    };
    std::vector<QWidget*> vowels(f.m_vowel_panels.begin(), f.m_vowel_panels.end());
    std::vector<QWidget*> consonants(f.m_consonant_panels.begin(), f.m_consonant_panels.end());
    std::vector<QWidget*> letters(f.m_letter_panels.begin(), f.m_letter_panels.end());
    const Case cases[] = {
        { "consonants after a taller area", f.m_tb_alphabets, f.m_tb_consonants, consonants, 90 },
        { "consonants after a shorter area", f.m_tb_simple_rules, f.m_tb_consonants, consonants, -90 },
        { "vowels after a taller area", f.m_tb_consonants, f.m_tb_vowels, vowels, 90 },
        { "vowels after a shorter area", f.m_tb_alphabets, f.m_tb_vowels, vowels, -90 },
        { "letters after a taller area", f.m_tb_vowels, f.m_tb_alphabets, letters, 90 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        f.MainPageControl->setCurrentWidget(c.meanwhile);
        const QList<int> sizes = f.m_sp_top_down->sizes();
        f.m_sp_top_down->setSizes({ sizes[0] + c.change, sizes[1] - c.change });
        ASSERT_TRUE(QTest::qWaitFor([&] { return c.meanwhile->height() > 0 && f.m_sp_top_down->sizes()[0] != sizes[0]; }, 30000));
        f.MainPageControl->setCurrentWidget(c.shown);
        ASSERT_TRUE(QTest::qWaitFor([&] { return c.shown->height() == c.meanwhile->height(); }, 30000));
        QApplication::processEvents();
        const int H = c.shown->height();
        int lowest = 0;
        for (QWidget* panel : c.panels) {
            ASSERT_NE(panel, nullptr);
            EXPECT_GE(panel->height(), 10) << panel->objectName().toStdString();
            EXPECT_LE(panel->mapTo(c.shown, QPoint(0, panel->height())).y(), H) << panel->objectName().toStdString();
            lowest = std::max(lowest, panel->mapTo(c.shown, QPoint(0, panel->height())).y());
        }
        // The last row ends within a few pixels of the page's foot.
        EXPECT_GT(lowest, H - 12) << "page " << H;
    }
}

TEST_F(MainFormTest, TopSplitterSwitchesTheBrowserSizeButton)
{
    TMainForm& f = Make();
    f.resize(1028, 780);
    f.show();
    // The page area closed: the browsers fill the window.
    f.m_sp_top_down->setSizes({ 0, 700 });
    f.m_sp_top_downMoved();
    EXPECT_EQ(f.m_tb_nav_up->property("imageIndex").toInt(), 1);
    EXPECT_EQ(f.m_tb_nav_up->toolTip(), QStringLiteral("Minimize"));
    EXPECT_TRUE(f.AAA_Panel_Right->isVisible());
    // In between nothing changes.
    f.m_sp_top_down->setSizes({ StandardPageHeight / 2, 700 });
    f.m_sp_top_downMoved();
    EXPECT_EQ(f.m_tb_nav_up->property("imageIndex").toInt(), 1);
    // Back to the normal height.
    f.m_sp_top_down->setSizes({ StandardPageHeight + 10, 500 });
    f.m_sp_top_downMoved();
    EXPECT_EQ(f.m_tb_nav_up->property("imageIndex").toInt(), 0);
    EXPECT_EQ(f.m_tb_nav_up->toolTip(), QStringLiteral("Maximize"));
}

// GIVEN the shown window WHEN the learner drags either splitter bar THEN
// the bar follows the mouse and its moved handler runs: the page area
// dragged shut gives the size button its "Minimize" state, and the movie
// player keeps the size of its panel.
TEST_F(MainFormTest, TheLearnerDragsTheSplitterBars)
{
    TMainForm& f = Make();
    ASSERT_TRUE(ShowWithoutStartUp(f));
    // Wide enough for the word-list pane to give room: at the narrowest
    // size both panes stand at their smallest.
    f.resize(1366, 768);
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.dfsSplitter_word_list->width() > 1200; }, 30000));
    // The press, the move with the button held and the release, as the
    // window system delivers them to the bar.
    const auto drag = [](QSplitter* splitter, QPoint by) {
        QSplitterHandle* bar = splitter->handle(1);
        const QPoint from = bar->rect().center();
        const auto send = [bar](QEvent::Type type, QPoint at, Qt::MouseButtons held) {
            QMouseEvent e(type, at, bar->mapToGlobal(at),
                type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held, Qt::NoModifier);
            QApplication::sendEvent(bar, &e);
        };
        send(QEvent::MouseButtonPress, from, Qt::LeftButton);
        send(QEvent::MouseMove, from + by, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, from + by, Qt::NoButton);
    };
    const QList<int> words = f.dfsSplitter_word_list->sizes();
    drag(f.dfsSplitter_word_list, QPoint(120, 0));
    EXPECT_LT(f.dfsSplitter_word_list->sizes().value(1), words.value(1));
    if (QWidget* player = f.findChild<QWidget*>(QStringLiteral("m_movie_player"))) {
        EXPECT_EQ(player->size(), f.m_pl_movie_player->size());
    }

    const QList<int> pages = f.m_sp_top_down->sizes();
    drag(f.m_sp_top_down, QPoint(0, 40));
    EXPECT_GT(f.m_sp_top_down->sizes().value(0), pages.value(0));
    drag(f.m_sp_top_down, QPoint(0, -f.m_sp_top_down->height()));
    EXPECT_LE(f.m_sp_top_down->sizes().value(0), 1);
    EXPECT_EQ(f.m_tb_nav_up->toolTip(), QStringLiteral("Minimize"));
    EXPECT_EQ(f.m_tb_nav_up->property("imageIndex").toInt(), 1);
}

// The eight quick-menu buttons over the lists are white above and show a
// silver mirror below that fades back to white.
TEST_F(MainFormTest, QuickMenuButtonsAreWhiteAboveASilverMirror)
{
    TMainForm& f = Make();
    ASSERT_TRUE(ShowWithoutStartUp(f));
    for (QToolButton* button : { f.m_atb_vowel_1, f.m_atb_vowel_2, f.m_atb_consonant_1, f.m_atb_consonant_2,
             f.m_agb_silent_rule, f.m_agb_double_rule, f.m_agb_two_vowel_rule, f.m_agb_ending_rule }) {
        SCOPED_TRACE(button->objectName().toStdString());
        for (QWidget* page : { f.m_tb_vowels, f.m_tb_consonants, f.m_tb_simple_rules })
            if (page->isAncestorOf(button))
                f.MainPageControl->setCurrentWidget(page);
        ASSERT_TRUE(QTest::qWaitFor([&] { return button->isVisible() && button->height() > 12; }, 30000));
        const QImage face = button->grab().toImage();
        const int h = face.height();
        const QColor top = face.pixelColor(3, h / 4);
        const QColor mirror = face.pixelColor(3, h / 2 + 2);
        const QColor bottom = face.pixelColor(3, h - 3);
        EXPECT_EQ(top, QColor(Qt::white)) << top.name().toStdString();
        EXPECT_NEAR(mirror.red(), 0xC0, 16) << mirror.name().toStdString();
        EXPECT_NEAR(mirror.blue(), 0xC0, 16) << mirror.name().toStdString();
        EXPECT_GT(bottom.red(), mirror.red() + 30) << bottom.name().toStdString();
    }
}

// The word calendar wears the window's colours: a blue month caption, the
// chosen day in pale blue and the days of the months around in grey.
TEST_F(MainFormTest, TheWordCalendarShowsItsColours)
{
    TMainForm& f = Make();
    ASSERT_TRUE(ShowWithoutStartUp(f));
    f.m_act_window_calendar->trigger();
    MonthPlanner* planner = f.PlannerMonthView1;
    planner->setSelectedDate(QDate(2026, 3, 18)); // March 2026: February and April show too
    const auto has = [](const QImage& image, const QColor& color) {
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixelColor(x, y) == color)
                    return true;
        return false;
    };
    auto* bar = planner->findChild<QWidget*>(QStringLiteral("qt_calendar_navigationbar"));
    ASSERT_NE(bar, nullptr);
    EXPECT_GE(bar->height(), 22);
    const QImage caption = bar->grab().toImage();
    const QColor top = caption.pixelColor(2, 1);
    EXPECT_NEAR(top.blue(), 0xFF, 12) << top.name().toStdString();
    EXPECT_LT(top.red(), 0xA0) << top.name().toStdString();
    auto* grid = planner->findChild<QTableView*>();
    ASSERT_NE(grid, nullptr);
    const QImage days = grid->viewport()->grab().toImage();
    EXPECT_TRUE(has(days, QColor(0xC5, 0xEF, 0xFC))) << "the chosen day";
    EXPECT_TRUE(has(days, QColor(0xE2, 0xE2, 0xE2))) << "a day of another month";
}

// The quick-settings bar and the web-site guide bar hold their buttons and
// are drawn light blue at the top fading to white at the bottom, the guide
// bar's strip at the browser pager's corner too.
TEST_F(MainFormTest, TheQuickSettingsAndGuideBarsHoldTheirButtonsOnABlueToWhiteBand)
{
    TMainForm& f = Make();
    ASSERT_TRUE(ShowWithoutStartUp(f));
    // Shown, the window fits the test's small screen; the bars are looked at
    // in a window as wide as the smallest screen the program is made for.
    f.resize(1028, 780);
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    struct Case {
        QToolBar* bar;
        QWidget* band; // what is grabbed: the bar, or the strip it stands in
        std::vector<QWidget*> controls;
    };
    const Case cases[] = {
        { f.m_atb_quick_settings, f.m_atb_quick_settings,
            { f.m_ed_word, f.m_tb_say_word, f.m_lbl_phonetic_info, f.m_sb_add_the_word_2, f.m_sb_play_list,
                f.AdvToolButton9 } },
        { f.m_tb_web_site_guider, f.m_pg_web_browsers->cornerWidget(Qt::TopRightCorner),
            { f.m_tb_nav_left, f.m_tb_nav_right, f.m_tb_nav_down, f.m_tb_nav_up } },
    };
    for (const Case& c : cases) {
        ASSERT_NE(c.bar, nullptr);
        SCOPED_TRACE(c.bar->objectName().toStdString());
        ASSERT_TRUE(QTest::qWaitFor([&] { return c.bar->isVisible() && c.bar->height() > 12; }, 30000));
        int left = -1;
        for (QWidget* w : c.controls) {
            EXPECT_TRUE(c.bar->isAncestorOf(w)) << w->objectName().toStdString();
            EXPECT_TRUE(w->isVisible()) << w->objectName().toStdString();
            const int x = w->mapTo(c.bar, QPoint(0, 0)).x();
            EXPECT_GT(x, left) << w->objectName().toStdString() << " is out of order";
            left = x;
        }
        ASSERT_NE(c.band, nullptr);
        const QImage band = c.band->grab().toImage();
        // The bar's own margin, left of its first control: nothing else paints there.
        const int x = c.bar->mapTo(c.band, QPoint(1, 0)).x();
        const QColor top = band.pixelColor(x, 1);
        const QColor bottom = band.pixelColor(x, band.height() - 2);
        EXPECT_GT(top.blue(), 0xE0) << top.name().toStdString();
        EXPECT_LT(top.red(), 0xA0) << top.name().toStdString();
        EXPECT_GT(bottom.red(), 0xE0) << bottom.name().toStdString();
        EXPECT_GT(bottom.green(), 0xE0) << bottom.name().toStdString();
    }
    // The band runs to the end of its line.
    EXPECT_EQ(f.m_atb_quick_settings->geometry().right(), f.rect().right());
}

TEST_F(MainFormTest, RightClickOpensOnlyTheCurrentPanelsList)
{
    TMainForm& f = Make();
    f.m_selected_vowel_1 = f.m_vowel_panels[0];
    f.m_selected_consonant_2 = f.m_consonant_panels[3];
    f.m_focused_list_box = nullptr;
    f.RightClickVowels(f.m_vowel_panels[5]);
    EXPECT_EQ(f.m_focused_list_box, nullptr);
    f.RightClickVowels(f.m_vowel_panels[0]);
    EXPECT_EQ(f.m_focused_list_box, f.m_lb_vwords_1);
    f.RightClickConsonants(f.m_consonant_panels[3]);
    EXPECT_EQ(f.m_focused_list_box, f.m_lb_cwords_2);
}

// GIVEN the window shown and the first vowel (then the first consonant)
// chosen by a click, so that it stands in slot 1 WHEN the learner right-clicks
// a panel as the desktop delivers it (press, release, then the context-menu
// event) THEN a panel in no slot opens nothing, and the chosen panel makes
// slot 1's list the focused list and opens that list's menu.
TEST_F(MainFormTest, ARightClickOnTheCurrentSoundPanelOpensItsListsMenu)
{
    TMainForm& f = Make();
    f.m_first_activation = false;
    f.resize(1200, 900);
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    const auto rightClick = [](QWidget* panel) {
        const QPoint at = panel->rect().center();
        QTest::mousePress(panel, Qt::RightButton, {}, at);
        QTest::mouseRelease(panel, Qt::RightButton, {}, at);
        QContextMenuEvent menu(QContextMenuEvent::Mouse, at, panel->mapToGlobal(at));
        QApplication::sendEvent(panel, &menu);
    };
    const struct {
        const char* name;
        QWidget* page;
        QWidget* chosen;
        QWidget* other;
        TWordsListBox* list;
    } cases[] = {
        { "vowels", f.m_tb_vowels, f.m_vowel_panels[0], f.m_vowel_panels[5], f.m_lb_vwords_1 },
        { "consonants", f.m_tb_consonants, f.m_consonant_panels[0], f.m_consonant_panels[7],
            f.m_lb_cwords_1 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        f.MainPageControl->setCurrentWidget(c.page);
        ASSERT_TRUE(QTest::qWaitFor([&] { return c.chosen->isVisible(); }, 60000));
        QTest::mouseClick(c.chosen, Qt::LeftButton, {}, c.chosen->rect().center());
        QMenu* menu = c.list->PopupMenu();
        f.m_focused_list_box = nullptr;

        rightClick(c.other);
        EXPECT_EQ(f.m_focused_list_box, nullptr);
        EXPECT_FALSE(menu->isVisible());

        rightClick(c.chosen);
        EXPECT_EQ(f.m_focused_list_box, c.list);
        EXPECT_TRUE(QTest::qWaitFor([&] { return menu->isVisible(); }, 60000));
        menu->hide();
    }
}

TEST_F(MainFormTest, ScreenSetsThePageHeightAndTheSplitterBars)
{
    TMainForm& f = Make();
    // The page set-up read the screen: the normal page height follows it.
    const int screenHeight = QGuiApplication::primaryScreen()->availableGeometry().height();
    EXPECT_EQ(f.m_screen_height, screenHeight);
    EXPECT_EQ(StandardPageHeight, sonorith::StandardPageHeightForScreen(screenHeight));
    // The page area takes that height once the window is laid out.
    f.resize(1028, 780);
    f.show();
    EXPECT_EQ(f.m_sp_top_down->sizes().value(0), StandardPageHeight);

    const struct {
        int screenHeight;
        int pageHeight;
        int bar;
    } rows[] = {
        { 700, 196, 6 },
        { 768, 215, 6 },
        { 1080, 302, 10 },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.screenHeight);
        TMainForm& g = Make();
        g.resize(1024, row.screenHeight);
        g.show();
        ASSERT_EQ(g.m_sp_top_down->handleWidth(), 6); // as the form was built
        g.m_screen_height = row.screenHeight;
        g.ApplyScreenPageSetUp();
        EXPECT_EQ(StandardPageHeight, row.pageHeight);
        EXPECT_EQ(g.m_sp_top_down->sizes().value(0), row.pageHeight);
        EXPECT_EQ(g.m_sp_top_down->handleWidth(), row.bar);
        EXPECT_EQ(g.dfsSplitter_word_list->handleWidth(), row.bar);
    }
}

// GIVEN a short screen (the page area at its standard height for a screen
// 700 pixels high: 196 pixels)
// WHEN the learner opens the Find page THEN the page area grows to what the
// page's rows need (as far as the browsers can spare it), so its lists and
// buttons are not drawn over each other; the sound pages keep the standard
// height.
TEST_F(MainFormTest, TheFindPageGetsTheHeightItsRowsNeed)
{
    TMainForm& f = Make();
    f.m_first_activation = false; // no start-up dialog
    f.resize(1024, 820);
    f.show();
    f.m_screen_height = 700;
    f.ApplyScreenPageSetUp();
    f.MainPageControl->setCurrentWidget(f.m_tb_vowels);
    ASSERT_EQ(f.m_sp_top_down->sizes().value(0), StandardPageHeight);

    f.MainPageControl->setCurrentWidget(f.m_tb_find);
    (void)QTest::qWaitFor([&] { return f.m_sp_top_down->sizes().value(0) > StandardPageHeight; }, 30000);
    // The offscreen screen is small: the page gets what the browsers can spare.
    EXPECT_GT(f.m_sp_top_down->sizes().value(0), StandardPageHeight);
    EXPECT_GE(f.m_sp_top_down->sizes().value(1), 150) << "the browsers keep room";

    // With the browsers filling the window, the page stays closed.
    f.MainPageControl->setCurrentWidget(f.m_tb_vowels);
    f.m_sp_top_down->setSizes({ 0, 700 });
    f.MainPageControl->setCurrentWidget(f.m_tb_find);
    EXPECT_EQ(f.m_sp_top_down->sizes().value(0), 0);
}

TEST_F(MainFormTest, UnColorWordsBlackensAllButTheExceptionLetters)
{
    TMainForm& f = Make();
    const QColor exception(200, 0, 200);
    for (int slot = 0; slot <= 8; ++slot)
        f.ApplyListBoxColor(slot, slot == 4 ? exception : QColor(0, 0, 250));
    f.MainPageControl->setCurrentWidget(f.m_tb_consonants);
    f.AdvGlowButton5Click();
    EXPECT_EQ(f.MainPageControl->currentWidget(), f.m_tb_consonants); // back on the page it started from
    for (TWordsListBox* list : f.ColourListBoxes()) {
        SCOPED_TRACE(list->objectName().toStdString());
        for (int slot : { 0, 7, 2, 3, 1 })
            EXPECT_EQ(list->GetColor(slot), QColor(Qt::black)) << slot;
        EXPECT_EQ(list->GetColor(4), exception);
        EXPECT_EQ(list->GetColor(5), QColor(0, 0, 250)); // the highlight is no letter colour
    }
}

TEST_F(MainFormTest, StepButtonsOpenTheirBrowserPages)
{
    TMainForm& f = Make();
    f.m_current_sound_key = "long_a_sound";
    EXPECT_FALSE(f.m_atb_similar_words->isEnabled()); // until a word has been played
    f.m_atb_similar_words->setEnabled(true);
    const struct {
        QToolButton* button;
        QWidget* page;
        const char* caption;
        const char* address; // of the word-patterns browser; none: not navigated
        AlertWindow* alert;
    } rows[] = {
        { f.m_agb_step_2, f.m_ts_online_tutorial, "Sound && Patterns", nullptr, f.m_aaw_learn_sound },
        { f.m_agb_step_3, f.m_aop_word_patterns, "Word Patterns", "/Links/snr/patterns.php?word=long_a_sound",
            f.m_aaw_learn_phonics },
        { f.m_agb_step_7, f.m_ts_online_resources, "Online Sentences && Dictionary", nullptr, nullptr },
        { f.m_atb_similar_words, f.m_aop_word_patterns, "Similar Words",
            "/Links/snr/similar_words.php?word=long_a_sound", f.m_aaw_similar_words },
    };
    for (const bool assistant : { false, true }) {
        f.m_show_assistant = assistant;
        for (const auto& row : rows) {
            SCOPED_TRACE(row.button->text().toStdString() + (assistant ? " with" : " without") + " the assistant");
            f.m_pg_web_browsers->setCurrentWidget(f.m_tb_study_English_online);
            f.m_cwb_word_patterns->Navigate(QStringLiteral("about:blank"));
            if (row.alert)
                row.alert->hide();
            row.button->click();
            EXPECT_EQ(f.m_pg_web_browsers->currentWidget(), row.page);
            EXPECT_TRUE(TabShown(f.m_pg_web_browsers, row.page));
            EXPECT_EQ(f.m_pg_web_browsers->tabText(f.m_pg_web_browsers->indexOf(row.page)),
                QString::fromLatin1(row.caption));
            if (row.address) {
                EXPECT_TRUE(f.m_cwb_word_patterns->LocationURL().endsWith(QLatin1String(row.address)))
                    << f.m_cwb_word_patterns->LocationURL().toStdString();
            }
            if (row.alert) {
                EXPECT_EQ(row.alert->isVisible(), assistant);
            }
        }
    }
    // The assistant speaks in its own small window, never in a box that
    // holds the window up.
    EXPECT_TRUE(Messages().empty());
    EXPECT_TRUE(f.m_aaw_learn_phonics->Html().contains(QLatin1String("Word Patterns page.")));
}

// What the window shows and keeps ready from the start: the program's name
// on the settings page, the first whose-notes entry, and the folder where a
// recording fetched from a page lands (one the word lists read).
TEST_F(MainFormTest, SetUpShowsTheNameTheNotesOwnerAndTheDownloadFolder)
{
    TMainForm& f = Make();
    ASSERT_NE(f.m_lb_version_num, nullptr);
    EXPECT_EQ(f.m_lb_version_num->text(), QStringLiteral("Sonorith --- English Pronunciation Trainer"));
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Sonorith --- English Pronunciation Trainer 6.4.1.0"));
    EXPECT_EQ(f.m_cb_mistake->currentText(), QStringLiteral("Student"));
    const QString downloads = QString::fromStdString(sonorith::WebBrowser::DownloadFolder()); // made here
    EXPECT_EQ(QDir(downloads).canonicalPath(),
        QDir(QString::fromStdString(sonorith::JoinPath(f.GetExeDirectory(), "Sounds/Samples"))).canonicalPath());
    EXPECT_FALSE(downloads.isEmpty());

    // The hidden sounds-information list: three vowels, one consonant entry,
    // each a name and three links that play the sound or the word.
    ASSERT_NE(f.m_aol_sounds_info, nullptr);
    EXPECT_TRUE(f.m_aol_sounds_info->isHidden());
    QTreeWidgetItem* vowels = f.m_aol_sounds_info->Group(QStringLiteral("Vowels & Diphthongs"));
    QTreeWidgetItem* consonants = f.m_aol_sounds_info->Group(QStringLiteral("Consonants"));
    ASSERT_NE(vowels, nullptr);
    ASSERT_NE(consonants, nullptr);
    ASSERT_EQ(vowels->childCount(), 3);
    EXPECT_EQ(consonants->childCount(), 1);
    EXPECT_EQ(vowels->child(0)->text(0),
        QStringLiteral("long a sound<br><a href=\"play_word/long_a_sound\">eI</a><br>"
                       "<a href=\"play_word/long_a_sound\">(</a><br><a href=\"play_word/ace\">ace</a>"));
    EXPECT_TRUE(vowels->child(2)->text(0).startsWith(QStringLiteral("long i sound<br>")));
    EXPECT_TRUE(vowels->child(2)->text(0).endsWith(QStringLiteral("<a href=\"play_word/bite\">bite</a>")));
}
