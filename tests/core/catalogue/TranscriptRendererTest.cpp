// Rendering a typed text again after each edit: whatever the edit, the
// result is the transcript a fresh rendering of the whole text gives.
#include "core/catalogue/TranscriptRenderer.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using namespace sonorith;

namespace {

TranscriptionMap IpaMap()
{
    return { { "say", "seI" }, { "it", "It" }, { "much", "mQtF" }, { "shorter", "FC:tE" }, { "the", "TE" },
        { "cat", "kAt" }, { "a", "E" }, { "top", "tBp" }, { "car", "kB:" }, { "go", "gEJ" },
        { "about", "E\"baJt" }, { "don't", "dEJnt" } };
}

TranscriptionMap ApaMap()
{
    return { { "cat", "k)t" }, { "top", "tGp" }, { "use", "y5z" }, { "it", "4t" }, { "say", "s(" } };
}

struct Step {
    std::string name;
    QString text;
    PhoneticAlphabet alphabet = PhoneticAlphabet::Ipa;
    int selection_start = 0;
    int selection_end = 0;
    QString size = QStringLiteral("12");
};

// The text as the learner edits it, in steps that each touch the lines in
// another way. Lines ending in an open group carry their words into the next
// line's word link, so an edit of one line may change the next.
std::vector<Step> Edits()
{
    const QString base = QStringLiteral("say it about the cat\ngo top\n\nzzz much shorter, car\n"
                                        "a cat don't go\nthe top");
    std::vector<Step> steps;
    for (int n = 0; n <= base.size(); ++n)
        steps.push_back({ "typed " + std::to_string(n), base.left(n) });
    for (int n = 0; n < base.size(); n += 2) {
        QString cut = base;
        cut.remove(n, 3);
        steps.push_back({ "cut at " + std::to_string(n), cut });
        steps.push_back({ "back to whole after cut at " + std::to_string(n), base });
    }
    // The word carried out of the first line changes the second line's link.
    steps.push_back({ "last word of a line changed", QString(base).replace(QStringLiteral("the cat\n"),
                                                                  QStringLiteral("the top\n")) });
    steps.push_back({ "last word of a line unknown", QString(base).replace(QStringLiteral("the cat\n"),
                                                                  QStringLiteral("the qqq\n")) });
    steps.push_back({ "lines pasted in the middle",
        QString(base).insert(base.indexOf(QLatin1Char('\n')) + 1, QStringLiteral("much about it\nsay\n")) });
    steps.push_back({ "lines pasted at the start", QStringLiteral("top car\ncat\n") + base });
    steps.push_back({ "lines pasted at the end", base + QStringLiteral("\nit go\nsay the") });
    steps.push_back({ "first lines removed", base.mid(base.indexOf(QStringLiteral("zzz"))) });
    steps.push_back({ "whole again", base });
    steps.push_back({ "lines joined", QString(base).replace(QStringLiteral("top\n\nzzz"), QStringLiteral("top zzz")) });
    steps.push_back({ "a line split", QString(base).replace(QStringLiteral("much shorter"), QStringLiteral("much\nshorter")) });
    for (int n = 0; n < base.size(); n += 5)
        steps.push_back({ "selected at " + std::to_string(n), base, PhoneticAlphabet::Ipa, n, n + 9 });
    steps.push_back({ "selection gone", base });
    steps.push_back({ "APA", base, PhoneticAlphabet::Apa });
    steps.push_back({ "APA typed on", base + QStringLiteral(" use it"), PhoneticAlphabet::Apa });
    steps.push_back({ "IPA again", base + QStringLiteral(" use it") });
    steps.push_back({ "size 16", base, PhoneticAlphabet::Ipa, 0, 0, QStringLiteral("16") });
    steps.push_back({ "emptied", QString() });
    steps.push_back({ "filled again", base });
    return steps;
}

} // namespace

