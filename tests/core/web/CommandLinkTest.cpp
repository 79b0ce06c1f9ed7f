/*
 * Tests how command links are read. Any text holding "snr_cmd" is a command. Its keyword is the
 * first row of CommandTestOrder found anywhere in the text, and Fields then cuts the slash-ended
 * values that follow the keyword. ReadLong, CutListWords and LetterIndex read the values of
 * particular commands. CommandScope sets the window's browse and running state for the length of a
 * command and puts it back on every exit. Since Keyword depends on the row order, one test checks
 * that every row can still be reached by its own link.
 */
#include "core/web/CommandLink.h"
#include "core/web/CommandScope.h"

#include <gtest/gtest.h>

#include <climits>
#include <stdexcept>

using sonorith::CommandLink;

TEST(CommandLinkTest, GateAndNoBrowseMarker)
{
    // The gate is a case-sensitive search for "snr_cmd" anywhere in the text, so a full sonorith
    // address passes as well.
    EXPECT_TRUE(CommandLink("cmd.php?snr_cmd/play_word/cat/").IsCommand());
    EXPECT_TRUE(CommandLink("sonorith://site/cmd.php?snr_cmd/about_page").IsCommand());
    // The marker alone passes the gate: it holds "snr_cmd".
    EXPECT_TRUE(CommandLink("snr_cmd_no_browse/play_word/cat/").IsCommand());
    // NoBrowse is true only when the text holds the "snr_cmd_no_browse" marker.
    EXPECT_TRUE(CommandLink("snr_cmd_no_browse/play_word/cat/").NoBrowse());
    EXPECT_FALSE(CommandLink("cmd.php?snr_cmd/play_word/cat/").NoBrowse());
    EXPECT_FALSE(CommandLink("http://example.org/play_word/cat/").IsCommand());
    EXPECT_FALSE(CommandLink("cmd.php?SNR_CMD/play_word/cat/").IsCommand()); // case-sensitive
    EXPECT_FALSE(CommandLink("").IsCommand());
}

