// The transcript panel's writer: written piece by piece, the panel looks as
// the transcript's HTML would, and an update shows what a fresh panel shows.
#include "core/catalogue/TranscriptRenderer.h"
#include "gui/widgets/TranscriptDocument.h"

#include <QPointer>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>

#include <gtest/gtest.h>

using namespace sonorith;

namespace {

const TranscriptionMap& Ipa()
{
    static const TranscriptionMap map = { { "this", "TIs" }, { "is", "Iz" }, { "a", "E" }, { "much", "mQtF" },
        { "shorter", "FC:tE" }, { "sentence", "\"sentEns" }, { "say", "seI" }, { "it", "It" },
        { "again", "E\"gen" }, { "cat", "kAt" }, { "top", "tBp" }, { "don't", "dEJnt" } };
    return map;
}

const TranscriptionMap& Apa()
{
    static const TranscriptionMap map
        = { { "this", "dh4s" }, { "is", "4z" }, { "cat", "k)t" }, { "top", "tGp" }, { "a", "E" } };
    return map;
}

Transcript Make(const QString& text, PhoneticAlphabet alphabet = PhoneticAlphabet::Ipa, int selStart = 0,
    int selEnd = 0, const char* size = "12")
{
    TranscriptOptions o;
    o.alphabet = alphabet;
    o.selection_start = selStart;
    o.selection_end = selEnd;
    o.size_text = QString::fromLatin1(size);
    return RenderTranscriptRuns(
        text.split(QLatin1Char('\n')), alphabet == PhoneticAlphabet::Ipa ? Ipa() : Apa(), o);
}

// What a reader sees of a document: each line's text, and for every
// character the properties that show (colour, face, size, link, underline).
// A line shown as several paragraphs (its lines on screen) reads as one,
// with the margins above its first and below its last; `asWritten` keeps
// each paragraph apart instead.
QStringList Looks(const QTextDocument& doc, bool skipEmptyParagraphs, bool asWritten = false)
{
    QStringList out;
    QString text, looks;
    qreal top = 0;
    auto end = [&](qreal bottom) {
        if (!(skipEmptyParagraphs && text.isEmpty()))
            out << text + QStringLiteral(" |") + looks
                    + QStringLiteral(" | margins %1 %2").arg(top).arg(bottom);
        text.clear();
        looks.clear();
    };
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        const bool continues = b.blockFormat().hasProperty(TranscriptDocument::kContinuesLine);
        if (asWritten && continues)
            looks += QStringLiteral(" (continues)");
        if (b != doc.begin() && (asWritten || !continues))
            end(b.previous().blockFormat().bottomMargin());
        if (asWritten || !continues)
            top = b.blockFormat().topMargin();
        text += b.text();
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            const QTextCharFormat c = f.charFormat();
            const QString look = QStringLiteral("%1,%2,%3,%4,%5")
                                     .arg(c.foreground().color().name(),
                                         c.fontFamilies().toStringList().join(QLatin1Char('+')))
                                     .arg(c.fontPointSize())
                                     .arg(c.anchorHref())
                                     .arg(c.fontUnderline());
            for (int i = 0; i < f.length(); ++i)
                looks += QLatin1Char(' ') + look;
        }
    }
    end(doc.lastBlock().blockFormat().bottomMargin());
    return out;
}

const QStringList kTexts = {
    QStringLiteral("This is a much shorter sentence."),
    QStringLiteral("Say it again, Zorblat!\n\n  cat   top  \n\"quoted\"  <b>&amp;</b> don't"),
    QStringLiteral("zzz cat, top. it"),
    QString(),
};

} // namespace

TEST(TranscriptDocument, LooksAsItsHtml)
{
    for (const PhoneticAlphabet alphabet : { PhoneticAlphabet::Ipa, PhoneticAlphabet::Apa }) {
        for (const QString& text : kTexts) {
            for (const auto& [selStart, selEnd, size] : { std::tuple { 0, 0, "12" }, { 5, 14, "20" } }) {
                const Transcript t = Make(text, alphabet, selStart, selEnd, size);
                QTextDocument written, fromHtml;
                TranscriptDocument(&written).Show(t);
                fromHtml.setHtml(TranscriptToHtml(t));
                // HTML drops an empty paragraph; the panel keeps the line.
                EXPECT_EQ(Looks(written, true), Looks(fromHtml, true)) << text.toStdString();
                EXPECT_EQ(written.blockCount(), std::max<qsizetype>(1, t.lines.size())) << text.toStdString();
            }
        }
    }
}

