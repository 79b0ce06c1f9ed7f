#include "gui/mainform/MainForm.h"

#include "gui/WidgetHelpers.h"
#include "gui/widgets/LegendForm.h"
#include "gui/widgets/WordsListBox.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>

#include <optional>

namespace {

// The number a repetition edit holds; none while it is empty or half typed.
std::optional<int> EditNumber(const QLineEdit* edit)
{
    bool number = false;
    const int value = edit->text().trimmed().toInt(&number);
    return number ? std::optional<int>(value) : std::nullopt;
}

// Shows `spin`'s value in `edit` unless the edit already says that number
// (a learner typing "05" keeps what is typed).
void ShowInEdit(QLineEdit* edit, const QSpinBox* spin)
{
    if (edit && EditNumber(edit) != spin->value())
        edit->setText(QString::number(spin->value()));
}

// A number typed (or set by a command) in `edit` becomes `spin`'s value; the
// spin box's change handler alone applies it, so the lists and the mirror
// link get it once whichever box it was made in. A number outside the
// range, or a box left empty, shows the setting again.
void FollowEdit(QLineEdit* edit, QSpinBox* spin)
{
    edit->setValidator(new QIntValidator(spin->minimum(), spin->maximum(), edit));
    edit->setText(QString::number(spin->value()));
    QObject::connect(edit, &QLineEdit::textChanged, spin, [edit, spin] {
        const std::optional<int> value = EditNumber(edit);
        if (!value)
            return;
        spin->setValue(*value);
        ShowInEdit(edit, spin);
    });
    sonorith::OnEvent(edit, QEvent::FocusOut, [edit, spin] { ShowInEdit(edit, spin); });
}

} // namespace

void TMainForm::ConnectRepetitionAndLesson()
{
    // How to learn with the daily lessons, under their number.
    if (auto* form = qobject_cast<QFormLayout*>(m_ud_lesson_num->parentWidget()->layout())) {
        m_sb_today_lesson = sonorith::NamedToolButton(m_ud_lesson_num->parentWidget(), "m_sb_today_lesson",
            tr("How to Learn English?"), tr("How to Learn English?"));
        form->addRow(QString(), m_sb_today_lesson);
        connect(m_sb_today_lesson, &QToolButton::clicked, this, &TMainForm::m_sb_today_lessonClick);
    }
    connect(m_ud_repetition, &QSpinBox::valueChanged, this, &TMainForm::m_ed_repetitionChange);
    connect(m_ud_vowel_repetition, &QSpinBox::valueChanged, this, &TMainForm::VowelReptitionOnChange);
    // The number read from the settings opens no lesson; the learner's step does.
    connect(m_ud_lesson_num, &QSpinBox::valueChanged, this, [this] {
        if (!m_settings_loading)
            m_ud_lesson_numClick();
    });
}

void TMainForm::BuildRepetitionEdits()
{
    // How often the list plays each word and its model sound, beside the
    // bar's Play List and Stop: the learner sets them where auto-play starts.
    // Like the bar's buttons they fold into its overflow menu when the row is
    // short, so they never widen the window.
    const auto add = [this](const char* name, const QString& caption, const QString& hint) {
        auto* box = new QWidget(m_atb_quick_settings);
        // As wide as its caption and two digits: the bar's spare room goes
        // to the word's state.
        box->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
        auto* row = new QHBoxLayout(box);
        row->setContentsMargins(4, 0, 2, 0);
        row->setSpacing(2);
        auto* label = new QLabel(caption, box);
        auto* edit = sonorith::Named(new QLineEdit(box), name);
        edit->setToolTip(hint);
        label->setToolTip(hint);
        label->setBuddy(edit);
        // Room for two digits, no more.
        edit->setFixedWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("000")) + 12);
        edit->setAlignment(Qt::AlignRight);
        row->addWidget(label);
        row->addWidget(edit);
        m_atb_quick_settings->addWidget(box);
        return edit;
    };
    m_ed_repetition
        = add("m_ed_repetition", tr("Words \u00d7"), tr("Set the number of times to repeat the words"));
    m_ed_vowel_reptition = add(
        "m_ed_vowel_reptition", tr("Sounds \u00d7"), tr("Set the number of times to repeat the sounds"));
    FollowEdit(m_ed_repetition, m_ud_repetition);
    FollowEdit(m_ed_vowel_reptition, m_ud_vowel_repetition);
    KeepWordRowRoom(true);
}

std::vector<TWordsListBox*> TMainForm::WordRepetitionLists() const
{
    return { m_lb_vwords_1, m_lb_vwords_2, m_lb_cwords_1, m_lb_cwords_2, m_lb_silent_letter,
        m_lb_double_letter, m_lb_two_vowel, m_lb_end_D_or_S, m_lwb_all_words, m_lwb_selected_words,
        m_lwb_review_words, m_lb_alphabet, m_lb_similar_cwords, m_lb_similar_vwords, m_wlb_short_words,
        m_wlb_long_words };
}

std::vector<TWordsListBox*> TMainForm::SoundRepetitionLists() const
{
    // Only the lists that play a model sound before their words.
    return { m_lb_vwords_1, m_lb_vwords_2, m_lb_cwords_1, m_lb_cwords_2, m_lb_similar_cwords,
        m_lb_similar_vwords, m_wlb_short_words, m_wlb_long_words };
}

void TMainForm::m_ed_repetitionChange()
{
    ShowInEdit(m_ed_repetition, m_ud_repetition);
    for (TWordsListBox* list : WordRepetitionLists())
        if (list)
            list->SetNumRepeating(m_ud_repetition->value());
    SendToStudents("cmd.php?snr_cmd/" + m_cmd_edit_cmd + "/word_repeat_times/"
        + std::to_string(m_ud_repetition->value()) + "/");
}

void TMainForm::VowelReptitionOnChange()
{
    ShowInEdit(m_ed_vowel_reptition, m_ud_vowel_repetition);
    for (TWordsListBox* list : SoundRepetitionLists())
        if (list)
            list->SetNumSoundRepeating(m_ud_vowel_repetition->value());
    SendToStudents("cmd.php?snr_cmd/" + m_cmd_edit_cmd + "/vc_repeat_times/"
        + std::to_string(m_ud_vowel_repetition->value()) + "/");
}

void TMainForm::m_ud_lesson_numClick()
{
    if (m_legend_form && m_legend_form->m_cb_pic_type->currentIndex() == 0)
        m_legend_form->m_cb_pic_type->setCurrentIndex(m_picture_source_index);
    m_pg_web_browsers->setCurrentWidget(m_ts_online_tutorial);
    // The lesson opens in the tutorial browser, the one its page shows.
    NavigateBrowser(
        "DailyLesson.php?day=" + std::to_string(m_ud_lesson_num->value()) + ";0;false;false;false;", false,
        m_browser_tutorial_online);
}

void TMainForm::m_sb_today_lessonClick()
{
    m_act_howExecute();
}
