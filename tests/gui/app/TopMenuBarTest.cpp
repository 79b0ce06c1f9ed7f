// The top menu bar: the hidden options behind the customize button, the
// touch keyboard that types into the word box, and the macro recorder.
#include "support/MainFormFixture.h"

#include "core/app/MacroFile.h"
#include "gui/widgets/ColorSelector.h"
#include "gui/widgets/MacroRecorder.h"
#include "gui/widgets/TouchKeyboard.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QWindow>

#include <algorithm>
#include <vector>

// GIVEN the word box has the focus, as a keyboard-only learner leaves it
// WHEN she opens Window with Alt+W, or with Alt alone, the arrows to Window
// and Return or Enter there, goes down to "Web Browser" and presses Return
// or Enter THEN the item acts each time: the Web Browser page shows, then
// hides again; the key is not taken to say the word.
TEST_F(MainFormTest, ReturnOrEnterOnAMenuItemOpenedFromTheKeyboardActs)
{
    TMainForm& f = Make();
    f.m_first_activation = false;
    f.m_cb_display_legends->setChecked(true); // the help window, which the program's keys need
    f.resize(1200, 900);
    f.show();
    QApplication::setActiveWindow(&f);
    if (!QTest::qWaitForWindowActive(&f))
        GTEST_SKIP() << "this platform gives no window the focus";
    QAction* item = f.m_act_window_web_browser;
    QMenuBar* bar = f.menuBar();
    QMenu* windowMenu = nullptr;
    for (QAction* title : bar->actions())
        if (title->menu() && title->menu()->actions().contains(item))
            windowMenu = title->menu();
    ASSERT_NE(windowMenu, nullptr);
    const auto shown = [&] {
        return f.m_pg_web_browsers->isTabVisible(f.m_pg_web_browsers->indexOf(f.m_tb_study_English_online));
    };
    ASSERT_FALSE(shown());
    const struct {
        const char* way;
        bool altAlone; // the menu bar's keyboard mode, then the key on its title
        Qt::Key key;
        bool shown;
    } presses[] = { { "Alt+W, Return", false, Qt::Key_Return, true }, { "Alt+W, Enter", false, Qt::Key_Enter, false },
        { "Alt, arrows, Return", true, Qt::Key_Return, true }, { "Alt, arrows, Enter", true, Qt::Key_Enter, false } };
    for (const auto& press : presses) {
        SCOPED_TRACE(press.way);
        f.m_ed_word->setFocus();
        if (press.altAlone) {
            // Alt pressed and released alone gives the menu bar the keyboard
            // with no menu open; the arrows go along its titles.
            QTest::keyClick(f.windowHandle(), Qt::Key_Alt, Qt::AltModifier);
            ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == bar; }, 60000))
                << "Alt gave the menu bar no keyboard";
            for (int i = 0; i < 40 && bar->activeAction() != windowMenu->menuAction(); ++i)
                QTest::keyClick(f.windowHandle(), Qt::Key_Right);
            ASSERT_EQ(bar->activeAction(), windowMenu->menuAction());
            QTest::keyClick(f.windowHandle(), press.key);
        } else {
            QTest::keyClick(f.windowHandle(), Qt::Key_W, Qt::AltModifier);
        }
        ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }, 60000))
            << "no menu opened";
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        ASSERT_TRUE(menu->actions().contains(item));
        // On X11 a menu opened from the keyboard is the focus widget (the
        // platform activates the pop-up); this platform leaves the focus in the
        // word box, so the menu takes it as it would there.
        if (QApplication::focusWidget() != menu)
            menu->setFocus(Qt::PopupFocusReason);
        for (int i = 0; i < 40 && menu->activeAction() != item; ++i)
            QTest::keyClick(menu->windowHandle(), Qt::Key_Down);
        ASSERT_EQ(menu->activeAction(), item);
        QSignalSpy triggered(item, &QAction::triggered);
        QTest::keyClick(menu->windowHandle(), press.key);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !menu->isVisible(); }, 60000)) << "the menu stayed open";
        EXPECT_EQ(triggered.count(), 1);
        EXPECT_EQ(shown(), press.shown);
    }
    EXPECT_TRUE(Messages().empty()) << "the key said the (empty) word";
}