// What the learner sees is what the transcript's HTML shows, pixel for
// pixel: each symbol of either alphabet, blanks, brackets, word links,
// punctuation and words without symbols, selected or not. (The writer lays
// one-character runs out without shaping them.)
TEST(TranscriptDocument, DrawnAsItsHtml)
{
    TranscriptionMap ipa = Ipa(), apa = Apa();
    ipa.emplace("every", "eIAB:i:eeEaIIIEEJBC:ju:QY:uJaJCIEdVtFWTNFVbdfghklmnprstvwyz\"");
    apa.emplace("every", "?@|/|6|y5U|ouoichshthdhngzh()-,.1489G75JEbdfghjklmnprstvwyz\"");
    const QString text = QStringLiteral("every cat, say \"it\" again Zorblat! don't top\nzzz every top.");
    for (const PhoneticAlphabet alphabet : { PhoneticAlphabet::Ipa, PhoneticAlphabet::Apa }) {
        for (const auto& [selStart, selEnd] : { std::pair { 0, 0 }, { 4, 20 } }) {
            TranscriptOptions o;
            o.alphabet = alphabet;
            o.selection_start = selStart;
            o.selection_end = selEnd;
            const Transcript t = RenderTranscriptRuns(
                text.split(QLatin1Char('\n')), alphabet == PhoneticAlphabet::Ipa ? ipa : apa, o);
            QTextBrowser written, fromHtml, empty;
            for (QTextBrowser* view : { &written, &fromHtml, &empty }) {
                view->resize(300, 400);
                view->show();
            }
            TranscriptDocument(written.document()).Show(t);
            fromHtml.setHtml(TranscriptToHtml(t));
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&written, 30000));
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&fromHtml, 30000));
            const QImage grab = written.viewport()->grab().toImage();
            EXPECT_TRUE(grab == fromHtml.viewport()->grab().toImage()) << int(alphabet) << " " << selStart;
            EXPECT_FALSE(grab == empty.viewport()->grab().toImage()) << "something is drawn";
        }
    }
}

