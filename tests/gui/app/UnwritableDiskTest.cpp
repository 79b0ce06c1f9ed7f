// A learner's files on a disk that fills up or cannot be written at all:
// every save keeps the old file byte for byte, makes no new one, and the
// learner is told which file could not be saved, once.
#include "core/platform/Paths.h"
#include "core/platform/TextFile.h"
#include "core/progress/RecognitionRecords.h"
#include "gui/widgets/LegendForm.h"
#include "gui/widgets/WordsListBox.h"

#include "support/DiskMicrophone.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace {

const char* const kFillFile = ".disk-filler";

// Files of the microphone and speaker the test gives the program, and the
// filler: not the learner's.
bool IsTestFile(const QString& relative)
{
    return relative == "/microphone.raw" || relative == "/speaker.raw" || relative == QString("/") + kFillFile
        || relative.startsWith("/xdg-config/");
}

std::map<QString, QByteArray> Snapshot(const std::string& root)
{
    return sonorith::test::SnapshotFiles(root, IsTestFile);
}

// A main window whose program folder is a filesystem of its own: a small
// one the test fills to the last byte, or the folder itself mounted
// read-only. Mounting needs root (as CI runs); elsewhere the tests skip.
class UnwritableDiskTest : public DiskMicrophoneTest {
protected:
    void SetUp() override
    {
        if (::geteuid() != 0)
            GTEST_SKIP() << "mounting a filesystem for the program folder needs root";
        if (::mount("tmpfs", folder.path().c_str(), "tmpfs", 0, "size=16m,mode=0700") != 0)
            GTEST_SKIP() << "could not mount a tmpfs on " << folder.path() << ": " << std::strerror(errno);
        m_mounted = true;
        DiskMicrophoneTest::SetUp();
    }

    void TearDown() override
    {
        if (!m_mounted)
            return;
        DiskMicrophoneTest::TearDown();
        ::umount2(folder.path().c_str(), MNT_DETACH);
        if (m_read_only)
            ::umount2(folder.path().c_str(), MNT_DETACH);
    }

    // Mounts the folder, as it is now, over itself read-only: root cannot
    // write it either.
    void MakeReadOnly()
    {
        ASSERT_EQ(::mount(folder.path().c_str(), folder.path().c_str(), nullptr, MS_BIND, nullptr), 0)
            << std::strerror(errno);
        m_read_only = true;
        ASSERT_EQ(
            ::mount(nullptr, folder.path().c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr), 0)
            << std::strerror(errno);
    }

    // Takes every free byte, as a disk that filled up while the program ran.
    void Fill()
    {
        struct statvfs info { };
        ASSERT_EQ(::statvfs(folder.path().c_str(), &info), 0);
        const int fd = ::open(folder.file(kFillFile).c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
        ASSERT_GE(fd, 0);
        const off_t free = off_t(info.f_bavail) * off_t(info.f_frsize);
        if (free > 0) {
            ASSERT_EQ(::posix_fallocate(fd, 0, free), 0);
        }
        // Whatever the allocation left: written until the disk says no.
        const std::string block(4096, 'f');
        while (::write(fd, block.data(), block.size()) > 0) { }
        ::close(fd);
        ASSERT_EQ(::statvfs(folder.path().c_str(), &info), 0);
        ASSERT_EQ(info.f_bavail, 0u) << "the disk is not full";
    }

    // The number of messages captioned "Error" that name `path`.
    static int ErrorsNaming(const std::string& path)
    {
        int n = 0;
        for (const auto& m : Messages())
            n += m.caption.trimmed() == "Error" && m.text.contains(QString::fromStdString(path));
        return n;
    }

    static int Errors()
    {
        int n = 0;
        for (const auto& m : Messages())
            n += m.caption.trimmed() == "Error";
        return n;
    }

    bool m_mounted = false;
    bool m_read_only = false;
};

} // namespace

