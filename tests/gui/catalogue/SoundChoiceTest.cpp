// Choosing a letter, vowel or consonant in the main window: clicks on the
// panels, the model sound at the sound device (SDL's disk driver), the
// lists and tips over the shipped data, tip links, and bad model sounds.
#include "core/platform/SoundPlayer.h"
#include "gui/widgets/ColorSelector.h"
#include "gui/widgets/LegendForm.h"
#include "gui/widgets/TipView.h"
#include "gui/widgets/WaveView.h"
#include "gui/widgets/WebBrowser.h"
#include "gui/widgets/WordsListBox.h"

#include "support/MainFormFixture.h"
#include "support/WaveFiles.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <chrono>
#include <thread>

using namespace sonorith;
using namespace sonorith::test;
using namespace std::chrono_literals;

namespace {

Samples Sounding(const Samples& samples)
{
    Samples out;
    std::copy_if(
        samples.begin(), samples.end(), std::back_inserter(out), [](std::int16_t s) { return s != 0; });
    return out;
}

void WaitUntilQuiet(const SoundPlayer& player)
{
    const auto give_up = std::chrono::steady_clock::now() + 10s;
    while (player.IsPlaying() && std::chrono::steady_clock::now() < give_up)
        std::this_thread::sleep_for(1ms);
}

void ClickPanel(QWidget* panel)
{
    ASSERT_NE(panel, nullptr);
    QTest::mouseClick(panel, Qt::LeftButton, {}, panel->rect().center());
}

QWidget* PanelNamed(TMainForm& f, const char* name)
{
    return f.findChild<QWidget*>(QString::fromLatin1(name));
}

// A main window whose sound device is SDL's disk driver writing into the
// test's folder, at the format of the test's sounds (so the device takes
// them sample for sample).
class SoundChoiceTest : public MainFormTest {
protected:
    void SetUp() override
    {
        MainFormTest::SetUp();
        qputenv("SDL_AUDIODRIVER", "disk");
        qputenv("SDL_DISKAUDIOFILE", QByteArray::fromStdString(folder.file("device.raw")));
        qunsetenv("SDL_DISKAUDIODELAY");
    }
    void TearDown() override
    {
        MainFormTest::TearDown();
        qputenv("SDL_AUDIODRIVER", "dummy");
        qunsetenv("SDL_DISKAUDIOFILE");
    }
    TMainForm& MakeShown()
    {
        TMainForm& f = Make();
        f.m_sound_player = std::make_shared<SoundPlayer>(SoundPlayer::DeviceFormat { 22050, 1 });
        f.SetUpWordPlayback();
        f.m_first_activation = false; // no log-in: the window as after it
        f.resize(1200, 900);
        f.show();
        QApplication::processEvents();
        return f;
    }
    Samples DeviceSamples()
    {
        form.reset(); // the player goes with the window and closes the device's file
        return Sounding(ReadRawSamples(folder.file("device.raw")));
    }
};

} // namespace

TEST_F(SoundChoiceTest, AVowelClickPlaysItsModelSoundAndLoadsItIntoTheModelView)
{
    const Samples tone = ToneThenSilence(22050, 1, 3000, 500);
    QDir().mkpath(QString::fromStdString(folder.file("Sounds")));
    ASSERT_TRUE(WriteWav(folder.file("Sounds/long_e_sound.wav"), 22050, 1, tone));
    TMainForm& f = MakeShown();
    f.MainPageControl->setCurrentWidget(f.m_tb_vowels);

    ClickPanel(PanelNamed(f, "m_pl_long_e_sound"));
    EXPECT_EQ(f.m_current_sound_key, "long_e_sound");
    EXPECT_EQ(f.m_model_sound_path, folder.file("Sounds/long_e_sound.wav"));
    EXPECT_EQ(f.m_model_active_sound->SoundPath().toStdString(), f.m_model_sound_path);
    EXPECT_EQ(f.m_pc_word_list->currentWidget(), f.m_ts_wavediagram);
    EXPECT_EQ(f.m_current_word, "m_pl_long_e_sound");
    EXPECT_EQ(f.m_tip_view, f.m_rv_vowel);
    EXPECT_EQ(f.m_rv_tip->toPlainText().toStdString().empty(), false);
    EXPECT_EQ(f.m_pl_vowel->text(), static_cast<QLabel*>(PanelNamed(f, "m_pl_long_e_sound"))->text());
    EXPECT_TRUE(f.m_atb_vowel_1->isEnabled());
    WaitUntilQuiet(*f.m_sound_player);
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(DeviceSamples(), Sounding(tone));
}

