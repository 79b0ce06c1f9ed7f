#include "support/MainFormFixture.h"

#include "gui/dialogs/PronunciationTesting.h"
#include "gui/widgets/AlertWindow.h"
#include "gui/widgets/GroupedList.h"
#include "gui/widgets/MonthPlanner.h"
#include "gui/widgets/PlannerDeleteButtons.h"
#include "gui/widgets/WordsListBox.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <cstdio>
#include <functional>

#include <sys/time.h>

namespace {

const char* kLogin = "[UserInfo]\r\nLogin = ann\r\nType = Defaults,Teacher,\r\nWordList = \r\n";

std::vector<std::string> Words(const GroupedList* list, const QString& group)
{
    std::vector<std::string> words;
    if (const QTreeWidgetItem* g = list->Group(group)) {
        for (int i = 0; i < g->childCount(); ++i)
            words.push_back(g->child(i)->text(2).toStdString());
    }
    return words;
}

} // namespace

TEST_F(MainFormTest, ARepeatedScoreLineKeepsTheFirstAndHugeCountsSaturate)
{
    // GIVEN a score file that holds "ship" twice with different counts (two
    // copies of one learner's scores joined), and a count past any range
    folder.write("tavrel.data", kLogin);
    folder.write("ann_word_score.csv",
        "ship,6 1 0 1/2/2026\nsheep,2 0 0 1/3/2026\nship,4 2 1 3/3/2026\ncat,92233720368547759 0 0\n");
    TMainForm& f = Make();
    StartUp("ann");
    // THEN the report shows one "ship" with its first line's counts, never
    // counted twice, and the huge count at the most a count can be
    EXPECT_EQ(Words(f.m_aol_report, "Work in Progress"), (std::vector<std::string> { "sheep", "ship" }));
    const QTreeWidgetItem* ship = f.m_aol_report->Group("Work in Progress")->child(1);
    EXPECT_EQ(ship->text(5), "6");
    EXPECT_EQ(ship->text(6), "1");
    EXPECT_EQ(ship->text(7), "1/2/2026");
    EXPECT_EQ(f.m_word_scores.at("ship"), "6 1 0 1/2/2026");
    EXPECT_EQ(Words(f.m_aol_report, "Complete"), std::vector<std::string> { "cat" });
    EXPECT_EQ(f.m_aol_report->Group("Complete")->child(0)->text(5), "2147483647");
}

TEST_F(MainFormTest, AReportOfThousandsOfWordsFillsWholeAndInOrderAndANewerFillWins)
{
    // GIVEN a learner with 3,000 score lines (right counts 0 to 14, so a
    // third reach the target of 10), one word with symbols
    folder.write("tavrel.data", kLogin);
    folder.write("IPA.data", "w0042~FIp\n");
    std::string scores;
    std::vector<std::string> complete, inProgress, atTwelve;
    for (int i = 0; i < 3000; ++i) {
        char word[8];
        std::snprintf(word, sizeof word, "w%04d", i);
        scores += std::string(word) + "," + std::to_string(i % 15) + " 1 0 1/2/2026\n";
        (i % 15 >= 10 ? complete : inProgress).push_back(word);
        if (i % 15 >= 12)
            atTwelve.push_back(word);
    }
    folder.write("ann_word_score.csv", scores);
    TMainForm& f = Make();

    // WHEN the learner logs in (the report's rows come after the window)
    StartUp("ann");

    // THEN every word is in its group once, in the order of the words, with
    // its counts and symbols, and the group headers count them
    EXPECT_EQ(Words(f.m_aol_report, "Complete"), complete);
    EXPECT_EQ(Words(f.m_aol_report, "Work in Progress"), inProgress);
    EXPECT_EQ(f.m_aol_report->Group("Complete")->text(0), "Complete (1000)");
    EXPECT_FALSE(f.m_aol_report->Group("Complete")->isExpanded());
    EXPECT_TRUE(f.m_aol_report->Group("Work in Progress")->isExpanded());
    const QList<QTreeWidgetItem*> found
        = f.m_aol_report->findItems("w0042", Qt::MatchExactly | Qt::MatchRecursive, 2);
    ASSERT_EQ(found.size(), 1);
    EXPECT_EQ(found[0]->text(5), "12");
    EXPECT_EQ(found[0]->text(8), "120");
    EXPECT_TRUE(found[0]->text(4).contains(QStringLiteral("\u0283"))) << found[0]->text(4).toStdString();

    // WHEN the learner logs in again (File > Login) and changes the target
    // before the new report's rows are all in
    WithLoginDialog([](TFormLogin& login) {
        login.m_ed_user_name->setText(QStringLiteral("ann"));
        login.m_btn_ok->click();
    });
    f.m_act_load_exercise->trigger();
    f.m_ase_complete_time->setValue(12);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !f.ReportFilling(); }, 30000));
    QCoreApplication::processEvents(); // a part of the older fill still queued runs now

    // THEN the report is the newer one alone, nothing of the older one added
    EXPECT_EQ(Words(f.m_aol_report, "Complete"), atTwelve);
    EXPECT_EQ(f.m_aol_report->Group("Complete")->childCount() + f.m_aol_report->Group("Work in Progress")->childCount(), 3000);
}

