#include "gui/widgets/TranscriptDocument.h"

#include "core/catalogue/SameEnds.h"

#include <QAbstractTextDocumentLayout>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPalette>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextCursor>
#include <QTextLayout>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>

#include <algorithm>
#include <tuple>
#include <utility>

using sonorith::TranscriptRun;

namespace {
// Runs [from, to) of a line, read in place.
struct RunsOf {
    const sonorith::TranscriptLine& line;
    qsizetype from, to;
    qsizetype size() const { return to - from; }
    const TranscriptRun& operator[](qsizetype i) const { return line[from + i]; }
};
// Runs written before the view shows a fresh document (at least a screen of
// symbols), and then per turn of the event loop (a millisecond or two each,
// the layout of what was written before included).
constexpr std::size_t kFirstRuns = 1000;
constexpr std::size_t kMoreRuns = 500;
// The time a part may take at most, less the layout of what it wrote (about
// half as long again).
constexpr int kPartMilliseconds = 6;
// Characters taken out of a spare document at a time.
constexpr int kEmptyCharacters = 500;
// Spare documents kept: a long text cleared and another pasted at once
// finds the one before emptied, while the one just cleared is still full.
constexpr std::size_t kSpares = 2;
// Pieces written into a document grown ahead of the first long texts: about
// what a text of 8,000 words takes. Its table of pieces then has room for
// 131,072 (4 MB), which it keeps when emptied.
constexpr int kGrowPieces = 100000;
// Runs changed at once beyond which a fresh document shows sooner than
// rewriting them in place.
constexpr std::size_t kFreshRuns = 2500;
// A change of more characters than this is rendered in parts too: the first
// screen's lines before the view shows them, a few lines more with each part
// written after (rendering costs a fraction of writing).
constexpr qsizetype kFirstRender = 4000;
constexpr qsizetype kMoreRender = 1000;
// Characters beyond which a line is shown as its lines on screen: laid out
// whole, it would cost a keystroke a few milliseconds more.
constexpr int kLongLine = 2000;
// Runs between two marks of a line's index.
constexpr qsizetype kMarkRuns = 256;
} // namespace

TranscriptDocument::TranscriptDocument(QTextDocument* document)
    : QObject(document)
    , m_document(document)
{
    // A read-only view: an undo history would only grow with every keystroke.
    m_document->setUndoRedoEnabled(false);
    // The margins of an HTML paragraph.
    m_paragraph.setTopMargin(12);
    m_paragraph.setBottomMargin(12);
}

TranscriptDocument::TranscriptDocument(QTextEdit* view)
    : TranscriptDocument(view->document())
{
    setParent(view);
    m_view = view;
    // Lines wrap at the view's width, so nothing needs scrolling sideways;
    // the document's margins still leave it a fraction of a pixel wider at
    // some widths, which showed a scroll bar for it, painted again after
    // every part of a long transcript written.
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_fill_timer = new QTimer(this);
    m_fill_timer->setInterval(0);
    connect(m_fill_timer, &QTimer::timeout, this, [this] {
        if (!m_retired.empty()) {
            m_retired.clear();
            return;
        }
        // Every other turn empties a spare, so that one is ready when the
        // learner changes all of a long text again soon after this one.
        m_emptied_last = !m_emptied_last && EmptySpares();
        if (m_emptied_last)
            return;
        // A line shown as its lines on screen lays out only its last ones
        // after each part. A long line in one paragraph (a view with no
        // width yet) is laid out whole again after every part written into
        // it, so there each part is as long as what the line already holds:
        // the layout work stays about twice one writing of the line, where
        // equal parts would make it grow with its square.
        // Any other part (a short line begun in the part before included)
        // ends early on a busy machine, so that the window keeps answering
        // at once while it waits for the processor.
        const bool whole = m_fill_line_begun && m_starts.back().empty() && m_index.back().length > kLongLine;
        if (whole)
            FillMore(std::max(kMoreRuns, m_fill_piece));
        else
            FillMore(kMoreRuns, 0, 0, kPartMilliseconds);
        if (!m_filling) {
            m_fill_timer->stop();
            m_spare_timer->start();
        }
    });
    // A document once shown is emptied a part at a time and written again
    // next time: emptied, it keeps the room it had for a long transcript,
    // while a new one grows its tables by copying all they hold each time
    // they fill up; on a busy machine one such copy kept the window for tens
    // of milliseconds. It is emptied while nothing is being written, and with
    // no layout, so nothing is laid out again meanwhile.
    m_spare_timer = new QTimer(this);
    m_spare_timer->setInterval(0);
    connect(m_spare_timer, &QTimer::timeout, this, [this] {
        if (!EmptySpares() && !GrowSpare())
            m_spare_timer->stop();
    });
    m_rewrap_timer = new QTimer(this);
    m_rewrap_timer->setSingleShot(true);
    m_rewrap_timer->setInterval(0);
    connect(m_rewrap_timer, &QTimer::timeout, this, [this] {
        const std::vector<sonorith::TranscriptLine> lines = m_filling ? m_fill_lines : m_shown;
        const bool pending = m_filling && m_fill_pending;
        const bool anyLong = std::any_of(lines.begin(), lines.end(), [](const sonorith::TranscriptLine& line) {
            int length = 0;
            for (const TranscriptRun& run : line)
                length += int(run.text.size());
            return length > kLongLine;
        });
        if (anyLong)
            ShowFresh(lines, pending);
    });
    // Resizes of the window come many at once; the wrapping is redone once.
    view->viewport()->installEventFilter(this);
    m_to_grow = int(kSpares);
    if (view->viewport()->isVisible())
        m_spare_timer->start();
}