TEST_F(SoundChoiceTest, BadModelSoundsPlayAndLoadNothingAndSayNothing)
{
    // Missing, empty, and not a sound at all: the vowel is chosen all the same.
    folder.write("Sounds/short_a_sound.wav", "");
    folder.write("Sounds/ar_sound.wav", "RIFF....WAVEfmt this is no sound at all");
    TMainForm& f = MakeShown();
    for (const char* name : { "m_pl_long_a_sound", "m_pl_short_a_sound", "m_pl_ar_sound" }) {
        SCOPED_TRACE(name);
        ClickPanel(PanelNamed(f, name));
        EXPECT_EQ("m_pl_" + f.m_current_sound_key, name);
        EXPECT_EQ(f.m_current_word, name);
    }
    // Missing and empty files never reach the view.
    EXPECT_NE(f.m_model_sound_path, folder.file("Sounds/short_a_sound.wav"));
    EXPECT_NE(f.m_model_active_sound->SoundPath().toStdString(), folder.file("Sounds/short_a_sound.wav"));
    WaitUntilQuiet(*f.m_sound_player);
    EXPECT_TRUE(Messages().empty());
    EXPECT_TRUE(DeviceSamples().empty());
}

TEST_F(SoundChoiceTest, SlotsFollowTheClicksOnBothSoundPages)
{
    TMainForm& f = MakeShown();
    auto caption = [&](const char* name) { return static_cast<QLabel*>(PanelNamed(f, name))->text(); };
    // Vowels A, B, C, D: C replaces A in slot 1, D replaces B in slot 2.
    for (const char* name :
        { "m_pl_long_a_sound", "m_pl_long_e_sound", "m_pl_long_i_sound", "m_pl_long_o_sound" })
        ClickPanel(PanelNamed(f, name));
    EXPECT_EQ(f.m_selected_vowel_1, PanelNamed(f, "m_pl_long_i_sound"));
    EXPECT_EQ(f.m_selected_vowel_2, PanelNamed(f, "m_pl_long_o_sound"));
    EXPECT_EQ(f.m_pl_vowel_1->text(), caption("m_pl_long_i_sound"));
    EXPECT_EQ(f.m_pl_vowel_2->text(), caption("m_pl_long_o_sound"));
    EXPECT_EQ(f.m_lb_vwords_2->GetVowelConsonantSoundString(), "long_o_sound");
    EXPECT_EQ(f.m_focused_list_box, f.m_lb_vwords_2);
    // The replaced vowels lose the selected colour; the ones in the slots keep it.
    const QColor selected = f.m_cs_btn_selected_letters->SelectedColor();
    EXPECT_NE(PanelNamed(f, "m_pl_long_a_sound")->palette().color(QPalette::WindowText), selected);
    EXPECT_EQ(PanelNamed(f, "m_pl_long_o_sound")->palette().color(QPalette::WindowText), selected);

    // A consonant: its list gets the consonant's key.
    ClickPanel(PanelNamed(f, "m_pl_sh_sound"));
    EXPECT_EQ(f.m_current_sound_key, "Consonant_sh_sound");
    EXPECT_EQ(f.m_selected_consonant_1, PanelNamed(f, "m_pl_sh_sound"));
    EXPECT_EQ(f.m_lb_cwords_1->GetVowelConsonantSoundString(), "Consonant_sh_sound");
    EXPECT_EQ(f.m_tip_view, f.m_rv_consonant);
    EXPECT_TRUE(f.m_rv_tip->toPlainText().size() > 0);
    // A click on another kind of widget chooses nothing.
    f.PlayVowelSound(f.m_pl_tip);
    f.PlayConsonantSound(PanelNamed(f, "m_pl_long_a_sound"));
    EXPECT_EQ(f.m_current_sound_key, "Consonant_sh_sound");
}

