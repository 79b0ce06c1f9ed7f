#include "support/LoopbackHttpServer.h"
#include "support/MainFormFixture.h"

#include "core/platform/Paths.h"
#include "core/platform/SpeechSynthesizer.h"
#include "gui/dialogs/DownloadingSoundForm.h"
#include "gui/dialogs/FormLogin.h"
#include "gui/dialogs/FormPopUpWindowRequest.h"
#include "gui/widgets/WebBrowser.h"

#include <algorithm>
#include <memory>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <functional>

namespace {

// Links, a script and an iframe that each ask for a key command; with no word
// list addressed yet, each run of it shows one "Help" box, so the boxes
// count the runs.
const char* const kCommandPage = R"(<!DOCTYPE html><html><head><title>Commands</title></head><body>
<a id="link" href="cmd.php?snr_cmd_no_browse/list_keycmd/13/">a command link</a>
<a id="page" href="cmd.php?snr_cmd/rules_page">the rules page</a>
<iframe src="cmd.php?snr_cmd_no_browse/list_keycmd/14/"></iframe>
</body></html>)";

using sonorith::WebBrowser;

class WebBrowserTest : public MainFormTest {
protected:
    // A shown window whose site has the page Links/<name>: one paragraph
    // ("p") in large type.
    TMainForm& ShownWithPage(const std::string& name, const std::string& paragraph)
    {
        folder.write("site/Links/" + name,
            "<html><body style='margin:0'><p id='p' style='font-size:40px;margin:0'>" + paragraph
                + "</p></body></html>");
        TMainForm& f = Make();
        WebBrowser::SetSiteFolder(folder.file("site"));
        f.resize(1200, 900);
        f.m_first_activation = false; // no start-up dialog: the page is what is tested
        f.show();
        return f;
    }

    TMainForm& MakeWithSite()
    {
        folder.write("site/Links/cmds.php", kCommandPage);
        folder.write("Links/cmds.html", kCommandPage);
        folder.write("elsewhere/cmds.html", kCommandPage);
        TMainForm& f = Make();
        f.m_program_folder = folder.path();
        WebBrowser::SetSiteFolder(folder.file("site"));
        f.MainPageControl->setCurrentWidget(f.m_tb_alphabets);
        f.m_browse_flag = "true";
        f.m_browser_tutorial_online->View();
        return f;
    }

    // Loads a page and waits until it has finished, well or not.
    static void Load(WebBrowser* browser, const QString& address, int timeoutMs = 20000)
    {
        QSignalSpy done(browser, &WebBrowser::documentComplete);
        QSignalSpy failed(browser, &WebBrowser::navigateError);
        browser->Navigate(address);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !done.isEmpty() || !failed.isEmpty(); }, timeoutMs))
            << address.toStdString();
    }

    static void RunScript(WebBrowser* browser, const QString& script)
    {
        browser->View()->page()->runJavaScript(script);
    }

    // Every navigation of `browser` still goes through the window's own
    // handler; `judged` learns each address once it has been judged.
    static void WatchJudged(TMainForm& f, WebBrowser* browser, std::vector<QUrl>& judged)
    {
        browser->SetBeforeNavigate([&f, &judged](WebBrowser* b, const WebBrowser::Navigation& n, bool& cancel) {
            f.m_web_browserBeforeNavigate2(b, n, cancel);
            judged.push_back(n.url);
        });
    }

    static bool JudgedCommand(const std::vector<QUrl>& judged)
    {
        return std::any_of(judged.begin(), judged.end(), [](const QUrl& u) { return u.toString().contains("snr_cmd"); });
    }

    static sonorith::test::LoopbackHttpServer::Response HtmlPage(const QByteArray& body, const QByteArray& bodyAttributes = {})
    {
        return { sonorith::test::LoopbackHttpServer::Response::Answer, 200, "text/html",
            "<!DOCTYPE html><html><body " + bodyAttributes + ">" + body + "</body></html>" };
    }

    static void ExpectNoCommandFetched(const sonorith::test::LoopbackHttpServer& server)
    {
        for (const QByteArray& target : server.Requests())
            EXPECT_FALSE(target.contains("snr_cmd")) << target.toStdString();
    }

    std::size_t HelpBoxes()
    {
        std::size_t n = 0;
        for (const auto& m : Messages())
            n += m.caption == "Help";
        return n;
    }
};

} // namespace

