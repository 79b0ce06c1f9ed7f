// Small actions beside the movie player: the display and sound actions, the
// bookmark list's speed items, the help topic of the speed buttons, copying
// the selected page text, and a WAV file opened into the wave editor.
#include "gui/mainform/MainForm.h"

#include "gui/WidgetHelpers.h"
#include "gui/widgets/MoviePlayer.h"
#include "gui/widgets/WaveView.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>

#include <functional>

namespace {

// The sounds the vowel actions play, in the order of their menu.
constexpr const char* kVowelActionKeys[]
    = { "long_a", "long_e", "long_i", "long_o", "long_u", "long_oo", "short_a", "short_e", "short_i",
          "short_o", "short_u", "short_oo", "ar", "er", "ir", "or", "ur", "schwa", "ow", "oy" };
constexpr const char* kConsonantActionKeys[] = { "b", "d", "g", "v", "z", "dh", "zh", "p", "t", "k", "f", "s",
    "th", "sh", "h", "j", "r", "l", "y", "w", "ch", "m", "n", "ng" };

// The list pop-up's speeds: their own items, with the step of the action each stands for.
struct ListSpeedItem {
    const char* name;
    const char* caption;
    int step;
};
constexpr ListSpeedItem kListSpeedItems[] = {
    { "m_mi_super_fast_2", "Very Fast", 3 },
    { "m_mi_very_fast_2", "Faster", 2 },
    { "m_mi_fast_2", "Little Faster", 1 },
    { "m_mi_normal_2", "Normal", 0 },
    { "m_mi_slow_2", "Little Slower", -1 },
    { "m_mi_very_slow_2", "Slower", -2 },
    { "m_mi_super_slow_2", "Very Slow", -3 },
    { "m_mi_super_super_slow_2", "Super Slow", -4 },
};

// Runs a handler when the mouse goes down on a control; the press goes on.
class MouseDown : public QObject {
public:
    MouseDown(QObject* parent, std::function<void(QObject*)> handler)
        : QObject(parent)
        , m_handler(std::move(handler))
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonPress)
            m_handler(watched);
        return false;
    }

private:
    std::function<void(QObject*)> m_handler;
};

QMenu* MenuHolding(QAction* action)
{
    if (!action)
        return nullptr;
    for (QObject* holder : action->associatedObjects())
        if (auto* menu = qobject_cast<QMenu*>(holder))
            return menu;
    return nullptr;
}

} // namespace

