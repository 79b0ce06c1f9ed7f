// The sound chart opened from "Step 1: Select a sound": choosing a sound in
// it chooses it in the main window, and its bars show the learner's progress
// with the sound's words.
#include "gui/dialogs/FormSoundSelection.h"
#include "gui/widgets/WordsListBox.h"

#include "support/MainFormFixture.h"

#include <QDir>
#include <QLabel>
#include <QProgressBar>
#include <QTest>
#include <QToolButton>

namespace {

QString GrabFolder()
{
    const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/../grabs");
    QDir().mkpath(dir);
    return QDir(dir).absolutePath();
}

std::vector<std::string> Words(TWordsListBox* list)
{
    std::vector<std::string> words;
    for (int r = 0; r < list->GetCount(); ++r) {
        std::string w = list->GetItemText(r);
        TWordsListBox::GetOriginalWord(w);
        words.push_back(w);
    }
    return words;
}

void Click(QWidget* panel)
{
    ASSERT_NE(panel, nullptr);
    QTest::mouseClick(panel, Qt::LeftButton, {}, panel->rect().center());
}

} // namespace

TEST_F(MainFormTest, SoundChartChoosesTheSoundAndShowsItsProgress)
{
    // The long-A words: five short and three long, three of them met, two mastered.
    folder.write("Ann/Defaults/Vowels/long_a_sound.idx",
        "c[a]ke.wav\r\nd[ay].wav\r\nm[a]de.wav\r\nr[ai]n.wav\r\nl[a]te.wav\r\n"
        "v[a]cation.wav\r\nradi[a]tion.wav\r\neduc[a]tion.wav\r\n");
    TMainForm& f = Make();
    f.m_user_name = "Ann";
    f.m_exercise_name = "Defaults";
    f.m_selected_words = { "day", "education", "rain", "zebra" };
    f.m_word_scores = { { "late", "10 0 0 2026-01-01" }, { "vacation", "12 3 0 2026-01-01" },
        { "cake", "9 0 0 2026-01-01" }, { "zebra", "30 0 0 2026-01-01" } };
    f.m_first_activation = false; // no log-in: the window as after it
    f.resize(1200, 900);
    f.show();
    QApplication::processEvents();

    bool opened = false;
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        TFormSoundSelection* chart = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* c = qobject_cast<TFormSoundSelection*>(w); c && c->isVisible())
                chart = c;
        }
        if (!chart)
            return;
        poll.stop();
        opened = true;
        EXPECT_EQ(chart->windowTitle(), QStringLiteral("Sound Selection"));
        EXPECT_TRUE(chart->windowFlags() & Qt::WindowStaysOnTopHint);
        for (const char* name : TFormSoundSelection::PanelNames())
            EXPECT_NE(chart->findChild<QLabel*>(QString::fromLatin1(name)), nullptr) << name;
        EXPECT_EQ(chart->m_apb_seen_words->value(), 0);

        Click(chart->findChild<QLabel*>(QStringLiteral("m_pl_long_a_sound")));
        EXPECT_EQ(f.m_current_sound_key, "long_a_sound");
        EXPECT_EQ(f.m_selected_vowel_1, f.findChild<QWidget*>(QStringLiteral("m_pl_long_a_sound")));
        EXPECT_EQ(
            Words(chart->m_wlb_reviewed_words), (std::vector<std::string> { "day", "education", "rain" }));
        EXPECT_EQ(Words(chart->m_wlb_words_mastered), (std::vector<std::string> { "late", "vacation" }));
        EXPECT_EQ(chart->m_apb_seen_words->value(), 37);
        EXPECT_EQ(chart->m_apb_completed_words->value(), 25);
        chart->grab().save(GrabFolder() + QStringLiteral("/sound-chart.png"));

        // A word clicked there is said by the main window, as any word the
        // learner picks (its word tools wake up).
        f.m_atb_add_word->setEnabled(false);
        chart->m_wlb_reviewed_words->SetItemIndex(2);
        chart->m_wlb_reviewed_wordsClick();
        EXPECT_TRUE(f.m_atb_add_word->isEnabled());

        // A sound without words: empty lists and bars at 0.
        Click(chart->findChild<QLabel*>(QStringLiteral("m_pl_zh_sound")));
        EXPECT_EQ(f.m_current_sound_key, "Consonant_zh_sound");
        EXPECT_EQ(chart->m_wlb_reviewed_words->GetCount(), 0);
        EXPECT_EQ(chart->m_wlb_words_mastered->GetCount(), 0);
        EXPECT_EQ(chart->m_apb_seen_words->value(), 0);
        EXPECT_EQ(chart->m_apb_completed_words->value(), 0);
        chart->AdvGlowButton1->click();
    });
    poll.start();
    f.m_agb_step_1->click();
    EXPECT_TRUE(opened);
    EXPECT_EQ(f.findChild<TFormSoundSelection*>(), nullptr) << "the chart is freed when it closes";
}
