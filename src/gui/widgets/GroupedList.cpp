/*
 * Shows a two-level tree: top-level items are bold group headers that span the row and show a
 * child count, and children are rows whose cells the delegate draws by the column kinds set in
 * SetColumns. HTML cells go through the same LayOut helper in paint, sizeHint and AnchorAt, so
 * link hit-testing matches what is drawn. A mouse release over a link emits AnchorClicked, and
 * other left clicks on rows emit ItemClicked. Check cells copy their state into the text "1" or
 * "0", and m_filling keeps fills done by code from being reported as clicks.
 */
#include "gui/widgets/GroupedList.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTextDocument>

namespace {

// A group's bare caption is stored under this role, apart from the shown text with its count, so
// Group and GroupCaption can match captions.
constexpr int kCaptionRole = Qt::UserRole + 1;

// An HTML cell laid out as it is drawn, so clicks find the same links.
void LayOut(QTextDocument& doc, const QStyleOptionViewItem& option, const QString& html)
{
    // The margin, font and width must stay the same for all three callers, or clicks would miss
    // the drawn links.
    doc.setDocumentMargin(1);
    doc.setDefaultFont(option.font);
    doc.setHtml(html);
    doc.setTextWidth(option.rect.width());
}

class GroupedListDelegate : public QStyledItemDelegate {
public:
    explicit GroupedListDelegate(GroupedList* list)
        : QStyledItemDelegate(list)
        , m_list(list)
    {
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // Group headers and Text columns use the default painting; only child rows of other kinds
        // are drawn here.
        const bool groupRow = !index.parent().isValid();
        const GroupedList::ColumnKind kind = m_list->Kind(index.column());
        if (groupRow || kind == GroupedList::ColumnKind::Text) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        if (kind == GroupedList::ColumnKind::Check) {
            // The check value is the box; its text is for the callers.
            opt.text.clear();
            QApplication::style()->drawControl(QStyle::CE_ItemViewItem, &opt, painter, opt.widget);
            return;
        }
        // The text is cleared so the style draws only the background and selection; the content is
        // then drawn on top.
        const QString text = opt.text;
        opt.text.clear();
        QApplication::style()->drawControl(QStyle::CE_ItemViewItem, &opt, painter, opt.widget);
        if (kind == GroupedList::ColumnKind::Progress) {
            QStyleOptionProgressBar bar;
            bar.rect = option.rect.adjusted(2, 2, -2, -2);
            bar.minimum = 0;
            bar.maximum = 100;
            // The value is clamped, so "150" draws a full bar and a non-number draws an empty one,
            // while the label keeps the raw text, as in "150%".
            bar.progress = std::clamp(text.toInt(), 0, 100);
            bar.text = text + QLatin1Char('%');
            bar.textVisible = true;
            QApplication::style()->drawControl(QStyle::CE_ProgressBar, &bar, painter);
            return;
        }
        QTextDocument doc;
        LayOut(doc, option, text);
        painter->save();
        // Centred in the row, as the plain texts beside it are.
        const int spare = std::max(0, option.rect.height() - int(doc.size().height()));
        // For a row of 30 px and a document of 20 px, spare is 10 and the document moves down 5;
        // AnchorAt applies the same shift.
        painter->translate(option.rect.topLeft() + QPoint(0, spare / 2));
        // The clip rectangle is in translated coordinates, so drawing stays inside the cell.
        painter->setClipRect(QRect(QPoint(), option.rect.size()));
        doc.drawContents(painter);
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        if (index.parent().isValid() && m_list->Kind(index.column()) == GroupedList::ColumnKind::Html) {
            QTextDocument doc;
            QStyleOptionViewItem opt = option;
            // An HTML row's height follows the document wrapped at the column's width, which is
            // taken as at least 40 px so a very narrow column does not give a very tall row.
            opt.rect.setWidth(std::max(m_list->columnWidth(index.column()), 40));
            LayOut(doc, opt, index.data().toString());
            return QSize(opt.rect.width(), int(doc.size().height()));
        }
        return QStyledItemDelegate::sizeHint(option, index);
    }

private:
    GroupedList* m_list;
};

} // namespace

GroupedList::GroupedList(QWidget* parent, const QString& name)
    : QTreeWidget(parent)
{
    if (!name.isEmpty())
        setObjectName(name);
    setItemDelegate(new GroupedListDelegate(this));
    setRootIsDecorated(true);
    setIndentation(14);
    // Rows may differ in height, which the HTML rows need.
    setUniformRowHeights(false);
    // Tracking delivers moves with no button pressed, so the cursor can change over links.
    setMouseTracking(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    connect(this, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int column) {
        // The change is ignored while filling, for group headers and for columns that are not
        // Check columns.
        if (m_filling || !item->parent() || Kind(column) != ColumnKind::Check)
            return;
        const bool on = item->checkState(column) == Qt::Checked;
        // The check value is also the cell's text, as the caller set it.
        m_filling = true;
        item->setText(column, on ? QStringLiteral("1") : QStringLiteral("0"));
        m_filling = false;
        emit CheckBoxClicked(item, column, on);
    });
}

void GroupedList::SetColumns(const std::vector<Column>& columns)
{
    m_kinds.clear();
    QStringList headers;
    for (const Column& c : columns) {
        m_kinds.push_back(c.kind);
        headers << c.header;
    }
    setColumnCount(int(m_kinds.size()));
    setHeaderLabels(headers);
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const int col = int(i);
        setColumnHidden(col, !columns[i].visible);
        // A column's width is only set when it is positive.
        if (columns[i].width > 0)
            setColumnWidth(col, columns[i].width);
        if (!columns[i].hint.isEmpty())
            headerItem()->setToolTip(col, columns[i].hint);
    }
}