TEST_F(WebBrowserTest, CommandsOfTheLocalSiteRunOnceAndAreNeverNavigated)
{
    TMainForm& f = MakeWithSite();
    WebBrowser* browser = f.m_browser_tutorial_online;
    const QString page = QStringLiteral("sonorith://site/Links/cmds.php");

    // WHEN the page loads, a link is clicked and a script navigates (the
    // page's iframe asks too, but a frame speaks for no page)
    Load(browser, page);
    RunScript(browser, QStringLiteral("document.getElementById('link').click();"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return HelpBoxes() == 1; }, 30000));
    RunScript(browser, QStringLiteral("location.href = 'cmd.php?snr_cmd_no_browse/list_keycmd/15/';"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return HelpBoxes() == 2; }, 30000));
    RunScript(browser, QStringLiteral("document.getElementById('page').click();"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.MainPageControl->currentWidget() == f.m_tb_simple_rules; }, 30000));

    // THEN each ran once, the page stayed, and the command state is back
    QTest::qWait(300);
    EXPECT_EQ(HelpBoxes(), 2u);
    EXPECT_EQ(browser->LocationURL(), page);
    EXPECT_EQ(browser->DocumentUrl(), page);
    EXPECT_EQ(f.m_browse_flag, "true");
    EXPECT_FALSE(f.m_executing_command);
    EXPECT_TRUE(f.m_link_clicked);
}

TEST_F(WebBrowserTest, CommandsOfOtherPagesRunNothing)
{
    TMainForm& f = MakeWithSite();
    WebBrowser* browser = f.m_browser_tutorial_online;
    sonorith::test::LoopbackHttpServer server;
    server.Serve("/Links/cmds.php", { sonorith::test::LoopbackHttpServer::Response::Answer, 200, "text/html", kCommandPage });
    // A folder whose name ends in a backslash, beside the program folder's "Links".
    folder.write("prog\\/Links/cmds.html", kCommandPage);
    const QString others[] = {
        QString::fromStdString(server.Root()) + QStringLiteral("/Links/cmds.php"),
        QUrl::fromLocalFile(QString::fromStdString(folder.file("elsewhere/cmds.html"))).toString(),
        QStringLiteral("data:text/html,") + QString::fromLatin1(QUrl::toPercentEncoding(QString::fromLatin1(kCommandPage))),
        QStringLiteral("file://") + QString::fromStdString(folder.file("prog")) + QStringLiteral("%5C/Links/cmds.html"),
    };
    f.m_program_folder = folder.file("prog");
    for (const QString& address : others) {
        Load(browser, address);
        RunScript(browser, QStringLiteral("document.getElementById('link').click();"));
        QTest::qWait(300);
        RunScript(browser, QStringLiteral("document.getElementById('page').click();"));
        QTest::qWait(300);
        RunScript(browser, QStringLiteral("location.href = 'cmd.php?snr_cmd_no_browse/list_keycmd/15/';"));
        QTest::qWait(500);
        EXPECT_EQ(HelpBoxes(), 0u) << address.toStdString();
        EXPECT_EQ(f.MainPageControl->currentWidget(), f.m_tb_alphabets) << address.toStdString();
        EXPECT_EQ(f.m_browse_flag, "true");
    }
    // Refused links are not followed either: the server saw the page only.
    for (const QByteArray& target : server.Requests())
        EXPECT_FALSE(target.contains("snr_cmd")) << target.toStdString();
}

