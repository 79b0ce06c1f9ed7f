#include "support/MainFormFixture.h"

#include "gui/widgets/WordsListBox.h"

#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QMenuBar>
#include <QTextBrowser>
#include <QSignalBlocker>
#include <QTabWidget>

#include "core/platform/SoundPlayer.h"

#include <cstdint>
#include <functional>
#include <stdexcept>

namespace {

QString ActivePage(const TMainForm& f) { return f.MainPageControl->currentWidget()->objectName(); }

// What the window's command state was when a branch showed its message.
const TMainForm* g_form = nullptr;
std::string g_flag_in_branch;
bool g_running_in_branch = false;

} // namespace

using CommandExecutorTest = MainFormTest;

TEST_F(CommandExecutorTest, OnlyTextsHoldingTheMarkerAreCommands)
{
    TMainForm& f = Make();
    f.m_browse_flag = "true";
    EXPECT_FALSE(f.ExecuteCommand("http://example.org/Links/start.php"));
    EXPECT_FALSE(f.ExecuteCommand(""));
    EXPECT_EQ(f.m_browse_flag, "true");
    EXPECT_FALSE(f.m_executing_command);

    // A command of no row is still a command, and changes nothing.
    const QString before = ActivePage(f);
    EXPECT_TRUE(f.ExecuteCommand("cmd.php?snr_cmd/no_such_command/x/"));
    EXPECT_TRUE(f.ExecuteCommand("cmd.php?snr_cmd/play_word/cat"));
    EXPECT_EQ(ActivePage(f), before);
    EXPECT_TRUE(Messages().empty());
}

TEST_F(CommandExecutorTest, PageCommandsShowTheirPages)
{
    TMainForm& f = Make();
    struct Case {
        const char* link;
        const char* page;
    };
    const Case cases[] = {
        {"cmd.php?snr_cmd/alphabet_page", "m_tb_alphabets"},
        {"cmd.php?snr_cmd/vowels_page", "m_tb_vowels"},
        {"cmd.php?snr_cmd/rules_page", "m_tb_simple_rules"},
        {"cmd.php?snr_cmd/consonants_page", "m_tb_consonants"},
        {"cmd.php?snr_cmd/consonants_page", "m_tb_consonants"}, // already shown
        {"cmd.php?snr_cmd/alphabet_letter/Q/", "m_tb_alphabets"},
        {"cmd.php?snr_cmd/vowels_page", "m_tb_vowels"},
        // A letter that names nothing still shows the alphabet page.
        {"cmd.php?snr_cmd/alphabet_letter/_/", "m_tb_alphabets"},
        {"cmd.php?snr_cmd/find_page", "m_tb_find"},
        {"cmd.php?snr_cmd/settings_page", "m_tb_settings"},
        {"cmd.php?snr_cmd/about_page", "m_tb_about"},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(f.ExecuteCommand(c.link)) << c.link;
        EXPECT_EQ(ActivePage(f), QLatin1String(c.page)) << c.link;
    }
}

TEST_F(CommandExecutorTest, NoBrowseHoldsOnlyWhileTheBranchRuns)
{
    TMainForm& f = Make();
    f.m_browse_flag = "true";
    g_form = &f;
    sonorith::SetMessageHook([](const sonorith::MessageRecord& m, bool*) {
        Messages().push_back(m);
        g_flag_in_branch = g_form->m_browse_flag;
        g_running_in_branch = g_form->m_executing_command;
        return true;
    });

    // No list was addressed yet: the key command asks for one.
    EXPECT_TRUE(f.ExecuteCommand("cmd.php?snr_cmd_no_browse/list_keycmd/13/"));
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0].caption, "Help");
    EXPECT_EQ(Messages()[0].text, "Please select a word in a word list box first!");
    EXPECT_EQ(g_flag_in_branch, "false");
    EXPECT_TRUE(g_running_in_branch);
    EXPECT_EQ(f.m_browse_flag, "true");
    EXPECT_FALSE(f.m_executing_command);

    // A missing field ends the branch quietly, with the flag back too.
    EXPECT_TRUE(f.ExecuteCommand("cmd.php?snr_cmd_no_browse/list_keycmd/13"));
    EXPECT_EQ(Messages().size(), 1u);
    EXPECT_EQ(f.m_browse_flag, "true");
    EXPECT_EQ(f.m_command_depth, 0);
}

