#include "support/LoopbackHttpServer.h"
#include "support/MainFormFixture.h"

#include "core/platform/Paths.h"
#include "gui/dialogs/DownloadingSoundForm.h"
#include "gui/widgets/LegendForm.h"
#include "gui/widgets/WebBrowser.h"
#include "gui/widgets/WordsListBox.h"

#include <algorithm>

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QSplitter>
#include <QTabWidget>
#include <QToolButton>
#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>
#include <QtTest/QTest>

using OnlinePagesTest = MainFormTest;

namespace {

// The window shown, its browsers serving the program's own site from `site`.
void ShowWithSite(TMainForm& f, const std::string& program, const std::string& site)
{
    f.m_program_folder = program;
    sonorith::WebBrowser::SetSiteFolder(site);
    f.m_first_activation = false;
    f.resize(1028, 780);
    f.show();
}

// Clicks the element of the shown page that has this id, as the learner would.
void ClickElement(sonorith::WebBrowser* browser, const char* id)
{
    browser->View()->page()->runJavaScript(QStringLiteral("document.getElementById('%1').click();").arg(id));
}

// What the vowel chart shows on its panels.
QStringList VowelSymbols(const TMainForm& f)
{
    QStringList texts;
    for (QWidget* panel : f.m_vowel_panels) {
        if (auto* label = qobject_cast<QLabel*>(panel))
            texts << label->text();
        else if (auto* button = qobject_cast<QAbstractButton*>(panel))
            texts << button->text();
    }
    return texts;
}

// The online-content actions that carry the mark.
std::vector<QAction*> MarkedActions(TMainForm& f)
{
    std::vector<QAction*> marked;
    for (QAction* a : { f.m_act_online_resources, f.m_act_text_2_speech, f.m_act_studying_English_online,
             f.m_act_online_tutorial, f.m_act_online_member_contents, f.m_act_online_sentences_grammar,
             f.m_act_video_player, f.m_act_connect_to_teacher })
        if (f.ActionImage(a) == f.m_mark_image_index)
            marked.push_back(a);
    return marked;
}

} // namespace

TEST_F(OnlinePagesTest, TheAddressHistoryIsReadAtStartAndWrittenWholeAtClose)
{
    // GIVEN a learner whose history holds two addresses and a line that is no address
    folder.write(
        "bob/url_history.txt", "http://a.example/x\nfile:///etc/passwd\nsonorith://site/Links/help.php\n");
    TMainForm& f = Make();
    StartUp("bob");
    ASSERT_EQ(f.m_hb_URL->count(), 2);
    EXPECT_EQ(f.m_hb_URL->itemText(0), QStringLiteral("http://a.example/x"));
    EXPECT_EQ(f.m_hb_URL->itemText(1), QStringLiteral("sonorith://site/Links/help.php"));

    // WHEN a typed address has loaded and the window closes
    f.m_hb_URL->insertItem(0, QStringLiteral("https://b.example/"));
    bool accept = true;
    f.FormClose(accept);

    // THEN the file holds the box's list, newest first
    EXPECT_EQ(folder.read("bob/url_history.txt"),
        "https://b.example/\nhttp://a.example/x\nsonorith://site/Links/help.php\n");
}

TEST_F(OnlinePagesTest, AMissingOrGarbledHistoryLeavesTheBoxEmpty)
{
    folder.write("carl/url_history.txt",
        std::string("\x7f"
                    "ELF\0\0\x01http://x.example/",
            22));
    TMainForm& f = Make();
    StartUp("carl");
    EXPECT_EQ(f.m_hb_URL->count(), 0);
    bool accept = true;
    f.FormClose(accept);
    EXPECT_EQ(folder.read("carl/url_history.txt"), "");
}

// A history file is never emptied by a close unless it was read whole and
// held no address: one line that is not UTF-8 costs no address (it is read
// as Latin-1), and a file whose start holds none is left as it is.
TEST_F(OnlinePagesTest, AHistoryIsNeverEmptiedAtCloseUnlessItWasReadWholeAndHeldNoAddress)
{
    std::string eleven;
    std::string elevenRead;
    for (int i = 0; i < 11; ++i) {
        const std::string address = "https://example.org/lessons/unit" + std::to_string(i) + "/page.html";
        eleven += address + (i == 4 ? "?caf\xE9" : "") + "\n";
        elevenRead += address + (i == 4 ? "?caf\xC3\xA9" : "") + "\n";
    }
    const std::string noAddress = std::string(200 * 1024, 'x') + "\nhttps://example.org/late\n";
    struct Case {
        const char* user;
        std::string bytes;
        int shown;
        std::string after;
    };
    const Case cases[] = {
        { "lea", eleven, 11, elevenRead },
        { "max", noAddress, 0, noAddress },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.user);
        folder.write(std::string(c.user) + "/url_history.txt", c.bytes);
        TMainForm& f = Make();
        StartUp(c.user);
        EXPECT_EQ(f.m_hb_URL->count(), c.shown);
        bool accept = true;
        f.FormClose(accept);
        EXPECT_EQ(folder.read(std::string(c.user) + "/url_history.txt"), c.after);
        form.reset();
        LetDialogsRunAgain();
    }
}

