// The main window's waveform pages: the one-time set-up, the speeds kept
// across sounds, the parts and whole-sound buttons, the hourglass while the
// recording view analyses, and the volume box.
#include "core/wordlist/ListKeys.h"
#include "gui/widgets/LegendForm.h"
#include "gui/widgets/WaveView.h"

#include "support/MainFormFixture.h"
#include "support/WaveFiles.h"

#include <QMenu>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>

using namespace sonorith;
using namespace sonorith::test;

namespace {

constexpr int kRate = 22050;
constexpr std::int64_t kFrames = kRate / 2;

class WaveViewPagesTest : public MainFormTest {
protected:
    QString Sound(const std::string& name)
    {
        EXPECT_TRUE(
            WriteWav(folder.file(name), kRate, 1, ToneThenSilence(kRate, 1, int(kFrames), 0, 8000, 330.0)));
        return QString::fromStdString(folder.file(name));
    }
    static void LoadInto(WaveView* view, const QString& path)
    {
        QSignalSpy done(view, &WaveView::WaveAnalysisDone);
        ASSERT_EQ(view->LoadSound(path), 0);
        ASSERT_TRUE(done.wait(60000));
    }
    // The view's length in halvings of the sound's own: 1, 2 or 4 (or 2/1.9...).
    static double Stretch(WaveView* view) { return double(view->GetSoundDuration()) / double(kFrames); }
};

} // namespace

TEST_F(WaveViewPagesTest, SetUpRunsOnceAfterActivation)
{
    TMainForm& f = Make();
    EXPECT_FALSE(f.m_waveform_ready);
    EXPECT_FALSE(f.m_timer_init_waveform->isActive());
    EXPECT_EQ(f.m_timer_init_waveform->interval(), 5000);
    EXPECT_TRUE(f.m_timer_reload_wave->isActive());
    EXPECT_EQ(f.m_timer_reload_wave->interval(), 1000);
    StartUp("learner");
    EXPECT_TRUE(f.m_timer_init_waveform->isActive()) << "the activation starts the set-up";
    f.m_timer_init_waveformTimer();
    EXPECT_TRUE(f.m_waveform_ready);
    EXPECT_FALSE(f.m_timer_init_waveform->isActive());
    EXPECT_EQ(f.m_model_active_sound->GetSettings().selection, 0xFFEFE3u);
    // A later activation only starts the timer again; its tick changes nothing.
    f.m_model_active_sound->SetSettings(WaveView::Settings { 1, 2, 3, 4, 5, 6, 7 });
    f.m_timer_init_waveform->start();
    f.m_timer_init_waveformTimer();
    EXPECT_FALSE(f.m_timer_init_waveform->isActive());
    EXPECT_EQ(f.m_model_active_sound->GetSettings().wave, 1u);
}

// The speeds of both views: each choice from each speed, and a new sound
// arriving at the kept speed.
TEST_F(WaveViewPagesTest, SpeedsAreKeptAcrossSounds)
{
    TMainForm& f = Make();
    const QString word = Sound("word.wav");
    LoadInto(f.m_model_active_sound, word);
    EXPECT_NEAR(Stretch(f.m_model_active_sound), 1.0, 0.01);

    // "Slower" then "Slow": two halvings, then one +90 % step.
    f.QuarterSpeed1Click();
    EXPECT_EQ(f.m_model_speed, -4);
    EXPECT_EQ(f.m_btn_word_speed_model->text(), "Slower");
    EXPECT_TRUE(f.m_model_redraw);
    EXPECT_NEAR(Stretch(f.m_model_active_sound), 4.0, 0.04);
    f.HalfSpeed1Click();
    EXPECT_EQ(f.m_model_speed, -2);
    EXPECT_NEAR(Stretch(f.m_model_active_sound), 4.0 / 1.9, 0.03);

    // The same choice again: only the caption and the redraw flag.
    f.m_timer_reload_waveTimer();
    EXPECT_FALSE(f.m_model_redraw);
    f.m_btn_word_speed_model->setText("x");
    const std::int64_t before = f.m_model_active_sound->GetSoundDuration();
    f.HalfSpeed1Click();
    EXPECT_EQ(f.m_model_active_sound->GetSoundDuration(), before);
    EXPECT_EQ(f.m_btn_word_speed_model->text(), "Slow");
    EXPECT_TRUE(f.m_model_redraw);

    // A word loaded while the speed is slower arrives slowed twice.
    f.QuarterSpeed1Click();
    LoadInto(f.m_model_active_sound, Sound("next.wav"));
    EXPECT_EQ(f.m_model_speed, -4);
    EXPECT_NEAR(Stretch(f.m_model_active_sound), 4.0, 0.04);
    f.Speedx12Click();
    EXPECT_EQ(f.m_model_speed, 1);
    EXPECT_NEAR(Stretch(f.m_model_active_sound), 4.0 / 1.9 / 1.9, 0.03);

    // The recording view keeps its own speed, through its own menu.
    LoadInto(f.ActiveSoundEditor1, word);
    EXPECT_NEAR(Stretch(f.ActiveSoundEditor1), 1.0, 0.01);
    f.m_mi_speed_word_slow2->trigger();
    EXPECT_EQ(f.m_recording_speed, -2);
    EXPECT_EQ(f.m_btn_word_speed_user->text(), "Slow");
    EXPECT_EQ(f.m_model_speed, 1);
    LoadInto(f.ActiveSoundEditor1, word);
    EXPECT_NEAR(Stretch(f.ActiveSoundEditor1), 2.0, 0.02);
    f.m_mi_speed_word_normal2->trigger();
    EXPECT_EQ(f.m_recording_speed, 1);
    EXPECT_EQ(f.m_btn_word_speed_model->menu(), f.m_pm_word_speed);
    EXPECT_EQ(f.m_btn_word_speed_user->menu(), f.m_pm_word_speed2);
}