namespace {

// Written in place, or into what a view shows (where long texts written
// anew go into fresh documents, written in parts from the event loop).
void UpdatesToWhatAFreshOneShows(bool inView)
{
    // Typing a text letter by letter, deleting, pasting and removing lines,
    // selecting, switching the alphabet and the size, each rendered as the
    // window renders it (lines kept from one rendering to the next, a long
    // line's runs changed in place), now and then a transcript rendered
    // elsewhere: after every step the updated document is the one a fresh
    // writer makes.
    QTextDocument own;
    QTextBrowser view;
    if (inView) {
        // Shown, so that it wraps long lines at its width.
        view.resize(420, 300);
        view.show();
    }
    TranscriptDocument& writer = *(inView ? new TranscriptDocument(&view) : new TranscriptDocument(&own));
    auto doc = [&]() -> QTextDocument& { return inView ? *view.document() : own; };
    auto check = [&](const QString& text, const std::string& step, PhoneticAlphabet alphabet = PhoneticAlphabet::Ipa,
                     int selStart = 0, int selEnd = 0, const char* size = "12") {
        TranscriptOptions o;
        o.alphabet = alphabet;
        o.selection_start = selStart;
        o.selection_end = selEnd;
        o.size_text = QString::fromLatin1(size);
        const QStringList lines = text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
        writer.Show(lines, alphabet == PhoneticAlphabet::Ipa ? Ipa() : Apa(), o);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !writer.Filling(); }, 30000)) << step;
        QTextDocument fresh;
        TranscriptDocument(&fresh).Show(Make(text, alphabet, selStart, selEnd, size));
        ASSERT_EQ(Looks(doc(), false), Looks(fresh, false)) << step;
        if (inView) {
            // Cut into the same lines on screen as a fresh view of that size.
            QTextBrowser freshView;
            freshView.resize(view.size());
            freshView.show();
            auto* freshWriter = new TranscriptDocument(&freshView);
            freshWriter->Show(Make(text, alphabet, selStart, selEnd, size));
            ASSERT_TRUE(QTest::qWaitFor([&] { return !freshWriter->Filling(); }, 30000)) << step;
            ASSERT_EQ(Looks(doc(), false, true), Looks(*freshView.document(), false, true)) << step;
        }
    };
    const QString text = QStringLiteral("This is a cat.\nSay it again, don't top\n\nmuch shorter zzz");
    for (int n = 0; n <= text.size(); ++n)
        check(text.left(n), "typed " + std::to_string(n));
    for (int n = 0; n < text.size(); n += 3) {
        QString cut = text;
        cut.remove(n, 4);
        check(cut, "cut at " + std::to_string(n));
        check(text, "selected at " + std::to_string(n), PhoneticAlphabet::Ipa, n, n + 6);
    }
    const QString pasted = QStringLiteral("cat top\n\nis a");
    const struct {
        const char* step;
        QString text;
    } lineEdits[] = {
        { "lines pasted at the start", pasted + QLatin1Char('\n') + text },
        { "back", text },
        { "lines pasted in the middle", QString(text).insert(text.indexOf(QLatin1Char('\n')) + 1, pasted + '\n') },
        { "back", text },
        { "lines pasted at the end", text + QLatin1Char('\n') + pasted },
        { "back", text },
        { "first line removed", text.mid(text.indexOf(QLatin1Char('\n')) + 1) },
        { "back", text },
        { "middle lines removed", QString(text).remove(QStringLiteral("Say it again, don't top\n\n")) },
        { "back", text },
        { "last lines removed", text.left(text.indexOf(QLatin1Char('\n'))) },
        { "back", text },
        { "every line replaced", QStringLiteral("top\ntop\ntop\ntop\ntop") },
        { "one line", QStringLiteral("cat") },
        { "empty lines", QStringLiteral("\n\n") },
        { "back", text },
    };
    for (const auto& edit : lineEdits)
        check(edit.text, edit.step);
    check(text, "APA", PhoneticAlphabet::Apa);
    check(text, "size 16", PhoneticAlphabet::Apa, 0, 0, "16");
    check(QString(), "emptied");
    check(text, "filled again");
    // Someone else wrote into the document: the next update writes it whole.
    doc().setPlainText(QStringLiteral("something else"));
    check(text, "after a foreign write");

    // A long text pasted, typed into while its lower part is still being
    // written, switched, selected and cut.
    QString longText;
    for (int i = 0; i < 400; ++i)
        longText += QStringLiteral("This is a cat, say it again %1%2")
                        .arg(i)
                        .arg(QLatin1String(i % 8 == 7 ? "\n" : " "));
    check(longText, "long text pasted");
    if (inView) {
        writer.Show(Make(longText, PhoneticAlphabet::Apa));
        EXPECT_TRUE(writer.Filling()) << "a long text is written in parts";
    }
    const QString typed = QStringLiteral("cat\n") + longText;
    check(typed, "a line typed at the start while written");
    check(typed, "long text in APA", PhoneticAlphabet::Apa);
    check(typed, "long text selected", PhoneticAlphabet::Apa, 100, 3000);
    check(longText.left(longText.size() / 2), "the lower half cut");

    // One line of thousands of words, as a pasted text without line breaks:
    // it too is written a part at a time, and ends as a fresh one; in a view
    // it is cut into its lines on screen, and every kind of edit inside it
    // ends as a fresh rendering does.
    QString oneLine;
    for (int i = 0; i < 3000; ++i)
        oneLine += QStringLiteral("cat top it %1 ").arg(i);
    auto lines = [&] {
        int n = 0;
        for (QTextBlock b = doc().begin(); b.isValid(); b = b.next())
            n += b.blockFormat().hasProperty(TranscriptDocument::kContinuesLine) ? 0 : 1;
        return n;
    };
    if (inView) {
        writer.Show(Make(oneLine));
        EXPECT_TRUE(writer.Filling()) << "one long line is written in parts";
        EXPECT_EQ(lines(), 1);
        EXPECT_LT(doc().characterCount(), oneLine.size() / 2) << "the first part is about a screen";
    }
    check(oneLine, "one long line");
    if (inView) {
        EXPECT_EQ(lines(), 1);
        EXPECT_GT(doc().blockCount(), 100) << "one paragraph per line on screen";
    }
    const int middle = int(oneLine.indexOf(QStringLiteral("top it 1500"))) + 1;
    const struct {
        const char* step;
        QString text;
        int selStart = 0, selEnd = 0;
    } oneLineEdits[] = {
        { "a letter typed in the middle", QString(oneLine).insert(middle, QLatin1Char('x')) },
        { "the letter taken back", oneLine },
        // Blanks that collapse, and edits after them further along the line.
        { "blanks typed in the middle", QString(oneLine).insert(middle, QStringLiteral("  ,  ")) },
        { "a letter typed after them", QString(oneLine).insert(middle, QStringLiteral("  ,  x")) },
        { "a letter typed far after them",
            QString(oneLine)
                .insert(middle, QStringLiteral("  ,  x"))
                .insert(middle + 3000, QLatin1Char('y')) },
        { "the blanks taken back", QString(oneLine).insert(middle + 3000 - 6, QLatin1Char('y')) },
        { "the letter far after them taken back", oneLine },
        { "a word typed at the start", QStringLiteral("top ") + oneLine },
        { "a word typed at the end", oneLine + QStringLiteral("cat") },
        { "a word cut in the middle", QString(oneLine).remove(middle, 4) },
        { "lines on screen cut in the middle", QString(oneLine).remove(middle, 3000) },
        { "a word longer than a line on screen typed in",
            QString(oneLine).insert(middle, QString(300, QLatin1Char('z')) + QLatin1Char(' ')) },
        { "a text pasted in the middle", QString(oneLine).insert(middle, oneLine.left(5000)) },
        { "selected across lines on screen", oneLine, middle, middle + 400 },
        { "selected at the start", oneLine, 0, 30 },
        { "cut short", oneLine.left(60) },
        { "long again", oneLine },
        { "a line break typed in it", QString(oneLine).insert(middle, QLatin1Char('\n')) },
        { "joined again", oneLine },
        { "a line added below the long one", oneLine + QStringLiteral("\ncat") },
        { "that line typed into", oneLine + QStringLiteral("\ncat top") },
        { "the long line typed into above it",
            QString(oneLine).insert(middle, QLatin1Char('x')) + QStringLiteral("\ncat top") },
    };
    for (const auto& edit : oneLineEdits)
        check(edit.text, edit.step, PhoneticAlphabet::Ipa, edit.selStart, edit.selEnd);
    const QString typedOn = QStringLiteral(" say it again");
    for (int n = 1; n <= typedOn.size(); ++n)
        check(oneLine + typedOn.left(n), "typed at the end, " + std::to_string(n));
    if (!inView)
        return;

    // What the learner sees is the one paragraph a fresh document shows,
    // at any width.
    for (const int width : { 420, 300 }) {
        view.resize(width, 300);
        check(oneLine, "wrapped at " + std::to_string(width));
        QTextBrowser whole;
        // As the panel: no scroll bar sideways, whose room would be the view's.
        whole.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        whole.resize(view.size());
        whole.show();
        TranscriptDocument(whole.document()).Show(Make(oneLine));
        ASSERT_EQ(whole.document()->blockCount(), 1);
        EXPECT_TRUE(view.viewport()->grab().toImage() == whole.viewport()->grab().toImage()) << width;
    }
}

} // namespace

