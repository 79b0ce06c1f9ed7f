// The learner's side of the classroom: connecting to the teacher's computer,
// reconnecting, the password answer and the teacher's messages.
#include "gui/mainform/MainForm.h"

#include "core/classroom/ClassroomConnection.h"
#include "core/platform/PasswordStore.h"
#include "core/platform/Paths.h"
#include "core/wordlist/SoundSources.h"
#include "gui/Messages.h"
#include "gui/WidgetHelpers.h"

#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QFormLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QStyle>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

#include <cstdlib>

using sonorith::Named;

namespace {

// The keyring entry of the classroom password.
const std::string kPasswordKey = "classroom";

// The layout that holds `widget` among the layouts of its parent.
QBoxLayout* LayoutHolding(QWidget* widget)
{
    if (!widget || !widget->parentWidget() || !widget->parentWidget()->layout())
        return nullptr;
    std::vector<QLayout*> pending { widget->parentWidget()->layout() };
    while (!pending.empty()) {
        QLayout* layout = pending.back();
        pending.pop_back();
        if (layout->indexOf(widget) >= 0)
            return qobject_cast<QBoxLayout*>(layout);
        for (int i = 0; i < layout->count(); ++i)
            if (QLayout* inner = layout->itemAt(i)->layout())
                pending.push_back(inner);
    }
    return nullptr;
}

// Remembers the control a context menu was asked of, for the online help.
class ContextPopupFilter : public QObject {
public:
    explicit ContextPopupFilter(TMainForm* form)
        : QObject(form)
        , m_form(form)
    {
    }

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override
    {
        if (event->type() != QEvent::ContextMenu)
            return false;
        auto* widget = qobject_cast<QWidget*>(receiver);
        const QPoint at = static_cast<QContextMenuEvent*>(event)->globalPos();
        // A menu a control leaves to its parents reaches them as new events:
        // the control the click fell on keeps it.
        if (widget && m_last && at == m_last_at && widget->isAncestorOf(m_last))
            return false;
        // The named control the click fell on (a list's viewport is part of
        // its list).
        for (QWidget* w = widget; w; w = w->parentWidget()) {
            if (w->window() != m_form)
                return false;
            if (w->objectName().startsWith(QLatin1String("m_"))) {
                m_form->ContextPopup(w);
                m_last = w;
                m_last_at = at;
                break;
            }
        }
        return false;
    }

private:
    TMainForm* m_form;
    QPointer<QWidget> m_last;
    QPoint m_last_at;
};

} // namespace

void TMainForm::SetUpSiteRequests()
{
    // Bookmark and word highlight on the web-browser page's bar.
    m_atb_bookmark = sonorith::NamedToolButton(
        m_tb_study_English_online, "m_atb_bookmark", tr("Bookmark"), tr("Save the current page"));
    m_atb_search = sonorith::NamedToolButton(
        m_tb_study_English_online, "m_atb_search", tr("Find Word"), tr("Highlight the word in the page"));
    if (QBoxLayout* bar = LayoutHolding(m_sb_lauch_web_site)) {
        const int at = bar->indexOf(m_sb_lauch_web_site) + 1;
        bar->insertWidget(at, m_atb_search);
        bar->insertWidget(at, m_atb_bookmark);
    }
    connect(m_atb_bookmark, &QToolButton::clicked, this, &TMainForm::m_atb_bookmarkClick);
    connect(m_atb_search, &QToolButton::clicked, this, &TMainForm::m_atb_searchClick);

    // A typed sentence is sent from beside the text's reading buttons.
    m_atb_submit_sentence
        = sonorith::NamedToolButton(m_ts_transcript ? m_ts_transcript : this, "m_atb_submit_sentence",
            tr("Submit Sentence"), tr("Save the sentence in your collection on the web site"));
    if (QBoxLayout* bar = LayoutHolding(AdvToolButton14))
        bar->insertWidget(bar->indexOf(AdvToolButton14) + 1, m_atb_submit_sentence);
    else
        m_atb_submit_sentence->hide();
    connect(m_atb_submit_sentence, &QToolButton::clicked, this, &TMainForm::m_atb_submit_sentenceClick);

    if (m_pm_say_the_word) {
        m_mi_save_selected_text = m_pm_say_the_word->addAction(tr("Save selected text on web"));
        m_mi_save_selected_text->setObjectName(QStringLiteral("m_mi_save_selected_text"));
        connect(m_mi_save_selected_text, &QAction::triggered, this, &TMainForm::m_mi_save_selected_textClick);
    }

    QMenu* help = menuBar()->addMenu(tr("&Help"));
    help->setObjectName(QStringLiteral("m_mi_help"));
    m_menu_online_help = help->addAction(tr("Online Help"));
    m_menu_online_help->setObjectName(QStringLiteral("m_menu_online_help"));
    m_menu_online_help->setToolTip(tr("Help about the control you right-clicked last"));
    connect(m_menu_online_help, &QAction::triggered, this, &TMainForm::m_menu_online_helpClick);
    CheckUpdates1 = help->addAction(tr("Check Updates"));
    CheckUpdates1->setObjectName(QStringLiteral("CheckUpdates1"));
    connect(CheckUpdates1, &QAction::triggered, this, &TMainForm::CheckUpdates1Click);
    InstallAppFilter(new ContextPopupFilter(this));
}

