#pragma once

#include <QCalendarWidget>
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

    explicit MonthPlanner(QWidget* parent = nullptr, const QString& name = {});

    void ClearItems();
    void AddItem(const QDate& day, const Item& item);
    const QMap<QDate, Item>& Items() const { return m_items; }

protected:
    void paintCell(QPainter* painter, const QRect& rect, QDate date) const override;

private:
    QMap<QDate, Item> m_items;
};
