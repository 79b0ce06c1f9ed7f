// The two waveform views: the model sound's on the wave-diagram page and the
// learner's recording's on the recording page. Their one-time set-up, their
// events, the slow and slower speeds, playing a sound whole or in its three
// parts, and the media player's volume box.
#include "gui/mainform/MainForm.h"

#include "core/audio/WaveMath.h"
#include "core/audio/WaveSpeed.h"
#include "core/platform/Paths.h"
#include "core/platform/SoundPlayer.h"
#include "gui/WidgetHelpers.h"
#include "gui/widgets/WaveView.h"

#include <QApplication>
#include <QBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QSpinBox>
#include <QStyle>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

using sonorith::Named;

namespace {

// A button with a caption, or with only an icon (play, stop, pause) whose
// caption shows as its tip: the rows stay narrow enough for a small screen.
QToolButton* ToolButton(QWidget* parent, const char* name, const QString& caption, const QString& hint,
    QStyle::StandardPixmap icon = QStyle::SP_CustomBase)
{
    // Named wraps the new button, which is parented to the page, so the page's widget tree owns
    // it.
    auto* button = Named(new QToolButton(parent), name);
    button->setText(caption);
    button->setToolTip(hint);
    // SP_CustomBase is the default and means no icon. An icon button shows only its icon, and its
    // tip joins caption and hint, so Play reads "Play: Play the whole sound". A caption button
    // keeps the hint alone as its tip.
    if (icon != QStyle::SP_CustomBase) {
        button->setIcon(parent->style()->standardIcon(icon));
        button->setToolButtonStyle(Qt::ToolButtonIconOnly);
        button->setToolTip(caption + QStringLiteral(": ") + hint);
    } else {
        // A caption button is at least 40 pixels wide, so a short caption such as "1st" still
        // gives a button wide enough to click.
        button->setMinimumWidth(40);
    }
    return button;
}

// A drop-down button whose menu holds the three speeds.
QToolButton* SpeedButton(QWidget* parent, const char* name, QMenu* menu)
{
    // The caption starts as "Speed x1". ChooseSpeed later replaces it with the caption of the
    // speed picked from the menu.
    auto* button = ToolButton(
        parent, name, QObject::tr("Speed x1"), QObject::tr("Play the sound slower or at its own speed"));
    button->setMenu(menu);
    // With InstantPopup, any press opens the speed menu. The button has no click action of its
    // own.
    button->setPopupMode(QToolButton::InstantPopup);
    return button;
}

// A row of buttons above a view (the first at `index` 0), with a caption
// at its left; two short rows keep the page narrow enough for a small screen.
QHBoxLayout* ButtonRow(QWidget* page, const QString& caption, int index, bool heading)
{
    // The row goes into the page only when the page's layout is a box layout. Index 0 puts it at
    // the top, and a row inserted at 1 afterwards sits just below it.
    auto* layout = qobject_cast<QBoxLayout*>(page->layout());
    auto* row = new QHBoxLayout;
    row->setSpacing(4);
    auto* label = new QLabel(caption, page);
    QFont font = label->font();
    // A bold label marks a page's heading row; the second row's label stays plain.
    font.setBold(heading);
    label->setFont(font);
    row->addWidget(label);
    row->addSpacing(6);
    if (layout)
        layout->insertLayout(index, row);
    return row;
}

void AddSeparator(QHBoxLayout* row, QWidget* page)
{
    // A sunken vertical line that sets groups of buttons in a row apart.
    auto* line = new QFrame(page);
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    row->addWidget(line);
}

// Takes a view from one speed to another: the button shows the choice, the
// sound is stretched by the steps between, the speed is kept and the
// view is drawn again at the next refresh.
void ChooseSpeed(WaveView* view, QToolButton* button, const QString& caption, int& speed, bool& redraw,
    sonorith::WaveSpeed target)
{
    button->setText(caption);
    // Speeds are kept as ints and turned back into WaveSpeed here. StepsBetween gives how many
    // tempo steps lead from the kept speed to the target, and the percent each step applies.
    const sonorith::SpeedSteps steps = sonorith::StepsBetween(sonorith::ToWaveSpeed(speed), target);
    // Each step stretches the whole sound, from 0 to a duration read again on every pass, so a
    // later step covers the sound as the step before left it.
    for (int i = 0; i < steps.count; ++i)
        view->ChangeTempo(0, view->GetSoundDuration(), steps.percent);
    // The new speed is stored only after the stretching, so the next choice measures its steps
    // from this one.
    speed = int(target);
    // Nothing is drawn here: m_timer_reload_waveTimer sees the flag within its one-second interval
    // and redraws once, however many steps ran.
    redraw = true;
}

// A sound that has just loaded is brought to the speed kept for its view.
void ApplyKeptSpeed(WaveView* view, int speed, bool& redraw)
{
    // The steps come from StepsForNewSound rather than StepsBetween, because a sound that has just
    // loaded has not been stretched yet.
    const sonorith::SpeedSteps steps = sonorith::StepsForNewSound(sonorith::ToWaveSpeed(speed));
    for (int i = 0; i < steps.count; ++i)
        view->ChangeTempo(0, view->GetSoundDuration(), steps.percent);
    redraw = true;
}

// Plays part 1, 2 or 3 of the view's sound.
void PlayPart(WaveView* view, int part)
{
    // GetPartPositions fills three marks. Only the second and third are used, as the bounds
    // between the parts.
    std::int64_t a = 0, b = 0, c = 0;
    view->GetPartPositions(a, b, c);
    const std::int64_t d = view->GetSoundDuration();
    // Whatever the view is playing is stopped before the chosen part starts.
    view->StopSound();
    // Part 1 runs from the start to the second mark and part 2 between the second and third marks.
    // Any other number, 3 included, runs from the third mark to the end of the sound.
    if (part == 1)
        view->PlaySoundRange(0, b);
    else if (part == 2)
        view->PlaySoundRange(b, c);
    else
        view->PlaySoundRange(c, d);
}

} // namespace