void TMainForm::SetUpClassroom()
{
    m_classroom = std::make_shared<sonorith::ClassroomConnection>();
    m_client_socket = &m_classroom->Socket();
    m_client_socket->setObjectName(QStringLiteral("m_client_socket"));
    m_client_socket->SetPort(sonorith::ClientSocket::kClassroomPort);
    m_classroom->SetHandler(
        [this](const sonorith::ClassroomEvent& message) { m_client_socketRead(message); });
    connect(
        m_client_socket, &sonorith::ClientSocket::error, this, [this](sonorith::ClientSocket::Error error) {
            m_client_socketError(error != sonorith::ClientSocket::Error::Other);
        });
    auto showState = [this] {
        if (!m_lbl_connection)
            return;
        const QString host = QString::fromStdString(m_client_socket->Host());
        if (m_client_socket->Connected() && m_classroom->Session().Accepted())
            m_lbl_connection->setText(tr("Connected to %1.").arg(host));
        else if (m_client_socket->Connected() && m_classroom->PasswordRefused())
            m_lbl_connection->setText(tr("%1 did not accept your password. Type the password your teacher "
                                         "gives you and press Enter.")
                                          .arg(host));
        else if (m_client_socket->Connected())
            m_lbl_connection->setText(tr("Waiting for %1 to accept you.").arg(host));
        else if (m_connected)
            // The classroom is on: the teacher's computer is being looked
            // for again, whether an attempt is under way or waits its turn.
            m_lbl_connection->setText(tr("Trying to reach the teacher at %1...").arg(host));
        else if (m_client_socket->Active())
            m_lbl_connection->setText(tr("Connecting to %1...").arg(host));
        else if (m_classroom->EndedForFlood())
            // Said here, once, rather than in a box: the flood may have come
            // while a box was open, and the learner decides when to go back.
            m_lbl_connection->setText(tr("The connection to %1 was ended: the teacher's computer sent more than "
                                         "Sonorith can follow. Connect again when your teacher is ready.")
                                          .arg(host));
        else
            m_lbl_connection->setText(tr("Not connected."));
    };
    connect(m_client_socket, &sonorith::ClientSocket::connected, this, showState);
    connect(m_client_socket, &sonorith::ClientSocket::disconnected, this, showState);
    connect(m_client_socket, &sonorith::ClientSocket::error, this, showState);
    connect(m_client_socket, &sonorith::ClientSocket::read, this, showState, Qt::QueuedConnection);

    m_timer_connect = Named(new QTimer(this), "m_timer_connect");
    m_timer_connect->setInterval(m_classroom->RetryWait());
    connect(m_timer_connect, &QTimer::timeout, this, [this, showState] {
        m_timer_connectTimer();
        showState();
    });
    m_timer_connect->start();

    m_random = [] { return std::rand(); };

    // The connection's controls on a page of the right-hand pager.
    m_ts_quick_settings = Named(new QWidget(m_pc_word_list), "m_ts_quick_settings");
    m_pc_word_list->addTab(m_ts_quick_settings, tr("Classroom"));
    auto* layout = new QVBoxLayout(m_ts_quick_settings);
    layout->setContentsMargins(8, 8, 8, 8);
    auto* intro = new QLabel(tr("Your teacher can guide this program from the classroom's computer. "
                                "Connect to it with the address your teacher gives you."),
        m_ts_quick_settings);
    intro->setWordWrap(true);
    layout->addWidget(intro);
    auto* form = new QFormLayout;
    m_ed_password = Named(new QLineEdit(m_ts_quick_settings), "m_ed_password");
    m_ed_password->setEchoMode(QLineEdit::Password);
    m_ed_password->setPlaceholderText(tr("from your teacher"));
    form->addRow(tr("Classroom password:"), m_ed_password);
    // A request the learner could not answer (no password yet, or one the
    // teacher refused) is answered once the learner types one.
    connect(m_ed_password, &QLineEdit::editingFinished, this, [this, showState] {
        m_classroom->NewPassword();
        if (!m_ed_password->text().isEmpty() && m_classroom->Session().PasswordAwaited())
            m_classroom->SendPassword(m_user_name, m_ed_password->text().toStdString());
        showState();
    });
    m_cb_save_password = Named(new QCheckBox(tr("Save password"), m_ts_quick_settings), "m_cb_save_password");
    m_cb_save_password->setToolTip(tr("Keep the password in your desktop's keyring"));
    m_cb_save_password->setEnabled(sonorith::PasswordStore::Available());
    form->addRow(QString(), m_cb_save_password);
    layout->addLayout(form);
    m_sb_connection = Named(new QToolButton(m_ts_quick_settings), "m_sb_connection");
    m_sb_connection->setText(tr("Connect to Teacher..."));
    m_sb_connection->setToolTip(tr("Connect to the teacher's computer"));
    m_sb_connection->setIcon(style()->standardIcon(QStyle::SP_DriveNetIcon));
    m_sb_connection->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_sb_connection->setVisible(true);
    connect(m_sb_connection, &QToolButton::clicked, this, &TMainForm::m_sb_connectionClick);
    layout->addWidget(m_sb_connection, 0, Qt::AlignLeft);
    m_lbl_connection = Named(new QLabel(m_ts_quick_settings), "m_lbl_connection");
    m_lbl_connection->setWordWrap(true);
    // It names the teacher's address, which a command may have given.
    m_lbl_connection->setTextFormat(Qt::PlainText);
    layout->addWidget(m_lbl_connection);
    layout->addStretch(1);
    showState();

    SetUpSiteRequests();
}

