// The main window's life: construction, activation with the start-up,
// closing and destruction, and the small files that sequence reads and writes.
#include "gui/mainform/MainForm.h"

#include "core/app/ExerciseChoice.h"
#include "core/platform/FolderAccess.h"
#include "core/platform/Paths.h"
#include "core/platform/TextFile.h"
#include "core/platform/WaveRecorder.h"
#include "gui/Messages.h"
#include "gui/WidgetHelpers.h"
#include "gui/dialogs/FormLogin.h"
#include "gui/dialogs/PronunciationTesting.h"
#include "gui/widgets/WaveView.h"
#include "gui/widgets/ColorSelector.h"
#include "gui/widgets/LegendForm.h"
#include "gui/widgets/TListBoxThread.h"
#include "gui/widgets/WordsListBox.h"

#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <QUrl>
#include <QWindow>

#include <cstdio>
#include <unistd.h>
#include <utility>

TMainForm* MainForm = nullptr;

namespace {
const char* const kVersionQuery = "&ver=6.4.1";

std::string Utf(const QString& s) { return s.toLocal8Bit().toStdString(); }
QString Q(const std::string& s) { return QString::fromLocal8Bit(s.data(), qsizetype(s.size())); }
} // namespace

TMainForm::TMainForm(QWidget* owner)
    : QMainWindow(owner)
{
    // The browsers shown at the start make their pages in the learner's
    // profile once the log-in names it, not twice.
    sonorith::WebBrowser::WaitForProfile(true);
    sonorith::WebBrowser::PrepareWindowForViews(this);
    BuildComponents();
    m_active_browser = m_browser_tutorial_online;

    // A failure while the pages are set up must not keep the window from
    // opening with what was set up before it.
    try {
        InitContent();
    } catch (...) {
    }
    // The pager hides most of its pages until asked for; its shown tabs
    // must never slide out of view when one of them is made current.
    sonorith::KeepHiddenTabsFirst(m_pg_web_browsers);

    m_rich_edit_text->clear();
    m_rich_edit_text->append(QStringLiteral(
        "You can either type here or select text in your browser at below. We apply word linking rules to put "
        "several pronunciations in one bracket. You should read the pronunciation in each bracket at a time."));
    PlannerMonthView1->setSelectedDate(QDate::currentDate());
    // The quick-settings bar stands in the window's own tool-bar area; the
    // guide bar in its strip at the browser pager's corner.
    AdvToolBarFantasyStyler.Apply(m_atb_quick_settings);
    AdvToolBarFantasyStyler.Apply(m_tb_web_site_guider, m_tb_web_site_guider->parentWidget());
    m_act_exit->setEnabled(true);
    m_act_window_sound->setEnabled(true);
    m_program_folder_writable = sonorith::CanWriteFolder(m_program_folder);
    // The colour selectors start at the program's own colours.
    OnDefaultSettingClick();

    SetTrayIcon(0);
    SetTrayIcon(1);
    FormCreate();
}

TMainForm::~TMainForm()
{
    FormDestroy();
    // Closed before anyone logged in: browsers made later need not wait.
    sonorith::WebBrowser::WaitForProfile(false);
    // Tearing down the widgets raises events (closing the window moves the
    // focus); a filter or hook still installed would hand them to a window
    // that is no longer whole. The note was saved above.
    for (const QPointer<QObject>& filter : m_app_filters)
        delete filter.data();
    m_app_filters.clear();
    sonorith::RemoveEventHooks(this);
    if (MainForm == this)
        MainForm = nullptr;
}

void TMainForm::InstallAppFilter(QObject* filter)
{
    qApp->installEventFilter(filter);
    m_app_filters.emplace_back(filter);
}

void TMainForm::FormCreate()
{
    SetUpTextToSpeech();
    SetUpSpeechRecognition();
    if (m_mm_mistake)
        sonorith::OnEvent(m_mm_mistake, QEvent::FocusOut, [this] { m_mm_mistakeExit(); });
}

bool TMainForm::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate && !m_activating) {
        if (m_first_activation)
            StartUpWhenPainted(30);
        else
            ActivateMainForm();
    }
    return QMainWindow::event(e);
}

