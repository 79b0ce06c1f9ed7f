#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;

// One tip with "Don't show this tip any more."; its standing text is about
// pasting the file name into the save dialog.
class TFormTip : public QDialog {
    Q_OBJECT
public:
    explicit TFormTip(QWidget* owner);

    static QString StandingText();

    QLabel* m_message;
    QCheckBox* m_cb_show_next_time;
    QPushButton* AdvGlowButton1;
};
