// The browsers' own profile: kept in the learner's data, so a site's cookies
// outlive the program and stay with the learner who got them; the program's
// own pages share one page process, and each page still checks the links it
// asks for against its own address.
#include "support/LoopbackHttpServer.h"
#include "support/MainFormFixture.h"

#include "gui/widgets/WebBrowser.h"

#include <QDir>
#include <QPlatformSurfaceEvent>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSignalSpy>
#include <QTest>
#include <QWebEngineCookieStore>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>

#include <functional>
#include <memory>
#include <optional>

using sonorith::WebBrowser;
using sonorith::test::LoopbackHttpServer;

namespace {

const char* const kCommandPage = R"(<!DOCTYPE html><html><head><title>Commands</title></head><body>
<a id="link" href="cmd.php?snr_cmd_no_browse/list_keycmd/13/">a command link</a>
</body></html>)";

bool Load(WebBrowser* browser, const QString& address)
{
    QSignalSpy done(browser, &WebBrowser::documentComplete);
    QSignalSpy failed(browser, &WebBrowser::navigateError);
    browser->Navigate(address);
    return QTest::qWaitFor([&] { return !done.isEmpty() || !failed.isEmpty(); }, 30000) && !done.isEmpty();
}

// A script's result, waited for.
QString RunScript(WebBrowser* browser, const QString& script)
{
    // Shared with the callback: a page that answers after the wait gave up
    // writes into it, not into a frame that is gone.
    auto result = std::make_shared<std::optional<QString>>();
    browser->View()->page()->runJavaScript(script, [result](const QVariant& v) { *result = v.toString(); });
    if (!QTest::qWaitFor([&] { return result->has_value(); }, 30000)) {
        ADD_FAILURE() << "the page did not answer " << script.toStdString();
        return QString();
    }
    return **result;
}

// One run of the program's browsers in a process of its own: the profile is
// made once per process, so a restart is a new process. SONORITH_PROFILE_STEP
// says what the run does on the page SONORITH_PROFILE_PAGE: "set" gives it a
// lasting cookie, "get" prints the cookies it has.
void ChildRun()
{
    const QByteArray step = qgetenv("SONORITH_PROFILE_STEP");
    WebBrowser::SetProfileFolder(qgetenv("SONORITH_PROFILE_FOLDER").toStdString());
    {
        WebBrowser browser(nullptr, QStringLiteral("browser"));
        browser.View(); // a browser never shown loads nothing until asked for its view
        ASSERT_TRUE(Load(&browser, QString::fromLocal8Bit(qgetenv("SONORITH_PROFILE_PAGE"))));
        if (step == "set") {
            QWebEngineCookieStore* store = browser.View()->page()->profile()->cookieStore();
            QSignalSpy added(store, &QWebEngineCookieStore::cookieAdded);
            RunScript(
                &browser, QStringLiteral("document.cookie = 'learner=ann; max-age=86400'; document.cookie"));
            ASSERT_TRUE(QTest::qWaitFor([&] { return !added.isEmpty(); }, 30000));
        }
        std::printf(
            "COOKIES[%s]\n", RunScript(&browser, QStringLiteral("document.cookie")).toUtf8().constData());
        std::fflush(stdout);
    }
}

} // namespace

TEST(BrowserProfileChild, Run)
{
    if (qEnvironmentVariableIsEmpty("SONORITH_PROFILE_STEP"))
        GTEST_SKIP() << "run by BrowserProfile tests in a process of its own";
    ChildRun();
}

