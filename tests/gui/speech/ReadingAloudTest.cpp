// Reading the editor aloud: the caret rules as the button applies them, the
// marked word on a two-line text, and saying one word with no recording.
#include "core/platform/SpeechSynthesizer.h"

#include "support/MainFormFixture.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>

using namespace sonorith;

namespace {

class ReadingAloudTest : public MainFormTest {
protected:
    void Type(TMainForm& f, const QString& text, int caret)
    {
        f.m_rich_edit_text->setPlainText(text);
        QTextCursor cursor = f.m_rich_edit_text->textCursor();
        cursor.setPosition(caret);
        f.m_rich_edit_text->setTextCursor(cursor);
    }
    // Every selection the editor showed while the text was read.
    std::vector<QString> Marked(TMainForm& f)
    {
        std::vector<QString> marked;
        QObject listening; // this reading's connection ends with it
        // Direct, after the window's own handler (connected first): a loaded
        // machine raises several words in one go, and a queued read would
        // see only the last word's mark.
        QObject::connect(
            f.ChantTTS1, &SpeechSynthesizer::WordPosition, &listening,
            [&] { marked.push_back(f.m_rich_edit_text->textCursor().selectedText()); }, Qt::DirectConnection);
        QElapsedTimer clock;
        clock.start();
        QCoreApplication::processEvents();
        while (f.ChantTTS1->IsSpeaking() && clock.elapsed() < 20000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QCoreApplication::processEvents();
        return marked;
    }
};

TEST_F(ReadingAloudTest, MarksEachWordOfTwoLinesAsItIsSpoken)
{
    TMainForm& f = Make();
    ASSERT_GT(f.ChantTTS1->GetResourceCount(), 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return f.m_cb_tts_choice->count() > 0; }, 30000));
    Type(f, "Hello world\nsecond line", 0);
    f.AdvToolButton12->click();
    EXPECT_EQ(Marked(f), (std::vector<QString> { "Hello", "world", "second", "line" }));
}

// The read and pause buttons stand beside the text they read, on the
// Transcript page; the Notebook page, whose note they never read, has none.
TEST_F(ReadingAloudTest, TheReadButtonsStandOnThePageWhoseTextTheyRead)
{
    TMainForm& f = Make();
    QWidget* notebook = f.findChild<QWidget*>("m_ts_notebook");
    ASSERT_NE(notebook, nullptr);
    for (QWidget* w : { static_cast<QWidget*>(f.AdvToolButton12), static_cast<QWidget*>(f.AdvToolButton14),
             static_cast<QWidget*>(f.m_cb_tts_choice) }) {
        EXPECT_TRUE(f.m_ts_transcript->isAncestorOf(w)) << w->objectName().toStdString();
        EXPECT_FALSE(notebook->isAncestorOf(w)) << w->objectName().toStdString();
    }
    EXPECT_TRUE(f.m_ts_transcript->isAncestorOf(f.m_rich_edit_text));
}

TEST_F(ReadingAloudTest, ReadsFromTheCaretOrFromTheStartAfterTheLastBlank)
{
    TMainForm& f = Make();
    Type(f, "one two three", 5);
    f.AdvToolButton12->click();
    EXPECT_EQ(Marked(f), (std::vector<QString> { "two", "three" }));

    Type(f, "one two three", 10); // after the last blank
    f.AdvToolButton12->click();
    EXPECT_EQ(f.m_rich_edit_text->textCursor().position(), 0);
    EXPECT_EQ(Marked(f), (std::vector<QString> { "one", "two", "three" }));
}

TEST_F(ReadingAloudTest, PauseStopsTheReading)
{
    TMainForm& f = Make();
    Type(f, "one two three four five six seven eight nine ten", 0);
    f.AdvToolButton12->click();
    EXPECT_TRUE(f.ChantTTS1->IsSpeaking());
    f.AdvToolButton14->click();
    EXPECT_FALSE(f.ChantTTS1->IsSpeaking());
}

TEST_F(ReadingAloudTest, SayWordSpeaksAWordWithoutRecordingOnceTheViewsAreReady)
{
    TMainForm& f = Make();
    f.m_previous_word = "ship";
    f.SayWord("zyxwordnone", true, false, true, true);
    EXPECT_FALSE(f.ChantTTS1->IsSpeaking()) << "the views are not set up yet";
    f.m_timer_init_waveformTimer();
    // The start-up timer runs again at every activation: it must not silence words.
    f.m_timer_init_waveform->start();
    f.SayWord("zyxwordnone", true, false, true, true);
    EXPECT_EQ(f.m_current_word, "zyxwordnone");
    EXPECT_TRUE(f.ChantTTS1->IsSpeaking());
}

} // namespace
