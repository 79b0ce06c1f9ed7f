/*
 * Checks the helpers that cut fields out of classroom command texts. Each test builds a
 * CommandLink from a full cmd.php?snr_cmd/... text, passes it to one Cut function, and compares
 * the flags and strings it returns against a table of cases, including missing slashes and
 * repeated keys. It also checks the lookup helpers CheckValue, ButtonCommandRow and PickQuizIndex,
 * and ApplyMovieSpeed, which drives a MoviePlayerControl and is observed through a recording fake
 * player.
 */
#include "core/classroom/ControlCommand.h"
#include "core/classroom/MediaCommand.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using sonorith::CommandLink;

// A check command needs a slash after its key, or hasName is false; the value may then be empty or
// run to the end of the text.
TEST(ControlCommandTest, CheckCommandKeysAndValues)
{
    struct Case {
        const char* text;
        bool hasName;
        const char* key;
        const char* value;
    };
    const Case cases[] = {
        { "cmd.php?snr_cmd/check_cmd/apply apa/TRUE/", true, "apply apa", "TRUE" },
        { "cmd.php?snr_cmd/check_cmd/m_cb_repeat/yes/", true, "m_cb_repeat", "yes" },
        // The value runs to the end of the text without its slash.
        { "cmd.php?snr_cmd/check_cmd/Sound 1/true", true, "Sound 1", "true" },
        // The value is read after the key's first occurrence in the text.
        { "cmd.php?snr_cmd/Sound 1/false/check_cmd/Sound 1/true/", true, "Sound 1", "false" },
        { "cmd.php?snr_cmd/check_cmd/Sound 1/", true, "Sound 1", "" },
        { "cmd.php?snr_cmd/check_cmd/Sound 1", false, "", "" },
    };
    for (const Case& c : cases) {
        const sonorith::NamedValue command = sonorith::CutCheckCommand(CommandLink(c.text));
        EXPECT_EQ(command.hasName, c.hasName) << c.text;
        EXPECT_EQ(command.name, c.key) << c.text;
        EXPECT_EQ(command.value, c.value) << c.text;
    }
    // CheckValue is true for "TRUE" but false for "yes" and for an empty value.
    EXPECT_TRUE(sonorith::CheckValue("TRUE"));
    EXPECT_FALSE(sonorith::CheckValue("yes"));
    EXPECT_FALSE(sonorith::CheckValue(""));
}

// Edit and button commands give a name and an optional value; the value counts only when it ends
// with a slash.
TEST(ControlCommandTest, EditAndButtonFields)
{
    struct Case {
        const char* text;
        bool button;
        const char* name;
        bool hasValue;
        const char* value;
    };
    // hasValue is false both for an edit value without its closing slash and for a button that has
    // only a name.
    const Case cases[] = {
        { "cmd.php?snr_cmd/edit_cmd/WORD_REPEAT_TIMES/3/", false, "WORD_REPEAT_TIMES", true, "3" },
        // An edit value needs its closing slash.
        { "cmd.php?snr_cmd/edit_cmd/interval_in_seconds/3", false, "interval_in_seconds", false, "" },
        { "cmd.php?snr_cmd/btn_cmd/add_word/", true, "add_word", false, "" },
        { "cmd.php?snr_cmd/btn_cmd/add_word/cat/", true, "add_word", true, "cat" },
        { "cmd.php?snr_cmd/btn_cmd/search_words/[a]%/", true, "search_words", true, "[a]%" },
        { "cmd.php?snr_cmd/btn_cmd/maximize_browser/", true, "maximize_browser", false, "" },
    };
    for (const Case& c : cases) {
        const CommandLink link(c.text);
        const sonorith::NamedValue command
            = c.button ? sonorith::CutButtonCommand(link) : sonorith::CutEditCommand(link);
        EXPECT_TRUE(command.hasName) << c.text;
        EXPECT_EQ(command.name, c.name) << c.text;
        EXPECT_EQ(command.hasValue, c.hasValue) << c.text;
        EXPECT_EQ(command.value, c.value) << c.text;
    }
    // ButtonCommandRow maps a button name to its row and returns -1 for a name it does not know.
    EXPECT_EQ(sonorith::ButtonCommandRow("HELP_WINDOW"), 0);
    EXPECT_EQ(sonorith::ButtonCommandRow("apa"), 13);
    EXPECT_EQ(sonorith::ButtonCommandRow("right_click_list_box"), 17);
    EXPECT_EQ(sonorith::ButtonCommandRow("press_everything"), -1);
}

