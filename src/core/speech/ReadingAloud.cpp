/*
 * Turns an editor's text and caret into where reading aloud begins, making each line break one
 * blank so that positions keep matching the editor's.
 */
#include "core/speech/ReadingAloud.h"

namespace sonorith {

ReadingPlan PlanReading(const QString& editorText, int caret)
{
    ReadingPlan plan;
    plan.caret = caret;
    const qsizetype lastBlank = editorText.lastIndexOf(QLatin1Char(' '));
    if (lastBlank >= 0 && lastBlank <= caret)
        plan.caret = 0;
    if (editorText.isEmpty())
        return plan;
    plan.read = true;
    QString t = editorText;
    for (QChar& c : t) {
        if (c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QChar::ParagraphSeparator
            || c == QChar::LineSeparator)
            c = QLatin1Char(' ');
    }
    const int c = plan.caret;
    // Example: "hello world" with caret 3 keeps its caret (the blank is at 5), and 9 <= 3 fails,
    // so text is "llo world" and start is 3. Caret 7 lies past the blank, becomes 0, and reads the
    // whole text.
    if (t.size() - 2 <= c || c <= 0) {
        plan.text = t;
        plan.start = 1;
    } else {
        // From character number c (counted from 1): the one before the caret.
        plan.text = t.mid(c - 1);
        plan.start = c;
    }
    return plan;
}

} // namespace sonorith
