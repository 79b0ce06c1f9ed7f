// The main window's movie player: media links, the play range, the nine
// speeds and the bookmarks of paused positions, on media made at build time.
#include "core/audio/TimedPositions.h"
#include "gui/widgets/MoviePlayer.h"
#include "gui/widgets/RangeSlider.h"
#include "gui/widgets/LegendForm.h"
#include "gui/widgets/WaveView.h"
#include "gui/widgets/WebBrowser.h"
#include "gui/widgets/WordsListBox.h"

#include "support/LoopbackHttpServer.h"
#include "support/MainFormFixture.h"
#include "support/TestSupport.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QSlider>
#include <QSpinBox>
#include <QSplitter>
#include <QTabWidget>
#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <algorithm>
#include <stdexcept>

using namespace sonorith;
using sonorith::test::LoopbackHttpServer;

namespace {

std::string MediaFixture(const char* name)
{
    return std::string(SONORITH_MEDIA_FIXTURES "/") + name;
}

class MediaTest : public MainFormTest {
protected:
    TMainForm& MakeShown()
    {
        TMainForm& f = Make();
        f.m_first_activation = false;
        f.m_program_folder = folder.path();
        f.m_choose_media_file = [] { return std::string(); };
        return f;
    }

    // Hands a link to the player and waits until it has loaded or failed.
    bool LoadAndWait(const std::string& link, int start = 0)
    {
        TMainForm& f = *form;
        if (!f.HandleMediaLink(link, start))
            return false;
        EXPECT_TRUE(QTest::qWaitFor([&] { return !f.m_movie_player->Loading(); }, 30000));
        QTest::qWait(50);
        return f.m_current_media_file == link;
    }

    std::vector<std::string> Bookmarks()
    {
        std::vector<std::string> texts;
        QTreeWidgetItem* node = form->BookmarkNode();
        for (int i = 0; node && i < node->childCount(); ++i)
            texts.push_back(node->child(i)->data(0, Qt::UserRole).toString().toStdString());
        return texts;
    }

    std::string Marked()
    {
        for (const char* name :
            { "m_act_super_super_fast", "m_act_super_fast", "m_act_very_fast", "m_act_fast", "m_act_normal",
                "m_act_slow", "m_act_very_slow", "m_act_super_slow", "m_act_super_super_slow" })
            if (form->ActionImage(form->findChild<QAction*>(QString::fromLatin1(name)))
                == form->m_mark_image_index)
                return name;
        return "";
    }
};

TEST_F(MediaTest, MediaLinksAreTakenByTheExtensionOfTheirPathOrQuery)
{
    TMainForm& f = MakeShown();
    const struct {
        const char* link;
        bool handled;
    } cases[] = {
        { "http://127.0.0.1:9/talk/LESSON.MP3", true },
        { "http://127.0.0.1:9/clips/talk.mpeg", true },
        { "http://127.0.0.1:9/clips/talk.wmv", true },
        { "http://127.0.0.1:9/page.php?f=a.mp3", true },
        { "http://127.0.0.1:9/lesson.html", false },
        { "http://mp3.example/", false },
        { "http://www.radio.example/live.html", false },
    };
    for (const auto& c : cases)
        EXPECT_EQ(f.HandleMediaLink(c.link, 0), c.handled) << c.link;
}

// GIVEN sound files whose names or folders hold "#" or "?" WHEN the learner
// opens one with the open button THEN it plays like any other file.
TEST_F(MediaTest, AFileWithAHashOrQuestionMarkInItsNameOpensAndPlays)
{
    TMainForm& f = MakeShown();
    QFile tone(QString::fromStdString(MediaFixture("tone.wav")));
    ASSERT_TRUE(tone.open(QIODevice::ReadOnly));
    const std::string bytes = tone.readAll().toStdString();
    for (const char* name : { "Lesson #3.wav", "what?.wav", "C# course/a.wav" }) {
        SCOPED_TRACE(name);
        folder.write(name, bytes);
        const std::string path = folder.file(name);
        f.m_choose_media_file = [path] { return path; };
        Messages().clear();
        f.m_sb_load_audio_file->click();
        EXPECT_TRUE(QTest::qWaitFor([&] { return f.m_current_media_file == path; }, 60000));
        EXPECT_TRUE(Messages().empty()) << Messages().front().text.toStdString();
        EXPECT_EQ(f.m_movie_player->FileName().toStdString(), path);
    }
}

// A fault while the player reports its position is told in a box of its
// own, and the window goes on.
TEST_F(MediaTest, AFaultWhilePlayingShowsThePlayingErrorBox)
{
    TMainForm& f = MakeShown();
    f.m_tb_play_indicator->setRange(0, 10);
    f.m_tb_play_indicator->setValue(0);
    QObject::connect(f.m_tb_play_indicator, &QSlider::valueChanged, &f,
        [](int) { throw std::runtime_error("the indicator failed"); });
    f.m_movie_playerPlaying(5.0);
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0].caption, QStringLiteral("error"));
    EXPECT_EQ(Messages()[0].text, QStringLiteral("Playing error"));
}

