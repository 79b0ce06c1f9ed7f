/*
 * Builds the help window beside the main window and links its controls to it: the colour key with
 * its clickable schwa label, a recorder group that drives one WaveRecorder through record,
 * stop-and-save and play-back, and display switches mirrored onto the main window's own
 * checkboxes. Every handler reaches the main window through Main() and skips the main window's
 * part when that is null. A take captures its user and word when recording starts. On stop,
 * OnStopClick picks a target path from the save checkboxes and saves through SaveTake, which keeps
 * a failed path in m_unsaved_take for SaveUnsavedTake. The picture-source combo box is filled from
 * Tavrelweb.inf in the program folder, and a choice in it sets the main window's picture link and
 * browser page.
 */
#include "gui/widgets/LegendForm.h"

#include "core/audio/VoiceRecording.h"
#include "core/platform/Paths.h"
#include "core/platform/SoundPlayer.h"
#include "core/platform/TextFile.h"
#include "core/platform/WaveRecorder.h"
#include "gui/Messages.h"
#include "gui/WidgetHelpers.h"
#include "gui/mainform/MainForm.h"
#include "gui/widgets/ColorSelector.h"
#include "gui/widgets/WaveView.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

using sonorith::Named;

namespace {

// Converts through fromStdString, which reads the bytes as UTF-8, unlike the Latin-1 conversions
// used for the picture-source names below.
QString Q(const std::string& s)
{
    return QString::fromStdString(s);
}

} // namespace

