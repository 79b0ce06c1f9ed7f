#include "gui/dialogs/FormLogin.h"

#include "core/app/Autostart.h"
#include "core/app/ExerciseCopy.h"
#include "core/app/UpdateCheck.h"
#include "core/platform/HttpDownloader.h"
#include "core/platform/Paths.h"
#include "core/platform/TextFile.h"
#include "core/platform/ThreadWeight.h"
#include "core/wordlist/ExerciseWords.h"
#include "core/wordlist/SoundSources.h"
#include "gui/CenterControl.h"
#include "gui/dialogs/FormProxy.h"
#include "gui/mainform/MainForm.h"
#include "gui/Messages.h"
#include "gui/WidgetHelpers.h"
#include "gui/widgets/WebBrowser.h"
#include "gui/widgets/WordsListBox.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QThreadPool>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

using sonorith::Named;
using sonorith::WaitCursor;

namespace {

// The threads that tidy the program folder after a log-in: their own, as
// they run at the idle weight and a lowered thread cannot be raised again.
QThreadPool& TidyingThread()
{
    static QThreadPool pool;
    pool.setMaxThreadCount(1);
    return pool;
}

QWidget* Panel(QWidget* parent, const char* name, int height)
{
    auto* panel = Named(new QWidget(parent), name);
    if (height > 0)
        panel->setFixedHeight(height);
    return panel;
}

// The user name box leaves its text unselected when it gets the focus: a
// learner tabbing into it to add a letter would otherwise type over the name.
class UserNameEdit : public QLineEdit {
public:
    using QLineEdit::QLineEdit;

protected:
    void focusInEvent(QFocusEvent* e) override
    {
        QLineEdit::focusInEvent(e);
        deselect();
    }
};

// How long "Log In" waits for the site's version file at most.
constexpr std::chrono::milliseconds kUpdateCheckTimeout { 5000 };

} // namespace