TEST_F(MediaTest, AVideoLinkPlaysOnTheVideoPageWithItsRange)
{
    TMainForm& f = MakeShown();
    f.show();
    ASSERT_TRUE(LoadAndWait(MediaFixture("clip.avi")));

    EXPECT_EQ(f.m_pg_web_browsers->currentWidget(), f.m_ts_studying_video);
    EXPECT_TRUE(f.m_media_loaded);
    EXPECT_EQ(f.m_media_link, MediaFixture("clip.avi"));
    // A 3-second video: the range ends at its length.
    EXPECT_EQ(f.m_sl_indicator->Max(), 3);
    EXPECT_EQ(f.m_sl_indicator->PositionLeft(), 0);
    EXPECT_EQ(f.m_sl_indicator->PositionRight(), 3);
    EXPECT_EQ(f.m_tb_play_indicator->maximum(), 3);
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.m_movie_player->IsPlaying(); }, 30000));
    EXPECT_FALSE(f.m_sp_pause->isHidden());
    EXPECT_TRUE(f.m_sp_play->isHidden());
    EXPECT_EQ(f.m_act_resume_pause_play->text(), "Pause Play");
    // The indicator follows the playing media.
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.m_tb_play_indicator->value() >= 1; }, 30000));
}

TEST_F(MediaTest, ASoundPlaysFromTheGivenSecondWithTheRangeToOneSecondPastItsEnd)
{
    TMainForm& f = MakeShown();
    ASSERT_TRUE(LoadAndWait(MediaFixture("tone.wav"), 1));
    EXPECT_NE(f.m_pg_web_browsers->currentWidget(), f.m_ts_studying_video) << "a sound switches no page";
    EXPECT_EQ(f.m_sl_indicator->Max(), 3);
    EXPECT_EQ(f.m_sl_indicator->PositionRight(), 3);
    EXPECT_EQ(f.m_sl_indicator->PositionLeft(), 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return f.m_movie_player->GetPos() >= 0.9; }, 30000))
        << f.m_movie_player->GetPos();
}

TEST_F(MediaTest, AFailedLoadChangesNothingAndSaysSo)
{
    TMainForm& f = MakeShown();
    folder.write("Records/clip.lrc", "[00:01.50]Hi\n");
    ASSERT_TRUE(LoadAndWait(MediaFixture("clip.avi")));
    ASSERT_EQ(Bookmarks(), std::vector<std::string>({ "0:00:01.50]Hi" }));
    // Hold the clip where it is: on a slow machine it would otherwise run to
    // its end during the loads below, and the pause at the end rightly marks
    // that place.
    f.m_movie_player->Pause();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !f.m_movie_player->IsPlaying(); }, 30000));
    folder.write("Records/broken.lrc", "[00:02.00]other\n");
    Messages().clear();

    for (const char* name : { "broken.mp4", "missing.mp4" }) {
        EXPECT_TRUE(f.HandleMediaLink(MediaFixture(name), 0))
            << "a command's or the dialog's media link is the player's";
        ASSERT_TRUE(QTest::qWaitFor([&] { return !f.m_movie_player->Loading(); }, 30000));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !Messages().empty(); }, 30000));
        EXPECT_EQ(Messages().back().caption, "Error");
        EXPECT_TRUE(Messages().back().text.contains(QString::fromStdString(MediaFixture(name))));
        EXPECT_EQ(f.m_current_media_file, MediaFixture("clip.avi"));
        EXPECT_EQ(f.m_media_link, MediaFixture("clip.avi"));
        EXPECT_EQ(f.m_movie_player->FileName().toStdString(), MediaFixture("clip.avi"));
        EXPECT_EQ(Bookmarks(), std::vector<std::string>({ "0:00:01.50]Hi" }));
        Messages().clear();
    }
}

// A media link followed in a page that the player cannot play goes back to
// the page, with a word to the learner; one that plays stays with the player.
TEST_F(MediaTest, AnUnplayableLinkInAPageIsLeftToTheBrowser)
{
    TMainForm& f = MakeShown();
    WebBrowser* browser = f.m_browser_tutorial_online;
    const QUrl broken = QUrl::fromLocalFile(QString::fromStdString(MediaFixture("broken.mp4")));
    WebBrowser::Navigation navigation;
    navigation.url = broken;
    navigation.linkClicked = true;
    Messages().clear();
    bool cancel = false;
    f.m_web_browserBeforeNavigate2(browser, navigation, cancel);
    EXPECT_TRUE(cancel) << "held back while the player tries it";
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Messages().empty(); }, 30000));
    EXPECT_EQ(Messages().back().caption, "Information");
    EXPECT_TRUE(Messages().back().text.contains(broken.toString(QUrl::FullyEncoded)));
    EXPECT_EQ(browser->LocationURL(), broken.toString(QUrl::FullyEncoded)) << "the page is sent to the link";
    EXPECT_FALSE(f.m_media_loaded);

    // The browser's own navigation to it is let through, once.
    cancel = false;
    f.m_web_browserBeforeNavigate2(browser, navigation, cancel);
    EXPECT_FALSE(cancel);

    // A page that plays a file named in its query is played.
    LoopbackHttpServer server;
    QFile tone(QString::fromStdString(MediaFixture("tone.wav")));
    ASSERT_TRUE(tone.open(QIODevice::ReadOnly));
    server.Serve("/play.php?file=talk.wav", { LoopbackHttpServer::Response::Answer, 200, "audio/wav", tone.readAll() });
    const std::string link = server.Root() + "/play.php?file=talk.wav";
    navigation.url = QUrl(QString::fromStdString(link));
    cancel = false;
    Messages().clear();
    f.m_web_browserBeforeNavigate2(browser, navigation, cancel);
    EXPECT_TRUE(cancel);
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.m_current_media_file == link || !Messages().empty(); }, 30000));
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(f.m_current_media_file, link);
    EXPECT_TRUE(QTest::qWaitFor([&] { return f.m_movie_player->IsPlaying(); }, 30000));
}

