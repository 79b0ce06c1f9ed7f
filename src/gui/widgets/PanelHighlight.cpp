/*
 * Keeps one highlight helper per panel as the panel's direct child, found again through findChild.
 * The helper filters the panel's events: Enter and Leave record whether the pointer is over it and
 * repaint. On Paint it fills the panel with colour 1 before the panel's own painting, only while
 * the pointer is over it, the colour is valid and the panel is enabled.
 */
#include "gui/widgets/PanelHighlight.h"

#include <QEvent>
#include <QPainter>
#include <QWidget>

PanelHighlight::PanelHighlight(QWidget* panel)
    : QObject(panel)
    , m_panel(panel)
{
    setObjectName(QStringLiteral("PanelHighlight"));
    panel->installEventFilter(this);
    // Read at once, since an Enter that has already happened will not come again.
    m_pointer_over = panel->underMouse();
}

void PanelHighlight::SetColor1(QWidget* panel, const QColor& color)
{
    if (!panel)
        return;
    // A new helper is made only on the first call for a panel; later calls just change its colour.
    auto* highlight = panel->findChild<PanelHighlight*>(QString(), Qt::FindDirectChildrenOnly);
    if (!highlight)
        highlight = new PanelHighlight(panel);
    highlight->m_color1 = color;
    panel->update();
}

QColor PanelHighlight::Color1(const QWidget* panel)
{
    const auto* highlight
        = panel ? panel->findChild<PanelHighlight*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
    return highlight ? highlight->m_color1 : QColor();
}

bool PanelHighlight::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Enter:
    case QEvent::Leave:
        m_pointer_over = event->type() == QEvent::Enter;
        m_panel->update();
        break;
    case QEvent::Paint:
        // The panel's background is already drawn (by its palette or the
        // skin's style sheet); its frame and caption come after this.
        if (m_pointer_over && m_color1.isValid() && m_panel->isEnabled()) {
            QPainter painter(m_panel);
            painter.fillRect(m_panel->rect(), m_color1);
        }
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