bool TranscriptDocument::EmptySpares()
{
    const auto full = std::find_if(
        m_spares.begin(), m_spares.end(), [](const Spare& spare) { return !spare.document->isEmpty(); });
    if (full == m_spares.end())
        return false;
    QElapsedTimer clock;
    clock.start();
    // In an edit block the cursor does not look for its place on screen:
    // that would lay out its whole paragraph each time it moves.
    QTextCursor cursor(full->document);
    cursor.beginEditBlock();
    while (!full->document->isEmpty() && clock.elapsed() < kPartMilliseconds / 2) {
        cursor.movePosition(QTextCursor::End);
        cursor.setPosition(std::max(0, cursor.position() - kEmptyCharacters), QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
    }
    cursor.endEditBlock();
    return true;
}

bool TranscriptDocument::GrowSpare()
{
    // One at a time: the next once the last has been written into.
    if (m_to_grow == 0 || (!m_growing && m_grown))
        return false;
    if (!m_growing) {
        m_growing = new QTextDocument(this);
        m_growing->setUndoRedoEnabled(false);
    }
    // Pieces in two formats, one after the other, so that each is a piece of
    // its own.
    static const QTextCharFormat plain;
    static const QTextCharFormat other = [] {
        QTextCharFormat format;
        format.setFontItalic(true);
        return format;
    }();
    const QString letter(QLatin1Char('x'));
    QElapsedTimer clock;
    clock.start();
    QTextCursor cursor(m_growing);
    cursor.beginEditBlock();
    cursor.movePosition(QTextCursor::End);
    int written = m_growing->characterCount() - 1;
    while (written < kGrowPieces && clock.elapsed() < kPartMilliseconds / 2)
        for (const int stop = std::min(kGrowPieces, written + 64); written < stop; ++written)
            cursor.insertText(letter, written % 2 == 0 ? plain : other);
    cursor.endEditBlock();
    if (written >= kGrowPieces) {
        // A spare now, emptied next like any other.
        m_spares.push_back({ m_growing, written });
        m_grown = m_growing;
        m_growing = nullptr;
        --m_to_grow;
    }
    return true;
}

bool TranscriptDocument::Filling() const
{
    return m_filling || (m_rewrap_timer && m_rewrap_timer->isActive());
}

bool TranscriptDocument::eventFilter(QObject* watched, QEvent* event)
{
    // Once the view is shown a long text may come at any time.
    if (event->type() == QEvent::Show && m_to_grow > 0 && !m_filling)
        m_spare_timer->start();
    if (event->type() == QEvent::Resize) {
        const auto* resize = static_cast<QResizeEvent*>(event);
        if (resize->size().width() != resize->oldSize().width())
            m_rewrap_timer->start();
    }
    return QObject::eventFilter(watched, event);
}

int TranscriptDocument::Length(const std::vector<Piece>& pieces)
{
    int length = 0;
    for (const Piece& piece : pieces)
        length += Length(piece);
    return length;
}

bool TranscriptDocument::Splits(int length) const
{
    return m_view && length > kLongLine && m_document->pageSize().width() > 0;
}

int TranscriptDocument::FirstBlock(std::size_t line) const
{
    int block = int(line);
    for (std::size_t l = 0; l < line && l < m_starts.size(); ++l)
        block += std::max(0, int(m_starts[l].size()) - 1);
    return block;
}

QTextBlockFormat TranscriptDocument::LineFormat(bool first, bool last) const
{
    QTextBlockFormat format = m_paragraph;
    if (!first) {
        format.setTopMargin(0);
        format.setProperty(kContinuesLine, true);
    }
    if (!last)
        format.setBottomMargin(0);
    return format;
}

QTextBlock TranscriptDocument::Split(QTextBlock block, int offset, int keep, std::vector<int>& starts)
{
    m_document->documentLayout()->blockBoundingRect(block);
    const QTextLayout* layout = block.layout();
    std::vector<int> at;
    for (int i = 1; layout && i <= layout->lineCount() - keep; ++i)
        at.push_back(layout->lineAt(i).textStart());
    if (at.empty())
        return block;
    const int position = block.position();
    const QTextBlockFormat format = block.blockFormat();
    const bool first = !format.hasProperty(kContinuesLine);
    const bool last = format.bottomMargin() > 0;
    QTextCursor cursor(m_document);
    cursor.beginEditBlock();
    cursor.setPosition(position);
    cursor.setBlockFormat(LineFormat(first, false));
    // From the end, so that the places before stay where they are.
    for (std::size_t i = at.size(); i-- > 0;) {
        cursor.setPosition(position + at[i]);
        cursor.insertBlock(LineFormat(false, last && i + 1 == at.size()), QTextCharFormat());
    }
    cursor.endEditBlock();
    for (const int a : at)
        starts.push_back(offset + a);
    return m_document->findBlock(position + at.back() + int(at.size()));
}

void TranscriptDocument::ShowLine(std::size_t line, const std::vector<Piece>& inserted, int at, int oldEnd,
    int newEnd, int oldLength)
{
    const std::vector<int> old = m_starts[line].empty() ? std::vector<int> { 0 } : m_starts[line];
    const int count = int(old.size());
    const int first = FirstBlock(line);
    // The paragraph holding a place of the line, as it was.
    const auto blockOf = [&](int offset) {
        return int(std::upper_bound(old.begin(), old.end(), offset) - old.begin()) - 1;
    };
    const int delta = newEnd - oldEnd;
    const int edited = blockOf(at);
    const QTextBlock editedBlock = m_document->findBlockByNumber(first + edited);
    // The paragraph before the edit is wrapped again too when the edit
    // reaches into the first word of the edited one (up to its first place
    // to break, and the two characters after it, which decide whether a
    // break is allowed there): that word may now fit on the line before.
    // Past it, the line before ends where it did.
    int from = edited;
    if (edited > 0) {
        QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, editedBlock.text());
        const qsizetype firstBreak = breaks.toNextBoundary();
        if (firstBreak < 0 || at - old[std::size_t(edited)] < firstBreak + 2)
            from = edited - 1;
    }
    // The width and options the document lays its lines out with, as it
    // laid out the first paragraph wrapped again.
    const QTextBlock fromBlock = from == edited ? editedBlock : editedBlock.previous();
    m_document->documentLayout()->blockBoundingRect(fromBlock);
    const QTextLayout* laidOut = fromBlock.layout();
    const qreal width = laidOut->lineCount() > 0 ? laidOut->lineAt(0).width() : 0;
    const QTextOption option = laidOut->textOption();
    const int lineAt = m_document->findBlockByNumber(first).position();

    // The edit, which joins the paragraphs it spans.
    QTextCursor cursor(m_document);
    cursor.beginEditBlock();
    cursor.setPosition(lineAt + at + edited);
    cursor.setPosition(oldEnd < oldLength ? lineAt + oldEnd + blockOf(oldEnd) : lineAt + oldLength + count - 1,
        QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    for (const Piece& piece : inserted)
        cursor.insertText(piece.text, m_formats[std::size_t(piece.format)]);
    // Paragraph p of the line now: the edited one holds those it spanned.
    const int span = blockOf(oldEnd) - edited;
    const int paragraphs = count - span;
    const auto startOf = [&](int p) { return p <= edited ? old[std::size_t(p)] : old[std::size_t(p + span)] + delta; };

    // Most keystrokes leave the line on screen they are typed in as the
    // one line it was, and its last word where it was: it then still ends
    // where it did when the next line's first word plainly does not fit on
    // it, which the document's own layout of it (needed anyway) shows
    // without laying anything out apart. Near the edge, the layout apart
    // below decides.
    if (span == 0 && from == edited) {
        QTextBlock block = m_document->findBlockByNumber(first + edited);
        QTextBoundaryFinder words(QTextBoundaryFinder::Line, block.text());
        words.toEnd();
        const qsizetype lastWord = words.toPreviousBoundary();
        if (lastWord > 0 && newEnd - old[std::size_t(edited)] + 2 <= lastWord) {
            cursor.endEditBlock();
            if (StillEnds(block, edited + 1 < paragraphs)) {
                std::vector<int> starts(std::size_t(paragraphs), 0);
                for (int p = 0; p < paragraphs; ++p)
                    starts[std::size_t(p)] = startOf(p);
                m_starts[line] = std::move(starts);
                return;
            }
            cursor.beginEditBlock();
        }
    }

    // Where the text from the paragraph before the edit on wraps now, found
    // by laying it out apart, line by line, until a line begins where a
    // paragraph after the edit begins: from there on the line wraps as it
    // did. Laying out apart and then the paragraphs changed once costs half
    // of laying each out in the document, cutting it and laying out the
    // parts again. Most edits leave the edited line's end where it was, so
    // the text laid out first is that of the paragraphs up to the one after
    // it; more is taken up, doubling, when the wrapping differs further on.
    std::vector<int> breaks; // where lines on screen begin now, after startOf(from)
    int until = paragraphs; // the first paragraph kept as it is
    for (int upto = std::min(paragraphs, edited + 2);; upto = std::min(paragraphs, 2 * upto - from)) {
        QString text;
        QList<QTextLayout::FormatRange> formats;
        QTextBlock block = fromBlock;
        for (int p = from; p < upto; ++p, block = block.next()) {
            QString part = block.text();
            if (p == upto - 1 && upto < paragraphs) {
                // Of the last paragraph taken, only its first word counts:
                // whether it fits on the line before. Should a line begin
                // within it, more is taken anyway.
                QTextBoundaryFinder words(QTextBoundaryFinder::Line, part);
                const qsizetype firstBreak = words.toNextBoundary();
                if (firstBreak > 0)
                    part.truncate(firstBreak);
            }
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                const QTextFragment fragment = it.fragment();
                const int start = fragment.position() - block.position();
                if (start >= part.size())
                    break;
                formats.append({ int(text.size()) + start, std::min(fragment.length(), int(part.size()) - start),
                    m_metric_formats[std::size_t(MetricFormat(fragment))] });
            }
            text += part;
        }
        QTextLayout layout(text, m_document->defaultFont());
        layout.setTextOption(option);
        layout.setFormats(formats);
        layout.beginLayout();
        breaks.clear();
        int p = edited + 1;
        const auto begins = [&](int b) {
            while (p < upto && startOf(p) < b)
                ++p;
            if (p < upto && startOf(p) == b) {
                until = p;
                return true;
            }
            breaks.push_back(b);
            return false;
        };
        // A line's start is known as soon as the line before it is laid
        // out: the line that begins where a paragraph after the edit begins
        // is not laid out at all. (Text cut short at `upto` ends a line no
        // sooner than the whole would: a word that does not fit cut short
        // does not fit whole.)
        for (;;) {
            QTextLine l = layout.createLine();
            if (!l.isValid())
                break;
            if (l.lineNumber() > 0 && begins(startOf(from) + l.textStart())) {
                // The end of the layout would lay all the rest out as this
                // line: one word is enough.
                l.setNumColumns(1);
                break;
            }
            l.setLineWidth(width);
        }
        layout.endLayout();
        if (until < paragraphs || upto == paragraphs)
            break;
    }

    // The paragraphs [changed, until) become the lines on screen found, in
    // the same change as the edit, so the document lays them out once. The
    // paragraph before the edit is left alone when it wraps as it did.
    int changed = from;
    if (from < edited && !breaks.empty() && breaks.front() == startOf(edited)) {
        changed = edited;
        breaks.erase(breaks.begin());
    }
    const auto positionOf = [&](int p) { return lineAt + startOf(p) + p; };
    for (int p = until - 1; p > changed; --p) {
        cursor.setPosition(positionOf(p) - 1);
        cursor.deleteChar();
    }
    const int changedAt = positionOf(changed);
    for (std::size_t i = breaks.size(); i-- > 0;) {
        cursor.setPosition(changedAt + breaks[i] - startOf(changed));
        cursor.insertBlock(m_paragraph, QTextCharFormat());
    }
    std::vector<int> starts(old.begin(), old.begin() + changed + 1);
    starts.insert(starts.end(), breaks.begin(), breaks.end());
    for (int p = until; p < paragraphs; ++p)
        starts.push_back(startOf(p));
    const int last = int(starts.size()) - 1;
    QTextBlock block = m_document->findBlockByNumber(first + changed);
    for (int p = changed; p <= changed + int(breaks.size()); ++p, block = block.next()) {
        cursor.setPosition(block.position());
        cursor.setBlockFormat(LineFormat(p == 0, p == last));
    }
    cursor.endEditBlock();
    m_starts[line] = std::move(starts);
}