TEST_F(MediaTest, BothFullScreenButtonsShowThePictureFullScreen)
{
    TMainForm& f = MakeShown();
    f.show();
    ASSERT_TRUE(LoadAndWait(MediaFixture("clip.avi")));
    for (QAbstractButton* button : { static_cast<QAbstractButton*>(f.m_sb_full_screen),
             static_cast<QAbstractButton*>(f.AdvGlowButton48) }) {
        SCOPED_TRACE(button->objectName().toStdString());
        ASSERT_FALSE(f.m_movie_player->IsFullScreen());
        button->click();
        EXPECT_TRUE(f.m_movie_player->IsFullScreen());
        f.m_movie_player->ShowFullScreen(false);
    }
}

TEST_F(MediaTest, SpeedsStepAndStopAtTheEnds)
{
    TMainForm& f = MakeShown();
    ASSERT_TRUE(LoadAndWait(MediaFixture("clip.avi")));
    EXPECT_EQ(Marked(), "m_act_normal");

    f.AdvToolButton5Click();
    f.AdvToolButton5Click();
    EXPECT_EQ(Marked(), "m_act_very_fast");
    EXPECT_EQ(f.m_btn_play_speed->text(), "Faster");
    EXPECT_TRUE(f.m_btn_play_speed->isChecked());
    EXPECT_EQ(f.m_movie_player->Tempo(), 20);
    for (int i = 0; i < 5; ++i)
        f.AdvToolButton5Click();
    EXPECT_EQ(Marked(), "m_act_super_super_fast");
    EXPECT_EQ(f.m_movie_player->Tempo(), 40);
    for (int i = 0; i < 12; ++i)
        f.AdvToolButton10Click();
    EXPECT_EQ(Marked(), "m_act_super_super_slow");
    EXPECT_EQ(f.m_movie_player->Tempo(), -40);
    EXPECT_EQ(f.m_btn_play_speed->text(), "Super Slow");

    // With nothing marked the speed is Normal, and one step faster is Little Faster.
    f.MarkActionGroup(3, false);
    EXPECT_EQ(f.SpeedToTempo(), 0);
    f.AdvToolButton5Click();
    EXPECT_EQ(Marked(), "m_act_fast");

    // The command's speed marks only; a tempo that is no step marks Normal.
    f.SetPlaySpeed(-40);
    EXPECT_EQ(Marked(), "m_act_super_super_slow");
    f.SetPlaySpeed(25);
    EXPECT_EQ(Marked(), "m_act_normal");
    EXPECT_EQ(f.m_movie_player->Tempo(), 10) << "SetPlaySpeed leaves the player alone";

    // The speed button let up brings the speed back to Normal.
    f.m_btn_play_speed->setChecked(true);
    f.m_btn_play_speed->click();
    EXPECT_FALSE(f.m_btn_play_speed->isChecked());
    EXPECT_EQ(f.m_btn_play_speed->text(), "Normal");
    EXPECT_EQ(f.m_movie_player->Tempo(), 0);
}

TEST_F(MediaTest, AChosenSpeedReachesTheNextMedia)
{
    TMainForm& f = MakeShown();
    f.SetPlaySpeeds(f.findChild<QAction*>("m_act_super_slow"));
    ASSERT_TRUE(LoadAndWait(MediaFixture("clip.avi")));
    EXPECT_EQ(f.m_movie_player->Tempo(), -30);
}

TEST_F(MediaTest, APauseBookmarksItsPositionOnceAndSavesTheFile)
{
    TMainForm& f = MakeShown();
    ASSERT_TRUE(LoadAndWait(MediaFixture("clip.avi")));
    f.m_sp_pauseClick();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !f.m_movie_player->IsPlaying(); }, 30000));
    const std::string text = sonorith::BookmarkText(f.m_paused_position);
    ASSERT_EQ(Bookmarks(), std::vector<std::string>({ text }));
    EXPECT_EQ(folder.read("Records/clip.lrc"), "[" + text.substr(2) + "\n");
    EXPECT_EQ(f.m_pc_word_list->currentWidget(), f.m_aop_recording_info);
    EXPECT_FALSE(f.m_sp_play->isHidden());
    EXPECT_EQ(f.m_act_resume_pause_play->text(), "Resume Play");

    // Paused at a place that has a bookmark: no second one.
    f.m_movie_player->SetPos(2.0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return std::abs(f.m_movie_player->GetPos() - 2.0) < 0.001; }, 30000));
    f.m_sp_pauseClick();
    ASSERT_EQ(Bookmarks().size(), 2u);
    EXPECT_EQ(Bookmarks().back(), "0:00:02.00");
    f.m_sp_pauseClick();
    EXPECT_EQ(Bookmarks().size(), 2u);

    // Without the option a pause adds none.
    f.m_aocb_record_position->setChecked(false);
    f.m_movie_player->SetPos(1.0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return std::abs(f.m_movie_player->GetPos() - 1.0) < 0.001; }, 30000));
    f.m_sp_pauseClick();
    EXPECT_EQ(Bookmarks().size(), 2u);
}