TEST_F(OnlinePagesTest, ATypedAddressThatHasLoadedJoinsTheHistoryOnce)
{
    folder.write("site/Links/help.php", "<html><body><p>help</p></body></html>");
    TMainForm& f = Make();
    f.resize(1028, 780);
    f.m_first_activation = false;
    f.show();
    for (int i = 0; i < 2; ++i) {
        f.m_IEAddress->setEditText(QStringLiteral("sonorith://site/Links/help.php"));
        f.m_sb_goClick();
        // The first load also starts the web engine, which a loaded machine
        // may take long over.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !f.m_address_navigation; }, 120000));
    }
    ASSERT_EQ(f.m_hb_URL->count(), 1);
    EXPECT_EQ(f.m_hb_URL->itemText(0), QStringLiteral("sonorith://site/Links/help.php"));
}

TEST_F(OnlinePagesTest, ChoosingAnAddressOfTheHistoryOpensIt)
{
    TMainForm& f = Make();
    f.m_hb_URL->addItem(QStringLiteral("https://example.org/lesson"));
    f.m_hb_URL->activated(0);
    EXPECT_EQ(f.m_browser_study_online->LocationURL(), QStringLiteral("https://example.org/lesson"));
    EXPECT_EQ(f.m_pg_web_browsers->currentWidget(), f.m_tb_study_English_online);
}

TEST_F(OnlinePagesTest, EachOnlineContentOpensItsPageMarksItselfAndNamesTheCurrentBrowser)
{
    TMainForm& f = Make();
    StartUp("dana");
    ASSERT_NE(f.m_legend_form, nullptr);
    struct Case {
        QAction* action;
        QWidget* page;
        sonorith::WebBrowser* browser; // null: the current browser stays as it was
        QAction* marked;
    };
    const Case cases[] = {
        { f.m_act_online_resources, f.m_ts_online_resources, f.m_web_browser, f.m_act_online_resources },
        { f.m_act_text_2_speech, f.m_ts_text_2_speech, f.m_browser_text_2_speech, f.m_act_text_2_speech },
        { f.m_act_studying_English_online, f.m_tb_study_English_online, f.m_browser_study_online,
            f.m_act_studying_English_online },
        { f.m_act_online_tutorial, f.m_ts_online_tutorial, f.m_browser_tutorial_online,
            f.m_act_online_tutorial },
        { f.m_act_online_member_contents, f.m_tb_study_English_online, f.m_browser_study_online,
            f.m_act_studying_English_online },
        { f.m_act_online_sentences_grammar, f.m_ts_sentences, f.m_browser_sentences,
            f.m_act_online_sentences_grammar },
        { f.m_act_video_player, f.m_ts_studying_video, nullptr, f.m_act_video_player },
        { f.m_act_connect_to_teacher, f.m_ts_online_teachers, f.m_browser_online_teachers,
            f.m_act_connect_to_teacher },
    };
    for (const Case& c : cases) {
        const std::string name = c.action->objectName().toStdString();
        // The learner closed the page before.
        f.m_pg_web_browsers->setTabVisible(f.m_pg_web_browsers->indexOf(c.page), false);
        f.m_current_browser = f.m_browser_tutorial_online;
        c.action->trigger();
        EXPECT_EQ(f.m_pg_web_browsers->currentWidget(), c.page) << name;
        EXPECT_TRUE(f.m_pg_web_browsers->isTabVisible(f.m_pg_web_browsers->indexOf(c.page))) << name;
        EXPECT_EQ(f.m_current_browser, c.browser ? c.browser : f.m_browser_tutorial_online) << name;
        EXPECT_EQ(MarkedActions(f), std::vector<QAction*> { c.marked }) << name;
    }
    // Anything else changes nothing.
    f.OnlineContentsExecute(f.m_act_exit);
    EXPECT_EQ(f.m_pg_web_browsers->currentWidget(), f.m_ts_online_teachers);
}

