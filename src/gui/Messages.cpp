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

// The window a box stands over. While a modal window is open (the listening
// quiz) every window but its own is blocked: a box over the main window would
// lie behind the modal window, which is kept on top, while taking all input
// (or, waiting for nothing, take none), and the learner would find nothing
// that answers. Such a box stands over the modal window instead.
QWidget* BoxOwner(QWidget* parent)
{
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal)
        return parent;
    for (QWidget* w = parent; w; w = w->parentWidget())
        if (w == modal)
            return parent;
    return modal;
}

// A box over a window kept on top is kept on top too: not every window
// manager lifts a box with the window it belongs to.
void KeepAboveOwner(QMessageBox& box, QWidget* owner)
{
    if (owner && owner->window()->windowFlags().testFlag(Qt::WindowStaysOnTopHint))
        box.setWindowFlag(Qt::WindowStaysOnTopHint);
}

// Boxes show their text as it is: a text that came from a page or from the
// teacher's computer is never read as HTML, so "<img src=…>" stays letters.
QMessageBox::StandardButton Box(QWidget* parent, QMessageBox::Icon icon, const QString& caption, const QString& text,
    QMessageBox::StandardButtons buttons)
{
    QWidget* owner = BoxOwner(parent);
    QMessageBox box(icon, caption, text, buttons, owner);
    box.setTextFormat(Qt::PlainText);
    KeepAboveOwner(box, owner);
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
    QWidget* owner = BoxOwner(parent);
    auto* box = new QMessageBox(QMessageBox::Information, caption, text, QMessageBox::Ok, owner);
    box->setTextFormat(Qt::PlainText);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::NonModal);
    // After the modality: setting it gives the box its flags anew.
    KeepAboveOwner(*box, owner);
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
