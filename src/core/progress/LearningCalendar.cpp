#include "core/progress/LearningCalendar.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

namespace sonorith {

QString CalendarItemCaption(const CalendarItem& item)
{
    return item.due ? QStringLiteral("Words to be reviewed by EFC:") : QStringLiteral("Words added:");
}

QString CalendarItemText(const CalendarItem& item)
{
    QString text;
    for (const std::string& name : item.names) {
        if (!text.isEmpty())
            text += QLatin1Char('\n');
        text += QString::fromLatin1(name.data(), qsizetype(name.size()));
    }
    return text;
}

std::vector<CalendarItem> BuildLearningCalendar(const std::vector<SoundFile>& files, const QDate& today)
{
    std::vector<CalendarItem> items;
    std::unordered_map<qint64, std::size_t> byDay;
    // A name is looked for among its day's names whole: a name that ends in
    // another ("sheep.wav", "ep.wav") is a word of its own.
    std::vector<std::unordered_set<std::string>> seen;
    for (const SoundFile& file : files) {
        if (!file.day.isValid())
            continue;
        const auto [it, added] = byDay.try_emplace(file.day.toJulianDay(), items.size());
        if (added) {
            items.push_back(CalendarItem { file.day, {}, IsReviewDay(file.day, today) });
            seen.emplace_back();
        }
        if (seen[it->second].insert(file.name).second)
            items[it->second].names.push_back(file.name);
    }
    return items;
}

std::vector<CalendarItem> LearningCalendar(const std::string& userSounds, const Clock& clock)
{
    return BuildLearningCalendar(FindSoundFiles(userSounds, "*.wav"), clock().date());
}

} // namespace sonorith