// GIVEN a learner who has saved everything once (settings, program settings,
// word set, note, learning list, scores, recognition records, address
// history, a recording, an export) WHEN the disk fills up and she goes on,
// then closes THEN no file changes by one byte, none is made empty or new,
// and each file is named in a message: once while she works, together in one
// message when the window closes.
TEST_F(UnwritableDiskTest, EverySaveInUseAndAtCloseKeepsEachOldFileAndNamesIt)
{
    TMainForm& f = Make();
    StartUp("ann");
    ASSERT_EQ(f.m_user_name, "ann");
    f.m_legend_form = new TLegendForm(&f);
    f.m_cb_show_saving_dialog->setChecked(false);
    const std::string word = "cat";
    f.m_current_word = word;
    const std::string exportFile = folder.file("ann/export.lst");
    const std::string records = sonorith::RecognitionRecordPath(folder.file("ann"), word);
    ASSERT_FALSE(records.empty());

    // Everything the learner makes, saved once with room on the disk.
    const auto startTake = [&] {
        f.m_sb_record2Click();
        ASSERT_TRUE(f.m_legend_form->Recorder().IsRecording());
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return f.m_legend_form->Recorder().RecordedFrames() >= std::int64_t(m_tone.size()); },
            30000));
    };
    const auto recordTake = [&] {
        startTake();
        f.m_sb_stop2Click();
    };
    const auto change = [&](const std::string& mark) {
        f.m_selected_words.insert("word" + mark);
        f.m_memo_reading->setPlainText(QString::fromStdString("note " + mark));
        f.m_lwb_review_words->AddWord("word" + mark, std::string(), false, false);
        f.m_word_scores["word" + mark] = "1,0,0";
        f.m_recognition_records.push_back("heard " + mark);
        f.m_hb_URL->addItem(QString::fromStdString("https://example.org/" + mark));
        f.m_show_assistant = !f.m_show_assistant;
        f.m_use_apa = !f.m_use_apa;
    };
    const auto saveInUse = [&] {
        f.SaveSelectedWords();
        f.SaveNote();
        f.SaveLearningList();
        f.SaveWordScores();
        f.SaveRecognitionRecords(word);
        f.WriteExport(exportFile, { "word", "list" });
        f.SaveDisplaySettings();
        recordTake();
    };
    f.m_atb_save_word_list->setChecked(true);
    f.m_learning_list_file = folder.file("ann/default.wrd");
    change("1");
    saveInUse();
    f.SaveAddressHistory();
    f.SaveUserSettings();
    f.SaveDisplaySettings();
    f.SavePatternSettings();
    const auto before = Snapshot(folder.path());
    const std::vector<std::string> saved = {
        folder.file("ann/swords.lst"),
        folder.file("ann/default.wrd"),
        folder.file("ann_word_score.csv"),
        records,
        exportFile,
        folder.file("ann/cat.wav"),
        folder.file("Last_Recorded_File.txt"),
        folder.file("ann/url_history.txt"),
        folder.file("tavrel.data"),
        folder.file("ann/tavrel.data"),
        folder.file("ann/Advanced.lsttavrel.data"),
    };
    for (const std::string& path : saved)
        ASSERT_TRUE(sonorith::FileExists(path)) << path << " was not saved with room on the disk";

    // The disk fills up; she goes on, and everything she does is saved again.
    Messages().clear();
    change("2");
    Fill();
    saveInUse();
    const std::vector<std::string> toldInUse
        = { folder.file("ann/swords.lst"), folder.file("ann/default.wrd"), folder.file("ann_word_score.csv"),
              records, exportFile, folder.file("ann/cat.wav"), folder.file("ann/tavrel.data") };
    for (const std::string& path : toldInUse)
        EXPECT_EQ(ErrorsNaming(path), 1) << path;
    // Saves that come at every utterance or sound chosen say it only once.
    const int told = Errors();
    change("3");
    f.SaveSelectedWords();
    f.SaveWordScores();
    f.SaveRecognitionRecords(word);
    f.SaveDisplaySettings();
    EXPECT_EQ(Errors(), told) << "a failing disk was told again";

    // Closing: the unsaved note keeps the window open once, the second close
    // ends it and names every other file in one message, the take still
    // under way among them, and every file whose save failed while she
    // worked and that still holds less than she did, told then or not.
    Messages().clear();
    bool accept = true;
    f.FormClose(accept);
    EXPECT_FALSE(accept) << "the note could not be saved, yet the window closed";
    ASSERT_EQ(Errors(), 1);
    EXPECT_TRUE(Messages().back().text.contains("note")) << Messages().back().text.toStdString();
    Messages().clear();
    startTake();
    accept = true;
    f.FormClose(accept);
    EXPECT_TRUE(accept);
    EXPECT_FALSE(f.m_legend_form->Recorder().IsRecording());
    ASSERT_EQ(Errors(), 1) << "one message at close:\n" << [] {
        std::string all;
        for (const auto& m : Messages())
            all += m.caption.toStdString() + ": " + m.text.toStdString() + "\n";
        return all;
    }();
    for (const std::string& path : { folder.file("ann/swords.lst"), folder.file("ann/url_history.txt"),
             folder.file("tavrel.data"), folder.file("ann/tavrel.data"),
             folder.file("ann/Advanced.lsttavrel.data"), folder.file("ann/cat.wav"),
             folder.file("ann/default.wrd"), folder.file("ann_word_score.csv"), records })
        EXPECT_EQ(ErrorsNaming(path), 1) << path;
    EXPECT_EQ(ErrorsNaming(exportFile), 0) << "an export is made on request, not at close";
    form.reset();

    const auto after = Snapshot(folder.path());
    for (const auto& [name, bytes] : before) {
        const auto it = after.find(name);
        ASSERT_NE(it, after.end()) << name.toStdString() << " is gone";
        EXPECT_TRUE(it->second == bytes)
            << name.toStdString() << " changed: " << bytes.size() << " bytes became " << it->second.size();
    }
    for (const auto& [name, bytes] : after)
        EXPECT_TRUE(before.count(name)) << name.toStdString() << " was made on the full disk";
}

