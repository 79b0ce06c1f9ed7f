// The main window's sound-folder operations over a temporary program folder.
#include "core/wordlist/SoundFolderIndex.h"
#include "core/wordlist/SoundSources.h"
#include "gui/dialogs/PronunciationTesting.h"
#include "gui/widgets/WordsListBox.h"
#include "support/MainFormFixture.h"
#include "support/TestSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

using namespace sonorith;
using namespace sonorith::test;

namespace {

// A recording of `bytes` bytes (only its size matters here).
std::string Bytes(std::size_t n, char c = 'x')
{
    return std::string(n, c);
}

} // namespace

namespace {

class SoundFolderFormTest : public MainFormTest {
protected:
    TMainForm& MakeForAnn()
    {
        TMainForm& f = Make();
        f.m_user_name = "Ann";
        f.m_exercise_name = "Defaults";
        f.m_word_list_file = "Advanced.lst";
        return f;
    }
};

QWidget* Panel(TMainForm& f, const char* name)
{
    QWidget* panel = f.findChild<QWidget*>(QString::fromLatin1(name));
    EXPECT_NE(panel, nullptr) << name;
    return panel;
}

} // namespace

TEST_F(SoundFolderFormTest, IndexFilePathOfEachList)
{
    TMainForm& f = MakeForAnn();
    const std::string base = folder.file("Ann/Defaults/");
    f.m_selected_vowel_1 = Panel(f, "m_pl_short_oo_sound");
    f.m_selected_consonant_2 = Panel(f, "m_pl_ch_sound");
    f.m_selected_vowel_2 = nullptr;
    f.m_selected_consonant_1 = nullptr;
    f.m_silent_letters = "B";
    f.m_double_letters = "LL";
    f.m_two_vowel_letters = "EA";
    f.m_ending_letters = "ED";
    struct Case {
        TWordsListBox* list;
        std::string expected;
    };
    const Case cases[] = {
        { f.m_lb_vwords_1, base + "Vowels/short_oo_sound.idx" },
        { f.m_lb_vwords_2, "" }, // its panel is unset
        { f.m_lb_cwords_1, "" },
        { f.m_lb_cwords_2, base + "Consonants/Consonant_ch_sound.idx" },
        { f.m_lb_silent_letter, base + "Silents/SilentB.idx" },
        { f.m_lb_double_letter, base + "Doubles/DoubleLL.idx" },
        { f.m_lb_two_vowel, base + "TwoVowels/EA_sound.idx" },
        { f.m_lb_end_D_or_S, base + "Ends/End_ED.idx" },
        { f.m_lb_alphabet, "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list->objectName().toStdString());
        EXPECT_EQ(f.GetIndexFilePath(c.list), c.expected);
    }
}

// The similar words of a clicked word come from every index file of the
// folder, into the list and the quiz list; each taken line adds the file's
// sound name once per pass. A file that cannot be read is reported and
// skipped; the session goes on.
TEST_F(SoundFolderFormTest, LoadIndexFilesCollectsSimilarWords)
{
    TMainForm& f = MakeForAnn();
    folder.write("Ann/Defaults/Vowels/long_e_sound.idx", "|b[ea]t.wav\nbit.wav\n\n");
    folder.write("Ann/Defaults/Vowels/short_oo_sound.idx", "b[oo]t.wav\r\nf[oo]t.wav\r\nb[oa]t.wav"); // no final line feed
    folder.write("Ann/Defaults/Vowels/notes.txt", "b[ea]t.wav\n");
    ASSERT_EQ(::symlink("gone.idx", folder.file("Ann/Defaults/Vowels/broken.idx").c_str()), 0);
    f.m_cb_display_hidden_words->setChecked(true);
    f.m_lb_similar_vwords->SetDisplayHiddenWords(true);

    const std::string names = f.LoadIndexFiles("b*t", "b[ea]t", f.m_lb_similar_vwords, "Vowels");

    const std::string pass = "long_e_sound,short_oo_sound,short_oo_sound,";
    EXPECT_EQ(names, pass + pass);
    std::vector<std::string> items;
    for (int r = 0; r < f.m_lb_similar_vwords->GetCount(); ++r)
        items.push_back(f.m_lb_similar_vwords->GetItemText(r));
    EXPECT_EQ(items.size(), 3u);
    EXPECT_TRUE(f.m_lb_similar_vwords->IsHiddenRow(0) || f.m_lb_similar_vwords->IsHiddenRow(1)
        || f.m_lb_similar_vwords->IsHiddenRow(2));
    ASSERT_NE(f.m_pronunciation_testing, nullptr);
    EXPECT_EQ(f.m_pronunciation_testing->m_lb_similar_words->GetCount() > 0, true);
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0].caption, "Error");
    EXPECT_TRUE(Messages()[0].text.startsWith("\n\nErrors in opening ")) << Messages()[0].text.toStdString();
    EXPECT_FALSE(f.m_pronunciation_testing->isVisible());

    // The quiz comes when both speech boxes are ticked (or a command runs).
    const struct {
        bool speech, similar, command, shown;
    } quiz[] = { { true, false, false, false }, { false, true, false, false }, { true, true, false, true },
        { false, false, true, true } };
    for (const auto& c : quiz) {
        f.m_pronunciation_testing->hide();
        f.m_quiz_closed = 1;
        f.m_cb_speech_recognition->setChecked(c.speech);
        f.m_cb_check_my_pronunciation_against_similar_words->setChecked(c.similar);
        f.m_executing_command = c.command;
        Messages().clear();
        f.LoadIndexFiles("b*t", "b[ea]t", f.m_lb_similar_vwords, "Vowels");
        EXPECT_EQ(f.m_pronunciation_testing->isVisible(), c.shown) << c.speech << c.similar << c.command;
        // Shown, it holds the learner until it is answered or closed.
        if (c.shown)
            EXPECT_EQ(QApplication::activeModalWidget(), f.m_pronunciation_testing);
        EXPECT_EQ(f.m_quiz_closed, c.shown ? 0 : 1);
    }
    f.m_executing_command = false;
    f.m_pronunciation_testing->hide();

    // No folder: nothing, and nothing to report.
    Messages().clear();
    EXPECT_EQ(f.LoadIndexFiles("b*t", "b[ea]t", f.m_lb_similar_cwords, "Consonants"), "");
    EXPECT_TRUE(Messages().empty());

    // The folder pass alone tells whether a word has similar words.
    f.m_lb_similar_vwords->Clear();
    EXPECT_TRUE(f.LoadIndexFolder("b*t", "b[ea]t", f.m_lb_similar_vwords, "Vowels"));
    EXPECT_EQ(f.m_pronunciation_testing->m_lb_similar_words->GetCount(), 0);
    f.m_lb_similar_vwords->Clear();
    EXPECT_FALSE(f.LoadIndexFolder("z*z", "z[oo]z", f.m_lb_similar_vwords, "Vowels"));
}

