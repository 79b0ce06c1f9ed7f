/*
 * Captures spontaneous mouse, wheel and key events arriving at the program's top-level windows
 * through an application-wide event filter, and replays a macro file by posting rebuilt events on
 * a single-shot timer. Record, Stop and Play share m_recording and m_playing, and Record and Play
 * refuse to start while either mode is on. Stop ends whichever mode is running and writes the file
 * only for a recording. Each stored event carries the delay since the previous one, its window's
 * object name or class name, and window-relative coordinates, so playback finds the window again
 * by name and maps the point back to the screen.
 */
#include "gui/widgets/MacroRecorder.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>

using sonorith::MacroEvent;
using Kind = MacroEvent::Kind;

namespace {

// What a key may type into a macro: the file keeps a few characters only.
constexpr int kMaxTypedBytes = 64;

// The input events a macro holds, each with its kind in the file.
constexpr std::pair<QEvent::Type, Kind> kEventKinds[] = {
    { QEvent::MouseButtonPress, Kind::MousePress },
    { QEvent::MouseButtonRelease, Kind::MouseRelease },
    { QEvent::MouseButtonDblClick, Kind::MouseDoubleClick },
    { QEvent::MouseMove, Kind::MouseMove },
    { QEvent::Wheel, Kind::Wheel },
    { QEvent::KeyPress, Kind::KeyPress },
    { QEvent::KeyRelease, Kind::KeyRelease },
};

// Linear lookup in kEventKinds. It returns false, leaving kind untouched, for any event type a
// macro does not keep.
bool ToKind(QEvent::Type type, MacroEvent::Kind& kind)
{
    for (const auto& [t, k] : kEventKinds) {
        if (t == type) {
            kind = k;
            return true;
        }
    }
    return false;
}

// Reverse lookup in the same table. It returns QEvent::None for a kind that is not listed.
QEvent::Type ToType(MacroEvent::Kind kind)
{
    for (const auto& [t, k] : kEventKinds) {
        if (k == kind)
            return t;
    }
    return QEvent::None;
}

} // namespace

MacroRecorder::MacroRecorder(QObject* parent)
    : QObject(parent)
    , m_timer(new QTimer(this))
{
    setObjectName(QStringLiteral("MacroRecorder1"));
    // The timer is single-shot because PlayNext arms it again with each event's own delay.
    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, &MacroRecorder::PlayNext);
}

MacroRecorder::~MacroRecorder()
{
    // The application-wide filter is removed only when a recording is still on and the application
    // object still exists.
    if (m_recording && qApp)
        qApp->removeEventFilter(this);
}

void MacroRecorder::Record()
{
    if (m_recording || m_playing)
        return;
    // Each recording starts with an empty list and a fresh clock, so the first event's delay
    // counts from this call.
    m_events.clear();
    m_recording = true;
    m_clock.start();
    qApp->installEventFilter(this);
}

bool MacroRecorder::Stop(std::string* error)
{
    if (m_playing) {
        m_timer->stop();
        m_playing = false;
        emit playbackFinished();
    }
    if (!m_recording)
        return true;
    m_recording = false;
    qApp->removeEventFilter(this);
    // The events stay in m_events after the file is written and remain readable through Events().
    return sonorith::SaveMacroFile(m_file_name, m_events, error);
}

bool MacroRecorder::Play(std::string* error)
{
    if (m_recording || m_playing)
        return false;
    // A failed load returns before m_events is touched, so the previous events remain.
    sonorith::MacroParseResult macro = sonorith::LoadMacroFile(m_file_name);
    if (!macro.ok) {
        if (error)
            *error = macro.error;
        return false;
    }
    m_events = std::move(macro.events);
    m_next = 0;
    m_playing = true;
    // The first event waits its own delay. An empty macro starts the timer at 0, and PlayNext then
    // ends playback at once and emits playbackFinished.
    m_timer->start(m_events.empty() ? 0 : int(m_events.front().delay_ms));
    return true;
}

// Matches a QWindow back to the top-level widget that owns it. Windows with no such widget give
// null.
QWidget* MacroRecorder::WindowWidget(const QWindow* window)
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->windowHandle() == window)
            return w;
    }
    return nullptr;
}

QString MacroRecorder::WindowName(const QWidget* window)
{
    // An unnamed window falls back to its class name, so playback cannot tell apart two unnamed
    // windows of the same class.
    return window->objectName().isEmpty() ? QString::fromLatin1(window->metaObject()->className())
                                          : window->objectName();
}