// GIVEN the main window WHEN the learner presses Alt alone and then Right
// THEN the title the keys have reached is drawn apart from the others, before
// any menu opens: she sees which menu Return would open.
TEST_F(MainFormTest, TheMenuTitleReachedByAltAndTheArrowsIsSeen)
{
    TMainForm& f = Make();
    f.m_first_activation = false;
    f.resize(1200, 900);
    f.show();
    QApplication::setActiveWindow(&f);
    if (!QTest::qWaitForWindowActive(&f))
        GTEST_SKIP() << "this platform gives no window the focus";
    QMenuBar* bar = f.menuBar();
    QList<QAction*> titles;
    for (QAction* title : bar->actions())
        if (title->isVisible())
            titles.append(title);
    ASSERT_GE(titles.size(), 2);
    const auto drawn = [bar](QAction* title) { return bar->grab(bar->actionGeometry(title)).toImage(); };
    const QImage firstAlone = drawn(titles[0]);
    const QImage secondAlone = drawn(titles[1]);
    f.m_ed_word->setFocus();
    QTest::keyClick(f.windowHandle(), Qt::Key_Alt, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == bar && bar->activeAction(); }, 60000))
        << "Alt gave the menu bar no keyboard";
    ASSERT_EQ(bar->activeAction(), titles[0]);
    EXPECT_NE(drawn(titles[0]), firstAlone) << "the first title does not show it is reached";
    QTest::keyClick(f.windowHandle(), Qt::Key_Right);
    ASSERT_TRUE(QTest::qWaitFor([&] { return bar->activeAction() == titles[1]; }, 60000));
    EXPECT_EQ(drawn(titles[0]), firstAlone) << "the title left behind still looks reached";
    EXPECT_NE(drawn(titles[1]), secondAlone) << "the next title does not show it is reached";
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "a menu opened before Return";
    QTest::keyClick(f.windowHandle(), Qt::Key_Escape);
}

// "»" shows the hidden options and then goes: the options stay for the
// rest of the run. The macro buttons are never among them, and the word box
// keeps room for a word whatever the window's width.
TEST_F(MainFormTest, CustomizeButtonShowsTheHiddenOptionsAndGoes)
{
    // The narrowest window the program is made for.
    const int width = 1024;
    TMainForm& f = Make();
    f.m_first_activation = false; // no start-up dialog when the events below run
    f.resize(width, 700);
    f.show();
    QToolButton* customize = f.m_aqatb_customize;
    ASSERT_NE(customize, nullptr);
    EXPECT_TRUE(customize->isVisible());
    EXPECT_EQ(customize->toolTip(), QStringLiteral("Click here for more options."));
    const std::vector<QWidget*> hidden = { f.m_tb_font_size_selector, f.m_lb_font_size, f.m_ed_word_min,
        f.m_lb_min_word_size, f.m_ed_word_max, f.m_lb_max_word_size, f.m_cs_btn_letters_2,
        f.m_cs_btn_pattern_letters_2, f.m_cs_btn_except_letters_2, f.m_cs_btn_silent_letters_2,
        f.m_cs_btn_hint_letters_2, f.m_cs_btn_schwa_letters_2 };
    const std::vector<QWidget*> macro = { f.m_btn_record, f.BitBtn2, f.BitBtn3 };
    for (QWidget* w : hidden)
        EXPECT_FALSE(w->isVisible()) << w->objectName().toStdString();

    f.m_ed_word->setText("interesting");
    QTest::mouseClick(customize, Qt::LeftButton);
    // The bar lays its row out again from posted layout requests.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    for (QWidget* w : hidden) {
        EXPECT_TRUE(w->isVisible()) << w->objectName().toStdString();
        EXPECT_TRUE(f.m_aqatb_top_menu_bar->isAncestorOf(w)) << w->objectName().toStdString();
    }
    for (QWidget* w : macro)
        EXPECT_FALSE(w->isVisible()) << w->objectName().toStdString();
    EXPECT_FALSE(customize->isVisible()) << "the button that offered the options stays";
    EXPECT_TRUE(f.m_ed_word->isVisible());
    EXPECT_GE(f.m_ed_word->width(), f.m_ed_word->fontMetrics().horizontalAdvance("interesting"))
        << "the word box shrank";
    EXPECT_LE(f.width(), width) << "the options widened the window";

    // Asked again (the command has no button left to come from) nothing changes.
    f.m_aqatb_top_menu_barCustomizeClick();
    for (QWidget* w : hidden)
        EXPECT_TRUE(w->isVisible()) << w->objectName().toStdString();
    EXPECT_FALSE(customize->isVisible());
}