// GIVEN the learner typed "cat", the word worked on WHEN she chooses the b
// consonant, or changes the word-length limits, each of which lists words
// again THEN the word box still says "cat" and "cat" is still the word a take
// would be kept under.
TEST_F(SoundChoiceTest, ListingAgainKeepsTheLearnersWord)
{
    TMainForm& f = MakeShown();
    f.MainPageControl->setCurrentWidget(f.m_tb_consonants);
    QTest::keyClicks(f.m_ed_word, QStringLiteral("cat"));
    f.m_current_word = "cat"; // as saying it makes it
    int listings = 0;
    QObject::connect(f.m_lb_cwords_1->model(), &QAbstractItemModel::modelReset, [&] { ++listings; });

    ClickPanel(PanelNamed(f, "m_pl_b_sound"));
    ASSERT_EQ(f.m_selected_consonant_1, PanelNamed(f, "m_pl_b_sound"));
    EXPECT_GT(listings, 0) << "the b list was not listed";
    EXPECT_EQ(f.m_ed_word->text(), QStringLiteral("cat"));
    EXPECT_EQ(f.m_current_word, "cat");
    EXPECT_EQ(f.RecordingWord(), "cat");

    listings = 0;
    f.m_ed_word_max->setValue(f.m_ed_word_max->value() - 1);
    f.m_ed_word_min->setValue(f.m_ed_word_min->value() + 1);
    EXPECT_GT(listings, 0) << "the limits listed nothing again";
    EXPECT_EQ(f.m_ed_word->text(), QStringLiteral("cat"));
    EXPECT_EQ(f.m_current_word, "cat");
}

