#pragma once

#include <QColor>
#include <QEvent>
#include <QString>

#include <functional>

class QAction;
class QObject;
class QTabWidget;
class QToolBar;
class QToolButton;
class QWidget;

namespace sonorith {

// Gives a control the name its handlers and commands find it by.
template <class W> W* Named(W* w, const QString& name)
{
    w->setObjectName(name);
    return w;
}
template <class W> W* Named(W* w, const char* name)
{
    return Named(w, QString::fromLatin1(name));
}

// Runs `handler` whenever `watched` receives an event of `type` (after a
// resize, on a focus change...); the event goes on to `watched` as before.
void OnEvent(QObject* watched, QEvent::Type type, std::function<void()> handler);
// Removes every OnEvent hook on `root` and the objects under it. A window
// whose hooks call into it does this before its widgets are torn down, when
// hiding them still moves the focus and raises events.
void RemoveEventHooks(QObject* root);

// Keeps the pager's hidden tabs in front of its shown ones, each in the
// order the pages were added. Qt 6.4's tab bar measures its end from the
// last tab even when that tab is hidden; a current tab then slides the row
// right, leaving blank space where the first tabs were, until a tab is shown
// or hidden again.
void KeepHiddenTabsFirst(QTabWidget* pages);

// The colour of a control's text (labels, buttons, edits); an invalid colour changes nothing.
void SetFontColor(QWidget* w, const QColor& color);

// A tool button with its name, caption and hint.
QToolButton* NamedToolButton(QWidget* parent, const char* name, const QString& caption, const QString& hint);

// The action of `bar` that holds `widget`, to insert before it; null (the
// bar's end) when the bar does not hold it.
QAction* ToolBarActionOf(const QToolBar* bar, const QWidget* widget);

// The hour-glass while a handler runs; every way out restores the cursor.
class WaitCursor {
public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

} // namespace sonorith