TEST_F(MainFormTest, ReportRegroupsWithTheTargetAndResetKeepsWordsAsNew)
{
    folder.write("tavrel.data", kLogin);
    folder.write("IPA.data", "ship~FIp\n");
    folder.write("ann_word_score.csv", "ship,9 1 0 1/2/2026\nsheep,15 0 0 1/2/2026\n");
    TMainForm& f = Make();
    StartUp("ann");
    EXPECT_EQ(Words(f.m_aol_report, "Work in Progress"), std::vector<std::string> { "ship" });
    // The transcription is shown in symbols, each a link that plays its sound.
    const QString transcript = f.m_aol_report->Group("Work in Progress")->child(0)->text(4);
    EXPECT_TRUE(transcript.contains("play_sound/")) << transcript.toStdString();
    EXPECT_TRUE(transcript.contains(QStringLiteral("\u0283"))) << transcript.toStdString();

    // The count columns are headed by images, explained by their hints.
    for (const auto& [column, hint] : { std::pair { 5, "Number of Correct Pronunciation" },
             std::pair { 6, "Number of Wrong Pronunciation" } }) {
        EXPECT_FALSE(f.m_aol_report->headerItem()->icon(column).isNull()) << column;
        EXPECT_EQ(f.m_aol_report->headerItem()->toolTip(column), hint);
    }

    f.m_ase_complete_time->setValue(9);
    EXPECT_EQ(Words(f.m_aol_report, "Complete"), (std::vector<std::string> { "sheep", "ship" }));
    f.m_ase_complete_time->setValue(16);
    EXPECT_EQ(Words(f.m_aol_report, "Work in Progress"), (std::vector<std::string> { "sheep", "ship" }));
    EXPECT_EQ(f.m_aol_report->Group("Work in Progress")->child(0)->text(8), "93");

    // Ticking both and resetting writes them as new words.
    for (int i = 0; i < 2; ++i)
        f.m_aol_report->Group("Work in Progress")->child(i)->setCheckState(0, Qt::Checked);
    f.m_agb_reset_wordsClick();
    EXPECT_EQ(folder.read("ann_word_score.csv"), "sheep,\nship,\n");
    EXPECT_EQ(f.m_aol_report->Group("Work in Progress")->child(0)->text(5), "0");
}

