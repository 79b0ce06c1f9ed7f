// The main window's browser pages, its online-contents actions and links, the
// browser area's size buttons, the feedback window and the address history.
#include "gui/mainform/MainForm.h"

#include "core/platform/LocalSite.h"
#include "core/platform/Paths.h"
#include "core/platform/TextFile.h"
#include "core/web/AddressHistory.h"
#include "core/wordlist/SoundSources.h"
#include "gui/CenterControl.h"
#include "gui/Messages.h"
#include "gui/WidgetHelpers.h"
#include "gui/dialogs/DownloadingSoundForm.h"

#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QComboBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QToolBar>
#include <QTimer>
#include <QToolButton>
#include <QUrl>

#include <span>

namespace {

QString Site()
{
    return QString::fromStdString(sonorith::SiteRoot());
}

QString Encoded(const std::string& text)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(QString::fromStdString(text)));
}

// A link of the online-contents bar and the address it opens.
struct OnlineLink {
    QAction* TMainForm::*action;
    const char* name;
    const char* caption;
    const char* path; // under the site root
};

const OnlineLink kOnlineLinks[] = {
    { &TMainForm::HLLabel2, "HLLabel2", "- Pronunciation Lessons",
        "/how_to_learn_American_pronunciation.php?content_only=1" },
    { &TMainForm::HLLabel7, "HLLabel7", "- Phonics Lessons",
        "/how_to_teach_phonics_to_children.php?content_only=1" },
    { &TMainForm::HLLabel9, "HLLabel9", "- Online Conversational English",
        "/snr/lessons/conversational_english.php" },
    { &TMainForm::m_hlb_grammar, "m_hlb_grammar", "- Sentences && Grammar", "/" },
    { &TMainForm::HLLabel4, "HLLabel4", "- GRE Vocabulary", "/snr/lessons/GRE_Vocabulary.php" },
    { &TMainForm::HLLabel5, "HLLabel5", "- SAT Vocabulary", "/snr/lessons/SAT_Vocabulary.php" },
    { &TMainForm::HLLabel3, "HLLabel3", "- VOA Vocabulary", "/snr/lessons/VOA_Vocabulary.php" },
};

// The community pages: an idiom page, the program's own page and a word of
// the day, on the same site as the lessons.
const OnlineLink kCommunityLinks[] = {
    { &TMainForm::HLLabel6, "HLLabel6", "- Idioms", "/community/idioms.php" },
    { &TMainForm::m_hlb_facebook, "m_hlb_facebook", "- Sonorith Community", "/community/sonorith.php" },
    { &TMainForm::m_hlb_word_of_day, "m_hlb_word_of_day", "- Word of the Day",
        "/community/word_of_the_day.php" },
};

} // namespace

