#pragma once

#include "core/wordlist/LearningList.h"
#include "core/wordlist/WordListFiles.h"

#include <QDate>
#include <QString>

#include <string>
#include <vector>

// The learning calendar: per day, the word recordings of the learner's own
// list added that day, and whether that day's words are due for review
// today. Plain logic; the month view only draws it.
namespace sonorith {

struct CalendarItem {
    QDate day;
    std::vector<std::string> names; // the day's file names, each once
    bool due = false; // the day's words are due for review today
};

// "Words to be reviewed by EFC:" for a due day, else "Words added:".
QString CalendarItemCaption(const CalendarItem& item);
// The item's text: its file names, one per line.
QString CalendarItemText(const CalendarItem& item);

// One item per day that has files, in the order the days first come; a name
// is added to its day once (names are compared whole).
std::vector<CalendarItem> BuildLearningCalendar(const std::vector<SoundFile>& files, const QDate& today);

// The calendar of the "*.wav" files of the user's Sounds folder on the
// clock's day; empty when the folder cannot be read.
std::vector<CalendarItem> LearningCalendar(const std::string& userSounds, const Clock& clock);

} // namespace sonorith