void TMainForm::showEvent(QShowEvent* e)
{
    // Shown for the start-up, the window takes the size the start-up gives
    // it before its first paint: sized after, it would be laid out and
    // painted whole again while the start-up dialog comes up.
    if (m_first_activation)
        FitToWorkArea();
    QMainWindow::showEvent(e);
    // Shown with no start-up (and so no log-in) to come, the browsers wait
    // for no profile.
    if (!m_first_activation)
        sonorith::WebBrowser::WaitForProfile(false);
    // Without a window manager no activation event comes; the first showing
    // is an activation in any case.
    if (m_first_activation)
        QTimer::singleShot(0, this, [this] { StartUpWhenPainted(30); });
}

void TMainForm::StartUpWhenPainted(int turnsLeft)
{
    if (!m_first_activation)
        return;
    // The window is painted first, on a turn of its own: the start-up dialog
    // then comes up over the painted window, and the window's first paint,
    // the longest of its paints, is not added to the work that follows the
    // learner's "Log In".
    const QWindow* window = windowHandle();
    if (window && !window->isExposed() && turnsLeft > 0) {
        QTimer::singleShot(10, this, [this, turnsLeft] { StartUpWhenPainted(turnsLeft - 1); });
        return;
    }
    ActivateMainForm();
}

void TMainForm::FitToWorkArea()
{
    if (m_screen_width > 0 && m_screen_height > 0)
        setGeometry(0, 0, m_screen_width, m_screen_height);
}

void TMainForm::ActivateMainForm()
{
    // The start-up dialog and other modal windows activate the main window
    // again when they close; an activation never runs inside another.
    if (m_activating)
        return;
    m_activating = true;
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset { m_activating };

    const bool startUp = m_first_activation;
    const bool saveFirst = !startUp && m_display_settings_loaded;

    LayoutVowelPanels();
    LayoutConsonantPanels();
    LayoutLetterPanels();
    FitToWorkArea();

    // The phonetic symbols are written in the face "IPA 2"; show them with an
    // IPA-capable font installed on the system.
    QFont::insertSubstitutions(QStringLiteral("IPA 2"), { QStringLiteral("Doulos SIL"), QStringLiteral("DejaVu Sans") });

    struct EndSteps {
        bool& flag;
        ~EndSteps() { flag = false; }
    } endSteps { m_startup_steps };
    if (startUp)
        RunStartUp();

    // Nothing typed or set is lost when the settings and the note are read
    // again; a note that could not be saved stays in the memo.
    const bool settingsSaved = !saveFirst || SaveDisplaySettings();
    const bool noteSaved = !m_note_loaded || SaveNote();

    // Settings that could not be written (a full disk, a read-only folder)
    // stay as the window has them: reading the old file back would undo the
    // learner's changes, and only half of them, as the panels would not be
    // redrawn.
    if (settingsSaved)
        LoadDisplaySettings();
    // A note typed into a folder that cannot be written would be lost.
    m_memo_reading->setReadOnly(!m_program_folder_writable);
    m_lbl_note_read_only->setVisible(!m_program_folder_writable);
    m_mm_dictate->setReadOnly(false);
    if (noteSaved)
        LoadNoteOfTheDay();
    BetweenStartUpSteps();
    FillLearningCalendar();
    // Later activations read the folders afresh.
    m_learner_files.reset();
    m_rich_edit_textChange();
    m_timer_init_waveform->start();
    if (startUp)
        PrepareGoodbyeWindowSoon();

    // A close or a shut-down asked for while the steps ran is carried out
    // now, with every learner's file read: ending in between would write
    // what the window had not read yet (its empty address history, for one)
    // over the learner's files.
    m_startup_steps = false;
    const HeldEnd held = std::exchange(m_held_end, HeldEnd::None);
    if (held == HeldEnd::Close)
        QTimer::singleShot(0, this, [this] { close(); });
    else if (held == HeldEnd::StopSignal)
        QTimer::singleShot(0, this, [this] { EndOnStopSignal(); });

    if (m_close_during_startup) {
        // The window was closed from the start-up dialog: the message loop
        // ends now and the window's destruction saves the settings.
        m_close_during_startup = false;
        QCoreApplication::quit();
    }
}