// Qt::Tool makes this a tool window of its owner, and the fixed-size hint together with
// setFixedSize at the end keeps it from being resized. The form creates the recorder here and owns
// it for its whole life.
TLegendForm::TLegendForm(QWidget* owner)
    : QWidget(owner, Qt::Tool | Qt::MSWindowsFixedSizeDialogHint)
    , m_recorder(std::make_unique<sonorith::WaveRecorder>())
{
    setObjectName(QStringLiteral("LegendForm"));
    setWindowTitle(QStringLiteral(" (F1) Help Window"));
    auto* layout = new QHBoxLayout(this);

    // The colour key, one row a kind of letter.
    auto* legend = new QGridLayout;
    legend->setVerticalSpacing(2);
    int row = 0;
    // Adds one key row, with a colour selector in column 0 and its caption in column 1, then moves
    // to the next row. Because row is captured by reference, successive calls stack downward and
    // the schwa and note rows below continue from the row it leaves.
    auto selector = [&](const char* name, const QString& caption) {
        auto* s = new sonorith::ColorSelector(this, QString::fromLatin1(name));
        legend->addWidget(s, row, 0);
        auto* text = new QLabel(caption, this);
        legend->addWidget(text, row++, 1);
        return s;
    };
    m_btn_letters = selector(
        "m_btn_letters", QStringLiteral("Letters : These letters are pronounced in the most basic form."));
    m_btn_silent_letters = selector(
        "m_btn_silent_letters", QStringLiteral("Silent Letters : These letters are not pronounced. "));
    m_btn_pattern_letters = selector(
        "m_btn_pattern_letters", QStringLiteral("Pattern Letters: The rules apply. See the tips."));
    m_btn_except_letters = selector(
        "m_btn_except_letters", QStringLiteral("Exception Letters: The usual rules do not apply."));
    m_btn_hint_letters = selector("m_btn_hint_letters",
        QStringLiteral("Hint Letters: These letters offer hints for the pattern or exception letters."));
    // The schwa row is built by hand because its caption is made of three labels, the first of
    // them clickable, so selector() cannot build it.
    m_btn_schwa_letters = new sonorith::ColorSelector(this, QStringLiteral("m_btn_schwa_letters"));
    legend->addWidget(m_btn_schwa_letters, row, 0);
    auto* schwa = new QHBoxLayout;
    schwa->setSpacing(0);
    m_lb_schwa_letters = Named(new QLabel(QStringLiteral("Schwa Letters:"), this), "m_lb_schwa_letters");
    m_lb_schwa_letters->setCursor(Qt::PointingHandCursor);
    m_lb_schwa_letters->setToolTip(tr("Click to hear the schwa sound"));
    // Mouse releases on this label reach eventFilter, which plays the schwa sound.
    m_lb_schwa_letters->installEventFilter(this);
    m_lb_ago = Named(new QLabel(QStringLiteral("ago"), this), "m_lb_ago");
    schwa->addWidget(m_lb_schwa_letters);
    schwa->addWidget(new QLabel(QStringLiteral(" a, e, i, o, or u that sound like \"a\" in "), this));
    schwa->addWidget(m_lb_ago);
    schwa->addStretch(1);
    legend->addLayout(schwa, row++, 1);
    legend->addWidget(
        new QLabel(QStringLiteral("Note: The colors in two vowels rules have different meanings."), this),
        row++, 0, 1, 2);
    // Left empty here. It spans both columns and wraps, so a long text breaks into lines instead
    // of widening the row.
    m_label_tip = Named(new QLabel(this), "m_label_tip");
    m_label_tip->setWordWrap(true);
    legend->addWidget(m_label_tip, row++, 0, 1, 2);
    layout->addLayout(legend, 1);

    auto* side = new QVBoxLayout;
    auto* record = new QGroupBox(QStringLiteral("Record"), this);
    auto* recordLayout = new QGridLayout(record);
    // Makes a recorder button with a standard style icon and the function key as its caption.
    // NoFocus keeps a click from moving keyboard focus onto the button.
    auto button
        = [&](const char* name, const char* caption, QStyle::StandardPixmap icon, const QString& hint) {
              auto* b = Named(
                  new QPushButton(style()->standardIcon(icon), QString::fromLatin1(caption), record), name);
              b->setToolTip(hint);
              b->setFocusPolicy(Qt::NoFocus);
              return b;
          };
    m_btn_record = button("m_btn_record", "F2", QStyle::SP_DialogYesButton, tr("Record my voice (F2)"));
    m_btn_stop = button("m_btn_stop", "F3", QStyle::SP_MediaStop, tr("Stop recording (F3)"));
    m_btn_play = button("m_btn_play", "F4", QStyle::SP_MediaPlay, tr("Play my recording (F4)"));
    connect(m_btn_record, &QPushButton::clicked, this, &TLegendForm::OnRecordClick);
    connect(m_btn_stop, &QPushButton::clicked, this, &TLegendForm::OnStopClick);
    connect(m_btn_play, &QPushButton::clicked, this, &TLegendForm::OnPlayClick);
    m_img_disable_microphone = Named(new QLabel(tr("Microphone off"), record), "m_img_disable_microphone");
    m_img_enable_microphone = Named(new QLabel(tr("Recording..."), record), "m_img_enable_microphone");
    m_img_enable_microphone->setStyleSheet(QStringLiteral("color: #c00000; font-weight: bold"));
    m_img_disable_microphone->setStyleSheet(QStringLiteral("color: gray"));
    // The two microphone labels share one grid cell (see below), and SetRecording shows exactly
    // one of them at a time.
    m_img_enable_microphone->hide();
    recordLayout->addWidget(m_btn_record, 0, 0);
    recordLayout->addWidget(m_btn_stop, 0, 1);
    recordLayout->addWidget(m_btn_play, 0, 2);
    recordLayout->addWidget(m_img_disable_microphone, 1, 0, 1, 3, Qt::AlignCenter);
    recordLayout->addWidget(m_img_enable_microphone, 1, 0, 1, 3, Qt::AlignCenter);
    m_cb_save_voice = Named(new QCheckBox(QStringLiteral("Save to a file"), record), "m_cb_save_voice");
    m_cb_save_as_the_word
        = Named(new QCheckBox(QStringLiteral("Save as the word"), record), "m_cb_save_as_the_word");
    // Save as the word starts checked and Save to a file starts unchecked. The two click handlers
    // uncheck the other box when one is checked, so at most one is checked, though both may be
    // off.
    m_cb_save_as_the_word->setChecked(true);
    connect(m_cb_save_voice, &QCheckBox::clicked, this, &TLegendForm::m_cb_save_voice2Click);
    connect(m_cb_save_as_the_word, &QCheckBox::clicked, this, &TLegendForm::m_cb_save_as_the_word2Click);
    recordLayout->addWidget(m_cb_save_as_the_word, 2, 0, 1, 3);
    recordLayout->addWidget(m_cb_save_voice, 3, 0, 1, 3);
    side->addWidget(record);

    auto* other = new QGroupBox(QStringLiteral("Other Settings"), this);
    auto* otherLayout = new QVBoxLayout(other);
    m_cb_pic_type = Named(new QComboBox(other), "m_cb_pic_type");
    // activated fires only on a user choice, not on addItem or setCurrentIndex. Filling the list
    // below therefore does not run m_cb_pic_typeChange or navigate the main window's browser.
    connect(m_cb_pic_type, &QComboBox::activated, this, &TLegendForm::m_cb_pic_typeChange);
    m_cb_display_tips = Named(new QCheckBox(QStringLiteral("Display Tips"), other), "m_cb_display_tips");
    m_cb_display_tips->setChecked(true);
    // Display Tips is hidden and never added to the layout, but it still mirrors the main window's
    // checkbox, both below and in m_cb_display_tipsClick.
    m_cb_display_tips->hide();
    m_cb_APA = Named(new QCheckBox(QStringLiteral("Apply APA"), other), "m_cb_APA");
    m_cb_display_hidden_words
        = Named(new QCheckBox(QStringLiteral("Display Hidden Words"), other), "m_cb_display_hidden_words");
    m_cb_display_hidden_words->setChecked(true);
    connect(m_cb_display_tips, &QCheckBox::clicked, this, &TLegendForm::m_cb_display_tipsClick);
    connect(m_cb_APA, &QCheckBox::clicked, this, &TLegendForm::m_cb_APA2Click);
    connect(
        m_cb_display_hidden_words, &QCheckBox::clicked, this, &TLegendForm::m_cb_display_hidden_words2Click);
    otherLayout->addWidget(m_cb_pic_type);
    otherLayout->addWidget(m_cb_APA);
    otherLayout->addWidget(m_cb_display_hidden_words);
    side->addWidget(other);
    side->addStretch(1);
    layout->addLayout(side);

    // By default, the user picks a save path in a dialog filtered to .wav files. The dialog
    // returns an empty string when the user cancels.
    m_ask_save_file = [this] {
        return QFileDialog::getSaveFileName(this, QString(), QString(), QStringLiteral("Sound file (*.wav)"));
    };

    // The main window's player is shared when one exists, so Stop calls here act on the same
    // player the main window uses. Without one, the form makes a player of its own.
    TMainForm* main = Main();
    if (main && main->m_sound_player)
        m_player = main->m_sound_player;
    else
        m_player = std::make_shared<sonorith::SoundPlayer>();
    if (main) {
        // The main window's record, stop and play buttons are all enabled at start, and any that
        // are null are skipped.
        for (QWidget* b : { main->m_sb_record, main->m_sb_stop, main->m_sb_play })
            if (b)
                b->setEnabled(true);
        m_exe_dir = main->GetExeDirectory();
        if (main->m_cb_display_tips)
            m_cb_display_tips->setChecked(main->m_cb_display_tips->isChecked());
        if (main->m_cb_display_hidden_words)
            m_cb_display_hidden_words->setChecked(main->m_cb_display_hidden_words->isChecked());
    }

    // Picture sources are read from Tavrelweb.inf, found through FindPathNoCase in the program
    // folder. Without a program folder, lines stays empty and the list holds whatever
    // ParsePictureSources makes of no lines.
    m_cb_pic_type->clear();
    std::vector<std::string> lines;
    if (!m_exe_dir.empty())
        sonorith::ReadTextLines(
            sonorith::FindPathNoCase(sonorith::JoinPath(m_exe_dir, "Tavrelweb.inf")), lines);
    const sonorith::PictureSources sources = sonorith::ParsePictureSources(lines);
    // templates maps each source name to its link template, while shown gives the combo entries in
    // order. Names go to Latin-1 here and back in GetPictureLink and m_cb_pic_typeChange, so the
    // map lookups match.
    m_picture_sources = sources.templates;
    for (const std::string& name : sources.shown)
        m_cb_pic_type->addItem(QString::fromLatin1(name.c_str()));
    // The main window starts on the None template, whatever entry is at index 0, because
    // setCurrentIndex does not emit activated.
    if (main)
        main->m_picture_link = sonorith::kNonePictureTemplate;
    m_cb_pic_type->setCurrentIndex(0);
    // The window takes its layout's preferred size, but never less than 700 by 196, and then stays
    // fixed at that size.
    setFixedSize(sizeHint().expandedTo(QSize(700, 196)));
}

