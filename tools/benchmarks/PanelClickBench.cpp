// A click on a vowel panel of the main window, to the moment the first
// samples of the vowel's model sound are handed to the device (SDL's disk
// driver, pacing the device in real time). Three vowels are clicked in turn,
// so every click moves a vowel into a slot and lists its words (from the
// shipped exercise when the benchmark runs beside the shipped data). The
// floor, measured in the same run: a play call on the same model sound to
// its first samples, with nothing else done. Median over 50 clicks, each
// starting at another point of the device's period.
#include "core/platform/SoundPlayer.h"
#include "gui/mainform/MainForm.h"
#include "gui/widgets/WordsListBox.h"

#include "support/WaveFiles.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMouseEvent>
#include <QTemporaryDir>

#include <chrono>
#include <random>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;
const std::array<const char*, 3> kVowels = { "long_a_sound", "long_e_sound", "long_i_sound" };

struct Setup {
    QTemporaryDir dir;
    std::unique_ptr<TMainForm> form;
    bool shipped = false;
    Setup()
    {
        qputenv("SONORITH_HOME", dir.path().toLocal8Bit());
        qputenv("SDL_AUDIODRIVER", "disk");
        qputenv("SDL_DISKAUDIOFILE", dir.filePath("device.raw").toLocal8Bit());
        const QString bin = QCoreApplication::applicationDirPath();
        shipped = QFileInfo::exists(bin + "/Defaults/Vowels");
        QDir().mkpath(dir.filePath("Sounds"));
        QDir().mkpath(dir.filePath("Bench"));
        for (const char* key : kVowels) {
            const QString name = QStringLiteral("Sounds/%1.wav").arg(QLatin1String(key));
            if (!shipped || !QFile::link(bin + "/" + name, dir.filePath(name)))
                sonorith::test::WriteWav(dir.filePath(name).toStdString(), 22050, 1,
                    sonorith::test::ToneThenSilence(22050, 1, 13000, 2000));
        }
        if (shipped) {
            QFile::link(bin + "/Defaults", dir.filePath("Bench/Defaults"));
            for (const char* folder : { "BasicWords", "AdvancedWords" })
                QFile::link(bin + "/" + folder, dir.filePath(folder));
        }
        form = std::make_unique<TMainForm>();
        form->m_user_name = "Bench";
        form->m_exercise_name = "Defaults";
        form->m_first_activation = false; // no log-in: the window as after it
        form->resize(1200, 900);
        form->show();
        QApplication::processEvents();
    }
    QWidget* Panel(std::size_t i) const
    {
        return form->findChild<QWidget*>(
            QStringLiteral("m_pl_") + QLatin1String(kVowels[i % kVowels.size()]));
    }
};

Setup& TheSetup()
{
    static Setup setup;
    return setup;
}

void Click(QWidget* panel)
{
    const QPointF at = panel->rect().center();
    QMouseEvent press(
        QEvent::MouseButtonPress, at, panel->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, {});
    QMouseEvent release(
        QEvent::MouseButtonRelease, at, panel->mapToGlobal(at), Qt::LeftButton, Qt::NoButton, {});
    QApplication::sendEvent(panel, &press);
    QApplication::sendEvent(panel, &release);
}

// clickPanel false: the floor, a play call on the same sound alone.
void ToFirstSamples(benchmark::State& state, bool clickPanel)
{
    Setup& s = TheSetup();
    sonorith::SoundPlayer& player = *s.form->m_sound_player;
    static std::mt19937 random(7);
    std::uniform_int_distribution<int> pause(0, 12000);
    std::size_t n = 0;
    for (auto _ : state) {
        player.Stop();
        std::this_thread::sleep_for(std::chrono::microseconds(pause(random)));
        QWidget* panel = s.Panel(n++);
        const std::string sound
            = s.dir.filePath(QStringLiteral("Sounds/%1.wav").arg(panel->objectName().mid(5))).toStdString();
        const auto start = Clock::now();
        if (clickPanel)
            Click(panel);
        else
            player.Play(sound);
        while (player.PlayedFrames() == 0) {
            if (!player.IsPlaying() && Clock::now() - start > std::chrono::seconds(2)) {
                state.SkipWithError("no sound device");
                return;
            }
            std::this_thread::yield();
        }
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
    state.counters["shipped_lists"] = s.shipped ? 1 : 0;
    state.counters["list_rows"]
        = double(s.form->m_lb_vwords_1->GetCount() + s.form->m_lb_vwords_2->GetCount());
}

void PanelClickToSound(benchmark::State& state)
{
    ToFirstSamples(state, true);
}

void PlayCallToSoundFloor(benchmark::State& state)
{
    ToFirstSamples(state, false);
}

BENCHMARK(PlayCallToSoundFloor)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(50)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(PanelClickToSound)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(50)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TheSetup();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    TheSetup().form.reset();
    return 0;
}
