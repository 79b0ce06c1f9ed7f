// Sound folders, sound sources and index files: the plain logic over real
// folders, and the main window's operations over a temporary program folder.
#include "wordlist/SoundFolderIndex.h"
#include "wordlist/SoundSources.h"
#include "wordlist/WordsListBox.h"

#include "app/MainFormFixture.h"
#include "common/TestSupport.h"
#include "speech/PronunciationTesting.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>
#include <unistd.h>

using namespace sonorith;
using namespace sonorith::test;

namespace {

// A recording of `bytes` bytes (only its size matters here).
std::string Bytes(std::size_t n, char c = 'x')
{
    return std::string(n, c);
}

QDateTime Modified(const std::string& path)
{
    return QFileInfo(QString::fromStdString(path)).lastModified();
}

} // namespace

// ---------------------------------------------------------------- FindWaveFile

TEST(FindWaveFile, MarkupAndCaseAreIgnoredAndTheFilesOwnNameComesBack)
{
    TempProgramFolder f;
    f.write("Sounds/[k]nife.wav", "a");
    f.write("Sounds/Deep/CH[AI]R.WAV", "b");
    f.write("Sounds/Deep/Deeper/t{a}ble.wav", "c");
    f.write("Sounds/|hidden.wav", "d");
    f.write("Sounds/notes.txt", "e");
    const std::string sounds = f.file("Sounds") + "/";
    struct Case {
        const char* name;
        bool recurse;
        std::string expected;
    };
    const Case cases[] = {
        { "knife.wav", false, f.file("Sounds/[k]nife.wav") },
        { "KNIFE.WAV", false, f.file("Sounds/[k]nife.wav") },
        { "chair.wav", false, "" },
        { "chair.wav", true, f.file("Sounds/Deep/CH[AI]R.WAV") },
        { "table.wav", true, f.file("Sounds/Deep/Deeper/t{a}ble.wav") },
        { "hidden.wav", true, "" }, // "|" is not taken out
        { "|hidden.wav", true, f.file("Sounds/|hidden.wav") },
        { "notes.txt", true, "" }, // recordings only
        { "pear.wav", true, "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FindWaveFile(sounds, c.name, c.recurse), c.expected);
    }
    EXPECT_EQ(FindWaveFile(f.file("Missing") + "/", "knife.wav", true), "");
}

// The folder index is kept between lookups but follows the folder: a file
// added or removed is seen at the next lookup.
TEST(FindWaveFile, FolderChangesAreSeen)
{
    TempProgramFolder f;
    f.write("Sounds/apple.wav", "a");
    const std::string sounds = f.file("Sounds");
    EXPECT_EQ(FindWaveFile(sounds, "pear.wav", false), "");
    f.write("Sounds/p[ea]r.wav", "p");
    EXPECT_EQ(FindWaveFile(sounds, "pear.wav", false), f.file("Sounds/p[ea]r.wav"));
    QFile::remove(QString::fromStdString(f.file("Sounds/p[ea]r.wav")));
    EXPECT_EQ(FindWaveFile(sounds, "pear.wav", false), "");
    EXPECT_EQ(SoundFolderIndex::Shared().Find(sounds, "APPLE.wav"), f.file("Sounds/apple.wav"));
}

// ---------------------------------------------------------------- sound sources

// Mount points stand for the drives: the first root in order whose source
// folder holds the marker wins, whatever the case of the names.
TEST(SoundSources, FirstRootWithTheMarkerFileWins)
{
    TempProgramFolder f;
    f.write("c/BasicWords/apple.wav", "no marker here");
    f.write("d/basicwords/detectx1.WAV", "m");
    f.write("e/BasicWords/DetectX1.wav", "m");
    f.write("e/AdvancedWords/DetectX1.wav", "the wrong marker");
    const std::vector<std::string> roots = { f.file("c"), f.file("d"), f.file("e") };

    EXPECT_EQ(FindSoundSource(roots, kSoundSources[0]), f.file("d/basicwords"));
    EXPECT_EQ(FindSoundSource(roots, kSoundSources[1]), "");
    EXPECT_EQ(FindSoundSource({}, kSoundSources[0]), "");

    const std::vector<std::string> defaults = DefaultSourceRoots(f.path());
    ASSERT_FALSE(defaults.empty());
    EXPECT_EQ(defaults.front(), f.path()); // the program folder comes first
}

// The names the lists check words against: every recording of every folder,
// twice when in two folders, never the markers, nothing from a switched-off
// folder.
TEST(SoundSources, RecordingNamesOfTheFolderList)
{
    TempProgramFolder f;
    f.write("One/DetectX1.wav", "m");
    f.write("One/pear.wav", "p");
    f.write("Two/apple.wav", "a");
    f.write("Two/Pear.WAV", "p");
    f.write("Two/notes.txt", "n");
    f.write("Three/banana.wav", "b");
    const std::vector<std::string> names = RecordingNames(
        { SoundFolderEntry(f.file("Three"), false), f.file("One"), f.file("Two"), f.file("Missing") });
    EXPECT_EQ(names, (std::vector<std::string> { "Pear.WAV", "apple.wav", "pear.wav" }));
    EXPECT_EQ(SoundFolderEntry("/x/BasicWords", false), "/x/BasicWords-false");
    EXPECT_EQ(SoundFolderEntry("/x/BasicWords", true), "/x/BasicWords");
}

// ---------------------------------------------------------------- index lines, recordings

TEST(IndexFiles, SimilarLinesOfAClickedWord)
{
    // Clicked b[ea]t: mask b*t.
    struct Case {
        const char* line;
        bool taken;
    };
    const Case cases[] = {
        { "|b[ea]t.wav", true }, // the clicked word itself (a hidden one)
        { "b[oo]t.wav", true }, // same letters outside the pattern
        { "B[oa]T.wav", true }, // case aside
        { "bit.wav", false }, // mask "bit"
        { "b[ea]t+s.wav", true }, // the word ends at "+"
        { "|", false },
        { "b[ea]ts.wav", false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(IsSimilarIndexLine(c.line, "b*t", "b[ea]t"), c.taken);
    }
    EXPECT_EQ(IndexLineWord("|b[ea]t+s.wav"), "b[ea]t");
    EXPECT_EQ(IndexLineWord("b[ea]t.wav"), "b[ea]t");
    EXPECT_EQ(FramedWord("[ea]b[ea]t_b[ea]t.wav-note"), "beat");
    EXPECT_EQ(FramedWord("a.b_c"), "");
}

TEST(Recordings, MoreThanAThousandBytesAndACopyDatedNow)
{
    TempProgramFolder f;
    f.write("Sounds/small.wav", Bytes(1000));
    f.write("Sounds/word.wav", Bytes(1001, 'n'));
    EXPECT_FALSE(IsUsableRecording(f.file("Sounds/small.wav")));
    EXPECT_TRUE(IsUsableRecording(f.file("Sounds/word.wav")));
    EXPECT_FALSE(IsUsableRecording(f.file("Sounds/missing.wav")));

    // An old copy is replaced and the new one is dated now.
    f.write("Ann/Sounds/word.wav", "old");
    QFile old(QString::fromStdString(f.file("Ann/Sounds/word.wav")));
    ASSERT_TRUE(old.open(QIODevice::ReadWrite));
    ASSERT_TRUE(old.setFileTime(QDateTime::currentDateTime().addDays(-30), QFileDevice::FileModificationTime));
    old.close();
    const QDateTime before = QDateTime::currentDateTime().addSecs(-2);
    EXPECT_TRUE(CopyRecordingInto(f.file("Sounds/word.wav"), f.file("Ann/Sounds")));
    EXPECT_EQ(f.read("Ann/Sounds/word.wav"), Bytes(1001, 'n'));
    EXPECT_GE(Modified(f.file("Ann/Sounds/word.wav")), before);

    // A copy that cannot be written is no success, and the old copy stays.
    f.write("Locked/Sounds", "a file where the folder should be");
    EXPECT_FALSE(CopyRecordingInto(f.file("Sounds/word.wav"), f.file("Locked/Sounds")));
    EXPECT_FALSE(CopyRecordingInto(f.file("Sounds/missing.wav"), f.file("Ann/Sounds")));
    EXPECT_EQ(f.read("Ann/Sounds/word.wav"), Bytes(1001, 'n'));
}

// ---------------------------------------------------------------- the main window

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
    EXPECT_FALSE(f.m_pronunciation_testing->isVisible()); // only a command shows the quiz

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
    EXPECT_EQ(Messages()[0].text, "\n\nYou need to insert the CD into the CD-Rom.");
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