void TMainForm::BuildWaveformControls()
{
    // A player is made only if none exists yet. The same shared pointer is handed to both views,
    // so they play through one player.
    if (!m_sound_player)
        m_sound_player = std::make_shared<sonorith::SoundPlayer>();
    m_model_active_sound->SetPlayer(m_sound_player);
    ActiveSoundEditor1->SetPlayer(m_sound_player);

    // The model view's page: speeds, the whole sound, its parts.
    {
        QWidget* page = m_ts_wavediagram;
        QHBoxLayout* row = ButtonRow(page, tr("Model sound"), 0, true);
        m_pm_word_speed = Named(new QMenu(page), "m_pm_word_speed");
        HalfSpeed1 = Named(m_pm_word_speed->addAction(tr("Slow")), "HalfSpeed1");
        QuarterSpeed1 = Named(m_pm_word_speed->addAction(tr("Slower")), "QuarterSpeed1");
        Speedx12 = Named(m_pm_word_speed->addAction(tr("Speed x1")), "Speedx12");
        // Each of the three speed actions calls its own handler; the lambdas drop the triggered
        // flag.
        connect(HalfSpeed1, &QAction::triggered, this, [this] { HalfSpeed1Click(); });
        connect(QuarterSpeed1, &QAction::triggered, this, [this] { QuarterSpeed1Click(); });
        connect(Speedx12, &QAction::triggered, this, [this] { Speedx12Click(); });
        m_btn_word_speed_model = SpeedButton(page, "m_btn_word_speed_model", m_pm_word_speed);
        row->addWidget(m_btn_word_speed_model);
        AddSeparator(row, page);
        m_tb_play_whole = ToolButton(
            page, "m_tb_play_whole", tr("Play"), tr("Play the whole sound"), QStyle::SP_MediaPlay);
        m_tb_pause_whole
            = ToolButton(page, "m_tb_pause_whole", tr("Stop"), tr("Stop playing"), QStyle::SP_MediaStop);
        for (QToolButton* b : { m_tb_play_whole, m_tb_pause_whole }) {
            // Play and Stop share m_tb_play_wholeClick, which tells them apart by the button
            // captured here. For example, Stop arrives as m_tb_pause_whole and ends in StopSound
            // on the model view.
            connect(b, &QToolButton::clicked, this, [this, b] { m_tb_play_wholeClick(b); });
            row->addWidget(b);
        }
        AddSeparator(row, page);
        m_tb_show_my_recording = ToolButton(page, "m_tb_show_my_recording", tr("Show My Recording"),
            tr("Show my recording of the word beside the model"));
        connect(m_tb_show_my_recording, &QToolButton::clicked, this, &TMainForm::m_tb_show_my_recordingClick);
        row->addWidget(m_tb_show_my_recording);
        row->addStretch(1);
        // The part buttons go on a second row inserted at index 1, under the heading row.
        row = ButtonRow(page, tr("Play a part:"), 1, false);
        m_atb_play_first_part
            = ToolButton(page, "m_atb_play_first_part", tr("1st"), tr("Play the first part of the word"));
        m_atb_play_second_part = ToolButton(
            page, "m_atb_play_second_part", tr("2nd/Select"), tr("Play the middle part of the word"));
        m_atb_play_third_part
            = ToolButton(page, "m_atb_play_third_part", tr("3rd"), tr("Play the last part of the word"));
        for (QToolButton* b : { m_atb_play_first_part, m_atb_play_second_part, m_atb_play_third_part }) {
            // The three part buttons share m_btn_play_words_by_part, which maps the captured
            // button to part 1, 2 or 3.
            connect(b, &QToolButton::clicked, this, [this, b] { m_btn_play_words_by_part(b); });
            row->addWidget(b);
        }
        row->addStretch(1);
        // Each resize of the model panel refits the wave views through m_pl_model_wave_formResize.
        sonorith::OnEvent(m_pl_model_wave_form, QEvent::Resize, [this] { m_pl_model_wave_formResize(); });
    }

    // The recording view's page: the same for the learner's own recording.
    {
        // This page mirrors the model page with the recording view's own speed, flags and
        // handlers. Here each part button and the pause button has its own handler, while Play
        // shares m_tb_play_wholeClick.
        QWidget* page = m_aop_recording_diagram;
        QHBoxLayout* row = ButtonRow(page, tr("My recording"), 0, true);
        m_pm_word_speed2 = Named(new QMenu(page), "m_pm_word_speed2");
        m_mi_speed_word_slow2 = Named(m_pm_word_speed2->addAction(tr("Slow")), "m_mi_speed_word_slow2");
        m_mi_speed_word_slower2 = Named(m_pm_word_speed2->addAction(tr("Slower")), "m_mi_speed_word_slower2");
        m_mi_speed_word_normal2
            = Named(m_pm_word_speed2->addAction(tr("Speed x1")), "m_mi_speed_word_normal2");
        connect(m_mi_speed_word_slow2, &QAction::triggered, this, [this] { m_mi_speed_word_slow2Click(); });
        connect(
            m_mi_speed_word_slower2, &QAction::triggered, this, [this] { m_mi_speed_word_slower2Click(); });
        connect(
            m_mi_speed_word_normal2, &QAction::triggered, this, [this] { m_mi_speed_word_normal2Click(); });
        m_btn_word_speed_user = SpeedButton(page, "m_btn_word_speed_user", m_pm_word_speed2);
        row->addWidget(m_btn_word_speed_user);
        AddSeparator(row, page);
        m_tb_play_user_record_whole = ToolButton(page, "m_tb_play_user_record_whole", tr("Play"),
            tr("Play my whole recording"), QStyle::SP_MediaPlay);
        connect(m_tb_play_user_record_whole, &QToolButton::clicked, this,
            [this] { m_tb_play_wholeClick(m_tb_play_user_record_whole); });
        // This button pauses with PauseSound, whereas the model page's Stop calls StopSound.
        m_tb_stop_play_user_record = ToolButton(
            page, "m_tb_stop_play_user_record", tr("Pause"), tr("Pause my recording"), QStyle::SP_MediaPause);
        connect(m_tb_stop_play_user_record, &QToolButton::clicked, this,
            [this] { m_tb_stop_play_user_recordClick(); });
        row->addWidget(m_tb_play_user_record_whole);
        row->addWidget(m_tb_stop_play_user_record);
        row->addStretch(1);
        row = ButtonRow(page, tr("Play a part:"), 1, false);
        m_tb_play_user_record_part_1 = ToolButton(
            page, "m_tb_play_user_record_part_1", tr("1st"), tr("Play the first part of my recording"));
        m_tb_play_user_record_2nd_part = ToolButton(page, "m_tb_play_user_record_2nd_part", tr("2nd/Select"),
            tr("Play the middle part of my recording"));
        m_tb_play_user_record_last_part = ToolButton(
            page, "m_tb_play_user_record_last_part", tr("3rd"), tr("Play the last part of my recording"));
        connect(m_tb_play_user_record_part_1, &QToolButton::clicked, this,
            [this] { m_tb_play_user_record_part_1Click(); });
        connect(m_tb_play_user_record_2nd_part, &QToolButton::clicked, this,
            [this] { m_tb_play_user_record_2nd_partClick(); });
        connect(m_tb_play_user_record_last_part, &QToolButton::clicked, this,
            [this] { m_tb_play_user_record_last_partClick(); });
        for (QToolButton* b :
            { m_tb_play_user_record_part_1, m_tb_play_user_record_2nd_part, m_tb_play_user_record_last_part })
            row->addWidget(b);
        row->addStretch(1);
        sonorith::OnEvent(m_pl_wave_form, QEvent::Resize, [this] { m_pl_wave_formResize(); });
    }

    // The media player's volume, beside the player.
    {
        // The volume runs from 1 to 99 and starts at 99. Its row is added at the bottom of the
        // video page only when that page has a box layout.
        m_cse_volume = Named(new QSpinBox(m_ts_studying_video), "m_cse_volume");
        m_cse_volume->setRange(1, 99);
        m_cse_volume->setValue(99);
        m_cse_volume->setToolTip(tr("Volume"));
        if (auto* layout = qobject_cast<QBoxLayout*>(m_ts_studying_video->layout())) {
            auto* row = new QHBoxLayout;
            row->addStretch(1);
            row->addWidget(new QLabel(tr("Volume:"), m_ts_studying_video));
            row->addWidget(m_cse_volume);
            layout->addLayout(row);
        }
        // The lambda ignores the value passed in; m_cse_volume2Change reads the value back from
        // the box, together with its maximum.
        connect(m_cse_volume, &QSpinBox::valueChanged, this, [this] { m_cse_volume2Change(); });
    }

    // For the model view: finished loading reapplies the kept speed, analysis stop redraws the
    // view, and analysis done clears m_model_loading. The four playback signals set m_model_idle.
    connect(m_model_active_sound, &WaveView::SoundLoadingDone, this,
        &TMainForm::m_model_active_soundSoundLoadingDone);
    connect(m_model_active_sound, &WaveView::WaveAnalysisStop, this,
        &TMainForm::m_model_active_soundWaveAnalysisStop);
    connect(m_model_active_sound, &WaveView::WaveAnalysisDone, this,
        &TMainForm::m_model_active_soundWaveAnalysisDone);
    connect(m_model_active_sound, &WaveView::SoundPlaybackDone, this,
        &TMainForm::m_model_active_soundSoundPlaybackDone);
    connect(m_model_active_sound, &WaveView::SoundPlaybackPlaying, this,
        &TMainForm::m_model_active_soundSoundPlaybackPlaying);
    connect(m_model_active_sound, &WaveView::SoundPlaybackPaused, this,
        &TMainForm::m_model_active_soundSoundPlaybackPaused);
    connect(m_model_active_sound, &WaveView::SoundPlaybackStopped, this,
        &TMainForm::m_model_active_soundSoundPlaybackStopped);
    // The recording view gets no playback connections. Its analysis start and stop put up and take
    // down the wait cursor.
    connect(ActiveSoundEditor1, &WaveView::SoundLoadingDone, this,
        &TMainForm::ActiveSoundEditor1SoundLoadingDone);
    connect(ActiveSoundEditor1, &WaveView::WaveAnalysisStart, this,
        &TMainForm::ActiveSoundEditor1WaveAnalysisStart);
    connect(ActiveSoundEditor1, &WaveView::WaveAnalysisStop, this,
        &TMainForm::ActiveSoundEditor1WaveAnalysisStop);
    connect(ActiveSoundEditor1, &WaveView::WaveAnalysisDone, this,
        &TMainForm::ActiveSoundEditor1WaveAnalysisDone);

    // This timer starts at once and is not stopped here. Every second it redraws whichever view
    // has its redraw flag set.
    m_timer_reload_wave = Named(new QTimer(this), "m_timer_reload_wave");
    m_timer_reload_wave->setInterval(1000);
    connect(m_timer_reload_wave, &QTimer::timeout, this, &TMainForm::m_timer_reload_waveTimer);
    m_timer_reload_wave->start();
}

