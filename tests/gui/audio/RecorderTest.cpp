// The learner's voice recorder: F2 records from the microphone, F3 stops and
// saves where the help window says, F4 plays it back; the recording timer.
#include "core/platform/WaveRecorder.h"
#include "gui/widgets/LegendForm.h"
#include "gui/widgets/WaveView.h"

#include "support/DiskMicrophone.h"
#include "support/WaveFiles.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

using namespace sonorith;
using namespace sonorith::test;

namespace {

class RecorderTest : public DiskMicrophoneTest {
protected:
    TMainForm& Ready(const std::string& word)
    {
        TMainForm& f = Make();
        f.m_first_activation = false;
        f.SetUserName("anna");
        folder.write("anna/.keep", "");
        f.m_current_word = word;
        f.m_legend_form = new TLegendForm(&f);
        return f;
    }
    // Records until the whole tone has come in, then stops with F3.
    void RecordTone(TMainForm& f)
    {
        f.m_sb_record2Click();
        ASSERT_TRUE(f.m_legend_form->Recorder().IsRecording());
        WaitForTone(f);
        f.m_sb_stop2Click();
    }
    void WaitForTone(TMainForm& f)
    {
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return f.m_legend_form->Recorder().RecordedFrames() >= std::int64_t(m_tone.size()); },
            30000))
            << "the microphone's tone did not come in";
    }
    std::string Recorded(TMainForm& f) const
    {
        return WavBytes(WaveRecorder::kRate, 1, f.m_legend_form->Recorder().Samples());
    }

};

} // namespace

// GIVEN "Save as the word" and the word "cat" WHEN the learner records and
// stops THEN the main window says that it records while it does, and the
// recording is saved whole as the learner's "cat.wav", named in the
// last-recording file, and shown in the recording view below the model's.
TEST_F(RecorderTest, RecordStopSavesAsTheWordAndShowsIt)
{
    TMainForm& f = Ready("cat");
    TLegendForm& legend = *f.m_legend_form;
    f.m_cb_show_saving_dialog->setChecked(true);
    QSignalSpy loaded(f.ActiveSoundEditor1, &WaveView::WaveAnalysisDone);
    f.m_sb_record2Click();
    EXPECT_FALSE(legend.m_btn_record->isEnabled());
    EXPECT_TRUE(legend.m_btn_stop->isEnabled());
    EXPECT_FALSE(f.m_sb_record->isEnabled());
    EXPECT_TRUE(legend.m_img_enable_microphone->isVisibleTo(&legend));
    EXPECT_TRUE(f.m_timer_recorder->isActive());
    // The main window, not only the help window, shows that it records.
    EXPECT_FALSE(f.m_lbl_recording->isHidden());
    EXPECT_TRUE(f.m_lbl_recording->text().contains("cat")) << f.m_lbl_recording->text().toStdString();
    EXPECT_EQ(f.m_pg_web_browsers->currentWidget(), f.m_aop_recording_diagram);
    EXPECT_TRUE(f.m_pg_web_browsers->isTabVisible(f.m_pg_web_browsers->indexOf(f.m_aop_recording_diagram)));
    EXPECT_EQ(f.m_pc_word_list->currentWidget(), f.m_ts_wavediagram) << "the model's waveform is not on show";
    WaitForTone(f);
    f.m_sb_stop2Click();
    EXPECT_TRUE(f.m_lbl_recording->isHidden());
    EXPECT_EQ(f.m_pg_web_browsers->currentWidget(), f.m_aop_recording_diagram);

    EXPECT_TRUE(legend.m_btn_record->isEnabled());
    EXPECT_FALSE(legend.m_btn_stop->isEnabled());
    EXPECT_FALSE(f.m_timer_recorder->isActive());
    EXPECT_FALSE(legend.m_img_enable_microphone->isVisibleTo(&legend));
    const Samples samples = legend.Recorder().Samples();
    ASSERT_GE(samples.size(), m_tone.size());
    EXPECT_TRUE(Samples(samples.begin(), samples.begin() + std::ptrdiff_t(m_tone.size())) == m_tone);
    EXPECT_TRUE(folder.read("anna/cat.wav") == Recorded(f)) << "anna/cat.wav";
    EXPECT_EQ(legend.m_record_path, folder.file("anna/cat.wav"));
    EXPECT_EQ(folder.read("Last_Recorded_File.txt"), folder.file("anna/cat.wav"));
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(
        Messages()[0].text.toStdString(), "\nYour record has been saved as " + folder.file("anna/cat.wav"));
    ASSERT_TRUE(loaded.count() > 0 || loaded.wait(60000));
    EXPECT_EQ(f.ActiveSoundEditor1->SoundPath().toStdString(), folder.file("anna/cat.wav"));
}

