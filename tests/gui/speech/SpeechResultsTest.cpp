// What was heard, fed to the window's result handlers as the recognizer
// raises them: the memos, the counting against the practised word, the
// voice navigation, and the practice options.
#include "core/app/StartupFiles.h"
#include "core/platform/SpeechRecognizer.h"
#include "gui/widgets/WordsListBox.h"

#include "gui/widgets/AlertWindow.h"
#include "support/MainFormFixture.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTest>

#include <cstring>

using namespace sonorith;

namespace {

QStringList Lines(const QPlainTextEdit* memo)
{
    QStringList lines = memo->toPlainText().split('\n');
    if (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast();
    return lines;
}

std::string Today()
{
    return FormatShortDate(QDate::currentDate()).toStdString();
}

} // namespace

TEST_F(MainFormTest, CommandAndTextResultsGoIntoTheMemos)
{
    TMainForm& f = Make();
    f.m_pc_word_list->setCurrentWidget(f.m_ts_word_list);

    // The first "start listening" congratulates and shows the tab.
    f.ChantSR1CCSRHasCommand("Start Listening", 1.0);
    EXPECT_EQ(f.m_pc_word_list->currentWidget(), f.m_ts_speech_recognition);
    f.ChantSR1CCSRHasCommand("start listening", 1.0); // the second is a text like any other
    f.ChantSR1CCSRHasCommand("ship", 0.4);
    f.ChantSR1CCSRHasCommand("next", 1.0);
    f.ChantSR1CCSRHasText("ship and sheep");
    f.ChantSR1CCSRHasText("last");
    f.ChantSR1CCSRHasText(""); // empty dictation: written, never counted
    f.ChantSR1CCSRHasPhrase("next group", 0);

    const QString congratulation
        = "Congratulations, you have activated our speech recognition feature. Please "
          "feel free to say any words, phrases, or sentences to help you improve your "
          "spoken English.";
    const QString sure
        = "You said the word: start listening. If this is not what you said, you will need to work "
          "on the word you tried to say.";
    const QString unsure = "Did you say the word: ship? We couldn't recognize your speech for 100%.";
    const QString next
        = "You said the word: next. If this is not what you said, you will need to work on the "
          "word you tried to say.";
    EXPECT_EQ(Lines(f.Memo1),
        QStringList({ congratulation, sure, unsure, next, "You said: ship and sheep. ", "You said: last. ",
            "You said: . ", "You said: next group" }));
    // Navigation words stay out of the mistakes; the repeated "start listening" goes in.
    EXPECT_EQ(Lines(f.m_mm_mistake),
        QStringList({ congratulation, sure, unsure, "You said: ship and sheep. ", "You said: . " }));
    EXPECT_EQ(f.m_last_recognized_text, "next group");
    EXPECT_TRUE(f.m_pending_recognized_text.empty()); // every result was consumed by its page build
}

TEST_F(MainFormTest, EachFreshResultCountsOnceForTheWordBeingPractised)
{
    TMainForm& f = Make();
    f.m_ipa_transcriptions = { { "pair", "p6r" }, { "pear", "p6r" } };
    f.m_word_scores.clear();
    f.m_ed_word->setText("pair");
    f.m_pc_word_list->setCurrentWidget(f.m_ts_word_list);

    f.ChantSR1CCSRHasCommand("pair", 1.0); // right
    f.ChantSR1CCSRHasCommand("pear", 1.0); // a homophone: right
    f.ChantSR1CCSRHasCommand("peer", 0.3); // wrong
    f.ChantSR1CCSRHasText("a pair of shoes"); // a sentence
    f.ChantSR1CCSRHasText("pair "); // dictation drops the trailing blank: right
    f.ChantSR1CCSRHasCommand("pair ", 1.0); // a command keeps it: wrong
    f.ChantSR1CCSRHasCommand("next", 1.0); // navigation words are no attempts
    f.ChantSR1CCSRHasText("last");
    f.ChantSR1CCSRHasText("");
    EXPECT_EQ(f.m_word_scores["pair"], "3 2 1 " + Today());

    // A page built again for another reason (here: disabling) counts nothing.
    f.m_mi_disable_srClick();
    EXPECT_EQ(f.m_word_scores["pair"], "3 2 1 " + Today());

    // A record keeps the date it began with.
    f.m_word_scores["ship"] = "1 0 0 1/2/2025";
    f.m_ed_word->setText("ship");
    f.ChantSR1CCSRHasText("ship");
    EXPECT_EQ(f.m_word_scores["ship"], "2 0 0 1/2/2025");

    // A word holding a comma would break the score file: no record.
    f.m_ed_word->setText("ship,sheep");
    f.ChantSR1CCSRHasText("ship,sheep");
    EXPECT_EQ(f.m_word_scores.count("ship,sheep"), 0u);
}

TEST_F(MainFormTest, ASpokenNextMovesTheListOnceForEachFreshResult)
{
    TMainForm& f = Make();
    TWordsListBox* list = f.m_lb_silent_letter;
    // The rule list keeps its rows in the order of their texts.
    for (const char* word : { "{g}nome.wav", "{k}nee.wav", "{w}rite.wav", "{w}rong.wav", "{w}rote.wav" })
        list->AddWord(word, "", false, false);
    list->SetItemIndex(1);
    f.PlayWord(list);
    ASSERT_EQ(f.m_focused_list_box, list);
    ASSERT_EQ(f.m_current_word, "knee");

    // The list not focused: it is, and the word-click road runs for the item.
    f.ChantSR1CCSRHasCommand("next", 1.0);
    EXPECT_EQ(list->GetItemIndex(), 2);
    EXPECT_EQ(f.m_current_word, "write");
    // Later page builds (a click elsewhere, disabling) leave it there.
    f.BuildAutoPlayPage(false);
    f.m_mi_disable_srClick();
    EXPECT_EQ(list->GetItemIndex(), 2);

    f.ChantSR1CCSRHasText("last");
    EXPECT_EQ(list->GetItemIndex(), 1);
    EXPECT_EQ(f.m_current_word, "knee");

    // "Next" is a word like any other; the first item never moves.
    f.ChantSR1CCSRHasCommand("Next", 1.0);
    EXPECT_EQ(list->GetItemIndex(), 1);
    f.ChantSR1CCSRHasCommand("last", 1.0);
    EXPECT_EQ(list->GetItemIndex(), 0);
    f.ChantSR1CCSRHasCommand("last", 1.0);
    f.ChantSR1CCSRHasCommand("next", 1.0);
    EXPECT_EQ(list->GetItemIndex(), 0);
}

TEST_F(MainFormTest, ASpokenNextIsAnAttemptWhileNextIsThePractisedWord)
{
    // GIVEN an inner item of a list selected, and "next" in the word box
    TMainForm& f = Make();
    TWordsListBox* list = f.m_lb_silent_letter;
    for (const char* word : { "{g}nome.wav", "{k}nee.wav", "{w}rite.wav", "{w}rong.wav", "{w}rote.wav" })
        list->AddWord(word, "", false, false);
    list->SetItemIndex(2);
    f.PlayWord(list);
    f.m_ed_word->setText("next");
    f.m_word_scores.clear();

    // WHEN "next" is heard
    f.ChantSR1CCSRHasCommand("next", 1.0);

    // THEN it is the learner's attempt at the word: counted right, noted,
    // and the list stays where it was.
    EXPECT_EQ(list->GetItemIndex(), 2);
    EXPECT_EQ(f.m_word_scores["next"], "1 0 0 " + Today());
    EXPECT_TRUE(f.m_mm_mistake->toPlainText().contains("next"));
}

TEST_F(MainFormTest, TheMiniWordWindowOptionShowsAndHidesIt)
{
    TMainForm& f = Make();
    // The practice page's mini word window.
    QWidget* mini = f.m_aaw_show_word;
    ASSERT_NE(mini, nullptr);
    EXPECT_TRUE(f.m_cb_show_sr_floating_window->isChecked());
    EXPECT_FALSE(f.m_cb_speech_recognition->isChecked());
    EXPECT_FALSE(f.m_cb_check_my_pronunciation_against_similar_words->isChecked());
    EXPECT_FALSE(f.m_cb_remove_correct_answer->isChecked());
    EXPECT_TRUE(f.m_cb_remove_correct_answer->isHidden());

    f.m_cb_show_sr_floating_window->click();
    EXPECT_FALSE(mini->isVisible());
    f.m_cb_show_sr_floating_window->click();
    EXPECT_TRUE(mini->isVisible());
    // After each result and after disabling, the option decides.
    f.m_cb_show_sr_floating_window->setChecked(false);
    f.ChantSR1CCSRHasText("ship");
    EXPECT_FALSE(mini->isVisible());
    f.m_cb_show_sr_floating_window->setChecked(true);
    f.m_mi_disable_srClick();
    EXPECT_TRUE(mini->isVisible());
}

TEST_F(MainFormTest, DisablingClosesTheMicrophoneAndTheTabOffersRecognition)
{
    folder.write("sr_words.txt", "a\nbanana\nbow+n\nbow+v\nPolish nationality\nship\nyellow\n");
    TMainForm& f = Make();
    ASSERT_EQ(f.ChantSR1->GetResourceCount(), 1);
    EXPECT_EQ(f.m_lb_sr_words->count(), 7);
    EXPECT_TRUE(f.m_lb_sr_words->isHidden());
    f.m_pc_word_list->setCurrentWidget(f.m_ts_word_list);

    // Before recognition is on, the tab offers it.
    f.m_pc_word_list->setCurrentWidget(f.m_ts_speech_recognition);
    auto* offer = f.findChild<QLabel*>("m_aav_sr_available2");
    ASSERT_NE(offer, nullptr);
    EXPECT_TRUE(offer->isVisible());
    offer->hide();

    // Defining returns while the model still loads; what was defined and
    // enabled meanwhile works once it is ready.
    f.DefineVoiceCommands();
    EXPECT_FALSE(f.ChantSR1->IsLoaded());
    offer->linkActivated("enable_recognition");
    EXPECT_TRUE(f.IsRecognitionActive());
    QFile fixture(QStringLiteral(SONORITH_SPEECH_FIXTURES "/banana.raw"));
    ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
    const QByteArray bytes = fixture.readAll();
    std::vector<std::int16_t> samples(std::size_t(bytes.size()) / 2);
    std::memcpy(samples.data(), bytes.constData(), samples.size() * 2);
    f.ChantSR1->Decode(samples);
    QElapsedTimer clock;
    clock.start();
    while (!f.Memo1->toPlainText().contains("banana") && clock.elapsed() < 60000)
        QTest::qWait(20);
    EXPECT_TRUE(f.Memo1->toPlainText().contains("the word: banana")) << f.Memo1->toPlainText().toStdString();

    // While recognition is on, the tab offers nothing.
    f.m_pc_word_list->setCurrentWidget(f.m_ts_word_list);
    f.m_pc_word_list->setCurrentWidget(f.m_ts_speech_recognition);
    EXPECT_FALSE(offer->isVisible());

    // The tab's button disables everything, voice commands too: the
    // microphone closes.
    f.AdvGlowButton8->click();
    EXPECT_FALSE(f.IsRecognitionActive());
    for (std::int32_t id : f.m_voice_command_ids)
        EXPECT_FALSE(f.ChantSR1->IsResourceEnabled(SpeechRecognizer::VoiceCommand, id));
    EXPECT_FALSE(f.ChantSR1->IsListening());
    EXPECT_TRUE(f.m_pm_speech_recognition->actions().back()->isChecked());
}
