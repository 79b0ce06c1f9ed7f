// The word-list delegate in a real list view, painted offscreen.
#include "gui/widgets/WordsListDelegate.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFontMetrics>
#include <QImage>
#include <QListView>
#include <QStringListModel>

using sonorith::WordRowState;

namespace {

// The delegate in a real list view, painted offscreen: the letters of a
// marked word take their slot colours and hidden, selected and played rows
// their backgrounds. The picture is kept beside the tests for a look.
TEST(WordsListDelegate, PaintsMarkedWordsInAListView)
{
    const QStringList items = {
        "^cat_c[a]t.wav-",
        "^heads_h[ea](d)+s.wav-",
        "|[a]apple_|[a]pple.wav-",
        "^know_k{n}ow.wav-",
        "^bed_b$e%d.wav-",
        "w[a]#t%er.wav",
        // 100 KB of marked letters running under the tail.
        QString("^long_") + QString("[a]b").repeated(25600) + "+s.wav-",
    };
    QStringListModel model(items);
    QListView view;
    view.setModel(&model);
    WordsListDelegate delegate;
    const int highlightRow = 4;
    delegate.SetRowStateSource([&](int row) {
        WordRowState state;
        state.highlighted = row == highlightRow;
        return state;
    });
    view.setItemDelegate(&delegate);
    QFont font("DejaVu Sans");
    font.setPixelSize(20);
    font.setBold(true);
    font.setStyleStrategy(QFont::NoAntialias);
    view.setFont(font);
    view.setSelectionMode(QAbstractItemView::ExtendedSelection);
    view.resize(260, 240);
    view.show();
    view.selectionModel()->select(model.index(3), QItemSelectionModel::Select);
    view.selectionModel()->select(model.index(2), QItemSelectionModel::Select);
    QApplication::processEvents();

    const QImage image = view.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QString png = QDir::current().absoluteFilePath("wordlist-drawing.png");
    EXPECT_TRUE(image.save(png));
    std::printf("word list drawn into %s\n", qPrintable(png));

    const int rowHeight = WordsListDelegate::RowHeight(font);
    QFont boldFont = font; // the list font is bold already
    const QFontMetrics metrics(boldFont);
    const auto rowRect = [&](int row) { return view.visualRect(model.index(row)); };
    for (int row = 0; row < items.size(); ++row) {
        EXPECT_EQ(rowRect(row).height(), rowHeight);
        EXPECT_EQ(rowRect(row).width(), view.viewport()->width());
    }

    // Pixels of one colour inside a box of the row.
    const auto count = [&](int row, int left, int width, QRgb color) {
        const QRect box = QRect(rowRect(row).x() + left, rowRect(row).y(), width, rowHeight) & image.rect();
        int n = 0;
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x)
                n += image.pixel(x, y) == color;
        return n;
    };
    const QRgb black = qRgb(0, 0, 0), red = qRgb(255, 0, 0), purple = qRgb(0x80, 0, 0x80),
               grey = qRgb(0x80, 0x80, 0x80), green = qRgb(0, 0x80, 0), blue = qRgb(0, 0, 0xFF),
               white = qRgb(255, 255, 255), yellow = qRgb(255, 255, 0), silver = qRgb(0xC0, 0xC0, 0xC0);
    const auto advance
        = [&](const char* text) { return metrics.horizontalAdvance(QString::fromLatin1(text)); };

    // "c[a]t": the "c" black, the "a" red, the "t" black; no bracket drawn.
    const int c = advance("c"), a = advance("a");
    EXPECT_GT(count(0, 0, c, black), 0);
    EXPECT_EQ(count(0, 0, c, red), 0);
    EXPECT_GT(count(0, c, a, red), 20);
    EXPECT_EQ(count(0, c, a, black), 0);
    EXPECT_GT(count(0, c + a, advance("t"), black), 0);
    EXPECT_EQ(count(0, c + a + advance("t"), 60, black), 0);
    EXPECT_EQ(image.pixel(rowRect(0).x() + 150, rowRect(0).y() + 2), white);

    // "h[ea](d)+s": "ea" red, "d" purple, and the tail "s" 30 pixels from the
    // right edge.
    EXPECT_GT(count(1, advance("h"), advance("ea"), red), 0);
    EXPECT_GT(count(1, advance("hea"), advance("d"), purple), 0);
    const int tailLeft = rowRect(1).width() - 30;
    EXPECT_GT(count(1, tailLeft, advance("s"), black), 0);
    EXPECT_EQ(count(1, advance("head"), tailLeft - advance("head"), black), 0);

    // Hidden (and selected): silver; selected: yellow with a grey "n";
    // played: yellow with a green "e"; the schwa colour runs to "%".
    EXPECT_EQ(image.pixel(rowRect(2).x() + 200, rowRect(2).y() + 2), silver);
    EXPECT_GT(count(2, 0, a, red), 0);
    EXPECT_EQ(image.pixel(rowRect(3).x() + 200, rowRect(3).y() + 2), yellow);
    EXPECT_GT(count(3, advance("k"), advance("n"), grey), 0);
    EXPECT_EQ(image.pixel(rowRect(4).x() + 200, rowRect(4).y() + 2), yellow);
    EXPECT_GT(count(4, advance("b"), advance("e"), green), 0);
    EXPECT_GT(count(5, advance("wa"), advance("t"), blue), 0);
    EXPECT_GT(count(5, advance("wat"), advance("er"), black), 0);

    // The long word is cut at the row's edge; its tail is written on the
    // row's background over the letters beneath it.
    EXPECT_GT(count(6, 0, tailLeft, red), 0);
    EXPECT_GT(count(6, tailLeft, advance("s"), black), 0);
    EXPECT_EQ(count(6, tailLeft, advance("s"), red), 0);
}

} // namespace