TEST_F(MainFormTest, AnotherLearnerGetsTheReportByTheTargetOnShowAndNoneOfTheMarks)
{
    // GIVEN two learners who both practised "ship" nine times
    folder.write("tavrel.data", kLogin);
    folder.write("ann_word_score.csv", "ship,9 1 0 1/2/2026\n");
    const std::string bobs = "sheep,3 0 0 2/2/2026\nship,9 0 0 2/2/2026\n";
    folder.write("bob_word_score.csv", bobs);
    TMainForm& f = Make();
    StartUp("ann");
    // and ann lowering the target to 9 and ticking "ship" in her report
    f.m_ase_complete_time->setValue(9);
    ASSERT_EQ(Words(f.m_aol_report, "Complete"), std::vector<std::string> { "ship" });
    f.m_aol_report->Group("Complete")->child(0)->setCheckState(0, Qt::Checked);

    // WHEN bob logs in while the program runs
    WithLoginDialog([](TFormLogin& login) {
        login.m_ed_user_name->setText(QStringLiteral("bob"));
        login.m_btn_ok->click();
    });
    f.m_act_load_exercise->trigger();
    ASSERT_EQ(f.m_user_name, "bob");

    // THEN his report counts against the target the page shows
    EXPECT_EQ(f.m_ase_complete_time->value(), 9);
    EXPECT_EQ(Words(f.m_aol_report, "Complete"), std::vector<std::string> { "ship" });
    EXPECT_EQ(Words(f.m_aol_report, "Work in Progress"), std::vector<std::string> { "sheep" });
    const QList<QTreeWidgetItem*> ship
        = f.m_aol_report->findItems("ship", Qt::MatchExactly | Qt::MatchRecursive, 2);
    ASSERT_EQ(ship.size(), 1);
    EXPECT_EQ(ship[0]->text(8).toStdString(), "100");
    // and ann's tick is not his: a reset with nothing ticked keeps his scores
    EXPECT_EQ(ship[0]->checkState(0), Qt::Unchecked);
    f.m_agb_reset_wordsClick();
    EXPECT_EQ(folder.read("bob_word_score.csv"), bobs);
    EXPECT_EQ(folder.read("ann_word_score.csv"), "ship,9 1 0 1/2/2026\n");
}

TEST_F(MainFormTest, PracticePageCountsAnAttemptAndKeepsItsRecord)
{
    folder.write("tavrel.data", kLogin);
    TMainForm& f = Make();
    StartUp("ann");
    f.m_ed_word->setText("ship");
    f.m_last_recognized_text = f.m_pending_recognized_text = "sheep";
    f.BuildAutoPlayPage(false);
    EXPECT_EQ(folder.read("ann/ship.srd"), "sheep\n");
    EXPECT_EQ(f.m_word_scores.at("ship").substr(0, 6), "0 1 0 ");
    EXPECT_NE(folder.read("ann_word_score.csv").find("ship,0 1 0 "), std::string::npos);
    EXPECT_TRUE(f.m_aaw_show_word->Html().contains("Sorry, you said"))
        << f.m_aaw_show_word->Html().toStdString();
    EXPECT_EQ(f.m_aol_word_SR_info->Group("Incorrect Word Pronunciation")->childCount(), 1);

    // A word that names a path counts, but no record file is written for it.
    f.m_ed_word->setText("../x");
    f.m_last_recognized_text = f.m_pending_recognized_text = "x";
    f.BuildAutoPlayPage(false);
    EXPECT_FALSE(folder.exists("x.srd"));
    EXPECT_EQ(f.m_word_scores.count("../x"), 1u);
}