TEST(TranscriptDocument, UpdatesToWhatAFreshOneShows)
{
    {
        SCOPED_TRACE("in place");
        UpdatesToWhatAFreshOneShows(false);
    }
    {
        SCOPED_TRACE("in a view");
        UpdatesToWhatAFreshOneShows(true);
    }
}

// A long text is rendered a part at a time as it is written: an edit, a
// selection, the other alphabet or a new width while lines are still to be
// rendered ends as a fresh view shows the text, line for line and pixel for
// pixel.
TEST(TranscriptDocument, ChangedWhileStillRendered)
{
    const auto text = [](int lines) {
        QString t;
        for (int i = 0; i < lines; ++i)
            t += QStringLiteral("This is a cat, say it again %1 don't top\n").arg(i);
        // One line shown as its lines on screen, wrapped anew at a new width.
        t.insert(t.indexOf(QLatin1Char('\n')), QStringLiteral(" cat top it").repeated(250));
        return t + QStringLiteral("much shorter");
    };
    // Longer than is rendered at once, many times over; and only a little.
    const QString longText = text(400), shortText = text(120);
    struct Step {
        const char* name;
        QString text;
        PhoneticAlphabet alphabet = PhoneticAlphabet::Ipa;
        int selStart = 0, selEnd = 0;
        int width = 420;
    };
    const Step steps[] = {
        { "a letter typed in the first line", QString(longText).insert(2, QLatin1Char('x')) },
        { "a letter typed in the last lines", QString(longText).insert(longText.size() - 20, QLatin1Char('x')) },
        { "a line break typed near the end", QString(longText).insert(longText.size() - 30, QLatin1Char('\n')) },
        { "lines cut", QString(longText).remove(100, 9000) },
        { "selected", longText, PhoneticAlphabet::Ipa, 30, 12000 },
        { "the other alphabet", longText, PhoneticAlphabet::Apa },
        { "a new width", longText, PhoneticAlphabet::Ipa, 0, 0, 300 },
        { "a letter typed in a shorter text", QString(shortText).insert(2, QLatin1Char('x')) },
        { "a shorter text selected", shortText, PhoneticAlphabet::Ipa, 30, 3000 },
    };
    const auto options = [](PhoneticAlphabet alphabet, int selStart, int selEnd) {
        TranscriptOptions o;
        o.alphabet = alphabet;
        o.selection_start = selStart;
        o.selection_end = selEnd;
        return o;
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        QTextBrowser view;
        view.resize(420, 300);
        view.show();
        auto* writer = new TranscriptDocument(&view);
        const QString& pasted = step.text.size() > 6000 ? longText : shortText;
        writer->Show(pasted.split(QLatin1Char('\n')), Ipa(), options(PhoneticAlphabet::Ipa, 0, 0));
        ASSERT_TRUE(writer->Filling());
        if (step.width != view.width()) // a new width is the one change: the lines are wrapped anew
            view.resize(step.width, 300);
        else
            writer->Show(step.text.split(QLatin1Char('\n')), step.alphabet == PhoneticAlphabet::Ipa ? Ipa() : Apa(),
                options(step.alphabet, step.selStart, step.selEnd));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !writer->Filling(); }, 60000));

        QTextBrowser fresh;
        fresh.resize(view.size());
        fresh.show();
        auto* freshWriter = new TranscriptDocument(&fresh);
        freshWriter->Show(Make(step.text, step.alphabet, step.selStart, step.selEnd));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !freshWriter->Filling(); }, 60000));
        ASSERT_EQ(Looks(*view.document(), false, true), Looks(*fresh.document(), false, true));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view, 30000));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&fresh, 30000));
        EXPECT_TRUE(view.viewport()->grab().toImage() == fresh.viewport()->grab().toImage());
    }
}