TEST_F(WebBrowserTest, AFrameOrARedirectFromAnotherSiteRunsNoCommandOfTheTrustedPage)
{
    using sonorith::test::LoopbackHttpServer;
    LoopbackHttpServer site;
    LoopbackHttpServer other;
    const QByteArray siteRoot = QByteArray::fromStdString(site.Root());
    const QByteArray otherRoot = QByteArray::fromStdString(other.Root());
    const QByteArray command = "/cmd.php?snr_cmd/rules_page/";
    auto html = [](const QByteArray& body) { return HtmlPage(body); };
    // The trusted site's pages; the other site's frames and redirects.
    site.Serve("/frame-relative.php", html("<iframe src='" + otherRoot + "/relative.html'></iframe>"));
    site.Serve("/frame-absolute.php", html("<iframe src='" + otherRoot + "/absolute.html'></iframe>"));
    site.Serve("/links.php", html("<a id='away' href='" + otherRoot + "/go'>away</a>"));
    // Pages that go on by themselves once loaded.
    site.Serve("/script.php",
        html("<script>setTimeout(function () { location = '" + otherRoot + "/go-script'; }, 0);</script>"));
    site.Serve("/own.php", html("<script>setTimeout(function () { location = '" + siteRoot + "/own-go'; }, 0);</script>"));
    other.Serve("/relative.html", html("<script>location = 'cmd.php?snr_cmd/rules_page/';</script>"));
    other.Serve("/absolute.html", html("<script>location = '" + siteRoot + command + "';</script>"));
    // One address per case: the engine may remember a redirect it has seen.
    other.Redirect("/go", siteRoot + command);
    other.Redirect("/go-script", siteRoot + command);
    site.Redirect("/own-go", siteRoot + command);
    qputenv("SONORITH_SITE_ROOT", siteRoot);
    const std::shared_ptr<void> unsetRoot(nullptr, [](void*) { qunsetenv("SONORITH_SITE_ROOT"); });
    TMainForm& f = MakeWithSite();
    WebBrowser* browser = f.m_browser_tutorial_online;
    // Every navigation still goes through the window's own handler; the test
    // only learns when the command's address has been judged.
    std::vector<QUrl> judged;
    WatchJudged(f, browser, judged);
    auto judgedCommand = [&] { return JudgedCommand(judged); };

    const struct {
        const char* what;
        const char* page;
        const char* script; // run once the page is in, or none
        bool runs;
    } cases[] = {
        { "a frame from elsewhere names a command of its own site", "/frame-relative.php", nullptr, false },
        { "a frame from elsewhere names the trusted site's command", "/frame-absolute.php", nullptr, false },
        { "a link to elsewhere redirects to the command", "/links.php", "document.getElementById('away').click();",
            false },
        { "a script goes elsewhere, which redirects to the command", "/script.php", nullptr, false },
        { "the trusted site itself redirects to the command", "/own.php", nullptr, true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        f.MainPageControl->setCurrentWidget(f.m_tb_alphabets);
        judged.clear();
        const QString page = QString::fromLatin1(siteRoot + c.page);
        Load(browser, page);
        if (c.script)
            RunScript(browser, QString::fromLatin1(c.script));
        ASSERT_TRUE(QTest::qWaitFor(judgedCommand, 30000)) << [&] {
            std::string seen;
            for (const QUrl& u : judged)
                seen += u.toString().toStdString() + " ";
            return seen;
        }();
        EXPECT_EQ(f.MainPageControl->currentWidget() == f.m_tb_simple_rules, c.runs);
        EXPECT_FALSE(f.m_executing_command);
    }
    // A command address is never fetched, run or not.
    ExpectNoCommandFetched(site);
    ExpectNoCommandFetched(other);
    EXPECT_EQ(HelpBoxes(), 0u);
}

TEST_F(WebBrowserTest, ARealClickInAFrameFromElsewhereRunsNoCommandThroughTheWholePage)
{
    using sonorith::test::LoopbackHttpServer;
    LoopbackHttpServer site;
    LoopbackHttpServer other;
    const QByteArray siteRoot = QByteArray::fromStdString(site.Root());
    const QByteArray otherRoot = QByteArray::fromStdString(other.Root());
    auto html = [](const QByteArray& body) { return HtmlPage(body, "style='margin:0'"); };
    // A link that fills its page and asks for the whole window.
    auto link = [](const QByteArray& href) {
        return "<a target='_top' href='" + href
            + "' style='display:block;width:100vw;height:100vh;font-size:80px'>Rules</a>";
    };
    const QByteArray fullPageFrame
        = "style='position:fixed;top:0;left:0;width:100%;height:100%;border:0'></iframe>";
    // The trusted site's pages: one holds its own link, the others hold
    // nothing but a frame from elsewhere over the whole page.
    site.Serve("/own.php", html(link("cmd.php?snr_cmd/rules_page/")));
    site.Serve("/frame-relative.php", html("<iframe src='" + otherRoot + "/relative.html' " + fullPageFrame));
    site.Serve("/frame-absolute.php", html("<iframe src='" + otherRoot + "/absolute.html' " + fullPageFrame));
    other.Serve("/relative.html", html(link("cmd.php?snr_cmd/rules_page/")));
    other.Serve("/absolute.html", html(link(siteRoot + "/cmd.php?snr_cmd/rules_page/")));
    qputenv("SONORITH_SITE_ROOT", siteRoot);
    const std::shared_ptr<void> unsetRoot(nullptr, [](void*) { qunsetenv("SONORITH_SITE_ROOT"); });
    TMainForm& f = MakeWithSite();
    f.resize(1200, 900);
    f.m_first_activation = false;
    f.show();
    WebBrowser* browser = f.m_browser_tutorial_online;
    f.m_pg_web_browsers->setCurrentWidget(f.m_ts_online_tutorial);
    std::vector<QUrl> judged;
    WatchJudged(f, browser, judged);
    auto judgedCommand = [&] { return JudgedCommand(judged); };

    const struct {
        const char* what;
        const char* page;
        bool runs;
    } cases[] = {
        { "the trusted page's own link", "/own.php", true },
        { "a frame from elsewhere, its own site's command", "/frame-relative.php", false },
        { "a frame from elsewhere, the trusted site's command", "/frame-absolute.php", false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        f.MainPageControl->setCurrentWidget(f.m_tb_alphabets);
        judged.clear();
        Load(browser, QString::fromLatin1(siteRoot + c.page));
        // A real click in the middle of the page, the way the window system
        // delivers it; sent again until the frame's link has been drawn and
        // takes it.
        QWidget* input = browser->View()->focusProxy();
        ASSERT_NE(input, nullptr);
        QElapsedTimer sinceClick;
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                if (judgedCommand())
                    return true;
                if (!sinceClick.isValid() || sinceClick.elapsed() > 1000) {
                    QTest::mouseClick(input, Qt::LeftButton, {}, input->rect().center());
                    sinceClick.start();
                }
                return false;
            },
            60000));
        // The command is judged, and run or not, while its address is.
        EXPECT_EQ(f.MainPageControl->currentWidget() == f.m_tb_simple_rules, c.runs);
        EXPECT_FALSE(f.m_executing_command);
    }
    // A command address is never fetched, run or not.
    ExpectNoCommandFetched(site);
    ExpectNoCommandFetched(other);
}

