// The main window on a small screen, and what stands over it: the pages the
// Window menu opens, the Assistant and the mini word window, and Esc.
#include "support/MainFormFixture.h"

#include "gui/widgets/AlertWindow.h"
#include "gui/widgets/WordsListBox.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QScrollArea>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

namespace {

QRect GlobalRect(const QWidget* w) { return QRect(w->mapToGlobal(QPoint(0, 0)), w->size()); }

std::vector<QToolBar*> ShownToolBars(TMainForm& f)
{
    std::vector<QToolBar*> bars;
    for (QToolBar* bar : f.findChildren<QToolBar*>())
        if (bar->isVisible() && bar->parentWidget() == &f)
            bars.push_back(bar);
    return bars;
}

} // namespace

// GIVEN a learner's window WHEN the Window menu opens the web browser and a
// page is typed into it THEN the main pages stay on screen above it and the
// title never ends in an empty page name.
TEST_F(MainFormTest, TheWindowMenusWebBrowserKeepsTheMainPagesAndNamesNoEmptyPage)
{
    folder.write("site/Links/help.php", "<html><head><title>Help</title></head><body><p>help</p></body></html>");
    TMainForm& f = Make();
    StartUp("ann");
    f.resize(1024, 700);
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    ASSERT_GT(f.m_sp_top_down->sizes().value(0), 1);

    f.m_act_window_web_browser->trigger();
    ASSERT_EQ(f.m_pg_web_browsers->currentWidget(), f.m_tb_study_English_online);
    EXPECT_GT(f.m_sp_top_down->sizes().value(0), f.MainPageControl->tabBar()->height())
        << "the main pages vanished";
    EXPECT_TRUE(f.m_tb_vowels->isVisible() || f.MainPageControl->currentWidget()->isVisible());
    EXPECT_TRUE(f.MainPageControl->tabBar()->isVisible());

    std::vector<QString> titles;
    QObject::connect(&f, &QWidget::windowTitleChanged, [&](const QString& title) { titles.push_back(title); });
    f.m_IEAddress->setEditText(QStringLiteral("sonorith://site/Links/help.php"));
    f.m_sb_goClick();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !f.m_address_navigation; }, 120000));
    for (const QString& title : titles)
        EXPECT_FALSE(title.trimmed().endsWith(QLatin1Char('-'))) << title.toStdString();
}

// GIVEN the Assistant and the mini word window on a window that fills a
// small screen WHEN they show THEN they leave the tool bars free; Esc closes
// them one at a time, and closing the mini window brings no box.
TEST_F(MainFormTest, TheFloatingWindowsLeaveTheToolBarsFreeAndGoWithEsc)
{
    TMainForm& f = Make();
    StartUp("ann");
    const QRect screen = f.screen()->availableGeometry();
    f.setGeometry(QRect(screen.topLeft(), QSize(1024, 576)));
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    QApplication::setActiveWindow(&f);
    const std::vector<QToolBar*> bars = ShownToolBars(f);
    ASSERT_FALSE(bars.empty());

    f.SetShowAssistant(true);
    f.ShowAssistantAlert();
    f.m_cb_show_sr_floating_window->setChecked(true);
    f.ShowMiniWordWindow();
    for (AlertWindow* alert : { f.m_aaw_init_msg, f.m_aaw_show_word }) {
        SCOPED_TRACE(alert->objectName().toStdString());
        ASSERT_TRUE(alert->isVisible());
        for (QToolBar* bar : bars)
            EXPECT_FALSE(alert->frameGeometry().intersects(GlobalRect(bar)))
                << "covers " << bar->objectName().toStdString();
    }

    Messages().clear();
    QTest::keyClick(&f, Qt::Key_Escape);
    EXPECT_FALSE(f.m_aaw_init_msg->isVisible()) << "Esc closes the Assistant";
    EXPECT_TRUE(f.m_aaw_show_word->isVisible()) << "one window per Esc";
    QTest::keyClick(&f, Qt::Key_Escape);
    EXPECT_FALSE(f.m_aaw_show_word->isVisible());
    EXPECT_FALSE(f.m_cb_show_sr_floating_window->isChecked());
    EXPECT_TRUE(Messages().empty()) << Messages().front().text.toStdString();

    // The close button of the mini window brings no box either.
    f.m_cb_show_sr_floating_window->setChecked(true);
    f.ShowMiniWordWindow();
    ASSERT_TRUE(f.m_aaw_show_word->isVisible());
    f.m_aaw_show_word->findChild<QToolButton*>(QStringLiteral("closeButton"))->click();
    EXPECT_FALSE(f.m_aaw_show_word->isVisible());
    EXPECT_TRUE(Messages().empty()) << Messages().front().text.toStdString();
}

