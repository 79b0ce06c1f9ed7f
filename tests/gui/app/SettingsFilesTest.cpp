/*
 * These tests drive the main form's settings loaders and savers against files written into a
 * temporary program folder, then check the form's fields, widgets and word lists, or the exact
 * bytes saved back. User info is read from tavrel.data at the folder's root, display settings from
 * tavrel.data in the learner's own subfolder, and pattern settings from a file named by the word
 * list followed by tavrel.data in that subfolder. A learner's folder is found only after
 * SetUserName, so that call always comes before a load. Where a test loops, form.reset drops the
 * form so that the next Make starts clean.
 */
#include "support/MainFormFixture.h"

#include "core/platform/HttpDownloader.h"
#include "gui/Color.h"
#include "gui/widgets/ColorSelector.h"
#include "gui/widgets/LegendForm.h"
#include "gui/widgets/WordsListBox.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QCheckBox>
#include <QLineEdit>
#include <QSpinBox>

namespace {
// Only the section header gets its CRLF here; each caller ends its own key lines, so a case can
// also test a file with other line ends.
std::string UserInfo(const std::string& lines)
{
    return "[UserInfo]\r\n" + lines;
}
} // namespace

TEST_F(MainFormTest, UserInfoKeysAndTheirDefaults)
{
    // Each case gives a whole file body and the word list and exercise types it should yield; an
    // empty body stands for no file at all.
    struct Case {
        const char* name;
        std::string file;
        std::string wordList;
        std::vector<std::string> types;
    } cases[] = {
        { "no WordList key keeps it empty", UserInfo("Login = a\r\n"), "", {} },
        { "empty WordList reads as Advanced.lst", UserInfo("WordList =\r\n"), "Advanced.lst", {} },
        { "text after the last comma is not taken", UserInfo("Type = One,Two\r\n"), "", { "One" } },
        { "every name before a comma is taken", UserInfo("Type = One,Two,\r\n"), "", { "One", "Two" } },
        { "empty Type gives the three exercises", UserInfo("Type =\r\n"), "",
            { "Defaults", "MouthExercise", "Teacher" } },
        { "lines ended by LF only are read", "[UserInfo]\nWordList = b.lst\nType = X,\n", "b.lst", { "X" } },
        { "first start without a file offers the shipped exercises", "", "",
            { "Defaults", "MouthExercise", "Teacher" } },
    };
    for (const auto& c : cases) {
        // The first-start case must find no tavrel.data, not an empty one, so the file from an
        // earlier case is removed.
        if (c.file.empty())
            QFile::remove(QString::fromStdString(folder.file("tavrel.data")));
        else
            folder.write("tavrel.data", c.file);
        TMainForm& f = Make();
        f.LoadUserSettings();
        // The cases show the comma rule: "One,Two" keeps only One, because only a name followed by
        // a comma is taken, while "One,Two," keeps both.
        EXPECT_EQ(f.m_word_list_file, c.wordList) << c.name;
        EXPECT_EQ(f.m_exercise_types_list, c.types) << c.name;
        // Without this, the next Make would run while the previous form still holds its settings.
        form.reset();
    }
}

TEST_F(MainFormTest, UserInfoRoundTripKeepsThePasswordOutOfTheFile)
{
    folder.write("tavrel.data",
        UserInfo("Login = gus\r\nExercise = 2\r\nSymbolType = true\r\nShowAssistant = false\r\nLoadAtStartup = no\r\n"
                 "ProxyServer = proxy.lan\r\nProxyPort = 3128\r\nProxyUserId = gus\r\nProxyPassword = secret\r\n"));
    TMainForm& f = Make();
    f.LoadUserSettings();
    EXPECT_EQ(f.m_user_name, "gus");
    EXPECT_EQ(f.m_exercise, 2);
    EXPECT_TRUE(f.m_use_apa);
    EXPECT_FALSE(f.m_show_assistant);
    EXPECT_FALSE(f.m_load_at_startup);
    // A ProxyPassword key in the file ticks the save-password box.
    EXPECT_TRUE(FormProxy->m_cb_save_password->isChecked());
    // The downloads use the proxy that was loaded.
    EXPECT_EQ(f.m_file_downloader->GetProxy().server, "proxy.lan");
    EXPECT_EQ(f.m_file_downloader->GetProxy().port, 3128);
    EXPECT_EQ(f.m_file_downloader->GetProxy().password, "secret");

    f.SaveUserSettings();
    const std::string written = folder.read("tavrel.data");
    EXPECT_EQ(written.find("secret"), std::string::npos);
    // The saver writes every key in a fixed order, even those the file lacked (WordList, Type,
    // Skin), turns "no" into "false", leaves ProxyPassword blank although the box is ticked, and
    // ends the section with an empty line.
    EXPECT_EQ(written,
        "[UserInfo]\r\nLogin = gus\r\nExercise = 2\r\nWordList = \r\nType = \r\nSymbolType = true\r\n"
        "ShowAssistant = false\r\nLoadAtStartup = false\r\nSkin = \r\nProxyServer = proxy.lan\r\n"
        "ProxyPort = 3128\r\nProxyUserId = gus\r\nProxyPassword = \r\n\r\n");
}

