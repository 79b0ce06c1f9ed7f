#pragma once

#include "core/catalogue/Transcript.h"

#include <QHash>
#include <QObject>
#include <QTextFormat>

#include <array>
#include <vector>

class QTextDocument;

// Writes transcripts into a text document, changing only the part that
// differs from the transcript written before. Building the document of a
// 2,000-word text from HTML takes about half a second; a keystroke changes a
// few symbols, so only those are rewritten and laid out again. The document
// looks as the transcript's HTML would (whitespace collapsed as HTML does,
// one paragraph per line), except that an empty line keeps its paragraph.
class TranscriptDocument : public QObject {
    Q_OBJECT
public:
    // Lives as long as the document it writes into.
    explicit TranscriptDocument(QTextDocument* document);

    void Show(const sonorith::Transcript& transcript);
    QTextDocument* document() const { return m_document; }

private:
    // A stretch of text in one format, or a paragraph break (format -1).
    struct Piece {
        QString text;
        int format = -1;
        bool operator==(const Piece&) const = default;
    };
    int Format(sonorith::TranscriptRun::Style style, const QString& href);
    std::vector<Piece> Pieces(const sonorith::Transcript& transcript);
    static int Length(const Piece& piece) { return piece.format < 0 ? 1 : int(piece.text.size()); }

    QTextDocument* m_document;
    QTextBlockFormat m_paragraph;
    // Formats are made once and reused: the document finds a format it
    // already holds much faster when it is the same shared object.
    std::vector<QTextCharFormat> m_formats;
    std::array<QHash<QString, int>, 5> m_format_index; // per style: anchor -> format

    int m_point_size = 0;
    std::vector<Piece> m_shown;
    int m_revision = -1; // the document's revision after the last write
};