void TMainForm::m_timer_init_waveformTimer()
{
    // The timer is stopped first so it fires only once, and m_waveform_ready stops a second run if
    // the timer is started again.
    m_timer_init_waveform->stop();
    if (m_waveform_ready)
        return;
    m_waveform_ready = true;
    DefineVoiceCommands();
    // Both editors are initialised before either gets its settings, and the voice commands are
    // defined in the same one-time pass.
    ActiveSoundEditor1->InitEditor();
    m_model_active_sound->InitEditor();
    // Both views draw in the program's colours: a blue wave on white, a
    // pale blue selection, navy axis and text.
    WaveView::Settings settings;
    settings.wave = 0xFF8000;
    settings.background = 0xFFFFFF;
    settings.cursor = 0xFF0000;
    settings.axis = 0x800000;
    settings.selection = 0xFFEFE3;
    settings.text = 0x800000;
    settings.frame = 0xF6DDC9;
    // The same settings value is applied to both views.
    ActiveSoundEditor1->SetSettings(settings);
    m_model_active_sound->SetSettings(settings);
}

void TMainForm::m_timer_reload_waveTimer()
{
    // Each flag is cleared after its redraw, so a view changed several times within one second is
    // drawn only once.
    if (m_model_redraw) {
        m_model_active_sound->Redraw();
        m_model_redraw = false;
    }
    if (m_recording_redraw) {
        ActiveSoundEditor1->Redraw();
        m_recording_redraw = false;
    }
}

