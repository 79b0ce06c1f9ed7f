#include "gui/widgets/PanelClick.h"

#include <QFrame>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

PanelClick::PanelClick(QWidget* panel, QObject* context, std::function<void()> action)
    : QObject(context)
    , m_action(std::move(action))
{
    setObjectName(QStringLiteral("PanelClick"));
    // Tab reaches the panel; a click chooses it without taking the focus
    // from where the learner types.
    panel->setFocusPolicy(Qt::TabFocus);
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
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            m_pressed = true;
        break;
    case QEvent::MouseButtonRelease: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton && m_pressed) {
            m_pressed = false;
            // Released outside the panel: the learner changed their mind.
            if (panel->rect().contains(mouse->position().toPoint()) && m_action)
                m_action();
        }
        break;
    }
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool choose
            = key->key() == Qt::Key_Space || key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (choose && !key->isAutoRepeat() && !(key->modifiers() & ~Qt::KeypadModifier)) {
            if (m_action)
                m_action();
            return true;
        }
        break;
    }
    case QEvent::FocusIn:
        // A plain panel shows no focus of its own: a firm ring in the
        // panel's text colour shows where Space and Enter act.
        if (auto* frame = qobject_cast<QFrame*>(panel); frame && !m_ringed) {
            m_ringed = true;
            m_frame_style = frame->frameStyle();
            m_line_width = frame->lineWidth();
            frame->setFrameStyle(QFrame::Box | QFrame::Plain);
            frame->setLineWidth(2);
        }
        break;
    case QEvent::FocusOut:
        if (auto* frame = qobject_cast<QFrame*>(panel); frame && m_ringed) {
            m_ringed = false;
            frame->setFrameStyle(m_frame_style);
            frame->setLineWidth(m_line_width);
        }
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
