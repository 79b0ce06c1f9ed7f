// The main window on a real X display, where its page views draw through the
// graphics stack into the window's surface: whatever the learner opens, the
// screen goes on showing what the window draws.
#include "display/OnScreen.h"
#include "gui/widgets/MoviePlayer.h"

#include "support/MainFormFixture.h"

#include <QAction>
#include <QImage>
#include <QMenuBar>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

namespace {

class MainWindowOnScreen : public MainFormTest {
protected:
    void SetUp() override
    {
        if (!NoVirtualDisplay().isEmpty())
            GTEST_SKIP() << NoVirtualDisplay().toStdString();
        MainFormTest::SetUp();
    }

    // Shows the window as the program starts it, logging in as `user`.
    TMainForm& Start(const QString& user)
    {
        TMainForm& f = Make();
        QTimer enter;
        QObject::connect(&enter, &QTimer::timeout, [user] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                auto* login = qobject_cast<TFormLogin*>(w);
                if (login && login->isVisible()) {
                    login->m_ed_user_name->setText(user);
                    login->m_btn_ok->click();
                }
            }
        });
        enter.start(20);
        f.show();
        EXPECT_TRUE(QTest::qWaitFor([&] { return f.m_startup_complete && !f.m_startup_steps; }, 60000));
        enter.stop();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&f, 30000));
        return f;
    }

    // What the screen shows where `part` of the window is.
    static QImage Seen(QWidget* part)
    {
        const QRect at(part->mapToGlobal(QPoint(0, 0)), part->size());
        return part->screen()
            ->grabWindow(0, at.x(), at.y(), at.width(), at.height())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    }

    // What the window draws where `part` is, rendered apart from the screen.
    static QImage Drawn(QWidget* part)
    {
        QWidget* window = part->window();
        return window->grab(QRect(part->mapTo(window, QPoint(0, 0)), part->size()))
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    }

    // Waits until the screen shows each of `parts` as the window draws it
    // now; says which it does not.
    static std::string NotShownAsDrawn(std::initializer_list<QWidget*> parts)
    {
        std::string missing;
        // The wait's own verdict is in what it leaves missing.
        (void)QTest::qWaitFor(
            [&] {
                missing.clear();
                for (QWidget* part : parts)
                    if (Seen(part) != Drawn(part))
                        missing += (part->objectName().isEmpty()
                                           ? QString::fromLatin1(part->metaObject()->className())
                                           : part->objectName())
                                       .toStdString()
                            + " ";
                return missing.empty();
            },
            30000);
        return missing;
    }

    static void ClickTab(QTabWidget* pager, QWidget* page)
    {
        QTabBar* tabs = pager->tabBar();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(pager->indexOf(page)).center());
    }
};

} // namespace

// GIVEN the window on screen WHEN the learner opens the video page from the
// Window menu, plays a video, clicks other tabs, minimises and restores the
// window and closes the video page THEN the screen shows each change the
// window draws: the tabs, the menu bar and the page under the tabs.
TEST_F(MainWindowOnScreen, KeepsDrawingAfterTheVideoPageWasShownAndAVideoPlayed)
{
    folder.write("site/Links/start.php", "<p>Welcome</p>");
    TMainForm& f = Start(QStringLiteral("ann"));
    QTabWidget* pages = f.MainPageControl;
    QTabBar* tabs = pages->tabBar();
    ClickTab(pages, f.m_tb_find);
    const auto window = { static_cast<QWidget*>(f.menuBar()), static_cast<QWidget*>(tabs), f.m_tb_find };
    ASSERT_EQ(NotShownAsDrawn(window), "") << "before any video";

    f.m_act_window_video_player->trigger();
    ASSERT_EQ(f.m_pg_web_browsers->currentWidget(), f.m_ts_studying_video);
    const std::string video = SONORITH_MEDIA_FIXTURES "/long.avi";
    f.m_choose_media_file = [video] { return video; };
    f.m_sb_load_audio_file->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.m_movie_player->GetPos() > 1.0; }, 30000))
        << "the video did not play";

    // A click on a tab shows its page. (A window that stopped drawing fails
    // the first; the rest would only wait for it again.)
    const QImage tabsBefore = Seen(tabs);
    ClickTab(pages, f.m_tb_vowels);
    ASSERT_EQ(pages->currentWidget(), f.m_tb_vowels);
    ASSERT_EQ(NotShownAsDrawn({ tabs, f.m_tb_vowels }), "") << "after a tab click";
    EXPECT_TRUE(Seen(tabs) != tabsBefore) << "the tab click changed nothing on screen";
    ClickTab(pages, f.m_tb_find);
    EXPECT_EQ(NotShownAsDrawn(window), "") << "after a second tab click";

    // Minimised and restored, the window draws itself anew. (A window
    // manager unmaps a minimised window; without one, hiding it does the
    // same.)
    f.hide();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !f.windowHandle()->isExposed(); }, 30000));
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f, 30000));
    EXPECT_EQ(NotShownAsDrawn(window), "") << "after restoring the window";

    // Window -> Video Player again closes the page; the window goes on drawing.
    f.m_act_window_video_player->trigger();
    ClickTab(pages, f.m_tb_vowels);
    EXPECT_EQ(NotShownAsDrawn({ tabs, f.m_tb_vowels }), "") << "after closing the video page";
}
