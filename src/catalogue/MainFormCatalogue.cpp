// The main window's page set-up and the colours of the sound panels.
#include "app/MainForm.h"

#include "platform/Paths.h"
#include "wordlist/WordsListBox.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QPalette>
#include <QScreen>

void TMainForm::InitContent()
{
    m_program_folder = sonorith::ResolveProgramFolder();
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        m_screen_width = area.width();
        m_screen_height = area.height();
    }
    m_navigation_flag = m_browse_flag = m_navigation_flag_3 = "true";

    m_main_observer.SetMainForm(this);
    for (TWordsListBox* list : { m_lb_alphabet, m_lb_vwords_1, m_lb_vwords_2, m_lb_similar_vwords, m_lb_cwords_1,
             m_lb_cwords_2, m_lb_similar_cwords, m_lb_silent_letter, m_lb_double_letter, m_lb_two_vowel,
             m_lb_end_D_or_S, m_lwb_all_words, m_lwb_selected_words, m_lwb_review_words, m_wlb_short_words,
             m_wlb_long_words })
        list->Attach(&m_main_observer);
    for (TWordsListBox* list : { m_lb_vwords_1, m_lb_vwords_2, m_lb_cwords_1, m_lb_cwords_2, m_lb_silent_letter,
             m_lb_double_letter, m_lb_two_vowel, m_lb_end_D_or_S })
        list->Attach(&m_pattern_observer);
}

namespace {
void SetFontColor(QWidget* w, const QColor& color)
{
    if (!w)
        return;
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, color);
    p.setColor(QPalette::ButtonText, color);
    p.setColor(QPalette::Text, color);
    w->setPalette(p);
}
} // namespace

void TMainForm::ApplySoundLabelColor(const QColor& color)
{
    for (QWidget* w : { m_selected_vowel_1, m_selected_vowel_2, m_selected_consonant_1, m_selected_consonant_2,
             m_selected_letter })
        SetFontColor(w, color);
}

void TMainForm::ApplySoundPanelColor(const QColor& color)
{
    for (QWidget* w : m_vowel_panels) {
        if (w != m_selected_vowel_1 && w != m_selected_vowel_2)
            SetFontColor(w, color);
    }
    for (QWidget* w : m_consonant_panels) {
        if (w != m_selected_consonant_1 && w != m_selected_consonant_2)
            SetFontColor(w, color);
    }
    for (QWidget* w : m_letter_panels) {
        if (w != m_selected_letter)
            SetFontColor(w, color);
    }
}

void TMainForm::ApplyPatternLabelColor(const QColor&)
{
}

void TMainForm::ApplyHiddenWordsDisplay()
{
    const bool show = m_cb_display_hidden_words->isChecked();
    for (TWordsListBox* list : { m_lb_vwords_1, m_lb_vwords_2, m_lb_cwords_1, m_lb_cwords_2, m_lb_silent_letter,
             m_lb_double_letter, m_lb_two_vowel, m_lb_end_D_or_S, m_lwb_all_words })
        list->SetDisplayHiddenWords(show);
}