void TMainForm::BuildOnlinePages()
{
    // The pages whose browsers follow their links as any browser would,
    // except that a command link is never opened as a page: it runs when a
    // trusted page's own frame asked for it, and is dropped otherwise.
    const auto commandsOnly = [this](sonorith::WebBrowser* browser) {
        browser->SetBeforeNavigate(
            [this](sonorith::WebBrowser*, const sonorith::WebBrowser::Navigation& navigation, bool& cancel) {
                WebCommand(navigation.url.toString(QUrl::FullyEncoded).toStdString(), AskingPage(navigation), cancel);
            });
    };
    auto page = [this, commandsOnly](QWidget*& member, const char* name, const QString& caption,
                    sonorith::WebBrowser*& browser, const char* browserName) {
        member = new QWidget(m_pg_web_browsers);
        member->setObjectName(QString::fromLatin1(name));
        m_pg_web_browsers->addTab(member, caption);
        auto* layout = new QVBoxLayout(member);
        layout->setContentsMargins(0, 0, 0, 0);
        browser = new sonorith::WebBrowser(member, QString::fromLatin1(browserName));
        layout->addWidget(browser);
        commandsOnly(browser);
        m_pg_web_browsers->setTabVisible(m_pg_web_browsers->indexOf(member), false);
    };
    page(m_ts_text_2_speech, "m_ts_text_2_speech", tr("Online Text to Speech"), m_browser_text_2_speech,
        "m_browser_text_2_speech");
    page(
        m_ts_sentences, "m_ts_sentences", tr("Online Sentences"), m_browser_sentences, "m_browser_sentences");
    page(m_ts_online_teachers, "m_ts_online_teachers", tr("Online Teachers"), m_browser_online_teachers,
        "m_browser_online_teachers");
    // The classroom server's page, its tab hidden until a teacher's copy shows it.
    page(m_ts_server_info, "m_ts_server_info", tr("Server Information"), m_browser_server_info,
        "m_browser_server_info");
    // The teachers' page waits in its tab from the start; the sentences and
    // text-to-speech pages come with the actions that open them.
    m_pg_web_browsers->setTabVisible(m_pg_web_browsers->indexOf(m_ts_online_teachers), true);
    BuildExtras();
    commandsOnly(m_cwb_commands);
    commandsOnly(m_ad_browser);
    NavigateBrowser("SNR_Sentences.php", false, m_browser_sentences);
    NavigateBrowser("snr_commands.php", false, m_cwb_commands);
    NavigateBrowser("server.php", false, m_browser_server_info);
    NavigateBrowser("online_teachers.php", false, m_browser_online_teachers);

    QMenu* online = menuBar()->addMenu(tr("&Online"));
    auto action = [this, online](QAction*& member, const char* name, const QString& caption) {
        member = new QAction(caption, this);
        member->setObjectName(QString::fromLatin1(name));
        online->addAction(member);
        return member;
    };
    const struct {
        QAction* TMainForm::*member;
        const char* name;
        QString caption;
    } contents[] = {
        { &TMainForm::m_act_online_tutorial, "m_act_online_tutorial", tr("Sound && Patterns") },
        { &TMainForm::m_act_online_resources, "m_act_online_resources",
            tr("Online Sentences && Dictionary") },
        { &TMainForm::m_act_studying_English_online, "m_act_studying_English_online", tr("Web Browser") },
        { &TMainForm::m_act_online_member_contents, "m_act_online_member_contents", tr("Member Contents") },
        { &TMainForm::m_act_text_2_speech, "m_act_text_2_speech", tr("Online Text to Speech") },
        { &TMainForm::m_act_online_sentences_grammar, "m_act_online_sentences_grammar",
            tr("Online Sentences") },
        { &TMainForm::m_act_video_player, "m_act_video_player", tr("Advanced Video Player") },
        { &TMainForm::m_act_connect_to_teacher, "m_act_connect_to_teacher", tr("Online Teachers") },
    };
    for (const auto& c : contents) {
        QAction* a = action(this->*c.member, c.name, c.caption);
        connect(a, &QAction::triggered, this, [this, a] { OnlineContentsExecute(a); });
    }
    m_act_sound_diagram = new QAction(tr("Sound Diagrams"), this);
    m_act_sound_diagram->setObjectName(QStringLiteral("m_act_sound_diagram"));
    online->addSeparator();
    QMenu* lessons = online->addMenu(tr("Lessons and Vocabulary"));
    QMenu* community = online->addMenu(tr("Community"));
    auto addLink = [this](QMenu* menu, const OnlineLink& link) {
        QAction*& member = this->*link.action;
        member = new QAction(tr(link.caption), this);
        member->setObjectName(QString::fromLatin1(link.name));
        menu->addAction(member);
        connect(member, &QAction::triggered, this, [this, member] { OnlineLinkClick(member); });
    };
    for (const OnlineLink& link : kOnlineLinks)
        addLink(lessons, link);
    for (const OnlineLink& link : kCommunityLinks)
        addLink(community, link);
    m_hlb_my_sentences = new QAction(tr("- My Sentences"), this);
    m_hlb_my_sentences->setObjectName(QStringLiteral("m_hlb_my_sentences"));
    lessons->addAction(m_hlb_my_sentences);
    connect(m_hlb_my_sentences, &QAction::triggered, this, &TMainForm::m_hlb_my_sentencesClick);
    online->addSeparator();
    action(m_act_how, "m_act_how", tr("How to Learn English?"));
    connect(m_act_how, &QAction::triggered, this, &TMainForm::m_act_howExecute);
    action(m_act_how_to_use_program, "m_act_how_to_use_program", tr("Getting Started and Video Tutorials"));
    connect(m_act_how_to_use_program, &QAction::triggered, this, &TMainForm::m_act_how_to_use_programExecute);

    // "Minimize the window" beside the size button: gives the pages above
    // their room back while the browser area fills the window.
    if (m_tb_nav_up && m_tb_web_site_guider) {
        m_tb_nav_down = new QToolButton(m_tb_web_site_guider);
        m_tb_nav_down->setObjectName(QStringLiteral("m_tb_nav_down"));
        m_tb_nav_down->setAutoRaise(true);
        m_tb_nav_down->setArrowType(Qt::DownArrow);
        m_tb_nav_down->setToolTip(tr("Minimize the window"));
        m_tb_web_site_guider->insertWidget(
            sonorith::ToolBarActionOf(m_tb_web_site_guider, m_tb_nav_up), m_tb_nav_down);
        connect(m_tb_nav_down, &QToolButton::clicked, this, [this] { WebButtonClick(m_tb_nav_down); });
    }

    // The history box: Enter or a chosen entry opens its address.
    connect(m_hb_URL, &QComboBox::activated, this,
        [this](int index) { m_hb_URLSelected(m_hb_URL->itemText(index)); });
    connect(m_hb_URL->lineEdit(), &QLineEdit::returnPressed, this,
        [this] { m_hb_URLSelected(m_hb_URL->currentText()); });
    m_hb_URL->setInsertPolicy(QComboBox::NoInsert);
    m_hb_URL->setToolTip(tr("Addresses you have opened"));
}

