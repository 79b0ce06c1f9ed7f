#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

// Asks where a page's pop-up window goes: the program's own browser (0), the
// default browser (1), or nowhere (2). Closed any other way: 0.
class TFormPopUpWindowRequest : public QDialog {
    Q_OBJECT
public:
    explicit TFormPopUpWindowRequest(QWidget* owner);

    int m_choice = 0;

    QLabel* m_message;
    QPushButton* m_agb_yes;
    QPushButton* m_agb_no;
    QPushButton* m_agb_cancel;
};
