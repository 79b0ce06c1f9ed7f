#include "core/progress/PracticePage.h"

#include "core/platform/TextFile.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using namespace sonorith;

namespace {

std::string Golden(const std::string& name)
{
    std::string bytes;
    EXPECT_TRUE(ReadFileBytes(test::Fixture("progress/practice/" + name + ".html"), bytes)) << name;
    return bytes;
}

PracticePageState Ship()
{
    PracticePageState s;
    s.word = "ship";
    s.word_transcript = QStringLiteral("TRANSCRIPT");
    s.recognition_active = true;
    s.right = 3;
    s.wrong = 1;
    s.sentences = 2;
    return s;
}

} // namespace

TEST(PracticePage, GoldenHtmlPerFeedbackCase)
{
    const struct {
        const char* golden;
        PracticeFeedback feedback;
        std::function<void(PracticePageState&)> given;
    } cases[] = {
        { "a-speak-prompt", PracticeFeedback::SpeakPrompt, [](PracticePageState& s) { s.said = "next"; } },
        { "a-speak-prompt", PracticeFeedback::SpeakPrompt,
            [](PracticePageState& s) {
                s.said = "ship";
                s.word_changed = true;
            } },
        { "a-recognition-off", PracticeFeedback::None,
            [](PracticePageState& s) { s.recognition_active = false; } },
        { "b-auto-play", PracticeFeedback::YouSaid,
            [](PracticePageState& s) {
                s.said = "sheep";
                s.auto_play_running = true;
            } },
        { "c-next-word", PracticeFeedback::NextWord,
            [](PracticePageState& s) {
                s.said = "ship";
                s.said_is_word = true;
                s.next = "sheep";
            } },
        { "d-mastered-end", PracticeFeedback::EndOfList,
            [](PracticePageState& s) {
                s.said = "ship";
                s.said_is_word = true;
                s.target = 3;
            } },
        { "e-sorry-escaped", PracticeFeedback::Sorry, [](PracticePageState& s) { s.said = "<b>sh&p\""; } },
        // With no word to name, what was heard is told and nothing is asked for.
        { "empty-word", PracticeFeedback::YouSaid,
            [](PracticePageState& s) {
                s.word.clear();
                s.said = "two words";
            } },
        { "empty-word", PracticeFeedback::YouSaid,
            [](PracticePageState& s) {
                s.word = " \t";
                s.said = "two words";
            } },
    };
    for (const auto& c : cases) {
        PracticePageState state = Ship();
        c.given(state);
        const PracticePage page = BuildPracticePage(state);
        std::string expected = Golden(c.golden);
        // The mastered case shows the target it was built with.
        if (state.target != 10)
            expected.replace(expected.find("3/10"), 4, "3/" + std::to_string(state.target));
        EXPECT_EQ(page.html.toStdString(), expected) << c.golden;
        EXPECT_EQ(page.feedback, c.feedback) << c.golden;
    }
    PracticePageState mastered = Ship();
    mastered.said = "ship";
    mastered.said_is_word = true;
    mastered.right = 10;
    mastered.next = "sheep";
    EXPECT_EQ(BuildPracticePage(mastered).feedback, PracticeFeedback::MasteredNextWord);
}

TEST(PracticePage, AnchorsOfThePage)
{
    using K = PracticeAnchorKind;
    const struct {
        const char* anchor;
        K kind;
        const char* argument;
    } cases[] = {
        { "play_word/ship/", K::PlayWord, "ship" },
        { "play_word/two words", K::PlayWord, "two words" }, // no closing "/": the whole rest
        { "play_back/x/", K::PlayBack, "" },
        { "show_pronunciation_report", K::ShowReport, "" },
        { "play_sound/long_a_sound/", K::PlaySound, "long_a_sound" },
        { "add_word", K::AddWord, "" },
        { "pause", K::Pause, "" },
        { "resume", K::Resume, "" },
        { "enable_recognition", K::EnableRecognition, "" },
        { "disable_recognition", K::DisableRecognition, "" },
        { "pause2", K::Other, "" },
    };
    for (const auto& c : cases) {
        const PracticeAnchor a = ParsePracticeAnchor(c.anchor);
        EXPECT_EQ(a.kind, c.kind) << c.anchor;
        EXPECT_EQ(a.argument, c.argument) << c.anchor;
    }
}

// The page automatic playing shows for each word it plays.
TEST(PracticePage, AutoPlayAlertPerRecognitionState)
{
    const QString head = PracticePageHead("ship", QStringLiteral("TRANSCRIPT"));
    const QString pause = QStringLiteral("<a href=\"pause\">Pause Auto Play</a><br>");
    const struct {
        const char* name;
        bool active;
        const char* said;
        QString tail;
    } cases[] = {
        { "recognition off", false, "sheep",
            QStringLiteral("<br><a href=\"enable_recognition\">Enable Speech Recognition</a>") },
        { "on, nothing heard", true, "",
            QStringLiteral("<br><a href=\"disable_recognition\">Disable Speech Recognition</a>") },
        { "on, heard text escaped", true, "<i>sheep</i>",
            QStringLiteral("<br><b>You said: <font color=\"#ff0000\">&lt;i&gt;sheep&lt;/i&gt;</font></b>"
                           "<br><a href=\"disable_recognition\">Disable Speech Recognition</a>") },
    };
    for (const auto& c : cases)
        EXPECT_EQ(
            AutoPlayAlertHtml("ship", QStringLiteral("TRANSCRIPT"), c.active, c.said), head + pause + c.tail)
            << c.name;
}
