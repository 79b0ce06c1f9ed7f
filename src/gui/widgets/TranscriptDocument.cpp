#include "gui/widgets/TranscriptDocument.h"

#include <QGuiApplication>
#include <QPalette>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

using sonorith::TranscriptRun;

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

std::vector<TranscriptDocument::Piece> TranscriptDocument::Pieces(const sonorith::Transcript& transcript)
{
    std::vector<Piece> pieces;
    bool firstLine = true;
    for (const sonorith::TranscriptLine& line : transcript.lines) {
        if (!firstLine)
            pieces.push_back({});
        firstLine = false;
        // Blanks collapse as in HTML: one blank for a run of them, none at
        // the start of a paragraph.
        bool afterBlank = true;
        for (const TranscriptRun& run : line) {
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
    const std::vector<Piece> next = Pieces(transcript);

    QTextCursor cursor(m_document);
    cursor.beginEditBlock();
    if (whole) {
        // Inside the edit block, so the panel is redrawn once.
        cursor.select(QTextCursor::Document);
        cursor.removeSelectedText();
        cursor.setBlockFormat(m_paragraph);
        cursor.setBlockCharFormat(QTextCharFormat());
        m_shown.clear();
    }
    // What is the same at the start and at the end stays as it is.
    const std::size_t common = std::min(m_shown.size(), next.size());
    std::size_t prefix = 0;
    while (prefix < common && m_shown[prefix] == next[prefix])
        ++prefix;
    std::size_t suffix = 0;
    while (suffix < common - prefix && m_shown[m_shown.size() - 1 - suffix] == next[next.size() - 1 - suffix])
        ++suffix;

    int from = 0, to = 0;
    for (std::size_t i = 0; i < m_shown.size() - suffix; ++i)
        (i < prefix ? from : to) += Length(m_shown[i]);
    cursor.setPosition(from);
    cursor.setPosition(from + to, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    for (std::size_t i = prefix; i < next.size() - suffix; ++i) {
        const Piece& piece = next[i];
        if (piece.format < 0)
            cursor.insertBlock(m_paragraph, QTextCharFormat());
        else
            cursor.insertText(piece.text, m_formats[std::size_t(piece.format)]);
    }
    cursor.endEditBlock();
    m_shown = next;
    m_revision = m_document->revision();
}