TFormLogin::TFormLogin(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("FormLogin"));
    setWindowTitle(QStringLiteral(" Login"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    // Upper panel: user, exercise, word list and language rows.
    QWidget* upper = Panel(this, "AdvPanel1", kUpperPanelHeight);
    auto* form = new QFormLayout(upper);
    m_ed_user_name = Named(new UserNameEdit(upper), "m_ed_user_name");
    m_ed_user_name->setToolTip(QStringLiteral("Type in your name which can be your first name or last name."));
    m_cb_exercise_type = Named(new QComboBox(upper), "m_cb_exercise_type");
    m_cb_exercise_type->setToolTip(QStringLiteral("Choose an exercise "));
    m_cb_word_list_files = Named(new QComboBox(upper), "m_cb_word_list_files");
    m_cb_word_list_files->addItem(QStringLiteral("Advanced.lst"));
    m_sb_browse_word_list = Named(new QToolButton(upper), "m_sb_browse_word_list");
    m_sb_browse_word_list->hide();
    m_tb_show_online_phonetic = Named(new QToolButton(upper), "m_tb_show_online_phonetic");
    m_tb_show_online_phonetic->setToolTip(QStringLiteral("Choose Your Native Language"));
    m_tb_show_online_phonetic->setCheckable(true);
    m_tb_show_online_phonetic->setPopupMode(QToolButton::MenuButtonPopup);
    m_tb_show_online_phonetic->setEnabled(false);
    auto* wordListRow = new QHBoxLayout;
    wordListRow->addWidget(m_cb_word_list_files, 1);
    wordListRow->addWidget(m_sb_browse_word_list);
    form->addRow(QStringLiteral("User Name:"), m_ed_user_name);
    form->addRow(QStringLiteral("Exercise:"), m_cb_exercise_type);
    form->addRow(QStringLiteral("Word List:"), wordListRow);
    form->addRow(QStringLiteral("Language:"), m_tb_show_online_phonetic);
    layout->addWidget(upper);

    QWidget* buttonRow = Panel(this, "AdvPanel2", kButtonRowHeight);
    auto* buttons = new QHBoxLayout(buttonRow);
    m_btn_ok = Named(new QPushButton(QStringLiteral("Log In"), buttonRow), "m_btn_ok");
    m_btn_ok->setDefault(true);
    m_btn_cancel = Named(new QPushButton(QStringLiteral("Exit Program"), buttonRow), "m_btn_cancel");
    buttons->addWidget(m_btn_ok);
    buttons->addWidget(m_btn_cancel);
    layout->addWidget(buttonRow);

    // Option panel: shown once "More Options" has made room for it.
    m_option_panel = Panel(this, "m_option_panel", 0);
    auto* options = new QVBoxLayout(m_option_panel);
    options->setContentsMargins(2, 4, 0, 4); // the reminder's caption needs the width
    m_rb_IPA = Named(new QRadioButton(QStringLiteral("International Phonetic Alphabet (IPA)"), m_option_panel), "m_rb_IPA");
    m_rb_IPA->setChecked(true);
    m_rb_APA = Named(new QRadioButton(QStringLiteral("American Phonetic Alphabet (APA)"), m_option_panel), "m_rb_APA");
    m_ck_start_up = Named(
        new QCheckBox(QStringLiteral("Remind me to use Sonorith when I log in."), m_option_panel), "m_ck_start_up");
    m_cb_helper
        = Named(new QCheckBox(QStringLiteral("Send me the online Sonorith assistant."), m_option_panel), "m_cb_helper");
    AdvGlowButton1 = Named(
        new QPushButton(QStringLiteral("Internet Configuration for Proxy (Advanced)"), m_option_panel), "AdvGlowButton1");
    for (QWidget* w : std::initializer_list<QWidget*> { m_rb_IPA, m_rb_APA, m_ck_start_up, m_cb_helper, AdvGlowButton1 })
        options->addWidget(w);
    m_option_panel->hide();
    layout->addWidget(m_option_panel, 1);

    QWidget* bottom = Panel(this, "AdvPanel3", kBottomPanelHeight);
    auto* bottomRow = new QHBoxLayout(bottom);
    m_agb_more_options = Named(new QPushButton(QStringLiteral("More Options"), bottom), "m_agb_more_options");
    bottomRow->addWidget(m_agb_more_options, 0, Qt::AlignLeft);
    layout->addWidget(bottom);

    Timer1 = Named(new QTimer(this), "Timer1");
    Timer1->setInterval(1000);

    connect(m_btn_ok, &QPushButton::clicked, this, &TFormLogin::OnClickOk);
    connect(m_btn_cancel, &QPushButton::clicked, this, &TFormLogin::m_btn_cancelClick);
    // A standard check box: its handler also runs when code sets it (the
    // main window's preset relies on m_confirm_reminder_off for that).
    connect(m_ck_start_up, &QCheckBox::toggled, this, &TFormLogin::m_ck_start_up2Click);
    connect(m_cb_exercise_type, &QComboBox::activated, this, &TFormLogin::m_cb_exercise_typeChange);
    connect(AdvGlowButton1, &QPushButton::clicked, this, &TFormLogin::AdvGlowButton1Click);
    connect(m_agb_more_options, &QPushButton::clicked, this, &TFormLogin::m_agb_more_optionsClick);
    connect(m_tb_show_online_phonetic, &QToolButton::clicked, this, &TFormLogin::m_tb_show_online_phoneticClick);
    connect(Timer1, &QTimer::timeout, this, &TFormLogin::Timer1Timer);
    setFixedSize(kWidth, kStartHeight);
    CenterControl(nullptr, this); // in the middle of the desktop
    Timer1->start();
}

TMainForm* TFormLogin::MainWindow() const
{
    return qobject_cast<TMainForm*>(parentWidget());
}

bool TFormLogin::event(QEvent* e)
{
    const bool handled = QDialog::event(e);
    if (e->type() == QEvent::WindowActivate)
        FormActivate();
    return handled;
}

void TFormLogin::FormActivate()
{
    m_btn_ok->setEnabled(false);
    if (TMainForm* main = MainWindow()) {
        if (auto* menu = main->findChild<QMenu*>(QStringLiteral("m_pm_resources_languages")))
            m_tb_show_online_phonetic->setMenu(menu);
    }
    m_tb_show_online_phonetic->setChecked(true);
    // The word list the learner chose last time, or picked before a question
    // or the proxy dialog took the focus, stays chosen; the first one is only
    // the choice when there is none.
    if (m_cb_word_list_files->count() > 0 && m_cb_word_list_files->currentIndex() < 0)
        m_cb_word_list_files->setCurrentIndex(0);
    m_btn_ok->setEnabled(true);
}

void TFormLogin::m_agb_more_optionsClick()
{
    m_option_panel->show();
    setFixedSize(kWidth, kStartHeight + kOptionsHeight);
}

void TFormLogin::Timer1Timer()
{
    // Never over a question of its own or a dialog it opened.
    if (m_button_pressed || !isVisible() || isActiveWindow())
        return;
    if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != this)
        return;
    raise();
    activateWindow();
}

