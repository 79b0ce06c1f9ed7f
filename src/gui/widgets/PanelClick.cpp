#include "gui/widgets/PanelClick.h"

#include <QFrame>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>

#include <cstdlib>
#include <limits>

namespace {

// Moves the focus among the panels of one grid by the arrow keys.
class PanelArrows : public QObject {
public:
    PanelArrows(const std::vector<QWidget*>& grid, QObject* context)
        : QObject(context)
    {
        for (QWidget* panel : grid) {
            if (!panel)
                continue;
            m_grid.emplace_back(panel);
            panel->installEventFilter(this);
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return QObject::eventFilter(watched, event);
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->modifiers() & ~Qt::KeypadModifier)
            return false;
        QPoint step;
        switch (key->key()) {
        case Qt::Key_Left:
            step = { -1, 0 };
            break;
        case Qt::Key_Right:
            step = { 1, 0 };
            break;
        case Qt::Key_Up:
            step = { 0, -1 };
            break;
        case Qt::Key_Down:
            step = { 0, 1 };
            break;
        default:
            return false;
        }
        if (QWidget* next = Next(static_cast<QWidget*>(watched), step))
            next->setFocus(Qt::TabFocusReason);
        // Taken even at the edge: the arrow must not leave the grid for
        // whatever stands beside it.
        return true;
    }

private:
    static QPoint Centre(QWidget* w) { return w->mapTo(w->window(), w->rect().center()); }

    QWidget* Next(QWidget* from, QPoint step) const
    {
        const QPoint origin = Centre(from);
        // A neighbour in the same row (column) has its centre within half a
        // panel of the line through this one's.
        const int slack = (step.x() != 0 ? from->height() : from->width()) / 2;
        QWidget* best = nullptr;
        int nearest = std::numeric_limits<int>::max();
        for (const QPointer<QWidget>& panel : m_grid) {
            if (!panel || panel == from || !panel->isVisible() || !panel->isEnabled())
                continue;
            const QPoint d = Centre(panel) - origin;
            const int along = d.x() * step.x() + d.y() * step.y();
            const int across = std::abs(step.x() != 0 ? d.y() : d.x());
            if (along > 0 && across <= slack && along < nearest) {
                nearest = along;
                best = panel;
            }
        }
        return best;
    }

    std::vector<QPointer<QWidget>> m_grid;
};

} // namespace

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

void PanelClick::ConnectArrows(const std::vector<QWidget*>& grid, QObject* context)
{
    new PanelArrows(grid, context);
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
