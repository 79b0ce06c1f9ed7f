// The notebook keeps one note per day in the learner's folder. These tests go
// through the ways a learner changes the day, leaves the window or closes the
// program, and check that no note is written over another day's or lost.
#include "support/MainFormFixture.h"

#include "core/app/StartupFiles.h"
#include "core/platform/Paths.h"
#include "support/TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QDateEdit>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QFocusEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextCursor>
#include <QToolButton>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

std::string NoteOf(const QDate& day)
{
    return sonorith::NoteFileName(sonorith::FormatShortDate(day));
}

// The ways a learner picks another day in the date edit: the day each one
// picks from today, and how.
struct DayPick {
    const char* name;
    std::function<QDate(const QDate&)> target;
    std::function<void(QDateEdit*, const QDate&)> pick;
};

const DayPick kDayPicks[] = {
    { "calendar pop-up", [](const QDate& today) { return today.addDays(1); },
        [](QDateEdit* e, const QDate& d) { e->calendarWidget()->setSelectedDate(d); } },
    { "typed and confirmed", [](const QDate& today) { return today.addDays(-40); },
        [](QDateEdit* e, const QDate& d) {
            e->setFocus();
            e->setDate(d);
            QTest::keyClick(e, Qt::Key_Return);
            e->clearFocus();
        } },
    { "arrow key",
        // The arrows step the day within its month.
        [](const QDate& today) { return today.day() > 1 ? today.addDays(-1) : today.addDays(1); },
        [](QDateEdit* e, const QDate& d) {
            e->setCurrentSection(QDateTimeEdit::DaySection);
            QTest::keyClick(e, d < e->date() ? Qt::Key_Down : Qt::Key_Up);
        } },
};

void PrintTo(const DayPick& pick, std::ostream* os)
{
    *os << pick.name;
}

class NotebookTest : public MainFormTest, public ::testing::WithParamInterface<DayPick> { };

} // namespace