void TMainForm::BuildMediaActions()
{
    // ---- the display actions, beside the hidden-words entry of the View menu ----
    m_act_display_legend = sonorith::Named(new QAction(tr("Display Legend"), this), "m_act_display_legend");
    SetActionImage(m_act_display_legend, m_cb_display_legends->isChecked() ? m_mark_image_index : -1);
    QMenu* view = MenuHolding(m_act_display_hidden_words);
    if (view)
        view->insertAction(m_act_display_hidden_words, m_act_display_legend);
    connect(m_act_display_legend, &QAction::triggered, this, &TMainForm::m_act_display_legendExecute);
    connect(
        m_act_display_hidden_words, &QAction::triggered, this, &TMainForm::m_act_display_hidden_wordsExecute);

    // ---- the sound actions: each plays its sound as its panel does ----
    QMenu* vowels = view ? view->addMenu(tr("Vowel Sounds")) : nullptr;
    for (const char* key : kVowelActionKeys) {
        const QString name = QStringLiteral("m_act_%1_sound").arg(QLatin1String(key));
        auto* a = sonorith::Named(
            new QAction(QString::fromLatin1(key).replace(QLatin1Char('_'), QLatin1Char(' ')), this), name);
        connect(a, &QAction::triggered, this, [this, a] { VowelSoundsExecute(a); });
        if (vowels)
            vowels->addAction(a);
    }
    QMenu* consonants = view ? view->addMenu(tr("Consonant Sounds")) : nullptr;
    for (const char* key : kConsonantActionKeys) {
        const QString name = QStringLiteral("m_act_const_%1_sound").arg(QLatin1String(key));
        auto* a = sonorith::Named(new QAction(QString::fromLatin1(key), this), name);
        connect(a, &QAction::triggered, this, [this, a] { ConsonantSoundExecute(a); });
        if (consonants)
            consonants->addAction(a);
    }

    // ---- the bookmark list's pop-up: its own speed items ----
    m_pm_select_list_box = sonorith::Named(new QMenu(this), "m_pm_select_list_box");
    QMenu* speeds = m_pm_select_list_box->addMenu(tr("Play Speeds"));
    for (const ListSpeedItem& item : kListSpeedItems) {
        QAction* a = speeds->addAction(tr(item.caption));
        a->setObjectName(QString::fromLatin1(item.name));
        a->setProperty("speedStep", item.step);
        a->setProperty("listSpeedItem", true);
        connect(a, &QAction::triggered, this, [this, a] { SetPlaySpeeds(a); });
    }
    connect(m_pm_select_list_box, &QMenu::aboutToShow, this, [this] { m_popup_menu_open = true; });
    m_tl_positions->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_tl_positions, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        m_pm_select_list_box->popup(m_tl_positions->viewport()->mapToGlobal(at));
    });

    // ---- the help topic: the speed button last pressed ----
    for (const char* name : { "m_btn_browser_1", "m_btn_browser_2", "m_btn_default_settings",
             "m_btn_set_sound_1", "m_btn_set_sound_2", "m_btn_skin_change", "m_btn_user_settings",
             "m_sb_compare_words", "m_sb_connection", "m_sb_copy_files", "m_sb_delete_selected_words",
             "m_sb_play_list", "m_sb_realplay_play", "m_sb_record_realplay_end_pos",
             "m_sb_stop_playing_sounds", "m_sb_today_lesson", "m_ud_realplay_end_pos" }) {
        if (auto* control = findChild<QWidget*>(QLatin1String(name)))
            control->installEventFilter(
                new MouseDown(control, [this](QObject* sender) { m_speed_btn_mouse_down(sender); }));
    }

    // ---- copying the selection of a page ----
    if (m_pm_say_the_word) {
        m_mi_copy_selected_text = m_pm_say_the_word->addAction(tr("Copy selected text"));
        m_mi_copy_selected_text->setObjectName(QStringLiteral("m_mi_copy_selected_text"));
        connect(m_mi_copy_selected_text, &QAction::triggered, this, &TMainForm::m_mi_copy_selected_textClick);
    }
    // ---- a WAV file into the word-parts editor (its button stays hidden) ----
    AdvToolButton11 = sonorith::NamedToolButton(AdvPage4, "AdvToolButton11", QString(), tr("Play the word"));
    AdvToolButton11->hide();
    connect(AdvToolButton11, &QAbstractButton::clicked, this, &TMainForm::AdvToolButton11Click);

    // ---- copy and paste on the address box, the language box and the model's wave ----
    m_menu_copy = sonorith::Named(new QAction(tr("Copy (Ctrl + C)"), this), "m_menu_copy");
    m_menu_paste = sonorith::Named(new QAction(tr("Paste (Ctrl + V)"), this), "m_menu_paste");
    connect(m_menu_copy, &QAction::triggered, this, &TMainForm::m_menu_copyClick);
    connect(m_menu_paste, &QAction::triggered, this, &TMainForm::m_menu_pasteClick);
    // Each control's menu works on that control: the address box as an edit
    // (its selection), the language box by its text, the model's wave by
    // the word it shows (the word box).
    auto attach = [this](QWidget* control, QWidget* text, QLineEdit* edit, QWidget* fallback) {
        if (!control)
            return;
        control->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(control, &QWidget::customContextMenuRequested, this,
            [this, control, text, edit, fallback](const QPoint& at) {
                m_clipboard_text_control = text;
                m_clipboard_edit_control = edit;
                m_clipboard_default_control = fallback;
                QMenu menu(this);
                if (m_menu_online_help)
                    menu.addAction(m_menu_online_help);
                menu.addAction(m_menu_copy);
                menu.addAction(m_menu_paste);
                menu.exec(control->mapToGlobal(at));
            });
    };
    if (m_IEAddress)
        attach(m_IEAddress->lineEdit(), nullptr, m_IEAddress->lineEdit(), nullptr);
    attach(m_cb_languages, m_cb_languages, nullptr, nullptr);
    attach(m_pl_model_wave_form, nullptr, nullptr, m_ed_word);
}

namespace {

QString ControlText(QWidget* control)
{
    if (auto* edit = qobject_cast<QLineEdit*>(control))
        return edit->text();
    if (auto* box = qobject_cast<QComboBox*>(control))
        return box->currentText();
    return QString();
}

void SetControlText(QWidget* control, const QString& text)
{
    if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        edit->setText(text);
    } else if (auto* box = qobject_cast<QComboBox*>(control)) {
        // A box of fixed choices takes the text only when it is one of them.
        if (box->isEditable())
            box->setEditText(text);
        else if (const int at = box->findText(text.trimmed(), Qt::MatchFixedString); at >= 0)
            box->setCurrentIndex(at);
    }
}

} // namespace