// GIVEN a learner whose saves failed on a full disk while she worked (the
// scores, what recognition heard, the learning list, a take) WHEN room is
// made before she closes THEN the close saves each of them as she left it
// and has nothing to tell.
TEST_F(UnwritableDiskTest, SavesThatFailedInUseAreMadeAtCloseWhenThereIsRoomAgain)
{
    TMainForm& f = Make();
    StartUp("ann");
    f.m_legend_form = new TLegendForm(&f);
    f.m_cb_show_saving_dialog->setChecked(false);
    const std::string word = "cat";
    f.m_current_word = word;
    const std::string records = sonorith::RecognitionRecordPath(folder.file("ann"), word);
    f.m_atb_save_word_list->setChecked(true);
    f.m_learning_list_file = folder.file("ann/default.wrd");
    const auto saveAll = [&](const std::string& mark) {
        f.m_word_scores["word" + mark] = "1 0 0";
        f.m_recognition_records.push_back("heard " + mark);
        f.m_lwb_review_words->AddWord("word" + mark, std::string(), false, false);
        f.SaveWordScores();
        f.SaveRecognitionRecords(word);
        f.SaveLearningList();
        f.m_sb_record2Click();
        ASSERT_TRUE(f.m_legend_form->Recorder().IsRecording());
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return f.m_legend_form->Recorder().RecordedFrames() >= std::int64_t(m_tone.size()); },
            30000));
        f.m_sb_stop2Click();
    };
    saveAll("1");
    const std::string takeBefore = folder.read("ann/cat.wav");
    ASSERT_FALSE(takeBefore.empty());

    // The second take says another tone, so the two files differ.
    m_tone = sonorith::test::ToneThenSilence(sonorith::WaveRecorder::kRate, 1, 4410, 0, 3000, 440.0);
    folder.write("microphone.raw",
        std::string(reinterpret_cast<const char*>(m_tone.data()), m_tone.size() * sizeof(std::int16_t)));
    Fill();
    Messages().clear();
    saveAll("2");
    for (const std::string& path : { folder.file("ann_word_score.csv"), records,
             folder.file("ann/default.wrd"), folder.file("ann/cat.wav") })
        ASSERT_EQ(ErrorsNaming(path), 1) << path;
    // The results shown for the word keep what was heard, not the old file.
    f.FillRecognitionResults(word);
    EXPECT_EQ(f.m_recognition_records.back(), "heard 2");
    const std::vector<std::int16_t> take = f.m_legend_form->Recorder().Samples();

    ASSERT_EQ(::unlink(folder.file(kFillFile).c_str()), 0);
    Messages().clear();
    bool accept = true;
    f.FormClose(accept);
    EXPECT_TRUE(accept);
    EXPECT_EQ(Errors(), 0) << (Messages().empty() ? std::string() : Messages().back().text.toStdString());
    EXPECT_NE(folder.read("ann_word_score.csv").find("word2"), std::string::npos);
    EXPECT_NE(folder.read(records.substr(folder.path().size() + 1)).find("heard 2"), std::string::npos);
    EXPECT_NE(folder.read("ann/default.wrd").find("word2"), std::string::npos);
    // The take is the one recorded on the full disk, not the first one.
    const std::string saved = folder.read("ann/cat.wav");
    const std::string samples(reinterpret_cast<const char*>(take.data()), take.size() * sizeof(std::int16_t));
    EXPECT_TRUE(saved != takeBefore) << "the first take is still the file";
    ASSERT_GE(saved.size(), samples.size());
    EXPECT_EQ(saved.substr(saved.size() - samples.size()), samples);
}

