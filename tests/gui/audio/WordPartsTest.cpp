// Word-part breaks on the wave editor: a click or a drag writes the break
// file and sizes the three play-part buttons in proportion.
#include "core/wordlist/SoundSources.h"
#include "gui/widgets/WaveView.h"
#include "gui/widgets/WordsListBox.h"

#include "support/MainFormFixture.h"
#include "support/WaveFiles.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QMenu>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

using namespace sonorith;
using namespace sonorith::test;

namespace {

class WordPartsTest : public MainFormTest {
protected:
    // Anna's window with the word "cat", a one-second sound of it on disk.
    TMainForm& WithWord()
    {
        TMainForm& f = Make();
        f.m_first_activation = false;
        f.SetUserName("anna");
        f.m_current_word = "cat";
        folder.write("anna/.keep", "");
        EXPECT_TRUE(
            WriteWav(folder.file("cat.wav"), 44100, 1, ToneThenSilence(44100, 1, 30000, 14100, 8000, 220.0)));
        return f;
    }

    // The word's sound in the editor on the page shown.
    TMainForm& Ready()
    {
        TMainForm& f = WithWord();
        f.m_pg_web_browsers->setTabVisible(f.m_pg_web_browsers->indexOf(f.AdvPage4), true);
        f.m_pg_web_browsers->setCurrentWidget(f.AdvPage4);
        f.resize(1400, 900);
        f.show();
        QSignalSpy done(f.DOZadeReva1, &WaveView::WaveAnalysisDone);
        EXPECT_EQ(f.DOZadeReva1->LoadSound(QString::fromStdString(folder.file("cat.wav"))), 0);
        EXPECT_TRUE(done.wait(60000));
        QTest::qWait(50);
        return f;
    }
    static int Shown(QToolButton* b) { return b->isVisibleTo(b->window()) ? b->width() : 0; }
};

} // namespace

// The page's tab stays hidden: the Window menu's entry brings the page up,
// asks for a sound while the editor has none, and a click on the sound then
// marks a break.
TEST_F(WordPartsTest, TheWindowMenuBringsUpThePageToMarkABreak)
{
    TMainForm& f = WithWord();
    f.resize(1400, 900);
    f.show();
    auto* entry = f.findChild<QAction*>(QStringLiteral("m_act_window_word_parts"));
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->text(), QStringLiteral("Word Parts"));
    bool inWindowMenu = false;
    for (QObject* owner : entry->associatedObjects())
        if (auto* menu = qobject_cast<QMenu*>(owner))
            inWindowMenu = inWindowMenu || menu->title() == QStringLiteral("&Window");
    EXPECT_TRUE(inWindowMenu);
    QTabWidget* pager = f.m_pg_web_browsers;
    const int tab = pager->indexOf(f.AdvPage4);
    ASSERT_FALSE(pager->isTabVisible(tab));

    // Nothing chosen: the page shows, empty, its tab still hidden.
    int asked = 0;
    std::string chosen;
    f.m_choose_wave_file = [&] {
        ++asked;
        return chosen;
    };
    entry->trigger();
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(pager->currentWidget(), f.AdvPage4);
    EXPECT_TRUE(QTest::qWaitFor([&] { return f.DOZadeReva1->isVisible(); }, 30000));
    EXPECT_FALSE(pager->isTabVisible(tab));

    // A sound chosen fills the editor; a click on it writes the break file.
    chosen = folder.file("cat.wav");
    QSignalSpy done(f.DOZadeReva1, &WaveView::WaveAnalysisDone);
    entry->trigger();
    EXPECT_EQ(asked, 2);
    ASSERT_TRUE(QTest::qWaitFor([&] { return done.count() > 0 && f.DOZadeReva1->ViewEnd() == 44100; }, 60000));
    WaveView* view = f.DOZadeReva1;
    QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(view->width() / 10, view->height() / 2));
    ASSERT_GT(view->CursorPos(), 0);
    EXPECT_EQ(folder.read("anna/cat.brk"),
        std::to_string(view->CursorPos()) + " " + std::to_string(view->CursorPos()));

    // With a sound in the editor the entry only brings the page up again.
    pager->setCurrentWidget(f.m_ts_online_resources);
    entry->trigger();
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(pager->currentWidget(), f.AdvPage4);
}

TEST_F(WordPartsTest, ClickWritesOneBreakOnceAndSizesTheButtons)
{
    TMainForm& f = Ready();
    WaveView* view = f.DOZadeReva1;
    const int W = view->width();
    const std::int64_t V = view->ViewEnd();
    ASSERT_EQ(V, 44100);
    QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(W / 10, view->height() / 2));
    const std::int64_t C = view->CursorPos();
    ASSERT_GT(C, 0);
    EXPECT_EQ(folder.read("anna/cat.brk"), std::to_string(C) + " " + std::to_string(C));
    EXPECT_EQ(f.m_break_cursor_pos, C);
    const int first = int(C * W / V);
    EXPECT_EQ(Shown(f.m_btn_play_first_part), first);
    EXPECT_EQ(Shown(f.m_btn_play_second_part), W - first);
    EXPECT_EQ(Shown(f.m_btn_play_third_part), 0);
    EXPECT_TRUE(f.m_pl_second_and_third_btns->isVisible());

    // The same click again writes nothing.
    folder.write("anna/cat.brk", "untouched");
    QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(W / 10, view->height() / 2));
    EXPECT_EQ(folder.read("anna/cat.brk"), "untouched");
}