void TMainForm::m_menu_copyClick()
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (m_clipboard_text_control) {
        clipboard->clear();
        clipboard->setText(ControlText(m_clipboard_text_control));
    } else if (m_clipboard_edit_control) {
        if (m_clipboard_edit_control->hasSelectedText()) {
            clipboard->clear();
            m_clipboard_edit_control->copy();
        }
    } else if (m_clipboard_default_control) {
        clipboard->clear();
        clipboard->setText(ControlText(m_clipboard_default_control));
    }
}

void TMainForm::m_menu_pasteClick()
{
    const QString text = QGuiApplication::clipboard()->text();
    if (m_clipboard_text_control)
        SetControlText(m_clipboard_text_control, text);
    else if (m_clipboard_edit_control)
        m_clipboard_edit_control->paste();
    else if (m_clipboard_default_control)
        SetControlText(m_clipboard_default_control, text);
}

void TMainForm::m_act_display_legendExecute()
{
    // The box is what the window follows; its own click handler stays out of it.
    const bool on = ActionImage(m_act_display_legend) == -1;
    SetActionImage(m_act_display_legend, on ? m_mark_image_index : -1);
    m_cb_display_legends->setChecked(on);
}

void TMainForm::m_act_display_hidden_wordsExecute()
{
    const bool on = ActionImage(m_act_display_hidden_words) == -1;
    SetActionImage(m_act_display_hidden_words, on ? m_mark_image_index : -1);
    m_cb_display_hidden_words->setChecked(on);
}

void TMainForm::VowelSoundsExecute(QObject* sender)
{
    // "m_act_long_a_sound" plays the panel "m_pl_long_a_sound".
    const QString key = sender ? sender->objectName().mid(6) : QString();
    if (auto* panel = findChild<QWidget*>(QStringLiteral("m_pl_") + key))
        PlayVowelSound(panel);
}

void TMainForm::ConsonantSoundExecute(QObject* sender)
{
    // "m_act_const_sh_sound" plays the panel "m_pl_sh_sound" on the consonants page.
    const QString key = sender ? sender->objectName().mid(12) : QString();
    MainPageControl->setCurrentWidget(m_tb_consonants);
    if (auto* panel = findChild<QWidget*>(QStringLiteral("m_pl_") + key))
        PlayConsonantSound(panel);
}

void TMainForm::m_speed_btn_mouse_down(QObject* sender)
{
    if (qobject_cast<QAbstractButton*>(sender))
        m_help_topic = sender->objectName().toStdString();
}

void TMainForm::m_mi_copy_selected_textClick()
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setText(QString::fromStdString(m_selected_text));
    AutoResumePlay();
}

void TMainForm::AutoResumePlay()
{
    // Only a medium paused somewhere inside it resumes: not at its start, not at its end.
    if (!m_cb_auto_resume || !m_cb_auto_resume->isChecked() || !m_movie_player)
        return;
    const double position = m_movie_player->GetPos();
    if (position > 0 && position < m_movie_player->Duration())
        m_sp_playClick();
}

std::string TMainForm::ChooseWaveFile()
{
    if (m_choose_wave_file)
        return m_choose_wave_file();
    return QFileDialog::getOpenFileName(this, tr("Open a sound file"), QString(), tr("Wave files (*.wav)"))
        .toLocal8Bit()
        .toStdString();
}

void TMainForm::AdvToolButton11Click()
{
    try {
        const std::string name = ChooseWaveFile();
        if (!name.empty())
            m_audio_file_open_dialogCanClose(name);
    } catch (...) {
        // A dialog that failed opens nothing; the page stays as it was.
    }
}

void TMainForm::m_audio_file_open_dialogCanClose(const std::string& name)
{
    try {
        const int page = m_pg_web_browsers->indexOf(AdvPage4);
        m_pg_web_browsers->setTabVisible(page, true);
        m_pg_web_browsers->setCurrentIndex(page);
        DOZadeReva1->StopSound();
        const QString path = QString::fromLocal8Bit(name.c_str());
        if (DOZadeReva1->SoundPath() != path) {
            DOZadeReva1->SetLoadingMode(1);
            // A file the editor cannot read leaves it as it was.
            DOZadeReva1->LoadSound(path);
        }
    } catch (...) {
    }
}
