#include "gui/widgets/PanelClick.h"

#include <QMouseEvent>
#include <QWidget>

PanelClick::PanelClick(QWidget* panel, QObject* context, std::function<void()> action)
    : QObject(context)
    , m_action(std::move(action))
{
    setObjectName(QStringLiteral("PanelClick"));
    panel->installEventFilter(this);
}

void PanelClick::Connect(QWidget* panel, QObject* context, std::function<void()> action)
{
    if (panel)
        new PanelClick(panel, context, std::move(action));
}

bool PanelClick::eventFilter(QObject* watched, QEvent* event)
{
    auto* panel = static_cast<QWidget*>(watched);
    if (event->type() == QEvent::MouseButtonPress) {
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            m_pressed = true;
    } else if (event->type() == QEvent::MouseButtonRelease) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton && m_pressed) {
            m_pressed = false;
            // Released outside the panel: the learner changed their mind.
            if (panel->rect().contains(mouse->position().toPoint()) && m_action)
                m_action();
        }
    }
    return QObject::eventFilter(watched, event);
}
