// The first start of an installed copy: the learner's program folder is made
// over the installed read-only data without copying it, a write never reaches
// the installed data, and a first start that was killed or met a full disk
// is finished at the next start instead of being taken as done.
#include "core/platform/Paths.h"
#include "core/platform/ProgramFolderFill.h"
#include "core/platform/TextFile.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <map>
#include <set>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace sonorith;
namespace fs = std::filesystem;

namespace {

// The installed data set in small: many files in nested folders, as the
// real one holds thousands of recordings, lists and pages.
void MakeInstalled(const test::TempProgramFolder& installed, int files, const std::string& dataStamp = "1\n")
{
    installed.write("IPA.data", "a~b\n");
    installed.write(".sonorith-data", dataStamp);
    for (int i = 0; i < files; ++i)
        installed.write("Sounds/set" + std::to_string(i % 20) + "/word" + std::to_string(i) + ".wav",
            "RIFF" + std::to_string(i));
    installed.write("BasicWords/Basic.lst", "sheep\n");
}

// The installed files, relative to their folder (the data stamp aside).
std::set<std::string> InstalledFiles(const std::string& root)
{
    std::set<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const std::string relative = entry.path().lexically_relative(root).native();
        if (!entry.is_directory() && relative != ".sonorith-data")
            files.insert(relative);
    }
    return files;
}

// Regular files (not links, not folders) in `root`, relative to it.
std::set<std::string> RegularFiles(const std::string& root)
{
    std::set<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (entry.is_regular_file() && !entry.is_symlink())
            files.insert(entry.path().lexically_relative(root).native());
    }
    return files;
}

// What is missing from `folder`, or reads otherwise there than installed.
std::string Incomplete(const test::TempProgramFolder& folder, const test::TempProgramFolder& installed)
{
    for (const std::string& file : InstalledFiles(installed.path())) {
        if (!folder.exists(file))
            return file + " is missing";
        if (folder.read(file) != installed.read(file))
            return file + " reads otherwise";
    }
    return {};
}

// `folder` mounted over itself read-only for as long as this lives: root
// cannot write it either. Needs root (as CI runs); without it the folder's
// permissions stand in.
class ReadOnlyMount {
public:
    explicit ReadOnlyMount(const std::string& folder)
        : m_folder(folder)
    {
        if (::geteuid() == 0 && ::mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) == 0) {
            m_mounted = true;
            m_read_only
                = ::mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0;
        }
        if (!m_read_only) {
            for (const auto& entry : fs::recursive_directory_iterator(folder))
                fs::permissions(entry.path(), fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
        }
    }
    ~ReadOnlyMount()
    {
        if (m_mounted)
            ::umount2(m_folder.c_str(), MNT_DETACH);
        for (const auto& entry : fs::recursive_directory_iterator(m_folder))
            fs::permissions(entry.path(), fs::perms::owner_write, fs::perm_options::add);
    }

private:
    std::string m_folder;
    bool m_mounted = false;
    bool m_read_only = false;
};

} // namespace