TEST_F(SoundFolderFormTest, FindWordSoundFileSearchesTheFoldersInOrder)
{
    TMainForm& f = MakeForAnn();
    folder.write("Source1/apple.wav", Bytes(1001, '1'));
    folder.write("Source2/apple.wav", Bytes(1001, '2'));
    folder.write("Source2/pear.wav", Bytes(2000, '2'));
    folder.write("Sounds/Samples/pear.wav", Bytes(2000, 's'));
    folder.write("Sounds/plum.wav", Bytes(1000));
    folder.write("Sounds/Samples/Kiwi.WAV", Bytes(5000));
    f.m_ed_sec_sound_dir_1->setText(QString::fromStdString(folder.file("Source1")));
    f.m_ed_sec_sound_dir_2->setText(QString::fromStdString(folder.file("Source2")));
    f.m_cb_sound_1->setChecked(false); // the boxes do not matter here
    struct Case {
        const char* name;
        bool usable;
        std::string found;
    };
    const Case cases[] = {
        { "apple.wav", true, folder.file("Source1/apple.wav") },
        { "pear.wav", true, folder.file("Source2/pear.wav") },
        { "plum.wav", false, folder.file("Sounds/plum.wav") }, // 1,000 bytes: found but not usable
        { "kiwi.wav", true, folder.file("Sounds/Samples/Kiwi.WAV") },
        { "fig.wav", false, "" },
        { "../Source1/apple.wav", false, "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string userSounds = "x";
        std::string found = "x";
        EXPECT_EQ(f.FindWordSoundFile(c.name, userSounds, found), c.usable);
        EXPECT_EQ(found, c.found);
        EXPECT_EQ(userSounds, folder.file("Ann/Sounds"));
    }

    EXPECT_TRUE(f.CopyWordSound("apple.wav"));
    EXPECT_EQ(folder.read("Ann/Sounds/apple.wav"), Bytes(1001, '1'));
    EXPECT_FALSE(f.CopyWordSound("plum.wav"));
    EXPECT_FALSE(folder.exists("Ann/Sounds/plum.wav"));
}

// The find buttons: the first mount point holding a source fills its edit,
// ticks its box and applies the folders; none holding it asks for the CD.
TEST_F(SoundFolderFormTest, FindButtonsLookAtTheRootsInOrder)
{
    TMainForm& f = MakeForAnn();
    folder.write("mnt/c/Other/x.wav", "x");
    folder.write("mnt/d/BasicWords/DetectX1.wav", Bytes(2000));
    folder.write("mnt/d/BasicWords/apple.wav", Bytes(2000));
    folder.write("mnt/e/BasicWords/DetectX1.wav", Bytes(2000));
    f.m_sound_source_roots = { folder.file("mnt/c"), folder.file("mnt/d"), folder.file("mnt/e") };

    f.SetSound1();
    EXPECT_EQ(f.m_ed_sec_sound_dir_1->text().toStdString(), folder.file("mnt/d/BasicWords"));
    EXPECT_TRUE(f.m_cb_sound_1->isChecked());
    const std::vector<std::string> folders = f.m_lb_vwords_1->GetSoundsDirectories();
    ASSERT_EQ(folders.size(), 3u);
    EXPECT_EQ(folders[0], folder.file("mnt/d/BasicWords"));
    EXPECT_EQ(folders[1], folder.file("Sounds/Samples"));
    EXPECT_EQ(folders[2], folder.file("Sounds"));
    EXPECT_TRUE(Messages().empty());

    f.SetSound2();
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0].caption, "Error");
    EXPECT_EQ(Messages()[0].text,
        "\n\nYou need to insert the Sonorith disc or plug in the drive that holds its sounds, so that it "
        "shows under /media or /mnt.");
    EXPECT_TRUE(f.m_ed_sec_sound_dir_2->text().isEmpty());
}