TEST(TranscriptRenderer, EveryEditRendersAsAFreshRendering)
{
    // Rendered whole, and in parts of a few characters: every other step
    // then leaves its last lines pending when the next edit comes.
    const TranscriptionMap ipa = IpaMap(), apa = ApaMap();
    for (const qsizetype budget : { TranscriptRenderer::kWhole, qsizetype(12) }) {
        TranscriptRenderer renderer;
        int pending = 0;
        for (const Step& step : Edits()) {
            TranscriptOptions o;
            o.alphabet = step.alphabet;
            o.selection_start = step.selection_start;
            o.selection_end = step.selection_end;
            o.size_text = step.size;
            const QStringList lines = step.text.isEmpty() ? QStringList() : step.text.split(QLatin1Char('\n'));
            const TranscriptionMap& map = step.alphabet == PhoneticAlphabet::Apa ? apa : ipa;
            const Transcript* got = &renderer.Render(lines, map, o, budget);
            const Transcript fresh = RenderTranscriptRuns(lines, map, o);
            ASSERT_EQ(got->point_size, fresh.point_size) << step.name;
            ASSERT_EQ(got->lines.size(), fresh.lines.size()) << step.name;
            if (renderer.Pending() && ++pending % 2 == 0) {
                const std::size_t rendered = renderer.Rendered();
                ASSERT_GT(rendered, 0u) << step.name;
                ASSERT_EQ(std::vector(got->lines.begin(), got->lines.begin() + std::ptrdiff_t(rendered)),
                    std::vector(fresh.lines.begin(), fresh.lines.begin() + std::ptrdiff_t(rendered)))
                    << step.name;
                continue;
            }
            while (renderer.Pending()) {
                const std::size_t before = renderer.Rendered();
                got = &renderer.RenderMore(budget);
                ASSERT_GT(renderer.Rendered(), before) << step.name;
            }
            ASSERT_EQ(TranscriptToHtml(*got).toStdString(), TranscriptToHtml(fresh).toStdString()) << step.name;
        }
        if (budget != TranscriptRenderer::kWhole) {
            EXPECT_GT(pending, 10) << "edits left lines pending";
        }
    }
}

TEST(TranscriptRenderer, AMapFilledInPlaceIsRenderedAgain)
{
    // The symbol data arrive after the first rendering, into the same map.
    TranscriptionMap map;
    TranscriptRenderer renderer;
    const QStringList lines = { QStringLiteral("say it"), QStringLiteral("the cat") };
    const TranscriptOptions o;
    renderer.Render(lines, map, o);
    map = IpaMap();
    EXPECT_EQ(TranscriptToHtml(renderer.Render(lines, map, o)).toStdString(), RenderTranscriptHtml(lines, map, o).toStdString());
}

