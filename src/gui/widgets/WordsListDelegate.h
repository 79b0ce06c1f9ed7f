#pragma once

#include "core/wordlist/ItemRuns.h"

#include <QStyledItemDelegate>

#include <functional>

// Paints the rows of a word list: each letter in the colour of its mark, on
// the row's background, with the "+" tail near the right edge; every row one
// text line high. The item text is the model's display text (Latin-1, one
// byte per character).
//
// The delegate keeps no state of the list: it asks the list for the row's
// drawing state through a callback, so that a changed colour, highlight or
// search pattern shows at the next repaint.
class WordsListDelegate : public QStyledItemDelegate {
public:
    // The drawing state of one row (colours, highlighted?, search pattern).
    // Without a source a row is drawn as in a fresh list.
    using RowStateSource = std::function<sonorith::WordRowState(int row)>;

    explicit WordsListDelegate(QObject* parent = nullptr);

    void SetRowStateSource(RowStateSource source);

    // The row counts as selected when the view has it selected or the source
    // says so.
    void paint(
        QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // Height of every row in a list using `font`: one line of "Wg" plus one
    // pixel.
    static int RowHeight(const QFont& font);

private:
    RowStateSource m_source;
};
