#include "support/MainFormFixture.h"

#include "gui/dialogs/DownloadingSoundForm.h"

#include <QContextMenuEvent>

#include <QTabWidget>
#include <QTextEdit>
#include <functional>

namespace {

// The address the next request window was opened at (closed at once).
std::shared_ptr<QString> CatchRequestWindow()
{
    auto address = std::make_shared<QString>();
    // The window's browser has its address once the page starts loading.
    auto poll = std::make_shared<std::function<void(int)>>();
    *poll = [address, poll](int triesLeft) {
        auto* window = qobject_cast<TDownloadingSoundForm*>(QApplication::activeModalWidget());
        if (!window)
            return;
        const QString url = window->m_browser_sound_center->LocationURL();
        if (url.isEmpty() && triesLeft > 0) {
            QTimer::singleShot(20, [poll, triesLeft] { (*poll)(triesLeft - 1); });
            return;
        }
        *address = window->windowTitle() + QLatin1Char('|') + url;
        window->close();
    };
    QTimer::singleShot(0, [poll] { (*poll)(250); });
    return address;
}

} // namespace

using SiteRequestsWindowTest = MainFormTest;

TEST_F(SiteRequestsWindowTest, SentencesUpTo255CharactersAreSentEncoded)
{
    TMainForm& f = Make();
    f.m_user_name = "ann";
    const QString sentence = QStringLiteral("Rock & roll? ") + QString(242, QLatin1Char('a'));
    ASSERT_EQ(sentence.size(), 255);
    f.m_rich_edit_text->setPlainText(sentence);
    const auto sent = CatchRequestWindow();
    f.m_atb_submit_sentenceClick();
    EXPECT_EQ(sent->toStdString(),
        "Bookmarking your page|sonorith://site/Links/submit_sentence.php?name=ann&url=none&sentence="
        "Rock%20%26%20roll%3F%20"
            + std::string(242, 'a'));
    EXPECT_TRUE(Messages().empty());

    f.m_rich_edit_text->setPlainText(sentence + QLatin1Char('!'));
    const auto refused = CatchRequestWindow();
    f.m_atb_submit_sentenceClick();
    EXPECT_TRUE(refused->isEmpty());
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0].caption, QStringLiteral("Text Too Long"));
    EXPECT_EQ(Messages()[0].text,
        QStringLiteral("The maximum text length is 255 characters, but it is 256 characters long."));

    // A selection in a page is held to the same limit.
    Messages().clear();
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
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(2, 2), panel->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(panel, &event);
    f.m_menu_online_helpClick();
    EXPECT_EQ(f.m_browser_tutorial_online->LocationURL().toStdString(),
        "sonorith://site/help_index.php?help=" + panel->objectName().toStdString());
}
