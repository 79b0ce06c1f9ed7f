/*
 * Builds the dialog that asks whether a word is to be added again, and keeps the answer until the
 * next question. Yes stores true, then accepts. No, Esc and closing all go through reject, which
 * stores false. The shared AddWordDlg pointer starts out null.
 */
#include "gui/dialogs/AddWordDlg.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TAddWordDlg* AddWordDlg = nullptr;

TAddWordDlg::TAddWordDlg(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("AddWordDlg"));
    setWindowTitle(QStringLiteral("Add Word"));
    resize(358, 115);
    auto* layout = new QVBoxLayout(this);
    m_lbl_message = new QLabel(this);
    m_lbl_message->setObjectName(QStringLiteral("m_lbl_message"));
    m_lbl_message->setAlignment(Qt::AlignCenter);
    m_lbl_message->setWordWrap(true);
    layout->addWidget(m_lbl_message);
    auto* buttons = new QHBoxLayout;
    auto* yes = new QPushButton(QStringLiteral("Yes"), this);
    yes->setObjectName(QStringLiteral("AdvGlowButton1"));
    auto* no = new QPushButton(QStringLiteral("No"), this);
    no->setObjectName(QStringLiteral("AdvGlowButton2"));
    auto* show = new QPushButton(QStringLiteral("Show the Word"), this);
    show->setObjectName(QStringLiteral("AdvGlowButton3"));
    buttons->addWidget(yes);
    buttons->addWidget(no);
    buttons->addWidget(show);
    layout->addLayout(buttons);
    connect(yes, &QPushButton::clicked, this, [this] {
        // Set before accept(), so GetAnswer already reads true when exec() returns.
        m_add_again = true;
        accept();
    });
    connect(no, &QPushButton::clicked, this, &TAddWordDlg::reject);
}

void TAddWordDlg::reject()
{
    m_add_again = false;
    QDialog::reject();
}