// GIVEN the vowel page WHEN a learner without a mouse presses Tab THEN Tab
// reaches the vowel panels, the panel with the focus wears a ring that leaves
// with the focus, and Space or Enter chooses the panel (Enter is not taken
// to say the word).
TEST_F(SoundChoiceTest, PanelsAreReachedByTabAndChosenBySpaceOrEnter)
{
    TMainForm& f = MakeShown();
    QApplication::setActiveWindow(&f);
    if (!QTest::qWaitForWindowActive(&f))
        GTEST_SKIP() << "this platform gives no window the focus";
    f.MainPageControl->setCurrentWidget(f.m_tb_vowels);
    f.MainPageControl->tabBar()->setFocus();
    const auto vowelWithFocus = [&]() -> QWidget* {
        QWidget* focus = QApplication::focusWidget();
        const auto& panels = f.m_vowel_panels;
        return std::find(panels.begin(), panels.end(), focus) != panels.end() ? focus : nullptr;
    };
    for (int i = 0; i < 300 && !vowelWithFocus(); ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QWidget* first = vowelWithFocus();
    ASSERT_NE(first, nullptr) << "Tab never reached a vowel panel";
    const QImage ringed = first->grab().toImage();

    QTest::keyClick(first, Qt::Key_Space);
    EXPECT_EQ("m_pl_" + f.m_current_sound_key, first->objectName().toStdString());

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QWidget* second = vowelWithFocus();
    ASSERT_NE(second, nullptr);
    ASSERT_NE(second, first);
    EXPECT_NE(first->grab().toImage(), ringed) << "the ring stayed on the panel the focus left";
    QTest::keyClick(second, Qt::Key_Return);
    EXPECT_EQ("m_pl_" + f.m_current_sound_key, second->objectName().toStdString());
    EXPECT_TRUE(Messages().empty());
}

// GIVEN a chart's panel with the focus WHEN the learner presses arrows
// THEN the focus goes to the neighbouring panel of the same row or column
// (across the vowel chart's headings too) and stays at the chart's edge.
TEST_F(SoundChoiceTest, ArrowsMoveTheFocusBetweenTheChartsPanels)
{
    TMainForm& f = MakeShown();
    QApplication::setActiveWindow(&f);
    if (!QTest::qWaitForWindowActive(&f))
        GTEST_SKIP() << "this platform gives no window the focus";
    const struct {
        QWidget* page;
        const char* from;
        std::vector<Qt::Key> keys;
        const char* to;
    } cases[] = {
        { f.m_tb_vowels, "m_pl_long_a_sound", { Qt::Key_Right }, "m_pl_long_e_sound" },
        { f.m_tb_vowels, "m_pl_long_a_sound", { Qt::Key_Down, Qt::Key_Down }, "m_pl_ar_sound" },
        { f.m_tb_vowels, "m_pl_ar_sound", { Qt::Key_Down }, "m_pl_long_u_sound" },
        { f.m_tb_vowels, "m_pl_long_u_sound", { Qt::Key_Up }, "m_pl_ar_sound" },
        { f.m_tb_vowels, "m_pl_schwa_sound", { Qt::Key_Left, Qt::Key_Left }, "m_pl_ur_sound" },
        { f.m_tb_vowels, "m_pl_long_o_sound", { Qt::Key_Right, Qt::Key_Up }, "m_pl_long_o_sound" },
        { f.m_tb_vowels, "m_pl_or_sound", { Qt::Key_Down }, "m_pl_or_sound" },
        { f.m_tb_consonants, "m_pl_b_sound", { Qt::Key_Right, Qt::Key_Down }, "m_pl_t_sound" },
        { f.m_tb_consonants, "m_pl_ng_sound", { Qt::Key_Down }, "m_pl_ng_sound" },
        { f.m_tb_consonants, "m_pl_ch_sound",
            { Qt::Key_Up, Qt::Key_Up, Qt::Key_Up, Qt::Key_Up, Qt::Key_Right }, "m_pl_ng_sound" },
        { f.m_tb_alphabets, "m_LetterA", { Qt::Key_Down, Qt::Key_Right }, "m_LetterG" },
        { f.m_tb_alphabets, "m_LetterE", { Qt::Key_Right }, "m_LetterE" },
        { f.m_tb_alphabets, "m_LetterZ", { Qt::Key_Up, Qt::Key_Left }, "m_LetterU" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from);
        f.MainPageControl->setCurrentWidget(c.page);
        QWidget* from = PanelNamed(f, c.from);
        ASSERT_NE(from, nullptr);
        from->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(QTest::qWaitFor([&] { return from->hasFocus(); }, 30000));
        for (Qt::Key key : c.keys)
            QTest::keyClick(QApplication::focusWidget(), key);
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        EXPECT_EQ(QApplication::focusWidget()->objectName().toStdString(), c.to);
    }
    EXPECT_TRUE(Messages().empty());
}

// GIVEN the vowel page WHEN a learner without a mouse chooses a panel by
// Space, goes on by an arrow and by Tab, and presses Return THEN each panel
// chosen keeps the focus and its ring (also when the sound's page completes
// in the browser), and the panel reached last plays its model sound.
TEST_F(SoundChoiceTest, APanelChosenByKeysKeepsTheFocusAndTheNextOnePlaysOnReturn)
{
    const Samples tone = ToneThenSilence(22050, 1, 3000, 500);
    QDir().mkpath(QString::fromStdString(folder.file("Sounds")));
    ASSERT_TRUE(WriteWav(folder.file("Sounds/er_sound.wav"), 22050, 1, tone));
    TMainForm& f = MakeShown();
    QApplication::setActiveWindow(&f);
    if (!QTest::qWaitForWindowActive(&f))
        GTEST_SKIP() << "this platform gives no window the focus";
    f.MainPageControl->setCurrentWidget(f.m_tb_vowels);
    QWidget* longE = PanelNamed(f, "m_pl_long_e_sound");
    QWidget* shortE = PanelNamed(f, "m_pl_short_e_sound");
    QWidget* er = PanelNamed(f, "m_pl_er_sound");
    longE->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(QTest::qWaitFor([&] { return longE->hasFocus(); }, 30000));

    QTest::keyClick(longE, Qt::Key_Space);
    EXPECT_EQ(f.m_current_sound_key, "long_e_sound");
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), longE) << "choosing took the focus from the panel";
    // The sound's page completes in the tutorial browser a moment later.
    f.TutorialOnlineDocumentCompleted();
    EXPECT_EQ(QApplication::focusWidget(), longE) << "the completed page took the focus from the panel";
    const QImage ringed = longE->grab().toImage();

    QTest::keyClick(longE, Qt::Key_Down);
    ASSERT_EQ(QApplication::focusWidget(), shortE);
    EXPECT_NE(longE->grab().toImage(), ringed) << "the chosen panel showed no ring while it had the focus";
    QTest::keyClick(shortE, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), er);
    QTest::keyClick(er, Qt::Key_Return);
    EXPECT_EQ(f.m_current_sound_key, "er_sound");
    EXPECT_EQ(QApplication::focusWidget(), er);
    // Chosen by a click, with the focus elsewhere, the sound's list takes
    // the keyboard once its page is complete.
    f.m_ed_word->setFocus();
    f.TutorialOnlineDocumentCompleted();
    EXPECT_TRUE(f.m_focused_list_box && f.m_focused_list_box->hasFocus());
    WaitUntilQuiet(*f.m_sound_player);
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(DeviceSamples(), Sounding(tone));
}