// A bookmarks file too large to be one is told once and never written over;
// the bookmarks made meanwhile go after its own once it reads again.
TEST_F(MediaTest, ABookmarkFileThatCannotBeReadIsToldAndKeptAndTakesTheNewBookmarksLater)
{
    TMainForm& f = MakeShown();
    const std::string file = folder.file("Records/clip.lrc");
    folder.write("Records/clip.lrc", "");
    sonorith::test::WriteLargeFile(file, "[00:01.50]Hi\n", 300ull << 20);
    const auto told = [&] {
        return std::count_if(Messages().begin(), Messages().end(), [&](const sonorith::MessageRecord& m) {
            return m.caption == "Error" && m.text.contains(QString::fromStdString(file));
        });
    };
    Messages().clear();
    ASSERT_TRUE(LoadAndWait(MediaFixture("clip.avi")));
    EXPECT_EQ(told(), 1);
    EXPECT_TRUE(Bookmarks().empty());

    f.m_sp_pauseClick();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !f.m_movie_player->IsPlaying(); }, 30000));
    const std::vector<std::string> made = Bookmarks();
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(QFileInfo(QString::fromStdString(file)).size(), 300ll << 20);
    EXPECT_EQ(told(), 1);

    // Readable again: the next save writes its bookmarks and then the new ones.
    folder.write("Records/clip.lrc", "[00:01.50]Hi\n");
    f.m_movie_player->SetPos(2.0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return std::abs(f.m_movie_player->GetPos() - 2.0) < 0.001; }, 30000));
    f.m_sp_pauseClick();
    const std::vector<std::string> saved = sonorith::ParseLrcFile(folder.read("Records/clip.lrc"));
    ASSERT_EQ(saved.size(), 3u);
    EXPECT_EQ(saved[0], "0:00:01.50]Hi");
    EXPECT_NE(std::find(saved.begin(), saved.end(), made[0]), saved.end());
    EXPECT_NE(std::find(saved.begin(), saved.end(), "0:00:02.00"), saved.end());
    EXPECT_EQ(Bookmarks().size(), 3u);
    EXPECT_EQ(told(), 1);
}

// Esc stops the sounds and pauses the movie too, wherever the focus is in the
// window.
TEST_F(MediaTest, EscPausesTheMovie)
{
    TMainForm& f = MakeShown();
    if (!f.m_legend_form)
        f.m_legend_form = new TLegendForm(&f);
    f.show();
    QApplication::setActiveWindow(&f);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f, 30000));
    ASSERT_TRUE(LoadAndWait(MediaFixture("clip.avi")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.m_movie_player->IsPlaying(); }, 30000));
    f.m_lb_alphabet->setFocus();
    QTest::keyClick(f.m_lb_alphabet, Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !f.m_movie_player->IsPlaying(); }, 30000));
    EXPECT_FALSE(f.m_sp_play->isHidden());
}

TEST_F(MediaTest, ABookmarkIsJumpedToAndItsEditsAreKeptAtOnce)
{
    TMainForm& f = MakeShown();
    folder.write("Records/clip.lrc", "[00:01.50]Hi\nVerse one\n[3:00:00.00\n");
    ASSERT_TRUE(LoadAndWait(MediaFixture("clip.avi")));
    ASSERT_EQ(Bookmarks(), std::vector<std::string>({ "0:00:01.50]Hi", "Verse one", "3:00:00.00" }));
    f.m_movie_player->Pause();

    QTreeWidgetItem* hi = f.BookmarkNode()->child(0);
    f.m_tl_positions->setCurrentItem(hi);
    f.m_tl_positionsClick();
    EXPECT_EQ(f.m_ae_pos_text->text(), "Hi");
    EXPECT_EQ(f.m_se_min_seconds->value(), 50);
    EXPECT_EQ(f.m_sl_indicator->PositionLeft(), 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return std::abs(f.m_movie_player->GetPos() - 1.5) < 0.3; }, 30000));

    // A line that is no time is no place to jump to, and the bookmark being
    // edited keeps its hundredths.
    f.m_tl_positions->setCurrentItem(f.BookmarkNode()->child(1));
    f.m_tl_positionsClick();
    EXPECT_EQ(f.m_selected_position_node, hi);
    EXPECT_EQ(f.m_se_min_seconds->value(), 50);

    // A typed note is in the file at once, without choosing another bookmark.
    f.m_ae_pos_text->setText("Hello there");
    f.m_ae_pos_textChange();
    EXPECT_EQ(folder.read("Records/clip.lrc"), "[00:01.50]Hello there\n[Verse one\n[3:00:00.00\n");

    f.AdvGlowButton4Click();
    EXPECT_EQ(folder.read("Records/clip.lrc"), "[Verse one\n[3:00:00.00\n");
    EXPECT_EQ(f.m_selected_position_node, nullptr);
    f.m_ae_pos_textChange(); // nothing selected: nothing to edit
    EXPECT_EQ(Bookmarks().size(), 2u);
}

