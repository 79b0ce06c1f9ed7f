// The notebook keeps one note per day in the learner's folder. These tests go
// through the ways a learner changes the day, leaves the window or closes the
// program, and check that no note is written over another day's or lost.
#include "support/MainFormFixture.h"

#include "core/app/StartupFiles.h"
#include "core/platform/Paths.h"

#include <QCalendarWidget>
#include <QDateEdit>
#include <QDir>
#include <QPlainTextEdit>
#include <QTest>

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
    // A day without a note shows an empty page and gets no file of its own.
    const QDate today = QDate::currentDate();
    const QDate earlier = today.addDays(-3);
    TMainForm& f = Make();
    StartUp("hal");
    f.m_date_reading_note->setDate(earlier);
    EXPECT_TRUE(f.m_memo_reading->toPlainText().isEmpty());
    EXPECT_FALSE(folder.exists("hal/" + NoteOf(earlier)));

    // Whatever today is by now (midnight may pass), the note belongs to the
    // day on show when it was typed.
    f.m_memo_reading->setPlainText("three days ago");
    f.ActivateMainForm();
    EXPECT_EQ(folder.read("hal/" + NoteOf(earlier)), "three days ago");
    EXPECT_EQ(f.m_memo_reading->toPlainText(), "three days ago");
    EXPECT_FALSE(folder.exists("hal/" + NoteOf(today)));

    f.m_memo_reading->setPlainText("three days ago, and at closing");
    bool accept = true;
    f.FormClose(accept);
    EXPECT_TRUE(accept);
    EXPECT_EQ(folder.read("hal/" + NoteOf(earlier)), "three days ago, and at closing");
    EXPECT_FALSE(folder.exists("hal/" + NoteOf(today)));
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
