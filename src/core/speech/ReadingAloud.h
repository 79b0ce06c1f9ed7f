#pragma once

#include <QString>

namespace sonorith {

// What reading an editor's text aloud starts with.
struct ReadingPlan {
    bool read = false; // false: the text is empty
    int caret = 0; // where the editor's caret goes first
    QString text; // what to speak
    int start = 1; // 1-based place of `text` in the editor's text
};

// Reads from the caret: a caret after the text's last blank starts again
// from the beginning, and a caret within the last two characters reads the
// whole text. Line breaks become blanks, so the words of two lines stay
// apart and every position still matches the editor's.
ReadingPlan PlanReading(const QString& editorText, int caret);

} // namespace sonorith