TEST_F(MainFormTest, UserNameThatWouldLeaveTheProgramFolderIsRefused)
{
    // A parent step, a slash, a leading dot and an empty name each leave the user name empty.
    for (const char* bad : { "../evil", "a/b", ".hidden", "" }) {
        folder.write("tavrel.data", UserInfo(std::string("Login = ") + bad + "\r\n"));
        TMainForm& f = Make();
        f.LoadUserSettings();
        EXPECT_EQ(f.m_user_name, "") << bad;
        form.reset();
    }
}

class DisplaySettingsTest : public MainFormTest {
protected:
    // The learner is always "hal"; `more` carries later sections, such as [TIPS], after the [OTHER
    // SETTINGS] keys.
    TMainForm& Load(const std::string& otherSettings, const std::string& more = {})
    {
        folder.write("hal/tavrel.data", "[OTHER SETTINGS]\r\n" + otherSettings + more);
        TMainForm& f = Make();
        f.SetUserName("hal");
        f.LoadDisplaySettings();
        return f;
    }
};

TEST_F(DisplaySettingsTest, OtherSettingsKeys)
{
    {
        TMainForm& f = Load("DisplayTips = true\r\nDisplayHiddenWords = false\r\n");
        EXPECT_FALSE(f.m_cb_display_tips->isChecked());       // present: unticked whatever its value
        EXPECT_TRUE(f.m_cb_display_hidden_words->isChecked()); // present: ticked whatever its value
        EXPECT_EQ(f.ActionImage(f.m_act_display_hidden_words), f.m_mark_image_index);
        EXPECT_TRUE(f.m_lb_vwords_1->GetDisplayHiddenWords());
        form.reset();
    }
    struct Case {
        const char* value;
        int interval;
    } intervals[] = { { "5", 5 }, { "0", 1 }, { "50", 10 }, { "x", 1 } };
    for (const auto& c : intervals) {
        TMainForm& f = Load(std::string("Interval = ") + c.value + "\r\n");
        EXPECT_EQ(f.m_ud_interval->value(), c.interval) << c.value;
        EXPECT_EQ(f.m_lb_alphabet->GetInterval(), c.interval) << c.value;
        form.reset();
    }
    {
        // Each stored count is taken, 0 and 1 included, over what another
        // learner left in the spin edits; the lists play by it.
        struct Counts {
            const char* words;
            const char* sounds;
            int wordTimes;
            int soundTimes;
        } counts[] = { { "1", "1", 1, 1 }, { "0", "3", 0, 3 }, { "2", "0", 2, 0 } };
        for (const auto& c : counts) {
            TMainForm& f = Load(std::string("NumOfWordRepeated = ") + c.words + "\r\nNumOfSoundRepeated = "
                + c.sounds + "\r\n");
            // The edits are moved off their defaults and the file is loaded again, so a stored 0
            // or 1 has to overwrite values already there, not only fill empty ones.
            f.m_ud_repetition->setValue(4);
            f.m_ud_vowel_repetition->setValue(5);
            f.LoadDisplaySettings();
            EXPECT_EQ(f.m_ud_repetition->value(), c.wordTimes) << c.words;
            EXPECT_EQ(f.m_ud_vowel_repetition->value(), c.soundTimes) << c.sounds;
            EXPECT_EQ(f.m_lb_vwords_1->GetNumRepeating(), c.wordTimes) << c.words;
            EXPECT_EQ(f.m_lb_vwords_1->GetNumSoundRepeating(), c.soundTimes) << c.sounds;
            form.reset();
        }
    }
    {
        // Four keys from two sections are read in a single load.
        TMainForm& f = Load("Lesson = 7\r\nAPA = yes\r\nServer_IP = teacher-pc\r\n", "[TIPS]\r\nTipNumber = 12\r\n");
        EXPECT_EQ(f.m_lesson, 7);
        EXPECT_TRUE(f.m_use_apa);
        EXPECT_EQ(f.m_server_address, "teacher-pc");
        EXPECT_EQ(f.m_tip_number, 12);
        // Applied only while the up-down stands at 0; saving never lowers it.
        f.m_ud_lesson_num->setValue(3);
        f.SaveDisplaySettings();
        // The file still says 7 after the up-down was set to 3.
        EXPECT_NE(folder.read("hal/tavrel.data").find("Lesson = 7"), std::string::npos);
        form.reset();
    }
}

