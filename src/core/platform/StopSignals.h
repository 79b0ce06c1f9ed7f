#pragma once

#include <QObject>

class QSocketNotifier;

namespace sonorith {

// Turns the signals that ask a desktop program to end (SIGTERM at log-out or
// shut-down, SIGHUP when its terminal goes, SIGINT from Ctrl+C) into a Qt
// signal on the thread that made this object, so the program can end the way
// a close does and keep what the learner typed. The handler itself only
// writes a byte to a pipe; everything else runs in the event loop.
//
// One object per process: a second one leaves the first in charge.
class StopSignals : public QObject {
    Q_OBJECT
public:
    explicit StopSignals(QObject* parent = nullptr);
    ~StopSignals() override;

    // False when the handlers could not be installed (then the signals keep
    // their default action).
    bool IsWatching() const { return m_notifier != nullptr; }

signals:
    void stopRequested(int signalNumber);

private:
    void OnReadable();

    QSocketNotifier* m_notifier = nullptr;
};

} // namespace sonorith