// GIVEN an existing learner whose program folder is mounted read-only WHEN
// she logs in, tries to type a note and closes THEN the folder is named once
// at start, she is in with her settings, the notebook says it is read-only
// instead of silently eating her keys, and nothing is written or reported
// at close.
TEST_F(UnwritableDiskTest, AnExistingLearnerInAReadOnlyFolderIsToldOnceAndTheNotebookSaysSo)
{
    folder.write("tavrel.data", "[UserInfo]\r\nLogin = ann\r\nType = Defaults,\r\nSymbolType = true\r\n");
    folder.write("ann/tavrel.data", "[TIPS]\r\nTipNumber = 4\r\n");
    folder.write("ann/Defaults/version", "1.0\n");
    folder.write("ann/Defaults/Silents/SilentB.idx", "{b}debt.wav\r\nlam{b}.wav\r\n");
    // The desktop's autostart entry is outside the program folder.
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    MakeReadOnly();
    const auto before = Snapshot(folder.path());

    TMainForm& f = Make();
    EXPECT_FALSE(f.m_program_folder_writable);
    StartUp("ann");
    EXPECT_EQ(f.m_user_name, "ann");
    EXPECT_TRUE(f.m_use_apa) << "her settings were read";
    int toldFolder = 0;
    for (const auto& m : Messages())
        toldFolder += m.text.contains(QString::fromStdString(folder.path()));
    EXPECT_EQ(toldFolder, 1);

    f.m_memo_reading->setFocus();
    QTest::keyClicks(f.m_memo_reading, "lost words");
    EXPECT_EQ(f.m_memo_reading->toPlainText().contains("lost words"), false);
    EXPECT_TRUE(f.m_lbl_note_read_only->isVisibleTo(f.m_memo_reading->parentWidget()))
        << "the notebook does not say why it takes no keys";

    Messages().clear();
    form.reset();
    EXPECT_EQ(Errors(), 0);
    EXPECT_EQ(Snapshot(folder.path()), before);
}