// PickQuizIndex picks only among items before the first one starting with '|'. The expected picks
// match random modulo the number of such items: 7 % 3 = 1, 5 % 2 = 1, 99 % 1 = 0. A hidden first
// item is picked whatever the random number.
TEST(ControlCommandTest, ListeningPick)
{
    struct Case {
        const char* name;
        std::vector<std::string> items;
        int random;
        int pick;
    };
    const Case cases[] = {
        { "any word", { "bit", "beat", "bet" }, 7, 1 },
        { "only before the first hidden word", { "bit", "beat", "|bait", "bet" }, 5, 1 },
        { "a hidden first item is the pick", { "|bit", "beat" }, 12345, 0 },
        { "one word", { "bit" }, 99, 0 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(sonorith::PickQuizIndex(c.items, c.random), c.pick) << c.name;
}

// Media and page are each in parentheses followed by a slash. Without a closing ")/" there is no
// media, and the page is optional.
TEST(MediaCommandTest, LaunchMovieFields)
{
    struct Case {
        const char* text;
        bool hasMedia;
        const char* media;
        bool hasPage;
        const char* page;
    };
    const Case cases[] = {
        { "cmd.php?snr_cmd/launch_movie/(x.mp3)/(guide.php)/", true, "x.mp3", true, "guide.php" },
        { "cmd.php?snr_cmd/launch_movie/(http://a.org/v/x.mp4)/(guide.php)/", true, "http://a.org/v/x.mp4",
            true, "guide.php" },
        // An empty media field runs on to the next ")/".
        { "cmd.php?snr_cmd/launch_movie/()/(p)/", true, ")/(p", false, "" },
        { "cmd.php?snr_cmd/launch_movie/(x.mp3)/", true, "x.mp3", false, "" },
        { "cmd.php?snr_cmd/launch_movie/(x.mp3", false, "", false, "" },
    };
    for (const Case& c : cases) {
        const sonorith::LaunchMovieCommand command = sonorith::CutLaunchMovie(CommandLink(c.text));
        EXPECT_EQ(command.hasMedia, c.hasMedia) << c.text;
        EXPECT_EQ(command.media, c.media) << c.text;
        EXPECT_EQ(command.hasPage, c.hasPage) << c.text;
        EXPECT_EQ(command.page, c.page) << c.text;
    }
}

// The sub-command name is matched ignoring case, and its field needs a closing slash. Text after
// that slash is the media. An unknown sub-command gives None, while a known one without its field
// still sets sub.
TEST(MediaCommandTest, RealAudioFields)
{
    using Sub = sonorith::RealAudioCommand::Sub;
    struct Case {
        const char* text;
        Sub sub;
        bool hasField;
        const char* field;
        const char* media;
    };
    // Every case shares this prefix, so the table lists only the sub-command and what follows it.
    const std::string prefix = "cmd.php?snr_cmd/real_audio_studying_English_onine/";
    const Case cases[] = {
        { "start_from/1500/", Sub::StartFrom, true, "1500", "" },
        { "START_FROM/1500/http://a.org/v/talk.mp3", Sub::StartFrom, true, "1500",
            "http://a.org/v/talk.mp3" },
        { "movie_speed/-2/", Sub::MovieSpeed, true, "-2", "" },
        { "real_player_state/04/", Sub::PlayerState, true, "04", "" },
        { "real_player_beg_pos/12/", Sub::BeginPosition, true, "12", "" },
        { "real_player_end_pos/1:30/", Sub::EndPosition, true, "1:30", "" },
        { "movie_speed/2", Sub::MovieSpeed, false, "", "" },
        { "rewind/2/", Sub::None, false, "", "" },
        { "start_from", Sub::StartFrom, false, "", "" },
    };
    for (const Case& c : cases) {
        const sonorith::RealAudioCommand command = sonorith::CutRealAudio(CommandLink(prefix + c.text));
        EXPECT_EQ(command.sub, c.sub) << c.text;
        EXPECT_EQ(command.hasField, c.hasField) << c.text;
        // The field text is checked only when hasField is set.
        if (c.hasField) {
            EXPECT_EQ(command.field, c.field) << c.text;
        }
        EXPECT_EQ(command.media, c.media) << c.text;
    }
}

// The word and the note each end at a slash. Slashes inside the note are kept and only the final
// one is dropped, and text with no slash after the word has no word.
TEST(MediaCommandTest, TeacherNote)
{
    auto note = [](const char* text) { return sonorith::CutTeacherNote(CommandLink(text)); };
    const auto full = note("cmd.php?snr_cmd/mistakes_edited_by_teacher/cat/tongue too far back/");
    EXPECT_TRUE(full.hasWord);
    EXPECT_EQ(full.word, "cat");
    EXPECT_EQ(full.note, "tongue too far back");
    EXPECT_EQ(note("cmd.php?snr_cmd/mistakes_edited_by_teacher/cat/tongue too far back").note,
        "tongue too far bac");
    EXPECT_EQ(
        note("cmd.php?snr_cmd/mistakes_edited_by_teacher/cat/lips: round/open/").note, "lips: round/open");
    EXPECT_FALSE(note("cmd.php?snr_cmd/mistakes_edited_by_teacher/cat").hasWord);
}

namespace {

// Records every ChangeTempo call and lets SetPos overwrite position, so a test can see the tempo
// sent and the position ApplyMovieSpeed leaves.
struct FakePlayer : sonorith::MoviePlayerControl {
    std::string file = "talk.mp3";
    double position = 0;
    std::vector<short> tempos;
    std::string FileName() const override { return file; }
    void Play() override { }
    void Pause() override { }
    void Stop() override { }
    double GetPos() const override { return position; }
    void SetPos(double seconds) override { position = seconds; }
    void ChangeTempo(short tempo) override { tempos.push_back(tempo); }
};

} // namespace

// Each step is multiplied by 10 and clamped to the nine speeds from -40 to 40: -2 gives -20, 5
// gives 40 and -9 gives -40. Steps far outside the range still clamp to the ends. The player gets
// exactly one tempo change, and position 83.7 comes back as 83.0.
TEST(MediaCommandTest, MovieSpeedIsClampedToTheNineSpeeds)
{
    struct Case {
        long step;
        int speed;
    };
    const Case cases[] = { { -2, -20 }, { 0, 0 }, { 4, 40 }, { 5, 40 }, { -9, -40 }, { 3000000000L, 40 },
        { -3000000000L, -40 } };
    for (const Case& c : cases) {
        FakePlayer player;
        player.position = 83.7;
        EXPECT_EQ(sonorith::ApplyMovieSpeed(player, c.step), c.speed) << c.step;
        ASSERT_EQ(player.tempos.size(), 1u);
        EXPECT_EQ(player.tempos[0], c.speed) << c.step;
        EXPECT_EQ(player.position, 83.0) << c.step; // the position is kept, in whole seconds
    }
}