TEST_F(OnlinePagesTest, TheTutorialPageFollowsSoundChoicesAgainAndTheWebBrowserPageTakesTheWindow)
{
    TMainForm& f = Make();
    f.resize(1028, 780);
    f.m_first_activation = false;
    f.show();
    f.m_legend_form = new TLegendForm(&f);
    f.m_browse_flag = "false";
    f.m_sp_top_down->setSizes({ 0, 700 });
    f.OnlineContentsExecute(f.m_act_online_tutorial);
    EXPECT_EQ(f.m_browse_flag, "true");
    // Back to normal: the pages are seen again.
    EXPECT_GT(f.m_sp_top_down->sizes().value(0), 1);
    f.OnlineContentsExecute(f.m_act_studying_English_online);
    EXPECT_EQ(f.m_sp_top_down->sizes().value(0), 0);
    EXPECT_EQ(f.m_tb_nav_up->property("imageIndex").toInt(), 1);
}

TEST_F(OnlinePagesTest, TheSizeButtonsToggleTheBrowserAreaOnceStartedAndOtherButtonsShowTheDictionary)
{
    TMainForm& f = Make();
    f.resize(1028, 780);
    f.m_first_activation = false;
    f.show();
    f.m_sp_top_down->setSizes({ StandardPageHeight, 500 });
    f.m_sp_top_downMoved();

    // Before the start-up only a button other than the two switches the page.
    f.WebButtonClick(f.m_tb_nav_up);
    EXPECT_EQ(f.m_sp_top_down->sizes().value(0), StandardPageHeight);
    EXPECT_NE(f.m_pg_web_browsers->currentWidget(), f.m_ts_online_resources);
    f.WebButtonClick(nullptr);
    EXPECT_EQ(f.m_pg_web_browsers->currentWidget(), f.m_ts_online_resources);

    f.m_legend_form = new TLegendForm(&f);
    f.m_tb_nav_up->click();
    EXPECT_EQ(f.m_sp_top_down->sizes().value(0), 0);
    EXPECT_EQ(f.m_tb_nav_up->property("imageIndex").toInt(), 1);
    EXPECT_EQ(f.m_tb_nav_up->toolTip(), QStringLiteral("Minimize"));
    f.m_tb_nav_up->click();
    EXPECT_EQ(f.m_sp_top_down->sizes().value(0), StandardPageHeight);
    EXPECT_EQ(f.m_tb_nav_up->property("imageIndex").toInt(), 0);
    EXPECT_EQ(f.m_tb_nav_up->toolTip(), QStringLiteral("Maximize"));

    // "Minimize the window" gives the pages above their room back, and at
    // the normal size changes nothing; it never switches the page.
    ASSERT_NE(f.m_tb_nav_down, nullptr);
    EXPECT_TRUE(f.m_tb_nav_down->isVisible());
    EXPECT_TRUE(f.m_tb_nav_up->isVisible());
    EXPECT_EQ(f.m_tb_nav_down->toolTip(), QStringLiteral("Minimize the window"));
    f.m_pg_web_browsers->setCurrentWidget(f.m_ts_online_tutorial);
    f.m_tb_nav_down->click();
    EXPECT_EQ(f.m_sp_top_down->sizes().value(0), StandardPageHeight);
    EXPECT_EQ(f.m_tb_nav_up->property("imageIndex").toInt(), 0);
    f.m_tb_nav_up->click();
    ASSERT_EQ(f.m_sp_top_down->sizes().value(0), 0);
    f.m_tb_nav_down->click();
    EXPECT_EQ(f.m_sp_top_down->sizes().value(0), StandardPageHeight);
    EXPECT_EQ(f.m_tb_nav_up->property("imageIndex").toInt(), 0);
    EXPECT_EQ(f.m_tb_nav_up->toolTip(), QStringLiteral("Maximize"));
    EXPECT_EQ(f.m_pg_web_browsers->currentWidget(), f.m_ts_online_tutorial);
}

TEST_F(OnlinePagesTest, HowToLearnFillsTheWindowWithTheTutorialPage)
{
    TMainForm& f = Make();
    f.resize(1028, 780);
    f.m_first_activation = false;
    f.show();
    f.m_pg_web_browsers->setCurrentWidget(f.m_tb_study_English_online);
    f.m_act_how->trigger();
    EXPECT_EQ(f.m_pg_web_browsers->currentWidget(), f.m_ts_online_tutorial);
    EXPECT_EQ(f.m_sp_top_down->sizes().value(0), 0);
    EXPECT_EQ(f.m_tb_nav_up->property("imageIndex").toInt(), 1);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return f.m_browser_tutorial_online->LocationURL()
                == QStringLiteral("sonorith://site/how_to_use_program.php");
        },
        30000))
        << f.m_browser_tutorial_online->LocationURL().toStdString();
}

