// Setting up recognition: the engine menu, enabling and disabling, and
// whether recognition is active.
#include "core/platform/SpeechRecognizer.h"

#include "support/MainFormFixture.h"

#include "gui/widgets/AlertWindow.h"
#include "gui/widgets/WebBrowser.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>

#include <functional>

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
    // The main menu's speech entry holds the same items.
    ASSERT_NE(f.m_act_vista_speech_recognition, nullptr);
    EXPECT_TRUE(f.menuBar()->actions().contains(f.m_act_vista_speech_recognition));
    EXPECT_EQ(f.m_act_vista_speech_recognition->text(), "&Speech Recognition && Text to Speech");
    EXPECT_EQ(f.m_act_vista_speech_recognition->menu(), f.m_pm_speech_recognition);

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

// GIVEN a word on the practice page of the mini word window WHEN recognition
// is switched on and off by each of the three (the tab's button, the menu,
// the mini window's link) THEN the three always say the same: while it is off
// they offer to switch it on (the menu marks "Disable Speech Recognition" as
// the choice made), while it is on they offer to switch it off.
TEST_F(MainFormTest, RecognitionCaptionsFollowOneState)
{
    TMainForm& f = Make();
    ASSERT_EQ(f.ChantSR1->GetResourceCount(), 1);
    f.DefineVoiceCommands();
    f.m_ed_word->setText(QStringLiteral("cat"));
    f.BuildAutoPlayPage(true);
    const QList<QAction*> items = f.m_pm_speech_recognition->actions();
    ASSERT_EQ(items.size(), 2);
    const auto expectState = [&](bool on) {
        EXPECT_EQ(f.IsRecognitionActive(), on);
        EXPECT_EQ(f.AdvGlowButton8->text(),
            on ? QStringLiteral("Disable Speech Recognition") : QStringLiteral("Enable Speech Recognition"));
        EXPECT_EQ(items.front()->isChecked(), on);
        EXPECT_EQ(items.back()->isChecked(), !on);
        // On, the page may ask the learner to speak instead of offering the switch.
        const QString page = f.m_aaw_show_word->Html();
        EXPECT_FALSE(page.contains(
            on ? QStringLiteral("Enable Speech Recognition") : QStringLiteral("Disable Speech Recognition")))
            << page.toStdString();
        if (!on)
            EXPECT_TRUE(page.contains(QStringLiteral("Enable Speech Recognition"))) << page.toStdString();
    };
    expectState(false);

    const struct {
        const char* name;
        std::function<void()> on;
        std::function<void()> off;
    } routes[] = {
        { "tab", [&] { f.AdvGlowButton8->click(); }, [&] { f.AdvGlowButton8->click(); } },
        { "menu", [&] { items.front()->trigger(); }, [&] { items.back()->trigger(); } },
        { "mini window", [&] { f.m_aaw_show_word->ClickAnchor(QStringLiteral("enable_recognition")); },
            [&] { f.m_aaw_show_word->ClickAnchor(QStringLiteral("disable_recognition")); } },
    };
    for (const auto& r : routes) {
        SCOPED_TRACE(r.name);
        r.on();
        expectState(true);
        r.off();
        expectState(false);
    }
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

TEST_F(MainFormTest, AVocabularyClickSaysTheWordOnlyWhileNothingElsePractises)
{
    TMainForm& f = Make();
    f.m_waveform_ready = true;
    f.m_lb_sr_words->addItem(QStringLiteral("zyxwordnone"));
    f.m_lb_sr_words->setCurrentRow(f.m_lb_sr_words->count() - 1);
    struct Case {
        unsigned char autoPlayRunning;
        unsigned char miniWindowShown;
        bool said;
    };
    const Case cases[] = { { 1, 0, false }, { 0, 1, false }, { 0, 0, true } };
    for (const Case& c : cases) {
        f.m_current_word.clear();
        f.m_auto_play_running = c.autoPlayRunning;
        f.m_mini_window_shown = c.miniWindowShown;
        f.m_lb_sr_wordsClick();
        EXPECT_EQ(f.m_current_word == "zyxwordnone", c.said)
            << int(c.autoPlayRunning) << int(c.miniWindowShown);
    }
}

TEST_F(MainFormTest, SpeechAlertsOfferRecognitionAndTheInstallPage)
{
    TMainForm& f = Make();
    ASSERT_FALSE(f.IsRecognitionActive());
    f.m_pc_word_list->setCurrentIndex(0);
    ASSERT_NE(f.m_pc_word_list->currentWidget(), f.m_ts_speech_recognition);
    f.m_pc_word_list->setCurrentWidget(f.m_ts_speech_recognition);
    auto* available = f.findChild<QLabel*>(QStringLiteral("m_aav_sr_available2"));
    ASSERT_NE(available, nullptr);
    EXPECT_TRUE(available->text().startsWith(
        "Sonorith has speech recognition solution to help you check your pronunciation. To enable the speech "
        "recognition, click <a href=\"enable_recognition\">here</a>"))
        << available->text().toStdString();

    // The no-engine alert's link shows the site's page on installing the engine.
    f.ShowNoEngineAlert();
    auto* noEngine = f.findChild<QLabel*>(QStringLiteral("m_aav_no_sr"));
    ASSERT_NE(noEngine, nullptr);
    ASSERT_TRUE(noEngine->text().contains("href=\"/Files/srsdk.php\""));
    emit noEngine->linkActivated(QStringLiteral("/Files/srsdk.php"));
    EXPECT_EQ(f.m_pg_web_browsers->currentWidget(), f.m_tb_study_English_online);
    EXPECT_EQ(f.m_browser_study_online->LocationURL().toStdString(), "sonorith://site/Files/srsdk.php");
    EXPECT_TRUE(noEngine->isHidden());
}

} // namespace