TEST_F(MainFormTest, PauseThenResumeLinksAndClosingTheMiniWindow)
{
    folder.write("tavrel.data", kLogin);
    TMainForm& f = Make();
    StartUp("ann");
    f.m_current_word = "ship";
    f.m_aaw_show_word->ClickAnchor("resume");
    f.m_aaw_show_word->ClickAnchor("pause");
    EXPECT_EQ(f.m_auto_play_running, 0);
    EXPECT_TRUE(f.m_aaw_show_word->Html().contains("href=\"resume\">Resume Auto Play </A>"));
    // With recognition off each unknown link adds one more enable line.
    const int lines = f.m_aaw_show_word->Lines().size();
    f.m_aaw_show_word->ClickAnchor("unknown");
    f.m_aaw_show_word->ClickAnchor("unknown");
    EXPECT_EQ(f.m_aaw_show_word->Lines().size(), lines + 2);

    // The option it unticks says how to bring it back: no box on top.
    Messages().clear();
    f.m_aaw_show_wordClose();
    EXPECT_TRUE(Messages().empty());
    EXPECT_FALSE(f.m_cb_show_sr_floating_window->isChecked());
    EXPECT_EQ(f.m_mini_window_shown, 0);
}

TEST_F(MainFormTest, MiniWindowLinksClickedInOrderKeepThePageTrue)
{
    folder.write("tavrel.data", kLogin);
    TMainForm& f = Make();
    StartUp("ann");
    f.DefineVoiceCommands();
    f.m_ed_word->setText("ship");
    f.m_current_word = "ship";

    // GIVEN recognition switched on from the window and a page built for an attempt
    f.m_aaw_show_word->ClickAnchor("enable_recognition");
    ASSERT_TRUE(f.IsRecognitionActive());
    f.BuildAutoPlayPage(false);
    ASSERT_TRUE(f.m_aaw_show_word->Html().contains("Disable Speech Recognition"));
    // WHEN the learner disables it there
    f.m_aaw_show_word->ClickAnchor("disable_recognition");
    // THEN the window offers only to enable it again
    EXPECT_FALSE(f.IsRecognitionActive());
    EXPECT_FALSE(f.m_aaw_show_word->Html().contains("Disable Speech Recognition"))
        << f.m_aaw_show_word->Html().toStdString();
    EXPECT_TRUE(f.m_aaw_show_word->Html().contains("href=\"enable_recognition\""));

    // GIVEN auto-play resumed from the window, WHEN the learner stops all
    // playing (Esc), THEN the next attempt is judged and "Resume" is offered.
    f.m_aaw_show_word->ClickAnchor("enable_recognition");
    f.m_aaw_show_word->ClickAnchor("resume");
    ASSERT_EQ(f.m_auto_play_running, 1);
    f.findChild<QAction*>("StopplayingthewordEsc1")->trigger();
    EXPECT_EQ(f.m_auto_play_running, 0);
    f.ChantSR1CCSRHasCommand("sheep", 1.0);
    const QString page = f.m_aaw_show_word->Html();
    EXPECT_TRUE(page.contains("Sorry, you said")) << page.toStdString();
    EXPECT_TRUE(page.contains("Resume Auto Play")) << page.toStdString();
    EXPECT_FALSE(page.contains("Pause Auto Play")) << page.toStdString();
}

// Recognition may hear something while the word box is empty (right after
// log-in, or between words): the page says what was heard and never asks
// for a word it cannot name.
TEST_F(MainFormTest, AnAttemptWithAnEmptyWordBoxAsksForNoWord)
{
    folder.write("tavrel.data", kLogin);
    TMainForm& f = Make();
    StartUp("ann");
    f.DefineVoiceCommands();
    f.m_ed_word->clear();
    f.m_current_word.clear();
    f.m_aaw_show_word->ClickAnchor("enable_recognition");
    ASSERT_TRUE(f.IsRecognitionActive());
    f.ChantSR1CCSRHasCommand("ooh", 1.0);
    const QString page = f.m_aaw_show_word->Html();
    EXPECT_FALSE(page.contains("please say", Qt::CaseInsensitive)) << page.toStdString();
    EXPECT_TRUE(page.contains("You said:")) << page.toStdString();
    EXPECT_TRUE(page.contains("ooh")) << page.toStdString();
}