TEST(BrowserProfile, ASitesCookiesAreKeptAcrossARestartInTheGivenFolder)
{
    sonorith::test::TempProgramFolder folder;
    LoopbackHttpServer server;
    server.Serve("/page.html", { LoopbackHttpServer::Response::Answer, 200, "text/html", "<p>a site</p>" });
    const QString profile = QString::fromStdString(folder.file("Browser"));
    auto run = [&](const char* step) {
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("SONORITH_PROFILE_STEP"), QString::fromLatin1(step));
        env.insert(QStringLiteral("SONORITH_PROFILE_FOLDER"), profile);
        env.insert(
            QStringLiteral("SONORITH_PROFILE_PAGE"), QString::fromStdString(server.Root()) + "/page.html");
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(),
            { QStringLiteral("--gtest_filter=BrowserProfileChild.Run") });
        // The server answers from this process's event loop while the child runs.
        EXPECT_TRUE(QTest::qWaitFor([&] { return child.state() == QProcess::NotRunning; }, 120000)) << step;
        EXPECT_EQ(child.exitCode(), 0) << step;
        const QByteArray out = child.readAllStandardOutput();
        const qsizetype at = out.indexOf("COOKIES[");
        return at < 0 ? QByteArray("(none)") : out.mid(at + 8, out.indexOf(']', at) - at - 8);
    };
    // GIVEN a page that set a lasting cookie in one run of the program
    EXPECT_EQ(run("set"), "learner=ann");
    // THEN the profile lives in the folder given, and the next run has the cookie
    EXPECT_FALSE(QDir(profile).isEmpty());
    EXPECT_EQ(run("get"), "learner=ann");
}

TEST_F(MainFormTest, ThePagesFollowTheLearnerWhoLoggedInAndKeepEachLearnersCookiesApart)
{
    LoopbackHttpServer server;
    server.Serve("/page.html", { LoopbackHttpServer::Response::Answer, 200, "text/html", "<p>a site</p>" });
    const QString address = QString::fromStdString(server.Root()) + QStringLiteral("/page.html");
    Make();
    // A browser of its own: the window's browsers open pages of their own at
    // log-in.
    WebBrowser own(nullptr, QStringLiteral("browser"));
    WebBrowser* browser = &own;
    auto storage = [&] { return browser->View()->page()->profile()->persistentStoragePath(); };
    auto cookies = [&] { return RunScript(browser, QStringLiteral("document.cookie")); };
    auto setCookie = [&](const QString& value) {
        QSignalSpy added(
            browser->View()->page()->profile()->cookieStore(), &QWebEngineCookieStore::cookieAdded);
        RunScript(browser, QStringLiteral("document.cookie = '%1; max-age=86400'; 1").arg(value));
        return QTest::qWaitFor([&] { return !added.isEmpty(); }, 30000);
    };
    // Re-made on another profile, the page opens its address again there.
    auto reloaded = [&](const std::function<void()>& act) {
        QSignalSpy done(browser, &WebBrowser::documentComplete);
        act();
        return QTest::qWaitFor([&] { return !done.isEmpty(); }, 30000) && browser->DocumentUrl() == address;
    };

    // GIVEN a page shown before anyone logged in, with a cookie of its own
    browser->View();
    ASSERT_TRUE(Load(browser, address));
    EXPECT_TRUE(browser->View()->page()->profile()->isOffTheRecord());
    ASSERT_TRUE(setCookie(QStringLiteral("before=login")));

    // WHEN ann logs in
    ASSERT_TRUE(reloaded([&] { StartUp(QStringLiteral("ann")); }));
    // THEN the page is on ann's profile, in her folder, at the same address,
    // without what was set before she logged in
    const QString annFolder = QDir::cleanPath(QString::fromStdString(folder.file("ann/Browser")));
    EXPECT_EQ(QDir::cleanPath(storage()), annFolder);
    EXPECT_EQ(cookies(), QString());
    ASSERT_TRUE(setCookie(QStringLiteral("learner=ann")));

    // WHEN the browsers are given bob's folder, then ann's again
    ASSERT_TRUE(reloaded([&] { WebBrowser::SetProfileFolder(folder.file("bob/Browser")); }));
    // THEN bob does not see ann's cookie, and ann finds hers again
    EXPECT_EQ(cookies(), QString());
    ASSERT_TRUE(reloaded([&] { WebBrowser::SetProfileFolder(folder.file("ann/Browser")); }));
    EXPECT_EQ(cookies(), QStringLiteral("learner=ann"));
}