// Switching a source off keeps its place in every list's folders, with
// "-false", and its recordings out of the names the lists check words
// against; a marker is never such a name.
TEST_F(SoundFolderFormTest, SoundCheckKeepsADisabledSourceInPlace)
{
    TMainForm& f = MakeForAnn();
    folder.write("Basic/DetectX1.wav", Bytes(2000));
    folder.write("Basic/apple.wav", Bytes(2000));
    folder.write("Advanced/DetectX2.wav", Bytes(2000));
    folder.write("Advanced/pear.wav", Bytes(2000));
    folder.write("Sounds/Samples/fig.wav", Bytes(2000));
    folder.write("Sounds/fig.wav", Bytes(2000));
    f.m_ed_sec_sound_dir_1->setText(QString::fromStdString(folder.file("Basic")));
    f.m_ed_sec_sound_dir_2->setText(QString::fromStdString(folder.file("Advanced")));
    f.m_cb_sound_1->setChecked(false);
    f.m_cb_sound_2->setChecked(true);

    f.OnSoundCheckClick();

    const std::vector<std::string> expected = { folder.file("Basic") + "-false", folder.file("Advanced"),
        folder.file("Sounds/Samples"), folder.file("Sounds") };
    for (TWordsListBox* list : { f.m_lb_vwords_1, f.m_lb_end_D_or_S, f.m_lwb_all_words, f.m_lb_similar_cwords,
             f.m_wlb_long_words }) {
        SCOPED_TRACE(list->objectName().toStdString());
        EXPECT_EQ(list->GetSoundsDirectories(), expected);
    }
    // Advanced.lst checks words against the names.
    EXPECT_TRUE(f.m_lb_vwords_1->IsFileExist("pear.wav"));
    EXPECT_TRUE(f.m_lb_vwords_1->IsFileExist("fig.wav"));
    EXPECT_FALSE(f.m_lb_vwords_1->IsFileExist("apple.wav"));
    EXPECT_FALSE(f.m_lb_vwords_1->IsFileExist("DetectX2.wav"));

    // Clicking the box runs the same handler; emptying an edit unticks its box.
    f.SetUpWordPlayback();
    f.m_cb_sound_1->click();
    EXPECT_EQ(f.m_lb_vwords_1->GetSoundsDirectories().front(), folder.file("Basic"));
    f.m_ed_sec_sound_dir_2->clear();
    EXPECT_FALSE(f.m_cb_sound_2->isChecked());
}

// Previous on the first group wraps to the last; next on the last starts
// again at the first and leaves no current word.
TEST_F(SoundFolderFormTest, GroupButtonsWrapAround)
{
    TMainForm& f = MakeForAnn();
    folder.write("Ann/Defaults/Silents/SilentB.idx", "b[ea]t.wav\nb[oo]t.wav\nc[a]t.wav\n");
    QLabel previous(QStringLiteral("<")), next(QStringLiteral(">")), other(QStringLiteral("?"));
    previous.setObjectName(QStringLiteral("m_img_pre_silent"));
    next.setObjectName(QStringLiteral("m_img_nxt_silent"));
    other.setObjectName(QStringLiteral("m_img_pre_nothing"));
    TWordsListBox* list = f.m_lb_silent_letter;
    list->ListWords(folder.file("Ann/Defaults/Silents/SilentB.idx"), std::string(), true, false);
    list->SetDefaultPatterns();
    ASSERT_FALSE(list->IsEmpty());

    f.m_current_word = "unchanged";
    f.OnClickPreGroup(&other);
    EXPECT_EQ(f.m_current_word, "unchanged");

    // Step forward through every group until the end, which starts over.
    int steps = 0;
    std::string last;
    for (;; ++steps) {
        ASSERT_LT(steps, 10);
        f.OnClickNxtGroup(&next);
        if (f.m_current_word.empty())
            break;
        last = f.m_current_word;
    }
    EXPECT_GT(steps, 1);
    EXPECT_EQ(list->GetCurrentFormat(), ""); // all words, from the first group on
    f.OnClickPreGroup(&previous); // before the first: the last
    EXPECT_EQ(f.m_current_word, last);
    EXPECT_NE(list->GetCurrentFormat(), "");
}