// The alphabet switch draws the mini word window's transcription again,
// both ways, whatever page it shows; the attempt on show is not judged or
// counted a second time.
TEST_F(MainFormTest, TheMiniWordWindowFollowsTheAlphabetWithoutCountingAgain)
{
    folder.write("tavrel.data", kLogin);
    folder.write("IPA.data", "ship~FIp\n");
    folder.write("APA.data", "ship~sh4p\n");
    TMainForm& f = Make();
    StartUp("ann");
    f.DefineVoiceCommands();
    f.m_act_use_IPA->trigger();
    const QString ipa = f.WordToHtml("ship");
    f.m_act_use_APA->trigger();
    const QString apa = f.WordToHtml("ship");
    f.m_act_use_IPA->trigger();
    ASSERT_NE(ipa, apa);
    const std::string scoreFile = "ann_word_score.csv";

    struct Case {
        const char* name;
        std::function<void()> show;
        QString shown; // what the page says beside the word, kept by the switch
    };
    const Case cases[] = {
        { "recognition switched on from the window",
            [&] {
                f.m_aaw_show_word->ClickAnchor("enable_recognition");
                ASSERT_TRUE(f.IsRecognitionActive());
            },
            QStringLiteral("Please speak the word above.") },
        { "an attempt judged wrong", [&] { f.ChantSR1CCSRHasCommand("sheep", 1.0); },
            QStringLiteral("Wrong #: 1") },
        { "the words of automatic playing",
            [&] {
                f.m_auto_play_alert = true;
                f.m_current_word = "ship";
                f.ShowAutoPlayAlert();
            },
            QStringLiteral("Pause Auto Play") },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        f.m_ed_word->setText("ship");
        f.m_current_word = "ship";
        c.show();
        const QString page = f.m_aaw_show_word->Html();
        ASSERT_TRUE(page.contains(ipa)) << page.toStdString();
        ASSERT_TRUE(page.contains(c.shown)) << page.toStdString();
        const auto scores = f.m_word_scores;
        const QByteArray scoreBytes = QByteArray::fromStdString(folder.read(scoreFile));
        const auto records = f.m_recognition_records;
        for (const auto& [action, symbols] :
            { std::pair { f.m_act_use_APA, apa }, std::pair { f.m_act_use_IPA, ipa } }) {
            action->trigger();
            const QString now = f.m_aaw_show_word->Html();
            EXPECT_TRUE(now.contains(symbols)) << now.toStdString();
            EXPECT_TRUE(now.contains(c.shown)) << now.toStdString();
            EXPECT_EQ(f.m_word_scores, scores);
            EXPECT_EQ(QByteArray::fromStdString(folder.read(scoreFile)), scoreBytes);
            EXPECT_EQ(f.m_recognition_records, records);
        }
    }
}

