/*
 * Tests the path and file helpers: turning backslash paths into native ones, looking up files
 * without regard to case, the name check and the folder containment check, line splitting, atomic
 * writes, telling unreadable files from absent ones, clearing interrupted saves, and packing
 * colours. Most tests build their files under a test::TempProgramFolder. The containment cases
 * combine "..", symlinks, missing folders and very long paths, since a plain prefix test would
 * pass several of them.
 */
#include "core/platform/Paths.h"
#include "core/platform/Bgr.h"
#include "core/platform/TextFile.h"

#include "support/TestSupport.h"

#include <QFile>
#include <gtest/gtest.h>
#include <iterator>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

using namespace sonorith;

TEST(Paths, BackslashPathsBecomeNative)
{
    // Each backslash becomes "/", and the doubled one collapses into a single separator.
    EXPECT_EQ(NativePath("a\\\\b\\c"), "a/b/c");
    // A leading backslash on the second part is not taken as a root. The part is still joined
    // under "/prog".
    EXPECT_EQ(JoinPath("/prog", "\\Sounds\\Samples"), "/prog/Sounds/Samples");
    EXPECT_EQ(JoinPath("/prog", "ann\\swords.lst"), "/prog/ann/swords.lst");
}

TEST(Paths, ProgramFolderComesFromTheEnvironmentWithoutTrailingSeparator)
{
    test::TempProgramFolder folder;
    // The variable is set with a trailing "/", and the resolved folder must come back without it.
    qputenv("SONORITH_HOME", (folder.path() + "/").c_str());
    EXPECT_EQ(ResolveProgramFolder(), folder.path());
}

TEST(Paths, LookupWithoutRegardToCase)
{
    test::TempProgramFolder folder;
    folder.write("Consonants/Consonant_b_sound.wav", "x");
    // Both the separators and the case differ from the file on disk, and the result spells the
    // name as stored.
    EXPECT_EQ(FindPathNoCase(folder.path() + "\\consonants\\consonant_B_sound.WAV"),
        folder.path() + "/Consonants/Consonant_b_sound.wav");
    // When nothing matches, the path comes back as given.
    EXPECT_EQ(FindPathNoCase(folder.path() + "/none/x.wav"), folder.path() + "/none/x.wav");
}

TEST(Paths, PathComponentValidator)
{
    // Empty names, dot names, separators, an embedded NUL, a tab and a 201-character name are
    // refused. Spaces and apostrophes are accepted. The NUL case is built with an explicit length
    // so the NUL stays in the string.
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
    // A file that does not exist yet is inside when the place it would go is inside.
    EXPECT_TRUE(IsInsideFolder(base, base + "/Samples/new.wav"));
    EXPECT_FALSE(IsInsideFolder(base, base + "/../tavrel.data"));
    // This path shares the base's text as a prefix but names a sibling folder.
    EXPECT_FALSE(IsInsideFolder(base, folder.path() + "/SoundsX/a.wav"));
    // The link leads to /etc, so the check must resolve links rather than compare text.
    ASSERT_EQ(symlink("/etc", (base + "/link").c_str()), 0);
    EXPECT_FALSE(IsInsideFolder(base, base + "/link/passwd"));
    // Stepping back out of a missing folder does not skip the symlink check.
    EXPECT_FALSE(IsInsideFolder(base, base + "/missing/../link/passwd"));
    // A symlink to nowhere: writing through it would create its target.
    ASSERT_EQ(symlink((folder.path() + "/outside.wav").c_str(), (base + "/dangling.wav").c_str()), 0);
    EXPECT_FALSE(IsInsideFolder(base, base + "/dangling.wav"));
}

// Page addresses of any length reach this check; every one must get an
// answer, and the right one, however long or deep it is.
TEST(Paths, InsideFolderCheckAnswersForVeryLongPaths)
{
    test::TempProgramFolder folder;
    folder.write("Links/page.html", "x");
    const std::string base = folder.file("Links");
    // Builds `times` copies of `part` end to end.
    auto repeat = [](const std::string& part, int times) {
        std::string out;
        for (int i = 0; i < times; ++i)
            out += part;
        return out;
    };
    struct Case {
        const char* name;
        std::string path;
        bool inside;
    } cases[] = {
        { "one 40 KB name", base + "/" + std::string(40000, 'x'), true },
        { "40 KB name, then out", base + "/" + std::string(40000, 'x') + "/../../tavrel.data", false },
        { "16,000 components", base + repeat("/a", 16000), true },
        { "16,000 components, then out", base + repeat("/a", 16000) + repeat("/..", 16001) + "/tavrel.data",
            false },
        { "40 KB of steps in and back", base + repeat("/page.html/..", 3200) + "/page.html", true },
        { "40 KB of dots", base + repeat("/.", 20000) + "/../tavrel.data", false },
        { "past the root", base + repeat("/..", 20000) + base + "/page.html", true },
    };
    // Worked cases: 16,000 "/a" followed by 16,001 "/.." climbs one level above Links, so
    // tavrel.data lands beside it and is outside. "/." repeated 20,000 times is 40,000 bytes that
    // change nothing, so the single ".." still leaves Links. Past the root, further ".." steps
    // stay at "/", so appending the absolute base lands on base/page.html again.
    for (const auto& c : cases)
        EXPECT_EQ(IsInsideFolder(base, c.path), c.inside) << c.name;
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
    // A CRLF pair is one break, while a lone CR or LF is a break of its own. A final break adds no
    // empty line.
    for (const auto& c : cases)
        EXPECT_EQ(SplitLines(c.bytes), c.lines) << c.name;
    // The second argument caps each line. The 1000-character line becomes 249 characters, its
    // remainder is dropped, and the next line "ok" is still read.
    EXPECT_EQ(SplitLines(std::string(1000, 'x') + "\nok", 249), (std::vector<std::string> { std::string(249, 'x'), "ok" }));
}