TLegendForm::~TLegendForm()
{
    // A recording still under way goes through OnStopClick, so it is saved the same way an F3
    // press would save it.
    if (m_recorder->IsRecording())
        OnStopClick();
}

TMainForm* TLegendForm::Main() const
{
    // qobject_cast returns null when there is no parent or the parent is not a TMainForm, which is
    // why every caller checks the result.
    return qobject_cast<TMainForm*>(parentWidget());
}

// If the main window's internet checkbox, found by object name, exists and is unchecked, the link
// is the word plus .php, for example cat gives cat.php. Otherwise first, or an empty combo box,
// selects "None". A name missing from m_picture_sources falls back to kNonePictureTemplate, and
// FillPictureTemplate puts the word into the chosen template.
std::string TLegendForm::GetPictureLink(const std::string& word, bool first) const
{
    TMainForm* main = Main();
    if (main) {
        auto* internet = main->findChild<QCheckBox*>(QStringLiteral("m_cb_internet_avaialble"));
        if (internet && !internet->isChecked())
            return word + ".php";
    }
    const std::string name = first || m_cb_pic_type->currentIndex() < 0
        ? std::string("None")
        : m_cb_pic_type->currentText().toLatin1().toStdString();
    const auto it = m_picture_sources.find(name);
    return sonorith::FillPictureTemplate(
        it == m_picture_sources.end() ? sonorith::kNonePictureTemplate : it->second, word);
}