void TMainForm::RunStartUp()
{
    // The symbol data takes long to read: it is read while the learner is in
    // the start-up dialog, not after the log-in.
    StartReadingTranscriptions();
    NavigateBrowser(std::string("start_program.php?lang=en") + kVersionQuery, false, m_browser_tutorial_online);
    LoadWebIcons();
    LoadUserSettings();
    if (!m_program_folder_writable)
        TellFolderIsReadOnly();
    ShowLoginDialog();
    NavigateBrowser("start.php?user=" + Utf(QString::fromLocal8Bit(QUrl::toPercentEncoding(Q(m_user_name)))) + kVersionQuery,
        false, m_browser_tutorial_online);
    m_login_form = nullptr;
    m_startup_complete = true;
    m_startup_steps = true;
    // Read as the first of the learner's files: a box about it may be open
    // when the desktop asks the program to end, which then keeps the log-in.
    LoadSelectedWords();
    BetweenStartUpSteps();
    // The start page's view is made on the turn above, now that the log-in
    // named the learner's profile: the web engine makes its page and starts
    // its threads and processes then, a long turn of its own. The learner's
    // files are read on the turns after it, never on the same one.
    BetweenStartUpSteps();

    if (m_word_list_file != "Advanced.lst")
        ReadLearnerWordList();

    m_lb_skin_data->clear();
    const QDir skins(Q(sonorith::FindPathNoCase(sonorith::JoinPath(m_program_folder, "Skins"))));
    m_lb_skin_data->addItems(skins.entryList({ QStringLiteral("*.skn") }, QDir::Files, QDir::Name));

    LoadDisplaySettings();
    LoadPatternSettings();
    m_cb_languages->setCurrentIndex(0);
    LoadAddressHistory();
    NavigateBrowser("bookmarks.php", false, m_browser_study_online);
    m_first_activation = false;
    BetweenStartUpSteps();

    if (!m_legend_form) {
        CreateLegendForm();
        ShowAlphabetChoice();
        m_picture_source_index = 4;
        // The help window is made hidden, so the main window starts
        // uncovered; the learner opens it with its box or F1, and the boxes
        // say whether it shows.
        const QSignalBlocker quiet(m_cb_display_legends);
        m_cb_display_legends->setChecked(false);
        OnDisplayLegendsClick();
    }

    NavigateBrowser("text_to_speech.php", false, m_browser_text_2_speech);
    BetweenStartUpSteps();

    for (TWordsListBox* list : { m_lb_vwords_1, m_lb_vwords_2, m_lb_similar_vwords, m_lb_cwords_1, m_lb_cwords_2,
             m_lb_similar_cwords, m_lb_silent_letter, m_lb_double_letter, m_lb_two_vowel, m_lb_end_D_or_S,
             m_lwb_review_words })
        list->SetUserInformation(m_program_folder, m_user_name);

    ReadTranscriptions();
    BetweenStartUpSteps();
    TakeLearnerFiles();
    ReadScores();
    BetweenStartUpSteps();
    RelistFindWords();
    BetweenStartUpSteps();
    ShowAssistantAlert();
}

