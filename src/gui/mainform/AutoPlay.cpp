// The main window's automatic playing: the review list's play and stop
// buttons, the auto-play menu and its settings, the alphabet list's play keys
// and the word shown while a list plays.
#include "gui/mainform/MainForm.h"

#include "gui/CenterControl.h"
#include "gui/dialogs/FormAutoPlaySettings.h"
#include "gui/widgets/WordsListBox.h"

#include <QAction>
#include <QBoxLayout>
#include <QCheckBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSpinBox>
#include <QTimer>

#include <utility>
#include <QToolBar>
#include <QToolButton>

namespace {

// Hands the alphabet list's key presses to the main window's handler; a key
// it used goes no further.
class AlphabetKeys : public QObject {
public:
    AlphabetKeys(TMainForm* form, QObject* parent)
        : QObject(parent)
        , m_form(form)
    {
    }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        return m_form->m_lb_alphabetKeyDown(watched, static_cast<QKeyEvent*>(event)->key());
    }

private:
    TMainForm* m_form;
};

} // namespace

void TMainForm::SetUpAutoPlay()
{
    // The word a list plays, beside the word box of the top bar.
    m_pl_current_word = new QLabel(m_ed_word->parentWidget());
    m_pl_current_word->setObjectName(QStringLiteral("m_pl_current_word"));
    // It asks for the room its word needs, before the learning list's note
    // beside it gets any of the row's; where the row has none left (the bar
    // is full when its hidden options show) it shrinks away rather than
    // widen the window.
    m_pl_current_word->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    m_pl_current_word->setMinimumWidth(1);
    m_pl_current_word->setStyleSheet(QStringLiteral("font-weight: bold; padding: 0 8px;"));
    if (auto* row = qobject_cast<QBoxLayout*>(m_ed_word->parentWidget()->layout()))
        row->insertWidget(row->indexOf(m_ed_word) + 1, m_pl_current_word);

    m_cb_mute_sounds = new QCheckBox(tr("Mute the learning list"), m_tb_find);
    m_cb_mute_sounds->setObjectName(QStringLiteral("m_cb_mute_sounds"));
    if (auto* layout = qobject_cast<QBoxLayout*>(m_tb_find->layout()))
        layout->addWidget(m_cb_mute_sounds);

    m_pm_auto_play = new QMenu(this);
    m_pm_auto_play->setObjectName(QStringLiteral("m_pm_auto_play"));
    const auto action = [this](const char* name, const QString& caption, const QKeySequence& key) {
        auto* a = new QAction(caption, this);
        a->setObjectName(QString::fromLatin1(name));
        a->setShortcut(key);
        return a;
    };
    m_act_play_sequentially = action("m_act_play_sequentially", tr("Auto Play Sequentially"), {});
    m_act_play_randomly = action("m_act_play_randomly", tr("Auto Play Randomly"), {});
    m_act_play_selected_word = action("m_act_play_selected_word", tr("Auto Play Selected Word"), Qt::Key_F6);
    m_act_play_selected_sound
        = action("m_act_play_selected_sound", tr("Auto Play Selected Sound"), Qt::Key_F7);
    m_act_play_selected_sound->setVisible(false);
    m_act_auto_play_settings = action("m_act_auto_play_settings", tr("Auto Play Settings"), {});
    m_act_stop_playing = action("m_act_stop_playing", tr("Stop Playing"), Qt::Key_Escape);
    // The menu's keys only show there; the lists' own keys act on them.
    for (QAction* a : { m_act_play_selected_word, m_act_play_selected_sound, m_act_stop_playing })
        a->setShortcutContext(Qt::WidgetShortcut);
    m_pm_auto_play->addActions({ m_act_play_sequentially, m_act_play_randomly, m_act_play_selected_word,
        m_act_play_selected_sound, m_act_auto_play_settings });
    m_pm_auto_play->addSeparator();
    m_pm_auto_play->addAction(m_act_stop_playing);
    connect(m_act_play_sequentially, &QAction::triggered, this, [this] { StartAutoPlayFromMenu(0, false); });
    connect(m_act_play_randomly, &QAction::triggered, this, [this] { StartAutoPlayFromMenu(0, true); });
    connect(m_act_play_selected_word, &QAction::triggered, this, [this] { StartAutoPlayFromMenu(1, false); });
    connect(
        m_act_play_selected_sound, &QAction::triggered, this, [this] { StartAutoPlayFromMenu(2, false); });
    connect(m_act_auto_play_settings, &QAction::triggered, this, &TMainForm::m_act_auto_play_settingsExecute);
    connect(m_act_stop_playing, &QAction::triggered, this, &TMainForm::StopplayingthewordEsc1Click);
    // Esc stops every list's playing wherever the focus is in the window.
    auto* esc = new QAction(this);
    esc->setObjectName(QStringLiteral("StopplayingthewordEsc1"));
    esc->setShortcut(Qt::Key_Escape);
    esc->setShortcutContext(Qt::WindowShortcut);
    addAction(esc);
    // The key takes the movie's pause along, as the window's keys do.
    connect(esc, &QAction::triggered, this, [this] {
        if (!EscStopsPlaying())
            return;
        StopplayingthewordEsc1Click();
        m_sp_pauseClick();
    });

    // The review list's play and stop buttons, above it.
    auto* buttons = new QHBoxLayout;
    m_btn_play_3 = new QToolButton(m_ts_word_list);
    m_btn_play_3->setObjectName(QStringLiteral("m_btn_play_3"));
    m_btn_play_3->setText(tr("Play"));
    m_btn_play_3->setToolTip(tr("Play the words automatically"));
    m_btn_stop_3 = new QToolButton(m_ts_word_list);
    m_btn_stop_3->setObjectName(QStringLiteral("m_btn_stop_3"));
    m_btn_stop_3->setText(tr("Stop"));
    m_btn_stop_3->setToolTip(tr("Stop playing the words"));
    m_btn_stop_3->hide();
    buttons->addWidget(m_btn_play_3);
    buttons->addWidget(m_btn_stop_3);
    buttons->addStretch(1);
    if (auto* layout = qobject_cast<QBoxLayout*>(m_ts_word_list->layout()))
        layout->insertLayout(0, buttons);
    connect(m_btn_play_3, &QToolButton::clicked, this, &TMainForm::Play3Click);
    connect(m_btn_stop_3, &QToolButton::clicked, this, &TMainForm::Stop3Click);

    m_lb_alphabet->installEventFilter(new AlphabetKeys(this, m_lb_alphabet));
}

