#pragma once

#include <QDialog>

class QLabel;

// Asks whether a word already in the learning list is to be added again.
class TAddWordDlg : public QDialog {
    Q_OBJECT
public:
    explicit TAddWordDlg(QWidget* parent = nullptr);
    bool GetAnswer() const { return m_add_again; }
    // Esc and the window's close request answer No: the dialog lives on
    // between questions, and an earlier Yes must not answer this one.
    void reject() override;

    QLabel* m_lbl_message;

private:
    bool m_add_again = false;
};

extern TAddWordDlg* AddWordDlg;