void TMainForm::BetweenStartUpSteps()
{
    // The first log-in fills the window in steps, and between them the
    // window is painted, the pages it opened load and timers run, instead of
    // one long freeze. The learner's keys and clicks wait for the end, as
    // they always did: they meet a window whose lists, scores and note are
    // all in place.
    if (m_startup_steps)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TMainForm::TellFolderIsReadOnly()
{
    const QString folder = Q(sonorith::NativePath(m_program_folder));
    sonorith::ShowInformationBox(this,
        QStringLiteral(
            "Sonorith cannot write to its folder \"%1\".\n\nYou can practise, but your settings, notes "
            "and lists will not be kept, and no new learner can be added.\n\nTo keep your work, copy "
            "this folder to one you can write to and start Sonorith with SONORITH_HOME set to the "
            "copy, for example:\n\ncp -r \"%1\" ~/sonorith\nSONORITH_HOME=~/sonorith sonorith")
            .arg(folder));
}

void TMainForm::BringToFront()
{
    if (isMinimized())
        setWindowState(windowState() & ~Qt::WindowMinimized);
    if (isHidden())
        show(); // hidden to the notification area
    raise();
    activateWindow();
    // The dialog is the window to answer while it is up.
    if (m_login_form && m_login_form->isVisible()) {
        m_login_form->raise();
        m_login_form->activateWindow();
    }
}

void TMainForm::ShowLoginDialog()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_login_form = new TFormLogin(this);
    m_login_form->m_ck_start_up->setChecked(false);
    m_login_form->m_ed_user_name->setText(Q(m_user_name));
    // An empty or damaged settings file, or one naming nothing installed,
    // would leave the dialog without an exercise: offer what is installed.
    const sonorith::ExerciseChoice exercises = sonorith::ChooseExercises(
        m_exercise_types_list, m_exercise, sonorith::InstalledExercises(m_program_folder));
    if (exercises.names != m_exercise_types_list) {
        m_exercise_types_list = exercises.names;
        m_exercise_types = sonorith::JoinExerciseTypes(exercises.names);
    }
    m_exercise = exercises.index;
    for (const std::string& type : m_exercise_types_list)
        m_login_form->m_cb_exercise_type->addItem(Q(type));
    m_login_form->m_cb_exercise_type->setCurrentIndex(m_exercise);
    m_login_form->m_cb_exercise_typeChange();
    (m_use_apa ? m_login_form->m_rb_APA : m_login_form->m_rb_IPA)->setChecked(true);
    m_login_form->m_cb_word_list_files->setCurrentText(Q(m_word_list_file));
    m_login_form->m_confirm_reminder_off = false;
    m_login_form->m_ck_start_up->setChecked(m_load_at_startup);
    m_login_form->m_cb_helper->setChecked(m_show_assistant);
    m_login_form->m_confirm_reminder_off = true;
    QApplication::restoreOverrideCursor();
    m_login_form->exec();
    delete m_login_form;
    m_login_form = nullptr;
}

void TMainForm::StartReadingTranscriptions()
{
    m_symbol_data_loader.Start(sonorith::FindPathNoCase(sonorith::JoinPath(m_program_folder, "IPA.data")),
        sonorith::FindPathNoCase(sonorith::JoinPath(m_program_folder, "APA.data")));
}

void TMainForm::StartReadingLearnerFiles()
{
    // The folders as the Find and review lists and the calendar list them.
    std::vector<std::string> folders;
    for (TWordsListBox* list : { m_lwb_selected_words, m_lwb_review_words })
        for (const std::string& folder : list->List().ListingFolders())
            folders.push_back(folder);
    folders.push_back(UserSoundsFolder());
    const std::string scores = sonorith::IsSafePathComponent(m_user_name) ? ScoreFilePath() : std::string();
    m_learner_files_loader.Start(scores, folders, [] {
        // Wakes the steps if they wait for it.
        if (QCoreApplication* app = QCoreApplication::instance())
            QMetaObject::invokeMethod(
                app, [] {}, Qt::QueuedConnection);
    });
}

void TMainForm::TakeLearnerFiles()
{
    if (!m_learner_files_loader.Pending())
        return;
    while (m_startup_steps && !m_learner_files_loader.Ready())
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::WaitForMoreEvents);
    m_learner_files = m_learner_files_loader.Take();
}

const std::vector<sonorith::SoundFile>* TMainForm::ReadRecordings(const std::string& folder) const
{
    if (!m_learner_files)
        return nullptr;
    const auto it = m_learner_files->recordings.find(folder);
    return it == m_learner_files->recordings.end() ? nullptr : &it->second;
}

void TMainForm::ReadTranscriptions()
{
    // The symbol data are read from the moment the start-up dialog shows. A
    // learner who logs in at once does not wait for the rest of them: the
    // window is ready at once, and the symbols follow when read. Whatever
    // needs them before that waits for them.
    StartReadingTranscriptions();
    if (TakeTranscriptions(false))
        return;
    auto* poll = new QTimer(this);
    poll->setInterval(20);
    connect(poll, &QTimer::timeout, this, [this, poll] {
        if (TakeTranscriptions(false))
            poll->deleteLater();
    });
    poll->start();
}