// Where each save mode puts the recording, and the marks the modes give.
TEST_F(RecorderTest, SaveTargetsFollowTheSaveBoxes)
{
    TMainForm& f = Ready("");
    TLegendForm& legend = *f.m_legend_form;
    int asked = 0;
    legend.m_ask_save_file = [&] {
        ++asked;
        return QString();
    };
    // "Save as the word" without a word keeps the temporary file.
    RecordTone(f);
    EXPECT_TRUE(folder.read("Sounds/TempSound.wav") == Recorded(f)) << "Sounds/TempSound.wav";

    // Checking "Save to a file" unchecks "Save as the word"; a cancelled
    // dialog saves to the temporary file.
    legend.m_cb_save_voice->click();
    EXPECT_FALSE(legend.m_cb_save_as_the_word->isChecked());
    EXPECT_EQ(f.ActionImage(f.m_act_save_as), f.m_mark_image_index);
    EXPECT_EQ(f.ActionImage(f.m_act_save_as_selected_word), -1);
    RecordTone(f);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(legend.m_record_path, folder.file("Sounds/TempSound.wav"));

    // A confirmed dialog saves to the chosen file.
    const std::string chosen = folder.file("mine.wav");
    legend.m_ask_save_file = [&] { return QString::fromStdString(chosen); };
    RecordTone(f);
    EXPECT_TRUE(folder.read("mine.wav") == Recorded(f)) << "mine.wav";
    EXPECT_EQ(folder.read("Last_Recorded_File.txt"), chosen);

    f.m_act_dont_saveExecute();
    EXPECT_FALSE(legend.m_cb_save_voice->isChecked());
    EXPECT_FALSE(legend.m_cb_save_as_the_word->isChecked());
    EXPECT_EQ(f.ActionImage(f.m_act_dont_save), f.m_mark_image_index);
    EXPECT_EQ(f.ActionImage(f.m_act_save_as), -1);
    EXPECT_TRUE(Messages().empty());
}

// GIVEN a take of "cat" under way, the word box moved on to "dog" WHEN the
// program ends (the desktop's stop signal, or the window simply destroyed)
// THEN the take is saved as the learner's "cat.wav", not as the temporary
// file, and no box waits for the learner.
TEST_F(RecorderTest, EndingWhileRecordingKeepsTheTakeUnderItsWord)
{
    for (const bool signal : { true, false }) {
        SCOPED_TRACE(signal ? "stop signal" : "window destroyed");
        QFile::remove(QString::fromStdString(folder.file("anna/cat.wav")));
        QFile::remove(QString::fromStdString(folder.file("Sounds/TempSound.wav")));
        TMainForm& f = Ready("cat");
        f.m_cb_show_saving_dialog->setChecked(true);
        f.m_startup_complete = true;
        f.m_sb_record2Click();
        ASSERT_TRUE(f.m_legend_form->Recorder().IsRecording());
        WaitForTone(f);
        f.m_current_word = "dog";
        Messages().clear();
        if (signal)
            f.EndOnStopSignal();
        form.reset();
        const std::string take = folder.read("anna/cat.wav");
        EXPECT_GE(take.size(), m_tone.size() * sizeof(std::int16_t));
        EXPECT_FALSE(folder.exists("Sounds/TempSound.wav"));
        EXPECT_FALSE(folder.exists("anna/dog.wav"));
        for (const auto& m : Messages())
            EXPECT_FALSE(m.text.contains("saved as")) << m.text.toStdString();
    }
}

