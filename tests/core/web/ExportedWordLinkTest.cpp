// Words taken from the links of exported word lists: the exporter
// percent-encodes each word, so the executor decodes the word field whole.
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
    };
    for (const Case& c : cases)
        EXPECT_EQ(CutListWords(CommandLink(c.link)).word, c.word) << c.name;
}