// The tutorial page shows behind the start-up dialog; its page is made once,
// in the profile of the learner who logs in, rather than made before and
// made again.
TEST_F(MainFormTest, TheTutorialPageIsMadeOnceInTheProfileOfTheLearnerWhoLogsIn)
{
    folder.write("site/Links/start.php", "<p>Welcome</p>");
    TMainForm& f = Make();
    WebBrowser* tutorial = f.m_browser_tutorial_online;
    f.show();
    bool shown = false, madeBefore = true;
    WithLoginDialog([&](TFormLogin& login) {
        shown = tutorial->isVisible();
        madeBefore = tutorial->ViewBuilt();
        login.m_ed_user_name->setText(QStringLiteral("ann"));
        login.m_btn_ok->click();
    });
    f.ActivateMainForm();
    EXPECT_TRUE(shown);
    EXPECT_FALSE(madeBefore) << "no page before the log-in names the profile";
    ASSERT_TRUE(tutorial->ViewBuilt()) << "the start page opens with the log-in";
    EXPECT_EQ(QDir::cleanPath(tutorial->View()->page()->profile()->persistentStoragePath()),
        QDir::cleanPath(QString::fromStdString(folder.file("ann/Browser"))));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !tutorial->DocumentUrl().isEmpty(); }, 30000));
    EXPECT_TRUE(tutorial->DocumentUrl().contains(QStringLiteral("start.php?user=ann")))
        << tutorial->DocumentUrl().toStdString();
}

namespace {
// What the learner would see flicker on the main window at the start: its
// size changed after its first paint (the whole window laid out and painted
// again), or its native window destroyed (made again: a black frame).
class WindowFlicker : public QObject {
public:
    bool painted = false;
    int resizedAfterPaint = 0;
    int nativeWindowsDestroyed = 0;

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            painted = true;
        else if (event->type() == QEvent::Resize && painted)
            ++resizedAfterPaint;
        else if (event->type() == QEvent::PlatformSurface
            && static_cast<QPlatformSurfaceEvent*>(event)->surfaceEventType()
                == QPlatformSurfaceEvent::SurfaceAboutToBeDestroyed)
            ++nativeWindowsDestroyed;
        return false;
    }
};
} // namespace

// The program starts, the learner presses Log In as soon as the dialog
// shows, and the start page comes: the window is painted at its size once
// and keeps its native window. (The tests run on the offscreen platform,
// where Qt never makes a window again for a page's view; the native window
// is put to the test where the platform draws through the graphics card,
// as on an X display.)
TEST_F(MainFormTest, TheStartingWindowIsPaintedAtItsSizeAndKeepsItsNativeWindowWhenTheStartPageComes)
{
    folder.write("site/Links/start.php", "<p>Welcome</p>");
    TMainForm& f = Make();
    WebBrowser* tutorial = f.m_browser_tutorial_online;
    WindowFlicker flicker;
    f.installEventFilter(&flicker);
    QTimer enter;
    QObject::connect(&enter, &QTimer::timeout, [] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* login = qobject_cast<TFormLogin*>(w);
            if (login && login->isVisible()) {
                login->m_ed_user_name->setText(QStringLiteral("ann"));
                login->m_btn_ok->click();
            }
        }
    });
    enter.start(10);
    f.show(); // the start-up follows, as when the program starts
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return f.m_startup_complete && !f.m_startup_steps && tutorial->ViewBuilt()
                && !tutorial->DocumentUrl().isEmpty();
        },
        60000));
    enter.stop();
    EXPECT_TRUE(flicker.painted);
    EXPECT_EQ(flicker.resizedAfterPaint, 0) << "the window changed size after its first paint";
    EXPECT_EQ(flicker.nativeWindowsDestroyed, 0) << "the window's native window was made again";
    EXPECT_TRUE(tutorial->DocumentUrl().contains(QStringLiteral("start.php?user=ann")))
        << tutorial->DocumentUrl().toStdString();
}