void TMainForm::m_model_active_soundSoundLoadingDone()
{
    ApplyKeptSpeed(m_model_active_sound, m_model_speed, m_model_redraw);
}

void TMainForm::m_model_active_soundWaveAnalysisStop()
{
    // Here the view is redrawn at once rather than through the timer flag.
    m_model_active_sound->Redraw();
}

void TMainForm::m_model_active_soundWaveAnalysisDone()
{
    // m_tb_say_word2Click checks m_model_loading before it plays the model view directly.
    m_model_loading = false;
}

void TMainForm::m_model_active_soundSoundPlaybackDone()
{
    // m_model_idle is 1 once playback has finished, paused or stopped, and 0 while the sound
    // plays.
    m_model_idle = 1;
}
void TMainForm::m_model_active_soundSoundPlaybackPlaying()
{
    m_model_idle = 0;
}
void TMainForm::m_model_active_soundSoundPlaybackPaused()
{
    m_model_idle = 1;
}
void TMainForm::m_model_active_soundSoundPlaybackStopped()
{
    m_model_idle = 1;
}

void TMainForm::ActiveSoundEditor1SoundLoadingDone()
{
    ApplyKeptSpeed(ActiveSoundEditor1, m_recording_speed, m_recording_redraw);
}

void TMainForm::ActiveSoundEditor1WaveAnalysisStart()
{
    // Word clicks are ignored while the hourglass shows.
    if (!m_saved_cursor)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    // QApplication keeps override cursors as a stack. The flag keeps it to one push per start, so
    // a second start before a stop does not leave a cursor that one restore cannot remove.
    m_saved_cursor = true;
}

