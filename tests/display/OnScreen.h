#pragma once

#include <gtest/gtest.h>

#include <QString>

// The tests here draw on an X server of their own, started before the
// application object. Where none could be started this says why, and the
// tests are skipped with it; empty when the server runs.
const QString& NoVirtualDisplay();

// Skips the test when there is no X server to draw on.
class OnScreenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!NoVirtualDisplay().isEmpty())
            GTEST_SKIP() << NoVirtualDisplay().toStdString();
    }
};