void TMainForm::BuildExtras()
{
    // The extras pager: a page of command links that drive the program,
    // beside the word list on the right. Its second browser stays hidden.
    m_ts_commands = new QWidget(m_pc_word_list);
    m_ts_commands->setObjectName(QStringLiteral("m_ts_commands"));
    m_pc_word_list->insertTab(
        m_pc_word_list->indexOf(m_ts_word_list) + 1, m_ts_commands, tr("Quick Commands"));
    auto* pageLayout = new QVBoxLayout(m_ts_commands);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    m_pc_extras = new QTabWidget(m_ts_commands);
    m_pc_extras->setObjectName(QStringLiteral("m_pc_extras"));
    // One page: no tab row of its own inside the right-hand pager's page.
    m_pc_extras->setTabBarAutoHide(true);
    // Its height at most: on a taller page it stands at the top.
    m_pc_extras->setMaximumHeight(333);
    pageLayout->addWidget(m_pc_extras, 1);
    pageLayout->addStretch(0);
    auto* commands = new QWidget(m_pc_extras);
    commands->setObjectName(QStringLiteral("m_ts_quick_commands"));
    m_pc_extras->addTab(commands, tr("Quick Commands"));
    auto* layout = new QVBoxLayout(commands);
    layout->setContentsMargins(0, 0, 0, 0);
    m_ad_browser = new sonorith::WebBrowser(commands, QStringLiteral("m_ad_browser"));
    m_cwb_commands = new sonorith::WebBrowser(commands, QStringLiteral("m_cwb_commands"));
    layout->addWidget(m_ad_browser);
    layout->addWidget(m_cwb_commands);
    m_ad_browser->hide();
}

void TMainForm::ClearOnlineActionImages()
{
    for (QAction* a : { m_act_online_resources, m_act_text_2_speech, m_act_studying_English_online,
             m_act_online_tutorial, m_act_online_member_contents, m_act_connect_to_teacher,
             m_act_online_sentences_grammar, m_act_sound_diagram, m_act_video_player })
        SetActionImage(a, -1);
}

void TMainForm::OnlineContentsExecute(QObject* sender)
{
    const std::pair<QAction*, QWidget*> pages[] = {
        { m_act_online_resources, m_ts_online_resources },
        { m_act_text_2_speech, m_ts_text_2_speech },
        { m_act_studying_English_online, m_tb_study_English_online },
        { m_act_online_tutorial, m_ts_online_tutorial },
        { m_act_online_member_contents, m_tb_study_English_online },
        { m_act_online_sentences_grammar, m_ts_sentences },
        { m_act_video_player, m_ts_studying_video },
        { m_act_connect_to_teacher, m_ts_online_teachers },
    };
    for (const auto& [action, page] : pages) {
        if (!sender || sender != action)
            continue;
        // A page the learner closed opens again when its content is chosen.
        ShowBrowserPage(page);
        return;
    }
}