TEST_F(WebBrowserTest, TheLocalSiteIsServedWithItsTypesAndRefusesWhatIsNotInIt)
{
    folder.write("site/Links/page.php", "<html><head><title>Local page</title></head><body>ok</body></html>");
    folder.write("secret.txt", "the-secret-content");
    TMainForm& f = Make();
    WebBrowser::SetSiteFolder(folder.file("site"));
    WebBrowser* browser = f.m_web_browser;
    browser->View();

    QSignalSpy done(browser, &WebBrowser::documentComplete);
    Load(browser, QStringLiteral("sonorith://site/Links/PAGE.php?word=cat"));
    ASSERT_EQ(done.size(), 1);
    EXPECT_EQ(browser->LocationName(), "Local page");

    struct Case {
        const char* address;
    };
    const Case refused[] = {
        {"sonorith://site/Links/missing.php"},
        {"sonorith://site/Links/..%2F..%2Fsecret.txt"},
        {"sonorith://site/%2e%2e/secret.txt"},
        {"sonorith://other/Links/page.php"},
    };
    for (const Case& c : refused) {
        QSignalSpy failed(browser, &WebBrowser::navigateError);
        Load(browser, QString::fromLatin1(c.address));
        EXPECT_EQ(failed.size(), 1) << c.address;
        QString body;
        bool read = false;
        browser->View()->page()->toPlainText([&](const QString& text) {
            body = text;
            read = true;
        });
        ASSERT_TRUE(QTest::qWaitFor([&] { return read; }, 30000));
        EXPECT_FALSE(body.contains(QLatin1String("the-secret-content"))) << c.address;
    }
}

