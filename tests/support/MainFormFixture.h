#pragma once

#include "gui/dialogs/FormLogin.h"
#include "gui/dialogs/FormProxy.h"
#include "gui/mainform/MainForm.h"
#include "gui/Messages.h"
#include "gui/widgets/WebBrowser.h"
#include "support/MessageBoxes.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

// A main window over a fresh program folder, with the message boxes
// recorded (and questions answered Yes) instead of shown.
class MainFormTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The exercise every learner gets a private copy of at log-in.
        folder.write("Defaults/version", "1.0\n");
        folder.write("Defaults/Silents/SilentB.idx", "{b}debt.wav\r\nlam{b}.wav\r\n");
        // Log-ins write the autostart entry: into the test's folder, never
        // the real configuration of whoever runs the tests.
        m_oldConfigHome = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(folder.file("xdg-config")));
        sonorith::test::RecordBoxes(true);
    }

    void TearDown() override
    {
        form.reset();
        LetDialogsRunAgain();
        FormProxy = nullptr;
        // A log-in gave the browsers the learner's profile in this folder.
        sonorith::WebBrowser::SetProfileFolder(std::string());
        sonorith::SetMessageHook(nullptr);
        if (m_oldConfigHome.isNull())
            qunsetenv("XDG_CONFIG_HOME");
        else
            qputenv("XDG_CONFIG_HOME", m_oldConfigHome);
    }

    // A close that ended the program asked every event loop to quit; the
    // application loop runs once so that the next dialogs (the next test's,
    // or the next log-in's) can run.
    static void LetDialogsRunAgain()
    {
        QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
        QCoreApplication::exec();
    }

    TMainForm& Make()
    {
        form = std::make_unique<TMainForm>();
        FormProxy = new TFormProxy(form.get());
        return *form;
    }

    // Runs `act` on the start-up dialog once the next activation shows it.
    static void WithLoginDialog(std::function<void(TFormLogin&)> act)
    {
        QTimer::singleShot(0, [act] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                auto* login = qobject_cast<TFormLogin*>(w);
                if (!login || !login->isVisible())
                    continue;
                act(*login);
                if (login->isVisible())
                    login->done(QDialog::Rejected); // never hang a test on a dialog that stayed open
            }
        });
    }

    // Runs the first activation, logging in as `user` in the start-up dialog.
    void StartUp(const QString& user)
    {
        bool stayedOpen = false;
        WithLoginDialog([user, &stayedOpen](TFormLogin& login) {
            login.m_ed_user_name->setText(user);
            login.m_btn_ok->click();
            stayedOpen = login.isVisible();
        });
        form->ActivateMainForm();
        EXPECT_FALSE(stayedOpen) << "the start-up dialog refused the log-in";
        // The window does not wait for the symbol data nor for the report's
        // rows; what tests look at next (symbols, the report) does.
        EXPECT_TRUE(QTest::qWaitFor(
            [this] { return !form->m_symbol_data_loader.Pending() && !form->ReportFilling(); }, 30000));
    }

    static std::vector<sonorith::MessageRecord>& Messages() { return sonorith::test::Boxes(); }

    sonorith::test::TempProgramFolder folder;
    std::unique_ptr<TMainForm> form;
    QByteArray m_oldConfigHome;
};