TEST_F(MainFormTest, CalendarShowsTheDaysOfTheLearnersRecordings)
{
    folder.write("tavrel.data", kLogin);
    TMainForm& f = Make();
    StartUp("ann");
    const QDate today(2026, 12, 14);
    f.m_clock = [today] { return QDateTime(today, QTime(23, 59)); };
    for (const auto& [name, age] :
        { std::pair { "ship.wav", 1 }, std::pair { "sheep.wav", 1 }, std::pair { "dog.wav", 3 } }) {
        folder.write(std::string("ann/Sounds/") + name, "RIFF");
        const qint64 when = QDateTime(today.addDays(-age), QTime(0, 1)).toSecsSinceEpoch();
        const timeval times[2] = { { when, 0 }, { when, 0 } };
        ::utimes(folder.file(std::string("ann/Sounds/") + name).c_str(), times);
    }
    f.FillLearningCalendar();
    const auto& items = f.PlannerMonthView1->Items();
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[today.addDays(-1)].caption, "Words to be reviewed by EFC:");
    EXPECT_EQ(items[today.addDays(-1)].text.split('\n').size(), 2);
    EXPECT_EQ(items[today.addDays(-3)].caption, "Words added:");

    // WHEN the learner clicks the delete button of yesterday's item
    f.m_first_activation = false;
    f.resize(1400, 900);
    f.show();
    f.m_pg_web_browsers->setCurrentWidget(f.AdvOfficePage_Calendar);
    f.PlannerMonthView1->setCurrentPage(today.year(), today.month());
    f.PlannerMonthView1->setSelectedDate(today);
    QApplication::processEvents();
    f.PlannerMonthView1->grab(); // draws the items and their buttons
    const PlannerDeleteButtons* buttons = PlannerDeleteButtons::Of(f.PlannerMonthView1);
    ASSERT_NE(buttons, nullptr);
    const QRect button = buttons->ButtonRect(today.addDays(-1));
    ASSERT_FALSE(button.isEmpty());
    QTest::mouseClick(buttons->Grid(), Qt::LeftButton, {}, button.center());
    // THEN the day leaves the calendar, the day stays unselected, and the
    // learner's recordings stay where they are.
    EXPECT_FALSE(f.PlannerMonthView1->Items().contains(today.addDays(-1)));
    EXPECT_TRUE(f.PlannerMonthView1->Items().contains(today.addDays(-3)));
    EXPECT_EQ(f.PlannerMonthView1->selectedDate(), today);
    EXPECT_TRUE(QFile::exists(QString::fromStdString(folder.file("ann/Sounds/ship.wav"))));
    EXPECT_TRUE(QFile::exists(QString::fromStdString(folder.file("ann/Sounds/sheep.wav"))));
    // A click on the caption beside the button only selects the day.
    const QRect other = buttons->ButtonRect(today.addDays(-3));
    QTest::mouseClick(buttons->Grid(), Qt::LeftButton, {}, other.center() - QPoint(other.width() * 2, 0));
    EXPECT_TRUE(f.PlannerMonthView1->Items().contains(today.addDays(-3)));
    EXPECT_EQ(f.PlannerMonthView1->selectedDate(), today.addDays(-3));
    // The next rebuild shows the deleted day again from its files.
    f.FillLearningCalendar();
    EXPECT_TRUE(f.PlannerMonthView1->Items().contains(today.addDays(-1)));
}

TEST_F(MainFormTest, ReviewPeriodsFilterTheLearningListFromTheBoxAndTheMenu)
{
    folder.write("tavrel.data", kLogin);
    const QDate today = QDate::currentDate();
    // GIVEN words added today, yesterday and 3 days ago (not a review day)
    for (const auto& [name, age] :
        { std::pair { "ship.wav", 0 }, std::pair { "cat.wav", 1 }, std::pair { "dog.wav", 3 } }) {
        folder.write(std::string("ann/Sounds/") + name, std::string(2000, 'w'));
        const qint64 when = QDateTime(today.addDays(-age), QTime(12, 0)).toSecsSinceEpoch();
        const timeval times[2] = { { when, 0 }, { when, 0 } };
        ::utimes(folder.file(std::string("ann/Sounds/") + name).c_str(), times);
    }
    TMainForm& f = Make();
    StartUp("ann");
    f.m_clock = [today] { return QDateTime(today, QTime(18, 0)); };
    const auto listed = [&f] {
        std::vector<std::string> out;
        for (int r = 0; r < f.m_lwb_review_words->GetCount(); ++r)
            out.push_back(f.m_lwb_review_words->GetItemText(r));
        std::sort(out.begin(), out.end());
        return out;
    };
    const auto marked = [&f] {
        std::vector<std::string> out;
        for (QAction* a : f.m_pm_review_words->actions())
            if (f.ActionImage(a) == f.m_mark_image_index)
                out.push_back(a->objectName().toStdString());
        return out;
    };
    ASSERT_EQ(f.m_cb_review_words->count(), 9);
    EXPECT_EQ(f.m_cb_review_words->currentIndex(), 1);
    EXPECT_EQ(marked(), std::vector<std::string> { "m_act_my_words_efc" });

    // WHEN the learner picks periods in the choice box
    struct Case {
        int index;
        std::vector<std::string> words;
        const char* action;
    };
    const Case cases[] = {
        { 2, { "ship.wav" }, "m_act_my_words_today" },
        { 1, { "cat.wav", "ship.wav" }, "m_act_my_words_efc" },
        { 5, { "cat.wav", "dog.wav", "ship.wav" }, "m_act_my_words_last_7_days" },
        { 3, { "cat.wav" }, "m_act_my_words_yesterday" },
    };
    for (const Case& c : cases) {
        f.m_cb_review_words->setCurrentIndex(c.index);
        emit f.m_cb_review_words->activated(c.index);
        // THEN the list holds that period's words and only its action is marked
        EXPECT_EQ(listed(), c.words) << c.index;
        EXPECT_EQ(marked(), std::vector<std::string> { c.action }) << c.index;
    }

    // The menu's period shows on its button, pressed, and is the only one marked.
    EXPECT_FALSE(f.m_atb_my_words_list->isChecked());
    f.m_pm_review_words->findChild<QAction*>("m_act_my_words_2_days")->trigger();
    f.m_pm_review_words->findChild<QAction*>("m_act_my_words_all_time")->trigger();
    EXPECT_TRUE(f.m_atb_my_words_list->isChecked());
    EXPECT_EQ(f.m_atb_my_words_list->text(), "All Time");
    EXPECT_EQ(marked(), std::vector<std::string> { "m_act_my_words_all_time" });
    EXPECT_EQ(listed(), (std::vector<std::string> { "cat.wav", "dog.wav", "ship.wav" }));
}