// The member pointer picks which main-window action gets the mark image. Group 1 is cleared of
// marks first, so only that action stays marked.
TMainForm* TLegendForm::MarkRecorderAction(QAction* TMainForm::*action) const
{
    TMainForm* main = Main();
    if (main) {
        main->MarkActionGroup(1, false);
        main->SetActionImage(main->*action, main->m_mark_image_index);
    }
    return main;
}

// Record and stop are enabled opposite to each other, and play stays enabled in both states. The
// main window's stop and play buttons are set under the null check of its record button alone.
// ShowRecordingState is given the word captured when the take began.
void TLegendForm::SetRecording(bool recording)
{
    m_btn_record->setEnabled(!recording);
    m_btn_stop->setEnabled(recording);
    m_btn_play->setEnabled(true);
    if (TMainForm* main = Main()) {
        if (main->m_sb_record) {
            main->m_sb_record->setEnabled(!recording);
            main->m_sb_stop->setEnabled(recording);
            main->m_sb_play->setEnabled(true);
        }
        main->ShowRecordingState(recording, m_take_word);
    }
    m_img_enable_microphone->setVisible(recording);
    m_img_disable_microphone->setVisible(!recording);
}

void TLegendForm::OnRecordClick()
{
    // The main window's recorder timer restarts with its tick count reset to 0 before the recorder
    // is asked to start.
    if (TMainForm* main = MarkRecorderAction(&TMainForm::m_act_record)) {
        if (main->m_timer_recorder)
            main->m_timer_recorder->start();
        main->m_record_ticks = 0;
    }
    // The learner hears nothing of the model while speaking.
    m_player->Stop();
    std::string error;
    const TMainForm* owner = Main();
    // m_take_for_main records whether a main window existed when the take began. OnStopClick
    // requires it before it will save the take as the word.
    m_take_for_main = owner != nullptr;
    m_take_user = owner ? owner->m_user_name : std::string();
    m_take_word = owner ? owner->RecordingWord() : std::string();
    if (!m_recorder->Record(&error)) {
        // Nothing is recorded and the buttons stay as they were; the timer
        // sees the record button still enabled and switches itself off.
        sonorith::ShowErrorBox(this,
            tr("Can't record: %1 Please connect a microphone and try again.").arg(Q(error)));
        return;
    }
    // The take that could not be saved is replaced by this one.
    m_unsaved_take.clear();
    SetRecording(true);
}

