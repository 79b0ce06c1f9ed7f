// Clicks in the current browser and on the movie player: the double click
// pauses, a single click toggles the player and offers its menu (unless the
// menu is on the right button, a link was followed or a menu was open), and
// the player resumes after a translation window when it should.
#include "gui/widgets/MoviePlayer.h"
#include "gui/widgets/WebBrowser.h"

#include "support/MainFormFixture.h"

#include <QAction>
#include <QCheckBox>
#include <QMenu>
#include <QMouseEvent>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QWebEngineView>

namespace {

std::string Clip()
{
    return std::string(SONORITH_MEDIA_FIXTURES "/clip.avi");
}

class BrowserClicksTest : public MainFormTest {
protected:
    // A shown window whose player has the clip loaded, paused where it stands.
    TMainForm& WithClip()
    {
        TMainForm& f = Make();
        f.m_first_activation = false;
        f.m_program_folder = folder.path();
        f.m_choose_media_file = [] { return std::string(); };
        f.resize(1200, 900);
        f.show();
        // Pauses add no bookmarks here: a bookmark at the same spot would stop a second pause.
        f.m_aocb_record_position->setChecked(false);
        EXPECT_TRUE(f.HandleMediaLink(Clip(), 0));
        EXPECT_TRUE(QTest::qWaitFor([&] { return !f.m_movie_player->Loading(); }, 30000));
        EXPECT_EQ(f.m_current_media_file, Clip());
        EXPECT_TRUE(QTest::qWaitFor([&] { return f.m_movie_player->IsPlaying(); }, 30000));
        return f;
    }

    // Sends one mouse event the way the window system delivers it.
    void Send(QWidget* w, QEvent::Type type, Qt::MouseButton button = Qt::LeftButton)
    {
        const QPointF at(10, 10);
        QMouseEvent e(type, at, w->mapToGlobal(at), button,
            type == QEvent::MouseButtonRelease ? Qt::NoButton : button, Qt::NoModifier);
        e.setTimestamp(m_time += 7);
        QApplication::sendEvent(w, &e);
    }

    // Waits until the click is decided: once the double-click time has
    // passed, a click without a second one is single.
    void Decided()
    {
        QTest::qWait(QApplication::doubleClickInterval() - 50);
        EXPECT_TRUE(QTest::qWaitFor([this] { return !form->m_click_timer->isActive(); }, 30000));
    }

    void SingleClick(QWidget* w)
    {
        Send(w, QEvent::MouseButtonPress);
        Send(w, QEvent::MouseButtonRelease);
        Decided();
    }

    void DoubleClick(QWidget* w)
    {
        Send(w, QEvent::MouseButtonPress);
        Send(w, QEvent::MouseButtonRelease);
        Send(w, QEvent::MouseButtonDblClick);
        Send(w, QEvent::MouseButtonRelease);
        Decided();
    }

    // Back near the start, so the short clip never reaches its end mid-case.
    void Rewind()
    {
        form->m_paused_position = 0.1;
        form->m_movie_player->SetPos(0.1);
    }

    static bool Playing(TMainForm& f) { return !f.m_sp_pause->isHidden(); }

    quint64 m_time = 1000;
};

} // namespace

TEST_F(BrowserClicksTest, ADoubleClickPausesAndASingleClickTogglesThePlayerAndOffersItsMenu)
{
    TMainForm& f = WithClip();
    ASSERT_TRUE(Playing(f));
    for (QWidget* target :
        { static_cast<QWidget*>(f.m_movie_player), static_cast<QWidget*>(f.m_current_browser) }) {
        SCOPED_TRACE(target->objectName().toStdString());
        f.m_act_switch_click->setChecked(false);
        Rewind();
        if (!Playing(f))
            f.m_sp_playClick();

        // A double click pauses; no menu follows it.
        DoubleClick(target);
        EXPECT_TRUE(f.m_double_click_seen);
        EXPECT_FALSE(Playing(f));
        EXPECT_FALSE(f.m_pm_browser_right_click->isVisible());

        // A single click resumes and offers the player's menu.
        SingleClick(target);
        EXPECT_TRUE(Playing(f));
        EXPECT_TRUE(f.m_pm_browser_right_click->isVisible());
        EXPECT_TRUE(f.m_popup_menu_open);
        f.m_pm_browser_right_click->close();

        // The next click only closes that menu.
        SingleClick(target);
        EXPECT_TRUE(Playing(f));
        EXPECT_FALSE(f.m_popup_menu_open);
        EXPECT_FALSE(f.m_pm_browser_right_click->isVisible());

        // Now it pauses again.
        SingleClick(target);
        EXPECT_FALSE(Playing(f));
        f.m_pm_browser_right_click->close();
        f.m_popup_menu_open = false;
    }
}

