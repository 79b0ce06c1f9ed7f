/*
 * Draws a month calendar in which a day can carry one item, and lets a click choose one day or,
 * with Shift, a span of days. Clicks and activations come through the base calendar's signals into
 * SelectDay, which keeps an anchor plus the first and last chosen days and then repaints.
 * paintCell reads those days, the item map and the colours on every cell repaint. Days without an
 * item get the base calendar's look, or PaintDay's gradients once SetColors has been called. Days
 * with an item get a number, a caption band and as many text lines as fit.
 */
#include "gui/widgets/MonthPlanner.h"

#include "gui/widgets/PlannerDeleteButtons.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QLinearGradient>
#include <QPainter>
#include <QTableView>

#include <algorithm>

MonthPlanner::MonthPlanner(QWidget* parent, const QString& name)
    : QCalendarWidget(parent)
{
    if (!name.isEmpty())
        setObjectName(name);
    setGridVisible(true);
    setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    // The delete buttons are parented to the planner; paintCell looks them up with
    // PlannerDeleteButtons::Of and copes with a null result.
    new PlannerDeleteButtons(this);
    // The row of weekday names is one line high; the weeks share the rest,
    // where the items are (the grid would give the names a week's height).
    if (auto* grid = findChild<QTableView*>()) {
        QHeaderView* rows = grid->verticalHeader();
        // A minimum of 1 lets the fixed header row shrink below the view's default minimum section
        // size.
        rows->setMinimumSectionSize(1);
        rows->setSectionResizeMode(QHeaderView::Stretch);
        rows->setSectionResizeMode(0, QHeaderView::Fixed);
        rows->resizeSection(0, fontMetrics().height() + 8);
    }
    connect(this, &QCalendarWidget::clicked, this, [this](QDate day) {
        // clicked carries only the date, so the Shift state is read from the application at the
        // moment of the click.
        SelectDay(day, QGuiApplication::keyboardModifiers() & Qt::ShiftModifier);
    });
    connect(this, &QCalendarWidget::activated, this, [this](QDate day) {
        // Activating a day without an item raises nothing.
        if (m_items.contains(day))
            emit ItemActivated(day);
    });
}

void MonthPlanner::SelectDay(const QDate& day, bool extend)
{
    if (!day.isValid())
        return;
    // Without an anchor yet, a Shift click acts as a plain click. With the anchor on the 10th, a
    // Shift click on the 5th chooses the 5th to the 10th. The anchor stays on the 10th, so a later
    // Shift click on the 12th chooses the 10th to the 12th.
    if (extend && m_anchor.isValid()) {
        m_first = std::min(m_anchor, day);
        m_last = std::max(m_anchor, day);
    } else {
        m_anchor = m_first = m_last = day;
    }
    updateCells();
    // ItemClicked comes only from a plain click on an item; DaysSelected always follows, for a
    // range too.
    if (!extend && m_items.contains(day))
        emit ItemClicked(day);
    emit DaysSelected(SelectedDays());
}

QVector<QDate> MonthPlanner::SelectedDays() const
{
    QVector<QDate> days;
    // An invalid first day ends the loop at once, so before any choice the list is empty; a 5th to
    // 10th range yields six dates.
    for (QDate d = m_first; d.isValid() && d <= m_last; d = d.addDays(1))
        days.push_back(d);
    return days;
}

void MonthPlanner::ClearItems()
{
    m_items.clear();
    updateCells();
}

void MonthPlanner::AddItem(const QDate& day, const Item& item)
{
    m_items.insert(day, item);
    // QMap::insert overwrites, so a second item on the same day replaces the first.
    updateCell(day);
}

void MonthPlanner::SetColors(const Colors& colors)
{
    m_colors = colors;
    // From here on paintCell draws item-less days with PaintDay instead of the base calendar's
    // painting.
    m_colored = true;
    // The bar is found by the object name the calendar gives it; when it is not found, only the
    // cell colours change.
    if (QWidget* bar = findChild<QWidget*>(QStringLiteral("qt_calendar_navigationbar"))) {
        bar->setMinimumHeight(colors.caption_height);
        bar->setStyleSheet(QStringLiteral("#qt_calendar_navigationbar { background: qlineargradient(x1:0, y1:0, "
                                          "x2:0, y2:1, stop:0 %1, stop:1 %2); }"
                                          " QToolButton { color: %3; font-weight: bold; }")
                               .arg(colors.month_from.name(), colors.month_to.name(), colors.caption_text.name()));
    }
    updateCells();
}