TEST(TranscriptRenderer, EditsInsideOneLongLineRenderAsAFreshRendering)
{
    // A line of hundreds of words is rendered again only around an edit:
    // whatever the edit, and wherever in the line, the result is the fresh
    // rendering's. Joined words, punctuation, "don't" and unknown words
    // (each of its own, so the line is taken up again at many places) mix.
    QString line;
    for (int i = 0; i < 120; ++i)
        line += QStringLiteral("say it about the cat zzz%1 go top, much shorter car don't a %1x ").arg(i);
    const int size = int(line.size());
    std::vector<Step> steps = { { "the long line", line } };
    for (int n = 0; n < size; n += size / 23) {
        const std::string at = " at " + std::to_string(n);
        steps.push_back({ "a letter typed" + at, QString(line).insert(n, QLatin1Char('a')) });
        steps.push_back({ "a space typed" + at, QString(line).insert(n, QLatin1Char(' ')) });
        steps.push_back({ "a comma typed" + at, QString(line).insert(n, QLatin1Char(',')) });
        steps.push_back({ "an apostrophe typed" + at, QString(line).insert(n, QLatin1Char('\'')) });
        steps.push_back({ "a joining word typed" + at, QString(line).insert(n, QStringLiteral(" about ")) });
        steps.push_back({ "back" + at, line });
        steps.push_back({ "cut" + at, QString(line).remove(n, 5) });
        steps.push_back({ "much cut" + at, QString(line).remove(n, 700) });
        steps.push_back({ "selected" + at, line, PhoneticAlphabet::Ipa, n, n + 40 });
        steps.push_back({ "selected on" + at, line, PhoneticAlphabet::Ipa, n + 20, n + 300 });
        steps.push_back({ "back" + at, line });
    }
    // Typed letter by letter at the end: a word there may grow into another.
    const QString typed = QStringLiteral(" Good night, say it again tomorrow about noon and go");
    for (int n = 1; n <= typed.size(); ++n)
        steps.push_back({ "typed at the end, " + std::to_string(n), line + typed.left(n) });
    steps.push_back({ "a line above carrying words into it", QStringLiteral("say it about\n") + line });
    steps.push_back({ "typed into it below that line", QStringLiteral("say it about\n") + QString(line).insert(300, QLatin1Char('a')) });
    steps.push_back({ "cut in two", QString(line).insert(size / 2, QLatin1Char('\n')) });
    steps.push_back({ "typed into its second half", QString(line).insert(size / 2, QLatin1Char('\n')).insert(size - 50, QLatin1Char('a')) });
    steps.push_back({ "joined", line });
    steps.push_back({ "APA", line, PhoneticAlphabet::Apa });
    steps.push_back({ "APA typed into", QString(line).insert(size / 3, QStringLiteral("use it ")), PhoneticAlphabet::Apa });

    // The line's runs are changed in place, unless someone still holds the
    // rendering before (as the panel does while it shows it: every third
    // step here), which then stays as it was. Either way the renderer gives
    // back the rendering before exactly, with the edit it made in place.
    const TranscriptionMap ipa = IpaMap(), apa = ApaMap();
    TranscriptRenderer renderer;
    std::vector<TranscriptLine> last;
    const Transcript* lastGot = nullptr;
    int inPlace = 0;
    for (std::size_t s = 0; s < steps.size(); ++s) {
        const Step& step = steps[s];
        TranscriptOptions o;
        o.alphabet = step.alphabet;
        o.selection_start = step.selection_start;
        o.selection_end = step.selection_end;
        const QStringList lines = step.text.split(QLatin1Char('\n'));
        const TranscriptionMap& map = step.alphabet == PhoneticAlphabet::Apa ? apa : ipa;
        std::optional<Transcript> held;
        if (s % 3 == 0 && lastGot)
            held = *lastGot;
        const Transcript& got = renderer.Render(lines, map, o);
        lastGot = &got;
        const Transcript fresh = RenderTranscriptRuns(lines, map, o);
        ASSERT_EQ(got.lines, fresh.lines) << step.name;
        if (held) {
            EXPECT_EQ(held->lines, last) << step.name << ": a rendering held elsewhere changed";
            EXPECT_FALSE(renderer.LastEdit()) << step.name;
        }

        std::vector<TranscriptLine> previous = renderer.TakePrevious();
        if (const auto& edit = renderer.LastEdit()) {
            ++inPlace;
            ASSERT_LT(edit->was, previous.size()) << step.name;
            EXPECT_TRUE(previous[edit->was].isEmpty()) << step.name;
            const TranscriptLine& now = got.lines[edit->line];
            previous[edit->was]
                = now.mid(0, edit->first) + edit->removed + now.mid(edit->first + edit->added);
        }
        // Another alphabet starts afresh: the lines before are not kept.
        const bool afresh = s > 0 && step.alphabet != steps[s - 1].alphabet;
        ASSERT_EQ(previous, afresh ? std::vector<TranscriptLine>() : last) << step.name;
        last = fresh.lines;
    }
    EXPECT_GT(inPlace, int(steps.size()) / 2);
}