TEST_F(CommandExecutorTest, ListWordsRelistsTheSlotShowingTheSoundAndPlaysTheWord)
{
    qputenv("SDL_AUDIODRIVER", "dummy");
    folder.write("long_a.idx", "c{a}ke.wav\r\nt{a}ke.wav\r\nm{a}ke.wav\r\n");
    TMainForm& f = Make();
    f.MainPageControl->setCurrentWidget(f.m_tb_alphabets);
    f.m_lb_vwords_1->SetVowelConsonantSound("long_a_sound");
    f.m_lb_vwords_1->ListWords(folder.file("long_a.idx"), "", true, false);
    ASSERT_GE(f.m_lb_vwords_1->FindWord("take"), 0);
    f.m_browse_flag = "true";

    EXPECT_TRUE(f.ExecuteCommand("cmd.php?snr_cmd_no_browse/list_words/long_a_sound/ungroup_words!take/"));
    EXPECT_EQ(ActivePage(f), "m_tb_vowels");
    EXPECT_EQ(f.m_focused_list_box, f.m_lb_vwords_1);
    EXPECT_EQ(f.m_lb_vwords_1->GetItemIndex(), f.m_lb_vwords_1->FindWord("take"));
    EXPECT_EQ(f.m_current_word, "take");
    EXPECT_EQ(f.m_browse_flag, "true");
}

TEST_F(CommandExecutorTest, ListKeyCommandsActOnTheFocusedList)
{
    folder.write("long_a.idx", "c{a}ke.wav\r\nt{a}ke.wav\r\nm{a}ke.wav\r\n");
    TMainForm& f = Make();
    f.m_lb_vwords_1->ListWords(folder.file("long_a.idx"), "", true, false);
    ASSERT_TRUE(f.m_lb_vwords_1->GetGrouped());
    f.m_focused_list_box = f.m_lb_vwords_1;
    // Home switches the grouping, as the key pressed in the list does; the
    // code is cut to 16 bits (0x10024 is Home too).
    const std::pair<const char*, bool> cases[] = {
        { "cmd.php?snr_cmd/list_keycmd/36/", false },
        { "cmd.php?snr_cmd/list_keycmd/65572/", true },
    };
    for (const auto& [link, grouped] : cases) {
        EXPECT_TRUE(f.ExecuteCommand(link));
        EXPECT_EQ(f.m_lb_vwords_1->GetGrouped(), grouped) << link;
    }
    EXPECT_TRUE(Messages().empty());
}

TEST_F(CommandExecutorTest, BrowserPageCommandsShowTheirTabAndRunItsChange)
{
    TMainForm& f = Make();
    StartUp("ann");
    struct Case {
        const char* link;
        QWidget* page;
        QAction* marked;
    };
    const Case cases[] = {
        { "cmd.php?snr_cmd/online_tutorial_page", f.m_ts_online_tutorial, f.m_act_online_tutorial },
        { "cmd.php?snr_cmd/study_English_online_page", f.m_tb_study_English_online,
            f.m_act_studying_English_online },
        { "cmd.php?snr_cmd/video_player_page", f.m_ts_studying_video, f.m_act_video_player },
        { "cmd.php?snr_cmd/text_2_speech_page", f.m_ts_text_2_speech, f.m_act_text_2_speech },
        { "cmd.php?snr_cmd/sentence_grammar", f.m_ts_sentences, f.m_act_online_sentences_grammar },
        { "cmd.php?snr_cmd/online_resources_page", f.m_ts_online_resources, f.m_act_online_resources },
    };
    for (const Case& c : cases) {
        ASSERT_GE(f.m_pg_web_browsers->indexOf(c.page), 0) << c.link;
        // The tabs may change places as they show and hide: the page's tab
        // is looked up each time.
        const auto tab = [&] { return f.m_pg_web_browsers->indexOf(c.page); };
        // GIVEN the page already shown quietly, with its tab hidden and no mark
        for (bool alreadyShown : { true, false }) {
            {
                const QSignalBlocker quiet(f.m_pg_web_browsers);
                f.m_pg_web_browsers->setCurrentWidget(alreadyShown ? c.page : f.AdvOfficePage_Calendar);
            }
            f.m_pg_web_browsers->setTabVisible(tab(), false);
            f.ClearOnlineActionImages();
            // WHEN the command comes
            EXPECT_TRUE(f.ExecuteCommand(c.link));
            // THEN the page shows with its tab and its action carries the mark
            EXPECT_EQ(f.m_pg_web_browsers->currentWidget(), c.page) << c.link;
            EXPECT_TRUE(f.m_pg_web_browsers->isTabVisible(tab())) << c.link;
            EXPECT_EQ(f.ActionImage(c.marked), f.m_mark_image_index) << c.link << " " << alreadyShown;
        }
    }
}

