/*
 * A text-only tool button that opens its menu on press; its owner's handler updates state before
 * the standard paint and draws over the button after it.
 */
#include "gui/widgets/QuickMenuButton.h"

#include <QPainter>

QuickMenuButton::QuickMenuButton(QWidget* parent, const QString& name)
    : QToolButton(parent)
{
    setObjectName(name);
    setText(tr("Quick Menu"));
    setPopupMode(QToolButton::InstantPopup);
    setToolButtonStyle(Qt::ToolButtonTextOnly);
}

void QuickMenuButton::paintEvent(QPaintEvent* e)
{
    if (m_draw)
        m_draw(this, nullptr, rect());
    QToolButton::paintEvent(e);
    if (m_draw) {
        QPainter painter(this);
        m_draw(this, &painter, rect());
    }
}