// GIVEN the window at the sizes the program is made for, with the learning
// list's note beside the word WHEN a list plays a usual word THEN the label
// beside the word box shows it whole; a word longer than the row has room
// for never widens the window nor pushes the word box away, also with the
// hidden options shown.
TEST_F(MainFormTest, TheWordAListPlaysIsReadWholeBesideTheWordBox)
{
    TMainForm& f = Make();
    f.m_first_activation = false;
    f.show();
    // Activated, the window fits itself to the screen: the sizes come after.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f, 30000));
    QLabel* label = f.m_pl_current_word;
    ASSERT_NE(label, nullptr);
    const auto settle = [] {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    };
    const auto shows = [&](const QString& word) {
        label->setText(word);
        settle();
        return label->contentsRect().width() >= label->fontMetrics().horizontalAdvance(word);
    };
    const QSize sizes[] = { { 1024, 700 }, { 1366, 768 } };
    // The options, once shown, stay: every size without them first.
    for (bool options : { false, true }) {
        SCOPED_TRACE(options ? "options shown" : "options hidden");
        if (options)
            f.m_aqatb_customize->click();
        for (const QSize& size : sizes) {
            SCOPED_TRACE(std::to_string(size.width()) + " pixels wide");
            f.resize(size);
            f.m_lbl_add_info->setText(QStringLiteral("is not in the learning list"));
            settle();
            if (!options) {
                for (const char* word : { "sheep", "thought", "pronunciation" })
                    EXPECT_TRUE(shows(QString::fromLatin1(word))) << word << " is cut";
            }
            shows(QStringLiteral("antidisestablishmentarianism-and-more-of-it"));
            EXPECT_LE(f.width(), size.width()) << "the word widened the window";
            EXPECT_TRUE(f.m_ed_word->isVisible());
            EXPECT_GE(f.m_ed_word->width(), f.m_ed_word->fontMetrics().horizontalAdvance("interesting"));
            EXPECT_TRUE(label->isVisible());
        }
    }
}

TEST_F(MainFormTest, TouchKeyboardTypesIntoTheWordBox)
{
    TMainForm& f = Make();
    f.resize(1028, 780);
    f.show();
    f.m_act_window_keyboard->trigger();
    ASSERT_TRUE(f.AOP_Keyboards->isAncestorOf(f.AdvTouchKeyboard1));
    // The learner was typing elsewhere: the keyboard's keys still reach the word box.
    f.m_rich_edit_text->setFocus();
    for (const char* key : { "c", "a", "t", "Backspace", "r", "'", "s" }) {
        QToolButton* button = f.AdvTouchKeyboard1->Key(QString::fromLatin1(key));
        ASSERT_TRUE(button) << key;
        EXPECT_EQ(button->focusPolicy(), Qt::NoFocus);
        button->click();
    }
    EXPECT_EQ(f.m_ed_word->text(), QStringLiteral("car's"));
    EXPECT_EQ(f.focusWidget(), f.m_ed_word);
    EXPECT_FALSE(f.m_rich_edit_text->toPlainText().contains(QStringLiteral("car")));
}

namespace {

// Waits until the macro has been played (a few seconds at most).
bool WaitForPlayback(MacroRecorder* recorder)
{
    QSignalSpy done(recorder, &MacroRecorder::playbackFinished);
    return !recorder->IsPlaying() || done.wait(60000);
}

QPoint TabCentre(QTabWidget* pager, QWidget* page, QWidget* window)
{
    QTabBar* bar = pager->tabBar();
    return bar->mapTo(window, bar->tabRect(pager->indexOf(page)).center());
}

} // namespace

