#pragma once

#include <QApplication>

namespace sonorith {

// The application object. An exception that escapes an event handler is
// shown in a box captioned "Error" and the program goes on, instead of
// unwinding through Qt's event loop (which would end the process).
class Application : public QApplication {
    Q_OBJECT
public:
    Application(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;

    // Shows an exception's message the way the program reports unexpected errors.
    static void ShowException(const char* message);
};

} // namespace sonorith
