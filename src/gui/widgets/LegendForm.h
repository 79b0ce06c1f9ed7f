#pragma once

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

namespace sonorith {
class ColorSelector;
}

// The legend window: the colour key of the word lists, the symbol-set and
// display switches, and the learner's record / stop / play-back buttons.
class TLegendForm : public QWidget {
    Q_OBJECT
public:
    explicit TLegendForm(QWidget* owner);

    // "Apply APA" clicked: the main window (the owner) takes the choice and
    // applies it everywhere.
    void m_cb_APA2Click();

    sonorith::ColorSelector* m_btn_letters;
    sonorith::ColorSelector* m_btn_silent_letters;
    sonorith::ColorSelector* m_btn_pattern_letters;
    sonorith::ColorSelector* m_btn_except_letters;
    sonorith::ColorSelector* m_btn_hint_letters;
    sonorith::ColorSelector* m_btn_schwa_letters;
    QLabel* m_lb_schwa_letters;
    QLabel* m_lb_ago;
    QLabel* m_label_tip;
    QCheckBox* m_cb_APA;
    QCheckBox* m_cb_display_hidden_words;
    QCheckBox* m_cb_display_tips;
    QComboBox* m_cb_pic_type;
    QPushButton* m_btn_record;
    QPushButton* m_btn_stop;
    QPushButton* m_btn_play;
};