void TFormLogin::m_ck_start_up2Click()
{
    if (m_ck_start_up->isChecked() || !m_confirm_reminder_off)
        return;
    if (!sonorith::AskYesNo(this,
            QStringLiteral("This feature is designed to help you form the habit of practicing pronunciation. Are you "
                           "sure that you want to disable it?")))
        m_ck_start_up->setChecked(true);
}

void TFormLogin::AdvGlowButton1Click()
{
    m_button_pressed = true;
    if (!FormProxy)
        return;
    FormProxy->SetKeepFront(true);
    FormProxy->exec();
    FormProxy->SetKeepFront(false);
    TMainForm* main = MainWindow();
    if (!main || !main->m_file_downloader)
        return;
    main->m_file_downloader->SetProxy(FormProxy->GetProxySettings());
}

void TFormLogin::m_cb_exercise_typeChange()
{
    TMainForm* main = MainWindow();
    const QString exercise = m_cb_exercise_type->currentText();
    if (!main || exercise.isEmpty())
        return;
    m_cb_word_list_files->clear();
    m_cb_word_list_files->addItem(QStringLiteral("Advanced.lst"));
    const std::string name = exercise.toLocal8Bit().toStdString();
    if (!sonorith::IsSafePathComponent(name))
        return;
    const std::string folder = sonorith::FindPathNoCase(sonorith::JoinPath(main->GetExeDirectory(), name));
    const QDir dir(QString::fromLocal8Bit(folder.c_str()));
    // The default list stands first already; its file in the folder is the
    // same list, not a second one.
    for (const QString& list : dir.entryList({ QStringLiteral("*.lst") }, QDir::Files, QDir::NoSort))
        if (list.compare(QStringLiteral("Advanced.lst"), Qt::CaseInsensitive) != 0)
            m_cb_word_list_files->addItem(list);
}

void TFormLogin::CheckForUpdate(const std::string& programFolder)
{
    // Only tells the learner that a newer version exists: nothing is
    // downloaded or run.
    const sonorith::ProxySettings proxy = FormProxy ? FormProxy->GetProxySettings() : sonorith::ProxySettings {};
    std::string version;
    if (!sonorith::ReadSiteVersion(sonorith::SiteRoot(), programFolder, proxy, kUpdateCheckTimeout, version)) {
        m_site_unreachable = true;
        return;
    }
    if (sonorith::IsNewerVersion(version, sonorith::kProgramVersion))
        sonorith::ShowInformationBox(this,
            QStringLiteral("A new version of Sonorith (%1) is available on the Sonorith web site. You are using "
                           "version %2.")
                .arg(QString::fromStdString(version), QString::fromLatin1(sonorith::kProgramVersion)));
}

