#pragma once

#include "core/catalogue/Transcript.h"
#include "core/catalogue/TranscriptRenderer.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QTextBlock>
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
// shows, and what lies below the first screens is rendered and written from
// the event loop, a part at a time, so the window answers at once.
//
// Qt lays a paragraph out whole after any change in it, so a keystroke in a
// line of thousands of words would cost the whole line. In a view, such a
// line is shown as one paragraph per line on screen, cut where Qt's own
// layout wraps it, with no space between them: it looks as the one paragraph
// would, and an edit lays out again only the lines on screen it reaches. A
// new width wraps the line elsewhere, so it is then written anew.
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
    // The lines below the first screens are still being written, or a long
    // line is about to be wrapped again for a new width.
    bool Filling() const;
    // Set on each paragraph that continues the line of the one above it.
    static constexpr int kContinuesLine = QTextFormat::UserProperty + 1;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A stretch of text in one format, or a paragraph break (format -1).
    struct Piece {
        QString text;
        int format = -1;
        bool operator==(const Piece&) const = default;
    };
    // The format of a run of `text` in `style` with anchor `href`.
    int Format(sonorith::TranscriptRun::Style style, const QString& href, const QString& text);
    // Adds the pieces of runs [from, to) of a line to `pieces` (when given);
    // `afterBlank` says whether the text so far ends in a blank. Returns the
    // characters added.
    int AddPieces(const sonorith::TranscriptLine& line, qsizetype from, qsizetype to, bool& afterBlank,
        std::vector<Piece>* pieces);
    // The pieces of lines [from, to), a paragraph break between each two.
    std::vector<Piece> Pieces(
        const std::vector<sonorith::TranscriptLine>& lines, std::size_t from, std::size_t to);
    // Where a shown line's runs begin in its text now and then, so that a
    // keystroke finds where its change begins without going through the
    // runs before it, however long the line.
    struct Mark {
        qsizetype run = 0;
        int at = 0; // characters before the run
        bool after_blank = true; // and whether they end in a collapsing blank
    };
    struct LineIndex {
        int length = -1; // characters in all; -1 until the line is indexed
        std::vector<Mark> marks;
    };
    // Makes the index of `line`, adding its pieces to `pieces` on the way
    // (when given).
    void Index(const sonorith::TranscriptLine& line, LineIndex& index, std::vector<Piece>* pieces);
    // The index of shown line `line`, whose runs are `runs` (made now if the
    // line has none yet).
    LineIndex& IndexOf(std::size_t line, const sonorith::TranscriptLine& runs);
    // Characters before run `run` of a line with `index`; `afterBlank` says
    // whether they end in a blank.
    int Before(const LineIndex& index, const sonorith::TranscriptLine& runs, qsizetype run, bool& afterBlank);
    // Shows `transcript`; `edit`, when given, says how the renderer changed
    // the one line of the shown ones that is empty in `m_shown`.
    // Lines from `rendered` on are still to be rendered: they are taken
    // from the renderer as they are written.
    void ShowRuns(const sonorith::Transcript& transcript, const sonorith::TranscriptRenderer::Edit* edit,
        std::size_t rendered);
    static int Length(const Piece& piece) { return piece.format < 0 ? 1 : int(piece.text.size()); }
    static int Length(const std::vector<Piece>& pieces);
    // A line of `length` characters is shown as its lines on screen.
    bool Splits(int length) const;
    // The number of the first paragraph of a shown line.
    int FirstBlock(std::size_t line) const;
    // The look of one of the paragraphs a long line is shown in.
    QTextBlockFormat LineFormat(bool first, bool last) const;
    // Lays `block` out and makes each of its lines on screen a paragraph,
    // but for the last `keep` lines, which stay together; `offset` is where
    // the block begins in its line, and where each new paragraph begins is
    // added to `starts`. Returns the last paragraph.
    QTextBlock Split(QTextBlock block, int offset, int keep, std::vector<int>& starts);
    // Whether the paragraph `block`, one of those a long line is shown in,
    // laid out again after an edit inside it, still ends the line on screen
    // it did: it is one line, and (when `more` paragraphs of the line follow)
    // the next one's first word plainly would not fit on it.
    bool StillEnds(const QTextBlock& block, bool more);
    // Shows a line that is long now, where its characters [at, oldEnd) became
    // `inserted`, [at, newEnd); `oldLength` is how long it was.
    void ShowLine(std::size_t line, const std::vector<Piece>& inserted, int at, int oldEnd, int newEnd, int oldLength);
    // Shows a fresh document that will hold `lines`, and then the renderer's
    // pending lines when `pending`.
    void ShowFresh(const std::vector<sonorith::TranscriptLine>& lines, bool pending = false);
    // Writes the next runs of a fresh document at its end: at least `pieces`
    // of them (fewer once `milliseconds` have passed, when given), and then
    // on until the document holds more than `paragraphs` paragraphs or its
    // last one holds `characters`. A long line is written over several parts.
    void FillMore(std::size_t pieces, int paragraphs = 0, int characters = 0, int milliseconds = -1);

    QTextDocument* m_document;
    QTextEdit* m_view = nullptr;
    QTextBlockFormat m_paragraph;
    // Formats are made once and reused: the document finds a format it
    // already holds much faster when it is the same shared object.
    std::vector<QTextCharFormat> m_formats;
    // Per style, and whether the run is one character: anchor -> format.
    std::array<QHash<QString, int>, 10> m_format_index;
    // What of a format of the document decides where lines wrap: its font
    // (links and colours do not). Per format of `m_metrics_of`: an index
    // into `m_metric_formats`, the few such formats there are.
    int MetricFormat(const QTextFragment& fragment);
    const QTextDocument* m_metrics_of = nullptr;
    QHash<int, int> m_metric_index;
    std::vector<QTextCharFormat> m_metric_formats;

    sonorith::TranscriptRenderer m_renderer;
    int m_point_size = 0;
    std::vector<sonorith::TranscriptLine> m_shown; // one per line
    // Per shown line: where each of its paragraphs begins in it when it is
    // shown as its lines on screen; empty for a line in one paragraph.
    std::vector<std::vector<int>> m_starts;
    std::vector<LineIndex> m_index; // per shown line
    // `m_shown` are the renderer's last lines (not some other transcript's).
    bool m_shown_rendered = false;
    int m_revision = -1; // the document's revision after the last write
    // A fresh document being written: its lines, and how many are in it.
    std::vector<sonorith::TranscriptLine> m_fill_lines;
    std::size_t m_fill_line = 0;
    // More lines come from the renderer as they are needed.
    bool m_fill_pending = false;
    // The line being written, when one is begun: its runs, and how many are in.
    bool m_fill_line_begun = false;
    std::vector<Piece> m_fill_pieces; // of its runs before m_fill_run
    std::size_t m_fill_piece = 0;
    qsizetype m_fill_run = 0;
    bool m_fill_blank = true; // the pieces so far end in a blank
    bool m_filling = false;
    std::vector<sonorith::TranscriptLine> m_retired; // to be freed while filling
    QTimer* m_fill_timer = nullptr;
    QTimer* m_rewrap_timer = nullptr;
    // Documents shown before, emptied to be written again, and the
    // characters each held.
    struct Spare {
        QTextDocument* document;
        int held;
    };
    std::vector<Spare> m_spares;
    QTimer* m_spare_timer = nullptr;
    bool m_emptied_last = false; // the last turn of a fill emptied a spare
    // Takes a part out of the spares; whether any is still to be emptied.
    bool EmptySpares();
    // The first long texts of a session would grow new documents' tables as
    // they are written, each growth a copy that kept the window waiting on a
    // busy machine. Once the view is shown, while nothing else is to be done,
    // a spare is grown a part at a time to the size of a long text (and then
    // emptied); once a long text is written into it, another (as many as
    // spares are kept). Writes a part; whether there was one to write.
    bool GrowSpare();
    int m_to_grow = 0; // documents still to be grown ahead
    QTextDocument* m_growing = nullptr; // being grown, not yet a spare
    QPointer<QTextDocument> m_grown; // a spare grown and not yet written into
};