TEST_F(WebBrowserTest, TheSitesOwnAddressOpensItsHomePage)
{
    folder.write("site/index.php", "<html><head><title>Home</title></head><body>home</body></html>");
    TMainForm& f = Make();
    WebBrowser::SetSiteFolder(folder.file("site"));
    WebBrowser* browser = f.m_web_browser;
    browser->View();
    for (const char* address : { "sonorith://site/", "sonorith://site" }) {
        QSignalSpy done(browser, &WebBrowser::documentComplete);
        Load(browser, QString::fromLatin1(address));
        ASSERT_EQ(done.size(), 1) << address;
        EXPECT_EQ(browser->LocationName(), "Home") << address;
    }
}

TEST_F(WebBrowserTest, ASelectionInThePageOffersItsFirstWordInTheWordMenu)
{
    TMainForm& f = ShownWithPage("words.php", "Hello, world");
    WebBrowser* browser = f.m_browser_tutorial_online;
    f.m_pg_web_browsers->setCurrentWidget(f.m_ts_online_tutorial);
    ASSERT_EQ(f.m_current_browser, browser);
    Load(browser, QStringLiteral("sonorith://site/Links/words.php"));

    // A release anywhere in the program lets the next navigation of the
    // web-browser page through.
    f.m_ad_filter.m_allow_navigation = false;
    QTest::mouseClick(f.m_ed_word, Qt::LeftButton);
    EXPECT_TRUE(f.m_ad_filter.m_allow_navigation);

    // GIVEN a selection in the page, as a double click on a word makes it
    RunScript(browser, QStringLiteral("var r = document.createRange(); var t = document.getElementById('p').firstChild;"
                                      "r.setStart(t, 0); r.setEnd(t, 6); getSelection().removeAllRanges();"
                                      "getSelection().addRange(r);"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !browser->SelectedText().isEmpty(); }, 30000));
    // WHEN the button comes up over the page
    QWidget* page = browser->View()->focusProxy();
    ASSERT_NE(page, nullptr);
    QTest::mouseRelease(page, Qt::LeftButton, {}, QPoint(30, 20));
    // THEN its first word is offered
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.m_pm_say_the_word->isVisible(); }, 30000));
    EXPECT_EQ(f.m_ed_word->text(), "hello");
    EXPECT_EQ(f.m_mi_say->text(), "Say hello");
    EXPECT_EQ(f.m_mi_define[7]->text(), "Define hello in Polish");
    EXPECT_EQ(f.MainPageControl->currentWidget(), f.m_ts_transcript);
    EXPECT_TRUE(f.m_rich_edit_text->toPlainText().startsWith(QLatin1String("Hello")));
    f.m_pm_say_the_word->close();
}

TEST_F(WebBrowserTest, SelectedTextIsReadAloudWordByWord)
{
    TMainForm& f = ShownWithPage("say.php", "Read these words");
    WebBrowser* browser = f.m_browser_tutorial_online;
    f.m_pg_web_browsers->setCurrentWidget(f.m_ts_online_tutorial);
    Load(browser, QStringLiteral("sonorith://site/Links/say.php"));
    RunScript(browser, QStringLiteral("getSelection().selectAllChildren(document.getElementById('p'));"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !browser->SelectedText().isEmpty(); }, 30000));
    QTest::mouseRelease(browser->View()->focusProxy(), Qt::LeftButton, {}, QPoint(30, 20));
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.m_pm_say_the_word->isVisible(); }, 30000));
    ASSERT_TRUE(f.m_pm_say_the_word->actions().contains(f.m_mi_say_text));
    EXPECT_EQ(f.m_mi_say_text->text(), "Say selected text");
    f.m_pm_say_the_word->close();

    // The menu item and the page's "Say the highlighted text" button both
    // read the whole selection, each word marked as it is spoken.
    const std::vector<QString> words { "Read", "these", "words" };
    for (const std::function<void()>& say : std::vector<std::function<void()>> {
             [&] { f.m_mi_say_text->trigger(); }, [&] { f.m_sb_go2->click(); } }) {
        std::vector<QString> marked;
        QObject listening;
        QObject::connect(
            f.ChantTTS1, &sonorith::SpeechSynthesizer::WordPosition, &listening,
            [&] { marked.push_back(f.m_rich_edit_text->textCursor().selectedText()); }, Qt::DirectConnection);
        QTextCursor caret = f.m_rich_edit_text->textCursor();
        caret.setPosition(6); // reading starts at the beginning wherever the caret was
        f.m_rich_edit_text->setTextCursor(caret);
        say();
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return marked.size() >= words.size() && !f.ChantTTS1->IsSpeaking(); }, 30000));
        EXPECT_EQ(marked, words);
    }
}