TEST(ProgramFolderFill, AFirstStartLinksTheInstalledDataInAndCopiesNone)
{
    // GIVEN a large installed data set that cannot be written
    test::TempProgramFolder installed;
    MakeInstalled(installed, 3000);
    const auto before = test::SnapshotFiles(installed.path());
    test::TempProgramFolder folder;
    ReadOnlyMount readOnly(installed.path());

    // WHEN the first start fills the learner's folder
    ASSERT_FALSE(ProgramFolderFilled(folder.path(), installed.path()));
    std::size_t lastDone = 0;
    std::size_t calls = 0;
    std::string error;
    ASSERT_TRUE(FillProgramFolder(folder.path(), installed.path(), &error, [&](std::size_t done, std::size_t total) {
        EXPECT_GE(done, lastDone);
        EXPECT_LE(done, total);
        lastDone = done;
        ++calls;
    })) << error;

    // THEN every installed file reads the same there, none of them was copied,
    // and the folder counts as filled
    EXPECT_EQ(Incomplete(folder, installed), "");
    EXPECT_EQ(RegularFiles(folder.path()), std::set<std::string> { ".sonorith-filled" });
    EXPECT_TRUE(ProgramFolderFilled(folder.path(), installed.path()));
    EXPECT_GT(calls, 10u) << "progress is reported while the files are linked";
    EXPECT_EQ(lastDone, InstalledFiles(installed.path()).size());
    // A linked file counts as inside the folder it is linked into (pages and
    // lists are looked up only there); a link to anywhere else still does not.
    EXPECT_TRUE(IsInsideFolder(folder.file("BasicWords"), folder.file("BasicWords/Basic.lst")));
    EXPECT_FALSE(IsInsideFolder(folder.file("Sounds"), folder.file("Sounds/../IPA.data")));
    test::TempProgramFolder elsewhere;
    elsewhere.write("secret.txt", "not shipped\n");
    fs::create_symlink(elsewhere.file("secret.txt"), folder.file("BasicWords/secret.txt"));
    EXPECT_FALSE(IsInsideFolder(folder.file("BasicWords"), folder.file("BasicWords/secret.txt")));

    // AND a learner's change to a shipped file is written beside the
    // installed data, which stays as it was
    ASSERT_TRUE(WriteFileAtomic(folder.file("BasicWords/Basic.lst"), "sheep\nship\n", &error)) << error;
    EXPECT_EQ(folder.read("BasicWords/Basic.lst"), "sheep\nship\n");
    EXPECT_TRUE(RegularFiles(folder.path()).count("BasicWords/Basic.lst"));
    EXPECT_NE(fs::status(folder.file("BasicWords/Basic.lst")).permissions() & fs::perms::owner_write, fs::perms::none)
        << "the learner's own copy can be written again";
    ASSERT_TRUE(WriteFileAtomic(folder.file("BasicWords/Basic.lst"), "ship\n", &error)) << error;
    EXPECT_EQ(test::SnapshotFiles(installed.path()), before) << "the installed data was written";
}

TEST(ProgramFolderFill, AFirstStartKilledHalfWayIsFinishedAtTheNextStart)
{
    test::TempProgramFolder installed;
    MakeInstalled(installed, 2000);
    test::TempProgramFolder folder;

    // GIVEN a first start killed while it linked the files (the child stops
    // itself part-way and is killed there: no timing decides where)
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(ready[0]);
        FillProgramFolder(folder.path(), installed.path(), nullptr, [&](std::size_t done, std::size_t) {
            if (done >= 640) {
                const char byte = 1;
                (void)!::write(ready[1], &byte, 1);
                for (;;)
                    ::pause();
            }
        });
        ::_exit(0);
    }
    ::close(ready[1]);
    char byte = 0;
    const bool stopped = ::read(ready[0], &byte, 1) == 1;
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    ::close(ready[0]);
    ASSERT_TRUE(stopped) << "the child never reached the middle of the fill";
    ASSERT_TRUE(folder.exists("IPA.data") || folder.exists("Sounds")) << "the fill had begun";
    ASSERT_NE(Incomplete(folder, installed), "");

    // THEN the next start does not take it as done, and finishes it
    EXPECT_FALSE(ProgramFolderFilled(folder.path(), installed.path()));
    std::string error;
    ASSERT_TRUE(FillProgramFolder(folder.path(), installed.path(), &error)) << error;
    EXPECT_EQ(Incomplete(folder, installed), "");
    EXPECT_TRUE(ProgramFolderFilled(folder.path(), installed.path()));
}

