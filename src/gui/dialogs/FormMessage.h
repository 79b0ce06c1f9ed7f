#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

// The program's message window: a caption, a text and "Ok".
class TFormMessage : public QDialog {
    Q_OBJECT
public:
    explicit TFormMessage(QWidget* owner);

    // Makes the window tall enough for its text: the usual size, or taller
    // when a long text (a path, say) wraps into more lines than fit.
    void FitText();

    QLabel* m_message;
    QPushButton* AdvGlowButton1;

protected:
    void showEvent(QShowEvent* event) override;
};