namespace {
// `lines` lines of `words` (%1 the line's number), one of them shown as its
// lines on screen.
QString LongText(const QString& words, int lines)
{
    QString t;
    for (int i = 0; i < lines; ++i)
        t += words.arg(i) + QLatin1Char('\n');
    t.insert(t.indexOf(QLatin1Char('\n')), QStringLiteral(" cat top it").repeated(250));
    return t;
}

// The second text is written where a fresh view writes it, in APA with a
// selection, and ends as the fresh view shows it.
void ExpectShownAsFresh(QTextBrowser& view, const QString& second)
{
    TranscriptOptions apa;
    apa.alphabet = PhoneticAlphabet::Apa;
    apa.selection_start = 40;
    apa.selection_end = 5000;
    QTextBrowser fresh;
    fresh.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    fresh.resize(view.size());
    fresh.show();
    auto* freshWriter = new TranscriptDocument(&fresh);
    freshWriter->Show(Make(second, PhoneticAlphabet::Apa, apa.selection_start, apa.selection_end));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !freshWriter->Filling(); }, 60000));
    ASSERT_EQ(Looks(*view.document(), false, true), Looks(*fresh.document(), false, true));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view, 30000));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&fresh, 30000));
    EXPECT_TRUE(view.viewport()->grab().toImage() == fresh.viewport()->grab().toImage());
}
} // namespace

