#include "gui/mainform/MainForm.h"

#include "gui/WidgetHelpers.h"
#include "gui/widgets/LegendForm.h"
#include "gui/widgets/WordsListBox.h"

#include <QComboBox>
#include <QFormLayout>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>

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
    for (TWordsListBox* list : WordRepetitionLists())
        if (list)
            list->SetNumRepeating(m_ud_repetition->value());
    SendToStudents("cmd.php?snr_cmd/" + m_cmd_edit_cmd + "/word_repeat_times/"
        + std::to_string(m_ud_repetition->value()) + "/");
}

void TMainForm::VowelReptitionOnChange()
{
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