// GIVEN two sounds chosen, one in each slot list WHEN the learner clicks a
// slot list's title THEN only the list of the current sound shows; a sound
// chosen then from the chart shows its own list alone; a second click on the
// title shows both lists again. The same on both sound pages.
TEST_F(SoundChoiceTest, ASlotTitleSwitchesBetweenOneListAndTwo)
{
    TMainForm& f = MakeShown();
    const struct {
        const char* name;
        QWidget* page;
        const char* first;
        const char* second;
        QLabel* title1;
        TWordsListBox* list1;
        QLabel* title2;
        TWordsListBox* list2;
        int TMainForm::*single;
    } pages[] = {
        { "vowels", f.m_tb_vowels, "m_pl_long_a_sound", "m_pl_long_e_sound", f.m_pl_vowel_1, f.m_lb_vwords_1,
            f.m_pl_vowel_2, f.m_lb_vwords_2, &TMainForm::m_single_vowel_list },
        { "consonants", f.m_tb_consonants, "m_pl_b_sound", "m_pl_sh_sound", f.m_pl_consonant_1,
            f.m_lb_cwords_1, f.m_pl_consonant_2, f.m_lb_cwords_2, &TMainForm::m_single_consonant_list },
    };
    for (const auto& p : pages) {
        SCOPED_TRACE(p.name);
        f.MainPageControl->setCurrentWidget(p.page);
        ASSERT_TRUE(QTest::qWaitFor([&] { return PanelNamed(f, p.first)->isVisible(); }, 60000));
        const auto shown = [&](bool one, bool two) {
            EXPECT_EQ(!p.list1->isHidden(), one);
            EXPECT_EQ(!p.title1->isHidden(), one);
            EXPECT_EQ(!p.list2->isHidden(), two);
            EXPECT_EQ(!p.title2->isHidden(), two);
        };
        ClickPanel(PanelNamed(f, p.first));
        ClickPanel(PanelNamed(f, p.second)); // slot 2, the current sound
        shown(true, true);

        ClickPanel(p.title1);
        EXPECT_EQ(f.*p.single, 1);
        shown(false, true);

        ClickPanel(PanelNamed(f, p.first)); // back in slot 1: its list alone
        shown(true, false);

        ClickPanel(p.title1);
        EXPECT_EQ(f.*p.single, 0);
        shown(true, true);
    }
}

