#include "core/platform/Paths.h"
#include "core/platform/SingleInstance.h"
#include "core/platform/StopSignals.h"
#include "gui/Application.h"
#include "gui/Messages.h"
#include "gui/ProgramFolderSetup.h"
#include "gui/dialogs/AddWordDlg.h"
#include "gui/dialogs/FormAutoPlaySettings.h"
#include "gui/dialogs/FormModeType.h"
#include "gui/dialogs/FormProxy.h"
#include "gui/mainform/MainForm.h"
#include "gui/widgets/WebBrowser.h"

#include <cstdio>
#include <exception>
#include <unistd.h>

int main(int argc, char** argv)
{
    // The browsers' own scheme and shared contexts exist only if set up before
    // the application object.
    sonorith::WebBrowser::RegisterSchemes();
    sonorith::Application app(argc, argv);
    try {
        // One copy per program folder: a second start brings the running
        // copy forward and ends quietly.
        const std::string folder = sonorith::ResolveProgramFolder();
        sonorith::SingleInstance instance(folder);
        if (!instance.AcquireOrShowRunningCopy())
            return 0;
        // A first start (or one after an interrupted first start) links the
        // installed data in; without it every word and sound would be missing.
        if (!sonorith::PrepareProgramFolder(folder))
            return 1;
        // The forms live as long as the program, created in this order; the
        // first is the main window.
        MainForm = new TMainForm();
        AddWordDlg = new TAddWordDlg(MainForm);
        FormAutoPlaySettings = new TFormAutoPlaySettings(MainForm);
        FormProxy = new TFormProxy(MainForm);
        FormModeType = new TFormModeType(MainForm);
        QObject::connect(
            &instance, &sonorith::SingleInstance::showRequested, MainForm, &TMainForm::BringToFront);
        // Log-out and shut-down end the program as a close does, so nothing
        // typed is lost.
        sonorith::StopSignals stopSignals;
        QObject::connect(&stopSignals, &sonorith::StopSignals::stopRequested, MainForm,
            [] { MainForm->EndOnStopSignal(); });
        MainForm->show();
        const int code = app.exec();
        if (MainForm->IsEnding()) {
            // Everything the learner keeps was written whole before the loop
            // ended. Taking the web engine, its helper processes and the media
            // pipelines down piece by piece would keep the process for
            // seconds (tens of seconds on a busy machine) with nothing left to
            // save; the kernel frees the rest, the folder lock included.
            std::fflush(nullptr);
            ::_exit(code);
        }
        delete MainForm;
        return code;
    } catch (const std::exception& e) {
        sonorith::ShowErrorBox(nullptr, QString::fromLocal8Bit(e.what()));
    } catch (...) {
        sonorith::ShowErrorBox(nullptr, QString());
    }
    return 0;
}
