#include "core/catalogue/PhoneticSymbols.h"

#include <algorithm>
#include <cstring>

namespace sonorith {

namespace {
// The codes of both alphabets after their own: the one-letter consonants
// (IPA writes the "j" sound "dV", so it has no "j") and the two stress marks.
std::vector<SymbolEntry> WithSharedCodes(std::vector<SymbolEntry> entries, bool withJ)
{
    static const std::vector<SymbolEntry> consonants = {
        { "b", "b", "consonant_b_sound" },
        { "d", "d", "consonant_d_sound" },
        { "f", "f", "consonant_f_sound" },
        { "g", "g", "consonant_g_sound" },
        { "h", "h", "consonant_h_sound" },
        { "j", "j", "consonant_j_sound" },
        { "k", "k", "consonant_k_sound" },
        { "l", "l", "consonant_l_sound" },
        { "m", "m", "consonant_m_sound" },
        { "n", "n", "consonant_n_sound" },
        { "p", "p", "consonant_p_sound" },
        { "r", "r", "consonant_r_sound" },
        { "s", "s", "consonant_s_sound" },
        { "t", "t", "consonant_t_sound" },
        { "v", "v", "consonant_v_sound" },
        { "w", "w", "consonant_w_sound" },
        { "y", "y", "consonant_y_sound" },
        { "z", "z", "consonant_z_sound" },
    };
    for (const SymbolEntry& e : consonants) {
        if (withJ || std::strcmp(e.code, "j") != 0)
            entries.push_back(e);
    }
    entries.push_back({ "`", "`", nullptr });
    entries.push_back({ "\"", "\"", nullptr });
    // A syllable break: keeps two codes apart that would otherwise read as a
    // third ("t" + "h" of "household" in the APA set) without claiming a stress.
    entries.push_back({ "+", "+", nullptr });
    return entries;
}
} // namespace

const std::vector<SymbolEntry>& TranscriptSymbols(PhoneticAlphabet alphabet)
{
    // The symbol tables' spelling is the one code of each sound ("/|", "6|",
    // "U|", "dV"); "?@|" stands in the data for the "oor" sound, so it is read too.
    static const std::vector<SymbolEntry> apa = WithSharedCodes(
        {
            { "?@|", "?@|", "oor_sound" },
            { "/|", "/|", "er_sound" },
            { "6|", "6|", "ir_sound" },
            { "y5", "y5", "long_u_sound" },
            { "U|", "U|", "ur_sound" },
            { "ou", "ou", "ow_sound" },
            { "oi", "oi", "oy_sound" },
            { "ch", "ch", "consonant_ch_sound" },
            { "sh", "sh", "consonant_sh_sound" },
            { "th", "th", "consonant_th_sound" },
            { "dh", "dh", "consonant_dh_sound" },
            { "ng", "ng", "consonant_ng_sound" },
            { "zh", "zh", "consonant_zh_sound" },
            { "(", "(", "long_a_sound" },
            { ")", ")", "short_a_sound" },
            { "-", "-", "long_e_sound" },
            { ",", ",", "ar_sound" },
            { ".", ".", "short_e_sound" },
            { "1", "1", "long_i_sound" },
            { "4", "4", "short_i_sound" },
            { "8", "8", "long_o_sound" },
            { "G", "G", "short_o_sound" },
            { "9", "9", "or_sound" },
            { "7", "7", "short_u_sound" },
            { "5", "5", "long_oo_sound" },
            { "J", "J", "short_oo_sound" },
            { "E", "E", "schwa_sound" },
        },
        true);
    static const std::vector<SymbolEntry> ipa = WithSharedCodes(
        {
            { "eI", "eI", "long_a_sound" },
            { "eE", "eE", "er_sound" },
            { "aI", "aI", "long_i_sound" },
            { "IE", "IE", "ir_sound" },
            { "EJ", "EJ<", "long_o_sound" },
            { "ju:", "ju:", "long_u_sound" },
            { "Y:", "Y:", "ur_sound" },
            { "aJ", "aJ", "ow_sound" },
            { "CI", "CI", "oy_sound" },
            { "dV", "dV", "consonant_j_sound" },
            { "tF", "tF", "consonant_ch_sound" },
            { "B:", "B:", "ar_sound" },
            { "C:", "C:", "or_sound" },
            { "i:", "i:", "long_e_sound" },
            { "A", "A", "short_a_sound" },
            { "e", "e", "short_e_sound" },
            { "I", "I", "short_i_sound" },
            { "B", "B", "short_o_sound" },
            { "Q", "Q", "short_u_sound" },
            { "u", "u", "long_oo_sound" },
            { "J", "J", "short_oo_sound" },
            { "E", "E", "schwa_sound" },
            { "W", "W", "consonant_th_sound" },
            { "T", "T", "consonant_dh_sound" },
            { "N", "N", "consonant_ng_sound" },
            { "F", "F", "consonant_sh_sound" },
            { "V", "V", "consonant_zh_sound" },
        },
        false);
    return alphabet == PhoneticAlphabet::Apa ? apa : ipa;
}

namespace {
std::vector<CodeGlyph> LongestFirst(std::vector<CodeGlyph> glyphs)
{
    std::stable_sort(glyphs.begin(), glyphs.end(),
        [](const CodeGlyph& a, const CodeGlyph& b) { return std::strlen(a.code) > std::strlen(b.code); });
    return glyphs;
}

// Letters both alphabets show as themselves, and the stress marks: "\""
// primary, "`" secondary, as the symbol data writes them.
std::vector<CodeGlyph> WithSharedGlyphs(std::vector<CodeGlyph> glyphs)
{
    for (const char* letter : { "b", "d", "f", "h", "k", "l", "m", "n", "p", "r", "s", "t", "v", "w", "z" })
        glyphs.push_back({ letter, letter });
    glyphs.push_back({ "\"", "ˈ" });
    glyphs.push_back({ "`", "ˌ" });
    return glyphs;
}

// The syllable break shows as the alphabet writes one: IPA's full stop, the
// respelling's middle dot (its full stop is a vowel code).
std::vector<CodeGlyph> WithBreak(std::vector<CodeGlyph> glyphs, const char* shown)
{
    glyphs.push_back({ "+", shown });
    return glyphs;
}
} // namespace

// The codes were made for a British symbol set; the IPA glyphs show the
// General American values (hot and father ɑ, go oʊ, bed ɛ) without touching
// the codes, which the data files and the sound names rely on. American
// English is rhotic: the codes of the ar, or, air, ear and ur sounds stand
// for the vowel with its r, on the chart as in a transcription, which
// writes no second r after them.
const std::vector<CodeGlyph>& CodeGlyphs(PhoneticAlphabet alphabet)
{
    static const std::vector<CodeGlyph> ipa = LongestFirst(WithBreak(WithSharedGlyphs({
        { "ju:", "juː" },
        { "EJ<", "oʊ" },
        { "eI", "eɪ" },
        { "eE", "ɛr" },
        { "aI", "aɪ" },
        { "IE", "ɪr" },
        { "EJ", "oʊ" },
        { "Y:", "ɝ" },
        { "aJ", "aʊ" },
        { "CI", "ɔɪ" },
        { "dV", "dʒ" },
        { "tF", "tʃ" },
        { "B:", "ɑr" },
        { "C:", "ɔr" },
        { "i:", "iː" },
        { "Jr", "ʊr" },
        { "A", "æ" },
        { "e", "ɛ" },
        { "I", "ɪ" },
        { "B", "ɑ" },
        { "Q", "ʌ" },
        { "u", "uː" },
        { "J", "ʊ" },
        { "E", "ə" },
        { "W", "θ" },
        { "T", "ð" },
        { "N", "ŋ" },
        { "F", "ʃ" },
        { "V", "ʒ" },
        { "g", "ɡ" },
        { "y", "j" },
        { ":", "ː" },
    }), "."));
    static const std::vector<CodeGlyph> apa = LongestFirst(WithBreak(WithSharedGlyphs({
        { "?@|", "o͝or" },
        { "/|", "âr" },
        { "6|", "îr" },
        { "U|", "ûr" },
        { "y5", "yo͞o" },
        { "ou", "ou" },
        { "oi", "oi" },
        { "ch", "ch" },
        { "sh", "sh" },
        { "th", "th" },
        { "dh", "t͟h" },
        { "ng", "ng" },
        { "zh", "zh" },
        { "(", "ā" },
        { ")", "ă" },
        { "-", "ē" },
        { ",", "ä" },
        { ".", "ĕ" },
        { "1", "ī" },
        { "4", "ĭ" },
        { "8", "ō" },
        { "G", "ŏ" },
        { "9", "ô" },
        { "7", "ŭ" },
        { "5", "o͞o" },
        { "J", "o͝o" },
        { "E", "ə" },
        { "g", "g" },
        { "j", "j" },
        { "y", "y" },
    }), "·"));
    return alphabet == PhoneticAlphabet::Apa ? apa : ipa;
}

namespace {
void AppendLatin1(std::string& out, unsigned char c)
{
    if (c < 0x80) {
        out.push_back(char(c));
    } else {
        out.push_back(char(0xC0 | (c >> 6)));
        out.push_back(char(0x80 | (c & 0x3F)));
    }
}

void AppendEscaped(std::string& out, unsigned char c)
{
    switch (c) {
    case '<':
        out += "&lt;";
        break;
    case '>':
        out += "&gt;";
        break;
    case '&':
        out += "&amp;";
        break;
    case '"':
        out += "&quot;";
        break;
    case '\'':
        out += "&#39;";
        break;
    default:
        AppendLatin1(out, c);
    }
}

std::string Convert(const std::string& codes, PhoneticAlphabet alphabet, bool escape)
{
    const std::vector<CodeGlyph>& glyphs = CodeGlyphs(alphabet);
    std::string out;
    std::size_t i = 0;
    while (i < codes.size()) {
        const CodeGlyph* hit = nullptr;
        for (const CodeGlyph& g : glyphs) {
            const std::size_t n = std::strlen(g.code);
            if (codes.compare(i, n, g.code) == 0) {
                hit = &g;
                break;
            }
        }
        if (hit) {
            // Symbols hold no markup characters; only the codes kept as they are need escaping.
            out += hit->unicode;
            i += std::strlen(hit->code);
        } else {
            if (escape)
                AppendEscaped(out, static_cast<unsigned char>(codes[i]));
            else
                AppendLatin1(out, static_cast<unsigned char>(codes[i]));
            ++i;
        }
    }
    return out;
}
} // namespace

std::string CodesToUnicode(const std::string& codes, PhoneticAlphabet alphabet)
{
    return Convert(codes, alphabet, false);
}

std::string CodesToHtml(const std::string& codes, PhoneticAlphabet alphabet)
{
    return Convert(codes, alphabet, true);
}

} // namespace sonorith