void TMainForm::Play3Click()
{
    m_btn_play_3->hide();
    m_btn_stop_3->show();
    m_focused_list_box = m_lwb_review_words;
    if (m_lwb_review_words->GetCount() > 0)
        m_pm_auto_play->popup(m_btn_play_3->mapToGlobal(QPoint(0, 0)));
}

void TMainForm::Stop3Click()
{
    m_btn_play_3->show();
    m_btn_stop_3->hide();
    m_lwb_review_words->StopPlayingWords();
}

void TMainForm::StartAutoPlayFromMenu(int playType, bool random)
{
    TWordsListBox* list = m_focused_list_box;
    if (!list)
        return;
    // The mark on the settings entry asks for the settings before each start.
    if (ActionImage(m_act_auto_play_settings) == m_mark_image_index)
        ApplyAutoPlaySettings();
    if (playType == 0)
        list->SetPlayingWordsRandomly(random);
    // With the mini word window shown, it follows the words played.
    m_auto_play_alert = m_cb_show_sr_floating_window && m_cb_show_sr_floating_window->isChecked();
    list->StartPlayingWords(playType);
}

bool TMainForm::m_lb_alphabetKeyDown(QObject* sender, int key)
{
    auto* list = qobject_cast<TWordsListBox*>(sender);
    if (!list || !list->hasFocus())
        return false;
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (!m_cb_mute_sounds || !m_cb_mute_sounds->isChecked())
            PlayWord(list);
        return true;
    case Qt::Key_F6:
        if (list->IsPlayingWords()) {
            // The run sees the cleared flag after its sound or pause; the
            // new one starts a second later, without holding up the window.
            list->StopPlayingWords();
            QTimer::singleShot(1000, list, [list] { list->StartPlayingWords(1); });
        } else {
            list->StartPlayingWords(1);
        }
        return true;
    case Qt::Key_Escape:
        if (EscStopsPlaying())
            m_sb_stop_playing_soundsClick();
        return true;
    default:
        return false;
    }
}

bool TMainForm::EscStopsPlaying()
{
    if (std::exchange(m_esc_ends_menu_mode, false))
        return false;
    // Words playing are what Esc is for; with none, it closes the floating
    // window in front first.
    if (m_auto_play_running)
        return true;
    for (const TWordsListBox* list : findChildren<TWordsListBox*>()) {
        if (list->IsPlayingWords())
            return true;
    }
    return !CloseFloatingWindowOnEsc();
}

void TMainForm::StopplayingthewordEsc1Click()
{
    m_sb_stop_playing_soundsClick();
}

void TMainForm::m_act_auto_play_settingsExecute()
{
    ApplyAutoPlaySettings();
}

void TMainForm::ApplyAutoPlaySettings()
{
    SetActionImage(m_act_auto_play_settings, m_mark_image_index);
    TFormAutoPlaySettings* dialog = FormAutoPlaySettings;
    if (!dialog)
        return;
    dialog->m_cb_auto_play_settings->setChecked(true);
    dialog->m_se_times_play_word->setValue(m_ud_repetition->value());
    dialog->m_se_times_play_sound->setValue(m_ud_vowel_repetition->value());
    dialog->m_se_interval_time->setValue(m_ud_interval->value());
    CenterControl(this, dialog);
    dialog->exec();
    // The main window's edits hand the values on to the lists as typing does.
    m_ud_repetition->setValue(dialog->m_se_times_play_word->value());
    m_ud_vowel_repetition->setValue(dialog->m_se_times_play_sound->value());
    m_ud_interval->setValue(dialog->m_se_interval_time->value());
    SetActionImage(
        m_act_auto_play_settings, dialog->m_cb_auto_play_settings->isChecked() ? m_mark_image_index : -1);
}