TEST_F(CommandExecutorTest, ListWordsSubjectsThatNameNothingOrARule)
{
    TMainForm& f = Make();
    f.MainPageControl->setCurrentWidget(f.m_tb_alphabets);
    f.m_browse_flag = "true";
    ASSERT_EQ(f.m_focused_list_box, nullptr);

    // A rule the combo box does not show yet is chosen there, as the learner
    // would choose it, and its list becomes the one addressed.
    f.MainPageControl->setCurrentWidget(f.m_tb_simple_rules);
    ASSERT_GT(f.m_cb_silent_letter->count(), 1);
    const QString rule = f.m_cb_silent_letter->itemText(f.m_cb_silent_letter->count() - 1);
    EXPECT_TRUE(f.ExecuteCommand("cmd.php?snr_cmd_no_browse/list_words/" + rule.toStdString() + "/x/"));
    EXPECT_EQ(f.m_cb_silent_letter->currentText(), rule);
    EXPECT_EQ(f.m_focused_list_box, f.m_lb_silent_letter);
    EXPECT_EQ(ActivePage(f), "m_tb_simple_rules");
    EXPECT_EQ(f.m_browse_flag, "true");
    EXPECT_FALSE(f.m_executing_command);
    f.m_focused_list_box = nullptr;

    // A subject that names nothing does nothing, and is a command.
    f.MainPageControl->setCurrentWidget(f.m_tb_alphabets);
    EXPECT_TRUE(f.ExecuteCommand("cmd.php?snr_cmd/list_words/nothing_here/x/"));
    EXPECT_EQ(ActivePage(f), "m_tb_alphabets");

    // The similar-words lists are the pages' own.
    EXPECT_TRUE(f.ExecuteCommand("cmd.php?snr_cmd/list_words/similar_cwords/x/"));
    EXPECT_EQ(ActivePage(f), "m_tb_consonants");
    EXPECT_EQ(f.m_focused_list_box, f.m_lb_similar_cwords);
}

