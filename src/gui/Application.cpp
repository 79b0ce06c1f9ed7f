#include "gui/Application.h"

#include "gui/Messages.h"

#include <exception>

namespace sonorith {

Application::Application(int& argc, char** argv)
    : QApplication(argc, argv)
{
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
