// Setting up recognition: the engine menu, enabling and disabling, and
// whether recognition is active.
#include "core/platform/SpeechRecognizer.h"

#include "support/MainFormFixture.h"

#include <QMenu>

using namespace sonorith;

namespace {

TEST_F(MainFormTest, RecognitionMenuEnablesAndDisables)
{
    TMainForm& f = Make();
    ASSERT_EQ(f.ChantSR1->GetResourceCount(), 1);
    const QList<QAction*> items = f.m_pm_speech_recognition->actions();
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items.back()->text(), "Disable Speech Recognition");
    EXPECT_FALSE(f.IsRecognitionActive());

    f.DefineVoiceCommands();
    EXPECT_NE(f.m_command_grammar_id, 0);
    EXPECT_NE(f.m_dictation_grammar_id, 0);
    f.EnableRecognition();
    EXPECT_TRUE(f.IsRecognitionActive());

    // Only the command grammar on: disabling leaves dictation alone, and
    // recognition is off either way.
    f.ChantSR1->DisableResource(SpeechRecognizer::Dictation, f.m_dictation_grammar_id);
    items.back()->trigger();
    EXPECT_FALSE(f.IsRecognitionActive());
    EXPECT_TRUE(items.back()->isChecked());
}

// GIVEN no microphone WHEN the learner switches recognition on THEN she is
// told so, as the recorder tells it, and recognition stays off: the menu
// offers to switch it on, not off.
TEST_F(MainFormTest, SwitchingRecognitionOnWithoutAMicrophoneSaysSoAndStaysOff)
{
    // SDL's disk driver: a microphone file that is missing is no microphone.
    struct Driver {
        ~Driver()
        {
            qputenv("SDL_AUDIODRIVER", "dummy");
            qunsetenv("SDL_DISKAUDIOFILEIN");
            qunsetenv("SDL_DISKAUDIOFILE");
        }
    } restore;
    qputenv("SDL_AUDIODRIVER", "disk");
    qputenv("SDL_DISKAUDIOFILEIN", folder.file("no/such/microphone.raw").c_str());
    qputenv("SDL_DISKAUDIOFILE", folder.file("speaker.raw").c_str());
    TMainForm& f = Make();
    ASSERT_EQ(f.ChantSR1->GetResourceCount(), 1);
    f.DefineVoiceCommands();
    Messages().clear();
    f.EnableRecognition();

    EXPECT_FALSE(f.IsRecognitionActive());
    EXPECT_FALSE(f.ChantSR1->IsListening());
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0].caption, "Error");
    EXPECT_TRUE(Messages()[0].text.contains("No microphone could be opened"))
        << Messages()[0].text.toStdString();
    EXPECT_TRUE(f.m_pm_speech_recognition->actions().back()->isChecked()) << "\"Disable\" is still offered";

    // With a microphone again, switching on works.
    folder.write("microphone.raw", std::string(32000, '\0'));
    qputenv("SDL_DISKAUDIOFILEIN", folder.file("microphone.raw").c_str());
    Messages().clear();
    f.EnableRecognition();
    EXPECT_TRUE(f.IsRecognitionActive());
    EXPECT_TRUE(Messages().empty());
}

} // namespace
