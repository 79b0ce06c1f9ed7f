#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;

// "Tip of the Day": a text, "Show tips next time." and the built-in tips.
class TTipsDlg : public QDialog {
    Q_OBJECT
public:
    explicit TTipsDlg(QWidget* owner);

    static int TipCount();
    // The built-in tip; empty for an index outside the table.
    static QString TipText(int index);

    // Shows built-in tip `index`; an index outside the table is ignored.
    void SetTip(int index);
    int CurrentTip() const { return m_current_tip; }
    void OnNextTipButtonClick();
    void OnCloseClick();

    QLabel* m_st_tip;
    QCheckBox* m_yn_show_tips;
    QPushButton* m_sb_next_tip;
    QPushButton* m_sb_close;

private:
    int m_current_tip = 0;
};
