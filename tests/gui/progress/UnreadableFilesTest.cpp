// A learner's score file and a word's record file that are there but cannot
// be read (a wrong owner or mode, an I/O error): the program says which file
// and why, never writes over it, keeps what the learner does meanwhile, and
// adds it to the file once the file can be read again.
#include "core/platform/TextFile.h"
#include "core/progress/RecognitionRecords.h"

#include "support/MainFormFixture.h"

#include <QLineEdit>
#include <QTabWidget>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

// Root reads any file whatever its mode, and the tests run as root in CI:
// while this lives, the calling thread (the window's thread, the one that
// reads the learner's files) has no capability to override file modes, so a
// file of mode 000 is as unreadable to it as to any other owner.
class ModesBindRoot {
public:
    ModesBindRoot()
    {
        m_header.version = _LINUX_CAPABILITY_VERSION_3;
        m_header.pid = 0;
        if (::syscall(SYS_capget, &m_header, m_saved) != 0)
            return;
        __user_cap_data_struct dropped[2];
        std::memcpy(dropped, m_saved, sizeof dropped);
        for (const int cap : { CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH })
            dropped[cap / 32].effective &= ~(1u << (cap % 32));
        m_active = ::syscall(SYS_capset, &m_header, dropped) == 0;
    }
    ~ModesBindRoot() { Release(); }
    // The test's own look at the files.
    void Release()
    {
        if (m_active)
            ::syscall(SYS_capset, &m_header, m_saved);
        m_active = false;
    }

private:
    __user_cap_header_struct m_header {};
    __user_cap_data_struct m_saved[2] {};
    bool m_active = false;
};

bool Readable(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY);
    if (fd >= 0)
        ::close(fd);
    return fd >= 0;
}

unsigned Mode(const std::string& path)
{
    struct stat info { };
    return ::stat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0xFFFF;
}

class UnreadableFilesTest : public MainFormTest {
protected:
    // The number of "Error" messages that name `path`.
    static int ErrorsNaming(const std::string& path)
    {
        int n = 0;
        for (const auto& m : Messages())
            n += m.caption.trimmed() == "Error" && m.text.contains(QString::fromStdString(path));
        return n;
    }

    // GIVEN ann's scores for ship and sheep, and what was heard for ship,
    // neither readable to the program; she logs in and says "chip" and
    // "ship" for ship, and "cat" for cat.
    void PractiseWithUnreadableFiles(ModesBindRoot& modes)
    {
        folder.write(kScores, kScoresBefore);
        ASSERT_EQ(::chmod(folder.file(kScores).c_str(), 0), 0);
        if (Readable(folder.file(kScores)))
            GTEST_SKIP() << "a file of mode 000 is still readable here: nothing to show";
        TMainForm& f = Make();
        StartUp("ann");
        folder.write(kRecords, kRecordsBefore);
        ASSERT_EQ(::chmod(folder.file(kRecords).c_str(), 0), 0);
        f.m_pc_word_list->setCurrentWidget(f.m_ts_word_list);
        f.m_ed_word->setText("ship");
        f.ChantSR1CCSRHasText("chip");
        f.ChantSR1CCSRHasText("ship");
        f.m_ed_word->setText("cat");
        f.ChantSR1CCSRHasText("cat");

        // THEN each file is named once, with why, and left as it was
        for (const char* file : { kScores, kRecords }) {
            EXPECT_EQ(ErrorsNaming(folder.file(file)), 1) << file;
            EXPECT_EQ(Mode(folder.file(file)), 0u) << file;
        }
        modes.Release();
        EXPECT_EQ(folder.read(kScores), kScoresBefore);
        EXPECT_EQ(folder.read(kRecords), kRecordsBefore);
        const auto named = std::find_if(Messages().begin(), Messages().end(),
            [&](const auto& m) { return m.text.contains(QString::fromStdString(folder.file(kScores))); });
        ASSERT_NE(named, Messages().end());
        EXPECT_TRUE(named->text.contains(QString::fromUtf8(std::strerror(EACCES))))
            << named->text.toStdString();
        // and what she did today is kept
        EXPECT_EQ(f.m_word_scores.count("ship"), 1u);
        EXPECT_EQ(f.m_word_scores.count("cat"), 1u);
    }

    static constexpr const char* kScores = "ann_word_score.csv";
    static constexpr const char* kRecords = "ann/ship.srd";
    static constexpr const char* kScoresBefore = "sheep,2 1 0 3/1/2026\nship,4 0 1 3/1/2026\n";
    static constexpr const char* kRecordsBefore = "ship\nsheep\nship\n";
};

} // namespace

