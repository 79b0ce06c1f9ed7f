/*
 * Tests how installed exercises are found, how the comma-separated list of exercise types is split
 * and joined, and which exercise names and index a learner is offered.
 */
#include "core/app/ExerciseChoice.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QDir>

using sonorith::ChooseExercises;
using sonorith::test::TempProgramFolder;
using Names = std::vector<std::string>;

// Only subfolders that hold a version file count, returned in name order. A folder with other
// files only, a learner's folder, a top-level version file and a hidden folder are not exercises.
// A missing or empty path gives none.
TEST(ExerciseChoice, InstalledExercisesAreTheFoldersWithAVersion)
{
    TempProgramFolder folder;
    folder.write("Teacher/version", "1.0\n");
    folder.write("Defaults/version", "1.2\n");
    folder.write("Defaults/Vowels/long_a_sound.idx", "");
    folder.write("ann/tavrel.data", "[TIPS]\r\n"); // a learner's folder
    folder.write("Sounds/a.wav", "");
    folder.write("version", "1.0\n");
    folder.write(".hidden/version", "1.0\n");
    EXPECT_EQ(sonorith::InstalledExercises(folder.path()), (Names { "Defaults", "Teacher" }));
    EXPECT_EQ(sonorith::InstalledExercises(folder.file("missing")), Names {});
    EXPECT_EQ(sonorith::InstalledExercises(""), Names {});
}

// Each name must end with a comma and empty fields are skipped, so in "One,Two" the last name is
// dropped. Names with a path separator, a leading dot or ".." are dropped too. Joining puts a
// comma after every name and gives nothing for no names.
TEST(ExerciseChoice, TypeNamesThatCouldLeaveTheFolderAreDropped)
{
    const struct {
        const char* types;
        Names names;
    } cases[] = {
        { "Defaults,MouthExercise,Teacher,", { "Defaults", "MouthExercise", "Teacher" } },
        { "One,Two", { "One" } },
        { "", {} },
        { "..,../x,a/b,a\\b,.hidden,,Ok,", { "Ok" } },
    };
    for (const auto& c : cases)
        EXPECT_EQ(sonorith::SplitExerciseTypes(c.types), c.names) << c.types;
    EXPECT_EQ(sonorith::JoinExerciseTypes({ "Defaults", "Teacher" }), "Defaults,Teacher,");
    EXPECT_EQ(sonorith::JoinExerciseTypes({}), "");
}

// The stored names are kept when at least one of them is installed, or when nothing at all is
// installed. Stored names that name nothing installed, or an empty stored list, are replaced by
// what is installed. With neither, the three shipped names are used. An index outside the names
// becomes 0.
TEST(ExerciseChoice, StoredNamesUnlessNoneIsInstalled)
{
    const Names shipped { "Defaults", "MouthExercise", "Teacher" };
    const struct {
        const char* name;
        Names stored;
        int storedIndex;
        Names installed;
        Names names;
        int index;
    } cases[] = {
        { "stored names, one installed: kept", shipped, 2, { "Defaults" }, shipped, 2 },
        { "index past the end: the first", shipped, 7, shipped, shipped, 0 },
        { "negative index: the first", shipped, -1, shipped, shipped, 0 },
        { "empty file: what is installed", {}, 0, { "Defaults", "Teacher" }, { "Defaults", "Teacher" }, 0 },
        { "names nothing installed: what is installed", { "Gone" }, 0, { "Teacher" }, { "Teacher" }, 0 },
        { "nothing installed: stored kept, so the log-in names it", { "Gone" }, 0, {}, { "Gone" }, 0 },
        { "nothing at all: the shipped names", {}, 3, {}, shipped, 0 },
    };
    for (const auto& c : cases) {
        const sonorith::ExerciseChoice choice = ChooseExercises(c.stored, c.storedIndex, c.installed);
        EXPECT_EQ(choice.names, c.names) << c.name;
        EXPECT_EQ(choice.index, c.index) << c.name;
    }
}