TEST(ProgramFolderFill, EarlierFoldersKeepTheirFilesAndGainWhatTheyLack)
{
    test::TempProgramFolder installed;
    MakeInstalled(installed, 40);
    struct Case {
        const char* name;
        std::function<void(const test::TempProgramFolder&)> make;
        std::string learnerList; // what the learner's Basic.lst must hold afterwards
    };
    const Case cases[] = {
        { "a whole copy made by an earlier version, one list changed by the learner",
            [&](const test::TempProgramFolder& f) {
                for (const std::string& file : InstalledFiles(installed.path()))
                    f.write(file, installed.read(file));
                f.write(".sonorith-data", "1\n");
                f.write("BasicWords/Basic.lst", "mine\n");
            },
            "mine\n" },
        { "a copy an earlier version's first start left half done",
            [](const test::TempProgramFolder& f) {
                f.write("IPA.data", "a~b\n");
                f.write("Sounds/set0/word0.wav", "RIFF0");
            },
            "sheep\n" },
        { "a folder filled from data installed elsewhere since moved",
            [&](const test::TempProgramFolder& f) {
                fs::create_directories(f.file("BasicWords"));
                fs::create_symlink("/nonexistent/sonorith/BasicWords/Basic.lst", f.file("BasicWords/Basic.lst"));
                f.write(".sonorith-filled", "/nonexistent/sonorith\n1\n");
            },
            "sheep\n" },
    };
    for (const Case& c : cases) {
        test::TempProgramFolder folder;
        c.make(folder);
        EXPECT_FALSE(ProgramFolderFilled(folder.path(), installed.path())) << c.name;
        std::string error;
        ASSERT_TRUE(FillProgramFolder(folder.path(), installed.path(), &error)) << c.name << ": " << error;
        EXPECT_EQ(folder.read("BasicWords/Basic.lst"), c.learnerList) << c.name;
        EXPECT_EQ(Incomplete(folder, installed), c.learnerList == "mine\n" ? "BasicWords/Basic.lst reads otherwise" : "")
            << c.name;
        EXPECT_TRUE(ProgramFolderFilled(folder.path(), installed.path())) << c.name;
    }

    // A new data set installed over the old one is filled in at the next start.
    test::TempProgramFolder folder;
    ASSERT_TRUE(FillProgramFolder(folder.path(), installed.path()));
    installed.write(".sonorith-data", "2\n");
    installed.write("AdvancedWords/Advanced.lst", "thought\n");
    EXPECT_FALSE(ProgramFolderFilled(folder.path(), installed.path()));
    ASSERT_TRUE(FillProgramFolder(folder.path(), installed.path()));
    EXPECT_EQ(folder.read("AdvancedWords/Advanced.lst"), "thought\n");
}

// GIVEN a disk with no room left WHEN the first start fills the folder THEN
// it fails naming the place, is not taken as done, and the start after room
// was made finishes it.
TEST(ProgramFolderFill, AFullDiskIsNamedAndTheFillIsFinishedOnceThereIsRoom)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "mounting a small filesystem needs root";
    test::TempProgramFolder installed;
    MakeInstalled(installed, 400);
    test::TempProgramFolder folder;
    if (::mount("tmpfs", folder.path().c_str(), "tmpfs", 0, "size=1m,nr_inodes=100,mode=0700") != 0)
        GTEST_SKIP() << "could not mount a tmpfs: " << std::strerror(errno);
    std::string error;
    const bool filled = FillProgramFolder(folder.path(), installed.path(), &error);
    EXPECT_FALSE(filled);
    EXPECT_NE(error.find(folder.path()), std::string::npos) << error;
    EXPECT_FALSE(ProgramFolderFilled(folder.path(), installed.path()));

    ASSERT_EQ(::mount(nullptr, folder.path().c_str(), nullptr, MS_REMOUNT, "size=8m,nr_inodes=10000"), 0)
        << std::strerror(errno);
    EXPECT_TRUE(FillProgramFolder(folder.path(), installed.path(), &error)) << error;
    EXPECT_EQ(Incomplete(folder, installed), "");
    EXPECT_TRUE(ProgramFolderFilled(folder.path(), installed.path()));
    ::umount2(folder.path().c_str(), MNT_DETACH);
}

