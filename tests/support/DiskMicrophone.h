#pragma once

#include "core/platform/WaveRecorder.h"
#include "support/MainFormFixture.h"
#include "support/WaveFiles.h"

#include <QtGlobal>

// A main window whose microphone says a known tone through SDL's disk driver
// (and whose speaker writes into the test's folder).
class DiskMicrophoneTest : public MainFormTest {
protected:
    void SetUp() override
    {
        MainFormTest::SetUp();
        m_tone = sonorith::test::ToneThenSilence(sonorith::WaveRecorder::kRate, 1, 4410, 0);
        folder.write("microphone.raw",
            std::string(reinterpret_cast<const char*>(m_tone.data()), m_tone.size() * sizeof(std::int16_t)));
        qputenv("SDL_AUDIODRIVER", "disk");
        qputenv("SDL_DISKAUDIOFILEIN", folder.file("microphone.raw").c_str());
        qputenv("SDL_DISKAUDIOFILE", folder.file("speaker.raw").c_str());
    }

    void TearDown() override
    {
        MainFormTest::TearDown();
        qputenv("SDL_AUDIODRIVER", "dummy");
        qunsetenv("SDL_DISKAUDIOFILEIN");
        qunsetenv("SDL_DISKAUDIOFILE");
    }

    // What the microphone says.
    sonorith::test::Samples m_tone;
};