TEST_F(OnlinePagesTest, MySentencesAsksForTheLoggedInLearnersPage)
{
    TMainForm& f = Make();
    StartUp("bob");
    f.m_hlb_my_sentences->trigger();
    // The sentences were submitted under the log-in name: the page asks for them by it.
    EXPECT_EQ(f.m_browser_study_online->LocationURL().toStdString(),
        "sonorith://site/Links/submit_sentence.php?name=bob");
}

TEST_F(OnlinePagesTest, TheOnlineLinksOpenTheirPagesInTheWebBrowserPage)
{
    TMainForm& f = Make();
    f.m_site_user_name = "ana maria&x";
    const std::pair<QAction*, const char*> cases[] = {
        { f.HLLabel2, "sonorith://site/how_to_learn_American_pronunciation.php?content_only=1" },
        { f.HLLabel7, "sonorith://site/how_to_teach_phonics_to_children.php?content_only=1" },
        { f.HLLabel9, "sonorith://site/snr/lessons/conversational_english.php" },
        { f.m_hlb_grammar, "sonorith://site/" },
        { f.HLLabel4, "sonorith://site/snr/lessons/GRE_Vocabulary.php" },
        { f.HLLabel5, "sonorith://site/snr/lessons/SAT_Vocabulary.php" },
        { f.HLLabel3, "sonorith://site/snr/lessons/VOA_Vocabulary.php" },
        { f.m_hlb_my_sentences, "sonorith://site/Links/submit_sentence.php?name=ana%20maria%26x" },
        { f.m_act_how_to_use_program, "sonorith://site/Links/help.php" },
        { f.HLLabel6, "sonorith://site/community/idioms.php" },
        { f.m_hlb_facebook, "sonorith://site/community/sonorith.php" },
        { f.m_hlb_word_of_day, "sonorith://site/community/word_of_the_day.php" },
    };
    for (const auto& [action, address] : cases) {
        f.m_browse_flag = "true";
        action->trigger();
        EXPECT_EQ(f.m_browser_study_online->LocationURL().toStdString(), address)
            << action->objectName().toStdString();
        EXPECT_EQ(f.m_IEAddress->currentText().toStdString(), address);
        EXPECT_EQ(f.m_pg_web_browsers->currentWidget(), f.m_tb_study_English_online);
        EXPECT_EQ(f.m_browse_flag, "false");
    }
}

TEST_F(OnlinePagesTest, ARuleChoiceOpensItsPageInTheTutorialBrowserOnlyWhileItMayBrowse)
{
    TMainForm& f = Make();
    StartUp("eve");
    const QString before = f.m_browser_tutorial_online->LocationURL();
    const int item = f.m_cb_silent_letter->findText(QStringLiteral("Silent ...B..."), Qt::MatchStartsWith);
    ASSERT_GE(item, 0);

    f.m_browse_flag = "false";
    f.m_cb_silent_letter->setCurrentIndex(item);
    f.OnSilentLetterChange(f.m_cb_silent_letter);
    EXPECT_EQ(f.m_browser_tutorial_online->LocationURL(), before);

    f.m_browse_flag = "true";
    f.OnSilentLetterChange(f.m_cb_silent_letter);
    EXPECT_TRUE(f.m_browser_tutorial_online->LocationURL().contains(QStringLiteral("Silent_B")))
        << f.m_browser_tutorial_online->LocationURL().toStdString();
}

TEST_F(OnlinePagesTest, ClosingShowsTheFeedbackPageAndTheLiveDemonstrationKeepsTheWindowOpen)
{
    TMainForm& f = Make();
    StartUp("finn");
    QString caption;
    QString page;
    f.m_show_web_page_window = [&](QDialog& window) {
        auto& form = static_cast<TDownloadingSoundForm&>(window);
        caption = form.windowTitle();
        page = form.m_browser_sound_center->LocationURL();
        form.m_btn_live_demo->click();
    };
    bool accept = true;
    f.FormClose(accept);
    EXPECT_EQ(caption, QStringLiteral("Thank you for using Sonorith"));
    EXPECT_EQ(page, QStringLiteral("sonorith://site/Links/feedback.php"));
    EXPECT_FALSE(accept);
    EXPECT_FALSE(f.m_closing);
    EXPECT_EQ(f.m_pg_web_browsers->currentWidget(), f.m_ts_online_teachers);

    // Closed with "Close", the program ends.
    f.m_show_web_page_window
        = [](QDialog& window) { static_cast<TDownloadingSoundForm&>(window).m_btn_close->click(); };
    accept = true;
    f.FormClose(accept);
    EXPECT_TRUE(accept);
    EXPECT_TRUE(f.m_closing);
}

