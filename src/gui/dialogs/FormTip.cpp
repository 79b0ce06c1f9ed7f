/*
 * Builds a fixed-size, always-on-top tip window: a centred, wrapped label that starts with the
 * standing text, a check box under it, and a default Ok button that accepts.
 */
#include "gui/dialogs/FormTip.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

TFormTip::TFormTip(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("FormTip"));
    setFixedSize(358, 175);
    // Starts with the standing text; the label is public, so another text can replace it.
    m_message = new QLabel(StandingText(), this);
    m_message->setObjectName(QStringLiteral("m_message"));
    m_message->setGeometry(8, 8, 342, 110);
    m_message->setAlignment(Qt::AlignCenter);
    m_message->setWordWrap(true);
    m_cb_show_next_time = new QCheckBox(QStringLiteral("Don't show this tip any more."), this);
    m_cb_show_next_time->setObjectName(QStringLiteral("m_cb_show_next_time"));
    m_cb_show_next_time->setGeometry(8, 140, 220, 22);
    AdvGlowButton1 = new QPushButton(QStringLiteral("Ok"), this);
    AdvGlowButton1->setObjectName(QStringLiteral("AdvGlowButton1"));
    AdvGlowButton1->setGeometry(270, 136, 80, 28);
    // As the default button, it lets Return accept the tip.
    AdvGlowButton1->setDefault(true);
    connect(AdvGlowButton1, &QPushButton::clicked, this, &QDialog::accept);
}

// Static, so the text can be had without a window.
QString TFormTip::StandingText()
{
    return QStringLiteral("Now, you don't need type the file name when you save  ")
        + QStringLiteral("the sound file. After you right click the ")
        + QStringLiteral("sound file link and choose Save as, you just need to press Ctrl + V to paste the file name ")
        + QStringLiteral("to the SaveAs dialog. I hope that you enjoy this convenient feature.");
}