// WHEN the files can be read again and she says ship once more THEN both
// files hold what they held before and everything said since, added up.
TEST_F(UnreadableFilesTest, FilesThatReadAgainGetTheSessionAddedToThem)
{
    ModesBindRoot modes;
    PractiseWithUnreadableFiles(modes);
    if (IsSkipped() || HasFatalFailure())
        return;
    ASSERT_EQ(::chmod(folder.file(kScores).c_str(), 0644), 0);
    ASSERT_EQ(::chmod(folder.file(kRecords).c_str(), 0644), 0);
    TMainForm& f = *form;
    f.m_ed_word->setText("ship");
    f.ChantSR1CCSRHasText("ship");

    const std::string scores = folder.read(kScores);
    EXPECT_NE(scores.find("sheep,2 1 0 3/1/2026\n"), std::string::npos) << scores;
    EXPECT_NE(scores.find("ship,6 1 1 3/1/2026\n"), std::string::npos) << scores;
    EXPECT_EQ(scores.rfind("cat,1 0 0 ", 0), 0u) << scores; // the first line, in word order
    EXPECT_EQ(folder.read(kRecords), "ship\nsheep\nship\nchip\nship\nship\n");
    // The results list shows the whole history again.
    EXPECT_EQ(f.m_recognition_records.size(), 6u);
}

// WHEN she closes while the files still cannot be read THEN the close names
// both among the files it could not save and writes neither.
TEST_F(UnreadableFilesTest, FilesStillUnreadableAtCloseAreNamedAndKept)
{
    ModesBindRoot modes;
    PractiseWithUnreadableFiles(modes);
    if (IsSkipped() || HasFatalFailure())
        return;
    ModesBindRoot again;
    Messages().clear();
    bool accept = true;
    form->FormClose(accept);
    EXPECT_TRUE(accept);
    for (const char* file : { kScores, kRecords })
        EXPECT_EQ(ErrorsNaming(folder.file(file)), 1) << file;
    again.Release();
    EXPECT_EQ(folder.read(kScores), kScoresBefore);
    EXPECT_EQ(folder.read(kRecords), kRecordsBefore);
    EXPECT_EQ(Mode(folder.file(kScores)), 0u);
}

// WHEN she closes while the files cannot be read, starts again with them
// still unreadable and says ship once more, closes, and starts once they can
// be read THEN nothing said in either run is lost: both files hold what they
// held before and everything said since, added up.
TEST_F(UnreadableFilesTest, WhatACloseKeptIsAddedOnceTheFilesReadAgain)
{
    ModesBindRoot modes;
    PractiseWithUnreadableFiles(modes);
    if (IsSkipped() || HasFatalFailure())
        return;
    const auto closeAndEnd = [this] {
        bool accept = true;
        form->FormClose(accept);
        EXPECT_TRUE(accept);
        form.reset();
        // The close asked the program's loop to end: let it, as the end of a
        // run does, before the next start.
        QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
        QCoreApplication::exec();
    };
    {
        ModesBindRoot again;
        closeAndEnd();
    }

    // The next run, the files still unreadable.
    {
        ModesBindRoot again;
        TMainForm& f = Make();
        StartUp("ann");
        EXPECT_EQ(f.m_word_scores.count("cat"), 1u) << "the last run's counts wait for the file";
        f.m_pc_word_list->setCurrentWidget(f.m_ts_word_list);
        f.m_ed_word->setText("ship");
        EXPECT_EQ(f.m_recognition_records, (std::vector<std::string> { "chip", "ship" }));
        f.ChantSR1CCSRHasText("ship");
        closeAndEnd();
    }
    EXPECT_EQ(folder.read(kScores), kScoresBefore);
    EXPECT_EQ(folder.read(kRecords), kRecordsBefore);

    // And the run after, the files readable again.
    ASSERT_EQ(::chmod(folder.file(kScores).c_str(), 0644), 0);
    ASSERT_EQ(::chmod(folder.file(kRecords).c_str(), 0644), 0);
    TMainForm& f = Make();
    StartUp("ann");
    const std::string scores = folder.read(kScores);
    EXPECT_NE(scores.find("sheep,2 1 0 3/1/2026\n"), std::string::npos) << scores;
    EXPECT_NE(scores.find("ship,6 1 1 3/1/2026\n"), std::string::npos) << scores;
    EXPECT_EQ(scores.rfind("cat,1 0 0 ", 0), 0u) << scores;
    f.m_pc_word_list->setCurrentWidget(f.m_ts_word_list);
    f.m_ed_word->setText("ship");
    EXPECT_EQ(folder.read(kRecords), "ship\nsheep\nship\nchip\nship\nship\n");
    EXPECT_EQ(f.m_recognition_records.size(), 6u);
    // Nothing waits any more: a later start adds nothing twice.
    EXPECT_FALSE(folder.exists(std::string(kScores) + ".pending"));
    EXPECT_FALSE(folder.exists(std::string(kRecords) + ".pending"));
}