namespace {

// Every link below `root`, relative to it, with the file it leads to
// resolved (empty when it leads nowhere).
std::map<std::string, std::string> Links(const std::string& root)
{
    std::map<std::string, std::string> links;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_symlink())
            continue;
        std::error_code code;
        const fs::path target = fs::canonical(entry.path(), code);
        links[entry.path().lexically_relative(root).native()] = code ? std::string() : target.native();
    }
    return links;
}

bool Inside(const std::string& folder, const std::string& path)
{
    const std::string base = fs::canonical(folder).native() + "/";
    return path.compare(0, base.size(), base) == 0;
}

} // namespace

// GIVEN one program folder and two installations of the program (a package
// and a copy under the learner's home): the first filled the folder
// WHEN the second starts THEN every link leads into its own data, none into
// the first's; and a save over a link that still leads into the first's
// data (before the second filled the folder) writes the learner's own file
// in its place and leaves the first's file as it was.
TEST(ProgramFolderFill, ASecondInstallationRelinksTheFolderAndNoSaveWritesIntoTheFirst)
{
    test::TempProgramFolder first;
    test::TempProgramFolder second;
    MakeInstalled(first, 30, "first\n");
    MakeInstalled(second, 30, "second\n");
    first.write("Defaults/Intermediate.lst", "shipped by the first\n");
    second.write("Defaults/Intermediate.lst", "shipped by the second\n");
    const auto firstBefore = test::SnapshotFiles(first.path());
    test::TempProgramFolder folder;
    // The first installation's own process filled the folder: this one knows
    // nothing of it.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0)
        ::_exit(FillProgramFolder(folder.path(), first.path()) ? 0 : 1);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    std::string error;
    // A link the learner made herself, to a file of her own elsewhere.
    test::TempProgramFolder elsewhere;
    elsewhere.write("mine.lst", "my words\n");
    fs::create_symlink(elsewhere.file("mine.lst"), folder.file("Defaults/mine.lst"));

    // The second's first writes, before its fill: through every kind of link.
    for (const char* file : { "Defaults/Intermediate.lst", "BasicWords/Basic.lst", "Defaults/mine.lst" }) {
        SCOPED_TRACE(file);
        ASSERT_TRUE(fs::is_symlink(folder.file(file)));
        ASSERT_TRUE(WriteFileAtomic(folder.file(file), "the learner's\n", &error)) << error;
        EXPECT_FALSE(fs::is_symlink(folder.file(file))) << "the save wrote through the link";
        EXPECT_EQ(folder.read(file), "the learner's\n");
    }
    EXPECT_EQ(test::SnapshotFiles(first.path()), firstBefore) << "a save wrote into the first installation";
    EXPECT_EQ(elsewhere.read("mine.lst"), "my words\n");

    // The second installation's fill.
    ASSERT_FALSE(ProgramFolderFilled(folder.path(), second.path()));
    ASSERT_TRUE(FillProgramFolder(folder.path(), second.path(), &error)) << error;
    for (const auto& [link, target] : Links(folder.path()))
        EXPECT_TRUE(Inside(second.path(), target)) << link << " leads to \"" << target << "\"";
    EXPECT_EQ(folder.read("Sounds/set1/word1.wav"), second.read("Sounds/set1/word1.wav"));
    EXPECT_EQ(folder.read("Defaults/Intermediate.lst"), "the learner's\n") << "the learner's own file was kept";
    EXPECT_TRUE(ProgramFolderFilled(folder.path(), second.path()));
    EXPECT_EQ(test::SnapshotFiles(first.path()), firstBefore);
}