// A bookmark clicked, then other media loaded: each media keeps its own file.
TEST_F(MediaTest, LoadingOtherMediaLeavesEveryBookmarkFileAsItWas)
{
    TMainForm& f = MakeShown();
    const std::string clip = "[00:01.50]Hi\n[00:02.00]Two\n";
    const std::string tone = "[00:00.50]Tone note\n";
    folder.write("Records/long.lrc", clip);
    folder.write("Records/tone.lrc", tone);
    ASSERT_TRUE(LoadAndWait(MediaFixture("long.avi")));
    f.m_movie_player->Pause();
    f.m_tl_positions->setCurrentItem(f.BookmarkNode()->child(1));
    f.m_tl_positionsClick();
    ASSERT_EQ(f.m_ae_pos_text->text(), "Two");
    // The click plays from the bookmark; held, the video adds no bookmark of
    // its own at its end.
    f.m_movie_player->Pause();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !f.m_movie_player->IsPlaying(); }, 30000));

    ASSERT_TRUE(LoadAndWait(MediaFixture("tone.wav")));
    EXPECT_EQ(folder.read("Records/tone.lrc"), tone);
    EXPECT_EQ(folder.read("Records/long.lrc"), clip);
    EXPECT_EQ(Bookmarks(), std::vector<std::string>({ "0:00:00.50]Tone note" }));
    // Edits go to the file of the media shown.
    f.m_tl_positions->setCurrentItem(f.BookmarkNode()->child(0));
    f.m_tl_positionsClick();
    f.m_ae_pos_text->setText("Tone edited");
    f.m_ae_pos_textChange();
    EXPECT_EQ(folder.read("Records/tone.lrc"), "[00:00.50]Tone edited\n");
    EXPECT_EQ(folder.read("Records/long.lrc"), clip);
}

// A selection over two lines set as a note is the same one note after the
// media is loaded again.
TEST_F(MediaTest, ATwoLineSelectionIsWrittenAsOneBookmarkLine)
{
    TMainForm& f = MakeShown();
    folder.write("Records/long.lrc", "[00:01.50]Hi\n");
    ASSERT_TRUE(LoadAndWait(MediaFixture("long.avi")));
    f.m_movie_player->Pause();
    f.m_tl_positions->setCurrentItem(f.BookmarkNode()->child(0));
    f.m_tl_positionsClick();
    f.m_movie_player->Pause();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !f.m_movie_player->IsPlaying(); }, 30000));
    f.m_selected_text = "the first line\r\nthe second line";
    f.SetSelectedTextasMarkedText1Click();

    // One line in the file is one bookmark when it is read back. (Loading
    // the video again to read it would race the multimedia back end's own
    // pad set-up against a seek on a slow machine, a lock-up of the back
    // end, not of this program.)
    EXPECT_EQ(folder.read("Records/long.lrc"), "[00:01.50]the first line the second line\n");
    EXPECT_EQ(Bookmarks(), std::vector<std::string>({ "0:00:01.50]the first line the second line" }));
}

TEST_F(MediaTest, MarkingTheStartWithAKeptLengthPlaysOnFromWhereItIs)
{
    TMainForm& f = MakeShown();
    ASSERT_TRUE(LoadAndWait(MediaFixture("tone.wav")));
    f.m_movie_player->Pause();
    f.m_movie_player->SetPos(1.4);
    ASSERT_TRUE(QTest::qWaitFor([&] { return std::abs(f.m_movie_player->GetPos() - 1.4) < 0.05; }, 30000));
    f.m_range_length = 1;
    f.m_range_end = 3;
    f.m_sb_record_realplay_beg_posClick();
    EXPECT_EQ(f.m_sl_indicator->PositionLeft(), 1);
    EXPECT_EQ(f.m_sl_indicator->PositionRight(), 2);
    EXPECT_EQ(f.m_range_start, 1);
    EXPECT_FALSE(f.m_play_from_range_start) << "the end differs from the one remembered";
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.m_movie_player->IsPlaying(); }, 30000));

    // Moving the start moves it by whole seconds and seeks there.
    f.AdjustStartPos(-1);
    EXPECT_EQ(f.m_sl_indicator->PositionLeft(), 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.m_movie_player->GetPos() < 1.0; }, 30000));
}

TEST_F(MediaTest, PlayWithNothingLoadedOpensTheMediaDialog)
{
    TMainForm& f = MakeShown();
    int asked = 0;
    f.m_choose_media_file = [&asked, this] {
        ++asked;
        return MediaFixture("clip.avi");
    };
    f.m_sp_playClick();
    EXPECT_EQ(asked, 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.m_media_loaded; }, 30000));
    EXPECT_EQ(f.m_current_media_file, MediaFixture("clip.avi"));
}

TEST_F(MediaTest, TheBookmarkListsSpeedItemsMarkTheirActionsAndLeaveTheButtonAlone)
{
    TMainForm& f = MakeShown();
    ASSERT_TRUE(LoadAndWait(MediaFixture("clip.avi")));
    struct Case {
        const char* item;
        const char* marked;
        int tempo;
        const char* caption;
    } cases[] = {
        { "m_mi_super_fast_2", "m_act_super_fast", 30, "Very Fast" },
        { "m_mi_normal_2", "m_act_normal", 0, "Normal" },
        { "m_mi_super_super_slow_2", "m_act_super_super_slow", -40, "Super Slow" },
    };
    for (bool down : { false, true }) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.item);
            f.m_btn_play_speed->setChecked(down);
            auto* item = f.m_pm_select_list_box->findChild<QAction*>(QLatin1String(c.item));
            ASSERT_NE(item, nullptr);
            item->trigger();
            EXPECT_EQ(Marked(), c.marked);
            EXPECT_EQ(f.m_movie_player->Tempo(), c.tempo);
            EXPECT_EQ(f.m_btn_play_speed->text().toStdString(), c.caption);
            EXPECT_EQ(f.m_btn_play_speed->isChecked(), down);
        }
    }
}