// A save error is first offered to the main window's GatherSaveFailure. A box is shown here only
// when there is no main window or GatherSaveFailure returns false.
void TLegendForm::TellSaveFailure(TMainForm* main, const QString& text)
{
    // A take saved while the program closes is named with the other files
    // that could not be saved, in one message.
    if (!main || !main->GatherSaveFailure(text))
        sonorith::ShowErrorBox(this, text);
}

// Stops the timer and any play-back. It saves only when a take was under way, judged by either a
// disabled record button or the recorder itself. Otherwise it just resets the buttons and reloads
// the sound editor.
void TLegendForm::OnStopClick()
{
    TMainForm* main = MarkRecorderAction(&TMainForm::m_act_stop_recording);
    if (main && main->m_timer_recorder)
        main->m_timer_recorder->stop();
    m_player->Stop();
    if (!m_btn_record->isEnabled() || m_recorder->IsRecording()) {
        m_recorder->Stop();
        sonorith::RecordTargetInput in;
        in.programFolder = m_exe_dir;
        // The dialog is asked only for Save to a file while saving as the word is off, so a
        // cancelled dialog leaves dialogFile empty for ChooseRecordTarget to handle.
        in.saveAsWord = m_cb_save_as_the_word->isChecked() && m_take_for_main;
        in.saveToFile = m_cb_save_voice->isChecked();
        in.userName = m_take_user;
        in.currentWord = m_take_word;
        if (!in.saveAsWord && in.saveToFile && m_ask_save_file)
            in.dialogFile = m_ask_save_file().toStdString();
        const sonorith::RecordTarget target = sonorith::ChooseRecordTarget(in);
        // The program's own folders ("Sounds", the learner's) may not exist
        // yet in a fresh program folder.
        if (!target.path.empty() && target.path != in.dialogFile)
            sonorith::CreateFolder(QFileInfo(Q(target.path)).absolutePath().toStdString());
        if (m_exe_dir.empty() && !in.saveToFile) {
            // No program folder (a window of its own): the recording stays
            // in memory for play-back.
        } else if (SaveTake(main, target.path)) {
            // A take saved because the program ends is not announced.
            if (target.asWord && main && !main->IsEnding() && main->m_cb_show_saving_dialog
                && main->m_cb_show_saving_dialog->isChecked())
                TMainForm::ShowMessageForm(main, "Information",
                    "\nYour record has been saved as " + sonorith::NativePath(target.path));
        }
    }
    // Buttons and microphone labels return to idle whether or not anything was saved.
    SetRecording(false);
    // The main window's sound editor is closed, then reloaded from m_record_path, which holds the
    // last successful save. A nonzero LoadSound result is reported as an invalid file.
    if (main && main->ActiveSoundEditor1) {
        main->ActiveSoundEditor1->CloseSound();
        main->ActiveSoundEditor1->SetLoadingMode(0);
        if (!m_record_path.empty() && sonorith::FileExists(m_record_path)
            && main->ActiveSoundEditor1->LoadSound(Q(m_record_path)) != 0)
            sonorith::ShowErrorBox(this, QStringLiteral("The file is invalid."));
    }
}