bool TMainForm::TakeTranscriptions(bool wait)
{
    if (!m_symbol_data_loader.Pending())
        return true;
    if (!wait && !m_symbol_data_loader.Ready())
        return false;
    m_symbol_data_loader.CollectInto(m_ipa_transcriptions, m_apa_transcriptions);
    // Shown without symbols until now.
    m_rich_edit_textChange();
    ShowTypedWordTranscription();
    if (m_start_report_pending)
        FillStartReport();
    return true;
}

void TMainForm::LoadSelectedWords()
{
    const std::string path = sonorith::JoinPath(m_program_folder, m_user_name + "\\swords.lst");
    std::string why;
    m_word_set_refused.clear();
    if (m_user_name.empty() || sonorith::ReadWordSet(path, m_selected_words, &why) || why.empty())
        return;
    // The learner's set stays in its file: this session's choices are kept
    // only while the program runs.
    m_word_set_refused = "The words you chose in \"" + sonorith::NativePath(path) + "\" are not read: " + why
        + ". Sonorith leaves that file as it is; the words you choose now are kept only while the program runs.";
    ShowMessageForm(this, "Error", m_word_set_refused);
}

void TMainForm::SaveSelectedWords()
{
    if (m_selected_words.empty() || m_user_name.empty() || !m_program_folder_writable)
        return;
    if (!m_word_set_refused.empty()) {
        GatherSaveFailure(Q(m_word_set_refused));
        return;
    }
    // A panel's name that an older version put in the set leaves the file.
    for (auto it = m_selected_words.begin(); it != m_selected_words.end();)
        it = IsPanelName(*it) ? m_selected_words.erase(it) : std::next(it);
    std::string error;
    if (sonorith::WriteFileAtomic(sonorith::JoinPath(m_program_folder, m_user_name + "\\swords.lst"),
            sonorith::FormatWordSet(m_selected_words), &error)) {
        m_word_set_failure_told = false;
        return;
    }
    // Saved at every sound chosen: a failing disk is told once until a save
    // succeeds again, and at close with the other files.
    if (!GatherSaveFailure(Q(error)) && !m_word_set_failure_told) {
        m_word_set_failure_told = true;
        sonorith::ShowErrorBox(this, Q(error));
    }
}

void TMainForm::closeEvent(QCloseEvent* e)
{
    if (m_startup_steps) {
        m_held_end = HeldEnd::Close;
        e->ignore();
        return;
    }
    bool accept = true;
    FormClose(accept);
    if (accept)
        e->accept();
    else
        e->ignore();
}

void TMainForm::FormClose(bool& accept)
{
    NavigateBrowser("end_program.php", false, m_browser_tutorial_online);
    DisableDictation();

    if (!m_startup_complete) {
        if (m_login_form)
            m_close_during_startup = true;
        return;
    }

    // A note that cannot be saved keeps the window open once, so the learner
    // can copy it; closing again ends the program without it.
    if (!m_close_with_unsaved_note && !WriteNote(true)) {
        m_close_with_unsaved_note = true;
        accept = false;
        return;
    }

    // A failure here keeps the window's own close path, whose destruction
    // saves the settings.
    try {
        m_sb_stop_playing_soundsClick();
        if (ShowFeedbackWindow()) {
            accept = false;
            return;
        }
    } catch (...) {
        return;
    }

    // The word-parts view lets its sound and file go before the process ends.
    if (DOZadeReva1) {
        DOZadeReva1->StopSound();
        DOZadeReva1->CloseSound();
    }
    m_closing = true;
    // Everything the window's destruction would write is written before the
    // process ends, so a normal close keeps the settings and the note.
    WriteDestroySettings();
    EndProcess(0);
}

