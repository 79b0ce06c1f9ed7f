/*
 * Builds the recorder's controls and "Record" menu, and routes every way of recording, stopping
 * and playing back into the recording key handler. BuildRecorderControls creates the buttons, time
 * bar, limit boxes, a 100 ms timer and the menu actions, and wires the buttons and first three
 * actions to the same three click slots. Those slots forward F2, F3 or F4 to RecordingKeyDown, and
 * only once the legend form exists. While recording, the timer advances the tick count, redraws
 * the bar and calls the stop slot when the limit is reached. The save actions drive the legend
 * form's save check boxes and their click handlers.
 */
#include "gui/mainform/MainForm.h"

#include "core/audio/VoiceRecording.h"
#include "core/wordlist/ListKeys.h"
#include "gui/WidgetHelpers.h"
#include "gui/widgets/LegendForm.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QSpinBox>
#include <QStyle>
#include <QTabWidget>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>

#include <algorithm>

using sonorith::Named;

// Both new rows go at the top of the recording page's own layout, and only when that layout is a
// box layout; otherwise they are created but not placed.
void TMainForm::BuildRecorderControls()
{
    QWidget* page = m_aop_recording_diagram;
    auto* row = new QHBoxLayout;
    row->setSpacing(4);
    auto* caption = new QLabel(tr("Record my voice"), page);
    QFont bold = caption->font();
    bold.setBold(true);
    caption->setFont(bold);
    row->addWidget(caption);
    // Each button is created on the recording page, named so findChild can reach it later, shown
    // with its text beside a standard style icon, and appended to the top row.
    auto button
        = [&](const char* name, const QString& text, const QString& hint, QStyle::StandardPixmap icon) {
              auto* b = Named(new QToolButton(page), name);
              b->setText(text);
              b->setToolTip(hint);
              b->setIcon(style()->standardIcon(icon));
              b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
              row->addWidget(b);
              return b;
          };
    m_sb_record = button("m_sb_record", tr("Record (F2)"), tr("Record my voice"), QStyle::SP_DialogYesButton);
    m_sb_stop = button("m_sb_stop", tr("Stop (F3)"), tr("Stop recording and save"), QStyle::SP_MediaStop);
    m_sb_play = button("m_sb_play", tr("Play (F4)"), tr("Play my recording"), QStyle::SP_MediaPlay);
    connect(m_sb_record, &QToolButton::clicked, this, &TMainForm::m_sb_record2Click);
    connect(m_sb_stop, &QToolButton::clicked, this, &TMainForm::m_sb_stop2Click);
    connect(m_sb_play, &QToolButton::clicked, this, &TMainForm::m_sb_play2Click);
    // Stop starts disabled because nothing is recording yet.
    m_sb_stop->setEnabled(false);

    m_apb_recording_time = Named(new QProgressBar(page), "m_apb_recording_time");
    // The bar runs from 0 to 100 and its text shows the elapsed time, not a percentage; the timer
    // slot replaces both as ticks accrue.
    m_apb_recording_time->setRange(0, 100);
    m_apb_recording_time->setValue(0);
    m_apb_recording_time->setFormat(QStringLiteral("0:00.0"));
    m_apb_recording_time->setMaximumWidth(160);
    row->addWidget(m_apb_recording_time);
    m_cb_max_recording_time
        = Named(new QCheckBox(QStringLiteral("Max Recording Time (Secs):"), page), "m_cb_max_recording_time");
    m_cb_max_recording_time->setChecked(true);
    m_ase_max_recording_time = Named(new QSpinBox(page), "m_ase_max_recording_time");
    // The limit is a whole number of seconds from 1 to 999, starting at 10 and switched on.
    m_ase_max_recording_time->setRange(1, 999);
    m_ase_max_recording_time->setValue(10);
    m_cb_show_saving_dialog
        = Named(new QCheckBox(tr("Tell me where it is saved"), page), "m_cb_show_saving_dialog");
    row->addStretch(1);
    // The limits on a row of their own, so the page still fits a small screen.
    auto* limits = new QHBoxLayout;
    limits->setSpacing(4);
    limits->addWidget(m_cb_max_recording_time);
    limits->addWidget(m_ase_max_recording_time);
    limits->addSpacing(12);
    limits->addWidget(m_cb_show_saving_dialog);
    limits->addStretch(1);
    if (auto* layout = qobject_cast<QBoxLayout*>(page->layout())) {
        layout->insertLayout(0, row);
        layout->insertLayout(1, limits);
    }

    m_timer_recorder = Named(new QTimer(this), "m_timer_recorder");
    // At 100 ms per tick, ten ticks make one second of recording.
    m_timer_recorder->setInterval(100);
    connect(m_timer_recorder, &QTimer::timeout, this, &TMainForm::m_timer_recorderTimer);

    QMenu* menu = menuBar()->addMenu(tr("&Record"));
    auto action = [&](const char* name, const QString& text) {
        QAction* a = Named(menu->addAction(text), name);
        return a;
    };
    // The tab in each caption only shows the key beside the item; no shortcut is set on these
    // actions.
    m_act_record = action("m_act_record", tr("Record\tF2"));
    m_act_stop_recording = action("m_act_stop_recording", tr("Stop Recording\tF3"));
    m_act_play_back = action("m_act_play_back", tr("Play Back\tF4"));
    menu->addSeparator();
    m_act_save_as_selected_word = action("m_act_save_as_selected_word", tr("Save as the Selected Word"));
    m_act_save_as = action("m_act_save_as", tr("Save to a File..."));
    m_act_dont_save = action("m_act_dont_save", tr("Don't Save"));
    connect(m_act_record, &QAction::triggered, this, &TMainForm::m_sb_record2Click);
    connect(m_act_stop_recording, &QAction::triggered, this, &TMainForm::m_sb_stop2Click);
    connect(m_act_play_back, &QAction::triggered, this, &TMainForm::m_sb_play2Click);
    connect(m_act_save_as_selected_word, &QAction::triggered, this,
        &TMainForm::m_act_save_as_selected_wordExecute);
    connect(m_act_save_as, &QAction::triggered, this, &TMainForm::m_act_save_asExecute);
    connect(m_act_dont_save, &QAction::triggered, this, &TMainForm::m_act_dont_saveExecute);
    // The "save as the selected word" item starts with the mark image, as the default choice among
    // the three save items.
    SetActionImage(m_act_save_as_selected_word, m_mark_image_index);

    // F2 to F4 are the program's shortcuts (FormKeyDown), as the buttons are.

    // The help window comes and goes with its box (OnDisplayLegendsClick).
}