bool MacroRecorder::eventFilter(QObject* watched, QEvent* event)
{
    MacroEvent::Kind kind;
    // Input reaches a window first; what the window hands on to its
    // controls is not recorded again. Events the player sends are not spontaneous.
    if (!m_recording || !event->spontaneous() || !watched->isWindowType() || !ToKind(event->type(), kind))
        return QObject::eventFilter(watched, event);
    const QWidget* window = WindowWidget(static_cast<QWindow*>(watched));
    // Input is passed on but not recorded once kMaxMacroEvents is reached, or when the window has
    // no top-level widget.
    if (!window || m_events.size() >= sonorith::kMaxMacroEvents)
        return QObject::eventFilter(watched, event);

    MacroEvent e;
    e.kind = kind;
    // restart both reads and resets the clock, giving the gap since the previous event, capped at
    // kMaxMacroDelayMs. For example, events 120 ms and 450 ms after Record are stored with delays
    // 120 and 330.
    e.delay_ms = std::min<qint64>(m_clock.restart(), sonorith::kMaxMacroDelayMs);
    e.window = WindowName(window).toStdString();
    if (auto* mouse = dynamic_cast<QMouseEvent*>(event)) {
        const QPoint p = mouse->position().toPoint();
        e.x = p.x();
        e.y = p.y();
        e.button = int(mouse->button());
        e.buttons = int(mouse->buttons());
        e.modifiers = int(mouse->modifiers());
    } else if (auto* wheel = dynamic_cast<QWheelEvent*>(event)) {
        const QPoint p = wheel->position().toPoint();
        e.x = p.x();
        e.y = p.y();
        e.wheel_x = wheel->angleDelta().x();
        e.wheel_y = wheel->angleDelta().y();
        e.buttons = int(wheel->buttons());
        e.modifiers = int(wheel->modifiers());
    } else if (auto* key = dynamic_cast<QKeyEvent*>(event)) {
        // Clearing the top bit keeps the stored key code non-negative.
        e.key = key->key() & 0x7fffffff;
        e.modifiers = int(key->modifiers());
        e.autorepeat = key->isAutoRepeat();
        e.text = key->text().toUtf8().left(kMaxTypedBytes).toStdString();
    }
    m_events.push_back(std::move(e));
    // The event is never consumed, so recording does not change how the program reacts to it.
    return QObject::eventFilter(watched, event);
}

// Delivers the next event, then either ends playback after the last one or arms the timer with the
// following event's delay. A timeout arriving after Stop does nothing.
void MacroRecorder::PlayNext()
{
    if (!m_playing)
        return;
    if (m_next < m_events.size())
        Deliver(m_events[m_next++]);
    if (m_next >= m_events.size()) {
        m_playing = false;
        emit playbackFinished();
        return;
    }
    m_timer->start(int(m_events[m_next].delay_ms));
}

void MacroRecorder::Deliver(const MacroEvent& e)
{
    // Posted, not sent: an event that opens a modal dialog must not hold the
    // player inside it. The program's own windows only, and only while they are open; an open
    // pop-up of that name is preferred to a hidden window of the same name.
    const QString name = QString::fromStdString(e.window);
    QWidget* target = nullptr;
    if (QWidget* popup = QApplication::activePopupWidget(); popup && WindowName(popup) == name)
        target = popup;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!target && w->isVisible() && WindowName(w) == name)
            target = w;
    }
    QWindow* window = target ? target->windowHandle() : nullptr;
    if (!window)
        return;

    // The stored point is window-relative, so the global point is recomputed from the window's
    // current position at play time.
    const QPointF local(e.x, e.y);
    const QPointF global = window->mapToGlobal(local.toPoint());
    const auto modifiers = Qt::KeyboardModifiers(e.modifiers);
    const QEvent::Type type = ToType(e.kind);
    switch (e.kind) {
    case Kind::MousePress:
    case Kind::MouseRelease:
    case Kind::MouseDoubleClick:
    case Kind::MouseMove:
        // Qt's event queue takes ownership of each posted event and deletes it after delivery.
        QCoreApplication::postEvent(window,
            new QMouseEvent(type, local, local, global, Qt::MouseButton(e.button),
                Qt::MouseButtons(e.buttons), modifiers));
        break;
    case Kind::Wheel: {
        // The pixel delta is left empty, since only the angle delta was recorded.
        QCoreApplication::postEvent(window,
            new QWheelEvent(local, global, QPoint(), QPoint(e.wheel_x, e.wheel_y),
                Qt::MouseButtons(e.buttons), modifiers, Qt::NoScrollPhase, false));
        break;
    }
    case Kind::KeyPress:
    case Kind::KeyRelease: {
        QCoreApplication::postEvent(window,
            new QKeyEvent(type, e.key, modifiers, QString::fromUtf8(e.text.data(), qsizetype(e.text.size())),
                e.autorepeat));
        break;
    }
    }
}
