/*
 * Tests how an exercise is copied from the program folder into a learner's folder. It covers the
 * backup name taken from the version, a first copy, an upgrade that is asked and backed up first,
 * and the clearing of an interrupted copy's leftovers. It also covers finishing or rolling back an
 * interrupted upgrade and putting back a failed one. A stress test kills a child process doing the
 * copy at random moments and checks that the next log-in leaves every file wholly of one version.
 */
#include "core/app/ExerciseCopy.h"

#include "support/TestSupport.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <random>
#include <set>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace sonorith;

// The version is read in single precision. "1.1" becomes the nearest float, and its extra digits
// appear in the name, while 1.5 is exact. A missing or unreadable version file gives version 0.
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
    // The version file is removed before each case, so a case without one really has none.
    for (const auto& c : cases) {
        QFile::remove(QString::fromStdString(folder.file("Defaults/version")));
        if (c.file)
            folder.write("Defaults/version", c.file);
        EXPECT_EQ(BackupFolderName("Defaults", ReadExerciseVersion(folder.file("Defaults"))), c.name);
    }
}

// The program folder ships the exercise at version 1.2 with one list and one pattern index; the
// learner's folder exists but holds no copy. Install answers the upgrade question with answer and
// records in asked whether the question was put.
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

// A first copy is made without asking. A second call at the same version is Ready without asking,
// and an exercise missing from the program folder gives SourceMissing.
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

// GIVEN an exercise in the program folder that still holds the link of a
// file an upgrade of the installed data dropped WHEN a new learner logs in
// (or the learner upgrades) THEN the copy is made of everything that is
// still there.
TEST_F(InstallExerciseTest, ALinkToAFileThatIsGoneIsPassedBy)
{
    // The targets under "gone" are never created, so both links point at nothing.
    ASSERT_EQ(::symlink(folder.file("gone/Dropped.lst").c_str(), folder.file("Defaults/Dropped.lst").c_str()), 0);
    ASSERT_EQ(::symlink(folder.file("gone/vowel.idx").c_str(), folder.file("Defaults/Vowels/dropped.idx").c_str()), 0);
    std::string error;
    ASSERT_EQ(Install(true, &error), ExerciseInstall::Installed) << error;
    EXPECT_EQ(folder.read("ann/Defaults/Vowels/long_a_sound.idx"), "c[a]k{e}.wav\r\n");
    EXPECT_EQ(folder.read("ann/Defaults/version"), "1.2\n");
    EXPECT_FALSE(folder.exists("ann/Defaults/Dropped.lst"));

    // Raising the shipped version to 1.3 makes the next install an upgrade, which must also pass
    // over the links.
    folder.write("Defaults/version", "1.3\n");
    ASSERT_EQ(Install(true, &error), ExerciseInstall::Upgraded) << error;
    EXPECT_EQ(folder.read("ann/Defaults/version"), "1.3\n");
}

TEST_F(InstallExerciseTest, NewerVersionIsAskedBackedUpThenCopied)
{
    // A learner copy without a version file counts as version 0, older than 1.2, so the learner is
    // asked. Answering No leaves the copy as it is and gives Ready. Answering Yes first backs the
    // copy up as Defaults_Ver0 under Backups, then copies the new version over it.
    folder.write("ann/Defaults/Advanced.lst", "my edited list\r\n"); // no version file: version 0
    EXPECT_EQ(Install(false), ExerciseInstall::Ready);
    EXPECT_TRUE(asked);
    EXPECT_EQ(folder.read("ann/Defaults/Advanced.lst"), "my edited list\r\n");

    EXPECT_EQ(Install(true), ExerciseInstall::Upgraded);
    EXPECT_EQ(folder.read("ann/Backups/Defaults_Ver0/Advanced.lst"), "my edited list\r\n");
    EXPECT_EQ(folder.read("ann/Defaults/Advanced.lst"), "new list\r\n");
    EXPECT_EQ(folder.read("ann/Defaults/version"), "1.2\n");
}