// GIVEN a folder filled from installed data WHEN an upgrade drops a shipped
// file, or the data moves to another place THEN the next fill leaves no link
// that leads nowhere (a learner's own link that leads nowhere stays hers).
TEST(ProgramFolderFill, LinksToFilesThatAreGoneAreRemoved)
{
    test::TempProgramFolder installed;
    MakeInstalled(installed, 30);
    installed.write("Defaults/Dropped.lst", "old\n");
    test::TempProgramFolder folder;
    std::string error;
    ASSERT_TRUE(FillProgramFolder(folder.path(), installed.path(), &error)) << error;
    fs::create_symlink("/nonexistent/my-usb-stick/notes.txt", folder.file("notes.txt"));

    // An upgrade drops a file.
    fs::remove(installed.file("Defaults/Dropped.lst"));
    installed.write(".sonorith-data", "2\n");
    ASSERT_FALSE(ProgramFolderFilled(folder.path(), installed.path()));
    ASSERT_TRUE(FillProgramFolder(folder.path(), installed.path(), &error)) << error;
    EXPECT_FALSE(fs::is_symlink(folder.file("Defaults/Dropped.lst")));
    EXPECT_EQ(Incomplete(folder, installed), "");
    EXPECT_TRUE(fs::is_symlink(folder.file("notes.txt")));

    // The data moves: a fill from its new place leaves every link leading
    // there and none nowhere.
    test::TempProgramFolder moved;
    fs::remove(moved.path());
    fs::rename(installed.path(), moved.path());
    ASSERT_TRUE(FillProgramFolder(folder.path(), moved.path(), &error)) << error;
    for (const auto& [link, target] : Links(folder.path())) {
        if (link != "notes.txt")
            EXPECT_TRUE(Inside(moved.path(), target)) << link << " leads to \"" << target << "\"";
    }
    fs::rename(moved.path(), installed.path());
}

// GIVEN a program folder on a file system that holds no links (FAT answers
// EPERM, some network shares ENOSYS or EOPNOTSUPP) WHEN it is filled THEN
// the files are copied instead and the folder is complete; an error that is
// not about links still stops the fill and is named with its own code.
TEST(ProgramFolderFill, AFolderThatRefusesLinksGetsCopies)
{
    test::TempProgramFolder installed;
    MakeInstalled(installed, 100);
    for (const int refusal : { EPERM, ENOSYS, EOPNOTSUPP }) {
        SCOPED_TRACE(std::strerror(refusal));
        test::TempProgramFolder folder;
        int tries = 0;
        const MakeLinkFunction refuse = [&](const char*, const char*) {
            ++tries;
            errno = refusal;
            return -1;
        };
        std::string error;
        int code = 0;
        ASSERT_TRUE(FillProgramFolder(folder.path(), installed.path(), &error, {}, &code, refuse)) << error;
        EXPECT_EQ(Incomplete(folder, installed), "");
        EXPECT_EQ(RegularFiles(folder.path()).size(), InstalledFiles(installed.path()).size() + 2)
            << "every file a copy, the record of the copies and the stamp";
        EXPECT_TRUE(ProgramFolderFilled(folder.path(), installed.path()));
        EXPECT_EQ(tries, 1) << "once refused, links are not tried again";
        // A learner's change is kept by the next fill, as with links.
        ASSERT_TRUE(WriteFileAtomic(folder.file("BasicWords/Basic.lst"), "mine\n"));
        ASSERT_TRUE(FillProgramFolder(folder.path(), installed.path(), &error, {}, &code, refuse)) << error;
        EXPECT_EQ(folder.read("BasicWords/Basic.lst"), "mine\n");
    }

    test::TempProgramFolder folder;
    std::string error;
    int code = 0;
    EXPECT_FALSE(FillProgramFolder(folder.path(), installed.path(), &error, {}, &code, [](const char*, const char*) {
        errno = EIO;
        return -1;
    }));
    EXPECT_EQ(code, EIO);
    EXPECT_NE(error.find(std::strerror(EIO)), std::string::npos) << error;
    EXPECT_FALSE(ProgramFolderFilled(folder.path(), installed.path()));
}

