// Site and classroom commands in a real main window: the update check
// against a loopback site, back and forward in the page shown, dictation,
// the teacher's notes and the word highlight in a real page.
#include "support/LoopbackHttpServer.h"
#include "support/MainFormFixture.h"

#include "gui/widgets/WebBrowser.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTcpServer>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <memory>
#include <optional>

namespace {

using sonorith::WebBrowser;

class WebCommandsWindowTest : public MainFormTest {
protected:
    TMainForm& MakeWithSite()
    {
        TMainForm& f = Make();
        f.m_program_folder = folder.path();
        f.m_user_name = "ann";
        WebBrowser::SetSiteFolder(folder.file("site"));
        return f;
    }

    // Loads a page and waits until it has finished.
    static void Load(WebBrowser* browser, const QString& address)
    {
        QSignalSpy done(browser->View()->page(), &QWebEnginePage::loadFinished);
        browser->Navigate(address);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !done.isEmpty(); }, 30000)) << address.toStdString();
    }

    static QString Evaluate(WebBrowser* browser, const QString& script)
    {
        // Shared with the callback, which may come after a wait that gave up.
        const auto value = std::make_shared<std::optional<QString>>();
        browser->View()->page()->runJavaScript(
            script, [value](const QVariant& result) { *value = result.toString(); });
        EXPECT_TRUE(QTest::qWaitFor([&] { return value->has_value(); }, 30000)) << script.toStdString();
        return value->value_or(QString());
    }
};

// Points the program's site at a loopback server for one test.
class SiteRootOverride {
public:
    explicit SiteRootOverride(const std::string& root)
        : m_old(qgetenv("SONORITH_SITE_ROOT"))
    {
        qputenv("SONORITH_SITE_ROOT", QByteArray::fromStdString(root));
    }
    ~SiteRootOverride()
    {
        if (m_old.isNull())
            qunsetenv("SONORITH_SITE_ROOT");
        else
            qputenv("SONORITH_SITE_ROOT", m_old);
    }

private:
    QByteArray m_old;
};

} // namespace

TEST_F(WebCommandsWindowTest, UpdateCheckTellsAndNeverInstalls)
{
    sonorith::test::LoopbackHttpServer site;
    const SiteRootOverride root(site.Root());
    TMainForm& f = MakeWithSite();
    struct Case {
        const char* offered; // nullptr: the site has no version file
        const char* caption;
        const char* says;
    };
    const Case cases[] = {
        { "9.0.2\n", "Information", "A new version of Sonorith (9.0.2) is available" },
        { "6.4.1", "Information", "You are using the latest version of Sonorith (6.4.1)." },
        { "6.3.9", "Information", "You are using the latest version of Sonorith (6.4.1)." },
        { nullptr, "Error", "The check for updates could not be made: the Sonorith web site" },
        // A portal's or a server's page in the place of the version.
        { "<html>Please log in</html>", "Error", "the site's answer is not a version number" },
    };
    for (const Case& c : cases) {
        if (c.offered)
            site.Serve("/updates/version.txt", { {}, 200, "text/plain", c.offered });
        else
            site.Serve("/updates/version.txt", { {}, 404, "text/html", "<html>Not Found</html>" });
        Messages().clear();
        f.CheckUpdates1Click();
        ASSERT_EQ(Messages().size(), 1u) << (c.offered ? c.offered : "missing");
        EXPECT_EQ(Messages()[0].caption, QString::fromLatin1(c.caption));
        EXPECT_TRUE(Messages()[0].text.contains(QString::fromLatin1(c.says)))
            << Messages()[0].text.toStdString();
        if (!c.offered) {
            EXPECT_TRUE(Messages()[0].text.contains(QStringLiteral("404"))) << Messages()[0].text.toStdString();
        }
    }
    // Only the version's name was asked for: nothing else is fetched, and
    // nothing lands in the program folder.
    EXPECT_EQ(site.Requests(), std::vector<QByteArray>(std::size(cases), "/updates/version.txt"));
    EXPECT_FALSE(QDir(QString::fromStdString(folder.path())).exists(QStringLiteral("updates")));
}

