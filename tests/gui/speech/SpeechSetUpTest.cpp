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

} // namespace
