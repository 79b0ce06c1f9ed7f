#include "core/progress/LearningCalendar.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <sys/time.h>

using namespace sonorith;

namespace {

void Touch(const test::TempProgramFolder& folder, const std::string& name, const QDateTime& when)
{
    folder.write("ann/Sounds/" + name, "RIFF");
    const timeval times[2] = { { when.toSecsSinceEpoch(), 0 }, { when.toSecsSinceEpoch(), 0 } };
    ASSERT_EQ(::utimes(folder.file("ann/Sounds/" + name).c_str(), times), 0);
}

} // namespace

TEST(LearningCalendar, DueDaysWithAFixedToday)
{
    // GIVEN one recording per age, written at a minute after midnight or a
    // minute before it, and a clock standing at either end of "today".
    const QDate today(2026, 12, 14);
    const struct {
        int age;
        bool due;
    } ages[] = { { 0, true }, { 1, true }, { 2, true }, { 3, false }, { 4, false }, { 5, true }, { 6, false },
        { 14, false }, { 15, true }, { 16, false }, { 30, true }, { 60, true }, { 61, false } };
    for (const QTime now : { QTime(0, 1), QTime(23, 59) }) {
        test::TempProgramFolder folder;
        for (const auto& a : ages) {
            const QDate day = today.addDays(-a.age);
            Touch(folder, "early" + std::to_string(a.age) + ".wav", QDateTime(day, QTime(0, 1)));
            Touch(folder, "late" + std::to_string(a.age) + ".wav", QDateTime(day, QTime(23, 59)));
        }
        const std::vector<CalendarItem> items
            = LearningCalendar(folder.file("ann/Sounds"), [&] { return QDateTime(today, now); });
        ASSERT_EQ(items.size(), std::size(ages));
        for (const auto& a : ages) {
            const QDate day = today.addDays(-a.age);
            const auto it = std::find_if(
                items.begin(), items.end(), [&](const CalendarItem& i) { return i.day == day; });
            ASSERT_NE(it, items.end()) << a.age;
            EXPECT_EQ(it->due, a.due) << "age " << a.age << " at " << now.toString().toStdString();
            EXPECT_EQ(it->names.size(), 2u);
            EXPECT_EQ(CalendarItemCaption(*it),
                a.due ? QStringLiteral("Words to be reviewed by EFC:") : QStringLiteral("Words added:"));
        }
    }
}

TEST(LearningCalendar, NamesOfADayAreComparedWhole)
{
    const QDate day(2026, 12, 1);
    // "ep.wav" ends "sheep.wav": it is a word of its own and is listed.
    const std::vector<SoundFile> files { { "sheep.wav", "", day }, { "ep.wav", "", day },
        { "sheep.wav", "", day }, { "ship.wav", "", day.addDays(1) } };
    const std::vector<CalendarItem> items = BuildLearningCalendar(files, day.addDays(40));
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(CalendarItemText(items[0]), "sheep.wav\nep.wav");
    EXPECT_FALSE(items[0].due);
    EXPECT_EQ(CalendarItemText(items[1]), "ship.wav");
}

TEST(LearningCalendar, EmptyOrMissingFolderGivesNoItems)
{
    test::TempProgramFolder folder;
    folder.write("ann/Sounds/notes.txt", "");
    EXPECT_TRUE(LearningCalendar(folder.file("ann/Sounds"), SystemClock()).empty());
    EXPECT_TRUE(LearningCalendar(folder.file("nobody/Sounds"), SystemClock()).empty());
}
