/*
 * Drives the main window's requests to the program's site and checks what reaches the request
 * window or the message list. CatchRequestWindow queues a poll before the action that opens the
 * modal request window, records that window's title and browser address, and closes it; the shared
 * string it returns stays empty when no window is caught. Load navigates an embedded browser and
 * waits for loadFinished. The tests cover sentence submission with its 255-character limit, online
 * help for the last right-clicked control, and bookmarking the shown page with its own title.
 */
#include "support/MainFormFixture.h"

#include "gui/dialogs/DownloadingSoundForm.h"
#include "gui/widgets/WebBrowser.h"

#include <QComboBox>
#include <QContextMenuEvent>
#include <QSignalSpy>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <QTabWidget>
#include <QTextEdit>
#include <functional>

namespace {

// The address the next request window was opened at (closed at once). A
// window that opens from a later callback is waited for when asked.
std::shared_ptr<QString> CatchRequestWindow(bool opensLater = false)
{
    // Shared with the poll so the caller reads the result after the window has been caught; it
    // stays empty if none is.
    auto address = std::make_shared<QString>();
    // The window's browser has its address once the page starts loading.
    auto poll = std::make_shared<std::function<void(int)>>();
    *poll = [address, poll, opensLater](int triesLeft) {
        // Looked up on each try, since with opensLater the window may appear only after a later
        // callback.
        auto* window = qobject_cast<TDownloadingSoundForm*>(QApplication::activeModalWidget());
        // Without opensLater, no window at the first try ends the poll and leaves the address
        // empty.
        if (!window && !opensLater)
            return;
        const QString url = window ? window->m_browser_sound_center->LocationURL() : QString();
        // Retries every 20 ms, up to 250 times (about five seconds); once tries run out, a window
        // is recorded even with an empty address.
        if (url.isEmpty() && triesLeft > 0) {
            // The timer's lambda copies the shared pointer, so the poll outlives this call between
            // tries.
            QTimer::singleShot(20, [poll, triesLeft] { (*poll)(triesLeft - 1); });
            return;
        }
        // With opensLater and still no window after every try, nothing is recorded.
        if (!window)
            return;
        *address = window->windowTitle() + QLatin1Char('|') + url;
        // Closing the modal window returns control to the command that opened it.
        window->close();
    };
    // Queued before the caller's action, so the first try runs once that action spins an event
    // loop, such as the modal window's.
    QTimer::singleShot(0, [poll] { (*poll)(250); });
    return address;
}

// Loads a page and waits until it has finished.
void Load(sonorith::WebBrowser* browser, const QString& address)
{
    // The spy is attached before navigating so that the signal from a fast load is not missed.
    QSignalSpy done(browser->View()->page(), &QWebEnginePage::loadFinished);
    browser->Navigate(address);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !done.isEmpty(); }, 30000)) << address.toStdString();
}

} // namespace

using SiteRequestsWindowTest = MainFormTest;

TEST_F(SiteRequestsWindowTest, SentencesUpTo255CharactersAreSentEncoded)
{
    TMainForm& f = Make();
    f.SetUserName("ann");
    // 13 characters plus 242 letters make exactly 255; the ampersand, question mark and spaces
    // exercise the percent encoding.
    const QString sentence = QStringLiteral("Rock & roll? ") + QString(242, QLatin1Char('a'));
    ASSERT_EQ(sentence.size(), 255);
    f.m_rich_edit_text->setPlainText(sentence);
    const auto sent = CatchRequestWindow();
    f.m_atb_submit_sentenceClick();
    EXPECT_EQ(sent->toStdString(),
        "Bookmarking your page|sonorith://site/Links/submit_sentence.php?name=ann&url=none&sentence="
        "Rock%20%26%20roll%3F%20"
            + std::string(242, 'a'));
    // An accepted sentence raises no message.
    EXPECT_TRUE(Messages().empty());

    f.m_rich_edit_text->setPlainText(sentence + QLatin1Char('!'));
    const auto refused = CatchRequestWindow();
    f.m_atb_submit_sentenceClick();
    // A refused sentence opens no request window; its message names both the limit and the actual
    // length.
    EXPECT_TRUE(refused->isEmpty());
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0].caption, QStringLiteral("Text Too Long"));
    EXPECT_EQ(Messages()[0].text,
        QStringLiteral("The maximum text length is 255 characters, but it is 256 characters long."));

    // A selection in a page is held to the same limit.
    Messages().clear();
    // 256 characters, one over the limit, through the save-selected-text path.
    f.m_selected_text = std::string(256, 'b');
    f.m_mi_save_selected_textClick();
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0].caption, QStringLiteral("Text Too Long"));
}