TEST_P(NotebookTest, PickingAnotherDayKeepsBothNotes)
{
    // GIVEN a learner with notes for today and another day, today's on show
    const QDate today = QDate::currentDate();
    const QDate other = GetParam().target(today);
    folder.write("gil/" + NoteOf(today), "today's words\r\n");
    folder.write("gil/" + NoteOf(other), "the other day's plan");
    TMainForm& f = Make();
    StartUp("gil");
    Messages().clear();
    ASSERT_EQ(f.m_memo_reading->toPlainText(), "today's words\n");

    // WHEN the learner edits today's note and picks the other day
    f.m_memo_reading->setPlainText("today's words\nand more");
    GetParam().pick(f.m_date_reading_note, other);
    ASSERT_EQ(f.m_date_reading_note->date(), other);

    // THEN today's note is saved under today and the other day's is shown, untouched
    EXPECT_EQ(folder.read("gil/" + NoteOf(today)), "today's words\nand more");
    EXPECT_EQ(folder.read("gil/" + NoteOf(other)), "the other day's plan");
    EXPECT_EQ(f.m_memo_reading->toPlainText(), "the other day's plan");

    // AND an activation (a dialog closing) writes nothing over the other day's note
    f.ActivateMainForm();
    EXPECT_EQ(folder.read("gil/" + NoteOf(other)), "the other day's plan");
    EXPECT_EQ(f.m_memo_reading->toPlainText(), "the other day's plan");

    // AND going back shows today's note as it was left
    f.m_date_reading_note->setDate(today);
    EXPECT_EQ(f.m_memo_reading->toPlainText(), "today's words\nand more");
    EXPECT_TRUE(Messages().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Ways, NotebookTest, ::testing::ValuesIn(kDayPicks), [](const ::testing::TestParamInfo<DayPick>& info) {
        std::string name = info.param.name;
        for (char& c : name)
            if (!isalnum(static_cast<unsigned char>(c)))
                c = '_';
        return name;
    });

TEST_F(MainFormTest, NoteStaysWithItsDayThroughActivationsAndClose)
{
    // A day without a note shows an empty page; saving it gives the day an
    // empty file.
    const QDate today = QDate::currentDate();
    const QDate earlier = today.addDays(-3);
    TMainForm& f = Make();
    StartUp("hal");
    f.m_date_reading_note->setDate(earlier);
    EXPECT_TRUE(f.m_memo_reading->toPlainText().isEmpty());
    EXPECT_FALSE(folder.exists("hal/" + NoteOf(earlier)));
    ASSERT_TRUE(folder.exists("hal/" + NoteOf(today)));
    EXPECT_EQ(folder.read("hal/" + NoteOf(today)), "");

    // Whatever today is by now (midnight may pass), the note belongs to the
    // day on show when it was typed.
    f.m_memo_reading->setPlainText("three days ago");
    f.ActivateMainForm();
    EXPECT_EQ(folder.read("hal/" + NoteOf(earlier)), "three days ago");
    EXPECT_EQ(f.m_memo_reading->toPlainText(), "three days ago");
    EXPECT_EQ(folder.read("hal/" + NoteOf(today)), "");

    f.m_memo_reading->setPlainText("three days ago, and at closing");
    bool accept = true;
    f.FormClose(accept);
    EXPECT_TRUE(accept);
    EXPECT_EQ(folder.read("hal/" + NoteOf(earlier)), "three days ago, and at closing");
    EXPECT_EQ(folder.read("hal/" + NoteOf(today)), "");
}

TEST_F(MainFormTest, NoteThatCannotBeSavedIsReportedAndKept)
{
    // GIVEN a learner whose folder went away while the program runs
    const QDate today = QDate::currentDate();
    TMainForm& f = Make();
    StartUp("ida");
    ASSERT_TRUE(QDir(QString::fromStdString(folder.file("ida"))).removeRecursively());
    Messages().clear();
    const QString file = QString::fromStdString(sonorith::NativePath(folder.file("ida/" + NoteOf(today))));
    // The settings files fail alongside; these are the note's own boxes.
    const auto noteBoxes = [&file] {
        std::vector<sonorith::MessageRecord> boxes;
        for (const auto& m : Messages())
            if (m.text.contains(file))
                boxes.push_back(m);
        return boxes;
    };

    // WHEN an activation saves the note: one "Error" naming the file, the text stays
    f.m_memo_reading->setPlainText("words to keep");
    f.ActivateMainForm();
    ASSERT_EQ(noteBoxes().size(), 1u);
    EXPECT_EQ(noteBoxes()[0].caption, "Error");
    EXPECT_EQ(f.m_memo_reading->toPlainText(), "words to keep");

    // The box closing activates the window again: no second box for the same text.
    f.ActivateMainForm();
    EXPECT_EQ(noteBoxes().size(), 1u);
    EXPECT_EQ(f.m_memo_reading->toPlainText(), "words to keep");

    // WHEN another day is picked: the day stays, so the text stays with its day
    f.m_date_reading_note->setDate(today.addDays(1));
    EXPECT_EQ(f.m_date_reading_note->date(), today);
    EXPECT_EQ(f.m_memo_reading->toPlainText(), "words to keep");

    // WHEN the window is closed: told again, and the window stays open once
    Messages().clear();
    bool accept = true;
    f.FormClose(accept);
    EXPECT_FALSE(accept);
    EXPECT_EQ(f.RequestedExitCode(), -1);
    ASSERT_EQ(noteBoxes().size(), 1u);
    EXPECT_EQ(noteBoxes()[0].caption, "Error");
    EXPECT_EQ(f.m_memo_reading->toPlainText(), "words to keep");
    for (const auto& m : Messages())
        EXPECT_NE(m.caption, "Information") << "success shown after a failure: " << m.text.toStdString();

    // THEN once the folder is back, the next activation saves the note
    folder.write("ida/placeholder", "");
    f.ActivateMainForm();
    EXPECT_EQ(folder.read("ida/" + NoteOf(today)), "words to keep");

    // AND a learner who closes again after being told is not kept from leaving
    ASSERT_TRUE(QDir(QString::fromStdString(folder.file("ida"))).removeRecursively());
    f.m_memo_reading->setPlainText("words lost at the second close");
    accept = true;
    f.FormClose(accept);
    EXPECT_FALSE(accept);
    accept = true;
    f.FormClose(accept);
    EXPECT_TRUE(accept);
    EXPECT_EQ(f.RequestedExitCode(), 0);
}

TEST_F(MainFormTest, NotesNeverMixAcrossDaysRestartsAndLearners)
{
    const QDate today = QDate::currentDate();
    const QDate tomorrow = today.addDays(1);
    TMainForm& f = Make();
    StartUp("gil");
    Messages().clear();

    // The arrows beside the date step the day, each note staying with its own.
    f.m_memo_reading->setPlainText("monday's note");
    f.m_sb_nxt_date->click();
    EXPECT_EQ(f.m_date_reading_note->date(), tomorrow);
    EXPECT_TRUE(f.m_memo_reading->toPlainText().isEmpty());
    f.m_memo_reading->setPlainText("tuesday's note");
    f.m_sb_pre_date->click();
    EXPECT_EQ(f.m_date_reading_note->date(), today);
    EXPECT_EQ(f.m_memo_reading->toPlainText(), "monday's note");
    EXPECT_EQ(folder.read("gil/" + NoteOf(today)), "monday's note");
    EXPECT_EQ(folder.read("gil/" + NoteOf(tomorrow)), "tuesday's note");

    // A restart shows the notes as they were left.
    f.m_memo_reading->setPlainText("monday's note, at closing");
    bool accept = true;
    f.FormClose(accept);
    ASSERT_TRUE(accept);
    form.reset();
    // The close asked the event loops to end; one pass of the application's
    // loop clears that, as a new start would begin afresh.
    QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
    QCoreApplication::exec();
    TMainForm& g = Make();
    StartUp("gil");
    EXPECT_EQ(g.m_memo_reading->toPlainText(), "monday's note, at closing");
    g.m_sb_nxt_date->click();
    EXPECT_EQ(g.m_memo_reading->toPlainText(), "tuesday's note");

    // Another learner logging in while the program runs gets their own notes.
    g.m_memo_reading->setPlainText("tuesday's note, edited");
    const auto logIn = [this, &g](const QString& user) {
        WithLoginDialog([user](TFormLogin& login) {
            login.m_ed_user_name->setText(user);
            login.m_btn_ok->click();
        });
        g.m_act_load_exercise->trigger();
    };
    logIn("kim");
    ASSERT_EQ(g.m_user_name, "kim");
    EXPECT_EQ(g.m_date_reading_note->date(), tomorrow);
    EXPECT_TRUE(g.m_memo_reading->toPlainText().isEmpty());
    g.m_memo_reading->setPlainText("kim's plan");
    logIn("gil");
    EXPECT_EQ(g.m_memo_reading->toPlainText(), "tuesday's note, edited");
    EXPECT_EQ(folder.read("kim/" + NoteOf(tomorrow)), "kim's plan");
    EXPECT_EQ(folder.read("gil/" + NoteOf(tomorrow)), "tuesday's note, edited");
    EXPECT_EQ(folder.read("gil/" + NoteOf(today)), "monday's note, at closing");
    EXPECT_FALSE(folder.exists("kim/" + NoteOf(today)));
    for (const auto& m : Messages())
        EXPECT_NE(m.caption, "Error") << m.text.toStdString();
}

TEST_F(MainFormTest, NoteIsSavedWhenTheBoxLosesTheFocusOrTheCalendarOpens)
{
    const QDate today = QDate::currentDate();
    TMainForm& f = Make();
    StartUp("hal");

    // Leaving the note box saves it.
    f.m_memo_reading->setPlainText("left the box");
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(f.m_memo_reading, &out);
    EXPECT_EQ(folder.read("hal/" + NoteOf(today)), "left the box");

    // Opening the calendar saves it before a day is picked there.
    f.m_memo_reading->setPlainText("opened the calendar");
    QWidget* popup = f.m_date_reading_note->calendarWidget()->window();
    ASSERT_NE(popup, static_cast<QWidget*>(&f));
    popup->show();
    QApplication::processEvents();
    EXPECT_EQ(folder.read("hal/" + NoteOf(today)), "opened the calendar");
    popup->hide();
}

TEST_F(MainFormTest, TheSecondDateEditReloadsTheNotebooksDay)
{
    const QDate today = QDate::currentDate();
    folder.write("ida/" + NoteOf(today), "today's");
    folder.write("ida/" + NoteOf(today.addDays(-5)), "five days ago");
    TMainForm& f = Make();
    StartUp("ida");
    ASSERT_NE(f.m_date_reading_note2, nullptr);
    f.m_memo_reading->setPlainText("today's, edited");
    // Its own date is not the note's: the notebook's day is reloaded, the edit kept.
    f.m_date_reading_note2->setDate(today.addDays(-5));
    EXPECT_EQ(f.m_date_reading_note->date(), today);
    EXPECT_EQ(f.m_memo_reading->toPlainText(), "today's, edited");
    EXPECT_EQ(folder.read("ida/" + NoteOf(today)), "today's, edited");
}

TEST_F(MainFormTest, LongLinesAndBinaryGarbageLoadWithoutHarm)
{
    const QDate today = QDate::currentDate();
    const std::string paragraph(5000, 'w');
    folder.write("joe/" + NoteOf(today), paragraph + "\r\nsecond line");
    std::string garbage;
    for (int i = 0; i < 70000; ++i)
        garbage.push_back(char((i * 7919 + i / 13) & 0xFF));
    folder.write("joe/" + NoteOf(today.addDays(1)), garbage);

    TMainForm& f = Make();
    StartUp("joe");
    // A long paragraph comes back whole, on one line.
    EXPECT_EQ(f.m_memo_reading->toPlainText(), QString::fromStdString(paragraph + "\nsecond line"));

    // A file of garbage shows what it holds and is not written over by looking at it.
    f.m_sb_nxt_date->click();
    EXPECT_FALSE(f.m_memo_reading->toPlainText().isEmpty());
    f.m_sb_pre_date->click();
    EXPECT_EQ(folder.read("joe/" + NoteOf(today.addDays(1))), garbage);
    EXPECT_EQ(f.m_memo_reading->toPlainText(), QString::fromStdString(paragraph + "\nsecond line"));
}

TEST_F(MainFormTest, NoteOnAFullDiskIsReportedOnceAndKept)
{
    const QDate today = QDate::currentDate();
    TMainForm& f = Make();
    StartUp("kay");
    Messages().clear();
    const std::string big(64 * 1024, 'n');
    f.m_memo_reading->setPlainText(QString::fromStdString(big));
    {
        sonorith::test::FullDisk full(4096);
        if (!full.Active())
            GTEST_SKIP() << "no file size limit here";
        f.m_sb_nxt_date->click();
        f.m_memo_readingExit();
    }
    // The day stays, with its text; no half-written file; one box.
    EXPECT_EQ(f.m_date_reading_note->date(), today);
    EXPECT_EQ(f.m_memo_reading->toPlainText().size(), qsizetype(big.size()));
    EXPECT_TRUE(folder.read("kay/" + NoteOf(today)).empty()) << "no half-written note";
    int errors = 0;
    for (const auto& m : Messages())
        errors += m.caption == "Error";
    EXPECT_EQ(errors, 1);
    // With room again the step goes through.
    f.m_sb_nxt_date->click();
    EXPECT_EQ(folder.read("kay/" + NoteOf(today)), big);
    EXPECT_EQ(f.m_date_reading_note->date(), today.addDays(1));
}

TEST_F(MainFormTest, EditLearningListOpensTheChosenListInTheEditor)
{
    TMainForm& f = Make();
    StartUp("lou");
    std::string askedFolder;
    std::string askedName;
    std::string chosen;
    f.m_choose_word_list_to_edit = [&](const std::string& dir, const std::string& name) {
        askedFolder = dir;
        askedName = name;
        return chosen;
    };
    std::vector<std::string> opened;
    f.m_start_text_editor = [&](const std::string& path) { opened.push_back(path); };

    // Cancelled: nothing opens.
    f.m_btn_edit_learning_list->click();
    EXPECT_EQ(askedFolder, sonorith::JoinPath(folder.path(), "Defaults"));
    EXPECT_EQ(askedName, "lou.lst");
    EXPECT_TRUE(opened.empty());

    // A path with blanks and shell characters is handed over as one argument.
    chosen = folder.file("Defaults/my list; rm -rf ~.lst");
    f.m_btn_edit_learning_list->click();
    EXPECT_EQ(opened, std::vector<std::string> { chosen });
}

// A note far larger than any day's note (a file that grew by some fault, a
// file copied over it) is not read: the window answers at once, takes no
// memory for it, says which file it is, and nothing typed or saved can take
// its place.
TEST_F(MainFormTest, ANoteFarLargerThanAnyRealOneIsRefusedAtOnceAndNeverWrittenOver)
{
    const QDate today = QDate::currentDate();
    struct Big {
        const char* name;
        int day;          // days after today
        std::string head; // what it starts with; the rest is a hole
        qint64 size;
    };
    const Big bigs[] = {
        { "300 MB note", 1, "dear diary\n", 300ll << 20 },
        { "50 MB note of one line", 2, "dear diary", 50ll << 20 },
    };
    for (const Big& big : bigs) {
        folder.write("ned/" + NoteOf(today.addDays(big.day)), "");
        sonorith::test::WriteLargeFile(folder.file("ned/" + NoteOf(today.addDays(big.day))), big.head, big.size);
    }
    TMainForm& f = Make();
    StartUp("ned");
    // What a normal log-in takes is the measure.
    const long loggedIn = sonorith::test::ResidentMemoryKb();
    sonorith::test::ResetPeakMemory();

    for (const Big& big : bigs) {
        SCOPED_TRACE(big.name);
        const std::string file = sonorith::NativePath(folder.file("ned/" + NoteOf(today.addDays(big.day))));
        const auto told = [&] {
            return std::count_if(Messages().begin(), Messages().end(), [&](const sonorith::MessageRecord& m) {
                return m.caption == "Error" && m.text.contains(QString::fromStdString(file));
            });
        };
        Messages().clear();
        QElapsedTimer stepped;
        stepped.start();
        f.m_sb_nxt_date->click();
        std::printf("[ figures  ] %s: the step to its day took %lld ms\n", big.name, stepped.elapsed());
        ASSERT_EQ(f.m_date_reading_note->date(), today.addDays(big.day));
        EXPECT_EQ(told(), 1);
        EXPECT_TRUE(f.m_memo_reading->toPlainText().isEmpty());
        EXPECT_TRUE(f.m_memo_reading->isReadOnly());
        EXPECT_TRUE(f.m_memo_reading->placeholderText().contains(QString::fromStdString(file)));

        // Typing changes nothing; leaving the box, an activation and the
        // next day write nothing, and the note is told once.
        f.m_memo_reading->setFocus();
        QTest::keyClicks(f.m_memo_reading, "typed");
        EXPECT_TRUE(f.m_memo_reading->toPlainText().isEmpty());
        f.m_memo_readingExit();
        f.ActivateMainForm();
        EXPECT_EQ(told(), 1);
        EXPECT_EQ(QFileInfo(QString::fromStdString(file)).size(), big.size);
    }
    const long peak = sonorith::test::PeakMemoryKb();
    std::printf("[ figures  ] resident memory: %ld kB after the log-in, at most %ld kB with the big notes\n",
        loggedIn, peak);
    EXPECT_LT(peak - loggedIn, 300 * 1024);

    // The day after is a usual day: its note is written as any.
    f.m_sb_nxt_date->click();
    EXPECT_FALSE(f.m_memo_reading->isReadOnly());
    f.m_memo_reading->setPlainText("a usual day");
    bool accept = true;
    f.FormClose(accept);
    EXPECT_TRUE(accept);
    EXPECT_EQ(folder.read("ned/" + NoteOf(today.addDays(3))), "a usual day");
    for (const Big& big : bigs) {
        QFile kept(QString::fromStdString(folder.file("ned/" + NoteOf(today.addDays(big.day)))));
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_EQ(kept.size(), big.size) << big.name;
        EXPECT_EQ(kept.read(qint64(big.head.size())).toStdString(), big.head) << big.name;
    }
}

// A note written in Latin-1 shows its letters. Once the learner edits it,
// it is written so that it reads back as the same letters at the next log-in:
// the typed letter and the one before it must not read back as one other
// letter. A Latin-1 note only looked at is not written at all.
TEST_F(MainFormTest, AnEditedLatin1NoteReadsBackAsTypedAndOneOnlyLookedAtKeepsItsBytes)
{
    const QDate today = QDate::currentDate();
    struct Note {
        int day;
        std::string bytes;
        QString shown;
        QString typed; // empty: only looked at
    };
    const Note notes[] = {
        // (A typed no-break space reaches the memo's text as a blank.)
        { 0, "PER\xDA", QString::fromUtf8("PER\u00da"), QString::fromUtf8("\u00b1") },
        { 1, "CAF\xC9", QString::fromUtf8("CAF\u00c9"), QString::fromUtf8("\u00a9") },
        { 2, "caf\xE9 na\xEFve \xA3 \xFF \xFE\r\nsecond line", QString::fromUtf8("caf\u00e9 na\u00efve \u00a3 \u00ff \u00fe\nsecond line"),
            QStringLiteral(" word") },
        { 3, "d\xE9j\xE0 vu\r\n", QString::fromUtf8("d\u00e9j\u00e0 vu\n"), QString() },
    };
    for (const Note& note : notes)
        folder.write("eve/" + NoteOf(today.addDays(note.day)), note.bytes);
    TMainForm& f = Make();
    StartUp("eve");
    for (const Note& note : notes) {
        SCOPED_TRACE(note.day);
        f.m_date_reading_note->setDate(today.addDays(note.day));
        EXPECT_EQ(f.m_memo_reading->toPlainText(), note.shown);
        // The learner types at the end of the note.
        f.m_memo_reading->setFocus();
        f.m_memo_reading->moveCursor(QTextCursor::End);
        // Each letter as the keyboard gives it.
        for (const QChar letter : note.typed)
            QTest::sendKeyEvent(QTest::Click, f.m_memo_reading, Qt::Key_unknown, QString(letter), Qt::NoModifier);
        EXPECT_EQ(f.m_memo_reading->toPlainText(), note.shown + note.typed);
    }
    f.m_date_reading_note->setDate(today);
    bool accept = true;
    f.FormClose(accept);
    EXPECT_TRUE(accept);
    for (const auto& m : Messages())
        EXPECT_NE(m.caption, "Error") << m.text.toStdString();
    EXPECT_EQ(folder.read("eve/" + NoteOf(today.addDays(3))), "d\xE9j\xE0 vu\r\n");

    // The next log-in shows every note as it was left.
    form.reset();
    LetDialogsRunAgain();
    TMainForm& again = Make();
    StartUp("eve");
    for (const Note& note : notes) {
        SCOPED_TRACE(note.day);
        again.m_date_reading_note->setDate(today.addDays(note.day));
        EXPECT_EQ(again.m_memo_reading->toPlainText(), note.shown + note.typed);
    }
}
