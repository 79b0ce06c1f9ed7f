// Codes shown as Unicode: longest code first, per alphabet, escaped for HTML.
#include "core/catalogue/PhoneticSymbols.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace sonorith;

TEST(PhoneticSymbols, CodesBecomeSymbols)
{
    struct Case {
        PhoneticAlphabet alphabet;
        std::string codes;
        std::string shown;
    };
    const std::vector<Case> cases = {
        { PhoneticAlphabet::Ipa, "ju:", "juː" },
        { PhoneticAlphabet::Ipa, "\"tFeIndV", "ˈtʃeɪndʒ" },
        // General American values: go oʊ, hot and father ɑ, bed ɛ; the
        // r-coloured vowels hold their r.
        { PhoneticAlphabet::Ipa, "gEJ", "ɡoʊ" },
        { PhoneticAlphabet::Ipa, "EJ<", "oʊ" },
        { PhoneticAlphabet::Ipa, "hBt", "hɑt" },
        { PhoneticAlphabet::Ipa, "fBTEr", "fɑðər" },
        { PhoneticAlphabet::Ipa, "yes", "jɛs" },
        { PhoneticAlphabet::Ipa, "B:B", "ɑrɑ" },
        { PhoneticAlphabet::Ipa, "kC:n", "kɔrn" },
        { PhoneticAlphabet::Ipa, "keE", "kɛr" },
        { PhoneticAlphabet::Ipa, "nIE", "nɪr" },
        { PhoneticAlphabet::Ipa, "bY:d", "bɝd" },
        { PhoneticAlphabet::Ipa, "TIs`Iz", "ðɪsˌɪz" },
        { PhoneticAlphabet::Apa, "y5z", "yo͞oz" },
        { PhoneticAlphabet::Apa, "h/|", "hâr" },
        { PhoneticAlphabet::Apa, "p?@|", "po͝or" },
        { PhoneticAlphabet::Apa, "dh4s", "t͟hĭs" },
        { PhoneticAlphabet::Apa, "th", "th" },
        { PhoneticAlphabet::Apa, "\"E", "ˈə" },
        { PhoneticAlphabet::Ipa, "", "" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(CodesToUnicode(c.codes, c.alphabet), c.shown) << c.codes;
}

TEST(PhoneticSymbols, TablesAreLongestFirstAndCoverTheRenderer)
{
    for (PhoneticAlphabet alphabet : { PhoneticAlphabet::Ipa, PhoneticAlphabet::Apa }) {
        const std::vector<CodeGlyph>& glyphs = CodeGlyphs(alphabet);
        for (std::size_t i = 1; i < glyphs.size(); ++i)
            EXPECT_GE(std::strlen(glyphs[i - 1].code), std::strlen(glyphs[i].code)) << glyphs[i].code;
        // Every shown text of the renderer becomes symbols, with no code left as letters.
        for (const SymbolEntry& e : TranscriptSymbols(alphabet)) {
            bool known = false;
            for (const CodeGlyph& g : glyphs)
                known = known || std::string(g.code) == e.shown;
            EXPECT_TRUE(known) << e.shown;
        }
    }
}

TEST(PhoneticSymbols, HtmlIsEscapedAndLatin1BecomesUtf8)
{
    EXPECT_EQ(CodesToHtml("<&>'x", PhoneticAlphabet::Ipa), "&lt;&amp;&gt;&#39;x");
    EXPECT_EQ(CodesToHtml("caf\xE9", PhoneticAlphabet::Apa), "caf\xC3\xA9");
    // A quote is the stress mark, never an attribute's end.
    EXPECT_EQ(CodesToHtml("\"", PhoneticAlphabet::Ipa), "ˈ");
}
