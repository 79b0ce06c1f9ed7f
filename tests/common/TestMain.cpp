#include <gtest/gtest.h>

#include "platform/Application.h"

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
    ::testing::InitGoogleTest(&argc, argv);
    sonorith::Application app(argc, argv);
    return RUN_ALL_TESTS();
}
