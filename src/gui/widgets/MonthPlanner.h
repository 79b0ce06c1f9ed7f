#pragma once

#include <QCalendarWidget>
#include <QVector>
#include <QColor>
#include <QMap>

// A month calendar that shows items on their days: a caption band in the
// item's colour and as much of the item's text below it as the cell holds.
// Items are read-only.
class MonthPlanner : public QCalendarWidget {
    Q_OBJECT
public:
    struct Item {
        QString caption;
        QString text;
        QColor color;
    };

    // The planner's colours: the month caption's gradient, text and height,
    // the chosen (and focused) days, today, the day numbers of the month
    // shown and the days of the months around it.
    struct Colors {
        QColor month_from, month_to; // the caption's gradient, top to bottom
        QColor caption_text;
        int caption_height = 0;
        QColor select;
        QColor today_from, today_to;
        QColor day_text;
        QColor inverse_from, inverse_to; // the days of the months around
        QColor inverse_text;
    };

    explicit MonthPlanner(QWidget* parent = nullptr, const QString& name = {});

    void SetColors(const Colors& colors);
    const Colors& GetColors() const { return m_colors; }

    void ClearItems();
    void AddItem(const QDate& day, const Item& item);
    const QMap<QDate, Item>& Items() const { return m_items; }

    // A click chooses a day; a click with Shift held chooses every day from
    // the day chosen before to this one. Raises ItemClicked first when the
    // day holds an item, then DaysSelected.
    void SelectDay(const QDate& day, bool extend);
    // The days chosen, in order; one day after a plain click.
    QVector<QDate> SelectedDays() const;

signals:
    void DaysSelected(const QVector<QDate>& days);
    void ItemClicked(const QDate& day);
    // A day holding an item was activated (double click, Enter).
    void ItemActivated(const QDate& day);

protected:
    void paintCell(QPainter* painter, const QRect& rect, QDate date) const override;

private:
    // The background and day number of a day without an item.
    void PaintDay(QPainter* painter, const QRect& rect, QDate date, bool chosen) const;

    Colors m_colors;
    bool m_colored = false;
    QMap<QDate, Item> m_items;
    QDate m_anchor;
    QDate m_first;
    QDate m_last;
};
