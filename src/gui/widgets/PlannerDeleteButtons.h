#pragma once

#include <QDate>
#include <QMap>
#include <QObject>
#include <QRect>

class MonthPlanner;
class QPainter;

// The delete buttons of a month planner's items: a small cross at the end of
// each item's caption band. A click on one takes the item off the calendar
// (what the item stands for is its owner's and stays); a click anywhere else
// in the day selects it as before.
class PlannerDeleteButtons : public QObject {
    Q_OBJECT
public:
    explicit PlannerDeleteButtons(MonthPlanner* planner);

    // The buttons of `planner`, or null.
    static PlannerDeleteButtons* Of(const MonthPlanner* planner);

    // Draws the button of the item on `day` at the right end of `band` and
    // remembers where it is; returns the rest of the band for the caption.
    QRect Draw(QPainter* painter, const QDate& day, const QRect& band, const QColor& color);
    // The day's cell shows no item (any more).
    void Forget(const QDate& day) { m_buttons.remove(day); }

    // Where the button of the item on `day` was last drawn, in the
    // coordinates of the month grid's viewport; empty when not shown.
    QRect ButtonRect(const QDate& day) const { return m_buttons.value(day); }
    QWidget* Grid() const { return m_grid; }

signals:
    void ItemDeleted(const QDate& day);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    MonthPlanner* m_planner;
    QWidget* m_grid = nullptr;
    QMap<QDate, QRect> m_buttons;
};