TEST(CommandLinkTest, KeywordIsTheFirstRowThatOccurs)
{
    struct Case {
        const char* text;
        const char* keyword;
    };
    // Rows are tried in table order, not by their position in the text. For example, list_words is
    // row 1, so "play_word/list_words/" selects list_words, and "btn_cmd/search_words/play_sound/"
    // selects play_sound, whose row must come before btn_cmd's.
    const Case cases[] = {
        {"cmd.php?snr_cmd/alphabet_letter/Q/", "alphabet_letter"},
        {"cmd.php?snr_cmd/list_words/long_a_sound/!cat/", "list_words"},
        {"cmd.php?snr_cmd/play_word/cat/", "play_word"},
        {"cmd.php?snr_cmd/about_page", "about_page"},
        {"cmd.php?snr_cmd/btn_cmd/add_word/cat/", "btn_cmd"},
        {"cmd.php?snr_cmd/m_ed_word_min/3/", "m_ed_word_min"},
        {"cmd.php?snr_cmd/real_audio_studying_English_onine/speed/3/", "real_audio_studying_English_onine"},
        // An earlier row inside a free-text field wins.
        {"cmd.php?snr_cmd/play_word/list_words/", "list_words"},
        {"cmd.php?snr_cmd/btn_cmd/search_words/play_sound/", "play_sound"},
        // A form no row has is taken by the row whose keyword it contains.
        {"cmd.php?snr_cmd/play_sound_video/er_sound/", "play_sound"},
        // Keywords are case-sensitive, and classroom-only words select nothing.
        {"cmd.php?snr_cmd/PLAY_WORD/cat/", ""},
        {"cmd.php?snr_cmd/snr_accepted", ""},
        {"cmd.php?snr_cmd/group_words/x/", ""},
        {"cmd.php?snr_cmd/", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CommandLink(c.text).Keyword(), c.keyword) << c.text;
}

TEST(CommandLinkTest, TestOrderHasNoKeywordInsideAnEarlierOneOrThePrefix)
{
    const auto& order = sonorith::CommandTestOrder();
    // The table has 33 rows, from alphabet_letter to mistakes_edited_by_teacher.
    ASSERT_EQ(order.size(), 33u);
    EXPECT_EQ(order.front(), "alphabet_letter");
    EXPECT_EQ(order[1], "list_words");
    EXPECT_EQ(order.back(), "mistakes_edited_by_teacher");
    // Each command is reachable by its own link: no later keyword contains an
    // earlier one, and none occurs in the usual prefix.
    for (std::size_t i = 0; i < order.size(); ++i) {
        // A keyword found inside "cmd.php?snr_cmd/" would be selected by every link that uses this
        // prefix.
        EXPECT_EQ(std::string("cmd.php?snr_cmd/").find(order[i]), std::string::npos) << order[i];
        for (std::size_t j = i + 1; j < order.size(); ++j)
            EXPECT_EQ(order[j].find(order[i]), std::string::npos) << order[j] << " holds " << order[i];
        EXPECT_EQ(CommandLink("cmd.php?snr_cmd/" + order[i] + "/x/").Keyword(), order[i]);
    }
}

TEST(CommandLinkTest, FieldsAreCutAtTheNextSlash)
{
    struct Case {
        const char* text;
        const char* keyword;
        std::size_t count;
        bool complete;
        std::vector<std::string> fields;
    };
    // Fields finds the keyword's first occurrence and skips one character after it. It then reads
    // count values, each ended by a slash, and returns true only when all of them were found. The
    // fields read before a missing one are kept. Traced: in "play_sound_video/er_sound/" the
    // keyword play_sound is followed by '_', which is skipped, so the one field is "video". The
    // search for a field's ending slash starts after the field's first character, which is why
    // "//cat/" gives "/cat". Fields are not resolved as paths, so "../.." stays two ".." fields.
    const Case cases[] = {
        {"cmd.php?snr_cmd/play_word/cat/", "play_word", 1, true, {"cat"}},
        {"cmd.php?snr_cmd/break_word_cmd/1000/3000/4000/", "break_word_cmd", 3, true, {"1000", "3000", "4000"}},
        // Text after the last field read is ignored.
        {"cmd.php?snr_cmd/play_word/cat/dog/", "play_word", 1, true, {"cat"}},
        // No closing slash: nothing.
        {"cmd.php?snr_cmd/play_word/cat", "play_word", 1, false, {}},
        {"cmd.php?snr_cmd/play_word", "play_word", 1, false, {}},
        {"cmd.php?snr_cmd/play_word/", "play_word", 1, false, {}},
        // An empty field takes the next slash and the text after it.
        {"cmd.php?snr_cmd/play_word//cat/", "play_word", 1, true, {"/cat"}},
        // The character after the keyword is skipped whatever it is.
        {"cmd.php?snr_cmd/play_sound_video/er_sound/", "play_sound", 1, true, {"video"}},
        {"cmd.php?snr_cmd/play_word?cat/", "play_word", 1, true, {"cat"}},
        // A second field missing keeps the first.
        {"cmd.php?snr_cmd/list_words/long_a_sound/ungroup", "list_words", 2, false, {"long_a_sound"}},
        // The keyword's first occurrence counts.
        {"play_word/a/ cmd.php?snr_cmd/play_word/b/", "play_word", 1, true, {"a"}},
        // Blanks, encoded bytes and odd characters are kept as they are.
        {"cmd.php?snr_cmd/play_word/ice cream%2F<b>/", "play_word", 1, true, {"ice cream%2F<b>"}},
        {"cmd.php?snr_cmd/list_words/../../etc/passwd/", "list_words", 2, true, {"..", ".."}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> fields;
        EXPECT_EQ(CommandLink(c.text).Fields(c.keyword, c.count, fields), c.complete) << c.text;
        EXPECT_EQ(fields, c.fields) << c.text;
    }
}

TEST(CommandLinkTest, FieldAtOrPastTheEndIsMissing)
{
    // "a/b" is three characters long, so starting at 3, at 100 or at npos there is no field.
    const CommandLink link("a/b");
    std::string field;
    std::size_t next = 0;
    EXPECT_FALSE(link.Field(3, field, next));
    EXPECT_FALSE(link.Field(100, field, next));
    EXPECT_FALSE(link.Field(std::string::npos, field, next));
    ASSERT_TRUE(link.Field(0, field, next));
    EXPECT_EQ(field, "a");
    // next is 2, the index just past the slash that ended "a".
    EXPECT_EQ(next, 2u);
}

TEST(CommandLinkTest, NumbersReadLikeAtol)
{
    struct Case {
        const char* text;
        long value;
    };
    // ReadLong follows atol: it skips leading blanks, takes one optional sign and then digits up
    // to the first non-digit. With no digits it gives 0, so "- 3" gives 0. Values out of range
    // stop at LONG_MAX or LONG_MIN.
    const Case cases[] = {
        {"27", 27},
        {"  13", 13},
        {"-5x", -5},
        {"+8", 8},
        {"x12", 0},
        {"", 0},
        {"12.7", 12},
        {"- 3", 0},
        {"99999999999999999999999", LONG_MAX},
        {"-99999999999999999999999", LONG_MIN},
    };
    for (const Case& c : cases)
        EXPECT_EQ(sonorith::ReadLong(c.text), c.value) << c.text;
}

// The window's command state is back however a command ends.
TEST(CommandScopeTest, RestoresBrowseFlagAndRunningFlagOnEveryPath)
{
    std::string browse = "true";
    bool running = false;
    int depth = 0;

    {
        // With true as the last argument, browse reads "false" and running is true while the scope
        // lives.
        sonorith::CommandScope scope(browse, running, depth, true);
        EXPECT_EQ(browse, "false");
        EXPECT_TRUE(running);
        browse = "changed by a handler";
    }
    // The destructor puts back the browse value it found, undoing the handler's change too, and
    // clears running once depth is back to 0.
    EXPECT_EQ(browse, "true");
    EXPECT_FALSE(running);
    EXPECT_EQ(depth, 0);

    // The scope is also undone when the stack unwinds for an exception.
    EXPECT_THROW(
        {
            sonorith::CommandScope scope(browse, running, depth, true);
            throw std::runtime_error("handler fault");
        },
        std::runtime_error);
    EXPECT_EQ(browse, "true");
    EXPECT_FALSE(running);
    EXPECT_EQ(depth, 0);
}

TEST(CommandScopeTest, NestedCommandKeepsTheOuterOneRunning)
{
    std::string browse = "true";
    bool running = false;
    int depth = 0;
    {
        // The outer scope records "true"; the test then sets browse to "outer" so the inner
        // scope's restore can be told apart.
        sonorith::CommandScope outer(browse, running, depth, false);
        browse = "outer";
        try {
            sonorith::CommandScope inner(browse, running, depth, true);
            EXPECT_EQ(browse, "false");
            // Each scope adds one to depth, so two live scopes give depth 2.
            EXPECT_EQ(depth, 2);
            throw std::runtime_error("inner fault");
        } catch (const std::runtime_error&) {
        }
        // The inner command put back what it found and the outer one still runs.
        EXPECT_EQ(browse, "outer");
        // running stays true because depth is 1, not 0: only the outermost scope clears it.
        EXPECT_TRUE(running);
        EXPECT_EQ(depth, 1);
    }
    EXPECT_EQ(browse, "true");
    EXPECT_FALSE(running);
    EXPECT_EQ(depth, 0);
}

TEST(CommandLinkTest, ListWordsCutsItsPatternInsideItsOwnField)
{
    struct Case {
        const char* text;
        bool hasWhat, hasPattern;
        const char* what;
        const char* pattern;
        const char* key;
        const char* word;
    };
    // CutListWords reads two fields of list_words. The first, what, is the sound's name and is
    // never split, so '-', blanks and dots stay in it. The second is read as pattern, then
    // optionally '-' and a key, then optionally '!' and a word. For example, "x-long_a_sound!cat"
    // gives pattern x, key long_a_sound and word cat. A field without a closing slash sets its has
    // flag to false and leaves that field and the later ones empty.
    const Case cases[] = {
        {"cmd.php?snr_cmd/list_words/long_a_sound/!cat/", true, true, "long_a_sound", "", "", "cat"},
        {"cmd.php?snr_cmd/list_words/long_a_sound/ungroup_words/", true, true, "long_a_sound", "ungroup_words", "", ""},
        {"cmd.php?snr_cmd/list_words/long_a_sound/ungroup_words-long_a_sound/", true, true, "long_a_sound",
            "ungroup_words", "long_a_sound", ""},
        {"cmd.php?snr_cmd/list_words/Consonant_b_sound/{b}.wav!bat/", true, true, "Consonant_b_sound", "{b}.wav", "",
            "bat"},
        {"cmd.php?snr_cmd/list_words/long_a_sound/x-long_a_sound!cat/", true, true, "long_a_sound", "x",
            "long_a_sound", "cat"},
        // A "!" or "-" after the pattern's slash belongs to no field of this command.
        {"cmd.php?snr_cmd/list_words/long_a_sound/x/ !dog -key", true, true, "long_a_sound", "x", "", ""},
        {"cmd.php?snr_cmd/list_words/T-sound/x/", true, true, "T-sound", "x", "", ""},
        {"cmd.php?snr_cmd/list_words/Silent ...B.../x/", true, true, "Silent ...B...", "x", "", ""},
        {"cmd.php?snr_cmd/list_words/long_a_sound/!cat", true, false, "long_a_sound", "", "", ""},
        {"cmd.php?snr_cmd/list_words/long_a_sound", false, false, "", "", "", ""},
    };
    for (const Case& c : cases) {
        const sonorith::ListWordsCommand got = sonorith::CutListWords(CommandLink(c.text));
        EXPECT_EQ(got.hasWhat, c.hasWhat) << c.text;
        EXPECT_EQ(got.hasPattern, c.hasPattern) << c.text;
        EXPECT_EQ(got.what, c.what) << c.text;
        EXPECT_EQ(got.pattern, c.pattern) << c.text;
        EXPECT_EQ(got.key, c.key) << c.text;
        EXPECT_EQ(got.word, c.word) << c.text;
    }
}

TEST(CommandLinkTest, AlphabetLetterNamesTheLetterItself)
{
    struct Case {
        const char* field;
        int index;
    };
    // "L" is the letter L, not the first panel whose name holds an "L".
    const Case cases[] = {{"Q", 16}, {"q", 16}, {"m_LetterQ", 16}, {"L", 11}, {"A", 0}, {"z", 25}, {"m", 12},
        {"_", -1}, {"", -1}, {"AB", -1}, {"m_LetterQQ", -1}, {"m_Letter", -1}, {"1", -1}};
    for (const Case& c : cases)
        EXPECT_EQ(sonorith::LetterIndex(c.field), c.index) << c.field;
}