// GIVEN browsing on, the help window open and a picture source of the
// learner's choosing WHEN a letter, a vowel or a consonant is chosen THEN the
// tutorial browser shows its picture page from the built-in first source.
TEST_F(SoundChoiceTest, AChoiceOpensItsPicturePageFromTheFirstSource)
{
    folder.write("Tavrelweb.inf", "Pictures=http://127.0.0.1:9/pictures.php?w=%word%;0;false;true;true\r\n");
    TMainForm& f = MakeShown();
    f.m_legend_form = new TLegendForm(&f);
    ASSERT_EQ(f.m_legend_form->m_cb_pic_type->count(), 2);
    f.m_legend_form->m_cb_pic_type->setCurrentIndex(1);
    const struct {
        QWidget* page;
        const char* panel;
        const char* key;
    } cases[] = {
        { f.m_tb_alphabets, "m_LetterB", "B" },
        { f.m_tb_vowels, "m_pl_long_e_sound", "long_e_sound" },
        { f.m_tb_consonants, "m_pl_sh_sound", "Consonant_sh_sound" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.panel);
        f.m_browse_flag = "true";
        f.m_pg_web_browsers->setCurrentWidget(f.m_ts_online_tutorial);
        f.MainPageControl->setCurrentWidget(c.page);
        QWidget* panel = PanelNamed(f, c.panel);
        ASSERT_NE(panel, nullptr);
        const QColor colour(10, 20, 30 + 40 * int(&c - cases));
        QPalette look = panel->palette();
        look.setColor(QPalette::Window, colour);
        panel->setPalette(look);
        ClickPanel(panel);
        // The tip's heading takes the chosen panel's colours.
        EXPECT_EQ(f.m_pl_tip_frame->palette().color(QPalette::Window), colour);
        EXPECT_EQ(f.m_pl_tip_panel->palette().color(QPalette::Window), colour);
        const QString page = QStringLiteral("snr/index.php?word=") + QLatin1String(c.key);
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return f.m_browser_tutorial_online->LocationURL().contains(page); }, 30000))
            << f.m_browser_tutorial_online->LocationURL().toStdString();
    }
}

TEST_F(SoundChoiceTest, ARuleChoiceStopsItsListsAutomaticPlaying)
{
    TMainForm& f = Make();
    f.m_lb_silent_letter->StartPlayingWords(0);
    ASSERT_TRUE(f.m_lb_silent_letter->IsPlayingWords());
    f.m_cb_silent_letter->setCurrentIndex(1);
    f.OnSilentLetterChange(f.m_cb_silent_letter);
    EXPECT_FALSE(f.m_lb_silent_letter->IsPlayingWords());
    // A link of a rule's tip names no word of the sound tables: nothing plays, nothing breaks.
    f.PlayRVWords(f.m_rv_tip, 0);
}

namespace {

// The shipped data (build/bin) behind a fresh program folder; what the
// learner writes goes to the test's own folder.
class ShippedSoundChoiceTest : public SoundChoiceTest {
protected:
    void SetUp() override
    {
        SoundChoiceTest::SetUp();
        m_shipped = QCoreApplication::applicationDirPath().toStdString();
        qunsetenv("SONORITH_SITE_ROOT");
    }
    bool Link(const std::string& name) const
    {
        return QFile::link(
            QString::fromStdString(m_shipped + "/" + name), QString::fromStdString(folder.file(name)));
    }
    bool Shipped() const { return QFileInfo::exists(QString::fromStdString(m_shipped + "/BasicWords")); }
    TMainForm& StartShipped()
    {
        QDir(QString::fromStdString(folder.file("Defaults"))).removeRecursively(); // the shipped one instead
        for (const char* name :
            { "BasicWords", "AdvancedWords", "site", "Defaults", "IPA.data", "APA.data", "Skins" })
            EXPECT_TRUE(Link(name)) << name;
        QDir().mkpath(QString::fromStdString(folder.file("Sounds/Samples")));
        for (const QString& model :
            QDir(QString::fromStdString(m_shipped + "/Sounds")).entryList(QDir::Files))
            EXPECT_TRUE(Link("Sounds/" + model.toStdString()));
        TMainForm& f = Make();
        f.m_sound_player = std::make_shared<SoundPlayer>(SoundPlayer::DeviceFormat { 22050, 1 });
        StartUp(QStringLiteral("Ann"));
        Messages().clear(); // what the log-in said; the clicks say nothing
        f.SetSound1();
        f.SetSound2();
        f.resize(1280, 900);
        f.show();
        QApplication::processEvents();
        return f;
    }
    std::string m_shipped;
};

QString GrabFolder()
{
    const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/../grabs");
    QDir().mkpath(dir);
    return QDir(dir).absolutePath();
}

} // namespace