// A backup already made of the same version is left alone, and the new backup gets the suffix _2.
TEST_F(InstallExerciseTest, AnExistingBackupOfThatVersionIsNeverMixedWithTheNewOne)
{
    folder.write("ann/Defaults/Advanced.lst", "second edit\r\n");
    folder.write("ann/Backups/Defaults_Ver0/Advanced.lst", "first backup\r\n");
    EXPECT_EQ(Install(true), ExerciseInstall::Upgraded);
    EXPECT_EQ(folder.read("ann/Backups/Defaults_Ver0/Advanced.lst"), "first backup\r\n");
    EXPECT_EQ(folder.read("ann/Backups/Defaults_Ver0_2/Advanced.lst"), "second edit\r\n");
}

// A file named Backups blocks the backup folder. The upgrade then fails with a message before the
// learner's list is touched.
TEST_F(InstallExerciseTest, WithoutABackupTheLearnersCopyIsNotOverwritten)
{
    folder.write("ann/Defaults/Advanced.lst", "my edited list\r\n");
    folder.write("ann/Backups", "a file where the backup folder should be");
    std::string error;
    EXPECT_EQ(Install(true, &error), ExerciseInstall::Failed);
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(folder.read("ann/Defaults/Advanced.lst"), "my edited list\r\n");
}

// Sets up one leftover of each kind of interrupted work: a .sonorith-copy file beside a whole
// file, a hidden .sonorith-install folder from a first copy, and a hidden .sonorith-backup folder.
// With the learner's copy already at 1.2 the result is Ready. All three leftovers go, while the
// whole files and the finished backup stay.
TEST_F(InstallExerciseTest, TheNextLogInClearsWhatAnInterruptedCopyLeft)
{
    folder.write("ann/Defaults/version", "1.2\n");
    folder.write("ann/Defaults/Advanced.lst", "my list\r\n");
    folder.write("ann/Defaults/Advanced.lst.sonorith-copy", "half a li");
    folder.write("ann/.Defaults.sonorith-install/Advanced.lst", "half a first copy");
    folder.write("ann/Backups/.Defaults_Ver1.sonorith-backup/Advanced.lst", "half a backup");
    folder.write("ann/Backups/Defaults_Ver1/Advanced.lst", "a whole backup\r\n");
    EXPECT_EQ(Install(true), ExerciseInstall::Ready);
    EXPECT_FALSE(folder.exists("ann/Defaults/Advanced.lst.sonorith-copy"));
    EXPECT_FALSE(folder.exists("ann/.Defaults.sonorith-install"));
    EXPECT_FALSE(folder.exists("ann/Backups/.Defaults_Ver1.sonorith-backup"));
    EXPECT_EQ(folder.read("ann/Defaults/Advanced.lst"), "my list\r\n");
    EXPECT_EQ(folder.read("ann/Backups/Defaults_Ver1/Advanced.lst"), "a whole backup\r\n");
}

// The marker .Defaults.sonorith-upgrade, naming the backup Defaults_Ver1, stands for an upgrade
// stopped part-way. If 1.2 is still shipped, the upgrade is finished without asking. If version 1
// is shipped, or the exercise is gone, the copy is restored from the backup, which drops the index
// only the upgrade brought. In every case the marker goes and the learner's Mine.lst stays.
TEST_F(InstallExerciseTest, AnInterruptedUpgradeIsFinishedOrRolledBack)
{
    struct Case {
        const char* name;
        const char* programVersion; // nullptr: the program no longer ships the exercise
        bool finished;
    } cases[] = {
        { "the newer version is still shipped", "1.2\n", true },
        { "the program went back to the old version", "1\n", false },
        { "the exercise is no longer shipped", nullptr, false },
    };
    for (const Case& c : cases) {
        // Each case starts from nothing: both folders are removed and then rebuilt.
        QDir(QString::fromStdString(folder.file("ann"))).removeRecursively();
        QDir(QString::fromStdString(folder.file("Defaults"))).removeRecursively();
        if (c.programVersion) {
            folder.write("Defaults/version", c.programVersion);
            folder.write("Defaults/Advanced.lst", "new list\r\n");
            folder.write("Defaults/Vowels/long_a_sound.idx", "c[a]k{e}.wav\r\n");
        }
        // Stopped part-way: one file new, one still old, the version still old.
        folder.write("ann/Backups/Defaults_Ver1/version", "1\n");
        folder.write("ann/Backups/Defaults_Ver1/Advanced.lst", "old list\r\n");
        folder.write("ann/Backups/Defaults_Ver1/Mine.lst", "mine\r\n");
        folder.write("ann/Defaults/version", "1\n");
        folder.write("ann/Defaults/Advanced.lst", "old list\r\n");
        folder.write("ann/Defaults/Mine.lst", "mine\r\n");
        folder.write("ann/Defaults/Vowels/long_a_sound.idx", "c[a]k{e}.wav\r\n");
        folder.write("ann/.Defaults.sonorith-upgrade", "Defaults_Ver1");

        // The answer is No, so any path that asked would leave the copy old; the asked check shows
        // no question was put.
        EXPECT_NE(Install(false), ExerciseInstall::Failed) << c.name;
        EXPECT_FALSE(asked) << c.name;
        EXPECT_FALSE(folder.exists("ann/.Defaults.sonorith-upgrade")) << c.name;
        EXPECT_EQ(folder.read("ann/Defaults/Mine.lst"), "mine\r\n") << c.name;
        if (c.finished) {
            EXPECT_EQ(folder.read("ann/Defaults/version"), "1.2\n") << c.name;
            EXPECT_EQ(folder.read("ann/Defaults/Advanced.lst"), "new list\r\n") << c.name;
        } else {
            EXPECT_EQ(folder.read("ann/Defaults/version"), "1\n") << c.name;
            EXPECT_EQ(folder.read("ann/Defaults/Advanced.lst"), "old list\r\n") << c.name;
            EXPECT_FALSE(folder.exists("ann/Defaults/Vowels/long_a_sound.idx")) << c.name;
        }
    }
}

