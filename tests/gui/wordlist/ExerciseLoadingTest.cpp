// Exercise loading while the program runs, and the vowel list's link export.
#include "support/MainFormFixture.h"

#include "core/platform/Paths.h"
#include "gui/widgets/WordsListBox.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>

namespace {

// Fixture for loading an exercise from the login dialog while the main window is up, with a helper
// that lists the word lists an exercise restricts.
class ExerciseLoadingTest : public MainFormTest {
protected:
    // The dialog's answer is arranged before the action is triggered, because triggering the
    // action is what opens the login dialog.
    void LoadExercise(TMainForm& f, const QString& wordList)
    {
        WithLoginDialog([wordList](TFormLogin& login) {
            login.m_cb_word_list_files->setCurrentText(wordList);
            login.m_btn_ok->click();
        });
        f.m_act_load_exercise->trigger();
    }

    // The ten lists each restricted by an exercise; the test checks all of them by object name.
    static std::vector<TWordsListBox*> Restricted(TMainForm& f)
    {
        return { f.m_lb_vwords_1, f.m_lb_vwords_2, f.m_lb_cwords_1, f.m_lb_cwords_2, f.m_lb_silent_letter,
            f.m_lb_double_letter, f.m_lb_two_vowel, f.m_lb_end_D_or_S, f.m_lb_alphabet, f.m_lwb_all_words };
    }
};

} // namespace

TEST_F(ExerciseLoadingTest, TheChosenListRestrictsTheTenListsAndTheDefaultClearsIt)
{
    // Expected words trace as: "Walk+ed" gives "walk", "ice cream" gives "icecream", and the
    // tab-separated line gives "ship" twice; the expected list is sorted.
    folder.write("Defaults/Beginner.lst", "Walk+ed\r\nice cream\r\nship\tship\r\n");
    TMainForm& f = Make();
    // The learner is ned, so ned's folder is the one read for the later default-list file.
    StartUp("ned");
    const std::vector<std::string> words { "icecream", "ship", "ship", "walk" };

    LoadExercise(f, "Beginner.lst");
    EXPECT_EQ(f.m_word_list_file, "Beginner.lst");
    for (TWordsListBox* list : Restricted(f))
        EXPECT_EQ(list->GetLearnerWords(), words) << list->objectName().toStdString();

    // The same choice again gives each word as often as the file holds it.
    LoadExercise(f, "Beginner.lst");
    // A second identical load must not double the words: still four, with "ship" twice.
    EXPECT_EQ(f.m_lwb_all_words->GetLearnerWords(), words);

    // The default list lifts the restriction, whatever files exist.
    folder.write("ned/Defaults/Advanced.lst", "only\r\n");
    LoadExercise(f, "Advanced.lst");
    for (TWordsListBox* list : Restricted(f))
        EXPECT_TRUE(list->GetLearnerWords().empty()) << list->objectName().toStdString();
}

TEST_F(ExerciseLoadingTest, AnotherLearnerGetsTheirOwnLearningList)
{
    // Recordings of 2000 bytes, over the 1000-byte usable limit, one in each learner's Sounds
    // folder.
    folder.write("gil/Sounds/apple.wav", std::string(2000, 'w'));
    folder.write("kim/Sounds/pear.wav", std::string(2000, 'w'));
    TMainForm& f = Make();
    StartUp("gil");
    // Gil has a learning-list file set, so the switch below can be checked to drop it.
    f.m_learning_list_file = folder.file("gil/Defaults/mine.wrd");
    const auto items = [&f] {
        std::vector<std::string> out;
        // Reads the review list's rows as text, to compare before and after the learner changes.
        for (int r = 0; r < f.m_lwb_review_words->GetCount(); ++r)
            out.push_back(f.m_lwb_review_words->GetItemText(r));
        return out;
    };
    EXPECT_EQ(items(), std::vector<std::string> { "apple.wav" });

    WithLoginDialog([](TFormLogin& login) {
        login.m_ed_user_name->setText(QStringLiteral("kim"));
        login.m_btn_ok->click();
    });
    f.m_act_load_exercise->trigger();
    ASSERT_EQ(f.m_user_name, "kim");
    // The list shown is kim's, and nothing kim adds goes into gil's file.
    EXPECT_EQ(items(), std::vector<std::string> { "pear.wav" });
    EXPECT_TRUE(f.m_learning_list_file.empty());
}

TEST_F(ExerciseLoadingTest, VowelLinksForWordsWithSimilarWordsWrittenWholeWhereChosen)
{
    // "r[ai]n" read with its bracket as a wildcard is "r*n", which r[u]n and r[a]n also match;
    // "[ai]m" gets no such match.
    folder.write("Defaults/Vowels/long_a.idx", "r[ai]n.wav\r\nr[u]n.wav\r\nr[a]n.wav\r\n[ai]m.wav\r\n");
    TMainForm& f = Make();
    StartUp("ann");
    // The vowel panel is found by object name; the assertion stops the test before a null panel is
    // used.
    f.m_selected_vowel_1 = f.findChild<QWidget*>(QStringLiteral("m_pl_long_a_sound"));
    ASSERT_NE(f.m_selected_vowel_1, nullptr);
    for (const char* w : { "[ai]m.wav", "r[ai]n.wav" })
        f.m_lb_vwords_1->AddWord(w, std::string(), true, true);
    std::string offeredFolder;
    std::string offered;
    std::string target = folder.file("ann/links.lst");
    // The chooser stands in for the file dialog: it records what was offered and returns target,
    // where an empty target means cancelled.
    f.m_choose_export_file = [&](const std::string& dir, const std::string& name) {
        offeredFolder = dir;
        offered = name;
        return target;
    };
    Messages().clear();
    f.SpeedButton6Click();
    // The offered folder is the program's Defaults folder, and the offered name is the learner's
    // name with ".lst".
    EXPECT_EQ(offeredFolder, sonorith::JoinPath(folder.path(), "Defaults"));
    EXPECT_EQ(offered, "ann.lst");
    // "[ai]m" has no similar word: no line for it.
    EXPECT_EQ(folder.read("ann/links.lst"),
        "<a href=\"cmd.php?snr_cmd/list_words/long_a_sound/!r*n/\">r*n</a>\r\n");
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0].text.toStdString(), "\nThe word list has been saved to " + target);

    // A folder that is gone, or a full disk: said, no file, never "saved".
    for (const std::string& bad : { folder.file("gone/links.lst"), folder.file("ann/full.lst") }) {
        target = bad;
        Messages().clear();
        {
            // The disk stays full only for this block, so the click runs under it and later steps
            // do not.
            sonorith::test::FullDisk full(16);
            f.SpeedButton6Click();
        }
        ASSERT_EQ(Messages().size(), 1u) << bad;
        EXPECT_EQ(Messages()[0].caption.trimmed(), QStringLiteral("Error")) << bad;
        EXPECT_FALSE(sonorith::FileExists(bad)) << bad;
    }

    // An empty vowel list gives an empty file.
    f.m_lb_vwords_1->Clear();
    // An emptied vowel list still writes a file, with no lines in it.
    target = folder.file("ann/empty.lst");
    f.SpeedButton6Click();
    EXPECT_TRUE(folder.exists("ann/empty.lst"));
    EXPECT_EQ(folder.read("ann/empty.lst"), "");

    // Cancelled: nothing written, nothing said.
    target.clear();
    Messages().clear();
    f.SpeedButton6Click();
    EXPECT_TRUE(Messages().empty());
}