TEST_F(WebBrowserTest, OnlyTheDictionaryAndTutorialBrowsersGoWithoutTheEnginesMenu)
{
    TMainForm& f = ShownWithPage("plain.php", "Text");
    // The program's own browser menu is off, so only the engine could answer.
    f.m_act_switch_click->setChecked(false);
    f.m_act_window_web_browser->trigger();
    ASSERT_EQ(f.m_pg_web_browsers->currentWidget(), f.m_tb_study_English_online);
    WebBrowser* browser = f.m_browser_study_online;
    Load(browser, QStringLiteral("sonorith://site/Links/plain.php"));
    QWidget* page = browser->View()->focusProxy();
    ASSERT_NE(page, nullptr);
    QTest::mouseClick(page, Qt::RightButton, {}, QPoint(40, 30));
    ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }, 30000));
    QApplication::activePopupWidget()->close();

    for (WebBrowser* quiet : { f.m_web_browser, f.m_browser_tutorial_online })
        EXPECT_EQ(quiet->View()->contextMenuPolicy(), Qt::NoContextMenu) << quiet->objectName().toStdString();
    for (WebBrowser* other : { f.m_browser_text_2_speech, f.m_browser_sentences })
        EXPECT_EQ(other->View()->contextMenuPolicy(), Qt::DefaultContextMenu)
            << other->objectName().toStdString();
}

TEST_F(WebBrowserTest, TheWebPageWindowHandsItsLinksToTheMainWindow)
{
    TMainForm& f = MakeWithSite();
    TDownloadingSoundForm window(&f);
    EXPECT_EQ(window.windowTitle(), "Downloading Sounds");
    WebBrowser* browser = window.m_browser_sound_center;
    browser->View();
    Load(browser, QStringLiteral("sonorith://site/Links/cmds.php"));
    RunScript(browser, QStringLiteral("document.getElementById('link').click();"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return HelpBoxes() == 1; }, 30000));
    RunScript(browser, QStringLiteral("document.getElementById('page').click();"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.MainPageControl->currentWidget() == f.m_tb_simple_rules; }, 30000));
    EXPECT_EQ(browser->DocumentUrl(), QStringLiteral("sonorith://site/Links/cmds.php"));
    EXPECT_FALSE(window.m_live_demo_chosen);
}

// The main window's wish to keep the web-page window in front lasts through
// the timer's raises until the window's Close.
TEST_F(WebBrowserTest, TheWebPageWindowStaysInFrontUntilItsClose)
{
    TMainForm& f = Make();
    TDownloadingSoundForm window(&f);
    window.Timer1Timer(); // the first raise
    EXPECT_FALSE(window.m_first_front);
    f.m_keep_browser_window_front = true;
    window.Timer1Timer();
    window.Timer1Timer();
    EXPECT_TRUE(f.m_keep_browser_window_front);
    window.m_btn_close->click();
    EXPECT_FALSE(f.m_keep_browser_window_front);
    EXPECT_EQ(window.result(), QDialog::Accepted);
}