// A window the learner "Ann" has logged in to, on the screen: a macro plays
// into a started window.
class MacroTest : public MainFormTest {
protected:
    TMainForm& ShownAfterLogIn()
    {
        Make();
        StartUp(QStringLiteral("Ann"));
        form->resize(1028, 780);
        form->show();
        form->activateWindow();
        return *form;
    }
};

TEST_F(MacroTest, RecordsTheLearnersClicksAndKeysAndPlaysThemBack)
{
    TMainForm& f = ShownAfterLogIn();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f, 30000));
    QWindow* window = f.windowHandle();
    ASSERT_TRUE(window);

    // GIVEN a recording WHEN the learner clicks the Consonants tab and types a word THEN both are recorded.
    f.m_btn_recordClick();
    EXPECT_TRUE(f.MacroRecorder1->IsRecording());
    QTest::mouseClick(window, Qt::LeftButton, {}, TabCentre(f.MainPageControl, f.m_tb_consonants, &f));
    EXPECT_EQ(f.MainPageControl->currentWidget(), f.m_tb_consonants);
    f.m_ed_word->setFocus();
    for (char c : { 'b', 'e', 'd' })
        QTest::keyClick(window, c);
    EXPECT_EQ(f.m_ed_word->text(), QStringLiteral("bed"));
    f.BitBtn2Click();
    EXPECT_FALSE(f.MacroRecorder1->IsRecording());

    const auto saved = sonorith::LoadMacroFile(folder.file("sample.mac"));
    ASSERT_TRUE(saved.ok) << saved.error;
    int presses = 0, keys = 0;
    for (const auto& e : saved.events) {
        EXPECT_EQ(e.window, "MainForm");
        presses += e.kind == sonorith::MacroEvent::Kind::MousePress;
        keys += e.kind == sonorith::MacroEvent::Kind::KeyPress;
    }
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(keys, 3);

    // WHEN it is played back over a reset window THEN the tab changes and the word is typed again.
    f.MainPageControl->setCurrentWidget(f.m_tb_vowels);
    f.m_ed_word->clear();
    f.m_ed_word->setFocus();
    Messages().clear();
    f.BitBtn3Click();
    EXPECT_TRUE(Messages().empty());
    ASSERT_TRUE(WaitForPlayback(f.MacroRecorder1));
    QCoreApplication::processEvents();
    EXPECT_EQ(f.MainPageControl->currentWidget(), f.m_tb_consonants);
    EXPECT_EQ(f.m_ed_word->text(), QStringLiteral("bed"));
}

TEST_F(MacroTest, DamagedOrForeignFileIsReportedOrSkipped)
{
    TMainForm& f = ShownAfterLogIn();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f, 30000));

    // Nothing recorded yet, then a damaged file: each is said in an "Error" box and nothing plays.
    for (const std::string& content :
        { std::string(), std::string("Sonorith macro 1\n0 press MainForm 10 x\n"),
            std::string("\x7f"
                        "ELF\x02\x01\x01",
                7) }) {
        if (!content.empty())
            folder.write("sample.mac", content);
        Messages().clear();
        f.BitBtn3Click();
        ASSERT_EQ(Messages().size(), 1u);
        EXPECT_EQ(Messages()[0].caption, QStringLiteral("Error"));
        EXPECT_FALSE(f.MacroRecorder1->IsPlaying());
    }

    // Events for windows the program does not have open are skipped; the rest still plays.
    folder.write("sample.mac",
        "Sonorith macro 1\n"
        "0 keydown SomeOtherProgram 65 0 0 a\n"
        "0 keydown MainForm 88 0 0 x\n"
        "0 keyup MainForm 88 0 0 x\n");
    f.m_ed_word->clear();
    f.m_ed_word->setFocus();
    Messages().clear();
    f.BitBtn3Click();
    ASSERT_TRUE(WaitForPlayback(f.MacroRecorder1));
    QCoreApplication::processEvents();
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(f.m_ed_word->text(), QStringLiteral("x"));
}