TEST_F(OnlinePagesTest, ALogOutEndsWithoutTheFeedbackWindow)
{
    TMainForm& f = Make();
    StartUp("gus");
    bool shown = false;
    f.m_show_web_page_window = [&](QDialog&) { shown = true; };
    f.EndOnStopSignal();
    EXPECT_FALSE(shown);
    EXPECT_TRUE(f.m_closing);
}

TEST_F(OnlinePagesTest, PlayWordPutsTheWordInTheBoxAndSaysIt)
{
    TMainForm& f = Make();
    struct Case {
        const char* link;
        const char* box; // what the word box holds afterwards
    };
    const Case cases[] = {
        { "cmd.php?snr_cmd/play_word/cat/", "cat" },
        { "cmd.php?snr_cmd/play_word/%20dog%20/", "dog" }, // trimmed as typed words are
        { "cmd.php?snr_cmd/play_word//cat/", "/cat" }, // an empty field swallows the next slash
        { "cmd.php?snr_cmd/play_word/sheep", "unchanged" }, // no closing slash: nothing
    };
    for (const Case& c : cases) {
        f.m_ed_word->setText(QStringLiteral("unchanged"));
        f.m_ed_words_pattern->clear();
        bool cancel = false;
        f.WebCommand(c.link, "sonorith://site/Links/snr_commands.php", cancel);
        EXPECT_TRUE(cancel) << c.link;
        EXPECT_EQ(f.m_ed_word->text().toStdString(), c.box) << c.link;
        // The say-the-word handler ran for the word (it copies it to the pattern box).
        const bool said = std::string(c.box) != "unchanged";
        EXPECT_EQ(f.m_ed_words_pattern->text().toStdString(), said ? c.box : "") << c.link;
        EXPECT_FALSE(f.m_executing_command) << c.link;
    }
}

// "Internet Available" on the settings page, ticked at every start: unticked,
// the pages come from the program folder's own Links folder, a page by its
// name and a word's page as the current word's page.
TEST_F(OnlinePagesTest, WithoutInternetThePagesComeFromTheLocalLinksFolder)
{
    // The local copy of the pages: ".php" files that hold plain HTML.
    folder.write("Links/Silent_B.php",
        "<html><head><title>Silent B</title></head><body><p id='words'>debt lamb</p>"
        "<a id='cmd' href='cmd.php?snr_cmd/rules_page'>Rules</a></body></html>");
    TMainForm& f = Make();
    StartUp("eve");
    auto* internet = f.findChild<QCheckBox*>(QStringLiteral("m_cb_internet_avaialble"));
    ASSERT_NE(internet, nullptr);
    EXPECT_EQ(internet->text(), QStringLiteral("Internet Available"));
    EXPECT_TRUE(internet->isChecked());
    EXPECT_TRUE(f.m_tb_settings->isAncestorOf(internet));
    EXPECT_FALSE(internet->isHidden());
    f.m_cb_display_legends->setChecked(true);
    ASSERT_NE(f.m_legend_form, nullptr);
    QTabWidget* pager = f.m_pg_web_browsers;
    pager->setTabVisible(pager->indexOf(f.m_ts_online_tutorial), true);
    f.m_current_word = "cat";
    // Served by the program from its "Links" folder, not opened as files: the
    // engine would save a local ".php" file as a download.
    const auto local
        = [](const char* name) { return QStringLiteral("sonorith://links/") + QLatin1String(name); };
    const struct {
        bool online;
        const char* page;
        QString address;
    } cases[] = {
        { true, "help.php", QStringLiteral("sonorith://site/Links/help.php") },
        { false, "help.php", local("help.php") },
        { false, "wordpage.php", local("cat.php") },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address.toStdString());
        internet->setChecked(c.online);
        f.m_browser_text_2_speech->Navigate(QStringLiteral("about:blank"));
        EXPECT_TRUE(f.NavigateBrowser(c.page, false, f.m_browser_text_2_speech));
        EXPECT_EQ(f.m_browser_text_2_speech->LocationURL(), c.address);
    }
    // A rule chosen opens its word's page through the help window's picture
    // link: the local page of that word.
    internet->setChecked(true);
    internet->click();
    ASSERT_FALSE(internet->isChecked());
    EXPECT_EQ(f.m_legend_form->GetPictureLink("cat", false), "cat.php");
    const int item = f.m_cb_silent_letter->findText(QStringLiteral("Silent ...B..."), Qt::MatchStartsWith);
    ASSERT_GE(item, 0);
    f.m_cb_silent_letter->setCurrentIndex(item);
    sonorith::WebBrowser* tutorial = f.m_browser_tutorial_online;
    f.OnSilentLetterChange(f.m_cb_silent_letter);
    EXPECT_EQ(tutorial->LocationURL(), local("Silent_B.php"));
    // Asked for its view, the browser opens the page (it had none yet).
    QSignalSpy downloads(tutorial->View()->page()->profile(), &QWebEngineProfile::downloadRequested);
    // The page is shown as the page it is (a document that finished loading),
    // and nothing is saved.
    ASSERT_TRUE(QTest::qWaitFor([&] { return tutorial->DocumentUrl() == local("Silent_B.php"); }, 60000))
        << "the local page never loaded; downloads asked for: " << downloads.count();
    EXPECT_TRUE(tutorial->DocumentIsHtml());
    EXPECT_EQ(tutorial->View()->page()->title(), QStringLiteral("Silent B"));
    QString words;
    tutorial->View()->page()->runJavaScript(QStringLiteral("document.getElementById('words').textContent"),
        [&words](const QVariant& v) { words = v.toString(); });
    ASSERT_TRUE(QTest::qWaitFor([&] { return !words.isEmpty(); }, 30000));
    EXPECT_EQ(words, QStringLiteral("debt lamb"));
    EXPECT_TRUE(downloads.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(
        QString::fromStdString(sonorith::JoinPath(sonorith::WebBrowser::DownloadFolder(), "Silent_B.php"))));
    // Its command links run as those of the pages of the site do.
    f.MainPageControl->setCurrentWidget(f.m_tb_vowels);
    ClickElement(tutorial, "cmd");
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return f.MainPageControl->currentWidget() == f.m_tb_simple_rules; }, 30000));
    EXPECT_EQ(tutorial->DocumentUrl(), local("Silent_B.php")) << "the command loads nothing";
    internet->click();
    EXPECT_NE(f.m_legend_form->GetPictureLink("cat", false), "cat.php");
}