void TMainForm::EndOnStopSignal()
{
    // A box waiting for the learner (a file refused at log-in, say) would
    // hold the end until someone answered it, and the desktop does not wait.
    sonorith::DismissDialogs(this);
    if (m_startup_steps) {
        m_held_end = HeldEnd::StopSignal;
        return;
    }
    if (!m_startup_complete) {
        // Still in the start-up dialog: nothing is chosen and nothing typed
        // belongs to a learner yet, and every file is written whole, so the
        // process may end where it stands (the kernel drops the folder lock).
        std::fflush(nullptr);
        ::_exit(0);
    }
    m_ending_on_signal = true;
    bool accept = true;
    FormClose(accept);
    // A close that waits for the learner (a note that could not be saved)
    // is asked once more, which ends it.
    if (!accept) {
        accept = true;
        FormClose(accept);
    }
    if (!m_closing) {
        WriteDestroySettings();
        EndProcess(0);
    }
}

void TMainForm::EndProcess(int exitCode)
{
    m_requested_exit_code = exitCode;
    QCoreApplication::exit(exitCode);
}

void TMainForm::FormDestroy()
{
    // A letter search still running is stopped and joined before its list goes.
    delete m_letter_thread;
    m_letter_thread = nullptr;
    delete m_pronunciation_testing;
    m_pronunciation_testing = nullptr;
    SetTrayIcon(2);
    WriteDestroySettings();
}

void TMainForm::WriteDestroySettings()
{
    if (m_destroy_settings_written)
        return;
    m_destroy_settings_written = true;
    // A full disk would fail every one of these saves: one message names
    // every file that kept its old contents, instead of a box per file.
    m_gathering_save_failures = true;
    m_save_failures.clear();
    // A take under way is saved under its word while this window still
    // knows the learner (the help window goes only after it).
    // A take, the scores, the recognition records or the learning list whose
    // save failed while the learner worked are tried once more.
    if (m_legend_form) {
        if (m_legend_form->Recorder().IsRecording())
            m_legend_form->OnStopClick();
        else
            m_legend_form->SaveUnsavedTake();
    }
    if (m_score_failure_told || !m_scores_unreadable.empty())
        SaveWordScores();
    for (const auto& [path, records] : std::map(m_unsaved_records))
        WriteRecognitionRecords(path, records);
    for (const auto& [path, unread] : std::map(m_unreadable_records))
        WriteRecognitionRecords(path, unread.session);
    if (m_learning_list_unsaved)
        SaveLearningList();
    SaveSelectedWords();
    SaveAddressHistory();
    if (m_note_loaded)
        SaveNote();
    SaveDisplaySettings();
    SavePatternSettings();
    SaveUserSettings();
    m_gathering_save_failures = false;
    if (m_save_failures.isEmpty())
        return;
    const std::string text = ("Sonorith could not save everything before closing; each of these files keeps "
                              "what it held before:\n\n"
        + m_save_failures.join("\n\n"))
                                 .toLocal8Bit()
                                 .toStdString();
    // A shut-down of the desktop waits for no one: the log says it instead.
    if (m_ending_on_signal)
        std::fprintf(stderr, "%s\n", text.c_str());
    else
        // Above the goodbye window when the saving runs while it is read.
        ShowMessageForm(QApplication::activeModalWidget() ? QApplication::activeModalWidget() : this, "Error", text);
}

bool TMainForm::GatherSaveFailure(const QString& text)
{
    if (!m_gathering_save_failures)
        return false;
    m_save_failures.append(text.trimmed());
    return true;
}

bool TMainForm::SetTrayIcon(int operation)
{
    if (!QSystemTrayIcon::isSystemTrayAvailable())
        return false;
    switch (operation) {
    case 0:
        m_tray_icon->setIcon(QIcon());
        m_tray_icon->show();
        return true;
    case 1:
        m_tray_icon->setIcon(windowIcon().isNull() ? style()->standardIcon(QStyle::SP_MediaVolume) : windowIcon());
        m_tray_icon->setToolTip(QStringLiteral("Sonorith - English pronunciation trainer").left(127));
        return true;
    case 2:
        m_tray_icon->hide();
        return true;
    default:
        return false;
    }
}

void TMainForm::OnTrayIconMessage(QSystemTrayIcon::ActivationReason reason)
{
    if (reason != QSystemTrayIcon::Trigger)
        return;
    if (isHidden())
        show();
    else
        hide();
    raise();
    activateWindow();
}
