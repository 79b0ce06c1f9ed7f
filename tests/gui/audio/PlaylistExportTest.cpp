// The playlist export: the focused list's words with a recording, written
// whole as "sample.xml" in the program folder.
#include "support/MainFormFixture.h"
#include "support/WaveFiles.h"

#include "core/platform/Paths.h"
#include "gui/widgets/WordsListBox.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QToolButton>

namespace {

class PlaylistExportTest : public MainFormTest {
protected:
    // A learner whose second sound folder has a blank and a "#" in its name,
    // holding "ship" and "sheep"; the learning list shows them among others.
    TMainForm& Ready()
    {
        TMainForm& f = Make();
        StartUp("mo");
        const std::string sounds = folder.file("snd #1 dir");
        QDir().mkpath(QString::fromStdString(sounds));
        const auto tone = sonorith::test::ToneThenSilence(22050, 1, 2000, 200);
        EXPECT_TRUE(sonorith::test::WriteWav(sounds + "/ship.wav", 22050, 1, tone));
        EXPECT_TRUE(sonorith::test::WriteWav(sounds + "/sheep.wav", 22050, 1, tone));
        f.m_ed_sec_sound_dir_1->setText(QString::fromStdString(sounds));
        // Names that are no plain file names find no recording anywhere.
        for (const std::string& item :
            { std::string("ship.wav"), std::string("nothing.wav"), std::string("snd #1 dir/ship.wav"),
                std::string("../ship.wav"), std::string(300, 's') + ".wav", std::string("sh{ee}p.wav") })
            f.m_lwb_review_words->AddWord(item, std::string(), false, false);
        f.m_focused_list_box = f.m_lwb_review_words;
        Messages().clear();
        return f;
    }

    std::string Location(const std::string& name) const
    {
        return "file://localhost" + folder.path() + "/snd%20%231%20dir/" + name + ".wav";
    }
};

} // namespace

TEST_F(PlaylistExportTest, TracksAreNumberedAsWrittenWithFileUrls)
{
    TMainForm& f = Ready();
    const QString current = QDir::currentPath();
    const bool strayBefore = QFile::exists(current + "/sample.xml");

    // The File menu reaches the hidden button.
    ASSERT_NE(f.m_act_export_playlist, nullptr);
    bool inFileMenu = false;
    for (QObject* owner : f.m_act_export_playlist->associatedObjects())
        inFileMenu |= qobject_cast<QMenu*>(owner) != nullptr;
    EXPECT_TRUE(inFileMenu);
    f.m_act_export_playlist->trigger();

    const std::string xml = folder.read("sample.xml");
    // The word without a recording is left out and uses up no number.
    const std::string track0 = "<key>0</key><dict><key>Track ID</key><integer>0</integer><key>Name</key>"
                               "<string>ship</string><key>Track Type</key><string>File</string>"
                               "<key>Location</key><string>"
        + Location("ship") + "</string></dict>";
    const std::string track1 = "<key>1</key><dict><key>Track ID</key><integer>1</integer><key>Name</key>"
                               "<string>sheep</string><key>Track Type</key><string>File</string>"
                               "<key>Location</key><string>"
        + Location("sheep") + "</string></dict>";
    EXPECT_NE(xml.find("<key>Tracks</key><dict>" + track0 + track1 + "</dict>"), std::string::npos) << xml;
    EXPECT_NE(xml.find("<key>Playlist Items</key><array><dict><key>Track ID</key><integer>0</integer></dict>"
                       "<dict><key>Track ID</key><integer>1</integer></dict></array>"),
        std::string::npos)
        << xml;
    EXPECT_EQ(QFile::exists(current + "/sample.xml"), strayBefore) << "written into the current folder";
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0].caption, "Information");
}

TEST_F(PlaylistExportTest, AFailedWriteIsReportedAndLeavesNoFile)
{
    TMainForm& f = Ready();
    {
        // A full disk: the old playlist stays as it was.
        folder.write("sample.xml", "old playlist");
        sonorith::test::FullDisk full(64);
        if (full.Active()) {
            f.SpeedButton1Click();
            EXPECT_EQ(folder.read("sample.xml"), "old playlist");
            ASSERT_EQ(Messages().size(), 1u);
            EXPECT_EQ(Messages()[0].caption, "Error");
        }
    }
    // A name that cannot be a file: said, and no success shown.
    Messages().clear();
    QFile::remove(QString::fromStdString(folder.file("sample.xml")));
    QDir().mkpath(QString::fromStdString(folder.file("sample.xml/inside")));
    f.SpeedButton1Click();
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0].caption, "Error");
    EXPECT_TRUE(Messages()[0].text.contains(QStringLiteral("sample.xml")));
    const QStringList left = QDir(QString::fromStdString(folder.path())).entryList(QDir::Files);
    for (const QString& name : left)
        EXPECT_FALSE(name.contains(QStringLiteral("sample"))) << name.toStdString();

    // Without a focused list nothing is written or said.
    Messages().clear();
    f.m_focused_list_box = nullptr;
    f.SpeedButton1Click();
    EXPECT_TRUE(Messages().empty());
}