// A folder named Advanced.lst in the learner's copy cannot be replaced by the shipped file, so the
// upgrade fails part-way. The error names that file, the version and the edited index are put
// back, and the marker is removed.
TEST_F(InstallExerciseTest, AnUpgradeThatFailsPutsTheLearnersCopyBack)
{
    folder.write("ann/Defaults/version", "1\n");
    folder.write("ann/Defaults/Vowels/long_a_sound.idx", "my index\r\n");
    // A folder where the new version has a file: that file cannot be replaced.
    folder.write("ann/Defaults/Advanced.lst/keep", "x");
    std::string error;
    EXPECT_EQ(Install(true, &error), ExerciseInstall::Failed);
    EXPECT_NE(error.find("Advanced.lst"), std::string::npos) << error;
    EXPECT_EQ(folder.read("ann/Defaults/version"), "1\n");
    EXPECT_EQ(folder.read("ann/Defaults/Vowels/long_a_sound.idx"), "my index\r\n");
    EXPECT_FALSE(folder.exists("ann/.Defaults.sonorith-upgrade"));
}

// Kill -9 at random moments: a log-in's exercise step runs in a child process
// that is killed part-way (sometimes twice: the second child starts with the
// recovery of the first), then the next log-in runs in this process. Every
// learner file must then be wholly old or wholly new, none missing, nothing
// left over, and the version must match the content.
namespace {

// Runs a program with a pipe on its standard output. The constructor returns only after reading up
// to the first newline, so a kill cannot land before the child reports ready. A failed pipe leaves
// the object not started. execv does no path search, so args[0] must be a path, and the child
// exits with 127 if exec fails. The destructor kills and reaps a child that is still unreaped.
class ChildProcess {
public:
    // Starts the child and returns once it says it is ready to start copying.
    explicit ChildProcess(const std::vector<std::string>& args)
    {
        int out[2];
        if (pipe(out) != 0)
            return;
        m_pid = fork();
        if (m_pid == 0) {
            dup2(out[1], STDOUT_FILENO);
            close(out[0]);
            close(out[1]);
            std::vector<char*> argv;
            for (const auto& a : args)
                argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            execv(argv[0], argv.data());
            _exit(127);
        }
        close(out[1]);
        m_out = out[0];
        char c;
        // Stops at a newline or at end of file. A child that fails to exec exits and closes the
        // pipe, so this loop ends.
        while (read(m_out, &c, 1) == 1 && c != '\n') { }
    }
    ~ChildProcess()
    {
        if (m_pid > 0) {
            kill(m_pid, SIGKILL);
            wait();
        }
        if (m_out >= 0)
            close(m_out);
    }
    bool started() const { return m_pid > 0; }
    // Sends the signal without reaping; wait must follow.
    void kill9() const { kill(m_pid, SIGKILL); }
    // The exit status; the child is reaped.
    int wait()
    {
        // waitpid blocks until the child ends. m_pid becomes -1, so the destructor neither kills
        // nor reaps it again.
        int status = 0;
        waitpid(m_pid, &status, 0);
        m_pid = -1;
        return status;
    }

private:
    pid_t m_pid = -1;
    int m_out = -1;
};

// Builds count lines, each ending in CRLF, of the form "line i"; Lines("x", 2) is "x 0\r\nx
// 1\r\n".
std::string Lines(const std::string& line, int count)
{
    std::string bytes;
    for (int i = 0; i < count; ++i)
        bytes += line + " " + std::to_string(i) + "\r\n";
    return bytes;
}

} // namespace