TEST_F(DisplaySettingsTest, UnreadableLastUsedIsIgnoredAndLaterKeysStillApply)
{
    TMainForm& f = Load("LastUsed = not a date\r\nAPA = true\r\n", "[TIPS]\r\nTipNumber = 4\r\n");
    // The bad date leaves the field invalid, and loading goes on to APA and to the [TIPS] section.
    EXPECT_FALSE(f.m_last_used.isValid());
    EXPECT_TRUE(f.m_use_apa);
    EXPECT_EQ(f.m_tip_number, 4);
}

TEST_F(DisplaySettingsTest, ColourKeys)
{
    // Colours are stored as integers in blue-green-red byte order: 255 reads as pure red and 65280
    // as pure green.
    folder.write("hal/tavrel.data", "[COLOR SCHEMA]\r\nKeyWords = 255\r\nExceptLetters = 255\r\nHighlightColor = 65280\r\n");
    TMainForm& f = Make();
    f.SetUserName("hal");
    f.LoadDisplaySettings();
    EXPECT_EQ(f.m_cs_btn_key_words->SelectedColor(), QColor(Qt::red));
    EXPECT_EQ(f.m_rv_style_tips.text_colors[3], QColor(Qt::red));
    EXPECT_EQ(f.m_cs_btn_except_letters->SelectedColor(), QColor(Qt::red));
    EXPECT_EQ(f.m_cs_btn_except_letters_2->SelectedColor(), QColor(Qt::red));
    // ExceptLetters sets two selectors but not the list's colour 4, which stays black.
    EXPECT_EQ(f.m_lb_vwords_1->GetColor(4), QColor(Qt::black)); // drawn black until a selector changes
    EXPECT_EQ(f.m_lb_similar_vwords->GetColor(5), QColor(Qt::green));

    f.OnDefaultSettingClick();
    // After the reset the key-words selector holds 128 as a BGR value, and the list's colour 4
    // holds 8388736.
    EXPECT_EQ(sonorith::ToBgr(f.m_cs_btn_key_words->SelectedColor()), 128u);
    EXPECT_EQ(sonorith::ToBgr(f.m_lb_vwords_1->GetColor(4)), 8388736u); // the reset gives the real default
}

TEST_F(DisplaySettingsTest, MissingUserFileGivesDefaultsAndIsCreated)
{
    TMainForm& f = Make();
    // The .keep file creates the learner's folder so that the missing tavrel.data can be written
    // there; magenta is set first to show that loading replaces it with the default black.
    folder.write("ian/.keep", "");
    f.SetUserName("ian");
    f.m_cs_btn_letters->SetSelectedColor(Qt::magenta);
    f.LoadDisplaySettings();
    EXPECT_EQ(f.m_cs_btn_letters->SelectedColor(), QColor(Qt::black));
    EXPECT_NE(folder.read("ian/tavrel.data").find("[COLOR SCHEMA]"), std::string::npos);
}