void TMainForm::ActiveSoundEditor1WaveAnalysisStop()
{
    ActiveSoundEditor1->Redraw();
    // The cursor is restored only if this form pushed one, so a stop without a start leaves the
    // cursor stack untouched.
    if (m_saved_cursor)
        QApplication::restoreOverrideCursor();
    m_saved_cursor = false;
}

void TMainForm::ActiveSoundEditor1WaveAnalysisDone()
{
    // m_tb_show_my_recordingClick sets this flag before loading, and it is cleared here once
    // analysis is done.
    m_recording_loading = false;
}

void TMainForm::HalfSpeed1Click()
{
    // The three model speed items pass the model view's button, speed and redraw flag. The three
    // recording items below pass the recording view's.
    ChooseSpeed(m_model_active_sound, m_btn_word_speed_model, tr("Slow"), m_model_speed, m_model_redraw,
        sonorith::WaveSpeed::Slow);
}

void TMainForm::QuarterSpeed1Click()
{
    ChooseSpeed(m_model_active_sound, m_btn_word_speed_model, tr("Slower"), m_model_speed, m_model_redraw,
        sonorith::WaveSpeed::Slower);
}

void TMainForm::Speedx12Click()
{
    ChooseSpeed(m_model_active_sound, m_btn_word_speed_model, tr("Speed x1"), m_model_speed, m_model_redraw,
        sonorith::WaveSpeed::Normal);
}

void TMainForm::m_mi_speed_word_slow2Click()
{
    ChooseSpeed(ActiveSoundEditor1, m_btn_word_speed_user, tr("Slow"), m_recording_speed, m_recording_redraw,
        sonorith::WaveSpeed::Slow);
}

void TMainForm::m_mi_speed_word_slower2Click()
{
    ChooseSpeed(ActiveSoundEditor1, m_btn_word_speed_user, tr("Slower"), m_recording_speed,
        m_recording_redraw, sonorith::WaveSpeed::Slower);
}