// A browser shown while the profile is awaited opens the last address it was
// given once the profile comes; asked for its view, it makes its page at once.
TEST(BrowserProfile, ABrowserShownBeforeTheProfileOpensItsLastAddressInIt)
{
    sonorith::test::TempProgramFolder folder;
    LoopbackHttpServer server;
    server.Serve("/a.html", { LoopbackHttpServer::Response::Answer, 200, "text/html", "<p>a</p>" });
    server.Serve("/b.html", { LoopbackHttpServer::Response::Answer, 200, "text/html", "<p>b</p>" });
    server.Serve("/c.html", { LoopbackHttpServer::Response::Answer, 200, "text/html", "<p>c</p>" });
    const QString root = QString::fromStdString(server.Root());
    WebBrowser::WaitForProfile(true);
    WebBrowser shown(nullptr, QStringLiteral("shown"));
    shown.show();
    shown.Navigate(root + QStringLiteral("/a.html"));
    shown.Navigate(root + QStringLiteral("/b.html"));
    EXPECT_FALSE(shown.ViewBuilt());
    EXPECT_EQ(shown.LocationURL(), root + QStringLiteral("/b.html"));
    WebBrowser asked(nullptr, QStringLiteral("asked"));
    EXPECT_NE(asked.View(), nullptr);

    QSignalSpy done(&shown, &WebBrowser::documentComplete);
    WebBrowser::SetProfileFolder(folder.file("ann/Browser"));
    // An address given before the next turn (the log-in goes on to open the
    // learner's page) is the one the page opens with; the page is made on
    // that turn, not in the middle of the caller's work.
    shown.Navigate(root + QStringLiteral("/c.html"));
    EXPECT_FALSE(shown.ViewBuilt());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !done.isEmpty(); }, 30000));
    EXPECT_EQ(done.size(), 1) << "one load, of the last address";
    EXPECT_EQ(shown.DocumentUrl(), root + QStringLiteral("/c.html"));
    EXPECT_EQ(QDir::cleanPath(shown.View()->page()->profile()->persistentStoragePath()),
        QDir::cleanPath(QString::fromStdString(folder.file("ann/Browser"))));
    WebBrowser::SetProfileFolder(std::string());
}

TEST_F(MainFormTest, TheProgramsPagesShareOnePageProcessAndEachChecksItsOwnLinks)
{
    folder.write("site/Links/cmds.php", kCommandPage);
    TMainForm& f = Make();
    f.m_program_folder = folder.path();
    WebBrowser::SetSiteFolder(folder.file("site"));
    f.m_browse_flag = "true";
    LoopbackHttpServer server;
    server.Serve("/Links/cmds.php", { LoopbackHttpServer::Response::Answer, 200, "text/html", kCommandPage });
    auto helpBoxes = [] {
        std::size_t n = 0;
        for (const auto& m : Messages())
            n += m.caption == "Help";
        return n;
    };

    // GIVEN two browsers on the program's own site and one on another site
    // (which may share their process too: the checks run in the program)
    const QString own = QStringLiteral("sonorith://site/Links/cmds.php");
    WebBrowser* tutorial = f.m_browser_tutorial_online;
    WebBrowser* study = f.m_browser_study_online;
    WebBrowser* other = f.m_browser_text_2_speech;
    for (WebBrowser* b : { tutorial, study, other })
        b->View();
    ASSERT_TRUE(Load(tutorial, own));
    ASSERT_TRUE(Load(study, own));
    ASSERT_TRUE(Load(other, QString::fromStdString(server.Root()) + QStringLiteral("/Links/cmds.php")));

    // THEN the program's pages run in one page process
    const qint64 pid = tutorial->View()->page()->renderProcessPid();
    EXPECT_GT(pid, 0);
    EXPECT_EQ(study->View()->page()->renderProcessPid(), pid);

    // WHEN the other site's link is clicked, then each of the program's pages'
    const QString click = QStringLiteral("document.getElementById('link').click(); 1");
    RunScript(other, click);
    RunScript(study, click);
    ASSERT_TRUE(QTest::qWaitFor([&] { return helpBoxes() == 1; }, 30000));
    RunScript(tutorial, click);
    ASSERT_TRUE(QTest::qWaitFor([&] { return helpBoxes() == 2; }, 30000));
    // THEN only the program's pages ran their command, once each, and the
    // other site's link was never followed
    for (const QByteArray& target : server.Requests())
        EXPECT_FALSE(target.contains("snr_cmd")) << target.toStdString();
    EXPECT_EQ(helpBoxes(), 2u);
}