TEST_F(WebBrowserTest, BadPagesAndLinksNeitherCrashNorHang)
{
    // A 20 MB page of the site, a server that fails, a link of 10,000 fields.
    std::string big = "<html><body><p>start</p>";
    const std::string paragraph = "<p>" + std::string(10000, 'x') + "</p>\n";
    while (big.size() < 20u * 1024 * 1024)
        big += paragraph;
    big += "<p id='end'>end</p></body></html>";
    folder.write("site/Links/big.php", big);
    TMainForm& f = MakeWithSite();
    WebBrowser* browser = f.m_browser_tutorial_online;
    sonorith::test::LoopbackHttpServer server;
    server.Serve("/fail.php", { sonorith::test::LoopbackHttpServer::Response::Answer, 500, "text/html", "<p>Internal error</p>" });

    // The window goes on while the page loads: the wait runs its event loop.
    Load(browser, QStringLiteral("sonorith://site/Links/big.php"), 400000);
    EXPECT_EQ(browser->DocumentUrl(), QStringLiteral("sonorith://site/Links/big.php"));
    Load(browser, QString::fromStdString(server.Root()) + QStringLiteral("/fail.php"));
    Load(browser, QString::fromStdString(server.Root()) + QStringLiteral("/missing.php"));

    std::string fields = "cmd.php?snr_cmd/list_words/";
    for (int i = 0; i < 10000; ++i)
        fields += "f" + std::to_string(i) + "/";
    bool cancel = false;
    f.WebCommand(fields, "sonorith://site/Links/cmds.php", cancel);
    EXPECT_TRUE(cancel);
    EXPECT_FALSE(f.m_executing_command);
    EXPECT_EQ(f.m_browse_flag, "true");
}

TEST_F(WebBrowserTest, TheOnlineWordPageMovesOnlyToAWordItDoesNotShowExactly)
{
    folder.write("site/Links/Phonetics.php", "<html><body>phonetics</body></html>");
    TMainForm& f = Make();
    WebBrowser::SetSiteFolder(folder.file("site"));
    f.m_pg_web_browsers->setCurrentWidget(f.m_ts_online_resources);
    ASSERT_EQ(f.m_pg_web_browsers->currentWidget(), f.m_ts_online_resources);
    WebBrowser* page = f.m_web_browser;
    page->View();
    const QString cats = QStringLiteral("sonorith://site/Links/Phonetics.php?word=cats");
    const struct {
        const char* what;
        const char* word;
        bool force;
        bool active;
        bool moves;
        bool follow = true; // the start-up dialog's language button down
    } cases[] = {
        { "a longer word is another word", "cat", true, true, true },
        { "the word shown", "cats", true, true, false },
        { "not forced", "dog", false, true, false },
        { "another page in front", "dog", true, false, false },
        { "the language button up", "dog", true, true, false, false },
    };
    if (!f.m_login_form)
        f.m_login_form = new TFormLogin(&f);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        f.m_login_form->m_tb_show_online_phonetic->setChecked(c.follow);
        Load(page, cats);
        ASSERT_EQ(page->DocumentUrl(), cats);
        f.m_pg_web_browsers->setCurrentWidget(c.active ? f.m_ts_online_resources : f.m_ts_online_tutorial);
        f.m_current_word = c.word;
        f.UpdateOnlineWordPage(c.force);
        const QString expected = c.moves
            ? QStringLiteral("sonorith://site/Links/Phonetics.php?word=") + QLatin1String(c.word)
            : cats;
        EXPECT_TRUE(QTest::qWaitFor([&] { return page->LocationURL() == expected; }, 30000))
            << page->LocationURL().toStdString();
    }
}

