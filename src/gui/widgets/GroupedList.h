#pragma once

#include <QTreeWidget>

#include <vector>

class QTextDocument;

// A list of items under captioned groups whose headers show their item
// counts. Columns are plain text, HTML (links in them are clicked like links
// of a page: `AnchorClicked`), a check box (`CheckBoxClicked`) or a progress
// bar drawn from the cell's number. Each row keeps its texts as the items'
// column texts, so callers read them back as they set them.
class GroupedList : public QTreeWidget {
    Q_OBJECT
public:
    enum class ColumnKind { Text, Html, Check, Progress };
    struct Column {
        QString header;
        int width = 0; // 0: the rest of the row
        ColumnKind kind = ColumnKind::Text;
        bool visible = true;
        QString hint {};
    };

    explicit GroupedList(QWidget* parent = nullptr, const QString& name = {});

    // Replaces the columns. Group headers span the row from column 0.
    void SetColumns(const std::vector<Column>& columns);
    ColumnKind Kind(int column) const;

    QTreeWidgetItem* AddGroup(const QString& caption);
    QTreeWidgetItem* Group(const QString& caption) const;
    QString GroupCaption(const QTreeWidgetItem* group) const;
    // An item of a group with its texts in column order; a check column's
    // text "1" ticks it.
    QTreeWidgetItem* AddItem(QTreeWidgetItem* group, const QStringList& texts);
    // Many items of a group at once, each given as AddItem's texts.
    void AddItems(QTreeWidgetItem* group, const QList<QStringList>& rows);
    // Removes every group and item.
    void RemoveAll();
    // Refreshes the counts in the group headers.
    void UpdateGroupCounts();

    // The anchor of an HTML cell at a point of the viewport, or empty.
    QString AnchorAt(const QPoint& viewportPos) const;

signals:
    void AnchorClicked(const QString& anchor);
    void CheckBoxClicked(QTreeWidgetItem* item, int column, bool checked);
    void ItemClicked(QTreeWidgetItem* item);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    QTreeWidgetItem* NewItem(const QStringList& texts) const;

    std::vector<ColumnKind> m_kinds;
    bool m_filling = false;
};