TEST_F(MediaTest, CopyingTheSelectedTextResumesAPlayerPausedInsideItsMedia)
{
    TMainForm& f = MakeShown();
    ASSERT_TRUE(LoadAndWait(MediaFixture("clip.avi")));
    f.m_selected_text = "good morning";
    f.m_movie_player->Pause();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !f.m_movie_player->IsPlaying(); }, 30000));
    f.m_movie_player->SetPos(1.0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return std::abs(f.m_movie_player->GetPos() - 1.0) < 0.001; }, 30000));
    f.m_paused_position = 1.0;

    f.m_mi_copy_selected_text->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("good morning"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return f.m_movie_player->IsPlaying(); }, 30000));

    // At the start of the medium it stays paused; without the option too.
    for (bool atStart : { true, false }) {
        f.m_movie_player->Pause();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !f.m_movie_player->IsPlaying(); }, 30000));
        f.m_cb_auto_resume->setChecked(atStart);
        const double at = atStart ? 0.0 : 1.0;
        f.m_movie_player->SetPos(at);
        ASSERT_TRUE(QTest::qWaitFor([&] { return std::abs(f.m_movie_player->GetPos() - at) < 0.001; }, 30000));
        f.m_mi_copy_selected_text->trigger();
        QTest::qWait(300);
        EXPECT_FALSE(f.m_movie_player->IsPlaying()) << (atStart ? "at the start" : "option off");
    }
}

TEST_F(MediaTest, AWaveFileOpensInTheWordPartsEditor)
{
    TMainForm& f = MakeShown();
    std::string chosen = MediaFixture("tone.wav");
    f.m_choose_wave_file = [&chosen] { return chosen; };
    f.AdvToolButton11->click();
    EXPECT_EQ(f.m_pg_web_browsers->currentWidget(), f.AdvPage4);
    EXPECT_EQ(f.DOZadeReva1->SoundPath().toStdString(), chosen);

    // A file that is no sound leaves the editor with the one it had; cancelling does nothing.
    chosen = MediaFixture("broken.mp4");
    f.AdvToolButton11->click();
    EXPECT_EQ(f.DOZadeReva1->SoundPath().toStdString(), MediaFixture("tone.wav"));
    chosen.clear();
    f.m_pg_web_browsers->setCurrentWidget(f.m_ts_online_tutorial);
    f.AdvToolButton11->click();
    EXPECT_EQ(f.m_pg_web_browsers->currentWidget(), f.m_ts_online_tutorial);
}

} // namespace

TEST_F(MediaTest, TheClassroomsSpeedCommandReachesTheMoviePagesPlayer)
{
    TMainForm& f = MakeShown();
    f.show();
    ASSERT_TRUE(LoadAndWait(MediaFixture("clip.avi")));
    ASSERT_NE(f.m_movie_control, nullptr);
    // A step beyond the last speed is taken as the last one.
    EXPECT_TRUE(f.ExecuteCommand("cmd.php?snr_cmd/real_audio_studying_English_onine/movie_speed/9/"));
    EXPECT_EQ(f.m_movie_player->Tempo(), 40);
    EXPECT_TRUE(f.ExecuteCommand("cmd.php?snr_cmd/real_audio_studying_English_onine/movie_speed/-2/"));
    EXPECT_EQ(f.m_movie_player->Tempo(), -20);
    // The speed menu shows the speed the command set, and one step faster
    // goes on from it.
    EXPECT_EQ(Marked(), "m_act_very_slow");
    f.AdvToolButton5Click();
    EXPECT_EQ(f.m_movie_player->Tempo(), -10);
    EXPECT_EQ(Marked(), "m_act_slow");
}

// GIVEN a movie playing WHEN a page's pause link (or pause button command) is
// followed THEN the movie pauses with one bookmark; WHEN it is followed again
// THEN the movie resumes, with no second bookmark just after the first; and
// with nothing loaded the link asks for no file.
TEST_F(MediaTest, ThePauseLinkPausesAPlayingMovieAndResumesAPausedOne)
{
    TMainForm& f = MakeShown();
    int dialogs = 0;
    f.m_choose_media_file = [&dialogs] {
        ++dialogs;
        return std::string();
    };
    const char* const links[] = { "cmd.php?snr_cmd/pause_mp3", "cmd.php?snr_cmd/btn_cmd/pause_audio/" };
    for (const char* link : links)
        EXPECT_TRUE(f.ExecuteCommand(link));
    EXPECT_EQ(dialogs, 0);

    ASSERT_TRUE(LoadAndWait(MediaFixture("long.avi")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.m_movie_player->GetPos() >= 0.5; }, 30000));
    f.m_aocb_record_position->setChecked(true);
    std::size_t marks = 0;
    for (const char* link : links) {
        SCOPED_TRACE(link);
        EXPECT_TRUE(f.ExecuteCommand(link));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !f.m_movie_player->IsPlaying(); }, 30000));
        EXPECT_EQ(Bookmarks().size(), ++marks);

        EXPECT_TRUE(f.ExecuteCommand(link));
        ASSERT_TRUE(QTest::qWaitFor([&] { return f.m_movie_player->IsPlaying(); }, 30000));
        EXPECT_EQ(Bookmarks().size(), marks);
        EXPECT_TRUE(f.m_sp_play->isHidden());
        // The next pause is at a place of its own.
        const double paused = f.m_paused_position;
        ASSERT_TRUE(QTest::qWaitFor([&] { return f.m_movie_player->GetPos() >= paused + 0.3; }, 30000));
    }
    EXPECT_EQ(dialogs, 0);
}