void TMainForm::m_mi_speed_word_normal2Click()
{
    ChooseSpeed(ActiveSoundEditor1, m_btn_word_speed_user, tr("Speed x1"), m_recording_speed,
        m_recording_redraw, sonorith::WaveSpeed::Normal);
}

void TMainForm::m_btn_play_words_by_part(QObject* sender)
{
    // A sender that is none of the three part buttons gives 0, which stops the model sound instead
    // of playing it.
    const int part = sender == m_atb_play_first_part ? 1
        : sender == m_atb_play_second_part           ? 2
        : sender == m_atb_play_third_part            ? 3
                                                     : 0;
    if (part == 0) {
        m_model_active_sound->StopSound();
        return;
    }
    PlayPart(m_model_active_sound, part);
}

void TMainForm::m_tb_play_user_record_part_1Click()
{
    PlayPart(ActiveSoundEditor1, 1);
}
void TMainForm::m_tb_play_user_record_2nd_partClick()
{
    PlayPart(ActiveSoundEditor1, 2);
}
void TMainForm::m_tb_play_user_record_last_partClick()
{
    PlayPart(ActiveSoundEditor1, 3);
}
void TMainForm::m_tb_stop_play_user_recordClick()
{
    ActiveSoundEditor1->PauseSound();
}

void TMainForm::m_tb_play_wholeClick(QObject* sender)
{
    // The sender picks both the view and the action. Any other sender does nothing.
    // m_tb_say_word2Click also calls this with m_tb_play_whole.
    if (sender == m_tb_play_user_record_whole)
        ActiveSoundEditor1->PlaySoundRange(0, ActiveSoundEditor1->GetSoundDuration());
    else if (sender == m_tb_play_whole)
        m_model_active_sound->PlaySoundRange(0, m_model_active_sound->GetSoundDuration());
    else if (sender == m_tb_pause_whole)
        m_model_active_sound->StopSound();
}

void TMainForm::m_tb_show_my_recordingClick()
{
    // The learner's own recording of the word, on its page, to compare with
    // the model; a word not recorded yet shows the empty recording page.
    m_pg_web_browsers->setTabVisible(m_pg_web_browsers->indexOf(m_aop_recording_diagram), true);
    // The page is shown and made current before any check, so a word that has no recording still
    // lands on the recording page.
    m_pg_web_browsers->setCurrentWidget(m_aop_recording_diagram);
    // The file sought is the word plus ".wav" in the learner's folder under the program folder.
    // For example, the word cat gives cat.wav.
    const std::string name = m_current_word + ".wav";
    const std::string recording = sonorith::JoinPath(sonorith::JoinPath(m_program_folder, m_user_name), name);
    // Nothing loads when there is no current word, when the name fails IsSafePathComponent, when
    // the file is missing, or when the view already holds this same file. The last check means
    // pressing again does not reload it.
    if (m_current_word.empty() || !sonorith::IsSafePathComponent(name) || !sonorith::FileExists(recording)
        || ActiveSoundEditor1->SoundPath().toStdString() == recording)
        return;
    // The old sound is closed before loading. m_recording_loading then stays set until
    // ActiveSoundEditor1WaveAnalysisDone clears it.
    ActiveSoundEditor1->CloseSound();
    m_recording_loading = true;
    ActiveSoundEditor1->SetLoadingMode(0);
    // A nonzero result from LoadSound counts as failure: the view is closed and the loading flag
    // is cleared right here.
    if (ActiveSoundEditor1->LoadSound(QString::fromStdString(recording)) != 0) {
        ActiveSoundEditor1->CloseSound();
        m_recording_loading = false;
    }
}

void TMainForm::m_pl_model_wave_formResize()
{
    // Resizing the model panel also refits the recording view to its own panel.
    m_model_active_sound->resize(m_pl_model_wave_form->size());
    m_pl_wave_formResize();
}

void TMainForm::m_pl_wave_formResize()
{
    ActiveSoundEditor1->resize(m_pl_wave_form->size());
}

void TMainForm::m_cse_volume2Change()
{
    // MovieVolume turns the box's value and its maximum into the player's volume, which is kept in
    // m_movie_volume.
    m_movie_volume = sonorith::MovieVolume(m_cse_volume->value(), m_cse_volume->maximum());
    // The movie player comes with the media pages; until it exists only
    // the value is kept.
    if (QObject* player = findChild<QObject*>(QStringLiteral("m_movie_player")))
        player->setProperty("volume", m_movie_volume);
}
