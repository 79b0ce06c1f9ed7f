#include "core/platform/Paths.h"
#include "core/platform/SingleInstance.h"
#include "core/platform/StopSignals.h"
#include "gui/Application.h"
#include "gui/Messages.h"
#include "gui/dialogs/AddWordDlg.h"
#include "gui/dialogs/FormAutoPlaySettings.h"
#include "gui/dialogs/FormModeType.h"
#include "gui/dialogs/FormProxy.h"
#include "gui/mainform/MainForm.h"
#include "gui/widgets/WebBrowser.h"

#include <exception>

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
        if (!instance.Acquire()) {
            instance.AskRunningCopyToShow();
            return 0;
        }
        // A folder chosen with SONORITH_HOME starts out empty: fill it as the
        // default folder is filled on first start, or every word and sound
        // would be missing.
        if (qEnvironmentVariableIsSet("SONORITH_HOME"))
            sonorith::SeedWhenWithoutData(folder, sonorith::InstalledDataFolder());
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
        delete MainForm;
        return code;
    } catch (const std::exception& e) {
        sonorith::ShowErrorBox(nullptr, QString::fromLocal8Bit(e.what()));
    } catch (...) {
        sonorith::ShowErrorBox(nullptr, QString());
    }
    return 0;
}