// On failure, the path is kept in m_unsaved_take so SaveUnsavedTake can retry. On success, the
// path is also written in native form to Last_Recorded_File.txt in the program folder. A failure
// of that write is reported, but the take still counts as saved.
bool TLegendForm::SaveTake(TMainForm* main, const std::string& path)
{
    std::string error;
    if (!m_recorder->Save(path, &error)) {
        m_unsaved_take = path;
        TellSaveFailure(main, tr("Can't save the file") + QStringLiteral("\n") + Q(error));
        return false;
    }
    m_unsaved_take.clear();
    // The view and play-back show the recording just saved, wherever it
    // went, never an older temporary file.
    m_record_path = path;
    std::string lastError;
    if (!sonorith::WriteFileAtomic(
            sonorith::JoinPath(m_exe_dir, "Last_Recorded_File.txt"), sonorith::NativePath(path), &lastError))
        TellSaveFailure(main, Q(lastError));
    return true;
}

void TLegendForm::SaveUnsavedTake()
{
    // A retry that fails again goes through SaveTake, so the path stays in m_unsaved_take for
    // another retry.
    if (!m_unsaved_take.empty() && !m_recorder->IsRecording())
        SaveTake(Main(), m_unsaved_take);
}

void TLegendForm::OnPlayClick()
{
    // All three form buttons are enabled first, even when there is no main window; in that case
    // the method then returns without playing.
    for (QPushButton* b : { m_btn_record, m_btn_stop, m_btn_play })
        b->setEnabled(true);
    TMainForm* main = MarkRecorderAction(&TMainForm::m_act_play_back);
    if (!main)
        return;
    for (QWidget* b : { main->m_sb_record, main->m_sb_stop, main->m_sb_play })
        if (b)
            b->setEnabled(true);
    // The word file is built from the main window's current user and word, not the ones captured
    // when the take began.
    const std::string wordFile
        = sonorith::WordRecordingPath(m_exe_dir, main->m_user_name, main->RecordingWord());
    // The save checkboxes choose the source. With neither checked, the in-memory samples play at
    // kRate in one channel. With Save as the word checked, the word's file plays. Otherwise
    // m_record_path plays. An empty buffer or a missing file in the chosen branch falls through to
    // the message below.
    if (!m_cb_save_voice->isChecked() && !m_cb_save_as_the_word->isChecked()) {
        const std::vector<std::int16_t> samples = m_recorder->Samples();
        if (!samples.empty()) {
            m_player->PlaySamples(
                samples.data(), std::int64_t(samples.size()), sonorith::WaveRecorder::kRate, 1);
            return;
        }
    } else if (m_cb_save_as_the_word->isChecked() && !wordFile.empty() && sonorith::FileExists(wordFile)) {
        m_player->Play(wordFile);
        return;
    } else if (!m_record_path.empty() && sonorith::FileExists(m_record_path)) {
        m_player->Play(m_record_path);
        return;
    }
    sonorith::ShowInformationBox(this,
        QStringLiteral("Nothing was recorded to be played. Please press the Record/F2 button to record your "
                       "voice first."));
}

bool TLegendForm::FormKeyDown(int key)
{
    // When the main window has a legend checkbox, F1 unchecks it instead of hiding the form
    // directly. F2 to F4 are consumed even when their button is disabled. Other keys return false,
    // so keyPressEvent passes them on.
    switch (key) {
    case Qt::Key_F1:
        if (TMainForm* main = Main(); main && main->m_cb_display_legends)
            main->m_cb_display_legends->setChecked(false);
        else
            hide();
        return true;
    case Qt::Key_F2:
        if (m_btn_record->isEnabled())
            OnRecordClick();
        return true;
    case Qt::Key_F3:
        if (m_btn_stop->isEnabled())
            OnStopClick();
        return true;
    case Qt::Key_F4:
        if (m_btn_play->isEnabled())
            OnPlayClick();
        return true;
    default:
        return false;
    }
}

void TLegendForm::keyPressEvent(QKeyEvent* event)
{
    if (!FormKeyDown(event->key()))
        QWidget::keyPressEvent(event);
}

void TLegendForm::closeEvent(QCloseEvent* event)
{
    // Closing from the title bar also unchecks the main window's legend checkbox, so that checkbox
    // matches the window's state.
    if (TMainForm* main = Main(); main && main->m_cb_display_legends)
        main->m_cb_display_legends->setChecked(false);
    QWidget::closeEvent(event);
}

