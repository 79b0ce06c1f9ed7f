/*
 * Handles learning-list files, the word copies in the user's Sounds folder, and the review periods
 * and date texts. Reading goes through ReadRegularFile with a size limit and then
 * ParseLearningListFile. Writing first refuses any item holding a line break or NUL, then writes
 * LearningListFileBytes atomically, so the lines written read back as the same items apart from
 * the ".wav" trimming. UserSoundFile guards the path for both LearningWordAdded and
 * RemoveLearningWord. PeriodChoice maps the PeriodTexts entries, by position, to ListByChoice
 * values relative to a given day.
 */
#include "core/wordlist/LearningList.h"

#include "core/platform/Paths.h"
#include "core/platform/TextFile.h"

#include <QLocale>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sonorith {

Clock SystemClock()
{
    // The lambda asks for the local time each time it is called, not once when the clock is made.
    return [] { return QDateTime::currentDateTime(); };
}

std::string LearningListLine(const std::string& item)
{
    // The test looks for ".wav" anywhere, but the cut is always the last four characters.
    if (item.find(".wav") != std::string::npos)
        return item.substr(0, item.size() - 4);
    return item;
}

std::string LearningListFileBytes(const std::vector<std::string>& items)
{
    std::string bytes;
    // Every line, the last included, ends with CR LF; no items give an empty file.
    for (const std::string& item : items)
        bytes += LearningListLine(item) + "\r\n";
    return bytes;
}

std::vector<std::string> ParseLearningListFile(std::string_view bytes)
{
    std::vector<std::string> items;
    // A line is cut at its first NUL, and what is left is kept only if non-empty, so a line
    // starting with NUL is dropped.
    const auto take = [&items](std::string_view line) {
        line = line.substr(0, line.find('\0'));
        if (!line.empty())
            items.emplace_back(line);
    };
    std::size_t start = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] != '\n' && bytes[i] != '\r')
            continue;
        take(bytes.substr(start, i - start));
        // CR LF is taken as one break, so the LF is not read as a second, empty line.
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    // A last line without a break is still taken.
    if (start < bytes.size())
        take(bytes.substr(start));
    return items;
}

LearningListRead ReadLearningListFile(const std::string& path, std::vector<std::string>& items)
{
    // Cleared first, so every non-Ok result leaves the items empty.
    items.clear();
    std::string bytes;
    switch (ReadRegularFile(path, bytes, kLearningListFileLimit)) {
    case FileRead::CannotOpen:
        return LearningListRead::CannotOpen;
    case FileRead::TooLarge:
        return LearningListRead::TooLarge;
    case FileRead::Ok:
        break;
    }
    items = ParseLearningListFile(bytes);
    return LearningListRead::Ok;
}

std::string LearningListSavePath(const std::string& chosen)
{
    static const std::string suffix = ".wrd";
    // The suffix test is exact and case-sensitive: "list.WRD" is saved as "list.WRD.wrd".
    const bool has = chosen.size() >= suffix.size()
        && chosen.compare(chosen.size() - suffix.size(), suffix.size(), suffix) == 0;
    return has ? chosen : chosen + suffix;
}

bool WriteLearningListFile(const std::string& path, const std::vector<std::string>& items, std::string* error)
{
    // Every item is checked before anything is written, so a refused list leaves the old file
    // untouched; the view is given length 3 because the literal holds a NUL.
    for (const std::string& item : items)
        if (item.find_first_of(std::string_view("\r\n\0", 3)) != std::string::npos) {
            if (error)
                *error = "The item \"" + item.substr(0, item.find_first_of(std::string_view("\r\n\0", 3)))
                    + "\" holds a line break and cannot be kept in a learning list.";
            return false;
        }
    return WriteFileAtomic(path, LearningListFileBytes(items), error);
}

std::string UserSoundFile(const std::string& userSounds, const std::string& name)
{
    if (!IsSafePathComponent(name))
        return {};
    const std::string path = JoinPath(userSounds, name);
    // Two checks: the name itself, then that the joined path still lies inside the folder.
    if (!IsInsideFolder(userSounds, path))
        return {};
    return path;
}

QDateTime LearningWordAdded(const std::string& userSounds, const std::string& name)
{
    const std::string path = UserSoundFile(userSounds, name);
    struct stat info { };
    // stat follows links, so a link to a regular file is dated by its target; any failure gives a
    // default, invalid QDateTime.
    if (path.empty() || ::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return {};
    return QDateTime::fromSecsSinceEpoch(qint64(info.st_mtim.tv_sec));
}

bool RemoveLearningWord(const std::string& userSounds, const std::string& name)
{
    const std::string path = UserSoundFile(userSounds, name);
    struct stat info { };
    // Only a file of the folder itself: never a folder, never through a link.
    if (path.empty() || ::lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return false;
    return ::unlink(path.c_str()) == 0;
}

const std::vector<std::string>& PeriodTexts()
{
    static const std::vector<std::string> texts { "all time",
        "words to be reviewed according to EFC (Ebbinghaus Forgetting Curve)", "today", "yesterday",
        "2 days ago", "last 7 days", "last 14 days", "last 30 days", "last 60 days" };
    return texts;
}

std::optional<ListByChoice> PeriodChoice(const std::string& text, const QDate& today)
{
    const std::vector<std::string>& texts = PeriodTexts();
    // Type 0 needs no days, so both dates stay null.
    if (text == texts[0])
        return ListByChoice { 0, {}, {} };
    if (text == texts[1])
        return ListByChoice { 2, {}, {} };
    // The remaining periods: how many days back they start and end.
    const struct {
        int from;
        int to;
    } spans[] = { { 0, 0 }, { 1, 1 }, { 2, 2 }, { 7, 0 }, { 14, 0 }, { 30, 0 }, { 60, 0 } };
    for (std::size_t i = 0; i < std::size(spans); ++i) {
        // Spans start at index 2 of the texts, after "all time" and the review choice.
        if (text == texts[i + 2])
            return ListByChoice { 1, today.addDays(-spans[i].from), today.addDays(-spans[i].to) };
    }
    return std::nullopt;
}

namespace {

std::string DayText(const QDate& day, const char* format)
{
    // The C locale gives English day and month names whatever the system locale is.
    return QLocale::c().toString(day, QLatin1String(format)).toStdString();
}

} // namespace

std::string CalendarDayCaption(const QDate& day)
{
    // "of" would be read as format letters: it is quoted.
    return DayText(day, "ddd d 'of' MMM yyyy");
}

std::string CalendarRangeCaption(const QDate& first, const QDate& last)
{
    return DayText(first, "d 'of' MMM yyyy") + " --- " + DayText(last, "d 'of' MMM yyyy");
}

std::string AddedMomentText(const QDateTime& moment)
{
    // One fixed date format, whatever the locale, as the program's other dates.
    const std::string date = DayText(moment.date(), "M/d/yyyy");
    // Only a time of exactly 00:00:00 drops the time part; the time uses a 24-hour clock.
    if (moment.time() == QTime(0, 0))
        return date;
    return date + " " + moment.time().toString(QStringLiteral("HH:mm:ss")).toStdString();
}

} // namespace sonorith