// GIVEN a sound panel clicked last (the current word is then the panel's
// name, which the learner never sees) WHEN the learner records THEN the
// main window says no word is chosen and the take is kept as the last
// recording, never under the panel's name.
TEST_F(RecorderTest, ATakeAfterASoundPanelClickIsKeptUnderNoPanelName)
{
    TMainForm& f = Ready("");
    QWidget* panel = f.m_vowel_panels[0];
    ASSERT_NE(panel, nullptr);
    f.PlayVowelSound(panel);
    ASSERT_EQ(f.m_current_word, panel->objectName().toStdString());
    f.m_sb_record2Click();
    ASSERT_TRUE(f.m_legend_form->Recorder().IsRecording());
    EXPECT_TRUE(f.m_lbl_recording->text().contains("no word")) << f.m_lbl_recording->text().toStdString();
    WaitForTone(f);
    f.m_sb_stop2Click();
    EXPECT_FALSE(folder.exists("anna/" + f.m_current_word + ".wav"));
    EXPECT_TRUE(folder.read("Sounds/TempSound.wav") == Recorded(f));
}

// GIVEN no word to keep a take under (none chosen, or a sound panel clicked
// last) WHEN the learner records with F2 and stops with F3 on the shown window
// THEN the take is kept as the temporary recording and the learner's view
// shows that take.
TEST_F(RecorderTest, AKeyTakeWithNoWordIsShownAfterTheStop)
{
    for (const bool panel : { false, true }) {
        SCOPED_TRACE(panel ? "a sound panel clicked last" : "no word");
        QFile::remove(QString::fromStdString(folder.file("Sounds/TempSound.wav")));
        TMainForm& f = Ready("");
        if (panel)
            f.PlayVowelSound(f.m_vowel_panels[0]);
        f.show();
        QApplication::setActiveWindow(&f);
        if (!f.isActiveWindow())
            GTEST_SKIP() << "this platform gives no window the focus";
        f.m_ed_word->setFocus();
        QTest::keyClick(f.m_ed_word, Qt::Key_F2);
        ASSERT_TRUE(f.m_legend_form->Recorder().IsRecording());
        WaitForTone(f);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F3);
        ASSERT_FALSE(f.m_legend_form->Recorder().IsRecording());

        const std::string take = folder.file("Sounds/TempSound.wav");
        EXPECT_TRUE(folder.read("Sounds/TempSound.wav") == Recorded(f));
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return f.ActiveSoundEditor1->SoundPath().toStdString() == take; }, 60000))
            << "the view shows \"" << f.ActiveSoundEditor1->SoundPath().toStdString() << "\"";
        form.reset();
    }
}

// No microphone: the learner is told, the buttons stay idle, the timer
// switches itself off and the previous recording is kept for play-back.
TEST_F(RecorderTest, NoCaptureDeviceKeepsTheRecorderIdle)
{
    TMainForm& f = Ready("cat");
    RecordTone(f);
    const std::string before = folder.read("anna/cat.wav");
    qputenv("SDL_DISKAUDIOFILEIN", folder.file("no/such/microphone.raw").c_str());
    f.m_sb_record2Click();
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0].caption, QStringLiteral("Error"));
    EXPECT_TRUE(Messages()[0].text.startsWith(QStringLiteral("Can't record: "))) << Messages()[0].text.toStdString();
    EXPECT_TRUE(Messages()[0].text.endsWith(QStringLiteral(" Please connect a microphone and try again.")));
    EXPECT_TRUE(f.m_legend_form->m_btn_record->isEnabled());
    EXPECT_FALSE(f.m_legend_form->m_btn_stop->isEnabled());
    f.m_timer_recorderTimer();
    EXPECT_FALSE(f.m_timer_recorder->isActive());
    f.m_sb_stop2Click();
    EXPECT_TRUE(folder.read("anna/cat.wav") == before);
}

TEST_F(RecorderTest, PlayBackWithNothingRecordedSaysSo)
{
    TMainForm& f = Ready("cat");
    f.m_sb_play2Click();
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0].text,
        QStringLiteral(
            "Nothing was recorded to be played. Please press the Record/F2 button to record your voice "
            "first."));
    EXPECT_EQ(f.ActionImage(f.m_act_play_back), f.m_mark_image_index);
}