// A sound no slot shows is chosen as a click on its panel chooses it; a
// "-key" keeps the slot showing that sound for the next choice.
TEST_F(CommandExecutorTest, ListWordsChoosesASoundNoSlotShowsAndMarksTheKeptSlot)
{
    qputenv("SDL_AUDIODRIVER", "dummy");
    TMainForm& f = Make();
    f.MainPageControl->setCurrentWidget(f.m_tb_alphabets);
    ASSERT_EQ(f.m_focused_list_box, nullptr);
    QWidget* longE = f.findChild<QWidget*>(QStringLiteral("m_pl_long_e_sound"));
    QWidget* shortA = f.findChild<QWidget*>(QStringLiteral("m_pl_short_a_sound"));
    ASSERT_TRUE(longE && shortA);

    EXPECT_TRUE(f.ExecuteCommand("cmd.php?snr_cmd_no_browse/list_words/long_e_sound/x/"));
    EXPECT_EQ(ActivePage(f), "m_tb_vowels");
    EXPECT_EQ(f.m_selected_vowel_1, longE);
    EXPECT_EQ(f.m_focused_list_box, f.m_lb_vwords_1);
    EXPECT_EQ(f.m_lb_vwords_1->GetVowelConsonantSoundString(), "long_e_sound");

    EXPECT_TRUE(f.ExecuteCommand("cmd.php?snr_cmd_no_browse/list_words/short_a_sound/x/"));
    EXPECT_EQ(f.m_selected_vowel_2, shortA);
    // Keep long e: the next sound replaces short a's slot, not long e's.
    EXPECT_TRUE(f.ExecuteCommand("cmd.php?snr_cmd_no_browse/list_words/long_e_sound/x-long_e_sound/"));
    EXPECT_EQ(f.m_last_vowel_slot_panel, longE);
    EXPECT_TRUE(f.ExecuteCommand("cmd.php?snr_cmd_no_browse/list_words/ow_sound/x/"));
    EXPECT_EQ(f.m_selected_vowel_1, longE);
    EXPECT_EQ(f.m_selected_vowel_2, f.findChild<QWidget*>(QStringLiteral("m_pl_ow_sound")));

    // A consonant the same way; a letter link chooses its letter.
    EXPECT_TRUE(f.ExecuteCommand("cmd.php?snr_cmd_no_browse/list_words/Consonant_sh_sound/x/"));
    EXPECT_EQ(ActivePage(f), "m_tb_consonants");
    EXPECT_EQ(f.m_selected_consonant_1, f.findChild<QWidget*>(QStringLiteral("m_pl_sh_sound")));
    EXPECT_TRUE(f.ExecuteCommand("cmd.php?snr_cmd_no_browse/alphabet_letter/q/"));
    EXPECT_EQ(ActivePage(f), "m_tb_alphabets");
    EXPECT_EQ(f.m_selected_letter, f.m_letter_panels[16]);
}

// The lesson's "list its words" link names a sound no slot shows, with
// "group_words" or "ungroup_words" where a pattern would stand: the sound's
// words are all listed, grouped as the link says, and the keyword never
// becomes the list's format (which the list shows as its name).
TEST_F(CommandExecutorTest, AGroupingKeywordListsAllWordsAndIsNoFormat)
{
    qputenv("SDL_AUDIODRIVER", "dummy");
    TMainForm& f = Make();
    StartUp("ann");
    for (const char* sound : { "long_a_sound", "short_a_sound" })
        folder.write(std::string("ann/Defaults/Vowels/") + sound + ".idx",
            "c{a}ke.wav\r\nt{a}ke.wav\r\nc[a]t.wav\r\n");
    struct Case {
        const char* sound;
        const char* keyword;
        bool grouped;
    };
    const Case cases[] = {
        { "long_a_sound", "group_words", true },
        { "short_a_sound", "ungroup_words", false },
    };
    for (const Case& c : cases) {
        f.MainPageControl->setCurrentWidget(f.m_tb_alphabets);
        const std::string link = std::string("cmd.php?snr_cmd/list_words/") + c.sound + "/" + c.keyword + "/";
        EXPECT_TRUE(f.ExecuteCommand(link));
        TWordsListBox* list = f.m_focused_list_box;
        ASSERT_TRUE(list) << link;
        EXPECT_EQ(list->GetVowelConsonantSoundString(), c.sound) << link;
        EXPECT_EQ(list->GetCurrentFormat(), "") << link;
        EXPECT_EQ(list->GetGrouped(), c.grouped) << link;
        for (const char* word : { "cake", "take", "cat" })
            EXPECT_GE(list->FindWord(word), 0) << word << " is not listed after " << link;
    }
}

TEST_F(CommandExecutorTest, NavigationWithoutABrowserOpensNothing)
{
    TMainForm& f = Make();
    f.m_browse_flag = "false";
    EXPECT_FALSE(f.NavigateBrowser("start.php;0;false;false;false;", false, nullptr));
    EXPECT_EQ(f.m_browse_flag, "false");
}