TEST_F(MacroTest, FileThatCannotBeSavedIsReported)
{
    TMainForm& f = Make();
    f.m_program_folder = folder.file("no/such/folder");
    f.m_btn_recordClick();
    Messages().clear();
    f.BitBtn2Click();
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0].caption, QStringLiteral("Error"));
}

namespace {

// Shows the window as a keyboard-only learner meets it after the log-in.
bool ShowActive(TMainForm& f)
{
    f.m_first_activation = false;
    f.resize(1200, 900);
    f.show();
    QApplication::setActiveWindow(&f);
    return QTest::qWaitForWindowActive(&f);
}

std::vector<QWidget*> ShownPages(QTabWidget* pager)
{
    std::vector<QWidget*> pages;
    for (int i = 0; i < pager->count(); ++i)
        if (pager->isTabVisible(i))
            pages.push_back(pager->widget(i));
    return pages;
}

} // namespace

// GIVEN the main window WHEN the learner presses Alt with each title's
// underlined letter THEN every title of the menu bar has a letter of its own
// and its menu opens by it.
TEST_F(MainFormTest, EveryMenuTitleOpensByItsOwnAltLetter)
{
    TMainForm& f = Make();
    if (!ShowActive(f))
        GTEST_SKIP() << "this platform gives no window the focus";
    QSet<QString> letters;
    for (QAction* title : f.menuBar()->actions()) {
        if (!title->isVisible() || !title->menu())
            continue;
        SCOPED_TRACE(title->text().toStdString());
        const QKeySequence letter = QKeySequence::mnemonic(title->text());
        ASSERT_FALSE(letter.isEmpty()) << "no Alt letter";
        EXPECT_FALSE(letters.contains(letter.toString())) << "the letter of another title";
        letters.insert(letter.toString());
        f.m_ed_word->setFocus();
        QTest::keyClick(f.windowHandle(), letter[0].key(), Qt::AltModifier);
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return QApplication::activePopupWidget() == title->menu(); }, 30000));
        if (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
        ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() == nullptr; }, 30000));
    }
}

