// A program folder filled with links by another installation of the program
// (a package, and a copy under the learner's home): every save the learner
// makes writes her own file in the link's place, and the other
// installation's shipped files stay as they were.
#include "core/app/StartupFiles.h"
#include "core/platform/Paths.h"
#include "core/platform/TextFile.h"
#include "core/progress/RecognitionRecords.h"
#include "gui/widgets/LegendForm.h"
#include "gui/widgets/MacroRecorder.h"
#include "gui/widgets/WordsListBox.h"

#include "support/DiskMicrophone.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <filesystem>
#include <fstream>
#include <functional>
#include <unistd.h>

namespace fs = std::filesystem;

// GIVEN a learner whose program folder holds, at the place of each file a
// save writes, a link into another installation's data WHEN she makes each
// save (scores, records, word set, learning list, an export onto a shipped
// list, a recording, an MP3, a macro, the address history, the playlist,
// the settings, the note) THEN the file there is her own, holding what she
// saved, and the other installation's data did not change by one byte.
TEST_F(DiskMicrophoneTest, NoSaveWritesThroughALinkIntoAnotherInstallation)
{
    // The other installation's data (not a program folder: the test's
    // program folder stays the one the window uses).
    QTemporaryDir otherDir;
    ASSERT_TRUE(otherDir.isValid());
    const std::string otherRoot = otherDir.path().toStdString();
    const auto otherFile = [&](const std::string& relative) { return otherRoot + "/" + relative; };
    const auto writeOther = [&](const std::string& relative, const std::string& bytes) {
        fs::create_directories(fs::path(otherFile(relative)).parent_path());
        std::ofstream(otherFile(relative), std::ios::binary) << bytes;
    };
    writeOther(".sonorith-data", "other\n");
    writeOther("IPA.data", "a~b\n");

    TMainForm& f = Make();
    StartUp("ann");
    ASSERT_EQ(f.m_user_name, "ann") << [] {
        std::string all;
        for (const auto& m : Messages())
            all += m.caption.toStdString() + ": " + m.text.toStdString() + "\n";
        return all;
    }();
    f.m_legend_form = new TLegendForm(&f);
    f.m_cb_show_saving_dialog->setChecked(false);
    f.m_current_word = "cat";
    f.m_atb_save_word_list->setChecked(true);
    f.m_learning_list_file = folder.file("ann/default.wrd");
    f.m_focused_list_box = f.m_lwb_review_words;
    ASSERT_TRUE(sonorith::test::WriteWav(folder.file("ann/take.wav"), 44100, 1, m_tone));
    const std::string records = sonorith::RecognitionRecordPath(folder.file("ann"), "cat");
    ASSERT_EQ(records.rfind(folder.path() + "/", 0), 0u);
    const std::string note = "ann/" + sonorith::NoteFileName(f.m_date_reading_note->text());
    MacroRecorder macro;
    macro.SetFileName(folder.file("ann/macro.mcr"));

    const struct {
        const char* name;
        std::vector<std::string> files; // relative to the program folder
        std::function<void()> save;
        // False where the save uses no file that leads out of the learner's
        // folder at all (the records stay in memory): nothing is written,
        // through the link or in its place.
        bool replaced = true;
    } saves[] = {
        { "scores", { "ann_word_score.csv" }, [&] {
             f.m_word_scores["ship"] = "1,0,0";
             f.SaveWordScores();
         } },
        { "recognition records", { records.substr(folder.path().size() + 1) }, [&] {
             f.m_recognition_records.push_back("heard ship");
             f.SaveRecognitionRecords("cat");
         },
            false },
        { "word set", { "ann/swords.lst" }, [&] {
             f.m_selected_words.insert("ship");
             f.SaveSelectedWords();
         } },
        { "learning list", { "ann/default.wrd" }, [&] {
             f.m_lwb_review_words->AddWord("ship", std::string(), false, false);
             f.SaveLearningList();
         } },
        { "learning-list export onto a shipped list", { "Defaults/Intermediate.lst" },
            [&] { f.WriteExport(folder.file("Defaults/Intermediate.lst"), { "ship", "sheep" }); } },
        { "recording", { "ann/cat.wav", "Last_Recorded_File.txt" }, [&] {
             f.m_sb_record2Click();
             ASSERT_TRUE(QTest::qWaitFor(
                 [&] { return f.m_legend_form->Recorder().RecordedFrames() >= std::int64_t(m_tone.size()); },
                 60000));
             f.m_sb_stop2Click();
         } },
        { "MP3", { "ann/mp3/take.mp3" },
            [&] { EXPECT_TRUE(f.EncodeMp3(folder.file("ann/take.wav"), folder.file("ann/mp3/take.mp3"))); } },
        { "macro", { "ann/macro.mcr" }, [&] {
             macro.Record();
             std::string error;
             EXPECT_TRUE(macro.Stop(&error)) << error;
         } },
        { "address history", { "ann/url_history.txt" }, [&] {
             f.m_hb_URL->addItem("https://example.org/ship");
             f.SaveAddressHistory();
         } },
        { "playlist", { "sample.xml" }, [&] { f.SpeedButton1Click(); } },
        { "program settings", { "tavrel.data" }, [&] { f.SaveUserSettings(); } },
        { "learner's settings", { "ann/tavrel.data" }, [&] {
             f.m_use_apa = !f.m_use_apa;
             f.SaveDisplaySettings();
         } },
        { "pattern settings", { "ann/Advanced.lsttavrel.data" }, [&] { f.SavePatternSettings(); } },
        { "note", { note }, [&] {
             f.m_memo_reading->setPlainText("what I noted");
             f.SaveNote();
         } },
    };
    for (const auto& s : saves) {
        SCOPED_TRACE(s.name);
        // The other installation's file at each place, linked in as its fill
        // would have linked it.
        for (const std::string& file : s.files) {
            writeOther(file, std::string("shipped ") + s.name + "\n");
            fs::create_directories(fs::path(folder.file(file)).parent_path());
            fs::remove(folder.file(file));
            fs::create_symlink(otherFile(file), folder.file(file));
        }
        const auto shipped = sonorith::test::SnapshotFiles(otherRoot);
        Messages().clear();

        s.save();

        for (const auto& m : Messages()) {
            if (m.caption.trimmed() == "Error")
                ADD_FAILURE() << "told: " << m.text.toStdString();
        }
        EXPECT_EQ(sonorith::test::SnapshotFiles(otherRoot), shipped) << "the other installation's data changed";
        for (const std::string& file : s.replaced ? s.files : std::vector<std::string>()) {
            EXPECT_FALSE(fs::is_symlink(folder.file(file))) << file << " is still a link";
            EXPECT_TRUE(fs::is_regular_file(folder.file(file))) << file;
            EXPECT_NE(folder.read(file), std::string("shipped ") + s.name + "\n") << file << " was not saved";
        }
    }
}
