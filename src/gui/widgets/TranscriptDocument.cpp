#include "gui/widgets/TranscriptDocument.h"

#include <QAbstractTextDocumentLayout>
#include <QGuiApplication>
#include <QPalette>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>

#include <algorithm>

using sonorith::TranscriptRun;

namespace {
// Runs written before the view shows a fresh document (at least a screen of
// symbols), and then per turn of the event loop (a millisecond or two each,
// the layout of what was written before included).
constexpr std::size_t kFirstRuns = 1000;
constexpr std::size_t kMoreRuns = 500;
// Runs changed at once beyond which a fresh document shows sooner than
// rewriting them in place.
constexpr std::size_t kFreshRuns = 2500;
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
    m_fill_timer = new QTimer(this);
    m_fill_timer->setInterval(0);
    connect(m_fill_timer, &QTimer::timeout, this, [this] {
        // Every part written into a long line lays that whole paragraph out
        // again, so within one line each part is as long as what the line
        // already holds: the layout work stays about twice one writing of
        // the line, where equal parts would make it grow with its square.
        FillMore(m_fill_line_begun ? std::max(kMoreRuns, m_fill_piece) : kMoreRuns);
        if (!Filling())
            m_fill_timer->stop();
    });
}

int TranscriptDocument::Format(TranscriptRun::Style style, const QString& href)
{
    QHash<QString, int>& index = m_format_index[style];
    const auto it = index.constFind(href);
    if (it != index.constEnd())
        return *it;
    QTextCharFormat f;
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

std::vector<TranscriptDocument::Piece> TranscriptDocument::Pieces(
    const std::vector<sonorith::TranscriptLine>& lines, std::size_t from, std::size_t to)
{
    std::vector<Piece> pieces;
    for (std::size_t l = from; l < to; ++l) {
        if (l > from)
            pieces.push_back({});
        // Blanks collapse as in HTML: one blank for a run of them, none at
        // the start of a paragraph.
        bool afterBlank = true;
        for (const TranscriptRun& run : lines[l]) {
            const bool blanks
                = std::any_of(run.text.begin(), run.text.end(), [](QChar c) { return c.isSpace(); });
            if (!blanks) {
                // Most runs are a symbol or a word: shared, not copied.
                if (!run.text.isEmpty()) {
                    pieces.push_back({ run.text, Format(run.style, run.href) });
                    afterBlank = false;
                }
                continue;
            }
            QString text;
            text.reserve(run.text.size());
            for (const QChar c : run.text) {
                if (c.isSpace() && c != QChar::Nbsp) {
                    if (!afterBlank)
                        text += QLatin1Char(' ');
                    afterBlank = true;
                } else {
                    text += c;
                    afterBlank = false;
                }
            }
            if (!text.isEmpty())
                pieces.push_back({ text, Format(run.style, run.href) });
        }
    }
    return pieces;
}

void TranscriptDocument::Show(
    const QStringList& lines, const sonorith::TranscriptionMap& map, const sonorith::TranscriptOptions& options)
{
    Show(m_renderer.Render(lines, map, options));
}

void TranscriptDocument::Show(const sonorith::Transcript& transcript)
{
    // Another size changes every format; a document changed by someone else
    // no longer holds what was written. Either way, write it all again.
    const bool whole = transcript.point_size != m_point_size || m_document->revision() != m_revision;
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
        // written anew too.
        const bool stale = Filling() || m_view->document() != m_document;
        if (whole || stale) {
            ShowFresh(next);
            return;
        }
    }

    QTextCursor cursor(m_document);
    cursor.beginEditBlock();
    if (whole) {
        // Inside the edit block, so the panel is redrawn once.
        cursor.select(QTextCursor::Document);
        cursor.removeSelectedText();
        cursor.setBlockFormat(m_paragraph);
        cursor.setBlockCharFormat(QTextCharFormat());
        m_shown = kNoLines;
    }
    // The lines that are the same at the start and at the end stay as they
    // are; a line kept from the last rendering compares at once.
    const std::size_t m = m_shown.size(), n = next.size();
    const std::size_t common = std::min(m, n);
    std::size_t prefix = 0;
    while (prefix < common && m_shown[prefix] == next[prefix])
        ++prefix;
    std::size_t suffix = 0;
    while (suffix < common - prefix && m_shown[m - 1 - suffix] == next[n - 1 - suffix])
        ++suffix;

    if (prefix < m - suffix || prefix < n - suffix) {
        // The lines in between, with one same line on either side where
        // there is one, so that added or removed lines are paragraph breaks
        // written or removed next to it; within them, again only the pieces
        // that differ are written.
        const std::size_t from = prefix > 0 ? prefix - 1 : 0;
        const std::size_t after = suffix > 0 ? 1 : 0;
        if (m_view) {
            // Many lines pasted or changed: quicker laid out as a fresh document.
            std::size_t runs = 0;
            for (std::size_t l = from; l < n - suffix + after; ++l)
                runs += std::size_t(next[l].size());
            if (runs > kFreshRuns) {
                cursor.endEditBlock();
                ShowFresh(next);
                return;
            }
        }
        const std::vector<Piece> wanted = Pieces(next, from, n - suffix + after);
        const std::vector<Piece> shown = Pieces(m_shown, from, m - suffix + after);
        const std::size_t both = std::min(shown.size(), wanted.size());
        std::size_t same = 0;
        while (same < both && shown[same] == wanted[same])
            ++same;
        std::size_t sameEnd = 0;
        while (sameEnd < both - same && shown[shown.size() - 1 - sameEnd] == wanted[wanted.size() - 1 - sameEnd])
            ++sameEnd;
        int at = m_document->findBlockByNumber(int(from)).position(), length = 0;
        for (std::size_t i = 0; i < shown.size() - sameEnd; ++i)
            (i < same ? at : length) += Length(shown[i]);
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
    }
    cursor.endEditBlock();
    m_shown = next;
    m_revision = m_document->revision();
}