TEST_F(OnlinePagesTest, TheTextToSpeechSentencesAndTeachersPagesWaitWithTheirPages)
{
    TMainForm& f = Make();
    // Only the teachers' tab shows at start; none of the three is in front.
    const std::tuple<QWidget*, sonorith::WebBrowser*, const char*, bool> pages[] = {
        { f.m_ts_text_2_speech, f.m_browser_text_2_speech, "Online Text to Speech", false },
        { f.m_ts_sentences, f.m_browser_sentences, "Online Sentences", false },
        { f.m_ts_online_teachers, f.m_browser_online_teachers, "Online Teachers", true },
        { f.m_ts_server_info, f.m_browser_server_info, "Server Information", false },
    };
    for (const auto& [page, browser, caption, shown] : pages) {
        ASSERT_NE(page, nullptr) << caption;
        ASSERT_NE(browser, nullptr) << caption;
        const int index = f.m_pg_web_browsers->indexOf(page);
        EXPECT_EQ(f.m_pg_web_browsers->tabText(index).toStdString(), caption);
        EXPECT_EQ(f.m_pg_web_browsers->isTabVisible(index), shown) << caption;
        EXPECT_FALSE(browser->ViewBuilt()) << caption;
    }
    EXPECT_EQ(
        f.m_browser_sentences->LocationURL(), QStringLiteral("sonorith://site/Links/SNR_Sentences.php"));
    EXPECT_EQ(f.m_browser_online_teachers->LocationURL(),
        QStringLiteral("sonorith://site/Links/online_teachers.php"));
    // The start-up's text-to-speech page reaches its browser.
    f.NavigateBrowser("text_to_speech.php", false, f.m_browser_text_2_speech);
    EXPECT_EQ(
        f.m_browser_text_2_speech->LocationURL(), QStringLiteral("sonorith://site/Links/text_to_speech.php"));
}

// GIVEN a lesson on the tutorial page WHEN a word link in it is followed
// THEN the word is said and current and the dictionary page comes to the
// front, the lesson staying in its browser and the tab bar keeping its tabs;
// a word said from a list brings the dictionary page too, and it is that
// word's.
TEST_F(OnlinePagesTest, ACommandLinkSaysTheWordOnTheDictionaryPage)
{
    TMainForm& f = Make();
    StartUp("dan");
    f.m_timer_init_waveformTimer();
    QTabWidget* pager = f.m_pg_web_browsers;
    pager->setTabVisible(pager->indexOf(f.m_ts_online_tutorial), true);
    pager->setCurrentWidget(f.m_ts_online_tutorial);
    const auto tabs = [pager] {
        std::vector<QString> visible;
        for (int i = 0; i < pager->count(); ++i)
            if (pager->isTabVisible(i))
                visible.push_back(pager->widget(i)->objectName());
        return visible;
    };
    const auto before = tabs();

    const QString lesson = f.m_browser_tutorial_online->LocationURL();
    f.ExecuteCommand("cmd.php?snr_cmd/play_word/sheep/");
    EXPECT_EQ(f.m_current_word, "sheep");
    EXPECT_EQ(pager->currentWidget(), f.m_ts_online_resources);
    EXPECT_EQ(tabs(), before);
    EXPECT_EQ(f.m_browser_tutorial_online->LocationURL(), lesson);

    f.SayWord("ship", true, true, true, true);
    EXPECT_EQ(pager->currentWidget(), f.m_ts_online_resources);
    EXPECT_TRUE(f.m_web_browser->LocationURL().contains("ship"))
        << f.m_web_browser->LocationURL().toStdString();
}

