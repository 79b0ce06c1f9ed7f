#include "core/platform/Paths.h"
#include "gui/Application.h"
#include "gui/dialogs/AddWordDlg.h"
#include "gui/dialogs/FormAutoPlaySettings.h"
#include "gui/dialogs/FormModeType.h"
#include "gui/dialogs/FormProxy.h"
#include "gui/mainform/MainForm.h"
#include "gui/Messages.h"

#include <QFileInfo>

#include <exception>

int main(int argc, char** argv)
{
    sonorith::Application app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Sonorith"));
    QApplication::setApplicationDisplayName(QStringLiteral("Sonorith"));
    try {
        const std::string folder = sonorith::ResolveProgramFolder();
        if (!QFileInfo(QString::fromLocal8Bit(folder.c_str())).isWritable())
            sonorith::ShowErrorBox(nullptr,
                QStringLiteral("Sonorith cannot write to its folder \"%1\". Your settings, notes and recordings "
                               "will not be kept. Set SONORITH_HOME to a folder you can write to.")
                    .arg(QString::fromLocal8Bit(folder.c_str())));

        // The forms live as long as the program, created in this order; the
        // first is the main window.
        MainForm = new TMainForm();
        AddWordDlg = new TAddWordDlg(MainForm);
        FormAutoPlaySettings = new TFormAutoPlaySettings(MainForm);
        FormProxy = new TFormProxy(MainForm);
        FormModeType = new TFormModeType(MainForm);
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
