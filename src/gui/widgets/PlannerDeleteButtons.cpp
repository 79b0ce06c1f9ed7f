#include "gui/widgets/PlannerDeleteButtons.h"

#include "gui/widgets/MonthPlanner.h"

#include <QAbstractItemView>
#include <QMouseEvent>
#include <QPainter>

PlannerDeleteButtons::PlannerDeleteButtons(MonthPlanner* planner)
    : QObject(planner)
    , m_planner(planner)
{
    setObjectName(QStringLiteral("deleteButtons"));
    // The month grid is the calendar's own view: its presses are looked at
    // before the grid selects the day.
    if (auto* view = planner->findChild<QAbstractItemView*>()) {
        m_grid = view->viewport();
        m_grid->installEventFilter(this);
    }
    // Buttons drawn for another month's page are not where they were.
    connect(planner, &QCalendarWidget::currentPageChanged, this, [this] { m_buttons.clear(); });
}

PlannerDeleteButtons* PlannerDeleteButtons::Of(const MonthPlanner* planner)
{
    return planner ? planner->findChild<PlannerDeleteButtons*>(QString(), Qt::FindDirectChildrenOnly)
                   : nullptr;
}

QRect PlannerDeleteButtons::Draw(QPainter* painter, const QDate& day, const QRect& band, const QColor& color)
{
    const int side = std::max(7, band.height() - 6);
    const QRect button(band.right() - side - 2, band.top() + (band.height() - side) / 2, side, side);
    m_buttons.insert(day, button);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(color.darker(130));
    painter->setBrush(QColor(255, 255, 255, 200));
    painter->drawRoundedRect(button, 2, 2);
    painter->setPen(QPen(QColor(60, 60, 60), 1.4));
    const QRect cross = button.adjusted(2, 2, -2, -2);
    painter->drawLine(cross.topLeft(), cross.bottomRight());
    painter->drawLine(cross.bottomLeft(), cross.topRight());
    painter->restore();
    return QRect(band.left(), band.top(), button.left() - band.left() - 2, band.height());
}

bool PlannerDeleteButtons::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_grid || event->type() != QEvent::MouseButtonPress)
        return QObject::eventFilter(watched, event);
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() != Qt::LeftButton)
        return false;
    const QPoint at = mouse->position().toPoint();
    for (auto it = m_buttons.cbegin(); it != m_buttons.cend(); ++it) {
        const QDate day = it.key();
        if (!it.value().contains(at) || !m_planner->Items().contains(day))
            continue;
        // The planner keeps its items to itself: it is given them again
        // without this one.
        QMap<QDate, MonthPlanner::Item> items = m_planner->Items();
        items.remove(day);
        m_buttons.remove(day);
        m_planner->ClearItems();
        for (auto item = items.cbegin(); item != items.cend(); ++item)
            m_planner->AddItem(item.key(), item.value());
        emit ItemDeleted(day);
        return true; // the press took the item away; it selects no day
    }
    return false;
}