TEST_F(WebBrowserTest, APageThatNeverEndsOrOpensWindowsInALoopLeavesTheWindowWorking)
{
    folder.write("site/Links/popups.php",
        "<html><body><script>"
        "setInterval(function () { window.open('popup.php?n=' + Date.now()); }, 20);"
        "</script>pop-ups</body></html>");
    folder.write("site/Links/popup.php", "<html><body>a pop-up</body></html>");
    TMainForm& f = MakeWithSite();
    sonorith::test::LoopbackHttpServer server;
    server.Serve(
        "/never.php", { sonorith::test::LoopbackHttpServer::Response::Silent, 200, "text/html", "" });

    // A page that never answers: the window goes on, and the next page loads.
    WebBrowser* tutorial = f.m_browser_tutorial_online;
    tutorial->Navigate(QString::fromStdString(server.Root()) + QStringLiteral("/never.php"));
    bool timerRan = false;
    QTimer::singleShot(200, [&] { timerRan = true; });
    EXPECT_TRUE(QTest::qWaitFor([&] { return timerRan; }, 30000));
    Load(tutorial, QStringLiteral("sonorith://site/Links/cmds.php"));
    EXPECT_EQ(tutorial->DocumentUrl(), QStringLiteral("sonorith://site/Links/cmds.php"));

    // Pop-ups in a loop: one question at a time; each is blocked.
    int asked = 0;
    int mostAtOnce = 0;
    QTimer answer;
    answer.setInterval(50);
    QObject::connect(&answer, &QTimer::timeout, [&] {
        int open = 0;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<TFormPopUpWindowRequest*>(w); d && d->isVisible()) {
                ++open;
                ++asked;
                d->m_agb_cancel->click();
            }
        mostAtOnce = std::max(mostAtOnce, open);
    });
    answer.start();
    WebBrowser* study = f.m_browser_study_online;
    // The learner opens the hidden "Web Browser" page from the Window menu.
    f.m_act_window_web_browser->trigger();
    ASSERT_EQ(f.m_pg_web_browsers->currentWidget(), f.m_tb_study_English_online);
    study->View();
    // Typed into the address box, as the learner opens a page.
    f.m_IEAddress->setEditText(QStringLiteral("sonorith://site/Links/popups.php"));
    f.m_sb_goClick();
    // A few questions, each answered before the next came, show the loop is held.
    EXPECT_TRUE(QTest::qWaitFor([&] { return asked >= 3; }, 30000)) << asked << " questions";
    f.m_IEAddress->setEditText(QStringLiteral("sonorith://site/Links/cmds.php"));
    f.m_sb_goClick();
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return study->LocationURL().endsWith(QStringLiteral("/Links/cmds.php"))
                && !f.m_popup_request_open;
        },
        30000));
    answer.stop();
    EXPECT_EQ(mostAtOnce, 1);
    EXPECT_FALSE(f.m_popup_request_open);
    EXPECT_TRUE(study->LocationURL().endsWith(QStringLiteral("/Links/cmds.php")))
        << study->LocationURL().toStdString();
}

// GIVEN addresses typed into the web-browser page WHEN one completes as an HTML
// page THEN it joins the address history, the busy bar stops and the typed
// navigation is over; WHEN one completes as plain text THEN none of that
// happens, also right after a page (the page's type is not taken for it).
TEST_F(WebBrowserTest, OnlyAnHtmlPageCompletesTheWebBrowserPagesSteps)
{
    using Response = sonorith::test::LoopbackHttpServer::Response;
    TMainForm& f = MakeWithSite();
    sonorith::test::LoopbackHttpServer server;
    server.Serve("/notes.txt", { Response::Answer, 200, "text/plain", "just words" });
    server.Serve("/page.html", { Response::Answer, 200, "text/html; charset=utf-8", "<html><body>a page</body></html>" });
    server.Serve("/more.txt", { Response::Answer, 200, "text/plain", "more words" });
    f.m_act_window_web_browser->trigger();
    WebBrowser* study = f.m_browser_study_online;
    study->View();
    const struct {
        const char* path;
        bool html;
    } cases[] = { { "/notes.txt", false }, { "/page.html", true }, { "/more.txt", false } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const QString address = QString::fromStdString(server.Root()) + QLatin1String(c.path);
        f.m_acp_busy->setEnabled(true);
        QSignalSpy done(study, &WebBrowser::documentComplete);
        f.m_IEAddress->setEditText(address);
        f.m_sb_goClick();
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return !done.isEmpty() && study->DocumentUrl() == address && !study->IsLoading(); }, 30000));
        EXPECT_EQ(study->DocumentIsHtml(), c.html);
        EXPECT_EQ(f.m_hb_URL->findText(address) >= 0, c.html);
        EXPECT_EQ(f.m_acp_busy->isEnabled(), !c.html);
        EXPECT_EQ(f.m_address_navigation, !c.html);
    }
}