// GIVEN words playing WHEN the learner closes a menu with Esc and presses
// Esc once more THEN that Esc only ends the menu mode and the words go on;
// the next one stops them.
TEST_F(MainFormTest, OneEscTooManyAfterAMenuLeavesTheWordsPlaying)
{
    TMainForm& f = Make();
    TWordsListBox* alphabet = f.m_lb_alphabet;
    alphabet->AddWord("apple.wav", "", false, false);
    alphabet->SetItemIndex(0);
    f.m_first_activation = false;
    f.MainPageControl->setCurrentWidget(f.m_tb_alphabets);
    f.show();
    alphabet->setFocus();
    QApplication::setActiveWindow(&f);
    ASSERT_TRUE(QTest::qWaitFor([&] { return alphabet->hasFocus(); }, 30000));

    QTest::keyClick(alphabet, Qt::Key_F6);
    ASSERT_TRUE(alphabet->IsPlayingWords());
    f.m_pm_auto_play->popup(f.mapToGlobal(QPoint(40, 40)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.m_pm_auto_play->isVisible(); }, 30000));
    QTest::keyClick(f.m_pm_auto_play, Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !f.m_pm_auto_play->isVisible(); }, 30000));
    alphabet->setFocus();

    QTest::keyClick(alphabet, Qt::Key_Escape);
    EXPECT_TRUE(alphabet->IsPlayingWords()) << "the Esc after the menu stopped the words";
    QTest::keyClick(alphabet, Qt::Key_Escape);
    EXPECT_FALSE(alphabet->IsPlayingWords());
}

namespace {

struct SmallScreen {
    const char* name;
    QSize size;
};

void PrintTo(const SmallScreen& screen, std::ostream* os)
{
    *os << screen.name;
}

class SmallScreenTest : public MainFormTest, public ::testing::WithParamInterface<SmallScreen> { };

} // namespace

// GIVEN a small screen WHEN the learner's window fills it THEN the window
// asks for no more room, every main control lies inside the screen (or in a
// scroll area on it), and the sound charts' symbols are whole.
TEST_P(SmallScreenTest, EveryMainControlFitsTheScreen)
{
    TMainForm& f = Make();
    StartUp("ann");
    const QRect screen(QPoint(0, 0), GetParam().size);
    // The pages' share of the window follows the screen, as at a start on it.
    f.m_screen_width = screen.width();
    f.m_screen_height = screen.height();
    f.ApplyScreenPageSetUp();
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    // The test screen may be of another size: the window is given this one.
    f.setGeometry(screen);
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.geometry() == screen; }, 30000))
        << "the window would not shrink to the screen: " << f.width() << "x" << f.height();

    EXPECT_LE(f.minimumSizeHint().width(), screen.width());
    EXPECT_LE(f.minimumSizeHint().height(), screen.height());
    // A control in a scroll area counts once scrolled to, as the learner
    // scrolls; the scroll area itself must lie on the screen.
    const auto inside = [&](const QWidget* w) {
        for (QWidget* up = w->parentWidget(); up; up = up->parentWidget()) {
            if (auto* scroll = qobject_cast<QScrollArea*>(up)) {
                scroll->ensureWidgetVisible(const_cast<QWidget*>(w), 0, 0);
                QCoreApplication::processEvents();
                const QRect area(scroll->viewport()->mapTo(&f, QPoint(0, 0)), scroll->viewport()->size());
                const QRect r(w->mapTo(&f, QPoint(0, 0)), w->size());
                if (!screen.contains(area) || !area.intersects(r))
                    return false;
            }
        }
        const QRect r(w->mapTo(&f, QPoint(0, 0)), w->size());
        return w->isVisible() && !r.isEmpty() && screen.contains(r);
    };
    std::vector<const QWidget*> controls = { f.MainPageControl->tabBar(), f.m_pg_web_browsers->tabBar(),
        f.m_pc_word_list->tabBar(), f.m_pc_word_list->currentWidget(), f.m_ed_word };
    // The tool bars' last controls, or the button that offers what does not fit.
    for (QToolBar* bar : ShownToolBars(f)) {
        const QWidget* last = nullptr;
        for (QAction* a : bar->actions())
            if (QWidget* w = bar->widgetForAction(a); w && w->isVisible())
                last = w;
        if (QWidget* more = bar->findChild<QWidget*>(QStringLiteral("qt_toolbar_ext_button")); more && more->isVisible())
            last = more;
        if (last)
            controls.push_back(last);
    }
    for (const QWidget* w : controls)
        EXPECT_TRUE(inside(w)) << w->objectName().toStdString() << " " << w->metaObject()->className();

    // Each chart, with its word columns: every symbol whole and on screen.
    const auto symbolsWhole = [&](QWidget* page, auto& panels, std::vector<const QWidget*> columns) {
        f.MainPageControl->setCurrentWidget(page);
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        for (const QWidget* w : columns)
            EXPECT_TRUE(inside(w)) << w->objectName().toStdString();
        for (QWidget* panel : panels) {
            auto* label = qobject_cast<QLabel*>(panel);
            ASSERT_NE(label, nullptr);
            const QRect text = QFontMetrics(label->font()).tightBoundingRect(label->text());
            EXPECT_GE(panel->height(), text.height()) << panel->objectName().toStdString() << " cuts its symbol";
            EXPECT_GE(panel->width(), text.width()) << panel->objectName().toStdString() << " cuts its symbol";
            EXPECT_TRUE(inside(panel)) << panel->objectName().toStdString();
        }
    };
    symbolsWhole(f.m_tb_vowels, f.m_vowel_panels, { f.m_lb_vwords_1, f.m_lb_similar_vwords });
    symbolsWhole(f.m_tb_consonants, f.m_consonant_panels, { f.m_lb_cwords_1, f.m_lb_similar_cwords });
}

INSTANTIATE_TEST_SUITE_P(Screens, SmallScreenTest,
    ::testing::Values(SmallScreen { "laptop_1366x768_at_125", QSize(1024, 576) },
        SmallScreen { "netbook_1024x600_at_125", QSize(819, 480) }),
    [](const auto& info) { return std::string(info.param.name); });