// Ships version 2 of the exercise with 33 files (four groups of eight indexes plus Advanced.lst)
// and one index added in version 2. Old and new contents differ from their first line, so a partly
// written file matches neither version.
class ExerciseCopyKillTest : public ::testing::Test {
protected:
    enum class Step { Install, Upgrade };

    void SetUp() override
    {
        for (const char* group : { "Vowels", "Consonants", "Silents", "Doubles" })
            for (int i = 0; i < 8; ++i)
                shipped.push_back(std::string(group) + "/pattern_" + std::to_string(i) + ".idx");
        shipped.push_back("Advanced.lst");
        for (const auto& rel : shipped)
            folder.write("Defaults/" + rel, NewContent(rel));
        folder.write("Defaults/Ends/added_in_2.idx", NewContent("Ends/added_in_2.idx"));
        folder.write("Defaults/version", "2\n");
    }

    static std::string OldContent(const std::string& rel) { return Lines("old " + rel, 40); }
    static std::string NewContent(const std::string& rel) { return Lines("new " + rel, 40); }

    // The learner's folder as the step finds it: no copy yet, or a copy of version 1.
    void ResetLearner(Step step)
    {
        // The learner's own sound file is present in both steps and must survive. For an upgrade,
        // the copy is all old content at version 1 plus a list of the learner's own.
        QDir(QString::fromStdString(folder.file("ann"))).removeRecursively();
        folder.write("ann/Sounds/hello.wav", "RIFF");
        if (step == Step::Upgrade) {
            for (const auto& rel : shipped)
                folder.write("ann/Defaults/" + rel, OldContent(rel));
            folder.write("ann/Defaults/version", "1\n");
            folder.write("ann/Defaults/Mine.lst", "my own list\r\n");
        }
    }

    ChildProcess StartChild()
    {
        // The macro names the helper program; it runs with the program folder, the learner folder
        // and the exercise name.
        return ChildProcess({ SONORITH_EXERCISE_COPY_CHILD, folder.path(), folder.file("ann"), "Defaults" });
    }

