#pragma once

#include <QString>

class QObject;
class QWidget;

namespace sonorith {

// The program's standard boxes: errors captioned "Error" (unless a box has a
// caption of its own), notices and questions captioned "Information" (No
// leaves everything as it was).
void ShowErrorBox(QWidget* parent, const QString& text, const QString& caption = QStringLiteral("Error"));
void ShowInformationBox(QWidget* parent, const QString& text, const QString& caption = QStringLiteral("Information"));
// An "Information" box that does not wait for its OK: the caller goes on at
// once (the teacher's next command runs while the learner reads it). A box
// with the same caption and text still open is brought forward instead of
// being opened twice.
void ShowInformationWindow(QWidget* parent, const QString& text, const QString& caption = QStringLiteral("Information"));
bool AskYesNo(QWidget* parent, const QString& text, const QString& caption = QStringLiteral("Information"));

// For a program that must end now (a stop signal): from here on, for as
// long as `owner` lives, no box or dialog waits for an answer. The open ones
// close as by Escape, and one opened later closes as soon as it shows.
void DismissDialogs(QObject* owner);

// Tests (and headless runs) replace the modal boxes by a recorder, so a test
// can check what the learner would have been told without a window blocking.
struct MessageRecord {
    QString caption;
    QString text;
};
using MessageHook = bool (*)(const MessageRecord& message, bool* answer);
void SetMessageHook(MessageHook hook);
// Hands a message of the program's own message windows to the hook; true
// when the hook took it (the window is then not shown).
bool RecordMessage(const QString& caption, const QString& text, bool* answer = nullptr);

} // namespace sonorith