namespace {

const MakeLinkFunction kNoLinks = [](const char*, const char*) {
    errno = EPERM;
    return -1;
};

// An upgrade of the installed data with as many files as before: one list
// changed (to text of the same length), one dropped, one added; the
// upgrade's files carry a later time, as a new package's do.
void Upgrade(const test::TempProgramFolder& installed)
{
    installed.write("Defaults/Intermediate.lst", "new two\n");
    fs::remove(installed.file("Defaults/Beginner.lst"));
    installed.write("Defaults/Expert.lst", "thought\n");
    for (const char* file : { "Defaults/Intermediate.lst", "Defaults/Expert.lst" })
        fs::last_write_time(
            installed.file(file), fs::last_write_time(installed.file(file)) + std::chrono::hours(1));
    installed.write(".sonorith-data", "2\n");
}

void MakeListsInstalled(const test::TempProgramFolder& installed)
{
    MakeInstalled(installed, 30);
    installed.write("Defaults/Intermediate.lst", "old one\n");
    installed.write("Defaults/Beginner.lst", "sheep\n");
    installed.write("Defaults/Advanced.lst", "thorough\n");
}

} // namespace

// GIVEN a folder of copies (its file system holds no links) WHEN the
// installed data is upgraded with as many files as before THEN the next
// start fills it again: a copy the learner left alone reads the new text or,
// dropped from the installed data, goes; new files arrive; a copy the
// learner changed (even to text of its old length) stays theirs.
TEST(ProgramFolderFill, AnUpgradeReachesTheCopiesTheLearnerLeftAlone)
{
    test::TempProgramFolder installed;
    MakeListsInstalled(installed);
    test::TempProgramFolder folder;
    std::string error;
    ASSERT_TRUE(FillProgramFolder(folder.path(), installed.path(), &error, {}, nullptr, kNoLinks)) << error;
    ASSERT_TRUE(WriteFileAtomic(folder.file("Defaults/Advanced.lst"), "thorougH\n"));
    ASSERT_TRUE(WriteFileAtomic(folder.file("BasicWords/Basic.lst"), "sheep\nship\n"));
    installed.write("BasicWords/Basic.lst", "sheep\nshop\n");
    fs::last_write_time(
        installed.file("BasicWords/Basic.lst"), fs::file_time_type::clock::now() + std::chrono::hours(1));

    // The upgrade writes every file anew, most with the text they had.
    const auto copyTime = fs::file_time_type::clock::now() - std::chrono::hours(1);
    fs::last_write_time(folder.file("IPA.data"), copyTime);
    installed.write("IPA.data", installed.read("IPA.data"));
    fs::last_write_time(installed.file("IPA.data"), fs::file_time_type::clock::now() + std::chrono::hours(1));
    Upgrade(installed);
    ASSERT_FALSE(ProgramFolderFilled(folder.path(), installed.path()));
    ASSERT_TRUE(FillProgramFolder(folder.path(), installed.path(), &error, {}, nullptr, kNoLinks)) << error;

    EXPECT_EQ(fs::last_write_time(folder.file("IPA.data")), copyTime)
        << "a copy that holds the upgrade's text was made again";
    EXPECT_EQ(folder.read("Defaults/Intermediate.lst"), "new two\n");
    EXPECT_FALSE(folder.exists("Defaults/Beginner.lst"));
    EXPECT_EQ(folder.read("Defaults/Expert.lst"), "thought\n");
    EXPECT_EQ(folder.read("Defaults/Advanced.lst"), "thorougH\n") << "the learner's change was undone";
    EXPECT_EQ(folder.read("BasicWords/Basic.lst"), "sheep\nship\n") << "the learner's change was undone";
    EXPECT_TRUE(ProgramFolderFilled(folder.path(), installed.path()));

    // A copy the learner changed stays theirs at later upgrades too, and one
    // the learner made again from the installed text follows them again.
    installed.write("Defaults/Advanced.lst", "thoroughly\n");
    installed.write("Defaults/Intermediate.lst", "newer three\n");
    installed.write(".sonorith-data", "3\n");
    ASSERT_TRUE(FillProgramFolder(folder.path(), installed.path(), &error, {}, nullptr, kNoLinks)) << error;
    EXPECT_EQ(folder.read("Defaults/Advanced.lst"), "thorougH\n");
    EXPECT_EQ(folder.read("Defaults/Intermediate.lst"), "newer three\n");
}