void TFormLogin::OnClickOk()
{
    m_button_pressed = true;
    WaitCursor wait;
    // The choice as the learner made it, before any question re-activates
    // the dialog (which selects the first word list again).
    const std::string wordList = m_cb_word_list_files->currentText().toLocal8Bit().toStdString();
    TMainForm* main = MainWindow();
    if (main && !m_site_unreachable)
        CheckForUpdate(main->GetExeDirectory());
    sonorith::WriteAutostartEntry(QCoreApplication::applicationFilePath().toLocal8Bit().toStdString(),
        main ? main->GetExeDirectory() : std::string(), m_ck_start_up->isChecked());
    if (!main)
        return;
    const std::string folder = main->GetExeDirectory();
    const std::string user = m_ed_user_name->text().trimmed().toLocal8Bit().toStdString();
    if (user.empty()) {
        m_ed_user_name->setText(QStringLiteral("user"));
        return;
    }
    // The name becomes the user's folder: it must stay one plain folder name.
    if (!sonorith::IsSafePathComponent(user, 64)) {
        sonorith::ShowErrorBox(this,
            QStringLiteral("Please type a name without \"/\", \"\\\" or a leading \".\" (at most 64 characters)."));
        return;
    }
    const std::string userFolder = sonorith::JoinPath(folder, user);
    const bool writable = main->m_program_folder_writable;
    if (!sonorith::DirectoryExists(userFolder) && !writable) {
        // Asking "Are you a new user?" would promise a folder that cannot be made.
        sonorith::ShowErrorBox(this,
            QStringLiteral(
                "There is no learner \"%1\" in \"%2\", and no new learner can be added because "
                "Sonorith cannot write to that folder. Please type the name of an existing learner, "
                "or start Sonorith with SONORITH_HOME set to a folder you can write to.")
                .arg(m_ed_user_name->text().trimmed(), QString::fromLocal8Bit(folder.c_str())));
        return;
    }
    if (!sonorith::DirectoryExists(userFolder)) {
        if (!sonorith::AskYesNo(this, QStringLiteral("Are you a new user?")))
            return;
        if (!sonorith::CreateFolder(userFolder) || !sonorith::CreateFolder(userFolder + "/Sounds")) {
            sonorith::ShowErrorBox(this,
                QStringLiteral("Sonorith could not create the folder \"%1\". Please check that the program "
                               "folder can be written to.")
                    .arg(QString::fromLocal8Bit(userFolder.c_str())));
            return;
        }
    }
    const std::string exercise = m_cb_exercise_type->currentText().toLocal8Bit().toStdString();
    // The list's name becomes part of paths: only a plain file name is looked for.
    auto listFound = [&] {
        return sonorith::IsSafePathComponent(wordList)
            && (sonorith::FileExists(sonorith::FindPathNoCase(sonorith::JoinPath(folder, wordList)))
                || sonorith::FileExists(
                    sonorith::FindPathNoCase(sonorith::JoinPath(folder, exercise + "\\" + wordList))));
    };
    if (wordList != "Advanced.lst" && !listFound()) {
        sonorith::ShowErrorBox(this,
            QStringLiteral("Please select a word list (Beginner -- 500 Words, Intermediate -- 1000 Words, Advanced "
                           "-- 4,000 Words)."));
        return;
    }

    // The learner works on a private copy of the exercise; a newer version
    // shipped with the program replaces it only after a backup.
    if (!sonorith::IsSafePathComponent(exercise, 64)) {
        sonorith::ShowErrorBox(this, QStringLiteral("Please choose an exercise."));
        return;
    }
    std::string error;
    const QString source = QString::fromLocal8Bit(sonorith::JoinPath(folder, exercise).c_str());
    // In a folder that cannot be written the learner's copy is used as it is:
    // no upgrade can be offered, and a missing copy cannot be made.
    const bool haveCopy = sonorith::DirectoryExists(sonorith::JoinPath(userFolder, exercise));
    if (!writable && !haveCopy) {
        sonorith::ShowErrorBox(this,
            QStringLiteral("This exercise can not be installed properly in ") + source
                + QStringLiteral(
                    "\n\nSonorith cannot write to its folder. Please choose an exercise you have "
                    "used before."));
        return;
    }
    auto askUpgrade = [this] {
        return sonorith::AskYesNo(
            this, QStringLiteral("A new version of the exercise is detected, would you like to upgrade?"));
    };
    const sonorith::ExerciseInstall install = writable
        ? sonorith::InstallExercise(folder, userFolder, exercise, askUpgrade, &error)
        : sonorith::ExerciseInstall::Ready;
    if (install == sonorith::ExerciseInstall::SourceMissing) {
        sonorith::ShowErrorBox(this, QStringLiteral("This exercise is not installed properly in ") + source);
        return;
    }
    if (install == sonorith::ExerciseInstall::Failed) {
        sonorith::ShowErrorBox(this,
            QStringLiteral("This exercise can not be installed properly in ") + source + "\n\n"
                + QString::fromLocal8Bit(error.c_str()));
        return;
    }

    // Saves cut short by a crash leave their temporary files behind; no copy
    // of the program but this one writes here now (one copy per folder). The
    // walk goes through every learner's recordings, so it runs beside the
    // log-in rather than before the window; this process's own saves are
    // never taken for leftovers.
    // A file far beyond any word list would hold the window while the lists
    // take it in: the learner chooses another.
    if (wordList != "Advanced.lst") {
        const std::string listPath = sonorith::ExerciseWordListPath(folder, user, exercise, wordList);
        if (sonorith::IsOverLargeWordList(listPath)) {
            sonorith::ShowErrorBox(this,
                QString::fromLocal8Bit(sonorith::NativePath(listPath).c_str())
                    + QStringLiteral(" is too large to be a word list. Please choose another word list."));
            return;
        }
    }
    if (writable)
        TidyingThread().start([folder] {
            // Nobody waits for it: it takes only a processor the window and
            // the learner's start leave free.
            sonorith::LowerThisThreadsWeight(sonorith::ThreadWeight::Idle);
            sonorith::RemoveWriteLeftovers(folder);
        });
    main->SetUserName(user);
    // The browsers' cookies and site data are the learner's own, apart from
    // any other browser and any other learner; a folder that cannot be
    // written keeps them in memory for this run.
    sonorith::WebBrowser::SetProfileFolder(writable ? sonorith::JoinPath(userFolder, "Browser") : std::string());
    main->SetExerciseName(exercise);
    main->SetExercise(m_cb_exercise_type->currentIndex());
    main->ApplyLearnerWordList(wordList);
    if (writable)
        sonorith::CreateFolder(userFolder + "/Sounds");
    if (main->m_act_use_IPA && main->m_act_use_APA)
        main->choose_phonetic(m_rb_IPA->isChecked() ? main->m_act_use_IPA : main->m_act_use_APA);
    else
        main->m_use_apa = m_rb_APA->isChecked();
    main->SetLoadAtStartup(m_ck_start_up->isChecked());
    main->SetShowAssistant(m_cb_helper->isChecked());
    const std::vector<std::string> folders { sonorith::JoinPath(userFolder, "Sounds"),
        sonorith::JoinPath(folder, "Sounds") };
    main->m_lwb_selected_words->SetSoundsDirectories(folders);
    // The program's start lists them right after this dialog, with the rest
    // of the learner's files; listing them here as well would double the
    // wait of a first log-in.
    if (main->m_startup_complete)
        main->RelistFindWords();
    main->m_lwb_review_words->SetSoundsDirectories(folders);
    if (!main->m_startup_complete)
        main->StartReadingLearnerFiles();
    accept();
}

void TFormLogin::m_btn_cancelClick()
{
    m_button_pressed = true;
    if (!sonorith::AskYesNo(this, QStringLiteral("Are you sure that you want to close Sonorith?")))
        return;
    if (TMainForm* main = MainWindow())
        main->close();
    done(QDialog::Rejected);
}

void TFormLogin::reject()
{
    // Esc and the window's close request end here: the start-up must not go
    // on without a learner and an exercise, so the dialog is left only through
    // "Log In" or "Exit Program".
}
