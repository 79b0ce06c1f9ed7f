// Words taken from the links of exported word lists, which a browser follows:
// the exporter percent-encodes each word, and each field of a followed link
// is decoded once, after it is cut.
#include "core/web/CommandLink.h"

#include <gtest/gtest.h>

using sonorith::CommandLink;
using sonorith::CutListWords;

TEST(ExportedWordLinkTest, TheWordOfALinkIsDecodedWhole)
{
    struct Case {
        const char* name;
        std::string link;
        std::string word;
    };
    const Case cases[] = {
        { "apostrophe", "cmd.php?snr_cmd/list_words/Consonant_t_sound/!don%27t/", "don't" },
        { "blank left by the browser", "cmd.php?snr_cmd/list_words/Consonant_t_sound/!ice cream/",
            "ice cream" },
        { "blank encoded", "cmd.php?snr_cmd/list_words/Consonant_t_sound/!ice%20cream/", "ice cream" },
        { "slash stays inside the word", "cmd.php?snr_cmd/list_words/Consonant_t_sound/!x%2F..%2Fy/",
            "x/../y" },
        { "percent sign itself", "cmd.php?snr_cmd/list_words/Consonant_t_sound/!100%25/", "100%" },
        // The exporter encodes an 8-bit word as UTF-8; it comes back 8-bit.
        { "accent as UTF-8", "cmd.php?snr_cmd/list_words/Consonant_k_sound/!caf%C3%A9/", "caf\xE9" },
        { "accent as 8-bit", "cmd.php?snr_cmd/list_words/Consonant_k_sound/!caf%E9/", "caf\xE9" },
        { "no escape at all", "cmd.php?snr_cmd/list_words/Consonant_ch_sound/!chin/", "chin" },
        { "broken escape kept", "cmd.php?snr_cmd/list_words/Consonant_ch_sound/!a%zz/", "a%zz" },
        { "decoded once only", "cmd.php?snr_cmd/list_words/Consonant_ch_sound/!a%2541/", "a%41" },
        // Encoded marks are the word's own, not the field's.
        { "encoded marks", "cmd.php?snr_cmd/list_words/Consonant_ch_sound/!a%21b%2Dc/", "a!b-c" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(CutListWords(CommandLink(c.link, CommandLink::FieldText::PercentEncoded)).word, c.word)
            << c.name;
}

// A classroom message is no address: its fields stand as written.
TEST(ExportedWordLinkTest, AMessagesFieldsStandAsWritten)
{
    const CommandLink message("cmd.php?snr_cmd/list_words/Consonant_t_sound/x%2Dy!don%27t/");
    const auto command = CutListWords(message);
    EXPECT_EQ(command.pattern, "x%2Dy");
    EXPECT_EQ(command.word, "don%27t");
    std::vector<std::string> fields;
    ASSERT_TRUE(CommandLink("cmd.php?snr_cmd/play_word/100%25/").Fields("play_word", 1, fields));
    EXPECT_EQ(fields[0], "100%25");
    ASSERT_TRUE(CommandLink("cmd.php?snr_cmd/play_word/100%25/", CommandLink::FieldText::PercentEncoded)
                    .Fields("play_word", 1, fields));
    EXPECT_EQ(fields[0], "100%");
}