bool TranscriptDocument::StillEnds(const QTextBlock& block, bool more)
{
    m_document->documentLayout()->blockBoundingRect(block);
    const QTextLayout* layout = block.layout();
    if (!layout || layout->lineCount() != 1)
        return false;
    if (!more)
        return true;
    const QTextBlock next = block.next();
    m_document->documentLayout()->blockBoundingRect(next);
    const QTextLayout* nextLayout = next.layout();
    const QString text = next.text();
    QTextBoundaryFinder words(QTextBoundaryFinder::Line, text);
    qsizetype wordEnd = words.toNextBoundary();
    while (wordEnd > 0 && text[wordEnd - 1].isSpace())
        --wordEnd;
    if (!nextLayout || nextLayout->lineCount() == 0 || wordEnd <= 0
        || wordEnd > nextLayout->lineAt(0).textLength())
        return false;
    const QTextLine nextLine = nextLayout->lineAt(0);
    const qreal word = nextLine.cursorToX(int(wordEnd)) - nextLine.cursorToX(0);
    // The blanks before the word count too, and a glyph may reach a little
    // past its advance either way: a margin of two ems of the largest size
    // shown leaves the close cases to the exact layout.
    const QTextLine line = layout->lineAt(0);
    const qreal margin = 2 * std::max<qreal>(m_point_size, m_document->defaultFont().pointSizeF()) * 96 / 72;
    return line.naturalTextWidth() + word > line.width() + margin;
}

