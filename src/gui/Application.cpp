#include "gui/Application.h"

#include "gui/Messages.h"

#include <QIcon>

#include <exception>

namespace sonorith {

Application::Application(int& argc, char** argv)
    : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("Sonorith"));
    setApplicationDisplayName(QStringLiteral("Sonorith"));
    // The desktop entry's name: desktops match the running windows to the
    // menu entry and its icon by it.
    setDesktopFileName(QStringLiteral("org.sonorith.Sonorith"));
    // The installed theme icon where there is one (the desktop may restyle
    // it), else the copy built into the program; every window and the tray
    // icon take it from here.
    setWindowIcon(QIcon::fromTheme(
        QStringLiteral("org.sonorith.Sonorith"), QIcon(QStringLiteral(":/icons/org.sonorith.Sonorith.svg"))));
}

bool Application::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        ShowException(e.what());
    } catch (...) {
        ShowException("");
    }
    return false;
}

void Application::ShowException(const char* message)
{
    ShowErrorBox(nullptr, QString::fromLocal8Bit(message ? message : ""));
}

} // namespace sonorith
