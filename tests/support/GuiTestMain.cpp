#include <gtest/gtest.h>

#include "gui/Application.h"
#include "gui/widgets/MoviePlayer.h"
#include "gui/widgets/WebBrowser.h"

#include <QTemporaryDir>
#include <QtGlobal>
#include <unistd.h>

// One application object for the whole run (the program's own, so its
// handling of exceptions is tested too). The platform and audio driver must be
// chosen before it exists; ctest also runs the binary to list its tests, where
// no display is available either.
int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("SDL_AUDIODRIVER"))
        qputenv("SDL_AUDIODRIVER", "dummy");
    if (geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu --no-sandbox");
    // Tests never touch the real desktop: no autostart entry in the tester's
    // home, no password in the tester's keyring.
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    ::testing::InitGoogleTest(&argc, argv);
    sonorith::WebBrowser::RegisterSchemes();
    sonorith::Application app(argc, argv);
    // The media play without a sound server here, which the player would
    // rightly tell the learner each time; the tests of that say so themselves.
    MoviePlayer::SetSoundOutputCheck([] { return true; });
    return RUN_ALL_TESTS();
}
