/*
 * Builds an on-screen keyboard of tool buttons in four grid rows. Each button's click calls Type
 * with its key code and text; Type first runs the key handler, then sends a synthetic press and
 * release to the focus widget.
 */
#include "gui/widgets/TouchKeyboard.h"

#include <QApplication>
#include <QGridLayout>
#include <QKeyEvent>
#include <QToolButton>

TouchKeyboard::TouchKeyboard(QWidget* parent, const QString& name)
    : QWidget(parent)
{
    setObjectName(name);
    auto* grid = new QGridLayout(this);
    grid->setSpacing(3);
    // Helper that creates one key; it captures the grid by reference and is used only inside the
    // constructor.
    auto key = [&](const QString& caption, int row, int column, int span, int code, const QString& text) {
        auto* button = new QToolButton(this);
        button->setObjectName(QStringLiteral("key_") + caption);
        button->setText(caption);
        // A key that took the focus would take it from the control being typed into.
        button->setFocusPolicy(Qt::NoFocus);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        button->setMinimumSize(24, 22);
        // Keys the size of a finger, also when the page is large.
        button->setMaximumSize(span * 72, 48);
        QFont font = button->font();
        font.setBold(true);
        button->setFont(font);
        grid->addWidget(button, row, column, 1, span);
        connect(button, &QToolButton::clicked, this, [this, code, text] { Type(code, text); });
    };
    const QString rows[]
        = { QStringLiteral("qwertyuiop"), QStringLiteral("asdfghjkl'"), QStringLiteral("zxcvbnm-") };
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < rows[r].size(); ++c) {
            const QChar ch = rows[r][c];
            // Letter key codes are consecutive in Qt, so 'e' gives Qt::Key_A + 4, which is
            // Qt::Key_E.
            const int code = ch.isLetter() ? Qt::Key_A + (ch.unicode() - 'a')
                : ch == QLatin1Char('\'')  ? Qt::Key_Apostrophe
                                           : Qt::Key_Minus;
            key(QString(ch), r, c, 1, code, QString(ch));
        }
    }
    // The bottom row's spans 3 + 4 + 3 fill the same 10 columns as the top row; Backspace sends no
    // text.
    key(QStringLiteral("Backspace"), 3, 0, 3, Qt::Key_Backspace, QString());
    key(QStringLiteral("Space"), 3, 3, 4, Qt::Key_Space, QStringLiteral(" "));
    key(QStringLiteral("Enter"), 3, 7, 3, Qt::Key_Return, QStringLiteral("\r"));
    // The empty stretching row and column keep the capped keys packed at the top left when the
    // widget is larger.
    grid->setRowStretch(4, 1);
    grid->setColumnStretch(10, 1);
}

QToolButton* TouchKeyboard::Key(const QString& caption) const
{
    // Keys are found by the object name given in the constructor.
    return findChild<QToolButton*>(QStringLiteral("key_") + caption);
}

void TouchKeyboard::Type(int key, const QString& text)
{
    if (m_before_key)
        m_before_key();
    // The window's focus widget comes first, then the application's, which the key handler may
    // just have set.
    QWidget* target = window()->focusWidget();
    if (!target)
        target = QApplication::focusWidget();
    if (!target)
        return;
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    // sendEvent delivers synchronously, so the press is handled before the release is sent.
    QCoreApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(target, &release);
}