// A new learner hears the recordings that came with the program from the
// first click: the program folder's sound sources are set and ticked.
TEST_F(DisplaySettingsTest, NewLearnerStartsWithTheShippedSoundSources)
{
    // Each file marks its folder as a sound source; the second half of the test shows that a
    // folder without its marker is not taken.
    folder.write("BasicWords/DetectX1.wav", "x");
    folder.write("AdvancedWords/DetectX2.wav", "x");
    folder.write("ann/.keep", "");
    TMainForm& f = Make();
    f.SetUserName("ann");
    f.LoadDisplaySettings();
    EXPECT_EQ(f.m_ed_sec_sound_dir_1->text().toStdString(), folder.path() + "/BasicWords");
    EXPECT_EQ(f.m_ed_sec_sound_dir_2->text().toStdString(), folder.path() + "/AdvancedWords");
    EXPECT_TRUE(f.m_cb_sound_1->isChecked());
    EXPECT_TRUE(f.m_cb_sound_2->isChecked());
    // The list order is the two sources, then the shared Sounds/Samples, then Sounds.
    const std::vector<std::string> expected { folder.path() + "/BasicWords", folder.path() + "/AdvancedWords",
        folder.path() + "/Sounds/Samples", folder.path() + "/Sounds" };
    EXPECT_EQ(f.m_lb_vwords_1->GetSoundsDirectories(), expected);
    // Kept as the learner's own settings: a later start reads them back.
    EXPECT_NE(folder.read("ann/tavrel.data").find("AdvancedWords"), std::string::npos);

    // A folder without its marker is no sound source.
    form.reset();
    // With BasicWords' marker gone, only the first source edit stays empty and unticked for a new
    // learner.
    QFile::remove(QString::fromStdString(folder.file("BasicWords/DetectX1.wav")));
    folder.write("bob/.keep", "");
    TMainForm& g = Make();
    g.SetUserName("bob");
    g.LoadDisplaySettings();
    EXPECT_TRUE(g.m_ed_sec_sound_dir_1->text().isEmpty());
    EXPECT_FALSE(g.m_cb_sound_1->isChecked());
}

TEST_F(DisplaySettingsTest, SoundFoldersAndRoundTrip)
{
    folder.write("src1/DetectX1.wav", "x");
    const std::string present = folder.file("src1");
    const std::string missing = folder.file("nowhere");
    folder.write("hal/tavrel.data",
        "[DIRECTORY]\r\nSound_1_dir = " + present + "\r\nSound_1_enabled = false\r\nSound_2_dir = " + missing
            + "\r\nSound_2_enabled = true\r\nSelected_sounds = true\r\n");
    TMainForm& f = Make();
    f.SetUserName("hal");
    f.LoadDisplaySettings();
    // The disabled source stays listed with a "-false" suffix, the missing folder is left out, and
    // hal/Sounds comes before the shared folders.
    const std::vector<std::string> expected { present + "-false", folder.path() + "/hal/Sounds",
        folder.path() + "/Sounds/Samples", folder.path() + "/Sounds" };
    EXPECT_EQ(f.m_lb_vwords_1->GetSoundsDirectories(), expected);
    EXPECT_EQ(f.m_ed_sec_sound_dir_2->text().toStdString(), missing); // kept in the edit though not listed

    // Everything written reads back the same.
    f.m_ud_interval->setValue(3);
    // A spin value, a colour and a plain field are changed before saving, so the round trip covers
    // three kinds of key.
    f.m_cs_btn_hint_letters->SetSelectedColor(QColor(1, 2, 3));
    f.m_server_address = "room-12";
    f.SaveDisplaySettings();
    form.reset();
    TMainForm& g = Make();
    g.SetUserName("hal");
    g.LoadDisplaySettings();
    EXPECT_EQ(g.m_ud_interval->value(), 3);
    EXPECT_EQ(g.m_cs_btn_hint_letters->SelectedColor(), QColor(1, 2, 3));
    EXPECT_EQ(g.m_server_address, "room-12");
    EXPECT_EQ(g.m_ed_sec_sound_dir_2->text().toStdString(), missing);
}

TEST_F(MainFormTest, PatternSettingsRoundTripInKeyOrder)
{
    TMainForm& f = Make();
    f.SetUserName("joy");
    f.m_word_list_file = "Advanced.lst";
    // The file name is the word list name joined directly to tavrel.data, with no separator.
    folder.write("joy/Advanced.lsttavrel.data",
        "[PatternSettings]\r\nVowels\\long_a_sound.idx = [ai]\r\nConsonants\\Consonant_b_sound.idx = b\r\n");
    f.LoadPatternSettings();
    EXPECT_EQ(f.m_pattern_observer.GetFormat("Vowels\\long_a_sound.idx"), "[ai]");
    f.LoadUserSettings(); // the writers wait until the settings were read
    f.SavePatternSettings();
    // Keys are written sorted, so Consonants comes before Vowels even though the file read listed
    // them the other way round.
    EXPECT_EQ(folder.read("joy/Advanced.lsttavrel.data"),
        "[PatternSettings]\r\nConsonants\\Consonant_b_sound.idx = b\r\nVowels\\long_a_sound.idx = [ai]\r\n\r\n");
}

