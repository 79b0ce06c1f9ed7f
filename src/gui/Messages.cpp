#include "gui/Messages.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QMessageBox>
#include <QPointer>

namespace sonorith {

namespace {
MessageHook g_hook = nullptr;

bool Hooked(const QString& caption, const QString& text, bool* answer)
{
    return g_hook && g_hook(MessageRecord { caption, text }, answer);
}

// Boxes show their text as it is: a text that came from a page or from the
// teacher's computer is never read as HTML, so "<img src=…>" stays letters.
QMessageBox::StandardButton Box(QWidget* parent, QMessageBox::Icon icon, const QString& caption, const QString& text,
    QMessageBox::StandardButtons buttons)
{
    QMessageBox box(icon, caption, text, buttons, parent);
    box.setTextFormat(Qt::PlainText);
    return QMessageBox::StandardButton(box.exec());
}
} // namespace

namespace {

bool WaitsForAnswer(QObject* object)
{
    auto* dialog = qobject_cast<QDialog*>(object);
    return dialog && dialog->isVisible() && dialog->windowModality() != Qt::NonModal;
}

// Closes each dialog that waits for an answer as soon as it shows: a nested
// event loop would hold the end for as long as nobody answers.
class Dismisser : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && WaitsForAnswer(watched)) {
            // After the show has run its course; rejecting inside it would
            // leave exec() to wait all the same.
            QPointer<QDialog> dialog = static_cast<QDialog*>(watched);
            QMetaObject::invokeMethod(
                dialog, [dialog] { if (dialog) dialog->reject(); }, Qt::QueuedConnection);
        }
        return false;
    }
};

} // namespace

void DismissDialogs(QObject* owner)
{
    const QString name = QStringLiteral("sonorithDialogDismisser");
    if (!owner->findChild<QObject*>(name, Qt::FindDirectChildrenOnly)) {
        auto* dismisser = new Dismisser(owner);
        dismisser->setObjectName(name);
        qApp->installEventFilter(dismisser);
    }
    for (QWidget* window : QApplication::topLevelWidgets())
        if (WaitsForAnswer(window))
            static_cast<QDialog*>(window)->reject();
}

bool RecordMessage(const QString& caption, const QString& text, bool* answer)
{
    return Hooked(caption, text, answer);
}

void SetMessageHook(MessageHook hook)
{
    g_hook = hook;
}

void ShowErrorBox(QWidget* parent, const QString& text, const QString& caption)
{
    if (Hooked(caption, text, nullptr))
        return;
    Box(parent, QMessageBox::Critical, caption, text, QMessageBox::Ok);
}

void ShowInformationBox(QWidget* parent, const QString& text, const QString& caption)
{
    if (Hooked(caption, text, nullptr))
        return;
    Box(parent, QMessageBox::Information, caption, text, QMessageBox::Ok);
}

void ShowInformationWindow(QWidget* parent, const QString& text, const QString& caption)
{
    if (Hooked(caption, text, nullptr))
        return;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        auto* open = qobject_cast<QMessageBox*>(window);
        if (open && open->isVisible() && open->windowTitle() == caption && open->text() == text
            && open->property("sonorithNoWait").toBool()) {
            open->raise();
            return;
        }
    }
    auto* box = new QMessageBox(QMessageBox::Information, caption, text, QMessageBox::Ok, parent);
    box->setTextFormat(Qt::PlainText);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::NonModal);
    box->setProperty("sonorithNoWait", true);
    box->show();
}

bool AskYesNo(QWidget* parent, const QString& text, const QString& caption)
{
    bool answer = false;
    if (Hooked(caption, text, &answer))
        return answer;
    return Box(parent, QMessageBox::Question, caption, text, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

} // namespace sonorith