TEST(TextFile, AtomicWriteReportsFailureAndKeepsTheOldFile)
{
    test::TempProgramFolder folder;
    folder.write("keep.txt", "old");
    std::string error;
    EXPECT_TRUE(WriteFileAtomic(folder.file("keep.txt"), "new", &error));
    EXPECT_EQ(folder.read("keep.txt"), "new");
    // The parent folders do not exist, so the write fails and the message names the path.
    EXPECT_FALSE(WriteFileAtomic(folder.file("missing/folder/x.txt"), "data", &error));
    EXPECT_NE(error.find("missing/folder/x.txt"), std::string::npos);
}

// Only a path with nothing there may be taken as an empty file; anything
// else that does not read is named, so that no save replaces it.
TEST(TextFile, WhatCannotBeReadIsToldApartFromWhatIsNotThere)
{
    sonorith::test::TempProgramFolder folder;
    folder.write("plain.csv", "ship,1 0 0\n");
    // A folder, a FIFO, a socket and a dangling link are each made under a .csv name.
    ASSERT_EQ(::mkdir(folder.file("folder.csv").c_str(), 0700), 0);
    ASSERT_EQ(::mkfifo(folder.file("pipe.csv").c_str(), 0600), 0);
    const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(listener, 0);
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    const std::string socketPath = folder.file("socket.csv");
    // The zero-initialised address keeps a terminating NUL only if the path is shorter than
    // sun_path.
    ASSERT_LT(socketPath.size(), sizeof address.sun_path);
    std::copy(socketPath.begin(), socketPath.end(), address.sun_path);
    // Binding creates the socket file at socketPath.
    ASSERT_EQ(::bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::symlink(folder.file("gone.csv").c_str(), folder.file("dangling.csv").c_str()), 0);

    const struct {
        const char* name;
        // An empty reason means the path may be taken as an empty file.
        std::string why;
    } cases[] = {
        { "missing.csv", "" }, { "missing-folder/x.csv", "" },
        { "dangling.csv", "" }, // a link to nothing: a save makes the file
        { "folder.csv", "it is a folder" },
        { "pipe.csv", "it is not a regular file" }, // read as a file it would block
        { "socket.csv", "it is not a regular file" }, // open() refuses it, root too
    };
    for (const auto& c : cases)
        EXPECT_EQ(sonorith::WhyUnreadable(folder.file(c.name)), c.why) << c.name;
    ::close(listener);
}

TEST(TextFile, LeftoversOfInterruptedSavesAreRemovedAndNothingElse)
{
    // GIVEN the temporary files of saves another process never finished,
    // beside files that only look alike, a save of this process in progress,
    // and a link to a folder outside
    test::TempProgramFolder folder;
    test::TempProgramFolder outside;
    const std::string own = std::to_string(::getpid());
    // Each leftover ends in ".tmp<digits>-<digits>", at any depth, with a number that is not this
    // process's pid.
    const char* const leftovers[] = { "ann_word_score.csv.tmp4242-0", "ann/Sounds/ship.brk.tmp17-12",
        "Records/ann/x.rec.tmp1-3" };
    // Kept are names with a digit run missing on either side, a trailing letter, a bare suffix,
    // the suffix before the extension, and this process's own save in progress.
    const std::string kept[] = { "ann/notes.tmp", "ann/x.tmp12-", "ann/x.tmp-3", "ann/x.tmp12-3a", ".tmp12-3",
        "ann/Sounds/ship.tmp4242-0.wav", "ann/sheep.brk.tmp" + own + "-0" };
    for (const char* name : leftovers)
        folder.write(name, "half");
    for (const std::string& name : kept)
        folder.write(name, "keep");
    outside.write("theirs.tmp4242-0", "not ours");
    // The link leads into another folder whose look-alike file must not be reached through it.
    ASSERT_EQ(::symlink(outside.path().c_str(), folder.file("link").c_str()), 0);

    // WHEN the program clears its leftovers
    EXPECT_EQ(RemoveWriteLeftovers(folder.path()), std::size(leftovers));

    // THEN only those are gone
    for (const char* name : leftovers)
        EXPECT_FALSE(folder.exists(name)) << name;
    for (const std::string& name : kept)
        EXPECT_TRUE(folder.exists(name)) << name;
    EXPECT_TRUE(outside.exists("theirs.tmp4242-0"));
}

TEST(Color, StoredValuesAreBlueGreenRed)
{
    EXPECT_EQ(MakeBgr(255, 0, 0), 255u);
    // Red fills the low byte, green the next and blue the one above. So blue 128 is 128 × 65536 =
    // 8388608, and green 128 is 128 × 256 = 32768.
    EXPECT_EQ(MakeBgr(0, 0, 128), 8388608u);
    EXPECT_EQ(MakeBgr(0, 128, 0), 32768u);
    // Grey 192 gives 192 + 192 × 256 + 192 × 65536 = 12632256.
    EXPECT_EQ(MakeBgr(192, 192, 192), 12632256u);
    // 8388736 is 128 × 65536 + 128, red and blue at 128, and taking it apart and rebuilding it
    // must give the same value.
    const Bgr purple = 8388736;
    EXPECT_EQ(MakeBgr(BgrRed(purple), BgrGreen(purple), BgrBlue(purple)), purple);
}