    // Every file under the learner's folder, relative to it.
    std::set<std::string> LearnerFiles() const
    {
        std::set<std::string> files;
        const QDir user(QString::fromStdString(folder.file("ann")));
        // Hidden and system entries are included, so dot-named leftovers such as the .sonorith
        // folders are seen and reported as left over.
        QDirIterator it(user.path(), QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
        while (it.hasNext())
            files.insert(user.relativeFilePath(it.next()).toStdString());
        return files;
    }

    // Empty when the learner's folder is consistent; else what is wrong.
    std::string Inconsistency(Step step) const
    {
        // The checks run in order, and the first problem found is returned. The version must be 1
        // or 2, and a first copy must be 2. Every shipped file must exist with that version's
        // content, and version 2 must bring the added index. An upgrade must keep Mine.lst. Any
        // other file must belong to a backup of version 1 holding version-1 content, or it counts
        // as left over.
        const std::string version = folder.read("ann/Defaults/version");
        if (version != "1\n" && version != "2\n")
            return "version file holds \"" + version + "\"";
        if (step == Step::Install && version != "2\n")
            return "a first copy of version " + version;
        const bool upgraded = version == "2\n";
        std::set<std::string> expected { "Sounds/hello.wav", "Defaults/version" };
        for (const auto& rel : shipped) {
            expected.insert("Defaults/" + rel);
            const std::string want = upgraded ? NewContent(rel) : OldContent(rel);
            if (!folder.exists("ann/Defaults/" + rel))
                return rel + " is missing";
            if (folder.read("ann/Defaults/" + rel) != want)
                return rel + " does not match version " + version;
        }
        if (upgraded) {
            expected.insert("Defaults/Ends/added_in_2.idx");
            if (folder.read("ann/Defaults/Ends/added_in_2.idx") != NewContent("Ends/added_in_2.idx"))
                return "the file added in version 2 is wrong";
        }
        if (step == Step::Upgrade) {
            expected.insert("Defaults/Mine.lst");
            if (folder.read("ann/Defaults/Mine.lst") != "my own list\r\n")
                return "the learner's own list was lost";
        }
        for (const auto& file : LearnerFiles()) {
            if (expected.count(file))
                continue;
            // A backup of version 1 is complete and holds only version 1.
            const std::string prefix = "Backups/Defaults_Ver1";
            // The slash is searched for from the prefix's length. So both Backups/Defaults_Ver1/x
            // and Backups/Defaults_Ver1_2/x pass the prefix test, and the path inside the backup
            // is whatever follows that slash.
            const auto slash = file.find('/', prefix.size());
            if (file.rfind(prefix, 0) == 0 && slash != std::string::npos) {
                const std::string rel = file.substr(slash + 1);
                const std::string want = rel == "version" ? "1\n"
                    : rel == "Mine.lst"                   ? "my own list\r\n"
                                                          : OldContent(rel);
                if (folder.read("ann/" + file) != want)
                    return file + " is not a whole backup of version 1";
                continue;
            }
            return file + " is left over";
        }
        return {};
    }

    // The next log-in, which answers No if it is asked to upgrade.
    void NextLogIn()
    {
        // Answers No. A killed upgrade is then finished from its marker or rolled back without
        // asking, and a copy never touched stays at version 1.
        std::string error;
        const auto result = InstallExercise(
            folder.path(), folder.file("ann"), "Defaults", [] { return false; }, &error);
        EXPECT_NE(result, ExerciseInstall::Failed) << error;
    }

    void KillLoop(Step step, int kills)
    {
        // How long one undisturbed step takes, so the kills land inside it.
        ResetLearner(step);
        // An undisturbed run measures the step, from the child's ready line to its exit, and must
        // itself leave a consistent folder. Kill moments are then drawn from 0 to 1.2 times that
        // span.
        ChildProcess calibration = StartChild();
        ASSERT_TRUE(calibration.started());
        const auto start = std::chrono::steady_clock::now();
        ASSERT_EQ(calibration.wait(), 0);
        const auto span = std::chrono::duration_cast<std::chrono::microseconds>(
            (std::chrono::steady_clock::now() - start) * 6 / 5);
        ASSERT_EQ(Inconsistency(step), "");

        std::mt19937 random(std::random_device {}());
        std::uniform_int_distribution<long> moment(0, span.count());
        int faults = 0;
        std::string first;
        for (int i = 0; i < kills; ++i) {
            ResetLearner(step);
            // Every third round (i = 2, 5, 8, ...) kills two children in a row, so the second may
            // be killed while it recovers from the first.
            const int children = i % 3 == 2 ? 2 : 1;
            for (int c = 0; c < children; ++c) {
                ChildProcess child = StartChild();
                ASSERT_TRUE(child.started());
                std::this_thread::sleep_for(std::chrono::microseconds(moment(random)));
                child.kill9();
                child.wait();
            }
            NextLogIn();
            const std::string fault = Inconsistency(step);
            // Every inconsistent round counts, but only the first fault is kept for the message.
            if (!fault.empty() && faults++ == 0)
                first = fault;
        }
        EXPECT_EQ(faults, 0) << "of " << kills << " kills; the first: " << first;
    }

    test::TempProgramFolder folder;
    std::vector<std::string> shipped;
};

// 200 rounds of a first copy; after each one, the next log-in must leave a whole version 2.
TEST_F(ExerciseCopyKillTest, AKilledFirstCopyIsRedoneWhole)
{
    KillLoop(Step::Install, 200);
}

// 250 rounds of an upgrade from version 1 to 2; the result may be either version but never a mix.
TEST_F(ExerciseCopyKillTest, AKilledUpgradeIsFinishedOrRolledBack)
{
    KillLoop(Step::Upgrade, 250);
}