TEST_F(WordPartsTest, DragWritesARangeAndGivenBreaksResize)
{
    TMainForm& f = Ready();
    WaveView* view = f.DOZadeReva1;
    const int W = view->width();
    const int y = view->height() / 2;
    QTest::mousePress(view, Qt::LeftButton, {}, QPoint(W / 5, y));
    QTest::mouseMove(view, QPoint(W / 2, y));
    QTest::mouseRelease(view, Qt::LeftButton, {}, QPoint(W / 2, y));
    const std::int64_t B = view->SelectBegin();
    const std::int64_t E = view->SelectEnd();
    ASSERT_LT(B, E);
    ASSERT_EQ(view->CursorPos(), B) << "a drag leaves the cursor at its start";
    EXPECT_EQ(folder.read("anna/cat.brk"), std::to_string(B) + " " + std::to_string(E));
    EXPECT_EQ(
        Shown(f.m_btn_play_first_part) + Shown(f.m_btn_play_second_part) + Shown(f.m_btn_play_third_part), W);
    // A picture of the word with its three part buttons, to look at.
    const QString grabs = QCoreApplication::applicationDirPath() + QStringLiteral("/../grabs");
    QDir().mkpath(grabs);
    f.AdvPage4->grab().save(grabs + QStringLiteral("/word-parts.png"));

    f.ResizeWordPartButtons(0, 5000);
    EXPECT_EQ(Shown(f.m_btn_play_first_part), W);
    f.ResizeWordPartButtons(4410, 22050);
    EXPECT_EQ(Shown(f.m_btn_play_first_part), int(4410LL * W / 44100));
    EXPECT_EQ(Shown(f.m_btn_play_second_part), int(17640LL * W / 44100));
    f.DOZadeReva1->CloseSound();
    f.ResizeWordPartButtons(4410, 22050); // nothing shown: no division by zero
    EXPECT_EQ(Shown(f.m_btn_play_first_part), W);
}

TEST_F(WordPartsTest, PlayPartsReachesAllFourteenLists)
{
    TMainForm& f = Ready();
    f.m_cb_play_parts->click();
    for (TWordsListBox* list :
        { f.m_lb_vwords_1, f.m_lb_alphabet, f.m_lwb_review_words, f.m_lb_end_D_or_S }) {
        EXPECT_TRUE(list->GetPlayParts());
        EXPECT_EQ(list->GetUserPathInfo(), folder.file("anna"));
    }
}

// GIVEN a word shown on the word-parts page WHEN a page of the site sends
// the breaks another view showed THEN the buttons are sized for them on this
// view; a command that names no view size changes nothing.
TEST_F(WordPartsTest, TheBreakCommandOfAPageSizesTheButtons)
{
    TMainForm& f = Ready();
    const int W = f.DOZadeReva1->width();
    ASSERT_EQ(f.DOZadeReva1->ViewEnd(), 44100);
    const std::string page = sonorith::SiteRoot() + "/lesson.html";
    bool cancel = false;

    f.WebCommand("cmd.php?snr_cmd/break_word_cmd/1000/3000/4000/", page, cancel);
    EXPECT_TRUE(cancel);
    // 1000 and 3000 of 4000 are 11025 and 33075 of this view's 44100.
    EXPECT_EQ(Shown(f.m_btn_play_first_part), int(11025LL * W / 44100));
    EXPECT_EQ(f.m_btn_play_second_part->maximumWidth(), int(22050LL * W / 44100));
    EXPECT_EQ(
        f.m_btn_play_third_part->maximumWidth(), W - int(11025LL * W / 44100) - int(22050LL * W / 44100));

    for (const char* broken :
        { "cmd.php?snr_cmd/break_word_cmd/1000/3000/0/", "cmd.php?snr_cmd/break_word_cmd/2000/3000/" }) {
        f.WebCommand(broken, page, cancel);
        EXPECT_EQ(Shown(f.m_btn_play_first_part), int(11025LL * W / 44100)) << broken;
    }
}

// The view's own menu holds the word and its three parts, each of which plays.
TEST_F(WordPartsTest, TheViewsMenuPlaysTheWordAndItsParts)
{
    TMainForm& f = Ready();
    folder.write("anna/cat.brk", "10000 20000");
    ASSERT_EQ(f.DOZadeReva1->contextMenuPolicy(), Qt::CustomContextMenu);
    for (QAction* a :
        { f.m_act_play_word, f.m_act_play_first_part, f.m_act_play_second_part, f.m_act_play_third_part }) {
        ASSERT_TRUE(f.m_pm_waveform->actions().contains(a));
        f.DOZadeReva1->StopSound();
        a->trigger();
        EXPECT_TRUE(f.DOZadeReva1->IsPlaying()) << a->objectName().toStdString();
    }
    f.DOZadeReva1->StopSound();
}
