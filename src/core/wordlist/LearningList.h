#pragma once

#include <QDate>
#include <QDateTime>

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The learner's own words: the learning-list files ("*.wrd"), the words'
// copies in the user's Sounds folder, and the day arithmetic of the review
// periods. Plain logic over QtCore; no widget.
namespace sonorith {

// What "now" is for the review periods and the calendar; tests fix it.
using Clock = std::function<QDateTime()>;
Clock SystemClock();

// ---------------------------------------------------------------- learning-list files

// The line of one item: an item holding ".wav" anywhere loses its last four
// characters ("apple.wav" is "apple", "sample.wave" is "sample."); any other
// item is written as it is.
std::string LearningListLine(const std::string& item);

// A learning-list file's bytes: one line per item, each ended by CR LF.
std::string LearningListFileBytes(const std::vector<std::string>& items);

// The items of a learning-list file's bytes, in file order. A line ends at
// LF, CR LF or a lone CR (a file saved with carriage returns alone still reads
// as its lines); a last line without a line break is an item like any other,
// and a line of any length is one item, so every item a save writes reads
// back whole; an empty line is skipped. A NUL ends the text of its line, as
// it would for any reader of C strings.
std::vector<std::string> ParseLearningListFile(std::string_view bytes);

// A learning list is a few thousand short lines; a file far larger is not
// one, and reading it would only freeze the list.
inline constexpr std::size_t kLearningListFileLimit = 4 * 1024 * 1024;

enum class LearningListRead { Ok, CannotOpen, TooLarge };

// Reads a learning-list file. On anything but Ok `items` is empty.
LearningListRead ReadLearningListFile(const std::string& path, std::vector<std::string>& items);

// The file a learning list chosen as `chosen` is saved to: learning lists are
// ".wrd" files, so any other name gets ".wrd" after it ("Intermediate.lst"
// is saved as "Intermediate.lst.wrd").
std::string LearningListSavePath(const std::string& chosen);

// Writes a learning-list file whole; false with a sentence in *error when it
// could not be written (any old file is left as it was) or when an item holds
// a line break or a NUL, which would read back as other items.
bool WriteLearningListFile(
    const std::string& path, const std::vector<std::string>& items, std::string* error = nullptr);

// ---------------------------------------------------------------- words in the user's Sounds folder

// The path of the file `name` in `userSounds`, or an empty text when the
// name could lead anywhere else (a separator, "..", a leading ".", a control
// byte, an over-long name) or resolves outside the folder.
std::string UserSoundFile(const std::string& userSounds, const std::string& name);

// The moment a word's copy was made (its last-write time); invalid when the
// name is unsafe or no such copy exists.
QDateTime LearningWordAdded(const std::string& userSounds, const std::string& name);

// Deletes the copy `name` from `userSounds`. False when the name is unsafe,
// names no file of the folder, or the file could not be deleted.
bool RemoveLearningWord(const std::string& userSounds, const std::string& name);

// ---------------------------------------------------------------- periods and days

// How a folder listing picks its files: 0 every file, 1 the files of the days
// from `first` to `last` (both included), 2 the files due for review.
struct ListByChoice {
    int type = 1;
    QDate first;
    QDate last;
};

// The choice of a period's text ("all time", "today", "last 7 days"…) on the
// day `today`; none for a text that names no period (the list keeps its
// choice).
std::optional<ListByChoice> PeriodChoice(const std::string& text, const QDate& today);

// The period texts of the Find page's list, in order.
const std::vector<std::string>& PeriodTexts();

// "Sat 12 of Dec 2026": the caption of one calendar day (English names).
std::string CalendarDayCaption(const QDate& day);
// "3 of Mar 2027 --- 5 of Mar 2027": the caption of several days.
std::string CalendarRangeCaption(const QDate& first, const QDate& last);

// The moment a copy was made, as the add-again question shows it: the date,
// a blank and the time; the date alone at exactly midnight.
std::string AddedMomentText(const QDateTime& moment);

} // namespace sonorith