void MonthPlanner::PaintDay(QPainter* painter, const QRect& rect, QDate date, bool chosen) const
{
    painter->save();
    const bool shown = date.month() == monthShown();
    const bool today = date == QDate::currentDate();
    QLinearGradient shade(rect.topLeft(), rect.bottomLeft());
    // Chosen wins over today, and today over days outside the month shown; ordinary days are plain
    // white.
    if (chosen) {
        shade.setColorAt(0, m_colors.select);
        shade.setColorAt(1, m_colors.select);
    } else if (today) {
        shade.setColorAt(0, m_colors.today_from);
        shade.setColorAt(1, m_colors.today_to);
    } else if (!shown) {
        shade.setColorAt(0, m_colors.inverse_from);
        shade.setColorAt(1, m_colors.inverse_to);
    } else {
        shade.setColorAt(0, Qt::white);
        shade.setColorAt(1, Qt::white);
    }
    painter->fillRect(rect, shade);
    painter->setPen(shown ? m_colors.day_text : m_colors.inverse_text);
    QFont bold = font();
    bold.setBold(today);
    painter->setFont(bold);
    painter->drawText(rect.adjusted(3, 1, -3, -1), Qt::AlignRight | Qt::AlignTop, QString::number(date.day()));
    painter->restore();
}

void MonthPlanner::paintCell(QPainter* painter, const QRect& rect, QDate date) const
{
    const auto it = m_items.constFind(date);
    PlannerDeleteButtons* buttons = PlannerDeleteButtons::Of(this);
    // A single chosen day (first equals last) is no range; it is shaded only through selectedDate.
    const bool inRange = m_first != m_last && date >= m_first && date <= m_last;
    if (it == m_items.constEnd()) {
        if (buttons)
            buttons->Forget(date);
        if (m_colored) {
            PaintDay(painter, rect, date, date == selectedDate() || inRange);
            return;
        }
        QCalendarWidget::paintCell(painter, rect, date);
        // The days of a chosen range are shaded as the chosen day is.
        if (inRange && date != selectedDate()) {
            QColor shade = palette().highlight().color();
            // An alpha of 70 out of 255 leaves the base painting visible under the tint.
            shade.setAlpha(70);
            painter->fillRect(rect, shade);
        }
        return;
    }
    painter->save();
    const QColor chosen = m_colored ? m_colors.select : palette().highlight().color().lighter(170);
    painter->fillRect(rect, date == selectedDate() || inRange ? chosen : QColor(Qt::white));
    const QFontMetrics fm(font());
    // The day number takes one font line at the top of the cell, inset 3 pixels on each side.
    const QRect dayRect(rect.left() + 3, rect.top() + 1, rect.width() - 6, fm.height());
    const bool shownMonth = date.month() == monthShown();
    if (m_colored)
        painter->setPen(shownMonth ? m_colors.day_text : m_colors.inverse_text);
    else
        painter->setPen(shownMonth ? Qt::black : Qt::gray);
    painter->drawText(dayRect, Qt::AlignRight | Qt::AlignVCenter, QString::number(date.day()));
    // The caption on a band that shades from the item's colour to white.
    const QRect band(rect.left() + 2, dayRect.bottom() + 1, rect.width() - 4, fm.height() + 2);
    QLinearGradient shade(band.topLeft(), band.bottomLeft());
    shade.setColorAt(0, it->color);
    shade.setColorAt(1, Qt::white);
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setBrush(shade);
    painter->setPen(it->color.darker(130));
    painter->drawRoundedRect(band, 4, 4);
    // The delete buttons may take part of the band; the caption goes into the rectangle Draw
    // returns.
    const QRect captionBand = buttons ? buttons->Draw(painter, date, band, it->color) : band;
    QFont small = font();
    // One point smaller than the widget font, never below 6 points.
    small.setPointSizeF(std::max(6.0, small.pointSizeF() - 1));
    painter->setFont(small);
    painter->setPen(Qt::black);
    painter->drawText(captionBand.adjusted(3, 0, -3, 0), Qt::AlignLeft | Qt::AlignVCenter,
        QFontMetrics(small).elidedText(it->caption, Qt::ElideRight, captionBand.width() - 6));
    // The text area runs from 2 pixels below the band to the cell's bottom. In a small cell its
    // height can be zero or negative, and then no lines are listed.
    const QRect textRect(
        rect.left() + 4, band.bottom() + 2, rect.width() - 8, rect.bottom() - band.bottom() - 3);
    painter->setPen(QColor(40, 40, 40));
    QString shown;
    const QFontMetrics sfm(small);
    const int lines = std::max(0, textRect.height() / sfm.height());
    const QStringList names = it->text.split(QLatin1Char('\n'));
    for (int i = 0; i < names.size() && i < lines; ++i) {
        // With room for 3 lines and 5 names, two names are shown and the third line reads "+3
        // more" (5 minus 2).
        const bool last = i == lines - 1 && names.size() > lines;
        shown += (i ? QStringLiteral("\n") : QString())
            + (last ? QStringLiteral("+%1 more").arg(names.size() - i)
                    : sfm.elidedText(names[i], Qt::ElideRight, textRect.width()));
    }
    painter->drawText(textRect, Qt::AlignLeft | Qt::AlignTop, shown);
    painter->restore();
}