TEST_F(MainFormTest, QuizNeverPicksHiddenWordsAndJudgesClicks)
{
    folder.write("tavrel.data", kLogin);
    TMainForm& f = Make();
    StartUp("ann");
    TFormPronunciationTesting& quiz = *f.m_pronunciation_testing;
    // Hidden words shown in the list, as the learner may choose.
    quiz.m_lb_similar_words->SetDisplayHiddenWords(true);
    for (const char* item : { "sh[i]p.wav", "sh[ee]p.wav", "|ch[i]p.wav" })
        quiz.m_lb_similar_words->AddWord(item, "", false, true);
    ASSERT_EQ(quiz.m_lb_similar_words->GetCount(), 3);
    quiz.m_uniform_below = [](int n) { return n - 1; }; // the last visible item
    quiz.m_btn_pick_consonant_wordClick();
    ASSERT_GE(quiz.m_answer_index, 0);
    EXPECT_NE(quiz.m_lb_similar_words->GetItemText(quiz.m_answer_index)[0], '|');
    const int answer = quiz.m_answer_index;

    Messages().clear();
    quiz.m_lb_similar_words->SetItemIndex(answer == 0 ? 1 : 0);
    quiz.m_lb_similar_wordsClick();
    quiz.m_lb_similar_words->SetItemIndex(answer);
    quiz.m_lb_similar_wordsClick();
    ASSERT_EQ(Messages().size(), 2u);
    EXPECT_EQ(Messages()[0].caption, "Result");
    EXPECT_TRUE(Messages()[0].text.contains("Sorry, please try it again!"));
    EXPECT_TRUE(Messages()[1].text.contains("Congratulation, you picked the correct word!"));
    EXPECT_EQ(quiz.m_answer_index, -1);
}

