#include "gui/ProgramFolderSetup.h"

#include "core/platform/Paths.h"
#include "gui/Messages.h"

#include <QCoreApplication>
#include <QProgressDialog>

#include <cerrno>

namespace sonorith {

namespace {

QString Tr(const char* text) { return QCoreApplication::translate("Sonorith", text); }
QString Local(const std::string& s) { return QString::fromLocal8Bit(s.c_str()); }

// What the learner can do about a fill that failed, for the error it met:
// room helps a full disk only.
QString FillAdvice(int code)
{
    switch (code) {
    case ENOSPC:
    case EDQUOT:
        return Tr("Make room on the disk (or choose another folder with SONORITH_HOME) and start Sonorith again; "
                  "it goes on from where it stopped.");
    case EROFS:
    case EACCES:
    case EPERM:
        return Tr("Sonorith may not write there. Choose a folder it can write with SONORITH_HOME (or allow it to "
                  "write this one) and start Sonorith again; it goes on from where it stopped.");
    default:
        return Tr("Choose another folder with SONORITH_HOME (or mend the cause above) and start Sonorith again; "
                  "it goes on from where it stopped.");
    }
}

void TellInstalledDataMissing(const std::string& folder)
{
    QString places;
    for (const std::string& place : InstalledDataCandidates())
        places += "\n    " + Local(place);
    ShowErrorBox(nullptr,
        Tr("Sonorith's installed data (its words, sounds and pages) is missing. It was looked for in:%1\n\n"
           "Install Sonorith again, or put its data back in one of these folders, and start Sonorith again. "
           "Your own files in \"%2\" are kept.")
            .arg(places, Local(folder)));
}

} // namespace

bool PrepareProgramFolder(const std::string& folder)
{
    const std::string installed = InstalledDataFolder();
    // Run from a folder with a data set of its own (the build tree) the
    // program needs none installed.
    if (IsSelfContainedProgramFolder(folder) || (installed.empty() && RunsFromSelfContainedFolder()))
        return true;
    return PrepareProgramFolder(folder, installed, {});
}

bool PrepareProgramFolder(const std::string& folder, const std::string& installed, const MakeLinkFunction& makeLink)
{
    if (installed.empty()) {
        if (!HoldsOwnData(folder))
            TellInstalledDataMissing(folder);
        return true;
    }
    if (ProgramFolderFilled(folder, installed))
        return true;

    // Linking takes well under a second on a quiet machine; a busy one shows
    // it is working rather than nothing at all.
    QProgressDialog progress(Tr("Preparing Sonorith's files for first use..."), QString(), 0, 0);
    progress.setWindowTitle(QStringLiteral("Sonorith"));
    progress.setWindowModality(Qt::ApplicationModal);
    progress.setMinimumDuration(1000);
    std::string error;
    int code = 0;
    const bool filled = FillProgramFolder(
        folder, installed, &error,
        [&progress](std::size_t done, std::size_t total) {
            progress.setMaximum(int(total));
            progress.setValue(int(done));
            QCoreApplication::processEvents();
        },
        &code, makeLink);
    progress.reset();
    if (filled)
        return true;
    ShowErrorBox(nullptr,
        Tr("Sonorith could not prepare its files in \"%1\":\n%2\n\n%3")
            .arg(Local(folder), Local(error), FillAdvice(code)));
    return false;
}

} // namespace sonorith
