#include "core/app/ExerciseCopy.h"

#include "support/TestSupport.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace sonorith;

TEST(ExerciseCopy, BackupNamesFromSinglePrecisionVersions)
{
    test::TempProgramFolder folder;
    struct Case {
        const char* file; // nullptr: no version file
        std::string name;
    } cases[] = {
        { "1.5\n", "Defaults_Ver1.5" },
        { "1.1", "Defaults_Ver1.10000002384186" },
        { nullptr, "Defaults_Ver0" },
        { "not a number", "Defaults_Ver0" },
    };
    for (const auto& c : cases) {
        QFile::remove(QString::fromStdString(folder.file("Defaults/version")));
        if (c.file)
            folder.write("Defaults/version", c.file);
        EXPECT_EQ(BackupFolderName("Defaults", ReadExerciseVersion(folder.file("Defaults"))), c.name);
    }
}

class InstallExerciseTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder.write("Defaults/version", "1.2\n");
        folder.write("Defaults/Advanced.lst", "new list\r\n");
        folder.write("Defaults/Vowels/long_a_sound.idx", "c[a]k{e}.wav\r\n");
        folder.write("ann/.keep", "");
    }
    ExerciseInstall Install(bool answer, std::string* error = nullptr)
    {
        asked = false;
        return InstallExercise(folder.path(), folder.file("ann"), "Defaults",
            [this, answer] {
                asked = true;
                return answer;
            },
            error);
    }
    test::TempProgramFolder folder;
    bool asked = false;
};

TEST_F(InstallExerciseTest, FirstLogInCopiesTheWholeExercise)
{
    EXPECT_EQ(Install(true), ExerciseInstall::Installed);
    EXPECT_FALSE(asked);
    EXPECT_EQ(folder.read("ann/Defaults/Vowels/long_a_sound.idx"), "c[a]k{e}.wav\r\n");
    EXPECT_EQ(Install(true), ExerciseInstall::Ready); // same version: no question
    EXPECT_FALSE(asked);
    EXPECT_EQ(InstallExercise(folder.path(), folder.file("ann"), "Missing", [] { return true; }, nullptr),
        ExerciseInstall::SourceMissing);
}

TEST_F(InstallExerciseTest, NewerVersionIsAskedBackedUpThenCopied)
{
    folder.write("ann/Defaults/Advanced.lst", "my edited list\r\n"); // no version file: version 0
    EXPECT_EQ(Install(false), ExerciseInstall::Ready);
    EXPECT_TRUE(asked);
    EXPECT_EQ(folder.read("ann/Defaults/Advanced.lst"), "my edited list\r\n");

    EXPECT_EQ(Install(true), ExerciseInstall::Upgraded);
    EXPECT_EQ(folder.read("ann/Backups/Defaults_Ver0/Advanced.lst"), "my edited list\r\n");
    EXPECT_EQ(folder.read("ann/Defaults/Advanced.lst"), "new list\r\n");
    EXPECT_EQ(folder.read("ann/Defaults/version"), "1.2\n");
}

TEST_F(InstallExerciseTest, AnExistingBackupOfThatVersionIsNeverMixedWithTheNewOne)
{
    folder.write("ann/Defaults/Advanced.lst", "second edit\r\n");
    folder.write("ann/Backups/Defaults_Ver0/Advanced.lst", "first backup\r\n");
    EXPECT_EQ(Install(true), ExerciseInstall::Upgraded);
    EXPECT_EQ(folder.read("ann/Backups/Defaults_Ver0/Advanced.lst"), "first backup\r\n");
    EXPECT_EQ(folder.read("ann/Backups/Defaults_Ver0_2/Advanced.lst"), "second edit\r\n");
}

TEST_F(InstallExerciseTest, WithoutABackupTheLearnersCopyIsNotOverwritten)
{
    folder.write("ann/Defaults/Advanced.lst", "my edited list\r\n");
    folder.write("ann/Backups", "a file where the backup folder should be");
    std::string error;
    EXPECT_EQ(Install(true, &error), ExerciseInstall::Failed);
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(folder.read("ann/Defaults/Advanced.lst"), "my edited list\r\n");
}
