#include "gui/widgets/WordsListDelegate.h"

#include "gui/Color.h"

#include <QFontMetrics>
#include <QPainter>

#include <utility>

using sonorith::WordRowRuns;
using sonorith::WordRowState;

namespace {

// Distance of the tail's left edge from the row's right edge.
constexpr int kTailInset = 30;

} // namespace

WordsListDelegate::WordsListDelegate(QObject* parent)
    : QStyledItemDelegate(parent)
{
}

void WordsListDelegate::SetRowStateSource(RowStateSource source)
{
    m_source = std::move(source);
}

int WordsListDelegate::RowHeight(const QFont& font)
{
    return QFontMetrics(font).size(Qt::TextSingleLine, QStringLiteral("Wg")).height() + 1;
}

QSize WordsListDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const
{
    // No width of its own: a row is as wide as the list, as the tail's place
    // is measured from the row's right edge and must stay in view.
    return QSize(0, RowHeight(option.font));
}

void WordsListDelegate::paint(
    QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    WordRowState state = m_source ? m_source(index.row()) : WordRowState {};
    if (option.state & QStyle::State_Selected)
        state.selected = true;
    const QByteArray bytes = index.data(Qt::DisplayRole).toString().toLatin1();
    const WordRowRuns runs
        = sonorith::ItemRuns(std::string(bytes.constData(), std::size_t(bytes.size())), state);

    const QRect rect = option.rect;
    const int rightEdge = rect.x() + rect.width();
    QFont plainFont = option.font;
    QFont boldFont = option.font;
    boldFont.setBold(true);

    painter->save();
    painter->setClipRect(rect, Qt::IntersectClip);
    painter->fillRect(rect, sonorith::bgr(runs.background));

    // One letter at a time, each advancing by its own width: the marks change
    // colour inside a word and the letters must not shift with the colour.
    int x = rect.x();
    for (const sonorith::WordRun& run : runs.letters) {
        if (x >= rightEdge)
            break; // a very long word: what follows is clipped anyway
        const QFont& font = run.bold ? boldFont : plainFont;
        const QFontMetrics metrics(font);
        painter->setFont(font);
        painter->setPen(sonorith::bgr(run.color));
        for (const char c : run.text) {
            if (x >= rightEdge)
                break;
            const QString letter(QChar::fromLatin1(c));
            painter->drawText(x, rect.y() + metrics.ascent(), letter);
            x += metrics.horizontalAdvance(letter);
        }
    }

    if (runs.tail) {
        const QFontMetrics metrics(boldFont);
        const int left = rightEdge - kTailInset;
        // Only the part that can show: a long tail runs past the row's edge.
        QString tail;
        int width = 0;
        for (const char c : *runs.tail) {
            if (left + width >= rightEdge + metrics.maxWidth())
                break;
            const QChar letter = QChar::fromLatin1(c);
            tail += letter;
            width += metrics.horizontalAdvance(letter);
        }
        // The tail is written on the row's background, covering any letters
        // of a long word beneath it.
        painter->fillRect(
            QRect(left, rect.y(), metrics.horizontalAdvance(tail), metrics.height()), sonorith::bgr(runs.background));
        painter->setFont(boldFont);
        painter->setPen(sonorith::bgr(runs.tailColor));
        painter->drawText(left, rect.y() + metrics.ascent(), tail);
    }
    painter->restore();
}
