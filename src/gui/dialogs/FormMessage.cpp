/*
 * Builds a fixed-size, always-on-top message window: a centred, word-wrapped blue label above a
 * default Ok button that accepts. Before each showing, FitText sizes the label and window to fit
 * the text.
 */
#include "gui/dialogs/FormMessage.h"

#include <QLabel>
#include <QPushButton>

#include <algorithm>

TFormMessage::TFormMessage(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("FormMessage"));
    // The base size; FitText adds to the 130 only, never to the width.
    setFixedSize(367, 130);
    m_message = new QLabel(this);
    m_message->setObjectName(QStringLiteral("m_message"));
    m_message->setGeometry(8, 0, 351, 89);
    m_message->setAlignment(Qt::AlignCenter);
    m_message->setWordWrap(true);
    QFont font = m_message->font();
    font.setPixelSize(13);
    m_message->setFont(font);
    QPalette palette = m_message->palette();
    palette.setColor(QPalette::WindowText, QColor(0, 128, 255));
    m_message->setPalette(palette);
    AdvGlowButton1 = new QPushButton(QStringLiteral("Ok"), this);
    AdvGlowButton1->setObjectName(QStringLiteral("AdvGlowButton1"));
    // The button sits at y 95, just under the label's 89 pixels; FitText moves it down by the same
    // amount the label grows.
    AdvGlowButton1->setGeometry(146, 95, 75, 27);
    AdvGlowButton1->setDefault(true);
    // Esc closes it too, as QDialog does.
    connect(AdvGlowButton1, &QPushButton::clicked, this, &QDialog::accept);
}

void TFormMessage::FitText()
{
    constexpr int kTextHeight = 89;
    // The label's height for its wrapped text at its current width, floored at 89. A text needing
    // 120 gives grow 31, the button moves to y 126 and the window to 161 high; a shorter text
    // later gives 89 again and grow 0, which restores the base size.
    const int needed = std::max(kTextHeight, m_message->heightForWidth(m_message->width()));
    if (needed == m_message->height())
        return;
    const int grow = needed - kTextHeight;
    m_message->resize(m_message->width(), needed);
    AdvGlowButton1->move(AdvGlowButton1->x(), 95 + grow);
    setFixedSize(367, 130 + grow);
}

void TFormMessage::showEvent(QShowEvent* event)
{
    // Callers that set the text themselves still get all of it shown.
    FitText();
    QDialog::showEvent(event);
}