std::string TMainForm::RecordingWord() const
{
    // The current word can be the object name of a sound panel; a panel is never a word to record
    // under.
    const auto named = [this](const QWidget* panel) {
        return panel && panel->objectName().toStdString() == m_current_word;
    };
    // Example: with a panel named after m_current_word, the result is empty, which
    // ShowRecordingState reports as "no word chosen".
    if (std::any_of(m_vowel_panels.begin(), m_vowel_panels.end(), named)
        || std::any_of(m_consonant_panels.begin(), m_consonant_panels.end(), named))
        return {};
    return m_current_word;
}

void TMainForm::ShowRecordingState(bool recording, const std::string& word)
{
    if (m_lbl_recording) {
        // The label text is set whether or not recording is under way; visibility alone decides
        // whether it shows.
        m_lbl_recording->setText(word.empty()
                ? tr("\u25CF Recording, no word chosen: kept as the last recording (F3 stops)")
                : tr("\u25CF Recording \"%1\" (F3 stops)").arg(QString::fromStdString(word)));
        m_lbl_recording->setVisible(recording);
    }
    // Stopping only hides the label; the tabs switched to while recording stay as they are.
    if (!recording || !m_pg_web_browsers || !m_aop_recording_diagram)
        return;
    // The timer counts and the learner's waveform comes on the recording
    // page, below the model's waveform above.
    m_pg_web_browsers->setTabVisible(m_pg_web_browsers->indexOf(m_aop_recording_diagram), true);
    m_pg_web_browsers->setCurrentWidget(m_aop_recording_diagram);
    // The model's waveform comes above, unless the learner is typing on the
    // page shown there (the classroom password, say): hiding that page would
    // take the keyboard away from the box mid-word.
    const QWidget* typing = QApplication::focusWidget();
    // Only a line edit, text edit or plain text edit inside the word list's current page counts as
    // typing there.
    const bool typingThere = typing && m_pc_word_list && m_pc_word_list->currentWidget()
            && m_pc_word_list->currentWidget()->isAncestorOf(typing)
            && (qobject_cast<const QLineEdit*>(typing) || qobject_cast<const QTextEdit*>(typing)
                    || qobject_cast<const QPlainTextEdit*>(typing));
    if (m_pc_word_list && m_ts_wavediagram && !typingThere)
        m_pc_word_list->setCurrentWidget(m_ts_wavediagram);
}