int TranscriptDocument::MetricFormat(const QTextFragment& fragment)
{
    // A text laid out apart resolves the font of each of its formats again
    // each time, and symbols are links of their own: with their own formats
    // a line of them cost a font lookup per symbol. Formats that differ only
    // in what does not change a glyph's advance are the same format here.
    if (m_metrics_of != m_document) {
        m_metrics_of = m_document;
        m_metric_index.clear();
    }
    const int index = fragment.charFormatIndex();
    const auto it = m_metric_index.constFind(index);
    if (it != m_metric_index.constEnd())
        return *it;
    QTextCharFormat format = fragment.charFormat();
    for (const int property : { QTextFormat::IsAnchor, QTextFormat::AnchorHref, QTextFormat::ForegroundBrush,
             QTextFormat::TextUnderlineStyle, QTextFormat::FontUnderline })
        format.clearProperty(property);
    auto same = std::find(m_metric_formats.begin(), m_metric_formats.end(), format);
    if (same == m_metric_formats.end())
        same = m_metric_formats.insert(same, format);
    const int metric = int(same - m_metric_formats.begin());
    m_metric_index.insert(index, metric);
    return metric;
}

int TranscriptDocument::Format(TranscriptRun::Style style, const QString& href, const QString& text)
{
    // Most runs are one character (a blank, a bracket, most symbols), each
    // its own stretch of text to lay out: shaping one character gives the
    // glyph and advance the font maps it to, so it is skipped: shaping
    // symbols one by one was most of the cost of laying out a line of them.
    // A mark or a surrogate, and longer runs (whose letters may kern), are
    // shaped.
    const bool single = text.size() == 1 && !text[0].isSurrogate() && !text[0].isMark();
    QHash<QString, int>& index = m_format_index[std::size_t(style) * 2 + (single ? 1 : 0)];
    const auto it = index.constFind(href);
    if (it != index.constEnd())
        return *it;
    QTextCharFormat f;
    if (single)
        f.setFontStyleStrategy(QFont::PreferNoShaping);
    switch (style) {
    case TranscriptRun::Plain:
        break;
    case TranscriptRun::SizedSelected:
        f.setForeground(QColor(0xFF, 0, 0));
        [[fallthrough]];
    case TranscriptRun::Sized:
        f.setFontPointSize(m_point_size);
        break;
    case TranscriptRun::Symbol:
    case TranscriptRun::SymbolSelected:
        f.setFontFamilies({ QStringLiteral("IPA 2") });
        f.setFontPointSize(m_point_size);
        f.setForeground(style == TranscriptRun::Symbol ? QColor(0x00, 0x80, 0xFF) : QColor(0xFF, 0, 0));
        break;
    }
    if (!href.isEmpty()) {
        f.setAnchor(true);
        f.setAnchorHref(href);
        f.setFontUnderline(true);
        // A link's own colour, as HTML gives it, unless the run has one.
        if (!f.hasProperty(QTextFormat::ForegroundBrush))
            f.setForeground(QGuiApplication::palette().color(QPalette::Link));
    }
    m_formats.push_back(f);
    index.insert(href, int(m_formats.size()) - 1);
    return int(m_formats.size()) - 1;
}

