/*
 * Builds the HTML of the practice page and decodes its links. PracticePageHead gives the word
 * heading that both BuildPracticePage and AutoPlayAlertHtml start from. BuildPracticePage then
 * appends the auto-play and recognition links, the counters and at most one feedback sentence,
 * recording which one in page.feedback. Its links use hrefs such as "play_word/<word>", "add_word"
 * and "pause", which ParsePracticeAnchor maps back to a PracticeAnchorKind.
 */
#include "core/progress/PracticePage.h"

#include "core/progress/SoundAdvice.h"
#include "core/speech/Judging.h"

namespace sonorith {

namespace {

QString Html(const std::string& text)
{
    // Each byte becomes one character as Latin-1, then &, <, > and double quotes are escaped so
    // recognised or typed text cannot add markup.
    return QString::fromLatin1(text.data(), qsizetype(text.size())).toHtmlEscaped();
}

bool StartsWith(const std::string& text, const char* prefix)
{
    // rfind from position 0 only tests a match at the start, so "play_wordX" also counts as
    // starting with "play_word".
    return text.rfind(prefix, 0) == 0;
}

// A word box holding only blanks names no word either.
bool NoWord(const std::string& word)
{
    return word.find_first_not_of(" \t\r\n") == std::string::npos;
}

} // namespace

QString ColouredWordLink(const std::string& word, const char* colour)
{
    // The escaped word fills both %1 places, once in the href and once as the visible text; the
    // colour is inserted as given, so callers pass a literal such as "#ff0000".
    return QStringLiteral("<a href=\"play_word/%1\"><font color=\"%2\">%1</font></a>")
        .arg(Html(word), QLatin1String(colour));
}

QString SpeakPromptHtml()
{
    return QStringLiteral("<br><br><font color=\"#ff0000\"><b>Please speak the word above.</b></font>");
}

QString PracticePageHead(const std::string& word, const QString& transcript)
{
    // A blank word gets the sound-linking hint in place of a heading, so no play_word or add_word
    // link is built for it.
    if (NoWord(word))
        return QStringLiteral("<p align=\"center\"><font color=\"#ff0000\" style=\"font-size:10pt\"><b>"
                              "Please use sound linking rules when speaking sentences!</b></font></p>");
    return QStringLiteral(
        "<p align=\"center\"><font style=\"font-size:18pt\"><b><a href=\"play_word/%1\">%1</a> "
        "<a href=\"add_word\">+</a></b></font><br><b><font style=\"font-size:10pt\">[</font>%2"
        "<font style=\"font-size:10pt\">]</font></b></p>")
        .arg(Html(word), transcript);
}

QString AutoPlayAlertHtml(
    const std::string& word, const QString& transcript, bool recognitionActive, const std::string& said)
{
    QString html
        = PracticePageHead(word, transcript) + QStringLiteral("<a href=\"pause\">Pause Auto Play</a><br>");
    // With recognition off, what was heard is not shown, only the link that switches recognition
    // on.
    if (!recognitionActive)
        return html + QStringLiteral("<br><a href=\"enable_recognition\">Enable Speech Recognition</a>");
    if (!said.empty())
        html += QStringLiteral("<br><b>You said: <font color=\"#ff0000\">%1</font></b>").arg(Html(said));
    return html + QStringLiteral("<br><a href=\"disable_recognition\">Disable Speech Recognition</a>");
}

PracticePage BuildPracticePage(const PracticePageState& s)
{
    PracticePage page;
    QString& html = page.html;
    html = PracticePageHead(s.word, s.word_transcript);
    html += s.auto_play_running ? QStringLiteral("<a href=\"pause\">Pause Auto Play</a>")
                                : QStringLiteral("<a href=\"resume\">Resume Auto Play</a>");
    html += s.recognition_active
        ? QStringLiteral("<br><a href=\"disable_recognition\">Disable Speech Recognition</a>")
        : QStringLiteral("<br><a href=\"enable_recognition\">Enable Speech Recognition</a>");
    // The counter line links to the report and needs a word; for example right 3, target 10, wrong
    // 2 and sentences 1 give "Right #: 3/10 -- Wrong #: 2 -- Sentence #: 1".
    if (!NoWord(s.word)) {
        html += QStringLiteral("<br><b><a href=\"show_pronunciation_report\"><font color=\"#ff0000\" "
                               "style=\"font-size:9pt\"> Right #: %1/%2 -- Wrong #: %3 -- Sentence #: %4<br>"
                               "Click here to see your progress report.</font></a></b>")
                    .arg(s.right)
                    .arg(s.target)
                    .arg(s.wrong)
                    .arg(s.sentences);
    }
    // Nothing heard, a navigation word (as IsNavigationWord judges it against the word) or a newly
    // chosen word ends the page without judging; the speak prompt is added only while recognition
    // listens, otherwise feedback stays None.
    if (s.said.empty() || IsNavigationWord(s.said, s.word) || s.word_changed) {
        if (s.recognition_active) {
            html += SpeakPromptHtml();
            page.feedback = PracticeFeedback::SpeakPrompt;
        }
        return page;
    }
    const QString said = ColouredWordLink(s.said, "#ff0000");
    // Without a word there is nothing to ask for: the learner is told what
    // was heard, never to say a word the page cannot name.
    if (s.auto_play_running || NoWord(s.word)) {
        html += QStringLiteral("<br><br><b>You said: %1</b>").arg(said);
        page.feedback = PracticeFeedback::YouSaid;
        return page;
    }
    if (s.said_is_word) {
        // Mastery compares the right count with the target: right 10 with target 10 gives the
        // "Awesome job" opening, right 9 the "Great job" one.
        const bool mastered = s.right >= s.target;
        const QString opening = mastered ? QStringLiteral("Awesome job, you have mastered ")
                                         : QStringLiteral("Great job, you said ");
        // MasteredNextWord and NextWord share the sentence and differ only in the opening and the
        // feedback value.
        if (s.next) {
            html += QStringLiteral(
                "<br><br><b>%1%2. Please say \"next\" or \"%3\" to learn the next word.</b>")
                        .arg(opening, said, Html(*s.next));
            page.feedback = mastered ? PracticeFeedback::MasteredNextWord : PracticeFeedback::NextWord;
        } else {
            html += QStringLiteral(
                "<br><br><b>%1%2. This is the end of the list. Please try a new word list to "
                "practice.</b>")
                        .arg(opening, said);
            page.feedback = PracticeFeedback::EndOfList;
        }
        return page;
    }
    // Text heard but not judged the word is shown in blue, with the expected word in red; both are
    // play links.
    html += QStringLiteral(
        "<br><br><b>Sorry, you said %1 and please say %2. Click <a href=\"add_word\">+</a> to add "
        "the word. Press the Ctrl key to play the correct pronunciation.</b><br><b>You can say "
        "\"next\" to learn the next word or \"last\" to learn the previous word.</b>")
                .arg(ColouredWordLink(s.said, "#0000ff"), ColouredWordLink(s.word, "#ff0000"));
    page.feedback = PracticeFeedback::Sorry;
    return page;
}

PracticeAnchor ParsePracticeAnchor(const std::string& anchor)
{
    using K = PracticeAnchorKind;
    // Prefix tests run before the exact table; their argument is the text after the first "/" up
    // to the next one, as AnchorArgument extracts it.
    if (StartsWith(anchor, "play_word"))
        return { K::PlayWord, AnchorArgument(anchor) };
    if (StartsWith(anchor, "play_back"))
        return { K::PlayBack, {} };
    // The report link must match exactly, unlike the play prefixes.
    if (anchor == "show_pronunciation_report")
        return { K::ShowReport, {} };
    if (StartsWith(anchor, "play_sound"))
        return { K::PlaySound, AnchorArgument(anchor) };
    const struct {
        const char* text;
        K kind;
    } exact[] = { { "add_word", K::AddWord }, { "pause", K::Pause }, { "resume", K::Resume },
        { "enable_recognition", K::EnableRecognition }, { "disable_recognition", K::DisableRecognition } };
    for (const auto& e : exact) {
        if (anchor == e.text)
            return { e.kind, {} };
    }
    // Any other anchor gives Other with an empty argument.
    return { K::Other, {} };
}

} // namespace sonorith