// GIVEN a folder of copies whose record of them is missing or damaged WHEN
// an upgrade fills it again THEN no file in it is written over or removed
// (any of them could be the learner's), and the new files still arrive.
TEST(ProgramFolderFill, CopiesWithoutAWholeRecordAreTheLearners)
{
    const std::pair<const char*, std::function<void(const std::string& record)>> damages[] = {
        { "missing", [](const std::string& record) { fs::remove(record); } },
        { "cut short",
            [](const std::string& record) { fs::resize_file(record, fs::file_size(record) / 2); } },
        { "emptied", [](const std::string& record) { fs::resize_file(record, 0); } },
        { "one byte changed",
            [](const std::string& record) {
                std::string bytes;
                ASSERT_TRUE(ReadFileBytes(record, bytes));
                bytes[bytes.find("Defaults/Intermediate.lst") - 2] ^= 1;
                ASSERT_TRUE(WriteFileAtomic(record, bytes));
            } },
        { "its last line gone",
            [](const std::string& record) {
                std::string bytes;
                ASSERT_TRUE(ReadFileBytes(record, bytes));
                bytes.resize(bytes.rfind("end "));
                ASSERT_TRUE(WriteFileAtomic(record, bytes));
            } },
    };
    for (const auto& [name, damage] : damages) {
        SCOPED_TRACE(name);
        test::TempProgramFolder installed;
        MakeListsInstalled(installed);
        test::TempProgramFolder folder;
        std::string error;
        ASSERT_TRUE(FillProgramFolder(folder.path(), installed.path(), &error, {}, nullptr, kNoLinks))
            << error;
        const std::string record = folder.file(".sonorith-copies");
        ASSERT_TRUE(fs::is_regular_file(record));
        damage(record);

        Upgrade(installed);
        ASSERT_TRUE(FillProgramFolder(folder.path(), installed.path(), &error, {}, nullptr, kNoLinks))
            << error;
        EXPECT_EQ(folder.read("Defaults/Intermediate.lst"), "old one\n");
        EXPECT_EQ(folder.read("Defaults/Beginner.lst"), "sheep\n");
        EXPECT_EQ(folder.read("Defaults/Expert.lst"), "thought\n");
        EXPECT_TRUE(ProgramFolderFilled(folder.path(), installed.path()));
    }
}

// GIVEN a fill of a folder of copies killed half-way (its copies made but
// not yet recorded) WHEN the next start finishes it and an upgrade follows
// THEN the copies made before the kill follow the upgrade like the others.
TEST(ProgramFolderFill, CopiesMadeBeforeAKillFollowLaterUpgrades)
{
    test::TempProgramFolder installed;
    MakeListsInstalled(installed);
    test::TempProgramFolder folder;
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        FillProgramFolder(
            folder.path(), installed.path(), nullptr,
            [](std::size_t done, std::size_t total) {
                if (done == total)
                    ::kill(::getpid(), SIGKILL);
            },
            nullptr, kNoLinks);
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_EQ(folder.read("Defaults/Intermediate.lst"), "old one\n")
        << "the copies were made before the kill";
    ASSERT_FALSE(folder.exists(".sonorith-copies"));

    std::string error;
    ASSERT_FALSE(ProgramFolderFilled(folder.path(), installed.path()));
    ASSERT_TRUE(FillProgramFolder(folder.path(), installed.path(), &error, {}, nullptr, kNoLinks)) << error;
    Upgrade(installed);
    ASSERT_TRUE(FillProgramFolder(folder.path(), installed.path(), &error, {}, nullptr, kNoLinks)) << error;
    EXPECT_EQ(folder.read("Defaults/Intermediate.lst"), "new two\n");
    EXPECT_FALSE(folder.exists("Defaults/Beginner.lst"));
    EXPECT_EQ(Incomplete(folder, installed), "");
}
