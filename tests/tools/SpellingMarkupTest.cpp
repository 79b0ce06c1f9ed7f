// The aligner and the markup on words checked by hand. The phonemes are
// written here as a dictionary with stress would give them, so the tests do
// not depend on the installed dictionary.
#include "PhoneticCodes.h"
#include "SpellingAligner.h"
#include "ToolRun.h"
#include "WordMarker.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <sstream>

using sonorith::PhoneticCodes;
using sonorith::WordMarker;
using sonorith::test::Phonemes;

namespace {

WordMarker::Word Word(const std::string& word, const std::string& phonemes)
{
    return WordMarker::Analyse(word, Phonemes(phonemes));
}

struct SoundCase {
    const char* word;
    const char* phonemes;
    const char* key;
    const char* marked; // "" when the word must not be in the sound's list
};

class SoundMarkup : public testing::TestWithParam<SoundCase> { };

TEST_P(SoundMarkup, MarksTheLettersOfTheSound)
{
    const auto& c = GetParam();
    WordMarker marker; // nothing learnt: no spelling counts as an exception
    EXPECT_EQ(marker.MarkSound(Word(c.word, c.phonemes), c.key), c.marked) << c.word << " / " << c.key;
}

INSTANTIATE_TEST_SUITE_P(HandChecked, SoundMarkup,
    testing::Values(SoundCase { "ship", "SH IH1 P", "short_i_sound", "sh[i]p.wav" },
        SoundCase { "ship", "SH IH1 P", "consonant_sh_sound", "[sh]ip.wav" },
        SoundCase { "ship", "SH IH1 P", "long_e_sound", "" },
        SoundCase { "sheep", "SH IY1 P", "long_e_sound", "sh[ee]p.wav" },
        SoundCase { "sheep", "SH IY1 P", "consonant_p_sound", "shee[p].wav" },
        SoundCase { "laugh", "L AE1 F", "short_a_sound", "l[au]gh.wav" },
        SoundCase { "laugh", "L AE1 F", "consonant_f_sound", "lau[gh].wav" },
        // the k of "kn" is silent; the gh of "igh" spells the vowel with the i
        SoundCase { "knight", "N AY1 T", "long_i_sound", "{@k}n[igh]t.wav" },
        SoundCase { "knight", "N AY1 T", "consonant_n_sound", "[kn]i{@gh}t.wav" },
        SoundCase { "jumped", "JH AH1 M P T", "short_u_sound", "j[u]mped.wav" },
        SoundCase { "jumped", "JH AH1 M P T", "consonant_t_sound", "jump[ed].wav" },
        SoundCase { "boxes", "B AA1 K S AH0 Z", "short_o_sound", "b[o]xes.wav" },
        SoundCase { "boxes", "B AA1 K S AH0 Z", "consonant_k_sound", "bo[x]es.wav" },
        SoundCase { "boxes", "B AA1 K S AH0 Z", "schwa_sound", "box[e]s.wav" },
        // the vowel of "thought" without an r is taught in neither the or list nor the short o's
        SoundCase { "thought", "TH AO1 T", "or_sound", "" },
        SoundCase { "thought", "TH AO1 T", "short_o_sound", "" },
        SoundCase { "thought", "TH AO1 T", "consonant_th_sound", "[th]ou{@gh}t.wav" },
        // a silent "e" that makes the vowel long belongs to the pattern; others do not
        SoundCase { "cake", "K EY1 K", "long_a_sound", "c[a]k{e}.wav" },
        SoundCase { "cake", "K EY1 K", "consonant_k_sound", "[c]a[k]{@e}.wav" },
        // a vowel and the "r" closing its syllable are one sound, not a consonant "r"
        SoundCase { "car", "K AA1 R", "ar_sound", "c[ar].wav" }, SoundCase { "car", "K AA1 R", "consonant_r_sound", "" },
        SoundCase { "very", "V EH1 R IY0", "consonant_r_sound", "ve[r]y.wav" },
        SoundCase { "cute", "K Y UW1 T", "long_u_sound", "c[u]t{e}.wav" },
        SoundCase { "banana", "B AH0 N AE1 N AH0", "schwa_sound", "b[a]nan[a].wav" },
        // the r that begins the next syllable is no part of the schwa's letters
        SoundCase { "correct", "K ER0 EH1 K T", "schwa_sound", "c[o]rrect.wav" },
        SoundCase { "arrest", "ER0 EH1 S T", "schwa_sound", "[a]rrest.wav" },
        // one spelling, two sounds: the vowel's letters and the schwa's r
        SoundCase { "hours", "AW1 ER0 Z", "ow_sound", "{@h}[ou]rs.wav" },
        SoundCase { "hours", "AW1 ER0 Z", "schwa_sound", "{@h}ou[r]s.wav" }),
    [](const testing::TestParamInfo<SoundCase>& info) { return std::string(info.param.word) + "_" + info.param.key; });

struct GeneralCase {
    const char* word;
    const char* phonemes;
    const char* marked;
};

class GeneralMarkup : public testing::TestWithParam<GeneralCase> { };

// The general list shows silent letters as the silent-letter lists do, also
// where they stand in a letter group that sounds ("kn", "alk", "ould", "nge").
TEST_P(GeneralMarkup, MarksTheStressedVowelAndEverySilentLetter)
{
    const auto& c = GetParam();
    WordMarker marker;
    EXPECT_EQ(marker.MarkGeneral(Word(c.word, c.phonemes)), c.marked) << c.word;
}

INSTANTIATE_TEST_SUITE_P(TeacherFoundWords, GeneralMarkup,
    testing::Values(GeneralCase { "know", "N OW1", "{@k}n[ow].wav" },
        GeneralCase { "would", "W UH1 D", "w[ou]{@l}d.wav" },
        GeneralCase { "could", "K UH1 D", "c[ou]{@l}d.wav" },
        GeneralCase { "talk", "T AO1 K", "t[a]{@l}k.wav" },
        GeneralCase { "half", "HH AE1 F", "h[a]{@l}f.wav" },
        GeneralCase { "wrong", "R AO1 NG", "{@w}r[o]ng.wav" },
        GeneralCase { "change", "CH EY1 N JH", "ch[a]ng{@e}.wav" },
        GeneralCase { "damage", "D AE1 M AH0 JH", "d[a]mag{@e}.wav" },
        GeneralCase { "two", "T UW1", "t{@w}[o].wav" },
        // an "e" that softens the g and makes the vowel before it long is the long vowel's "e"
        GeneralCase { "page", "P EY1 JH", "p[a]g{e}.wav" },
        GeneralCase { "bridge", "B R IH1 JH", "br[i]{@d}g{@e}.wav" },
        // silent letters side by side are one silent group
        GeneralCase { "yacht", "Y AA1 T", "y[a]{@ch}t.wav" }),
    [](const testing::TestParamInfo<GeneralCase>& info) { return std::string(info.param.word); });

TEST(RuleMarkup, SilentLettersDoubleLettersAndVowelPairs)
{
    const auto knight = Word("knight", "N AY1 T");
    EXPECT_EQ(WordMarker::MarkSilent(knight, "k"), "{k}night.wav");
    EXPECT_EQ(WordMarker::MarkSilent(knight, "gh"), "kni{gh}t.wav");
    EXPECT_EQ(WordMarker::MarkSilent(knight, "e"), "");
    EXPECT_EQ(WordMarker::MarkSilent(Word("thought", "TH AO1 T"), "gh"), "thou{gh}t.wav");
    EXPECT_EQ(WordMarker::MarkSilent(Word("lamb", "L AE1 M"), "b"), "lam{b}.wav");
    EXPECT_EQ(WordMarker::MarkSilent(Word("tongue", "T AH1 NG"), "ue"), "tong{ue}.wav");
    EXPECT_EQ(WordMarker::MarkSilent(Word("tongue", "T AH1 NG"), "u"), "");
    EXPECT_EQ(WordMarker::MarkSilent(Word("honest", "AA1 N AH0 S T"), "h"), "{h}onest.wav");
    EXPECT_EQ(WordMarker::MarkSilent(Word("watch", "W AA1 CH"), "t"), "wa{t}ch.wav");
    // the "e" of a spoken -ED ending is not a silent "e"
    EXPECT_EQ(WordMarker::MarkSilent(Word("jumped", "JH AH1 M P T"), "e"), "");

    EXPECT_EQ(WordMarker::MarkDouble(Word("rabbit", "R AE1 B AH0 T"), "b"), "ra[bb]it.wav");
    EXPECT_EQ(WordMarker::MarkDouble(Word("ship", "SH IH1 P"), "p"), "");

    WordMarker marker;
    EXPECT_EQ(marker.MarkVowelPair(Word("sheep", "SH IY1 P"), "ee"), "sh[ee]p.wav");
    EXPECT_EQ(marker.MarkVowelPair(Word("laugh", "L AE1 F"), "au"), "l[au]gh.wav");
}

TEST(RuleMarkup, EndingsNeedTheStemAndTheirSound)
{
    std::vector<std::string> lists;
    const auto jump = Word("jump", "JH AH1 M P");
    EXPECT_EQ(WordMarker::MarkEnding(Word("jumped", "JH AH1 M P T"), &jump, lists), "jump[ed].wav");
    EXPECT_EQ(lists, std::vector<std::string>({ "t" }));
    const auto box = Word("box", "B AA1 K S");
    EXPECT_EQ(WordMarker::MarkEnding(Word("boxes", "B AA1 K S AH0 Z"), &box, lists), "box[es].wav");
    EXPECT_EQ(lists, std::vector<std::string>({ "en", "z" }));
    const auto want = Word("want", "W AA1 N T");
    EXPECT_EQ(WordMarker::MarkEnding(Word("wanted", "W AA1 N T AH0 D"), &want, lists), "want[ed].wav");
    EXPECT_EQ(lists, std::vector<std::string>({ "id" }));
    const auto cat = Word("cat", "K AE1 T");
    EXPECT_EQ(WordMarker::MarkEnding(Word("cats", "K AE1 T S"), &cat, lists), "cat[s].wav");
    EXPECT_EQ(lists, std::vector<std::string>({ "en", "s" }));
    // "bed" is no past tense of anything
    EXPECT_EQ(WordMarker::MarkEnding(Word("bed", "B EH1 D"), nullptr, lists), "");
    EXPECT_TRUE(lists.empty());
}

TEST(RuleMarkup, ARareSpellingOfASoundIsMarkedAsAnException)
{
    // GIVEN twenty words where "ai" is the long a, and "said"
    const std::pair<const char*, const char*> longA[] = { { "rain", "R EY1 N" }, { "main", "M EY1 N" },
        { "pain", "P EY1 N" }, { "gain", "G EY1 N" }, { "vain", "V EY1 N" }, { "chain", "CH EY1 N" },
        { "train", "T R EY1 N" }, { "brain", "B R EY1 N" }, { "drain", "D R EY1 N" }, { "plain", "P L EY1 N" },
        { "stain", "S T EY1 N" }, { "grain", "G R EY1 N" }, { "wait", "W EY1 T" }, { "bait", "B EY1 T" },
        { "tail", "T EY1 L" }, { "mail", "M EY1 L" }, { "nail", "N EY1 L" }, { "sail", "S EY1 L" },
        { "rail", "R EY1 L" }, { "fail", "F EY1 L" } };
    WordMarker marker;
    for (const auto& [word, phonemes] : longA)
        marker.Learn(Word(word, phonemes));
    const auto said = Word("said", "S EH1 D");
    marker.Learn(said);
    // THEN the rare reading gets round brackets, the usual one square brackets
    EXPECT_EQ(marker.MarkSound(said, "short_e_sound"), "s(ai)d.wav");
    EXPECT_EQ(marker.MarkSound(Word("rain", "R EY1 N"), "long_a_sound"), "r[ai]n.wav");
    EXPECT_EQ(marker.MarkVowelPair(said, "ai"), "s(ai)d.wav");
}

TEST(SpellingAligner, AlignsEveryWordEvenWithoutAKnownSpelling)
{
    // "colonel" has no regular spelling of its sounds; the fallbacks still cover it.
    const auto chunks = sonorith::SpellingAligner::Align("colonel", Phonemes("K ER1 N AH0 L"));
    std::string letters;
    std::size_t phonemes = 0;
    for (const auto& c : chunks) {
        letters += c.letters;
        phonemes += c.phonemes.size();
    }
    EXPECT_EQ(letters, "colonel");
    EXPECT_EQ(phonemes, 5u);
}

struct CodeCase {
    const char* ipa;
    const char* ipaCodes;
    const char* apaCodes;
};

class PhoneticCodeMapping : public testing::TestWithParam<CodeCase> { };

TEST_P(PhoneticCodeMapping, OneCodePerSoundAndNoStressMarkFirst)
{
    const auto& c = GetParam();
    const auto codes = PhoneticCodes::FromIpa(c.ipa);
    EXPECT_EQ(codes.ipa, c.ipaCodes) << c.ipa;
    EXPECT_EQ(codes.apa, c.apaCodes) << c.ipa;
    EXPECT_EQ(codes.unknown, 0);
}

INSTANTIATE_TEST_SUITE_P(EspeakIpa, PhoneticCodeMapping,
    testing::Values(CodeCase { "ʃˈɪp", "FIp", "sh4p" }, CodeCase { "ʃˈiːp", "Fi:p", "sh-p" },
        CodeCase { "lˈæf", "lAf", "l)f" }, CodeCase { "nˈaɪt", "naIt", "n1t" },
        CodeCase { "dʒˈʌmpt", "dVQmpt", "j7mpt" }, CodeCase { "bˈɑːksᵻz", "bBksIz", "bGks4z" },
        CodeCase { "θˈɔːt", "WBt", "thGt" }, CodeCase { "kˈɑːɹ", "kB:", "k,r" },
        CodeCase { "kjˈuːt", "kju:t", "ky5t" }, CodeCase { "hˈɛɹ", "heE", "h/|" },
        // the stress mark moves before the syllable ("bout"), never to the front
        CodeCase { "ɐbˈaʊt", "E\"baJt", "E\"bout" }, CodeCase { "ˈæpəl", "ApEl", ")pEl" },
        CodeCase { "ɪkstɹˈiːm", "Ik\"stri:m", "4k\"str-m" }),
    [](const testing::TestParamInfo<CodeCase>& info) { return "case" + std::to_string(info.index); });

// American IPA writes father's and hot's vowels alike; the APA set tells the
// open a (ä) from the short o (ŏ) by espeak-ng's mnemonics.
TEST(PhoneticCodes, TheOpenAOfFatherIsNotTheShortO)
{
    struct Case {
        const char* ipa;
        const char* mnemonics;
        const char* ipaCodes;
        const char* apaCodes;
    };
    const Case cases[] = {
        { "fˈɑːðɚ", "f'A:D3", "fBTEr", "f,dhEr" },
        { "kˈɑːm", "k'A:m", "kBm", "k,m" },
        { "dɹˈɑːmə", "dr'A:m@", "drBmE", "dr,mE" },
        { "hˈɑːt", "h'0t", "hBt", "hGt" },
        { "bˈɑːðɚ", "b'0D3", "bBTEr", "bGdhEr" },
        { "kˈɑːɹ", "k'A@", "kB:", "k,r" },
        // before an r the vowel stays as it was
        { "sˈɑːɹi", "s'A:ri", "sB:i:", "s,r-" },
        // a hot and a father vowel in one word keep their order
        { "hˈɑːtspˈɑː", "h'0tsp'A:", "hBt\"spB", "hGt\"sp," },
        // the two disagree on how many: nothing is changed
        { "fˈɑːðɚ", "f'D3", "fBTEr", "fGdhEr" },
    };
    for (const Case& c : cases) {
        const auto codes = PhoneticCodes::FromIpa(PhoneticCodes::MarkOpenA(c.ipa, c.mnemonics));
        EXPECT_EQ(codes.ipa, c.ipaCodes) << c.mnemonics;
        EXPECT_EQ(codes.apa, c.apaCodes) << c.mnemonics;
        EXPECT_EQ(codes.unknown, 0) << c.mnemonics;
    }
}

// Words a teacher found with an extra or doubled r: espeak-ng glides without
// an r ("idea") and writes an r-coloured vowel before the r of the next
// syllable ("around", "during"). Each keeps exactly the dictionary's r sounds.
struct RCase {
    const char* word;
    const char* ipa;
    const char* dictionary;
    const char* ipaCodes;
    const char* apaCodes;
};

class RSounds : public testing::TestWithParam<RCase> { };

TEST_P(RSounds, OneCodePerRTheWordSays)
{
    const auto& c = GetParam();
    const auto codes = PhoneticCodes::FromIpa(c.ipa);
    EXPECT_EQ(codes.ipa, c.ipaCodes);
    EXPECT_EQ(codes.apa, c.apaCodes);
    const std::size_t said = PhoneticCodes::RSounds(Phonemes(c.dictionary));
    EXPECT_EQ(PhoneticCodes::RSounds(codes.ipa, false), said) << codes.ipa;
    EXPECT_EQ(PhoneticCodes::RSounds(codes.apa, true), said) << codes.apa;
}

INSTANTIATE_TEST_SUITE_P(TeacherFoundWords, RSounds,
    testing::Values(RCase { "around", "ɚɹˈaʊnd", "ER AW N D", "E\"raJnd", "E\"round" },
        RCase { "really", "ɹˈiəli", "R IH L IY", "ri:Eli:", "r-El-" },
        RCase { "area", "ˈɛɹiə", "EH R IY AH", "eEi:E", "/|-E" },
        RCase { "idea", "aɪdˈiə", "AY D IY AH", "aI\"di:E", "1\"d-E" },
        RCase { "during", "dˈʊɹɹɪŋ", "D UH R IH NG", "dJrIN", "dJr4ng" },
        RCase { "million", "mˈɪliən", "M IH L Y AH N", "mIli:En", "m4l-En" },
        RCase { "experience", "ɛkspˈiəɹɪəns", "IH K S P IH R IY AH N S", "ek\"spIEi:Ens", ".k\"sp6|-Ens" },
        RCase { "originally", "ɚɹˈɪdʒɪnəli", "ER IH JH AH N AH L IY", "E\"rIdVInEli:", "E\"r4j4nEl-" },
        RCase { "salaries", "sˈælɚɹiz", "S AE L ER IY Z", "sAlEri:z", "s)lEr-z" },
        RCase { "arrest", "ɚɹˈɛst", "ER EH S T", "E\"rest", "E\"r.st" },
        RCase { "ideal", "aɪdˈiəl", "AY D IY L", "aI\"di:El", "1\"d-El" },
        // an r-coloured vowel's code holds its r where no r follows
        RCase { "career", "kɚɹˈɪɹ", "K ER IH R", "kE\"rIE", "kE\"r6|" },
        RCase { "hurry", "hˈɜːɹi", "HH ER IY", "hY:i:", "hU|-" },
        RCase { "fire", "fˈaɪɚ", "F AY ER", "faIEr", "f1Er" }),
    [](const testing::TestParamInfo<RCase>& info) { return std::string(info.param.word); });

TEST(PhoneticCodes, StressComesFromEspeakWhenTheDictionaryHasNone)
{
    EXPECT_EQ(PhoneticCodes::WithStress(Phonemes("AH B AW T"), "ɐbˈaʊt"), Phonemes("AH0 B AW1 T"));
    EXPECT_EQ(PhoneticCodes::WithStress(Phonemes("K AH P"), "kˈʌp"), Phonemes("K AH1 P"));
    // a word espeak-ng says without stress still gets its stressed vowel
    EXPECT_EQ(PhoneticCodes::WithStress(Phonemes("AH N D"), "ænd"), Phonemes("AH1 N D"));
}

} // namespace
