// The lines and names of the word-list exports.
#include "core/wordlist/WordListExport.h"
#include "core/wordlist/WordListFiles.h"

#include <gtest/gtest.h>

using namespace sonorith;

// ExportMarkedWord takes the text after the first "_" up to the ".", and the next two lines show
// each bound falling back to the start or the end.
TEST(WordListExport, MarkedWordsAndTheGoldenExportText)
{
    EXPECT_EQ(ExportMarkedWord("c_[ch]in.wav"), "[ch]in");
    EXPECT_EQ(ExportMarkedWord("[ch]in.wav"), "[ch]in"); // no "_": from the start
    EXPECT_EQ(ExportMarkedWord("c_[ch]in"), "[ch]in"); // no ".": to the end

    // ListFileBytes joins the lines with CR LF and ends the last line with one too.
    const std::string golden
        = "<a href=\"cmd.php?snr_cmd/list_words/Consonant_ch_sound/!chin/\">chin</a>\r\n"
          "<a href=\"cmd.php?snr_cmd/list_words/Consonant_ch_sound/!church/\">church</a>\r\n";
    EXPECT_EQ(
        ListFileBytes({ ConsonantExportLine("ch_sound", "chin"), ConsonantExportLine("ch_sound", "church") }),
        golden);
}

TEST(WordListExport, AWordCanChangeNeitherTheLinkNorThePage)
{
    // The word is percent-encoded inside the link and HTML-escaped in the link text, so a quote or
    // an angle bracket can neither end the href attribute nor open a tag.
    EXPECT_EQ(ConsonantExportLine("ch_sound", "a\"><script>x</script>"),
        "<a href=\"cmd.php?snr_cmd/list_words/Consonant_ch_sound/!a%22%3E%3Cscript%3Ex%3C%2Fscript%3E/\">"
        "a&quot;&gt;&lt;script&gt;x&lt;/script&gt;</a>");
    // "/" is encoded as %2F in the link, so "x/../y" stays one path segment; the link text keeps
    // it as written.
    EXPECT_EQ(ConsonantExportLine("ch_sound", "x/../y"),
        "<a href=\"cmd.php?snr_cmd/list_words/Consonant_ch_sound/!x%2F..%2Fy/\">x/../y</a>");
}

TEST(WordListExport, VowelFileNamesCarryThePattern)
{
    // The group written between the asterisks of the pattern goes after "_" in the name; a pattern
    // without a group leaves the name ending in "_".
    EXPECT_EQ(VowelExportFileName("m_pl_long_a_sound", "*[ai]*.wav"), "m_pl_long_a_sound_[ai].lst");
    EXPECT_EQ(VowelExportFileName("m_pl_long_a_sound", "*.wav"), "m_pl_long_a_sound_.lst");
}