TEST_F(BrowserClicksTest, ASingleClickLeavesThePlayerAloneWhenItFollowedALinkOrTheMenuIsOnTheRightButton)
{
    TMainForm& f = WithClip();
    QWidget* player = f.m_movie_player;
    const struct {
        const char* what;
        bool rightButtonMenu;
        bool linkClicked;
        bool skipNext;
        bool autoPause;
        bool toggles;
        bool menu;
    } cases[] = {
        { "menu on the right button", true, false, false, true, false, false },
        { "a followed link", false, true, false, true, false, false },
        { "the word menu's closing click", false, false, true, true, false, false },
        { "no pause on clicks", false, false, false, false, false, true },
        { "a plain click", false, false, false, true, true, true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Rewind();
        if (!Playing(f))
            f.m_sp_playClick();
        f.m_act_switch_click->setChecked(c.rightButtonMenu);
        f.m_cb_auto_pause->setChecked(c.autoPause);
        f.m_skip_next_click = c.skipNext;
        Send(player, QEvent::MouseButtonPress);
        f.m_link_clicked = c.linkClicked; // a link seen between the button's going down and up
        Send(player, QEvent::MouseButtonRelease);
        Decided();
        EXPECT_EQ(!Playing(f), c.toggles);
        EXPECT_EQ(f.m_pm_browser_right_click->isVisible(), c.menu);
        EXPECT_FALSE(f.m_link_clicked);
        EXPECT_FALSE(f.m_skip_next_click);
        f.m_pm_browser_right_click->close();
        f.m_popup_menu_open = false;
    }
    // Without "Pause When Double Click" a double click leaves the player playing.
    f.m_act_switch_click->setChecked(true);
    f.m_cb_auto_pause->setChecked(false);
    if (!Playing(f))
        f.m_sp_playClick();
    DoubleClick(player);
    EXPECT_TRUE(Playing(f));
}

TEST_F(BrowserClicksTest, ClicksElsewhereAndWithoutMediaChangeNothing)
{
    TMainForm& f = Make();
    f.m_first_activation = false;
    f.show();
    f.m_act_switch_click->setChecked(false);
    // No media loaded: a click in the page offers no player menu.
    SingleClick(f.m_current_browser);
    EXPECT_FALSE(f.m_pm_browser_right_click->isVisible());
    EXPECT_TRUE(f.m_sp_pause->isHidden());
    // A click outside the page and the player is no click of theirs.
    f.m_link_clicked = true;
    SingleClick(f.m_ed_word);
    EXPECT_TRUE(f.m_link_clicked);
    EXPECT_FALSE(f.m_pm_browser_right_click->isVisible());

    // A right click in the page shows the program's menu, never the browser's own.
    for (sonorith::WebBrowser* b : { f.m_browser_tutorial_online, f.m_web_browser })
        EXPECT_EQ(b->View()->contextMenuPolicy(), Qt::NoContextMenu) << b->objectName().toStdString();
    f.m_act_switch_click->setChecked(true);
    Send(f.m_current_browser, QEvent::MouseButtonPress, Qt::RightButton);
    EXPECT_TRUE(f.m_pm_browser_right_click->isVisible());
    f.m_pm_browser_right_click->close();
}

TEST_F(BrowserClicksTest, ThePlayerResumesAfterATranslationWindowOnlyInsideItsMedia)
{
    TMainForm& f = WithClip();
    f.m_show_page_dialog = [](TDownloadingSoundForm&) {};
    const double length = f.m_movie_player->Duration();
    ASSERT_GT(length, 2.0);
    const struct {
        const char* what;
        double position;
        bool resumeBox;
        bool resumes;
    } cases[] = {
        { "inside the media", 1.0, true, true },
        { "at its start", 0.0, true, false },
        { "at its end", length, true, false },
        { "resume switched off", 1.0, false, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (!Playing(f))
            f.m_sp_playClick();
        f.m_movie_player->SetPos(c.position);
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return std::abs(f.m_movie_player->GetPos() - c.position) < 0.2; }, 30000));
        f.m_sp_pauseClick();
        f.m_movie_player->SetPos(c.position);
        ASSERT_FALSE(Playing(f));
        f.m_cb_auto_resume->setChecked(c.resumeBox);
        f.m_ed_word->setText(QStringLiteral("cat"));
        f.TranslateItClick(f.m_mi_define[1]);
        EXPECT_EQ(Playing(f), c.resumes);
    }
    // The search of the web resumes as well.
    f.m_cb_auto_resume->setChecked(true);
    f.m_sp_playClick();
    f.m_movie_player->SetPos(1.0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return std::abs(f.m_movie_player->GetPos() - 1.0) < 0.2; }, 30000));
    f.m_sp_pauseClick();
    f.TranslateItClick(f.m_mi_search_web);
    EXPECT_TRUE(Playing(f));
    // The search opens in the web-browser page, its tab shown although it starts hidden.
    EXPECT_EQ(f.m_pg_web_browsers->currentWidget(), f.m_tb_study_English_online);
    EXPECT_TRUE(f.m_pg_web_browsers->isTabVisible(f.m_pg_web_browsers->indexOf(f.m_tb_study_English_online)));
}