// GIVEN no site that can answer (nothing listens where it should be; or
// only the site built into the program, which came with this version)
// WHEN the learner checks for updates THEN she is told the check could not
// be made, and why, never that hers is the latest version.
TEST_F(WebCommandsWindowTest, UpdateCheckThatCannotBeMadeSaysSoAndWhy)
{
    // A port nobody listens on: taken, then given back.
    quint16 port = 0;
    {
        QTcpServer probe;
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
        port = probe.serverPort();
    }
    const std::string nowhere = "http://127.0.0.1:" + std::to_string(port);
    struct Case {
        std::string root; // empty: the built-in site
        const char* why;
    };
    const Case cases[] = {
        { nowhere, "Connection refused" },
        { std::string(), "the web site built into this version (6.4.1)" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.root);
        const SiteRootOverride root(c.root);
        // The built-in site names this very version.
        folder.write("site/updates/version.txt", "6.4.1\n");
        TMainForm& f = MakeWithSite();
        Messages().clear();
        f.CheckUpdates1Click();
        ASSERT_EQ(Messages().size(), 1u);
        EXPECT_EQ(Messages()[0].caption, QStringLiteral("Error"));
        EXPECT_TRUE(Messages()[0].text.startsWith(QStringLiteral("The check for updates could not be made")))
            << Messages()[0].text.toStdString();
        EXPECT_TRUE(Messages()[0].text.contains(QString::fromLatin1(c.why))) << Messages()[0].text.toStdString();
        EXPECT_FALSE(Messages()[0].text.contains(QStringLiteral("latest version")));
        form.reset();
    }
}

TEST_F(WebCommandsWindowTest, BackAndForwardMoveThePageShown)
{
    folder.write("site/Links/one.php", "<html><head><title>One</title></head><body>1</body></html>");
    folder.write("site/Links/two.php", "<html><head><title>Two</title></head><body>2</body></html>");
    TMainForm& f = MakeWithSite();
    f.m_pg_web_browsers->setCurrentWidget(f.m_ts_online_tutorial);
    WebBrowser* browser = f.m_browser_tutorial_online;
    Load(browser, QStringLiteral("sonorith://site/Links/one.php"));
    Load(browser, QStringLiteral("sonorith://site/Links/two.php"));

    struct Case {
        const char* link;
        const char* title;
    };
    const Case cases[] = {
        { "cmd.php?snr_cmd/btn_cmd/go_back_one_page/", "One" },
        { "cmd.php?snr_cmd/btn_cmd/go_forward_one_page/", "Two" },
    };
    for (const Case& c : cases) {
        QSignalSpy done(browser, &WebBrowser::documentComplete);
        f.m_ad_filter.m_allow_navigation = false;
        EXPECT_TRUE(f.ExecuteCommand(c.link));
        // The move is the learner's: the navigation filter lets it through.
        EXPECT_TRUE(f.m_ad_filter.m_allow_navigation);
        ASSERT_TRUE(QTest::qWaitFor([&] { return browser->LocationName() == c.title; }, 30000)) << c.link;
    }
}

TEST_F(WebCommandsWindowTest, DictateGoesToTheEndOfTheReadingText)
{
    TMainForm& f = Make();
    f.m_first_activation = false;
    f.resize(1400, 900);
    f.show();
    f.activateWindow();
    // Each activation reloads the note of the day into the memo: the text
    // is set once the window is active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f, 30000));
    QApplication::processEvents();
    f.MainPageControl->setCurrentWidget(f.m_ts_transcript);
    QStringList lines;
    for (int i = 0; i < 200; ++i)
        lines << QStringLiteral("Line %1 of the text the learner reads.").arg(i);
    f.m_memo_reading->setPlainText(lines.join(QLatin1Char('\n')));
    QTextCursor start = f.m_memo_reading->textCursor();
    start.movePosition(QTextCursor::Start);
    f.m_memo_reading->setTextCursor(start);
    f.m_ed_word->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(f.m_memo_reading->verticalScrollBar()->value(), 0);

    EXPECT_TRUE(f.ExecuteCommand("cmd.php?snr_cmd/btn_cmd/dictate/"));
    QApplication::processEvents();
    // THEN the text keeps its words, the caret waits after the last one,
    // scrolled into view, and typing goes there.
    EXPECT_EQ(f.m_memo_reading->toPlainText(), lines.join(QLatin1Char('\n')));
    EXPECT_EQ(f.m_memo_reading->textCursor().position(), f.m_memo_reading->toPlainText().size());
    EXPECT_FALSE(f.m_memo_reading->textCursor().hasSelection());
    EXPECT_EQ(
        f.m_memo_reading->verticalScrollBar()->value(), f.m_memo_reading->verticalScrollBar()->maximum());
    EXPECT_EQ(QApplication::focusWidget(), f.m_memo_reading);
}

