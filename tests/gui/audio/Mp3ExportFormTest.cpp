// The word list's MP3 export in the main window: what is written where, what
// the learner is told, and that the folder is shown without a shell.
#include "gui/widgets/WordsListBox.h"
#include "support/MainFormFixture.h"
#include "support/WaveFiles.h"

#include <QDir>
#include <QMenuBar>
#include <QProgressDialog>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace sonorith;
using namespace sonorith::test;

namespace {

class Mp3ExportFormTest : public MainFormTest {
protected:
    TMainForm& StartAnn(const std::vector<std::string>& recordings)
    {
        QDir().mkpath(QString::fromStdString(folder.file("ann/Sounds")));
        for (const std::string& name : recordings)
            EXPECT_TRUE(WriteWav(folder.file("ann/Sounds/" + name), 22050, 1, ToneThenSilence(22050, 1, 3000, 500)));
        Make();
        StartUp("ann");
        form->m_open_folder = [this](const std::string& path) { opened.push_back(path); };
        return *form;
    }

    std::vector<std::string> Exported()
    {
        std::vector<std::string> names;
        for (const QString& name : QDir(QString::fromStdString(folder.file("ann/mp3"))).entryList(QDir::Files))
            names.push_back(name.toStdString());
        return names;
    }

    void SetList(const std::vector<std::string>& words)
    {
        form->m_lwb_review_words->Clear();
        for (const std::string& word : words)
            form->m_lwb_review_words->AddWord(word, std::string(), false, false);
    }

    std::vector<std::string> opened;
};

} // namespace

TEST_F(Mp3ExportFormTest, TheListsRecordedWordsBecomeMp3FilesAndTheFolderIsShown)
{
    TMainForm& f = StartAnn({ "cat.wav", "dog.wav" });
    // The button sits on the word-list page and the action in the File menu.
    EXPECT_EQ(f.m_btn_export_word_mp3->toolTip(), QStringLiteral("Export the words as mp3 files"));
    EXPECT_TRUE(f.menuBar()->actions().first()->menu()->actions().contains(f.m_act_export_as_mp3));

    // GIVEN three words, one without a recording, and an older export
    SetList({ "cat.wav", "mouse.wav", "dog.wav" });
    folder.write("ann/mp3/old.mp3", "old");
    RecordBoxes(false); // keep the older files
    f.m_act_export_as_mp3->trigger();

    EXPECT_EQ(Exported(), (std::vector<std::string> { "cat.mp3", "dog.mp3", "old.mp3" }));
    ASSERT_EQ(Boxes().size(), 2u);
    EXPECT_EQ(Boxes()[0].text, QStringLiteral("Would you like to remove all the previous mp3 files from this directory?"));
    EXPECT_EQ(Boxes()[1].caption, QStringLiteral("information"));
    EXPECT_EQ(Boxes()[1].text, QStringLiteral("The mp3 files have been saved in ") + QString::fromStdString(folder.file("ann/mp3")));
    EXPECT_EQ(opened, (std::vector<std::string> { folder.file("ann/mp3") }));

    // WHEN it runs again and the learner removes the older files
    RecordBoxes(true);
    f.m_btn_export_word_mp3->click();
    EXPECT_EQ(Exported(), (std::vector<std::string> { "cat.mp3", "dog.mp3" }));
}

TEST_F(Mp3ExportFormTest, AFolderThatCannotBeMadeOrAnEmptyListIsSaidAndNothingIsShown)
{
    TMainForm& f = StartAnn({ "cat.wav" });
    // A file where the export folder should be: no export, no "saved" message.
    folder.write("ann/mp3", "a file, not a folder");
    SetList({ "cat.wav" });
    RecordBoxes(true);
    f.m_btn_export_word_mp3Click();
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].caption, QStringLiteral("Error"));
    EXPECT_TRUE(opened.empty());

    QFile::remove(QString::fromStdString(folder.file("ann/mp3")));
    SetList({});
    RecordBoxes(true);
    f.m_btn_export_word_mp3Click();
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].caption, QStringLiteral("Warning"));
    EXPECT_EQ(Boxes()[0].text, QStringLiteral("\n\nPlease make sure that there are words in your list."));
    EXPECT_TRUE(opened.empty());
}

// GIVEN three recorded words WHEN the learner stops the export after the
// second THEN the third is not written and the message says it was stopped,
// never that the files have been saved.
TEST_F(Mp3ExportFormTest, AStoppedExportSaysSoAndWritesNoMore)
{
    TMainForm& f = StartAnn({ "cat.wav", "dog.wav", "pig.wav" });
    SetList({ "cat.wav", "dog.wav", "pig.wav" });
    f.m_mp3_progress_delay = 0;
    // The Stop button, pressed as soon as the progress takes a click.
    QTimer::singleShot(0, &f, [&f] {
        if (auto* progress = f.findChild<QProgressDialog*>())
            progress->cancel();
    });
    RecordBoxes(true);
    f.m_btn_export_word_mp3Click();

    EXPECT_EQ(Exported(), (std::vector<std::string> { "cat.mp3", "dog.mp3" }));
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].caption, QStringLiteral("information"));
    EXPECT_EQ(Boxes()[0].text,
        QStringLiteral("The export was stopped. 2 of 3 mp3 files have been saved in ")
            + QString::fromStdString(folder.file("ann/mp3")));
    EXPECT_TRUE(opened.empty());
}