// The model view's loading flag, the hourglass while the recording view
// analyses, and the model view's idle flag while it plays.
TEST_F(WaveViewPagesTest, LoadingFlagsCursorAndIdle)
{
    TMainForm& f = Make();
    const QString word = Sound("word.wav");
    f.m_model_loading = f.m_recording_loading = true;
    LoadInto(f.m_model_active_sound, word);
    EXPECT_FALSE(f.m_model_loading);
    EXPECT_TRUE(f.m_recording_loading);

    bool hourglass = false;
    QObject::connect(f.ActiveSoundEditor1, &WaveView::WaveAnalysisStart, f.ActiveSoundEditor1, [&] {
        hourglass
            = QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor;
    });
    LoadInto(f.ActiveSoundEditor1, word);
    EXPECT_TRUE(hourglass);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "the cursor is back after the analysis";
    EXPECT_FALSE(f.m_recording_loading);

    EXPECT_EQ(f.m_model_idle, 1);
    f.m_tb_play_whole->click();
    EXPECT_EQ(f.m_model_idle, 0);
    EXPECT_TRUE(f.m_model_active_sound->IsPlaying());
    f.m_tb_pause_whole->click();
    EXPECT_EQ(f.m_model_idle, 1);
    EXPECT_FALSE(f.m_model_active_sound->IsPlaying());

    // The part buttons play; any other sender only stops the model sound.
    f.m_atb_play_second_part->click();
    EXPECT_TRUE(f.m_model_active_sound->IsPlaying());
    f.m_btn_play_words_by_part(f.m_tb_play_whole);
    EXPECT_FALSE(f.m_model_active_sound->IsPlaying());
    f.m_tb_play_user_record_last_part->click();
    EXPECT_TRUE(f.ActiveSoundEditor1->IsPlaying());
    f.m_tb_stop_play_user_record->click();
    EXPECT_FALSE(f.ActiveSoundEditor1->IsPlaying());
}

// The digits 1 to 3 change the model's speed and say the word only while the
// model sound is quiet; while it plays they go on to the help window's keys.
TEST_F(WaveViewPagesTest, SpeedDigitsArePassedOnWhileTheModelSoundPlays)
{
    TMainForm& f = Make();
    if (!f.m_legend_form)
        f.m_legend_form = new TLegendForm(&f);
    LoadInto(f.m_model_active_sound, Sound("word.wav"));
    f.m_tb_play_whole->click();
    ASSERT_TRUE(f.m_model_active_sound->IsPlaying());
    for (int digit = 1; digit <= 3; ++digit) {
        EXPECT_FALSE(f.FormKeyDown(vk::Digit0 + digit)) << digit;
        EXPECT_EQ(f.m_model_speed, 1) << digit;
    }
    f.m_tb_pause_whole->click();
    EXPECT_TRUE(f.FormKeyDown(vk::Digit0 + 2));
    EXPECT_EQ(f.m_model_speed, -2);
}

TEST_F(WaveViewPagesTest, VolumeBox)
{
    TMainForm& f = Make();
    EXPECT_EQ(f.m_cse_volume->value(), 99);
    EXPECT_EQ(f.m_cse_volume->minimum(), 1);
    f.m_cse_volume->setValue(1);
    EXPECT_EQ(f.m_movie_volume, -9898);
    // With a movie player, its volume follows the box.
    QObject player;
    player.setObjectName("m_movie_player");
    player.setParent(&f);
    f.m_cse_volume->setValue(50);
    EXPECT_EQ(player.property("volume").toInt(), -4949);
    player.setParent(nullptr);
}