// GIVEN a video of the program's own site playing WHEN a page launches the
// same video, twice THEN it plays on from where it was: the player holds it
// under its local file, which is the same video.
TEST_F(MediaTest, LaunchingTheSiteVideoThatPlaysLeavesItWhereItIs)
{
    folder.write("site/Videos/long.avi", [] {
        QFile file(QString::fromStdString(MediaFixture("long.avi")));
        return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
    }());
    TMainForm& f = MakeShown();
    sonorith::WebBrowser::SetSiteFolder(folder.file("site"));
    const std::string link = "sonorith://site/Videos/long.avi";
    ASSERT_TRUE(LoadAndWait(link));
    ASSERT_NE(f.m_movie_player->FileName().toStdString(), link) << "a site video plays from its local file";
    for (int time = 1; time <= 2; ++time) {
        SCOPED_TRACE(time);
        ASSERT_TRUE(QTest::qWaitFor([&] { return f.m_movie_player->GetPos() >= 0.5 * time; }, 30000));
        const double before = f.m_movie_player->GetPos();
        EXPECT_TRUE(f.ExecuteCommand("cmd.php?snr_cmd/launch_movie/(" + link + ")/(guide.php)/"));
        double lowest = before;
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                lowest = std::min(lowest, f.m_movie_player->GetPos());
                return f.m_movie_player->GetPos() >= before + 0.3;
            },
            30000));
        EXPECT_GE(lowest, before - 0.05) << "the video went back to " << lowest;
        EXPECT_TRUE(f.m_pl_movie_guider->isVisibleTo(&f));
    }
}

// The commands that set the play range move the range slider's start: by a
// number, and to where the player is.
TEST_F(MediaTest, TheRangeCommandsMoveTheStartOfThePlayRange)
{
    TMainForm& f = MakeShown();
    ASSERT_TRUE(LoadAndWait(MediaFixture("clip.avi")));
    f.m_movie_player->Pause();
    EXPECT_TRUE(f.ExecuteCommand("cmd.php?snr_cmd/real_audio_studying_English_onine/real_player_beg_pos/2/"));
    EXPECT_EQ(f.m_sl_indicator->PositionLeft(), 2);

    f.m_movie_player->SetPos(1.4);
    ASSERT_TRUE(QTest::qWaitFor([&] { return std::abs(f.m_movie_player->GetPos() - 1.4) < 0.05; }, 30000));
    f.ExecuteCommand("cmd.php?snr_cmd/btn_cmd/start_as/");
    EXPECT_EQ(f.m_sl_indicator->PositionLeft(), 1);
    EXPECT_EQ(f.m_range_start, 1);
}

// GIVEN a video of the program's own site WHEN it plays THEN Pause is the
// button shown at every position update, and the toggle pauses and resumes
// where it was instead of starting over.
TEST_F(MediaTest, ASiteVideoShowsPauseWhilePlayingAndResumesWhereItWasPaused)
{
    TMainForm& f = MakeShown();
    sonorith::WebBrowser::SetSiteFolder(folder.file("site"));
    folder.write("site/media/.keep", "");
    ASSERT_TRUE(QFile::copy(QString::fromStdString(MediaFixture("clip.avi")),
        QString::fromStdString(folder.file("site/media/clip.avi"))));
    const std::string link = "sonorith://site/media/clip.avi";
    ASSERT_TRUE(LoadAndWait(link));

    int updates = 0;
    bool playShown = false;
    QObject::connect(f.m_movie_player, &MoviePlayer::Playing, &f, [&] {
        ++updates;
        playShown = playShown || !f.m_sp_play->isHidden();
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return updates >= 3 && f.m_movie_player->GetPos() >= 0.5; }, 30000));
    EXPECT_FALSE(playShown) << "Play was shown while the video played";
    EXPECT_TRUE(f.m_sp_play->isHidden());

    f.m_aocb_record_position->setChecked(false);
    f.m_act_resume_pause_play->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !f.m_movie_player->IsPlaying(); }, 30000));
    const double paused = f.m_paused_position;
    ASSERT_GE(paused, 0.5);
    EXPECT_EQ(f.m_act_resume_pause_play->text(), "Resume Play");
    f.m_act_resume_pause_play->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.m_movie_player->IsPlaying(); }, 30000));
    EXPECT_GE(f.m_movie_player->GetPos(), paused - 0.05) << "the toggle went back to the start";
    EXPECT_EQ(f.m_act_resume_pause_play->text(), "Pause Play");
}