// The timer shows the time recorded and stops the recording at the maximum.
TEST_F(RecorderTest, TimerShowsTheTimeAndStopsAtTheMaximum)
{
    TMainForm& f = Ready("cat");
    f.m_ase_max_recording_time->setValue(10);
    f.m_sb_record2Click();
    f.m_timer_recorder->stop(); // ticks driven by hand
    for (int i = 0; i < 99; ++i)
        f.m_timer_recorderTimer();
    EXPECT_EQ(f.m_apb_recording_time->format(), QStringLiteral("00:09.9"));
    EXPECT_EQ(f.m_apb_recording_time->value(), 99);
    EXPECT_TRUE(f.m_legend_form->Recorder().IsRecording());
    f.m_timer_recorderTimer();
    EXPECT_FALSE(f.m_legend_form->Recorder().IsRecording());
    EXPECT_TRUE(f.m_sb_record->isEnabled());
    EXPECT_TRUE(folder.read("anna/cat.wav") == Recorded(f)) << "anna/cat.wav";
}

// The help window follows "Display Legends"; F1 in it unchecks the box.
TEST_F(RecorderTest, HelpWindowFollowsItsBox)
{
    TMainForm& f = Ready("cat");
    f.m_cb_display_legends->setChecked(true);
    EXPECT_TRUE(f.m_legend_form->isVisible());
    f.m_legend_form->FormKeyDown(Qt::Key_F1);
    EXPECT_FALSE(f.m_cb_display_legends->isChecked());
    EXPECT_FALSE(f.m_legend_form->isVisible());
}

// GIVEN the classroom password box has the focus WHEN the learner clicks the
// recorder's buttons and the maximum time passes THEN the recorder obeys each
// of them: the box owns only the keys typed into it.
TEST_F(RecorderTest, ButtonsAndTheTimerWorkWhileThePasswordBoxHasTheFocus)
{
    TMainForm& f = Ready("cat");
    f.show();
    QApplication::setActiveWindow(&f);
    const int page = f.m_pc_word_list->indexOf(f.m_ts_quick_settings);
    f.m_pc_word_list->setTabVisible(page, true);
    f.m_pc_word_list->setCurrentIndex(page);
    f.m_ed_password->setFocus();
    if (QApplication::focusWidget() != f.m_ed_password)
        GTEST_SKIP() << "this platform gives no window the focus";

    f.m_sb_play->click();
    ASSERT_EQ(Messages().size(), 1u) << "Play with nothing recorded says so";

    f.m_ase_max_recording_time->setValue(1);
    f.m_sb_record->click();
    ASSERT_TRUE(f.m_legend_form->Recorder().IsRecording());
    f.m_timer_recorder->stop(); // ticks driven by hand
    for (int i = 0; i < 10; ++i)
        f.m_timer_recorderTimer();
    EXPECT_FALSE(f.m_legend_form->Recorder().IsRecording()) << "the maximum time stops it";
    EXPECT_TRUE(folder.read("anna/cat.wav") == Recorded(f)) << "anna/cat.wav";

    f.m_sb_record->click();
    ASSERT_TRUE(f.m_legend_form->Recorder().IsRecording());
    f.m_sb_stop->click();
    EXPECT_FALSE(f.m_legend_form->Recorder().IsRecording());
    EXPECT_EQ(QApplication::focusWidget(), f.m_ed_password);
}

// "Show My Recording" beside the model shows the learner's recording of the
// word on its page.
TEST_F(RecorderTest, ShowMyRecordingShowsTheWordsRecording)
{
    TMainForm& f = Ready("cat");
    RecordTone(f);
    ASSERT_TRUE(folder.exists("anna/cat.wav"));
    f.ActiveSoundEditor1->CloseSound();
    f.m_recording_loading = false;
    f.m_pg_web_browsers->setCurrentWidget(f.m_ts_online_tutorial);

    f.m_tb_show_my_recording->click();
    EXPECT_EQ(f.m_pg_web_browsers->currentWidget(), f.m_aop_recording_diagram);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return f.ActiveSoundEditor1->SoundPath().toStdString() == folder.file("anna/cat.wav"); },
        30000));
}