bool TMainForm::AskAndConnect(const std::string& prefill, bool keepEmptyAnswer)
{
    // The old connection is closed whatever the answer.
    if (m_client_socket->Active())
        m_client_socket->Deactivate();
    QString answer = QString::fromStdString(prefill);
    bool ok = false;
    if (m_input_query) {
        ok = m_input_query(tr("Computer to connect to"), tr("Address Name:"), answer);
    } else {
        answer = QInputDialog::getText(
            this, tr("Computer to connect to"), tr("Address Name:"), QLineEdit::Normal, answer, &ok);
    }
    answer = answer.trimmed();
    if (!ok)
        return false;
    // An emptied address is the learner's way to forget the teacher's
    // computer: it is kept, so nothing reconnects to the old one.
    if (answer.isEmpty()) {
        if (keepEmptyAnswer)
            m_server_address.clear();
        return false;
    }
    m_server_address = answer.toStdString();
    // The learner's own choice: a failure here is told, not retried, and
    // the password is tried again. Only an acceptance on this connection
    // makes a lost one worth rejoining, whatever an earlier teacher did.
    m_connected = false;
    m_classroom->StopRejoining();
    m_classroom->NewPassword();
    m_timer_connect->setInterval(m_classroom->RetryWait());
    m_client_socket->SetHost(m_server_address);
    m_client_socket->Activate();
    return true;
}

void TMainForm::m_sb_connectionClick()
{
    // The password the learner asked to keep comes from the keyring, never
    // from a settings file.
    if (m_ed_password->text().isEmpty()) {
        std::string kept;
        if (sonorith::PasswordStore::Load(kPasswordKey, kept) && !kept.empty()) {
            m_ed_password->setText(QString::fromStdString(kept));
            m_cb_save_password->setChecked(true);
        }
    }
    if (!AskAndConnect(m_server_address, true))
        return;
    if (m_cb_save_password->isChecked() && !m_ed_password->text().isEmpty())
        sonorith::PasswordStore::Save(kPasswordKey, m_ed_password->text().toStdString());
    else if (!m_cb_save_password->isChecked())
        sonorith::PasswordStore::Remove(kPasswordKey);
}

