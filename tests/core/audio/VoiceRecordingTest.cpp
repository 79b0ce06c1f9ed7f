/*
 * Tests the voice-recording helpers. These cover the timer text from tenth-second ticks, the
 * progress position and time-up check against a maximum, and the choice of where a recording is
 * saved. They also cover reading picture-source lines into shown names and page templates.
 */
#include "core/audio/VoiceRecording.h"

#include <gtest/gtest.h>

using namespace sonorith;

// A tick is a tenth of a second: 605 ticks is 60.5 s, shown as "01:00.5". Minutes have two digits,
// up to 99.
TEST(RecordTimer, TextShowsMinutesSecondsAndTenths)
{
    const struct {
        int ticks;
        const char* text;
    } cases[] = {
        { 0, "00:00.0" },
        { 5, "00:00.5" },
        { 125, "00:12.5" },
        { 599, "00:59.9" },
        { 605, "01:00.5" },
        { 6005, "10:00.5" },
        { 59999, "99:59.9" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(RecordTimerText(c.ticks), c.text) << c.ticks;
}

TEST(RecordTimer, ProgressAndStopFollowTheMaximum)
{
    // As the cases show, ticks are tenths and the maximum is in seconds. A 10 s maximum is 100
    // ticks, so 50 ticks gives position 50. With the flag false the position is 0 and time is
    // never up, and a zero maximum gives 0.
    EXPECT_EQ(RecordProgressPosition(50, 10, true), 50);
    EXPECT_EQ(RecordProgressPosition(99, 10, true), 99);
    EXPECT_EQ(RecordProgressPosition(50, 10, false), 0);
    EXPECT_EQ(RecordProgressPosition(50, 0, true), 0); // no division by zero
    EXPECT_FALSE(RecordTimeIsUp(99, 10, true));
    EXPECT_TRUE(RecordTimeIsUp(100, 10, true));
    EXPECT_FALSE(RecordTimeIsUp(100000, 10, false));
}

// Saving as the word gives root/user/word.wav, but only for a non-empty word with no path steps.
// Otherwise, and when a file dialog was cancelled or nothing is saved, the path falls back to
// root/Sounds/TempSound.wav.
TEST(RecordTarget, TableOfSaveChoices)
{
    const struct {
        const char* name;
        bool asWord;
        bool toFile;
        const char* word;
        const char* dialog;
        const char* path;
        bool savedAsWord;
    } cases[] = {
        { "as the word", true, false, "cat", "", "/p/anna/cat.wav", true },
        { "as the word, no word", true, false, "", "", "/p/Sounds/TempSound.wav", false },
        { "as the word, unsafe word", true, false, "../cat", "", "/p/Sounds/TempSound.wav", false },
        { "to a file", false, true, "cat", "/home/a/me.wav", "/home/a/me.wav", false },
        { "to a file, dialog cancelled", false, true, "cat", "", "/p/Sounds/TempSound.wav", false },
        { "not saved", false, false, "cat", "", "/p/Sounds/TempSound.wav", false },
    };
    for (const auto& c : cases) {
        const RecordTarget t = ChooseRecordTarget({ "/p", "anna", c.word, c.asWord, c.toFile, c.dialog });
        EXPECT_EQ(t.path, c.path) << c.name;
        EXPECT_EQ(t.asWord, c.savedAsWord) << c.name;
    }
    // An empty user gives no word path at all.
    EXPECT_EQ(WordRecordingPath("/p", "", "cat"), "");
}

TEST(PictureSources, FileLinesGiveShownNamesAndTemplates)
{
    // Each line is split at its first "=", and fields after ";" are dropped. A leading "*" keeps
    // the template but hides the name. Lines without "=" and overlong names are skipped. A
    // repeated name is shown twice, and its later template wins. Templates are cut to 250
    // characters, and "None" always comes first.
    const PictureSources s = ParsePictureSources({
        "Pictures=pic.php?w=%word%;0;false;true;true",
        "*Hidden=hid.php?w=%word%",
        "no equals sign here",
        "Math=a=b?%word%",
        "Pictures=later.php?w=%word%",
        std::string(300, 'x') + "=y",
        "Long=" + std::string(300, 'z'),
    });
    EXPECT_EQ(s.shown, (std::vector<std::string> { "None", "Pictures", "Math", "Pictures", "Long" }));
    EXPECT_EQ(s.templates.at("None"), kNonePictureTemplate);
    EXPECT_EQ(s.templates.at("Pictures"), "later.php?w=%word%");
    EXPECT_EQ(s.templates.at("Hidden"), "hid.php?w=%word%");
    EXPECT_EQ(s.templates.at("Math"), "a=b?%word%");
    EXPECT_EQ(s.templates.at("Long"), std::string(250, 'z'));
    // Only the first %word% is replaced.
    EXPECT_EQ(FillPictureTemplate("x%word%y%word%", "cat"), "xcaty%word%");
}