namespace {

// A short mono 16-bit WAV of silence.
std::string SilentWave(int frames)
{
    auto le = [](std::string& out, std::uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i)
            out.push_back(char((v >> (8 * i)) & 0xff));
    };
    const std::uint32_t data = std::uint32_t(frames) * 2;
    std::string w = "RIFF";
    le(w, 36 + data, 4);
    w += "WAVEfmt ";
    le(w, 16, 4);
    le(w, 1, 2);
    le(w, 1, 2);
    le(w, 44100, 4);
    le(w, 88200, 4);
    le(w, 2, 2);
    le(w, 16, 2);
    w += "data";
    le(w, data, 4);
    w.append(data, '\0');
    return w;
}

} // namespace

TEST_F(CommandExecutorTest, PlaySoundPlaysOnlyFilesOfTheSoundsFolder)
{
    qputenv("SDL_AUDIODRIVER", "dummy");
    folder.write("Sounds/long_a_sound.wav", SilentWave(44100 * 5));
    folder.write("Sounds/video.wav", SilentWave(44100 * 5));
    folder.write("secret.wav", SilentWave(44100 * 5));
    TMainForm& f = Make();
    f.m_program_folder = folder.path();

    struct Case {
        const char* link;
        bool plays;
        bool followed = false; // a link a page's browser followed: its fields are encoded
    };
    const Case cases[] = {
        { "cmd.php?snr_cmd/play_sound/long_a_sound/", true },
        { "cmd.php?snr_cmd/play_sound/LONG_A_SOUND/", true },
        // A form no row has: the character after the keyword is skipped.
        { "cmd.php?snr_cmd/play_sound_video/er_sound/", true },
        { "cmd.php?snr_cmd/play_sound/../secret/", false },
        { "cmd.php?snr_cmd/play_sound/no_such_sound/", false },
        { "cmd.php?snr_cmd/play_sound/long_a_sound", false },
        // Decoded once, the name is checked as it will be used.
        { "cmd.php?snr_cmd/play_sound/long%5Fa%5Fsound/", true, true },
        { "cmd.php?snr_cmd/play_sound/..%2Fsecret/", false, true },
        { "cmd.php?snr_cmd/play_sound/%2E%2E%2Fsecret/", false, true },
        { "cmd.php?snr_cmd/play_sound/..%252Fsecret/", false, true },
    };
    for (const Case& c : cases) {
        if (f.m_sound_player)
            f.m_sound_player->Stop();
        if (c.followed) {
            bool cancel = false;
            f.WebCommand(
                std::string("sonorith://site/") + c.link, "sonorith://site/Links/snr_commands.php", cancel);
            EXPECT_TRUE(cancel) << c.link;
        } else {
            EXPECT_TRUE(f.ExecuteCommand(c.link)) << c.link;
        }
        EXPECT_EQ(f.m_sound_player && f.m_sound_player->IsPlaying(), c.plays) << c.link;
    }
    if (f.m_sound_player)
        f.m_sound_player->Stop();
}

namespace {
int g_throws_left = 0;
}