void TMainForm::NormalBrowserPanel()
{
    const QList<int> sizes = m_sp_top_down->sizes();
    if (sizes.size() < 2 || (sizes[0] > 1 && sizes[1] > 1))
        return;
    const int total = sizes[0] + sizes[1];
    m_sp_top_down->setSizes({ std::min(StandardPageHeight, total), std::max(0, total - StandardPageHeight) });
    m_sp_top_downMoved();
}

void TMainForm::WebButtonClick(QObject* sender)
{
    if (!sender || (sender != m_tb_nav_up && sender != m_tb_nav_down))
        m_pg_web_browsers->setCurrentWidget(m_ts_online_resources);
    if (!m_legend_form || !sender || (sender != m_tb_nav_up && sender != m_tb_nav_down))
        return;
    const bool maximised = m_tb_nav_up->property("imageIndex").toInt() != 0;
    if (!maximised) {
        // Only the size button takes the window; "Minimize" has nothing to give back.
        if (sender == m_tb_nav_up)
            MaximizeBrowserPanel();
    } else {
        const int total = m_sp_top_down->sizes().value(0) + m_sp_top_down->sizes().value(1);
        m_sp_top_down->setSizes(
            { std::min(StandardPageHeight, total), std::max(0, total - StandardPageHeight) });
        m_sp_top_downMoved();
        m_tb_nav_up->setProperty("imageIndex", 0);
        m_tb_nav_up->setArrowType(Qt::UpArrow);
        m_tb_nav_up->setToolTip(tr("Maximize"));
    }
}

void TMainForm::m_act_howExecute()
{
    // The tutorial page first: choosing it sets the browser area back to
    // normal, and this lesson wants the whole window.
    m_pg_web_browsers->setTabVisible(m_pg_web_browsers->indexOf(m_ts_online_tutorial), true);
    m_pg_web_browsers->setCurrentWidget(m_ts_online_tutorial);
    m_tb_nav_up->setProperty("imageIndex", 1);
    m_tb_nav_up->setArrowType(Qt::DownArrow);
    m_tb_nav_up->setToolTip(tr("Minimize"));
    m_sp_top_down->setSizes({ 0, m_sp_top_down->sizes().value(0) + m_sp_top_down->sizes().value(1) });
    m_sp_top_downMoved();
    sonorith::WebBrowser::SetSiteFolder(sonorith::JoinPath(m_program_folder, "site"));
    m_browser_tutorial_online->Navigate(Site() + QStringLiteral("/how_to_use_program.php"));
}

void TMainForm::m_act_how_to_use_programExecute()
{
    m_IEAddress->setEditText(Site() + QStringLiteral("/Links/help.php"));
    m_sb_goClick();
}

void TMainForm::OnlineLinkClick(QObject* sender)
{
    for (std::span<const OnlineLink> table :
        { std::span<const OnlineLink>(kOnlineLinks), std::span<const OnlineLink>(kCommunityLinks) }) {
        for (const OnlineLink& link : table) {
            if (sender && sender == this->*link.action) {
                m_IEAddress->setEditText(Site() + QString::fromLatin1(link.path));
                m_sb_goClick();
                return;
            }
        }
    }
}

void TMainForm::m_hlb_my_sentencesClick()
{
    m_IEAddress->setEditText(
        Site() + QStringLiteral("/Links/submit_sentence.php?name=") + Encoded(m_site_user_name));
    m_sb_goClick();
}

void TMainForm::PrepareGoodbyeWindow()
{
    if (m_goodbye_window || m_closing)
        return;
    // Not while a menu or a drag holds the pointer: a window shown then,
    // even unseen, is not wanted in their way. A moment later.
    if (QApplication::activePopupWidget() || QApplication::mouseButtons() != Qt::NoButton) {
        QTimer::singleShot(1000, this, &TMainForm::PrepareGoodbyeWindow);
        return;
    }
    m_goodbye_window = new TDownloadingSoundForm(this);
    m_goodbye_window->PrepareUnseen();
}

void TMainForm::PrepareGoodbyeWindowSoon()
{
    if (QGuiApplication::platformName() == u"xcb")
        QTimer::singleShot(3000, this, &TMainForm::PrepareGoodbyeWindow);
}

