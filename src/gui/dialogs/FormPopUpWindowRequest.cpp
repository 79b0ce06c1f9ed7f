/*
 * Builds the pop-up question: a wrapped, centred message that takes the spare height, above a row
 * of three buttons. Each button stores its place in the row as m_choice, then accepts the dialog.
 */
#include "gui/dialogs/FormPopUpWindowRequest.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TFormPopUpWindowRequest::TFormPopUpWindowRequest(QWidget* owner)
    : QDialog(owner)
{
    setObjectName(QStringLiteral("FormPopUpWindowRequest"));
    setWindowTitle(QStringLiteral("Popup Windows Request"));
    resize(397, 163);
    auto* layout = new QVBoxLayout(this);
    m_message = new QLabel(QStringLiteral("A new pop up window is requested to be opened. You can choose Same Window "
                                          "to open the web page in Sonorith,  New Window  to open the web page in the "
                                          "your default browser, or Block to block the page. "),
        this);
    m_message->setObjectName(QStringLiteral("m_message"));
    m_message->setAlignment(Qt::AlignCenter);
    m_message->setWordWrap(true);
    layout->addWidget(m_message, 1);
    auto* buttons = new QHBoxLayout;
    m_agb_yes = new QPushButton(QStringLiteral("Same Window"), this);
    m_agb_yes->setObjectName(QStringLiteral("m_agb_yes"));
    m_agb_no = new QPushButton(QStringLiteral("New Window"), this);
    m_agb_no->setObjectName(QStringLiteral("m_agb_no"));
    m_agb_cancel = new QPushButton(QStringLiteral("Block"), this);
    m_agb_cancel->setObjectName(QStringLiteral("m_agb_cancel"));
    // Counted in button order: Same Window 0, New Window 1, Block 2.
    int choice = 0;
    for (QPushButton* button : { m_agb_yes, m_agb_no, m_agb_cancel }) {
        buttons->addWidget(button);
        // choice is captured by value: the counter is a local of the constructor and reaches 3
        // after the loop, so each lambda must keep its own copy.
        connect(button, &QPushButton::clicked, this, [this, choice] {
            // Set before accept, so the value is in place when a caller's exec returns.
            m_choice = choice;
            accept();
        });
        ++choice;
    }
    layout->addLayout(buttons);
}
