#include "core/platform/Bgr.h"
#include "core/platform/Paths.h"
#include "core/platform/TextFile.h"

#include "support/TestSupport.h"

#include <QFile>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace sonorith;

TEST(Paths, BackslashPathsBecomeNative)
{
    EXPECT_EQ(NativePath("a\\\\b\\c"), "a/b/c");
    EXPECT_EQ(JoinPath("/prog", "\\Sounds\\Samples"), "/prog/Sounds/Samples");
    EXPECT_EQ(JoinPath("/prog", "ann\\swords.lst"), "/prog/ann/swords.lst");
}

TEST(Paths, ProgramFolderComesFromTheEnvironmentWithoutTrailingSeparator)
{
    test::TempProgramFolder folder;
    qputenv("SONORITH_HOME", (folder.path() + "/").c_str());
    EXPECT_EQ(ResolveProgramFolder(), folder.path());
}

TEST(Paths, InstalledDataSeedsTheUserFolderOnce)
{
    test::TempProgramFolder from;
    test::TempProgramFolder to;
    from.write("IPA.data", "a~b\n");
    from.write("Defaults/version", "1\n");
    to.write("IPA.data", "mine\n");
    ASSERT_TRUE(SeedFolder(from.path(), to.path()));
    EXPECT_EQ(to.read("IPA.data"), "mine\n"); // never overwrites the learner's copy
    EXPECT_EQ(to.read("Defaults/version"), "1\n");
}

TEST(Paths, LookupWithoutRegardToCase)
{
    test::TempProgramFolder folder;
    folder.write("Consonants/Consonant_b_sound.wav", "x");
    EXPECT_EQ(FindPathNoCase(folder.path() + "\\consonants\\consonant_B_sound.WAV"),
        folder.path() + "/Consonants/Consonant_b_sound.wav");
    EXPECT_EQ(FindPathNoCase(folder.path() + "/none/x.wav"), folder.path() + "/none/x.wav");
}

TEST(Paths, PathComponentValidator)
{
    struct Case {
        std::string name;
        bool safe;
    } cases[] = {
        { "ann", true }, { "Mary Jane", true }, { "don't", true }, { "", false }, { ".", false }, { "..", false },
        { ".hidden", false }, { "a/b", false }, { "a\\b", false }, { std::string("a\0b", 3), false },
        { "tab\there", false }, { std::string(201, 'x'), false },
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsSafePathComponent(c.name), c.safe) << c.name;
}

TEST(Paths, ResolvedPathMustStayInsideItsFolder)
{
    test::TempProgramFolder folder;
    folder.write("Sounds/Samples/a.wav", "x");
    const std::string base = folder.path() + "/Sounds";
    EXPECT_TRUE(IsInsideFolder(base, base + "/Samples/a.wav"));
    EXPECT_TRUE(IsInsideFolder(base, base + "/Samples/new.wav"));
    EXPECT_FALSE(IsInsideFolder(base, base + "/../tavrel.data"));
    EXPECT_FALSE(IsInsideFolder(base, folder.path() + "/SoundsX/a.wav"));
    ASSERT_EQ(symlink("/etc", (base + "/link").c_str()), 0);
    EXPECT_FALSE(IsInsideFolder(base, base + "/link/passwd"));
}

TEST(TextFile, LinesWithEveryLineEnd)
{
    struct Case {
        const char* name;
        std::string bytes;
        std::vector<std::string> lines;
    } cases[] = {
        { "lf", "a\nb\n", { "a", "b" } },
        { "crlf", "a\r\nb\r\n", { "a", "b" } },
        { "cr", "a\rb", { "a", "b" } },
        { "mixed and empty lines", "a\r\n\nb\r\rc", { "a", "", "b", "", "c" } },
        { "no final break", "last", { "last" } },
    };
    for (const auto& c : cases)
        EXPECT_EQ(SplitLines(c.bytes), c.lines) << c.name;
    EXPECT_EQ(SplitLines(std::string(1000, 'x') + "\nok", 249), (std::vector<std::string> { std::string(249, 'x'), "ok" }));
}

TEST(TextFile, AtomicWriteReportsFailureAndKeepsTheOldFile)
{
    test::TempProgramFolder folder;
    folder.write("keep.txt", "old");
    std::string error;
    EXPECT_TRUE(WriteFileAtomic(folder.file("keep.txt"), "new", &error));
    EXPECT_EQ(folder.read("keep.txt"), "new");
    EXPECT_FALSE(WriteFileAtomic(folder.file("missing/folder/x.txt"), "data", &error));
    EXPECT_NE(error.find("missing/folder/x.txt"), std::string::npos);
}

TEST(Color, StoredValuesAreBlueGreenRed)
{
    EXPECT_EQ(MakeBgr(255, 0, 0), 255u);
    EXPECT_EQ(MakeBgr(0, 0, 128), 8388608u);
    EXPECT_EQ(MakeBgr(0, 128, 0), 32768u);
    EXPECT_EQ(MakeBgr(192, 192, 192), 12632256u);
    const Bgr purple = 8388736;
    EXPECT_EQ(MakeBgr(BgrRed(purple), BgrGreen(purple), BgrBlue(purple)), purple);
}
