#include "gui/ProgramFolderSetup.h"

#include "core/platform/Paths.h"
#include "gui/Messages.h"

#include <QCoreApplication>
#include <QProgressDialog>

namespace sonorith {

bool PrepareProgramFolder(const std::string& folder)
{
    const std::string installed = InstalledDataFolder();
    if (installed.empty() || IsSelfContainedProgramFolder(folder) || ProgramFolderFilled(folder, installed))
        return true;

    // Linking takes well under a second on a quiet machine; a busy one shows
    // it is working rather than nothing at all.
    QProgressDialog progress(QCoreApplication::translate("Sonorith", "Preparing Sonorith's files for first use..."),
        QString(), 0, 0);
    progress.setWindowTitle(QStringLiteral("Sonorith"));
    progress.setWindowModality(Qt::ApplicationModal);
    progress.setMinimumDuration(1000);
    std::string error;
    const bool filled = FillProgramFolder(folder, installed, &error, [&progress](std::size_t done, std::size_t total) {
        progress.setMaximum(int(total));
        progress.setValue(int(done));
        QCoreApplication::processEvents();
    });
    progress.reset();
    if (filled)
        return true;
    ShowErrorBox(nullptr,
        QCoreApplication::translate("Sonorith",
            "Sonorith could not prepare its files in \"%1\":\n%2\n\nMake room on the disk (or choose another folder "
            "with SONORITH_HOME) and start Sonorith again; it goes on from where it stopped.")
            .arg(QString::fromLocal8Bit(folder.c_str()), QString::fromLocal8Bit(error.c_str())));
    return false;
}

} // namespace sonorith