int TranscriptDocument::AddPieces(
    const sonorith::TranscriptLine& line, qsizetype from, qsizetype to, bool& afterBlank, std::vector<Piece>* pieces)
{
    // Blanks collapse as in HTML: one blank for a run of them, none at the
    // start of a paragraph.
    const auto blank = [](QChar c) { return c.isSpace() && c != QChar::Nbsp; };
    int length = 0;
    for (qsizetype r = from; r < to; ++r) {
        const TranscriptRun& run = line[r];
        if (std::none_of(run.text.begin(), run.text.end(), [](QChar c) { return c.isSpace(); })) {
            // Most runs are a symbol or a word: shared, not copied.
            if (!run.text.isEmpty()) {
                if (pieces)
                    pieces->push_back({ run.text, Format(run.style, run.href, run.text) });
                length += int(run.text.size());
                afterBlank = false;
            }
            continue;
        }
        // A run with blanks is copied only when they collapse.
        const bool wasAfterBlank = afterBlank;
        int kept = 0;
        bool collapses = false;
        for (const QChar c : run.text) {
            if (blank(c)) {
                collapses = collapses || afterBlank || c != QLatin1Char(' ');
                kept += afterBlank ? 0 : 1;
                afterBlank = true;
            } else {
                ++kept;
                afterBlank = false;
            }
        }
        length += kept;
        if (!pieces || kept == 0)
            continue;
        if (!collapses) {
            pieces->push_back({ run.text, Format(run.style, run.href, run.text) });
            continue;
        }
        QString text;
        text.reserve(kept);
        bool after = wasAfterBlank;
        for (const QChar c : run.text) {
            if (blank(c)) {
                if (!after)
                    text += QLatin1Char(' ');
                after = true;
            } else {
                text += c;
                after = false;
            }
        }
        pieces->push_back({ text, Format(run.style, run.href, text) });
    }
    return length;
}

std::vector<TranscriptDocument::Piece> TranscriptDocument::Pieces(
    const std::vector<sonorith::TranscriptLine>& lines, std::size_t from, std::size_t to)
{
    std::vector<Piece> pieces;
    for (std::size_t l = from; l < to; ++l) {
        if (l > from)
            pieces.push_back({});
        bool afterBlank = true;
        AddPieces(lines[l], 0, lines[l].size(), afterBlank, &pieces);
    }
    return pieces;
}

void TranscriptDocument::Index(
    const sonorith::TranscriptLine& line, LineIndex& index, std::vector<Piece>* pieces)
{
    index.marks.clear();
    bool afterBlank = true;
    int at = 0;
    for (qsizetype r = 0; r < line.size(); r += kMarkRuns) {
        index.marks.push_back({ r, at, afterBlank });
        at += AddPieces(line, r, std::min(r + kMarkRuns, line.size()), afterBlank, pieces);
    }
    index.length = at;
}

TranscriptDocument::LineIndex& TranscriptDocument::IndexOf(
    std::size_t line, const sonorith::TranscriptLine& runs)
{
    LineIndex& index = m_index[line];
    if (index.length < 0)
        Index(runs, index, nullptr);
    return index;
}

int TranscriptDocument::Before(
    const LineIndex& index, const sonorith::TranscriptLine& runs, qsizetype run, bool& afterBlank)
{
    const auto mark = std::upper_bound(
        index.marks.begin(), index.marks.end(), run, [](qsizetype r, const Mark& m) { return r < m.run; });
    if (mark == index.marks.begin()) {
        afterBlank = true;
        return AddPieces(runs, 0, run, afterBlank, nullptr);
    }
    const Mark& m = *std::prev(mark);
    afterBlank = m.after_blank;
    return m.at + AddPieces(runs, m.run, run, afterBlank, nullptr);
}

void TranscriptDocument::Show(
    const QStringList& lines, const sonorith::TranscriptionMap& map, const sonorith::TranscriptOptions& options)
{
    // The lines shown are the renderer's last ones: let go of them while it
    // renders, so that it can change a long line in place instead of
    // copying it, and take them back from it.
    // (One empty line is shown for no lines at all.)
    const bool handBack = m_shown_rendered && !m_filling && !(m_shown.size() == 1 && m_shown[0].isEmpty());
    if (handBack)
        m_shown.clear();
    const sonorith::Transcript& transcript
        = m_renderer.Render(lines, map, options, m_view ? kFirstRender : sonorith::TranscriptRenderer::kWhole);
    if (handBack)
        m_shown = m_renderer.TakePrevious();
    const auto& edit = m_renderer.LastEdit();
    ShowRuns(transcript, handBack && edit ? &*edit : nullptr, m_renderer.Rendered());
    m_shown_rendered = true;
}

void TranscriptDocument::Show(const sonorith::Transcript& transcript)
{
    ShowRuns(transcript, nullptr, transcript.lines.size());
    m_shown_rendered = false;
}