TEST_F(SiteRequestsWindowTest, OnlineHelpIsAboutTheControlRightClickedLast)
{
    TMainForm& f = Make();
    // Before any right-click: the last speed button's name (none at start).
    f.m_menu_online_helpClick();
    EXPECT_EQ(f.m_pg_web_browsers->currentWidget(), f.m_ts_online_tutorial);
    EXPECT_EQ(
        f.m_browser_tutorial_online->LocationURL().toStdString(), "sonorith://site/help_index.php?help=");

    QWidget* panel = f.m_letter_panels[16];
    ASSERT_NE(panel, nullptr);
    // A synthetic right-click at the panel's point (2, 2); the help address then ends with the
    // panel's object name.
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(2, 2), panel->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(panel, &event);
    f.m_menu_online_helpClick();
    EXPECT_EQ(f.m_browser_tutorial_online->LocationURL().toStdString(),
        "sonorith://site/help_index.php?help=" + panel->objectName().toStdString());
}

TEST_F(SiteRequestsWindowTest, BookmarkSendsThePageShownWithItsOwnTitleEncoded)
{
    // Pages served from the test folder: one with an escaped title, one with none, and the
    // bookmark page the request window loads.
    folder.write("site/Links/lesson.php",
        "<html><head><title>Vowels &amp; more</title></head><body>lesson</body></html>");
    folder.write("site/Links/untitled.php", "<html><body>no title</body></html>");
    folder.write("site/Links/bookmark.php", "<html><body>Saved.</body></html>");
    TMainForm& f = Make();
    f.SetUserName("ann");
    sonorith::WebBrowser::SetSiteFolder(folder.file("site"));
    struct Case {
        const char* page;
        const char* address; // as the address box shows it
        const char* request;
    };
    // The title's &amp; arrives as & and is sent as %26, spaces as %20; every reserved character
    // of the url is percent-encoded.
    const Case cases[] = {
        { "sonorith://site/Links/lesson.php", "http://example.org/a?b=1&c=2",
            "sonorith://site/Links/bookmark.php?name=ann&url=http%3A%2F%2Fexample.org%2Fa%3Fb%3D1%26c%3D2"
            "&title=Vowels%20%26%20more" },
        // A page without a title sends an empty title, not its address.
        { "sonorith://site/Links/untitled.php", "sonorith://site/Links/untitled.php",
            "sonorith://site/Links/bookmark.php?name=ann&url=sonorith%3A%2F%2Fsite%2FLinks%2Funtitled.php"
            "&title=" },
    };
    for (const Case& c : cases) {
        f.m_ad_filter.m_allow_navigation = true; // as after the learner's click
        Load(f.m_browser_study_online, QString::fromLatin1(c.page));
        ASSERT_EQ(f.m_browser_study_online->LocationURL(), QString::fromLatin1(c.page));
        // The request takes its url from the address box, not the loaded page: the first case
        // sends the example address although lesson.php is shown.
        f.m_IEAddress->setEditText(QString::fromLatin1(c.address));
        // The request window here opens from a later callback, so the poll keeps waiting for it.
        const auto sent = CatchRequestWindow(true);
        f.m_atb_bookmarkClick();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !sent->isEmpty(); }, 30000)) << c.page;
        EXPECT_EQ(sent->toStdString(), std::string("Bookmarking your page|") + c.request) << c.page;
    }
    EXPECT_TRUE(Messages().empty());
}