// The quick-commands page waits beside the word list from the start, its
// browser on the site's command page and the second browser out of sight.
TEST_F(OnlinePagesTest, TheQuickCommandsPageWaitsBesideTheWordListOnTheCommandPage)
{
    TMainForm& f = Make();
    ASSERT_NE(f.m_pc_extras, nullptr);
    ASSERT_NE(f.m_cwb_commands, nullptr);
    ASSERT_NE(f.m_ad_browser, nullptr);
    const int tab = f.m_pc_word_list->indexOf(f.m_ts_commands);
    ASSERT_GE(tab, 0);
    EXPECT_EQ(f.m_pc_word_list->tabText(tab), QStringLiteral("Quick Commands"));
    EXPECT_TRUE(f.m_pc_word_list->isTabVisible(tab));
    EXPECT_EQ(f.m_pc_word_list->currentWidget(), f.m_ts_word_list) << "the word list stays in front";
    EXPECT_TRUE(f.m_ts_commands->isAncestorOf(f.m_pc_extras));
    EXPECT_TRUE(f.m_pc_extras->isAncestorOf(f.m_cwb_commands));
    EXPECT_TRUE(f.m_cwb_commands->isVisibleTo(f.m_pc_extras));
    EXPECT_FALSE(f.m_ad_browser->isVisibleTo(f.m_pc_extras));
    EXPECT_EQ(f.m_cwb_commands->LocationURL(), QStringLiteral("sonorith://site/Links/snr_commands.php"));
    EXPECT_FALSE(f.m_cwb_commands->ViewBuilt()) << "a page not yet opened costs nothing";
}

// A command link clicked on the quick-commands page runs when the page is the
// program's own site, and from a page elsewhere runs nothing and is never
// fetched. Each case then follows an ordinary link, so once that page is in,
// the command link before it has been dealt with.
TEST_F(OnlinePagesTest, ACommandLinkOnTheQuickCommandsPageRunsOnlyFromTheProgramsSite)
{
    const std::string page = "<html><body><a id='cmd' href='cmd.php?snr_cmd/rules_page'>Rules</a>"
                             " <a id='next' href='next.html'>next</a></body></html>";
    folder.write("site/Links/snr_commands.php", page);
    folder.write("site/Links/next.html", "<html><body>next</body></html>");
    sonorith::test::LoopbackHttpServer server;
    using Response = sonorith::test::LoopbackHttpServer::Response;
    server.Serve(
        "/Links/snr_commands.php", { Response::Answer, 200, "text/html", QByteArray::fromStdString(page) });
    server.Serve(
        "/Links/next.html", { Response::Answer, 200, "text/html", "<html><body>next</body></html>" });

    TMainForm& f = Make();
    ShowWithSite(f, folder.path(), folder.file("site"));
    sonorith::WebBrowser* browser = f.m_cwb_commands;
    const auto click = [browser](const char* id) { ClickElement(browser, id); };
    const struct {
        QString address;
        bool runs;
    } cases[] = {
        // the page the browser was given at start, opened with its tab
        { QStringLiteral("sonorith://site/Links/snr_commands.php"), true },
        { QString::fromStdString(server.Root()) + QStringLiteral("/Links/snr_commands.php"), false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address.toStdString());
        f.MainPageControl->setCurrentWidget(f.m_tb_vowels);
        QSignalSpy complete(browser, &sonorith::WebBrowser::documentComplete);
        if (f.m_pc_word_list->currentWidget() != f.m_ts_commands)
            f.m_pc_word_list->setCurrentWidget(f.m_ts_commands);
        else
            browser->Navigate(c.address);
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return !complete.isEmpty() && browser->DocumentUrl() == c.address; }, 30000));

        // The panel fills its page up to its own height, to be read whole.
        EXPECT_EQ(f.m_pc_extras->height(), std::min(333, f.m_ts_commands->height()));

        click("cmd");
        if (c.runs) {
            ASSERT_TRUE(QTest::qWaitFor(
                [&] { return f.MainPageControl->currentWidget() == f.m_tb_simple_rules; }, 30000));
            EXPECT_EQ(browser->DocumentUrl(), c.address) << "the command page stays";
        }
        const QString next
            = c.address.left(c.address.lastIndexOf(QLatin1Char('/')) + 1) + QStringLiteral("next.html");
        click("next");
        ASSERT_TRUE(QTest::qWaitFor([&] { return browser->DocumentUrl() == next; }, 30000));
        EXPECT_EQ(f.MainPageControl->currentWidget() == f.m_tb_simple_rules, c.runs);
        EXPECT_FALSE(f.m_executing_command);
    }
    for (const QByteArray& target : server.Requests())
        EXPECT_FALSE(target.contains("snr_cmd")) << target.toStdString();
}

