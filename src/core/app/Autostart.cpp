#include "core/app/Autostart.h"

#include "core/platform/Paths.h"
#include "core/platform/TextFile.h"

#include <QDir>
#include <QStandardPaths>

namespace sonorith {

std::string AutostartFolder()
{
    // Honours $XDG_CONFIG_HOME, and falls back to ~/.config.
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return (config + QStringLiteral("/autostart")).toLocal8Bit().toStdString();
}

std::string QuoteExecArgument(const std::string& path)
{
    // Inside the quotes '"', '`', '$' and '\' take a backslash; the value as a
    // whole is a string, whose own escaping doubles every backslash again. A
    // '%' would start a field code.
    std::string quoted = "\"";
    for (char c : path) {
        switch (c) {
        case '"':
        case '`':
        case '$':
            quoted += "\\\\";
            quoted += c;
            break;
        case '\\':
            quoted += "\\\\\\\\";
            break;
        case '%':
            quoted += "%%";
            break;
        default:
            quoted += c;
        }
    }
    return quoted + "\"";
}

std::string AutostartEntry(const std::string& programPath, const std::string& programFolder, bool enabled)
{
    // The folder goes with the program: a copy started with the desktop
    // opens the learners' folder it was set from, whatever its defaults.
    const std::string exec = programFolder.empty()
        ? QuoteExecArgument(programPath)
        : "env " + QuoteExecArgument("SONORITH_HOME=" + programFolder) + " " + QuoteExecArgument(programPath);
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Name=Sonorith\n"
           "Comment=English pronunciation trainer\n"
           "Exec="
        + exec + "\n" + "Hidden=" + (enabled ? "false" : "true") + "\n";
}

bool WriteAutostartEntry(const std::string& programPath, const std::string& programFolder, bool enabled)
{
    if ((programPath + programFolder).find_first_of("\r\n") != std::string::npos)
        return false;
    const std::string folder = AutostartFolder();
    if (!QDir().mkpath(QString::fromLocal8Bit(folder.c_str())))
        return false;
    const std::string path = JoinPath(folder, "sonorith.desktop");
    const std::string entry = AutostartEntry(programPath, programFolder, enabled);
    // Written at every log-in, and a write waits for the disk: an entry that
    // is already as it should be is left alone.
    std::string current;
    if (ReadFileBytes(path, current) && current == entry)
        return true;
    return WriteFileAtomic(path, entry);
}

} // namespace sonorith