void TranscriptDocument::ShowFresh(const std::vector<sonorith::TranscriptLine>& lines)
{
    m_fill_timer->stop();
    QTextDocument* old = m_view->document();
    // The view's place in the text, kept across the change.
    const int top = m_view->verticalScrollBar()->value();
    const QTextCursor lastShown = m_view->cursorForPosition(m_view->viewport()->rect().bottomRight());

    auto* doc = new QTextDocument(this);
    doc->setUndoRedoEnabled(false);
    doc->setDefaultFont(old->defaultFont());
    doc->setDefaultTextOption(old->defaultTextOption());
    doc->setDocumentMargin(old->documentMargin());
    doc->setDefaultStyleSheet(old->defaultStyleSheet());
    doc->setUseDesignMetrics(old->useDesignMetrics());
    QTextCursor cursor(doc);
    cursor.setBlockFormat(m_paragraph);
    cursor.setBlockCharFormat(QTextCharFormat());
    m_document = doc;
    m_fill_lines = lines;
    m_fill_line = 0;
    m_fill_line_begun = false;
    m_filling = true;
    m_shown.clear();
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
    // A document made here goes when replaced, after the new one is shown: a
    // long one takes a while to take apart. The view deletes its own at
    // once, so whose it is must be asked before the change.
    const bool ours = old->parent() == this;
    m_view->setDocument(doc);
    if (ours)
        old->deleteLater();
    if (top > 0) {
        // Laid out down to the place shown, so the view can scroll there.
        doc->documentLayout()->blockBoundingRect(doc->lastBlock());
        m_view->verticalScrollBar()->setValue(top);
    }
    if (m_filling)
        m_fill_timer->start();
}

void TranscriptDocument::FillMore(std::size_t pieces, int paragraphs, int characters)
{
    QTextCursor cursor(m_document);
    cursor.movePosition(QTextCursor::End);
    cursor.beginEditBlock();
    std::size_t written = 0;
    const auto more = [&] {
        return written < pieces
            || (m_document->blockCount() <= paragraphs && m_document->lastBlock().length() <= characters);
    };
    while (m_fill_line < m_fill_lines.size() && more()) {
        if (!m_fill_line_begun) {
            if (m_fill_line > 0)
                cursor.insertBlock(m_paragraph, QTextCharFormat());
            m_fill_pieces = Pieces(m_fill_lines, m_fill_line, m_fill_line + 1);
            m_fill_piece = 0;
            m_fill_line_begun = true;
            ++written;
        }
        for (; m_fill_piece < m_fill_pieces.size() && more(); ++m_fill_piece, ++written) {
            const Piece& piece = m_fill_pieces[m_fill_piece];
            cursor.insertText(piece.text, m_formats[std::size_t(piece.format)]);
        }
        if (m_fill_piece == m_fill_pieces.size()) {
            m_fill_line_begun = false;
            m_fill_pieces.clear();
            ++m_fill_line;
        }
    }
    cursor.endEditBlock();
    m_revision = m_document->revision();
    if (m_fill_line < m_fill_lines.size())
        return;
    m_filling = false;
    m_shown = std::move(m_fill_lines);
    m_fill_lines.clear();
}