// Older builds stored a grouping command as a list's format, and the list
// then showed it as its name: reading such a file keeps the real formats
// and lets the grouping commands go, so the next save no longer holds them.
TEST_F(MainFormTest, AGroupingCommandStoredAsAListFormatIsDroppedOnReading)
{
    TMainForm& f = Make();
    f.SetUserName("joy");
    f.m_word_list_file = "Advanced.lst";
    folder.write("joy/Advanced.lsttavrel.data",
        "[PatternSettings]\r\nVowels\\long_a_sound.idx = group_words\r\n"
        "Vowels\\short_e_sound.idx = UNGROUP_WORDS\r\nConsonants\\Consonant_b_sound.idx = b\r\n");
    f.LoadPatternSettings();
    // Grouping commands are dropped whatever their case: both the lower-case and the upper-case
    // form end up as an empty format.
    EXPECT_EQ(f.m_pattern_observer.GetFormat("Vowels\\long_a_sound.idx"), "");
    EXPECT_EQ(f.m_pattern_observer.GetFormat("Vowels\\short_e_sound.idx"), "");
    EXPECT_EQ(f.m_pattern_observer.GetFormat("Consonants\\Consonant_b_sound.idx"), "b");
    f.LoadUserSettings(); // the writers wait until the settings were read
    f.SavePatternSettings();
    const std::string saved = folder.read("joy/Advanced.lsttavrel.data");
    EXPECT_EQ(saved.find("group_words"), std::string::npos) << saved;
    EXPECT_EQ(saved.find("UNGROUP_WORDS"), std::string::npos) << saved;
    EXPECT_NE(saved.find("Consonants\\Consonant_b_sound.idx = b"), std::string::npos) << saved;
}

// The window reads its settings again whenever it is activated (after any
// message box). Settings that could not be written must not be undone by
// reading the old file back: the alphabet chosen stays the one shown.
TEST_F(MainFormTest, SettingsThatCouldNotBeWrittenSurviveTheWindowsActivation)
{
    folder.write("hal/tavrel.data", "[OTHER SETTINGS]\r\nAPA = true\r\n");
    TMainForm& f = Make();
    f.SetUserName("hal");
    f.LoadDisplaySettings();
    ASSERT_TRUE(f.m_use_apa);
    // Clearing the first-activation flag makes ActivateMainForm reread the settings instead of
    // showing the start-up dialog.
    f.m_first_activation = false;
    f.m_program_folder_writable = false; // every write fails from now on
    f.m_act_use_IPA->trigger();
    ASSERT_FALSE(f.m_use_apa);
    // The panel text shown under IPA is kept, so that a reload which brought APA back would show
    // up as a changed label.
    const QString ipaPanel = qobject_cast<QLabel*>(f.m_vowel_panels[0])->text();

    f.ActivateMainForm();
    EXPECT_FALSE(f.m_use_apa);
    EXPECT_EQ(qobject_cast<QLabel*>(f.m_vowel_panels[0])->text(), ipaPanel);
    // The file still holds APA = true, so the failed save left it as it was.
    EXPECT_EQ(folder.read("hal/tavrel.data"), "[OTHER SETTINGS]\r\nAPA = true\r\n");
}

TEST_F(MainFormTest, UnwritableUserFolderGivesOneMessage)
{
    TMainForm& f = Make();
    f.SetUserName("kim"); // no such folder: nothing can be written there
    f.LoadUserSettings();
    f.LoadDisplaySettings();
    // Two colour choices mean two failed writes, yet only one "Error" box may be counted.
    f.m_cs_SelectColor(f.m_cs_btn_letters, Qt::red);
    f.m_cs_SelectColor(f.m_cs_btn_letters, Qt::blue);
    int errors = 0;
    for (const auto& m : Messages())
        errors += m.caption == "Error";
    EXPECT_EQ(errors, 1);
}