bool TMainForm::ShowFeedbackWindow()
{
    // A close the desktop asked for waits for no one.
    if (m_ending_on_signal)
        return false;
    // Kept until the program ends: taking its web view down would only hold
    // up the end (the learner stays only after a live demonstration). The
    // one made ahead, if it is ready.
    TDownloadingSoundForm* form = m_goodbye_window;
    if (form && !form->Prepared()) {
        form->deleteLater();
        form = nullptr;
    }
    m_goodbye_window = nullptr;
    if (!form)
        form = new TDownloadingSoundForm(this);
    const QString caption = QStringLiteral("Thank you for using Sonorith");
    form->setWindowTitle(caption);
    const QString address = Site() + QStringLiteral("/Links/feedback.php");
    sonorith::WebBrowser::SetSiteFolder(sonorith::JoinPath(m_program_folder, "site"));
    // The text is on screen at once, read from the program's own copy of
    // the page: the page's view is made only after the window is painted.
    std::string path;
    std::string page;
    if (sonorith::FindLocalSiteFile(sonorith::WebBrowser::SiteFolder(), "/Links/feedback.php", path)
            == sonorith::LocalSiteLookup::Found
        && sonorith::ReadFileBytes(path, page))
        form->ShowTextUntilPageLoads(QString::fromUtf8(page), address);
    else
        form->m_browser_sound_center->Navigate(address);
    CenterControl(this, form);
    // The keyboard is on Close, whatever the page does: keys given to a
    // page go through the web engine's page process first, which may still
    // be starting while the learner answers.
    form->m_btn_close->setDefault(true);
    form->m_btn_close->setFocus();
    // On the screen the learner closed the window on, whole.
    form->FitToScreen(screen());
    // Everything the learner keeps is written while the window is read, once
    // it is on screen, so its dismissal ends the program at once. Nothing
    // can change meanwhile: the window holds the main window's input.
    bool saving = false;
    sonorith::OnEvent(form, QEvent::Paint, [this, form, &saving] {
        if (saving)
            return;
        saving = true;
        QTimer::singleShot(0, form, [this, form] {
            // Already answered (the learner stays, or the close writes it).
            if (!form->isVisible())
                return;
            m_closing = true;
            WriteDestroySettings();
        });
    });
    if (m_show_web_page_window)
        m_show_web_page_window(*form);
    else if (!sonorith::RecordMessage(caption, address))
        form->exec();
    sonorith::RemoveEventHooks(form);
    if (!form->m_live_demo_chosen)
        return false;
    // The learner stays: the close saves again when it comes.
    form->deleteLater();
    m_closing = false;
    m_destroy_settings_written = false;
    m_pg_web_browsers->setTabVisible(m_pg_web_browsers->indexOf(m_ts_online_teachers), true);
    m_pg_web_browsers->setCurrentWidget(m_ts_online_teachers);
    PrepareGoodbyeWindowSoon();
    return true;
}

// ---------------------------------------------------------------- the address history

std::string TMainForm::AddressHistoryPath() const
{
    return sonorith::JoinPath(sonorith::JoinPath(m_program_folder, m_user_name), "url_history.txt");
}

void TMainForm::LoadAddressHistory()
{
    m_hb_URL->clear();
    m_address_history_unread = false;
    if (m_user_name.empty() || !sonorith::IsSafePathComponent(m_user_name))
        return;
    bool whole = true;
    const std::vector<std::string> entries = sonorith::AddressHistory::Load(AddressHistoryPath(), &whole);
    m_address_history_unread = !whole && entries.empty();
    for (const std::string& entry : entries)
        m_hb_URL->addItem(QString::fromStdString(entry));
    m_hb_URL->setEditText(QString());
}

bool TMainForm::SaveAddressHistory()
{
    if (m_user_name.empty() || !sonorith::IsSafePathComponent(m_user_name) || !m_program_folder_writable)
        return true;
    std::vector<std::string> entries;
    for (int i = 0; i < m_hb_URL->count(); ++i)
        entries.push_back(m_hb_URL->itemText(i).toStdString());
    if (m_address_history_unread)
        return true;
    std::string error;
    if (sonorith::AddressHistory::Save(AddressHistoryPath(), entries, &error))
        return true;
    const QString text = QStringLiteral("The list of opened addresses could not be saved.\n\n")
        + QString::fromStdString(error);
    if (!GatherSaveFailure(text))
        sonorith::ShowErrorBox(this, text);
    return false;
}

void TMainForm::m_hb_URLSelected(const QString& address)
{
    if (address.trimmed().isEmpty())
        return;
    m_IEAddress->setEditText(address.trimmed());
    m_sb_goClick();
}
