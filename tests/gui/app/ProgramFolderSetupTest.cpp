// The start before any window: the program folder is made ready over the
// installed data, and what keeps it from being ready is said in words that
// fit the cause.
#include "gui/ProgramFolderSetup.h"

#include "core/platform/Paths.h"
#include "core/platform/ProgramFolderFill.h"

#include "support/MessageBoxes.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <sys/mount.h>
#include <unistd.h>

using namespace sonorith;
namespace fs = std::filesystem;

namespace {

class ProgramFolderSetupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::RecordBoxes(true);
        installed.write(".sonorith-data", "1\n");
        installed.write("IPA.data", "a~b\n");
        for (int i = 0; i < 50; ++i)
            installed.write("Sounds/word" + std::to_string(i) + ".wav", "RIFF" + std::to_string(i));
    }
    void TearDown() override { SetMessageHook(nullptr); }

    static std::string Told()
    {
        std::string all;
        for (const auto& m : test::Boxes())
            all += m.caption.toStdString() + ": " + m.text.toStdString() + "\n";
        return all;
    }

    test::TempProgramFolder installed;
    test::TempProgramFolder folder;
};

} // namespace

// GIVEN a program folder once filled from installed data that is gone since
// WHEN the program starts THEN it says the data is missing, where it looked
// for it and how to mend it, and goes on; with the data there it says
// nothing.
TEST_F(ProgramFolderSetupTest, MissingInstalledDataIsNamedWithWhereItWasLookedFor)
{
    ASSERT_TRUE(PrepareProgramFolder(folder.path(), installed.path(), {}));
    EXPECT_EQ(Told(), "");
    fs::remove_all(installed.path());

    EXPECT_TRUE(PrepareProgramFolder(folder.path(), "", {}));
    ASSERT_EQ(test::Boxes().size(), 1u) << Told();
    const std::string told = Told();
    EXPECT_EQ(told.rfind("Error: ", 0), 0u) << told;
    EXPECT_NE(told.find("installed data"), std::string::npos) << told;
    EXPECT_NE(told.find("missing"), std::string::npos) << told;
    for (const std::string& place : InstalledDataCandidates())
        EXPECT_NE(told.find(place), std::string::npos) << "does not name " << place << ":\n" << told;
    EXPECT_NE(told.find("Install Sonorith again"), std::string::npos) << told;
    EXPECT_NE(told.find(folder.path()), std::string::npos) << told;

    // A folder that holds a whole copy of the data needs none installed.
    test::Boxes().clear();
    test::TempProgramFolder copy;
    copy.write("IPA.data", "a~b\n");
    EXPECT_TRUE(PrepareProgramFolder(copy.path(), "", {}));
    EXPECT_EQ(Told(), "");
}

// GIVEN a program folder on a file system that holds no links WHEN the
// program starts THEN it starts, over copies, with nothing to tell.
TEST_F(ProgramFolderSetupTest, AFolderThatRefusesLinksIsFilledWithCopies)
{
    const MakeLinkFunction refuse = [](const char*, const char*) {
        errno = ENOSYS;
        return -1;
    };
    EXPECT_TRUE(PrepareProgramFolder(folder.path(), installed.path(), refuse)) << Told();
    EXPECT_EQ(Told(), "");
    EXPECT_EQ(folder.read("Sounds/word7.wav"), "RIFF7");
    EXPECT_FALSE(fs::is_symlink(folder.file("Sounds/word7.wav")));
    EXPECT_TRUE(ProgramFolderFilled(folder.path(), installed.path()));
}

// GIVEN a fill that fails WHEN the learner is told THEN the advice fits the
// error: room for a full disk only, the right to write for a folder that
// cannot be written, and neither for anything else.
TEST_F(ProgramFolderSetupTest, AFailedFillGivesAdviceThatFitsTheError)
{
    const struct {
        const char* name;
        int code;
        const char* advice;
    } cases[] = {
        { "full disk", ENOSPC, "Make room on the disk" },
        { "read-only file system", EROFS, "Sonorith may not write there" },
        { "no right to write", EACCES, "Sonorith may not write there" },
        { "input/output error", EIO, "mend the cause above" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::Boxes().clear();
        test::TempProgramFolder target;
        const int code = c.code;
        EXPECT_FALSE(PrepareProgramFolder(target.path(), installed.path(), [code](const char*, const char*) {
            errno = code;
            return -1;
        }));
        ASSERT_EQ(test::Boxes().size(), 1u) << Told();
        const std::string told = Told();
        EXPECT_NE(told.find(std::strerror(c.code)), std::string::npos) << told;
        EXPECT_NE(told.find(c.advice), std::string::npos) << told;
        if (c.code != ENOSPC)
            EXPECT_EQ(told.find("Make room"), std::string::npos) << told;
        EXPECT_NE(told.find(target.path()), std::string::npos) << told;
    }
}
