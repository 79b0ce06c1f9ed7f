// The learner's own words: a learning list of 5,000 recordings listed by a
// review period beside reading the folder's names alone (the floor), and a
// Find-page pattern search over sound folders holding 20,000 recordings.
#include "core/platform/Paths.h"
#include "core/wordlist/LearningList.h"
#include "core/wordlist/WordList.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Recordings spread over the last 90 days, named as words are.
struct Folders {
    QTemporaryDir dir;
    std::string base = dir.path().toStdString();
    std::string userSounds = base + "/ann/Sounds";
    std::string sounds = base + "/Sounds";
    QDate today = QDate::currentDate();

    Folders(int learning, int shipped)
    {
        QDir().mkpath(QString::fromStdString(userSounds));
        QDir().mkpath(QString::fromStdString(sounds));
        Fill(userSounds, learning);
        Fill(sounds, shipped);
    }

    void Fill(const std::string& folder, int count)
    {
        static const char* const parts[] = { "ough", "gh", "ea", "ai", "oo", "ch", "th", "ing" };
        for (int i = 0; i < count; ++i) {
            const std::string path
                = folder + "/w" + std::to_string(i) + parts[i % 8] + std::to_string(i * 7 % 13) + ".wav";
            const int fd = ::open(path.c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0644);
            ::close(fd);
            const QDateTime when(today.addDays(-(i % 90)), QTime(12, 0));
            struct timespec times[2] {};
            times[0].tv_sec = times[1].tv_sec = time_t(when.toSecsSinceEpoch());
            ::utimensat(AT_FDCWD, path.c_str(), times, 0);
        }
    }
};

Folders& Learning()
{
    static Folders folders(5000, 0);
    return folders;
}

void BM_LearningFolderNamesFloor(benchmark::State& state)
{
    Folders& f = Learning();
    for (auto _ : state)
        benchmark::DoNotOptimize(sonorith::FolderEntries(f.userSounds));
}
BENCHMARK(BM_LearningFolderNamesFloor)->Unit(benchmark::kMillisecond);

void BM_LearningListByPeriod(benchmark::State& state)
{
    Folders& f = Learning();
    sonorith::WordList list;
    list.SetSoundsDirectories({ f.userSounds, f.sounds });
    const std::string period = sonorith::PeriodTexts()[std::size_t(state.range(0))];
    const auto choice = sonorith::PeriodChoice(period, f.today);
    list.SetListByType(choice->type);
    list.SetDates(QDateTime(choice->first, QTime()), QDateTime(choice->last, QTime()));
    for (auto _ : state) {
        list.ListDirectoryWords("*.wav", true, f.today);
        benchmark::DoNotOptimize(list.Items().Count());
    }
    state.SetLabel(period);
}
// All time, the review days, the last 30 days.
BENCHMARK(BM_LearningListByPeriod)->Arg(0)->Arg(1)->Arg(7)->Unit(benchmark::kMillisecond);

void BM_FindPatternSearch(benchmark::State& state)
{
    // Two sound folders of 10,000 recordings each, then the program's own.
    static Folders first(0, 10000);
    static Folders second(0, 10000);
    sonorith::WordList list;
    list.SetSoundsDirectories({ first.sounds, second.sounds, first.userSounds });
    list.ListDirectoryWords("*gh*.wav", true); // the first search
    for (auto _ : state) {
        list.ListDirectoryWords("*gh*.wav", true);
        benchmark::DoNotOptimize(list.Items().Count());
    }
}
BENCHMARK(BM_FindPatternSearch)->Unit(benchmark::kMillisecond);

} // namespace
