#pragma once

#include "core/catalogue/Transcript.h"
#include "core/catalogue/TranscriptRenderer.h"

#include <QHash>
#include <QObject>
#include <QTextFormat>

#include <array>
#include <vector>

class QTextDocument;
class QTextEdit;
class QTimer;

// Writes transcripts into a text document, changing only the lines that
// differ from the transcript written before. Building the document of a
// 2,000-word text from HTML takes about half a second; a keystroke changes a
// line or two, so only those are rewritten and laid out again, and lines
// kept from the last rendering are recognised without comparing their runs.
// The document looks as the transcript's HTML would (whitespace collapsed as
// HTML does, one paragraph per line), except that an empty line keeps its
// paragraph.
//
// Shown in a view, a long text written anew (pasted, another alphabet or
// size) goes into a fresh document: the view then lays out only what it
// shows, and what lies below the first screens is written from the event
// loop, a part at a time, so the window answers at once.
class TranscriptDocument : public QObject {
    Q_OBJECT
public:
    // Writes into `document` in place; lives as long as it.
    explicit TranscriptDocument(QTextDocument* document);
    // Writes what `view` shows, giving it fresh documents when that is
    // quicker; lives as long as the view.
    explicit TranscriptDocument(QTextEdit* view);

    void Show(const sonorith::Transcript& transcript);
    // Renders a typed text and shows it; only the lines an edit touched are
    // rendered again.
    void Show(const QStringList& lines, const sonorith::TranscriptionMap& map,
        const sonorith::TranscriptOptions& options);
    QTextDocument* document() const { return m_document; }
    // The lines below the first screens are still being written.
    bool Filling() const { return m_filling; }

private:
    // A stretch of text in one format, or a paragraph break (format -1).
    struct Piece {
        QString text;
        int format = -1;
        bool operator==(const Piece&) const = default;
    };
    int Format(sonorith::TranscriptRun::Style style, const QString& href);
    // The pieces of lines [from, to), a paragraph break between each two.
    std::vector<Piece> Pieces(
        const std::vector<sonorith::TranscriptLine>& lines, std::size_t from, std::size_t to);
    static int Length(const Piece& piece) { return piece.format < 0 ? 1 : int(piece.text.size()); }
    // Shows a fresh document that will hold `lines`.
    void ShowFresh(const std::vector<sonorith::TranscriptLine>& lines);
    // Writes the next runs of a fresh document at its end: at least `pieces`
    // of them, and then on until the document holds more than `paragraphs`
    // paragraphs or its last one holds `characters`. A long line is written
    // over several parts.
    void FillMore(std::size_t pieces, int paragraphs = 0, int characters = 0);

    QTextDocument* m_document;
    QTextEdit* m_view = nullptr;
    QTextBlockFormat m_paragraph;
    // Formats are made once and reused: the document finds a format it
    // already holds much faster when it is the same shared object.
    std::vector<QTextCharFormat> m_formats;
    std::array<QHash<QString, int>, 5> m_format_index; // per style: anchor -> format

    sonorith::TranscriptRenderer m_renderer;
    int m_point_size = 0;
    std::vector<sonorith::TranscriptLine> m_shown; // one per paragraph
    int m_revision = -1; // the document's revision after the last write
    // A fresh document being written: its lines, and how many are in it.
    std::vector<sonorith::TranscriptLine> m_fill_lines;
    std::size_t m_fill_line = 0;
    // The line being written, when one is begun: its runs, and how many are in.
    bool m_fill_line_begun = false;
    std::vector<Piece> m_fill_pieces;
    std::size_t m_fill_piece = 0;
    bool m_filling = false;
    QTimer* m_fill_timer = nullptr;
};