TEST_F(MainFormTest, AssistantAlertOnlyAtTheFirstActivationAndOnlyWhenWanted)
{
    folder.write("tavrel.data", kLogin);
    for (const bool wanted : { true, false }) {
        SCOPED_TRACE(wanted ? "assistant wanted" : "no assistant");
        TMainForm& f = Make();
        bool stayedOpen = false;
        WithLoginDialog([wanted, &stayedOpen](TFormLogin& login) {
            login.m_ed_user_name->setText(QStringLiteral("ann"));
            login.m_cb_helper->setChecked(wanted);
            login.m_btn_ok->click();
            stayedOpen = login.isVisible();
        });
        f.ActivateMainForm();
        ASSERT_FALSE(stayedOpen);
        EXPECT_EQ(f.m_show_assistant, wanted);
        EXPECT_EQ(f.m_aaw_init_msg->isVisible(), wanted);
        EXPECT_TRUE(f.m_aaw_init_msg->Html().contains(QStringLiteral("Welcome to Sonorith!")));
        // Later activations do not bring it back.
        f.m_aaw_init_msg->hide();
        f.ActivateMainForm();
        EXPECT_FALSE(f.m_aaw_init_msg->isVisible());
        form.reset();
    }
}

// GIVEN the quiz shown with three words and the second as the word to find
// WHEN a learner without a mouse presses Return on "Pick a word randomly",
// then in the list Down, Return, Down, Space, and at last Escape
// THEN Return picks (the quiz stays open); each arrow moves the one chosen
// row and gives no verdict; Return and Space answer with the chosen row as a
// click does; Escape closes the quiz as OK does.
TEST_F(MainFormTest, TheQuizIsAnsweredByKeys)
{
    folder.write("tavrel.data", kLogin);
    TMainForm& f = Make();
    StartUp("ann");
    TFormPronunciationTesting& quiz = *f.m_pronunciation_testing;
    TWordsListBox* list = quiz.m_lb_similar_words;
    for (const char* item : { "sh[i]p.wav", "sh[ee]p.wav", "ch[i]p.wav" })
        list->AddWord(item, "", false, true);
    quiz.m_uniform_below = [](int) { return 1; };
    quiz.show();
    QApplication::setActiveWindow(&quiz);
    if (!QTest::qWaitForWindowActive(&quiz))
        GTEST_SKIP() << "this platform gives no window the focus";
    const auto chosenRows = [list] {
        std::vector<int> rows;
        for (int r = 0; r < list->GetCount(); ++r)
            if (list->IsSelected(r) || list->GetHighlightIndex() == r)
                rows.push_back(r);
        return rows;
    };
    EXPECT_EQ(chosenRows(), std::vector<int> {}) << "a row looks chosen before any is";
    Messages().clear();

    quiz.m_btn_pick_consonant_word->setFocus(Qt::TabFocusReason);
    QTest::keyClick(quiz.m_btn_pick_consonant_word, Qt::Key_Return);
    EXPECT_EQ(quiz.m_answer_index, 1);
    EXPECT_TRUE(quiz.isVisible()) << "Return on the pick button closed the quiz";

    list->setFocus(Qt::TabFocusReason);
    const struct {
        Qt::Key key;
        std::vector<int> chosen;
        const char* verdict; // nullptr: none
    } steps[] = {
        { Qt::Key_Down, { 0 }, nullptr },
        { Qt::Key_Return, { 0 }, "Sorry, please try it again!" },
        { Qt::Key_Down, { 1 }, nullptr },
        { Qt::Key_Space, { 1 }, "Congratulation, you picked the correct word!" },
        { Qt::Key_Up, { 0 }, nullptr },
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(QKeySequence(step.key).toString().toStdString());
        Messages().clear();
        QTest::keyClick(list, step.key);
        EXPECT_EQ(chosenRows(), step.chosen);
        if (step.verdict) {
            ASSERT_EQ(Messages().size(), 1u);
            EXPECT_EQ(Messages()[0].caption, "Result");
            EXPECT_TRUE(Messages()[0].text.contains(QString::fromLatin1(step.verdict)));
        } else {
            EXPECT_TRUE(Messages().empty());
        }
        EXPECT_TRUE(quiz.isVisible());
    }
    EXPECT_EQ(quiz.m_answer_index, -1) << "the right answer did not clear the pick";

    f.m_quiz_closed = 0;
    QTest::keyClick(list, Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !quiz.isVisible(); }, 30000));
    EXPECT_EQ(f.m_quiz_closed, 1);
}