GroupedList::ColumnKind GroupedList::Kind(int column) const
{
    // An out-of-range column, including the -1 that columnAt gives outside all columns, counts as
    // Text.
    return column >= 0 && std::size_t(column) < m_kinds.size() ? m_kinds[std::size_t(column)]
                                                               : ColumnKind::Text;
}

QTreeWidgetItem* GroupedList::AddGroup(const QString& caption)
{
    auto* group = new QTreeWidgetItem(this);
    group->setData(0, kCaptionRole, caption);
    group->setFirstColumnSpanned(true);
    // Only enabled, so a header can be neither selected nor checked.
    group->setFlags(Qt::ItemIsEnabled);
    QFont bold = font();
    bold.setBold(true);
    group->setFont(0, bold);
    group->setExpanded(true);
    group->setText(0, caption + QStringLiteral(" (0)"));
    return group;
}

QTreeWidgetItem* GroupedList::Group(const QString& caption) const
{
    // Searches by stored caption; with duplicate captions the first wins, and nullptr means no
    // match.
    for (int i = 0; i < topLevelItemCount(); ++i) {
        if (GroupCaption(topLevelItem(i)) == caption)
            return topLevelItem(i);
    }
    return nullptr;
}

QString GroupedList::GroupCaption(const QTreeWidgetItem* group) const
{
    return group ? group->data(0, kCaptionRole).toString() : QString();
}

QTreeWidgetItem* GroupedList::NewItem(const QStringList& texts) const
{
    auto* item = new QTreeWidgetItem;
    // Every row is checkable, but only Check columns get a check state and so a box; any text
    // other than "1" leaves the box unticked.
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    for (int i = 0; i < texts.size(); ++i) {
        const int col = i;
        item->setText(col, texts[i]);
        if (Kind(col) == ColumnKind::Check)
            item->setCheckState(col, texts[i] == QLatin1String("1") ? Qt::Checked : Qt::Unchecked);
    }
    return item;
}

QTreeWidgetItem* GroupedList::AddItem(QTreeWidgetItem* group, const QStringList& texts)
{
    m_filling = true;
    // Filled before it joins the list: a row of nine cells set in the list
    // would tell the view nine times.
    QTreeWidgetItem* item = NewItem(texts);
    group->addChild(item);
    group->setText(0, GroupCaption(group) + QStringLiteral(" (%1)").arg(group->childCount()));
    m_filling = false;
    return item;
}

void GroupedList::AddItems(QTreeWidgetItem* group, const QList<QStringList>& rows)
{
    m_filling = true;
    // All in one insertion, the count told once: a report of thousands of
    // words is filled while the learner waits for the window after logging in.
    QList<QTreeWidgetItem*> items;
    items.reserve(rows.size());
    for (const QStringList& texts : rows)
        items.append(NewItem(texts));
    // All rows are added in one insertion, and the header count is set once.
    group->addChildren(items);
    group->setText(0, GroupCaption(group) + QStringLiteral(" (%1)").arg(group->childCount()));
    m_filling = false;
}

void GroupedList::RemoveAll()
{
    // Clearing runs with m_filling set, like the fills.
    m_filling = true;
    clear();
    m_filling = false;
}

void GroupedList::UpdateGroupCounts()
{
    // Rebuilds each header text from its stored caption and its current child count.
    for (int i = 0; i < topLevelItemCount(); ++i) {
        QTreeWidgetItem* group = topLevelItem(i);
        group->setText(0, GroupCaption(group) + QStringLiteral(" (%1)").arg(group->childCount()));
    }
}

QString GroupedList::AnchorAt(const QPoint& pos) const
{
    const QModelIndex index = indexAt(pos);
    if (!index.isValid() || !index.parent().isValid() || Kind(index.column()) != ColumnKind::Html)
        return {};
    // Rebuilds the option as paint received it, with the widget's font and the cell's visual rect.
    // The point is then tested relative to the cell, with the same vertical centring shift.
    QStyleOptionViewItem option;
    option.initFrom(this);
    option.rect = visualRect(index);
    QTextDocument doc;
    LayOut(doc, option, index.data().toString());
    const int spare = std::max(0, option.rect.height() - int(doc.size().height()));
    return doc.documentLayout()->anchorAt(pos - option.rect.topLeft() - QPoint(0, spare / 2));
}

void GroupedList::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    // The link and the item under the point are both looked up before the base class handles the
    // release.
    const QString anchor = event->button() == Qt::LeftButton ? AnchorAt(pos) : QString();
    QTreeWidgetItem* item = itemAt(pos);
    QTreeWidget::mouseReleaseEvent(event);
    // A link click emits only AnchorClicked. ItemClicked is emitted only for left clicks on child
    // rows outside Check columns, so ticking a box is not also an item click.
    if (!anchor.isEmpty())
        emit AnchorClicked(anchor);
    else if (item && item->parent() && event->button() == Qt::LeftButton
        && Kind(columnAt(pos.x())) != ColumnKind::Check)
        emit ItemClicked(item);
}

void GroupedList::mouseMoveEvent(QMouseEvent* event)
{
    QTreeWidget::mouseMoveEvent(event);
    // The cursor shows a pointing hand over a link and an arrow elsewhere.
    viewport()->setCursor(
        AnchorAt(event->position().toPoint()).isEmpty() ? Qt::ArrowCursor : Qt::PointingHandCursor);
}
