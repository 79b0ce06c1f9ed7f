// The days of a folder's recordings, listed again and again: whatever is kept
// between listings, every change made to the folder shows at the next one.
#include "core/wordlist/WordListFiles.h"
#include "support/TestSupport.h"

#include <QDateTime>
#include <QDir>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <map>

using namespace sonorith;
using sonorith::test::TempProgramFolder;

namespace {

// Sets both the access and the modification time to noon, local time, of the given day. With flag
// 0, utimensat follows a link to its target.
void Touch(const std::string& path, const QDate& day)
{
    struct timespec times[2] {};
    times[0].tv_sec = times[1].tv_sec = time_t(QDateTime(day, QTime(12, 0)).toSecsSinceEpoch());
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0) << path;
}

// Lists only "*.wav" names, so a stray "tmp.part" or a non-matching name never appears in the map.
std::map<std::string, QDate> Days(const std::string& folder)
{
    std::map<std::string, QDate> days;
    for (const SoundFile& file : FindSoundFiles(folder, "*.wav"))
        days[file.name] = file.day;
    return days;
}

} // namespace

// After each step the folder is listed twice; the second listing checks that whatever is kept from
// the first still matches the disk.
TEST(FolderDates, EveryChangeShowsAtTheNextListing)
{
    TempProgramFolder folder;
    const std::string sounds = folder.file("ann/Sounds");
    const QDate d1(2027, 3, 1), d2(2027, 3, 9), d3(2027, 3, 20);
    folder.write("ann/Sounds/apple.wav", "x");
    folder.write("ann/Sounds/beat.wav", "x");
    Touch(sounds + "/apple.wav", d1);
    Touch(sounds + "/beat.wav", d1);
    using M = std::map<std::string, QDate>;
    EXPECT_EQ(Days(sounds), (M { { "apple.wav", d1 }, { "beat.wav", d1 } }));

    struct Step {
        const char* what;
        std::function<void()> change;
        M expected;
    };
    const Step steps[] = {
        { "re-dated in place", [&] { Touch(sounds + "/apple.wav", d2); },
            M { { "apple.wav", d2 }, { "beat.wav", d1 } } },
        { "rewritten",
            [&] {
                folder.write("ann/Sounds/beat.wav", "yy");
                // The content changes and the date moves forward to d3.
                Touch(sounds + "/beat.wav", d3);
            },
            M { { "apple.wav", d2 }, { "beat.wav", d3 } } },
        { "copied over by rename",
            [&] {
                folder.write("ann/Sounds/tmp.part", "z");
                // The file that replaces apple.wav carries the older day d1, so the expected day
                // goes back from d2 to d1.
                Touch(sounds + "/tmp.part", d1);
                ::rename((sounds + "/tmp.part").c_str(), (sounds + "/apple.wav").c_str());
            },
            M { { "apple.wav", d1 }, { "beat.wav", d3 } } },
        { "deleted", [&] { ::unlink((sounds + "/beat.wav").c_str()); }, M { { "apple.wav", d1 } } },
        { "replaced by a folder", [&] { ::mkdir((sounds + "/beat.wav").c_str(), 0755); },
            M { { "apple.wav", d1 } } },
        { "the whole folder replaced",
            [&] {
                // Replaces the folder itself: apple.wav, and the folder named beat.wav from the
                // step before, both vanish, and only cat.wav is expected.
                QDir(QString::fromStdString(sounds)).removeRecursively();
                folder.write("ann/Sounds/cat.wav", "x");
                Touch(sounds + "/cat.wav", d2);
            },
            M { { "cat.wav", d2 } } },
    };
    // The steps run in order, and each one builds on the folder state left by the steps before it.
    for (const Step& step : steps) {
        step.change();
        EXPECT_EQ(Days(sounds), step.expected) << step.what;
        // And listed once more with nothing changed, the same.
        EXPECT_EQ(Days(sounds), step.expected) << step.what << ", again";
    }
}

// The link lies in the listed folder but its target does not; the day must come from the target
// every time it is listed.
TEST(FolderDates, ALinkIsDatedByTheFileItNamesWhereverThatChanges)
{
    TempProgramFolder folder;
    const std::string sounds = folder.file("ann/Sounds");
    folder.write("elsewhere/apple.wav", "x");
    folder.write("ann/Sounds/beat.wav", "x");
    Touch(folder.file("elsewhere/apple.wav"), QDate(2027, 3, 1));
    // The link gets the same name as the file it points to, so the map key is "apple.wav".
    ASSERT_EQ(::symlink(folder.file("elsewhere/apple.wav").c_str(), (sounds + "/apple.wav").c_str()), 0);
    EXPECT_EQ(Days(sounds)["apple.wav"], QDate(2027, 3, 1));
    // The target lies outside the watched folder: its change still shows.
    Touch(folder.file("elsewhere/apple.wav"), QDate(2027, 3, 5));
    // Only the target was touched, and the link itself did not change.
    EXPECT_EQ(Days(sounds)["apple.wav"], QDate(2027, 3, 5));
}