void TMainForm::m_timer_connectTimer()
{
    if (!m_client_socket->Active() && m_connected && !m_server_address.empty()) {
        m_classroom->Rejoin();
        m_client_socket->SetHost(m_server_address);
        m_client_socket->Activate();
    }
}

void TMainForm::m_client_socketError(bool connectError)
{
    // Other errors end the connection silently; the timer tries again.
    if (!connectError)
        return;
    if (m_connected && m_classroom->Rejoining()) {
        // The teacher was there a moment ago: its server is starting again,
        // or the network is back soon. Nothing here is the learner's to mend.
        m_classroom->RejoinFailed();
        m_timer_connect->start(m_classroom->RetryWait());
        return;
    }
    m_connected = false;
    m_classroom->StopRejoining();
    m_timer_connect->setInterval(m_classroom->RetryWait());
    if (m_client_socket->LastError() == sonorith::ClientSocket::Error::Address)
        sonorith::ShowErrorBox(this, tr("Wrong IP Address"));
    else
        sonorith::ShowErrorBox(this,
            tr("The teacher's computer at %1 does not answer. Check the address with your teacher, and that "
               "the classroom is open; then connect again.")
                .arg(QString::fromStdString(m_client_socket->Host())));
}

void TMainForm::m_client_socketRead(const sonorith::ClassroomEvent& message)
{
    // The boxes of the teacher's messages do not wait for their OK: the
    // teacher's next commands run while the learner reads them.
    using Kind = sonorith::ClassroomEvent::Kind;
    if (message.kind == Kind::Accepted || message.kind == Kind::Reaccepted || message.kind == Kind::Disconnected) {
        // Back with the teacher, or told to stay away: a later loss starts
        // the rejoining afresh.
        m_classroom->StopRejoining();
        m_timer_connect->setInterval(m_classroom->RetryWait());
    }
    switch (message.kind) {
    case Kind::Accepted:
        m_connected = true;
        sonorith::ShowInformationWindow(
            this, tr("You have connected to the server successfully."), tr("Message"));
        break;
    case Kind::Reaccepted:
        m_connected = true;
        break;
    case Kind::Disconnected:
        m_connected = false;
        sonorith::ShowInformationWindow(this, tr("You have been disconnected by the server."), tr("Message"));
        break;
    case Kind::PasswordRequest:
        if (m_ed_password->text().isEmpty())
            sonorith::ShowInformationWindow(this, tr("Password is required from the server."), tr("Message"));
        else if (!m_classroom->PasswordRefused())
            m_classroom->SendPassword(m_user_name, m_ed_password->text().toStdString());
        // A refused password waits for the learner to type one: the
        // classroom panel says so.
        break;
    case Kind::PasswordRefused:
        sonorith::ShowInformationWindow(this,
            tr("The teacher's computer did not accept your password. Type the password your teacher gives "
               "you and press Enter."),
            tr("Message"));
        break;
    case Kind::Refused:
        // A teacher that floods the connection is no teacher to follow.
        m_connected = false;
        break;
    case Kind::Run: {
        bool done = false;
        try {
            done = ExecuteCommand(message.text);
        } catch (...) {
            sonorith::ShowInformationWindow(
                this, QStringLiteral("Execute Command error"), QStringLiteral("error"));
            done = true;
        }
        if (done)
            break;
        const std::string address = sonorith::MirroredAddress(message.text);
        // Only web pages and the program's own site are mirrored.
        if (!sonorith::IsMirrorableAddress(address, sonorith::SiteRoot()))
            break;
        QWidget* page = m_pg_web_browsers ? m_pg_web_browsers->currentWidget() : nullptr;
        sonorith::WebBrowser* browser = m_web_browser;
        if (page && page == m_tb_study_English_online)
            browser = m_browser_study_online;
        else if (page && page->objectName() == QLatin1String("m_ts_text_2_speech"))
            browser = m_browser_text_2_speech;
        else if (page && page == m_ts_online_tutorial)
            browser = m_browser_tutorial_online;
        else if (page && page == m_ts_studying_video)
            browser = findChild<sonorith::WebBrowser*>(QStringLiteral("m_cwb_movie_guider"));
        if (browser) {
            sonorith::WebBrowser::SetSiteFolder(sonorith::JoinPath(m_program_folder, "site"));
            browser->Navigate(QString::fromStdString(address));
        }
        break;
    }
    }
}