// A view whose writer is given long texts one after another.
class SpareDocuments : public ::testing::Test {
protected:
    void SetUp() override
    {
        apa.alphabet = PhoneticAlphabet::Apa;
        apa.selection_start = 40;
        apa.selection_end = 5000;
        // The scroll bar stays, so the width does not change with the text
        // (which would wrap the long line anew in yet another document).
        view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        view.resize(420, 300);
        view.show();
        writer = new TranscriptDocument(&view);
    }
    void Show(const QString& text, const TranscriptOptions& options)
    {
        writer->Show(text.split(QLatin1Char('\n')), options.alphabet == PhoneticAlphabet::Apa ? Apa() : Ipa(),
            options);
    }
    bool Written()
    {
        return QTest::qWaitFor([&] { return !writer->Filling(); }, 60000);
    }

    TranscriptOptions ipa, apa;
    QTextBrowser view;
    TranscriptDocument* writer = nullptr;
};

// A long text written after another into the document that held it, emptied
// meanwhile, ends as a fresh view shows it: nothing of the first text, its
// formats or its paragraphs' looks is left over.
TEST_F(SpareDocuments, WritesALongTextIntoTheDocumentItEmptied)
{
    const QString second = LongText(QStringLiteral("%1 top it again, \"say\" don't"), 300);
    Show(LongText(QStringLiteral("This is a cat, say it again %1 don't top"), 400), ipa);
    ASSERT_TRUE(Written());
    const QPointer<QTextDocument> held = view.document();
    // Cut to a line, the text is shown in another document, and the one
    // that held it is emptied.
    Show(QStringLiteral("cat"), ipa);
    ASSERT_NE(view.document(), held.data());
    ASSERT_TRUE(QTest::qWaitFor([&] { return held && held->isEmpty(); }, 60000));
    Show(second, apa);
    ASSERT_TRUE(Written());
    ASSERT_EQ(view.document(), held.data());
    ExpectShownAsFresh(view, second);
}

// Before its first long texts, a shown view grows a spare document to the
// size of a long text and empties it, and another once the first is written
// into. Each long text goes into one (the second cleared and pasted at once,
// while the first text's document is still full) and ends as a fresh view
// shows it: nothing of what it was grown with is left.
TEST_F(SpareDocuments, WritesTheFirstLongTextsIntoDocumentsGrownAhead)
{
    const auto grownAhead = [&] {
        QPointer<QTextDocument> grown;
        const bool found = QTest::qWaitFor(
            [&] {
                for (QTextDocument* document : writer->findChildren<QTextDocument*>())
                    if (document != view.document() && document->characterCount() > 10000)
                        grown = document;
                return !grown.isNull();
            },
            60000);
        return found && QTest::qWaitFor([&] { return grown && grown->isEmpty(); }, 60000) ? grown
                                                                                          : QPointer<QTextDocument>();
    };
    const QPointer<QTextDocument> first = grownAhead();
    ASSERT_FALSE(first.isNull());
    Show(LongText(QStringLiteral("This is a cat, say it again %1 don't top"), 400), ipa);
    ASSERT_EQ(view.document(), first.data());
    ASSERT_TRUE(Written());
    const QPointer<QTextDocument> second = grownAhead();
    ASSERT_FALSE(second.isNull());
    ASSERT_NE(second.data(), first.data());
    const QString text = LongText(QStringLiteral("Say it again, %1 this is a cat"), 300);
    Show(QStringLiteral("cat"), ipa);
    Show(text, apa);
    ASSERT_EQ(view.document(), second.data());
    ASSERT_TRUE(Written());
    ExpectShownAsFresh(view, text);
}

// Texts cleared and others pasted at once, each longer than the last: the
// document of the text before the one just cleared (still full) is the one
// emptied by then, and the next text is written into it.
TEST_F(SpareDocuments, WritesALongTextIntoTheDocumentEmptiedTheTimeBefore)
{
    const QString third = LongText(QStringLiteral("%1 top it again, \"say\" don't"), 300);
    Show(LongText(QStringLiteral("This is a cat, say it again %1 don't top"), 150), ipa);
    ASSERT_TRUE(Written());
    const QPointer<QTextDocument> held = view.document();
    Show(QStringLiteral("cat"), ipa);
    Show(LongText(QStringLiteral("Say it again, %1 this is a cat"), 400), ipa);
    ASSERT_TRUE(Written());
    ASSERT_TRUE(QTest::qWaitFor([&] { return held && held->isEmpty(); }, 60000));
    Show(QStringLiteral("cat"), ipa);
    Show(third, apa);
    ASSERT_EQ(view.document(), held.data());
    ASSERT_TRUE(Written());
    ExpectShownAsFresh(view, third);
}
