#include "support/MainFormFixture.h"

#include "core/app/StartupFiles.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDirIterator>
#include <QPlainTextEdit>
#include <QTextEdit>

#include <map>
#include <random>

namespace {

int CountTold(const std::vector<sonorith::MessageRecord>& messages, const QString& part)
{
    int n = 0;
    for (const auto& m : messages)
        n += m.text.contains(part);
    return n;
}

// Every file under `root` with its bytes, but for the fixture's desktop
// configuration (the autostart entry is not in the program folder).
std::map<QString, QByteArray> Snapshot(const std::string& root)
{
    return sonorith::test::SnapshotFiles(
        root, [](const QString& relative) { return relative.startsWith("/xdg-config/"); });
}

} // namespace

TEST_F(MainFormTest, AnEmptyOrDamagedSettingsFileStillLogsANewLearnerInAndKeepsTheNote)
{
    std::mt19937 random(11);
    std::string garbage(4096, '\0');
    for (char& c : garbage)
        c = char(random() & 0xff);
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        { "empty file", "" },
        { "binary garbage", garbage },
        { "names no installed exercise", "[UserInfo]\r\nType = Gone,Lost,\r\nExercise = 1\r\n" },
        { "exercise index past the list", "[UserInfo]\r\nType = Defaults,\r\nExercise = 5\r\n" },
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string user = "zoe" + std::to_string(n++);
        folder.write("tavrel.data", c.bytes);
        TMainForm& f = Make();
        StartUp(QString::fromStdString(user));
        EXPECT_EQ(f.m_user_name, user);
        EXPECT_EQ(f.m_exercise_name, "Defaults");
        EXPECT_TRUE(folder.exists(user + "/Defaults/version")) << "the learner got a copy of the exercise";

        f.m_memo_reading->setPlainText("what I typed");
        const std::string note = user + "/" + sonorith::NoteFileName(f.m_date_reading_note->text());
        form.reset(); // the destruction writes the note and the settings
        EXPECT_NE(folder.read(note).find("what I typed"), std::string::npos);
        const std::string settings = folder.read("tavrel.data");
        EXPECT_NE(settings.find("Login = " + user + "\r\n"), std::string::npos) << settings;
        EXPECT_NE(settings.find("Type = Defaults,\r\n"), std::string::npos) << settings;
        EXPECT_NE(settings.find("Exercise = 0\r\n"), std::string::npos) << settings;
    }
}

TEST_F(MainFormTest, ASettingsWordListNameNeverLeadsOutOfItsFolder)
{
    const std::string outside = folder.path() + "/../escaped_tavrel.data";
    QFile::remove(QString::fromStdString(outside));
    for (const char* bad : { "..\\..\\escaped_", "../../escaped_", "/tmp/escaped_", ".hidden.lst" }) {
        SCOPED_TRACE(bad);
        folder.write("tavrel.data", std::string("[UserInfo]\r\nLogin = carl\r\nWordList = ") + bad + "\r\n");
        folder.write("carl/tavrel.data", "[TIPS]\r\n");
        TMainForm& f = Make();
        f.LoadUserSettings();
        EXPECT_EQ(f.m_word_list_file, "");
        form.reset();
    }

    // The way it escaped: the window closed from the start-up dialog writes
    // the word list's settings file with what the settings file said.
    folder.write("tavrel.data", "[UserInfo]\r\nLogin = carl\r\nWordList = ..\\..\\escaped_\r\n");
    TMainForm& f = Make();
    WithLoginDialog([](TFormLogin& login) { login.m_btn_cancel->click(); });
    f.ActivateMainForm();
    form.reset();
    EXPECT_FALSE(QFile::exists(QString::fromStdString(outside)));
    EXPECT_TRUE(folder.exists("carl/Advanced.lsttavrel.data"));
}

TEST_F(MainFormTest, AProgramFolderThatCannotBeWrittenIsSaidAtStart)
{
    // A program folder below a file can be neither made nor written, as root
    // too; the window finds that out itself.
    folder.write("file", "x");
    const QByteArray home = qgetenv("SONORITH_HOME");
    qputenv("SONORITH_HOME", QByteArray::fromStdString(folder.file("file/home")));
    TMainForm& f = Make();
    qputenv("SONORITH_HOME", home);
    EXPECT_FALSE(f.m_program_folder_writable);
    WithLoginDialog([](TFormLogin& login) { login.done(QDialog::Rejected); });
    f.ActivateMainForm();
    ASSERT_EQ(CountTold(Messages(), "SONORITH_HOME"), 1);
    EXPECT_EQ(CountTold(Messages(), QString::fromStdString(folder.file("file/home"))), 1);
    EXPECT_EQ(Messages()[0].caption, "Information");
}

TEST_F(MainFormTest, AReadOnlyProgramFolderLetsAnExistingLearnerInAndAsksNothing)
{
    // GIVEN a learner with settings and an older copy of the exercise, in a
    // folder the program cannot write (set by hand: tests may run as root,
    // whom permission bits do not stop)
    folder.write("Defaults/version", "2.0\n");
    folder.write("tavrel.data", "[UserInfo]\r\nLogin = ann\r\nType = Defaults,\r\nSymbolType = true\r\n");
    folder.write("ann/tavrel.data", "[TIPS]\r\nTipNumber = 4\r\n");
    folder.write("ann/Defaults/version", "1.0\n");
    const auto before = Snapshot(folder.path());
    TMainForm& f = Make();
    f.m_program_folder_writable = false;

    // WHEN she logs in
    StartUp("ann");

    // THEN she is told once, with her settings read, and asked nothing
    EXPECT_EQ(f.m_user_name, "ann");
    EXPECT_EQ(f.m_exercise_name, "Defaults");
    EXPECT_TRUE(f.m_use_apa) << "the settings were read";
    EXPECT_EQ(CountTold(Messages(), "SONORITH_HOME"), 1);
    EXPECT_EQ(CountTold(Messages(), "Are you a new user?"), 0);
    EXPECT_EQ(CountTold(Messages(), "new version"), 0);
    EXPECT_EQ(CountTold(Messages(), "not installed"), 0);
    EXPECT_TRUE(f.m_memo_reading->isReadOnly()) << "nothing can be typed that would be lost";

    // A name without a folder is not offered a new learner's folder.
    Messages().clear();
    {
        TFormLogin login(&f);
        login.m_cb_exercise_type->addItem("Defaults");
        login.m_ed_user_name->setText("bob");
        login.OnClickOk();
        EXPECT_NE(login.result(), QDialog::Accepted);
    }
    EXPECT_EQ(CountTold(Messages(), "Are you a new user?"), 0);
    EXPECT_EQ(CountTold(Messages(), "SONORITH_HOME"), 1);
    EXPECT_FALSE(folder.exists("bob"));

    // Closing tries no write (and reports none).
    Messages().clear();
    form.reset();
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(Snapshot(folder.path()), before);
}