// Text clicked in a page reaches the program as the page wrote it: the
// browser hands the link over percent-encoded, and each field is decoded once.
// GIVEN the command page with links that hold marks, quotes, a percent sign
// and an encoded slash WHEN each is clicked THEN the box it fills holds the
// text as written; the APA and IPA links switch the symbols of the charts.
TEST_F(OnlinePagesTest, ClickedLinksArriveAsWrittenAndSwitchTheSymbols)
{
    const std::string page = R"(<html><body>
<a id="pattern" href="cmd.php?snr_cmd/btn_cmd/search_words/{k}n*/">kn</a>
<a id="slash" href="cmd.php?snr_cmd/btn_cmd/search_words/a%2Fb/">a/b</a>
<a id="quote" href='cmd.php?snr_cmd/play_word/don"t/'>don"t</a>
<a id="apostrophe" href="cmd.php?snr_cmd/play_word/don't/">don't</a>
<a id="percent" href="cmd.php?snr_cmd/play_word/100%25/">100%</a>
<a id="escape" href="cmd.php?snr_cmd/play_word/%2541/">%41</a>
<a id="apa" href="cmd.php?snr_cmd/check_cmd/Apply APA/true/">APA symbols</a>
<a id="ipa" href="cmd.php?snr_cmd/check_cmd/Apply APA/false/">IPA symbols</a>
</body></html>)";
    folder.write("site/Links/snr_commands.php", page);

    TMainForm& f = Make();
    ShowWithSite(f, folder.path(), folder.file("site"));
    sonorith::WebBrowser* browser = f.m_cwb_commands;
    QSignalSpy complete(browser, &sonorith::WebBrowser::documentComplete);
    f.m_pc_word_list->setCurrentWidget(f.m_ts_commands);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !complete.isEmpty(); }, 30000));
    const auto click = [browser](const char* id) { ClickElement(browser, id); };
    // A pattern no recording matches offers a tip and the download page:
    // each is closed here as the learner would.
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [] {
        if (auto* window = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            window->reject();
    });
    closer.start(100);

    const struct {
        const char* id;
        QLineEdit* box;
        QString text;
    } cases[] = {
        { "pattern", f.m_ed_words_pattern, QStringLiteral("{k}n*") },
        { "slash", f.m_ed_words_pattern, QStringLiteral("a/b") }, // an encoded slash splits no field
        { "quote", f.m_ed_word, QStringLiteral("don\"t") },
        { "apostrophe", f.m_ed_word, QStringLiteral("don't") },
        { "percent", f.m_ed_word, QStringLiteral("100%") },
        { "escape", f.m_ed_word, QStringLiteral("%41") }, // decoded once, not twice
    };
    for (const auto& c : cases) {
        c.box->setText(QStringLiteral("before"));
        click(c.id);
        EXPECT_TRUE(QTest::qWaitFor([&] { return c.box->text() != QLatin1String("before"); }, 30000)) << c.id;
        EXPECT_EQ(c.box->text(), c.text) << c.id;
    }
    EXPECT_EQ(f.MainPageControl->currentWidget(), f.m_tb_find) << "the pattern search shows its page";

    const QStringList ipa = VowelSymbols(f);
    ASSERT_FALSE(f.m_use_apa);
    click("apa");
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.m_use_apa; }, 30000));
    EXPECT_NE(VowelSymbols(f), ipa);
    EXPECT_EQ(f.m_agb_phonetic->text(), QStringLiteral("APA"));
    click("ipa");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !f.m_use_apa; }, 30000));
    EXPECT_EQ(VowelSymbols(f), ipa);

    // A teacher's mirrored switch arrives as a message and does the same.
    f.ExecuteCommand("cmd.php?snr_cmd/check_cmd/Apply APA/true/");
    EXPECT_TRUE(f.m_use_apa);
    EXPECT_NE(VowelSymbols(f), ipa);
    EXPECT_EQ(browser->DocumentUrl(), QStringLiteral("sonorith://site/Links/snr_commands.php"));
}