TEST_F(ShippedSoundChoiceTest, EachKindOfPanelFillsItsListAndShowsItsTip)
{
    if (!Shipped())
        GTEST_SKIP() << "no shipped data beside " << m_shipped;
    TMainForm& f = StartShipped();

    // Letters: listed on the letter thread; a second letter replaces the first at once.
    f.MainPageControl->setCurrentWidget(f.m_tb_alphabets);
    QApplication::processEvents();
    ClickPanel(f.m_letter_panels[1]);
    ClickPanel(f.m_letter_panels[2]);
    QTRY_VERIFY_WITH_TIMEOUT(f.m_lb_alphabet->GetCount() > 0, 20000);
    QTest::qWait(300); // a stale first listing would arrive by now
    for (int r = 0; r < f.m_lb_alphabet->GetCount(); ++r) {
        std::string w = f.m_lb_alphabet->GetItemText(r);
        TWordsListBox::GetOriginalWord(w);
        ASSERT_NE(QString::fromStdString(w).indexOf(QLatin1Char('c'), 0, Qt::CaseInsensitive), -1) << w;
    }
    EXPECT_EQ(f.m_tip_view, f.m_rv_alphabet);
    EXPECT_EQ(f.m_rv_tip->toPlainText().isEmpty(), false);
    EXPECT_EQ(f.m_pl_tip->text(), QStringLiteral("C"));
    // The same letter again lists nothing new.
    const int letters = f.m_lb_alphabet->GetCount();
    ClickPanel(f.m_letter_panels[2]);
    QTest::qWait(100);
    EXPECT_EQ(f.m_lb_alphabet->GetCount(), letters);

    // Consonants.
    f.MainPageControl->setCurrentWidget(f.m_tb_consonants);
    ClickPanel(PanelNamed(f, "m_pl_sh_sound"));
    EXPECT_GT(f.m_lb_cwords_1->GetCount(), 0);
    EXPECT_EQ(f.m_tip_view, f.m_rv_consonant);
    EXPECT_TRUE(f.m_rv_tip->toPlainText().contains(QStringLiteral("SH"), Qt::CaseInsensitive));

    // Vowels, last, for the grab.
    f.MainPageControl->setCurrentWidget(f.m_tb_vowels);
    ClickPanel(PanelNamed(f, "m_pl_long_a_sound"));
    EXPECT_GT(f.m_lb_vwords_1->GetCount(), 0);
    EXPECT_GT(f.m_wlb_short_words->GetCount() + f.m_wlb_long_words->GetCount(), 0);
    EXPECT_EQ(f.m_tip_view, f.m_rv_vowel);
    EXPECT_GE(f.m_rv_tip->LinkCount(), 1);
    EXPECT_EQ(f.m_model_sound_path, folder.file("Sounds/long_a_sound.wav"));
    WaitUntilQuiet(*f.m_sound_player);
    f.m_pc_word_list->setCurrentWidget(f.m_ts_word_list);
    QApplication::processEvents();
    f.grab().save(GrabFolder() + QStringLiteral("/vowel-page-after-click.png"));

    // A sample word of the tip plays its recording.
    int link = -1;
    for (int n = 0; n < f.m_rv_tip->LinkCount() && link < 0; ++n) {
        if (f.m_catalogue.m_vowel_words[0][std::size_t(n)].find("_sound") == std::string::npos)
            link = n;
    }
    ASSERT_GE(link, 0);
    ASSERT_FALSE(f.m_sound_player->IsPlaying());
    emit f.m_rv_tip->Jump(link);
    EXPECT_TRUE(f.m_sound_player->IsPlaying()) << f.m_catalogue.m_vowel_words[0][std::size_t(link)];
    WaitUntilQuiet(*f.m_sound_player);
    EXPECT_TRUE(Messages().empty());
}
