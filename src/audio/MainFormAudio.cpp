// The main window's audio glue used around start-up: repetition and interval
// settings of the word lists, the notebook's note, the waveform timer.
#include "app/MainForm.h"

#include "platform/Paths.h"
#include "platform/TextFile.h"
#include "wordlist/WordsListBox.h"

#include <QDateEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTimer>

void TMainForm::IntervalChange()
{
    const int seconds = m_ud_interval->value();
    for (TWordsListBox* list : { m_lb_vwords_1, m_lb_vwords_2, m_lb_cwords_1, m_lb_cwords_2, m_lb_similar_cwords,
             m_lb_similar_vwords, m_lb_silent_letter, m_lb_double_letter, m_lb_two_vowel, m_lb_end_D_or_S,
             m_lwb_all_words, m_lwb_selected_words, m_lwb_review_words, m_wlb_short_words, m_wlb_long_words,
             m_lb_alphabet })
        list->SetInterval(seconds);
}

void TMainForm::SaveNote()
{
    if (m_user_name.empty())
        return;
    const std::string path = sonorith::JoinPath(m_program_folder,
        m_user_name + "\\" + sonorith::NoteFileName(m_date_reading_note->text()));
    sonorith::WriteFileAtomic(path, m_memo_reading->toPlainText().toLocal8Bit().toStdString());
}

void TMainForm::m_sb_stop_playing_soundsClick()
{
    m_auto_play_alert = false;
}

void TMainForm::m_timer_init_waveformTimer()
{
    m_timer_init_waveform->stop();
}