TEST_F(WebCommandsWindowTest, TeacherNotesReplaceTheStudentsAndKeepTheirSlashes)
{
    folder.write("ann_mistakes_student.csv", "word,note\ncat,student's own note\nsun,too short\n");
    folder.write("ann_mistakes_teacher.csv", "word,note\ndog,final g, not k\n");
    TMainForm& f = MakeWithSite();
    f.m_cb_mistake->setCurrentIndex(0);
    f.m_cb_mistakeChange();
    ASSERT_EQ(f.m_mistake_notes.count("sun"), 1u);

    struct Case {
        const char* link;
        const char* word;
        const char* note;
    };
    const Case cases[] = {
        { "cmd.php?snr_cmd/mistakes_edited_by_teacher/cat/tongue too far back/", "cat",
            "tongue too far back" },
        // The note runs to the command's last character, slashes and all.
        { "cmd.php?snr_cmd/mistakes_edited_by_teacher/cat/lips/teeth: see 1/2/", "cat",
            "lips/teeth: see 1/2" },
        // Without the closing slash the last letter is the one dropped.
        { "cmd.php?snr_cmd/mistakes_edited_by_teacher/ship/short i", "ship", "short " },
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(f.ExecuteCommand(c.link));
        EXPECT_EQ(f.m_cb_mistake->currentText(), QStringLiteral("Teacher")) << c.link;
        EXPECT_EQ(f.m_current_word, c.word);
        EXPECT_EQ(f.m_ed_word->text().toStdString(), c.word);
        // The teacher's notes were loaded, the student's dropped, then the note stored.
        EXPECT_EQ(f.m_mistake_notes.count("sun"), 0u) << c.link;
        EXPECT_EQ(f.m_mistake_notes["dog"], "final g, not k") << c.link;
        EXPECT_EQ(f.m_mistake_notes[c.word], c.note) << c.link;
    }
    // A word without its closing slash changes nothing.
    EXPECT_TRUE(f.ExecuteCommand("cmd.php?snr_cmd/mistakes_edited_by_teacher/fish"));
    EXPECT_EQ(f.m_current_word, "ship");
    EXPECT_EQ(f.m_mistake_notes.count("fish"), 0u);
}

TEST_F(WebCommandsWindowTest, HighlightMarksTheWordInTextOnly)
{
    // The word stands in text, in a tag's attributes and in a link's address.
    folder.write("site/Links/story.php",
        "<html><head><title>cat</title></head><body><p id='p' title='cat' class='cat'>A cat sat."
        " <a id='a' href='cat.php'>cat</a> <b>Cat</b> concatenate</p></body></html>");
    TMainForm& f = MakeWithSite();
    WebBrowser* browser = f.m_browser_study_online;
    Load(browser, QStringLiteral("sonorith://site/Links/story.php"));

    // A word the page does not hold leaves the page as it was.
    const QString before = Evaluate(browser, QStringLiteral("document.body.innerHTML"));
    f.m_ed_word->setText(QStringLiteral("dog"));
    f.m_atb_searchClick();
    QTest::qWait(300);
    EXPECT_EQ(Evaluate(browser, QStringLiteral("document.body.innerHTML")), before);

    f.m_ed_word->setText(QStringLiteral("cat"));
    f.m_atb_searchClick();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return Evaluate(browser, QStringLiteral("document.querySelectorAll('span').length")) != "0"; },
        10000));
    // THEN every "cat" of the text is marked (case-sensitive, also inside a
    // longer word), and no tag or attribute has changed.
    EXPECT_EQ(Evaluate(browser, QStringLiteral("document.querySelectorAll('span').length")), "3");
    EXPECT_EQ(Evaluate(browser,
                  QStringLiteral("Array.from(document.querySelectorAll('span')).map(s => s.textContent + ':' "
                                 "+ s.getAttribute('style')).join('|')")),
        "cat:color:white; background-color: red;|cat:color:white; background-color: red;|"
        "cat:color:white; background-color: red;");
    EXPECT_EQ(Evaluate(browser,
                  QStringLiteral("[p.title, p.className, a.getAttribute('href'), document.title].join('|')")),
        "cat|cat|cat.php|cat");
    EXPECT_EQ(
        Evaluate(browser, QStringLiteral("document.body.textContent")), "A cat sat. cat Cat concatenate");
}