TEST_F(CommandExecutorTest, WebCommandRunsOnlyTrustedLinksAndSurvivesAFault)
{
    TMainForm& f = Make();
    f.m_program_folder = folder.path();
    f.MainPageControl->setCurrentWidget(f.m_tb_alphabets);

    // A command from the program's own site runs.
    bool cancel = false;
    f.WebCommand("sonorith://site/cmd.php?snr_cmd/rules_page", "sonorith://site/Links/snr_commands.php", cancel);
    EXPECT_TRUE(cancel);
    EXPECT_EQ(ActivePage(f), "m_tb_simple_rules");

    // The same link on another site's page is cancelled and not run.
    cancel = false;
    f.WebCommand("http://evil.test/cmd.php?snr_cmd/vowels_page", "http://evil.test/page.html", cancel);
    EXPECT_TRUE(cancel);
    EXPECT_EQ(ActivePage(f), "m_tb_simple_rules");

    // An ordinary address is no command and goes on.
    cancel = false;
    f.WebCommand("http://evil.test/page2.html", "http://evil.test/page.html", cancel);
    EXPECT_FALSE(cancel);

    // A branch that faults: one message, and the command state is back.
    f.m_browse_flag = "true";
    g_throws_left = 1;
    sonorith::SetMessageHook([](const sonorith::MessageRecord& m, bool*) {
        Messages().push_back(m);
        if (g_throws_left-- > 0)
            throw std::runtime_error("handler fault");
        return true;
    });
    cancel = false;
    f.WebCommand("cmd.php?snr_cmd_no_browse/list_keycmd/13/", "sonorith://site/Links/a.php", cancel);
    ASSERT_EQ(Messages().size(), 2u);
    EXPECT_EQ(Messages()[1].caption, "error");
    EXPECT_EQ(Messages()[1].text, "Execute Command error");
    // A command link is never navigated, not even when its command faulted.
    EXPECT_TRUE(cancel);
    EXPECT_EQ(f.m_browse_flag, "true");
    EXPECT_FALSE(f.m_executing_command);
    EXPECT_EQ(f.m_command_depth, 0);

    // A command that finds nothing to act on is still not navigated.
    sonorith::SetMessageHook(nullptr);
    sonorith::test::RecordBoxes(true);
    f.MainPageControl->setCurrentWidget(f.m_tb_alphabets);
    ASSERT_EQ(f.m_focused_list_box, nullptr);
    cancel = false;
    f.WebCommand("cmd.php?snr_cmd/list_words/long_e_sound/x/", "sonorith://site/Links/a.php", cancel);
    EXPECT_TRUE(cancel);
    // Nor is one from a page without an address, which runs nothing.
    f.MainPageControl->setCurrentWidget(f.m_tb_alphabets);
    cancel = false;
    f.WebCommand("cmd.php?snr_cmd/rules_page", "", cancel);
    EXPECT_TRUE(cancel);
    EXPECT_EQ(ActivePage(f), "m_tb_alphabets");
}

// GIVEN the window WHEN the learner follows "About" on the program's command
// page, or chooses Help > About Sonorith THEN the About page of the main
// pager shows which program and version this is, what it is for, and what
// it is made with, under which licences.
TEST_F(CommandExecutorTest, AboutPageFromTheCommandPageAndFromHelp)
{
    TMainForm& f = Make();
    f.m_program_folder = folder.path();
    ASSERT_NE(f.m_tb_about, nullptr);
    EXPECT_EQ(f.MainPageControl->indexOf(f.m_tb_about) >= 0, true);
    auto* text = f.m_tb_about->findChild<QTextBrowser*>();
    ASSERT_NE(text, nullptr);
    const QString shown = text->toPlainText();
    for (const char* says : { "Sonorith", "Version 6.4.1", "American English pronunciation",
             "eSpeak NG", "GNU GPL version 3 or later", "PocketSphinx en-us model", "CMU Pronouncing Dictionary",
             "Doulos SIL", "SIL Open Font License 1.1", "DejaVu", "Qt 6", "GNU LGPL version 3" })
        EXPECT_TRUE(shown.contains(QString::fromLatin1(says))) << says;

    struct Case {
        const char* name;
        std::function<void()> open;
    };
    const Case cases[] = {
        { "the command page's link", [&] {
             bool cancel = false;
             f.WebCommand("sonorith://site/cmd.php?snr_cmd/about_page", "sonorith://site/Links/snr_commands.php",
                 cancel);
             EXPECT_TRUE(cancel);
         } },
        { "Help > About Sonorith", [&] {
             ASSERT_NE(f.m_mi_about, nullptr);
             auto* help = f.menuBar()->findChild<QMenu*>(QStringLiteral("m_mi_help"));
             ASSERT_NE(help, nullptr);
             EXPECT_TRUE(help->actions().contains(f.m_mi_about));
             f.m_mi_about->trigger();
         } },
    };
    for (const Case& c : cases) {
        f.MainPageControl->setCurrentWidget(f.m_tb_vowels);
        c.open();
        EXPECT_EQ(f.MainPageControl->currentWidget(), f.m_tb_about) << c.name;
        EXPECT_TRUE(f.MainPageControl->isTabVisible(f.MainPageControl->indexOf(f.m_tb_about))) << c.name;
    }
}
