#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

// The program's message window: a caption, a text and "Ok".
class TFormMessage : public QDialog {
    Q_OBJECT
public:
    explicit TFormMessage(QWidget* owner);

    QLabel* m_message;
    QPushButton* AdvGlowButton1;
};