void TranscriptDocument::ShowRuns(
    const sonorith::Transcript& transcript, const sonorith::TranscriptRenderer::Edit* edit, std::size_t rendered)
{
    // Another size changes every format; a document changed by someone else
    // no longer holds what was written. Either way, write it all again.
    // So does not knowing what it holds (the renderer started afresh).
    const bool whole = transcript.point_size != m_point_size || m_document->revision() != m_revision
        || m_shown.empty();
    if (transcript.point_size != m_point_size) {
        m_point_size = transcript.point_size;
        m_formats.clear();
        for (QHash<QString, int>& index : m_format_index)
            index.clear();
    }
    // A document always holds a paragraph: no lines show as one empty line.
    static const std::vector<sonorith::TranscriptLine> kNoLines(1);
    const std::vector<sonorith::TranscriptLine>& next = transcript.lines.empty() ? kNoLines : transcript.lines;
    if (m_view) {
        // A document half written, or one the view no longer shows, is
        // written anew too. (One about to be wrapped again for a new width
        // is edited in place; the new wrapping follows at once.)
        const bool stale = m_filling || m_view->document() != m_document;
        if (rendered < transcript.lines.size()) {
            ShowFresh({ transcript.lines.begin(), transcript.lines.begin() + std::ptrdiff_t(rendered) }, true);
            return;
        }
        if (whole || stale) {
            ShowFresh(next);
            return;
        }
    }

    if (whole) {
        QTextCursor cursor(m_document);
        cursor.beginEditBlock();
        cursor.select(QTextCursor::Document);
        cursor.removeSelectedText();
        cursor.setBlockFormat(m_paragraph);
        cursor.setBlockCharFormat(QTextCharFormat());
        cursor.endEditBlock();
        m_shown = kNoLines;
        m_starts.assign(1, {});
        m_index.assign(1, {});
        edit = nullptr;
    }
    // The lines that are the same at the start and at the end stay as they
    // are; a line kept from the last rendering compares at once.
    const std::size_t m = m_shown.size(), n = next.size();
    auto [prefix, suffix] = sonorith::SameEnds(m_shown, next);
    const bool oneLine = m - suffix - prefix == 1 && n - suffix - prefix == 1;
    if (edit && !(oneLine && edit->was == prefix && edit->line == prefix && m_index[prefix].length >= 0)) {
        // More changed than the line the renderer changed in place, or that
        // line has no index yet: the line as it was is needed whole.
        const sonorith::TranscriptLine& now = next[edit->line];
        sonorith::TranscriptLine was;
        was.reserve(now.size() - edit->added + edit->removed.size());
        was.append(now.mid(0, edit->first));
        was.append(edit->removed);
        was.append(now.mid(edit->first + edit->added));
        m_shown[edit->was] = std::move(was);
        std::tie(prefix, suffix) = sonorith::SameEnds(m_shown, next);
        edit = nullptr;
    }

    if (m - suffix - prefix == 1 && n - suffix - prefix == 1) {
        // One line changed, as by a keystroke: only the runs that differ
        // are made pieces of, and only the pieces that differ are written;
        // where the change begins in the line is found from its index.
        const sonorith::TranscriptLine& now = next[prefix];
        // The runs that changed: [first, wasEnd) of the line before, now
        // [first, nowEnd); the runs before and after them are the same. Run
        // r of the line before is wasRuns[r - wasFrom].
        const sonorith::TranscriptLine& wasRuns = edit ? edit->removed : m_shown[prefix];
        const qsizetype wasFrom = edit ? edit->first : 0;
        const qsizetype wasSize = edit ? now.size() - edit->added + edit->removed.size() : wasRuns.size();
        // The renderer changed runs from one of its checkpoints to another:
        // those that are the same at either end are left out.
        const qsizetype nowTo = edit ? wasFrom + edit->added : now.size();
        const auto [sameRuns, sameRunsEnd] = sonorith::SameEnds(wasRuns, RunsOf { now, wasFrom, nowTo });
        const qsizetype first = wasFrom + qsizetype(sameRuns);
        qsizetype wasEnd = wasFrom + wasRuns.size() - qsizetype(sameRunsEnd);
        qsizetype nowEnd = nowTo - qsizetype(sameRunsEnd);
        if (m_view && std::size_t(nowEnd - first) > kFreshRuns) {
            // A long text pasted into the line.
            ShowFresh(next);
            return;
        }
        LineIndex& index = IndexOf(prefix, m_shown[prefix]);
        bool blankWas = true;
        const int before = Before(index, now, first, blankWas);
        const bool blankAtFirst = blankWas;
        bool blankNow = blankWas;
        std::vector<Piece> shown, wanted;
        AddPieces(wasRuns, first - wasFrom, wasEnd - wasFrom, blankWas, &shown);
        AddPieces(now, first, nowEnd, blankNow, &wanted);
        // Blanks after the change may collapse otherwise: the runs after it
        // (the same before and now) are taken in until they collapse alike.
        for (; blankWas != blankNow && wasEnd < wasSize; ++wasEnd, ++nowEnd) {
            AddPieces(now, nowEnd, nowEnd + 1, blankWas, &shown);
            AddPieces(now, nowEnd, nowEnd + 1, blankNow, &wanted);
        }
        const int oldLength = index.length;
        const int newLength = oldLength - Length(shown) + Length(wanted);
        // The index moves on with the runs after the change.
        std::vector<Mark> marks;
        marks.reserve(index.marks.size() + 1);
        for (const Mark& mark : index.marks) {
            if (mark.run < first)
                marks.push_back(mark);
        }
        marks.push_back({ first, before, blankAtFirst });
        for (const Mark& mark : index.marks) {
            if (mark.run >= wasEnd && mark.run + nowEnd - wasEnd > first)
                marks.push_back(
                    { mark.run + nowEnd - wasEnd, mark.at + newLength - oldLength, mark.after_blank });
        }
        index.marks = std::move(marks);
        index.length = newLength;

        const auto [same, sameEnd] = sonorith::SameEnds(shown, wanted);
        int at = before, oldEnd = 0, newEnd = 0;
        for (std::size_t i = 0; i < same; ++i)
            at += Length(shown[i]);
        oldEnd = at;
        for (std::size_t i = same; i < shown.size() - sameEnd; ++i)
            oldEnd += Length(shown[i]);
        newEnd = at;
        for (std::size_t i = same; i < wanted.size() - sameEnd; ++i)
            newEnd += Length(wanted[i]);
        const std::vector<Piece> inserted(wanted.begin() + std::ptrdiff_t(same), wanted.end() - std::ptrdiff_t(sameEnd));
        const int lineAt = m_document->findBlockByNumber(FirstBlock(prefix)).position();
        if (Splits(newLength)) {
            ShowLine(prefix, inserted, at, oldEnd, newEnd, oldLength);
        } else if (!m_starts[prefix].empty()) {
            // Short now: one paragraph again.
            QTextCursor cursor(m_document);
            cursor.beginEditBlock();
            cursor.setPosition(lineAt);
            cursor.setPosition(lineAt + oldLength + int(m_starts[prefix].size()) - 1, QTextCursor::KeepAnchor);
            cursor.removeSelectedText();
            cursor.setBlockFormat(m_paragraph);
            for (const Piece& piece : Pieces(next, prefix, prefix + 1))
                cursor.insertText(piece.text, m_formats[std::size_t(piece.format)]);
            cursor.endEditBlock();
            m_starts[prefix].clear();
        } else {
            QTextCursor cursor(m_document);
            cursor.beginEditBlock();
            cursor.setPosition(lineAt + at);
            cursor.setPosition(lineAt + oldEnd, QTextCursor::KeepAnchor);
            cursor.removeSelectedText();
            for (const Piece& piece : inserted)
                cursor.insertText(piece.text, m_formats[std::size_t(piece.format)]);
            cursor.endEditBlock();
        }
    } else if (prefix < m - suffix || prefix < n - suffix) {
        // The lines in between, with one same line on either side where
        // there is one, so that added or removed lines are paragraph breaks
        // written or removed next to it; within them, again only the pieces
        // that differ are written.
        const std::size_t from = prefix > 0 ? prefix - 1 : 0;
        const std::size_t after = suffix > 0 ? 1 : 0;
        if (m_view) {
            // Many lines pasted, changed or removed: quicker laid out as a
            // fresh document (removing thousands of words in place took a
            // long text's clearing 50-80 ms); so is a line shown as its
            // lines on screen. (Counted before anything is made of the
            // lines: a paste of thousands of words decides at once.)
            std::size_t runs = 0;
            for (std::size_t l = from; l < n - suffix + after && runs <= kFreshRuns; ++l)
                runs += std::size_t(next[l].size());
            bool split = false;
            for (std::size_t l = from; l < n - suffix + after && runs <= kFreshRuns && !split; ++l) {
                bool afterBlank = true;
                split = Splits(AddPieces(next[l], 0, next[l].size(), afterBlank, nullptr));
            }
            for (std::size_t l = from; l < m - suffix + after && !split; ++l)
                split = !m_starts[l].empty();
            std::size_t removed = 0;
            for (std::size_t l = from; l < m - suffix + after && removed <= kFreshRuns; ++l)
                removed += std::size_t(m_shown[l].size());
            if (runs > kFreshRuns || removed > kFreshRuns || split) {
                ShowFresh(next);
                return;
            }
        }
        const std::vector<Piece> wanted = Pieces(next, from, n - suffix + after);
        const std::vector<Piece> shown = Pieces(m_shown, from, m - suffix + after);
        const auto [same, sameEnd] = sonorith::SameEnds(shown, wanted);
        int at = m_document->findBlockByNumber(FirstBlock(from)).position(), length = 0;
        for (std::size_t i = 0; i < shown.size() - sameEnd; ++i)
            (i < same ? at : length) += Length(shown[i]);
        QTextCursor cursor(m_document);
        cursor.beginEditBlock();
        cursor.setPosition(at);
        cursor.setPosition(at + length, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
        for (std::size_t i = same; i < wanted.size() - sameEnd; ++i) {
            const Piece& piece = wanted[i];
            if (piece.format < 0)
                cursor.insertBlock(m_paragraph, QTextCharFormat());
            else
                cursor.insertText(piece.text, m_formats[std::size_t(piece.format)]);
        }
        cursor.endEditBlock();
        std::vector<std::vector<int>> starts(m_starts.begin(), m_starts.begin() + std::ptrdiff_t(prefix));
        starts.resize(n - suffix);
        starts.insert(starts.end(), m_starts.end() - std::ptrdiff_t(suffix), m_starts.end());
        m_starts = std::move(starts);
        std::vector<LineIndex> indexes(m_index.begin(), m_index.begin() + std::ptrdiff_t(prefix));
        indexes.resize(n - suffix);
        indexes.insert(indexes.end(), m_index.end() - std::ptrdiff_t(suffix), m_index.end());
        m_index = std::move(indexes);
    }
    m_shown = next;
    m_revision = m_document->revision();
}

void TranscriptDocument::ShowFresh(const std::vector<sonorith::TranscriptLine>& lines, bool pending)
{
    m_fill_timer->stop();
    m_rewrap_timer->stop();
    m_spare_timer->stop();
    QTextDocument* old = m_view->document();
    // The view's place in the text, kept across the change.
    const int top = m_view->verticalScrollBar()->value();
    const QTextCursor lastShown = m_view->cursorForPosition(m_view->viewport()->rect().bottomRight());

    // The spare document is kept for a transcript longer than a screen.
    std::size_t runs = 0;
    for (const sonorith::TranscriptLine& line : lines)
        runs += line.size();
    QTextDocument* doc = nullptr;
    if (pending || runs > kFirstRuns) {
        // Of the emptied spares, the one that held most has the most room.
        auto empty = m_spares.end();
        for (auto spare = m_spares.begin(); spare != m_spares.end(); ++spare)
            if (spare->document->isEmpty() && (empty == m_spares.end() || spare->held > empty->held))
                empty = spare;
        if (empty != m_spares.end()) {
            doc = empty->document;
            m_spares.erase(empty);
            if (doc == m_grown)
                m_grown = nullptr;
        } else {
            // Long texts came before the grown ones were ready: the
            // documents they grow are the spares from now on, and a document
            // half grown is emptied as any other.
            m_to_grow = 0;
            if (m_growing) {
                m_spares.push_back({ m_growing, m_growing->characterCount() });
                m_growing = nullptr;
            }
        }
    }
    if (!doc)
        doc = new QTextDocument(this);
    doc->setUndoRedoEnabled(false);
    doc->setDefaultFont(old->defaultFont());
    doc->setDefaultTextOption(old->defaultTextOption());
    doc->setDocumentMargin(old->documentMargin());
    doc->setDefaultStyleSheet(old->defaultStyleSheet());
    doc->setUseDesignMetrics(old->useDesignMetrics());
    // Laid out at the view's width, so long lines are cut where it wraps them.
    doc->setPageSize(old->pageSize());
    QTextCursor cursor(doc);
    cursor.setBlockFormat(m_paragraph);
    cursor.setBlockCharFormat(QTextCharFormat());
    m_document = doc;
    // Its formats are looked up anew: a new document may even have the
    // address of one deleted.
    m_metrics_of = nullptr;
    m_fill_lines = lines;
    m_fill_pending = pending;
    m_fill_line = 0;
    m_fill_line_begun = false;
    m_filling = true;
    // The lines shown before go in a turn of their own after the first
    // screen: a long line's hundred thousand runs take a while to free.
    m_retired = std::move(m_shown);
    m_shown.clear();
    m_starts.clear();
    m_index.clear();
    // What the view shows is written before it shows it, so the learner
    // sees one change; the rest follows below it. However short the lines,
    // no more of them fit than lines of text of the view's height; and one
    // long line fills the view with no more characters than fit in it.
    const QFontMetrics metrics = m_view->fontMetrics();
    const int fit = m_view->viewport()->height() / std::max(1, metrics.lineSpacing()) + 1;
    const int across = m_view->viewport()->width() / std::max(1, metrics.averageCharWidth()) + 1;
    if (top > 0)
        FillMore(kFirstRuns, std::max(fit, lastShown.blockNumber() + 1), lastShown.positionInBlock() + fit * across);
    else
        FillMore(kFirstRuns, fit, fit * across);
    // A document made here is kept to be emptied and written again (of more
    // than kSpares, those that held most); another goes after the new one
    // is shown: a long one takes a while to take apart. The view deletes its
    // own at once, so whose it is must be asked before the change.
    const bool ours = old->parent() == this;
    const int held = old->characterCount();
    m_view->setDocument(doc);
    if (ours) {
        old->setDocumentLayout(nullptr);
        m_spares.push_back({ old, held });
        if (m_spares.size() > kSpares) {
            const auto least = std::min_element(m_spares.begin(), m_spares.end(),
                [](const Spare& a, const Spare& b) { return a.held < b.held; });
            least->document->deleteLater();
            m_spares.erase(least);
        }
    }
    if (top > 0) {
        // Laid out down to the place shown, so the view can scroll there.
        doc->documentLayout()->blockBoundingRect(doc->lastBlock());
        m_view->verticalScrollBar()->setValue(top);
    }
    if (m_filling) {
        m_fill_timer->start();
    } else {
        m_retired.clear();
        m_spare_timer->start();
    }
}

void TranscriptDocument::FillMore(std::size_t pieces, int paragraphs, int characters, int milliseconds)
{
    QElapsedTimer clock;
    clock.start();
    QTextCursor cursor(m_document);
    cursor.movePosition(QTextCursor::End);
    cursor.beginEditBlock();
    std::size_t written = 0;
    // The clock is read now and then: a piece takes a few microseconds.
    bool late = false;
    const auto more = [&] {
        if (milliseconds >= 0 && written % 32 == 31)
            late = late || clock.elapsed() >= milliseconds;
        return (written < pieces && !late)
            || (m_document->blockCount() <= paragraphs && m_document->lastBlock().length() <= characters);
    };
    // The next line to write, rendered first when it is pending.
    const auto next = [&] {
        if (m_fill_line == m_fill_lines.size() && m_fill_pending) {
            const sonorith::Transcript& t = m_renderer.RenderMore(kMoreRender);
            m_fill_lines.insert(m_fill_lines.end(), t.lines.begin() + std::ptrdiff_t(m_fill_lines.size()),
                t.lines.begin() + std::ptrdiff_t(m_renderer.Rendered()));
            m_fill_pending = m_renderer.Pending();
        }
        return m_fill_line < m_fill_lines.size();
    };
    while (more() && next()) {
        if (!m_fill_line_begun) {
            if (m_fill_line > 0)
                cursor.insertBlock(m_paragraph, QTextCharFormat());
            // Made pieces of a part at a time, as they are written: a long
            // line's hundred thousand runs would cost the first screen as
            // much again.
            Index(m_fill_lines[m_fill_line], m_index.emplace_back(), nullptr);
            m_fill_pieces.clear();
            m_fill_piece = 0;
            m_fill_run = 0;
            m_fill_blank = true;
            m_fill_line_begun = true;
            m_starts.emplace_back();
            if (Splits(m_index.back().length))
                m_starts.back() = { 0 };
            ++written;
        }
        const sonorith::TranscriptLine& line = m_fill_lines[m_fill_line];
        while (more()) {
            if (m_fill_piece == m_fill_pieces.size()) {
                if (m_fill_run == line.size())
                    break;
                const qsizetype to = std::min(m_fill_run + qsizetype(kMoreRuns), line.size());
                AddPieces(line, m_fill_run, to, m_fill_blank, &m_fill_pieces);
                m_fill_run = to;
                continue;
            }
            const Piece& piece = m_fill_pieces[m_fill_piece++];
            cursor.insertText(piece.text, m_formats[std::size_t(piece.format)]);
            ++written;
        }
        const bool whole = m_fill_piece == m_fill_pieces.size() && m_fill_run == line.size();
        if (!m_starts.back().empty()) {
            // Cut into its lines on screen as far as they are known: the last
            // of a line not yet whole may still change, and so may the one
            // before it (its last word may not yet be whole).
            cursor.endEditBlock();
            Split(m_document->lastBlock(), m_starts.back().back(), whole ? 1 : 2, m_starts.back());
            cursor.movePosition(QTextCursor::End);
            cursor.beginEditBlock();
        }
        if (whole) {
            m_fill_line_begun = false;
            m_fill_pieces.clear();
            ++m_fill_line;
        }
    }
    cursor.endEditBlock();
    m_revision = m_document->revision();
    if (m_fill_line < m_fill_lines.size() || m_fill_pending)
        return;
    m_filling = false;
    m_shown = std::move(m_fill_lines);
    m_fill_lines.clear();
}