bool TLegendForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_lb_schwa_letters && event->type() == QEvent::MouseButtonRelease)
        PlaySchwaSound();
    // The release is never consumed, so the label still receives it after the sound starts.
    return QWidget::eventFilter(watched, event);
}

void TLegendForm::m_cb_display_tipsClick()
{
    // Only the main window's checkbox state is copied here. Unlike the hidden-words and APA
    // handlers below, no main-window handler is called.
    if (TMainForm* main = Main(); main && main->m_cb_display_tips)
        main->m_cb_display_tips->setChecked(m_cb_display_tips->isChecked());
}

void TLegendForm::m_cb_display_hidden_words2Click()
{
    TMainForm* main = Main();
    if (!main || !main->m_cb_display_hidden_words)
        return;
    // Copies the state, then calls the main window's handler, passing this form.
    main->m_cb_display_hidden_words->setChecked(m_cb_display_hidden_words->isChecked());
    main->OnDisplayHiddenWordsCheck(this);
}

void TLegendForm::m_cb_APA2Click()
{
    auto* main = Main();
    if (!main || !main->m_cb_APA)
        return;
    main->m_cb_APA->setChecked(m_cb_APA->isChecked());
    main->OnAPAClick(this);
}

void TLegendForm::PlaySchwaSound()
{
    // The schwa sample is looked up under Sounds in the program folder through FindPathNoCase.
    m_player->Play(sonorith::FindPathNoCase(sonorith::JoinPath(m_exe_dir, "Sounds/Schwa_Sound.wav")));
}

void TLegendForm::m_cb_pic_typeChange()
{
    TMainForm* main = Main();
    if (!main)
        return;
    // The main window's height is remembered only when it is more than 15 pixels above its
    // minimum, so a collapsed height never overwrites the stored one.
    if (main->height() > main->minimumHeight() + 15)
        main->m_saved_height = main->height();
    const std::string name = m_cb_pic_type->currentText().toLatin1().toStdString();
    const auto it = m_picture_sources.find(name);
    main->m_picture_link = it == m_picture_sources.end() ? sonorith::kNonePictureTemplate : it->second;
    // Choosing None shows the online tutorial page and returns before the height is restored or
    // the browser navigates.
    if (name == "None") {
        main->m_pg_web_browsers->setCurrentWidget(main->m_ts_online_tutorial);
        return;
    }
    // Any other source restores the remembered height, if one was stored, records the chosen index
    // and opens the source's link in the main browser.
    if (main->m_saved_height > 0)
        main->resize(main->width(), main->m_saved_height);
    main->m_picture_source_index = m_cb_pic_type->currentIndex();
    main->m_pg_web_browsers->setCurrentWidget(main->m_ts_online_resources);
    main->NavigateBrowser(main->m_picture_link, false, main->m_web_browser);
}

void TLegendForm::m_cb_save_as_the_word2Click()
{
    // Checking this box unchecks Save to a file, keeping the two save modes exclusive.
    if (m_cb_save_as_the_word->isChecked())
        m_cb_save_voice->setChecked(false);
    UpdateSaveMarks();
}

void TLegendForm::m_cb_save_voice2Click()
{
    // Checking this box unchecks Save as the word.
    if (m_cb_save_voice->isChecked())
        m_cb_save_as_the_word->setChecked(false);
    UpdateSaveMarks();
}

// Group 2 marks the active save mode. Save as the word wins over Save to a file, and with neither
// checked the don't-save action is marked.
void TLegendForm::UpdateSaveMarks()
{
    TMainForm* main = Main();
    if (!main)
        return;
    main->MarkActionGroup(2, false);
    QAction* marked = m_cb_save_as_the_word->isChecked() ? main->m_act_save_as_selected_word
        : m_cb_save_voice->isChecked()                   ? main->m_act_save_as
                                                         : main->m_act_dont_save;
    main->SetActionImage(marked, main->m_mark_image_index);
}