// GIVEN the practice mode (the step-by-step page's tab hidden) WHEN the
// learner presses Ctrl+Tab from the word box, from a box on a page, and in
// the browser pages' tabs, then Ctrl+Shift+Tab THEN every shown page of that
// pager comes in turn, and only shown ones; a focus left on a page that went
// goes to the tabs, where the next key goes on.
TEST_F(MainFormTest, CtrlTabGoesThroughEveryShownPage)
{
    TMainForm& f = Make();
    if (!ShowActive(f))
        GTEST_SKIP() << "this platform gives no window the focus";
    f.m_act_practice_mode->trigger();
    const struct {
        const char* from;
        QTabWidget* pager;
        QWidget* focus;
        QWidget* page; // made current first
        bool back;
    } cases[] = {
        { "the word box", f.MainPageControl, f.m_ed_word, f.m_tb_vowels, false },
        { "a box on the Rules page", f.MainPageControl, f.m_cb_silent_letter, f.m_tb_simple_rules, false },
        { "the word box, backwards", f.MainPageControl, f.m_ed_word, f.m_tb_find, true },
        { "the browser pages' tabs", f.m_pg_web_browsers, f.m_pg_web_browsers->tabBar(), nullptr, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from);
        const std::vector<QWidget*> shown = ShownPages(c.pager);
        ASSERT_GE(shown.size(), 2u);
        if (c.page)
            c.pager->setCurrentWidget(c.page);
        c.focus->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(QTest::qWaitFor([&] { return c.focus->hasFocus(); }, 30000));
        std::vector<QWidget*> visited;
        for (std::size_t i = 0; i < shown.size(); ++i) {
            QWidget* focus = QApplication::focusWidget();
            ASSERT_NE(focus, nullptr) << "the focus was lost";
            ASSERT_TRUE(focus->isVisible()) << "the focus stayed on a page that went";
            if (c.back)
                QTest::keyClick(focus, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
            else
                QTest::keyClick(focus, Qt::Key_Tab, Qt::ControlModifier);
            visited.push_back(c.pager->currentWidget());
        }
        // The pages in their order from the one after (before) the first,
        // ending where the learner began.
        std::vector<QWidget*> expected;
        const auto start = std::find(shown.begin(), shown.end(), visited.back());
        ASSERT_NE(start, shown.end()) << "a hidden page was shown";
        const std::size_t first = std::size_t(start - shown.begin());
        for (std::size_t i = 1; i <= shown.size(); ++i)
            expected.push_back(
                shown[c.back ? (first + shown.size() * 2 - i) % shown.size() : (first + i) % shown.size()]);
        EXPECT_EQ(visited, expected);
        EXPECT_TRUE(c.focus == f.m_ed_word ? f.m_ed_word->hasFocus() : c.pager->tabBar()->hasFocus())
            << "the focus is not where the learner sees it";
    }
    EXPECT_TRUE(Messages().empty());
}

// GIVEN the Vowels page WHEN the learner opens View by Alt+V, goes down to
// "Transcript" and presses Return THEN the Transcript page shows with its
// text box ready for typing.
TEST_F(MainFormTest, TheTranscriptPageIsReachedFromTheViewMenu)
{
    TMainForm& f = Make();
    if (!ShowActive(f))
        GTEST_SKIP() << "this platform gives no window the focus";
    f.MainPageControl->setCurrentWidget(f.m_tb_vowels);
    auto* item = f.findChild<QAction*>(QStringLiteral("m_act_view_transcript"));
    ASSERT_NE(item, nullptr);
    f.m_ed_word->setFocus();
    QTest::keyClick(f.windowHandle(), Qt::Key_V, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }, 30000));
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(menu->actions().contains(item)) << "not in the View menu";
    if (QApplication::focusWidget() != menu)
        menu->setFocus(Qt::PopupFocusReason);
    for (int i = 0; i < 40 && menu->activeAction() != item; ++i)
        QTest::keyClick(menu->windowHandle(), Qt::Key_Down);
    ASSERT_EQ(menu->activeAction(), item);
    EXPECT_EQ(item->text(), QStringLiteral("Transcript"));
    QTest::keyClick(menu->windowHandle(), Qt::Key_Return);
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return f.MainPageControl->currentWidget() == f.m_ts_transcript; }, 30000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return f.m_rich_edit_text->hasFocus(); }, 30000));
    EXPECT_TRUE(Messages().empty());
}

// GIVEN a pager's tabs with the focus (where Ctrl+Tab leaves it) WHEN the
// learner presses Tab THEN the focus goes into the page shown: on the sound
// pages to the chart's first panel.
TEST_F(MainFormTest, TabOnAPagersTabsGoesIntoThePageShown)
{
    TMainForm& f = Make();
    if (!ShowActive(f))
        GTEST_SKIP() << "this platform gives no window the focus";
    const struct {
        QTabWidget* pager;
        QWidget* page;
        QWidget* first; // nullptr: any control of the page
    } cases[] = {
        { f.MainPageControl, f.m_tb_alphabets, f.m_letter_panels[0] },
        { f.MainPageControl, f.m_tb_vowels, f.m_vowel_panels[0] },
        { f.MainPageControl, f.m_tb_consonants, f.m_consonant_panels[0] },
        { f.MainPageControl, f.m_tb_simple_rules, nullptr },
        { f.MainPageControl, f.m_ts_transcript, nullptr },
        { f.m_pc_word_list, f.m_ts_word_list, nullptr },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page->objectName().toStdString());
        c.pager->setCurrentWidget(c.page);
        c.pager->tabBar()->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(QTest::qWaitFor([&] { return c.pager->tabBar()->hasFocus(); }, 30000));
        QTest::keyClick(c.pager->tabBar(), Qt::Key_Tab);
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        EXPECT_TRUE(c.page->isAncestorOf(focus))
            << focus->objectName().toStdString() << " is not on the page";
        if (c.first)
            EXPECT_EQ(focus, c.first);
    }
}