void TMainForm::MarkActionGroup(int group, bool mark)
{
    // -1 clears the action's image; only groups 1 and 2 use this computed value.
    const int image = mark ? m_mark_image_index : -1;
    auto named = [this](std::initializer_list<const char*> names, int image) {
        // An action not found by its object name is skipped.
        for (const char* name : names)
            if (auto* a = findChild<QAction*>(QString::fromLatin1(name)))
                SetActionImage(a, image);
    };
    switch (group) {
    // Groups 3 and 4 clear their images and group 5 unchecks its actions, whatever `mark` is;
    // other group numbers do nothing.
    case 1:
        named({ "m_act_record", "m_act_stop_recording", "m_act_play_back" }, image);
        break;
    case 2:
        named({ "m_act_save_as_selected_word", "m_act_save_as", "m_act_dont_save" }, image);
        break;
    case 3:
        named({ "m_act_super_super_fast", "m_act_super_fast", "m_act_fast", "m_act_slow", "m_act_very_slow",
                  "m_act_super_slow", "m_act_super_super_slow", "m_act_normal", "m_act_very_fast" },
            -1);
        break;
    case 4:
        named({ "m_act_play_sequentially", "m_act_play_randomly", "m_act_stop_playing",
                  "m_act_play_selected_word", "m_act_play_selected_sound" },
            -1);
        break;
    case 5:
        for (const char* name : { "m_act_report", "m_act_word_list", "m_act_notepad", "m_act_sr_results" })
            if (auto* a = findChild<QAction*>(QString::fromLatin1(name)))
                a->setChecked(false);
        break;
    default:
        break;
    }
}

// The buttons, menu items and the timer act on the recorder directly: only
// typed keys can belong to a text box (the classroom password), and a
// recording must stop at its maximum whatever has the focus.
void TMainForm::m_sb_record2Click()
{
    // Until the legend form exists, clicks are ignored.
    if (m_legend_form)
        RecordingKeyDown(sonorith::vk::F2);
}

void TMainForm::m_sb_stop2Click()
{
    if (m_legend_form)
        RecordingKeyDown(sonorith::vk::F3);
}

void TMainForm::m_sb_play2Click()
{
    if (m_legend_form)
        RecordingKeyDown(sonorith::vk::F4);
}

void TMainForm::m_timer_recorderTimer()
{
    // The record button is disabled only while recording, so an enabled or missing button means
    // the timer has nothing left to count and stops itself.
    if (!m_sb_record || m_sb_record->isEnabled()) {
        m_timer_recorder->stop();
        return;
    }
    ++m_record_ticks;
    const bool limited = m_cb_max_recording_time->isChecked();
    const int max = m_ase_max_recording_time->value();
    // The bar's value is capped at 100 even when the position computed from the ticks goes past
    // it.
    m_apb_recording_time->setValue(
        std::min(100, sonorith::RecordProgressPosition(m_record_ticks, max, limited)));
    m_apb_recording_time->setFormat(QString::fromStdString(sonorith::RecordTimerText(m_record_ticks)));
    // Reaching the limit goes through the same stop slot as the Stop button, so the recording
    // stops and is saved as if the learner had clicked it.
    if (sonorith::RecordTimeIsUp(m_record_ticks, max, limited))
        m_sb_stop2Click();
}

void TMainForm::m_act_save_as_selected_wordExecute()
{
    if (!m_legend_form)
        return;
    // setChecked does not emit the box's clicked signal, so its click handler is called by hand to
    // apply the choice.
    m_legend_form->m_cb_save_as_the_word->setChecked(true);
    m_legend_form->m_cb_save_as_the_word2Click();
}

void TMainForm::m_act_save_asExecute()
{
    if (!m_legend_form)
        return;
    m_legend_form->m_cb_save_voice->setChecked(true);
    m_legend_form->m_cb_save_voice2Click();
}

void TMainForm::m_act_dont_saveExecute()
{
    if (!m_legend_form)
        return;
    // Both boxes are cleared first; only the word box's click handler is then run.
    m_legend_form->m_cb_save_as_the_word->setChecked(false);
    m_legend_form->m_cb_save_voice->setChecked(false);
    m_legend_form->m_cb_save_as_the_word2Click();
}