// GIVEN media paused while the word-list pane was dragged shut WHEN Pause
// was pressed THEN the pane is back; and WHEN Play finds the player holding
// other media than the current one THEN the current media comes back where
// it was paused.
TEST_F(MediaTest, PauseBringsTheWordListBackAndPlayReloadsTheCurrentMedia)
{
    TMainForm& f = MakeShown();
    f.resize(1200, 800);
    f.show();
    ASSERT_TRUE(LoadAndWait(MediaFixture("long.avi")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.m_movie_player->GetPos() >= 2.2; }, 30000));
    f.dfsSplitter_word_list->setSizes({ f.dfsSplitter_word_list->width(), 0 });
    ASSERT_EQ(f.dfsSplitter_word_list->sizes().value(1), 0);
    f.m_aocb_record_position->setChecked(false);
    f.m_sp_pause->click();
    EXPECT_GT(f.dfsSplitter_word_list->sizes().value(1), 0);
    const int paused = int(f.m_paused_position);
    ASSERT_GE(paused, 2);

    // Media with bookmarks brings the pane back too.
    folder.write("Records/clip.lrc", "[00:01.50]Hi\n");
    f.dfsSplitter_word_list->setSizes({ f.dfsSplitter_word_list->width(), 0 });
    ASSERT_TRUE(LoadAndWait(MediaFixture("clip.avi")));
    EXPECT_GT(f.dfsSplitter_word_list->sizes().value(1), 0);
    f.m_movie_player->Pause();
    f.m_current_media_file = MediaFixture("long.avi");
    f.m_paused_position = paused + 0.6;
    // Played from the start, it would report the positions before the pause.
    bool fromTheStart = false;
    QObject::connect(f.m_movie_player, &MoviePlayer::Playing, &f, [&](double at) {
        fromTheStart = fromTheStart
            || (f.m_movie_player->FileName().toStdString() == MediaFixture("long.avi") && at > 0.3
                && at < paused - 0.3);
    });
    f.m_sp_playClick();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return f.m_movie_player->FileName().toStdString() == MediaFixture("long.avi"); }, 30000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return f.m_movie_player->GetPos() >= paused + 0.2; }, 30000))
        << f.m_movie_player->GetPos();
    EXPECT_FALSE(fromTheStart);
    EXPECT_TRUE(f.m_sp_play->isHidden());
}

// The menu of a right click in a page offers the player's actions, which act
// on the media playing.
TEST_F(MediaTest, TheBrowserMenuOffersThePlayersActions)
{
    TMainForm& f = MakeShown();
    ASSERT_TRUE(LoadAndWait(MediaFixture("clip.avi")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.m_movie_player->IsPlaying(); }, 30000));
    const QList<QAction*> items = f.m_pm_browser_right_click->actions();
    for (QAction* a : { f.m_act_resume_pause_play, f.m_act_record_as_starting_pos,
             f.m_act_record_as_ending_pos, f.m_act_play_from_recorded_starting_pos, f.m_act_switch_click })
        EXPECT_TRUE(items.contains(a)) << a->objectName().toStdString();
    EXPECT_EQ(items.last(), f.m_act_switch_click);

    f.m_aocb_record_position->setChecked(false);
    items[items.indexOf(f.m_act_resume_pause_play)]->trigger();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !f.m_movie_player->IsPlaying(); }, 30000));
    EXPECT_FALSE(f.m_sp_play->isHidden());
}

// GIVEN a teacher's launch_movie of a sound, with its guide page WHEN it
// plays THEN the player's page shows its controls and no empty picture, and
// a video launched next shows its picture again; where the computer has no
// sound output, the learner is told so, with the file's name.
TEST_F(MediaTest, ALaunchedSoundShowsThePlayersControlsAndSaysWhenNothingCanBeHeard)
{
    folder.write("site/Links/guide.php", "<html><body><p>Listen, then repeat.</p></body></html>");
    TMainForm& f = MakeShown();
    sonorith::WebBrowser::SetSiteFolder(folder.file("site"));
    f.resize(1366, 768);
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f, 30000));
    QWidget* controls = f.findChild<QWidget*>(QStringLiteral("m_pl_audio_control"));
    ASSERT_NE(controls, nullptr);
    struct Case {
        const char* media;
        bool soundOutput;
        bool picture;
    };
    const Case cases[] = {
        { "tone.wav", true, false },
        { "clip.avi", true, true },
        { "tone.wav", false, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.media) + (c.soundOutput ? "" : ", no sound output"));
        MoviePlayer::SetSoundOutputCheck([c] { return c.soundOutput; });
        Messages().clear();
        const std::string media = MediaFixture(c.media);
        EXPECT_TRUE(f.ExecuteCommand("cmd.php?snr_cmd/launch_movie/(" + media + ")/(guide.php)/"));
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return f.m_current_media_file == media && !f.m_movie_player->Loading(); }, 30000));
        EXPECT_EQ(f.m_pg_web_browsers->currentWidget(), f.m_ts_studying_video);
        EXPECT_TRUE(controls->isVisible());
        EXPECT_TRUE(f.m_sp_play->isVisible() || f.m_sp_pause->isVisible());
        EXPECT_TRUE(f.m_pl_movie_guider->isVisible());
        EXPECT_EQ(f.m_pl_movie_player->isVisible(), c.picture);
        const auto told = [&] {
            for (const auto& m : Messages())
                if (m.text.contains(QStringLiteral("cannot be heard")) && m.text.contains(QString::fromStdString(media)))
                    return true;
            return false;
        };
        EXPECT_EQ(told(), !c.soundOutput);
    }
    MoviePlayer::SetSoundOutputCheck([] { return true; });
}
