// Transcriptions as the program reads them back, code by code: what the
// generator writes from the dictionary, and what the checker finds wrong.
#include "PhoneticCodes.h"
#include "ToolRun.h"
#include "TranscriptionChecks.h"

#include <gtest/gtest.h>

using namespace sonorith;
using namespace sonorith::test;

namespace {

struct Written {
    const char* word;
    const char* phonemes; // with stress digits, as the lists use them
    std::vector<bool> openA;
    const char* ipa;
    const char* apa;
};

// The dictionary's sounds, one code each, read back by the program's walk as
// exactly those sounds.
TEST(FromPhonemes, WritesTheDictionarysSoundsSoThatTheyReadBack)
{
    const Written cases[] = {
        // a short i before a vowel is the long e: "I" + "EJ" would read as "IE" + "J"
        { "studio", "S T UW1 D IH0 OW2", {}, "studi:EJ", "st5d-8" },
        { "audio", "AA1 D IY0 OW2", {}, "Bdi:EJ", "Gd-8" },
        // "d" + "h" reads as one sound in the APA set: a syllable break parts
        // them, not a stress mark the IPA set lacks, also where the
        // dictionary gives the second part a stress the word does not write
        { "childhood", "CH AY1 L D HH UH2 D", {}, "tFaIldhJd", "ch1ld+hJd" },
        { "birdhouse", "B ER1 D HH AW0 S", {}, "bY:dhaJs", "bU|d+hous" },
        { "exhalation", "EH2 K S HH AH0 L EY1 SH AH0 N", {}, "ekshE\"leIFEn", ".ks+hE\"l(shEn" },
        // ... and "t" + "F" reads as the ch sound in the IPA set
        { "nutshell", "N AH1 T SH EH2 L", {}, "nQt+Fel", "n7tsh.l" },
        // the r begins the stressed syllable
        { "eradicate", "IH0 R AE1 D AH0 K EY2 T", {}, "I\"rAdE`keIt", "4\"r)dE`k(t" },
        { "career", "K ER0 IH1 R", {}, "kE\"rIE", "kE\"r6|" },
        { "overrun", "OW2 V ER0 R AH1 N", {}, "EJvE\"rQn", "8vE\"r7n" },
        // no syllable begins with t and l
        { "atlantic", "AH0 T L AE1 N T IH0 K", {}, "Et\"lAntIk", "Et\"l)nt4k" },
        // r-coloured vowels hold their r; before a vowel the r is a consonant
        { "car", "K AA1 R", {}, "kB:", "k,r" },
        { "near", "N IH1 R", {}, "nIE", "n6|" },
        { "very", "V EH1 R IY0", {}, "veri:", "v.r-" },
        { "story", "S T AO1 R IY0", {}, "stC:i:", "st9r-" },
        // the vowel of "law" without r is the short o of General American
        { "law", "L AO1", {}, "lB", "lG" },
        { "father", "F AA1 DH ER0", { true }, "fBTEr", "f,dhEr" },
        { "hot", "HH AA1 T", { false }, "hBt", "hGt" },
        // the open a told apart only when the counts agree
        { "father", "F AA1 DH ER0", { true, true }, "fBTEr", "fGdhEr" },
        // an h after the last vowel is no sound
        { "saleh", "S AA1 L EH0 HH", {}, "sBle", "sGl." },
        { "yeah", "Y AE1", {}, "yA", "y)" },
        { "into", "IH0 N T UW1", {}, "In\"tu", "4n\"t5" },
        { "necessary", "N EH1 S AH0 S EH2 R IY0", {}, "nesEseri:", "n.sEs.r-" },
        { "acetaminophen", "AH0 S IY2 T AH0 M IH1 N AH0 F AH0 N", {}, "E`si:tE\"mInEfEn", "E`s-tE\"m4nEfEn" },
    };
    for (const Written& c : cases) {
        const auto coded = PhoneticCodes::FromPhonemes(Phonemes(c.phonemes), c.openA);
        EXPECT_EQ(coded.ipa, c.ipa) << c.word;
        EXPECT_EQ(coded.apa, c.apa) << c.word;
        EXPECT_EQ(coded.unreadable, 0) << c.word;
        EXPECT_TRUE(SaysPronunciation(ReadBackKeys(coded.ipa, false), Phonemes(c.phonemes))) << c.word;
        EXPECT_TRUE(SaysPronunciation(ReadBackKeys(coded.apa, true), Phonemes(c.phonemes))) << c.word;
        EXPECT_TRUE(ShapeFaults(ReadBackKeys(coded.ipa, false)).empty()) << c.word;
    }
}

// A recording is said from the transcription itself: espeak-ng's phonemes of
// the sounds the codes read back as, the open a where the APA set writes it,
// and the written stress (the first vowel's where none is written).
TEST(SpeechText, SaysTheTranscriptionsSoundsAndStress)
{
    const struct {
        const char* ipa;
        const char* apa;
        const char* said;
    } cases[] = {
        { "wBk", "wGk", "[[w'0k]]" },           // the vowel of "walk" as written: the short o
        { "fBTEr", "f,dhEr", "[[f'A:D3]]" },    // the open a, and an r-coloured schwa
        { "I\"kwIpmEnt", "4\"kw4pmEnt", "[[Ikw'Ipm@nt]]" },
        { "haJshEJld", "hous+h8ld", "[[h'aUshoUld]]" }, // a break says nothing
        { "kE\"rIE", "kE\"r6|", "[[k@r'i@3]]" },
        { "E`si:tE\"mInEfEn", "E`s-tE\"m4nEfEn", "[[@s,i:t@m'In@f@n]]" },
        { "nevErlAnd", "n.vErl)nd", "[[n'Ev3land]]" },
        { "sBri:", "sGr-", "[[s'A:ri:]]" }, // its short o would be the vowel of "law" before the r
    };
    for (const auto& c : cases)
        EXPECT_EQ(PhoneticCodes::SpeechText(c.ipa, c.apa), c.said) << c.ipa;
    // a character that names no sound: no text to say
    EXPECT_EQ(PhoneticCodes::SpeechText("k@t", "k@t"), "");
}

struct Read {
    const char* transcription;
    bool apa;
    const char* dictionary;
    bool says;
    const char* fault; // "" for none
};

// The transcriptions a phonetician found wrong, and their mended forms.
TEST(TranscriptionChecks, FindWhatReadsBackWrong)
{
    const Read cases[] = {
        { "BdIEJ", false, "AA D IY OW", false, "" }, // the ear sound and the short oo
        { "Bdi:EJ", false, "AA D IY OW", true, "" },
        { "ch1ldhJd", true, "CH AY L D HH UH D", false, "" }, // t͟h
        { "ch1ld`hJd", true, "CH AY L D HH UH D", true, "" },
        { "yeh", false, "Y AE", false, "an h after its last vowel" },
        { "In\"tJ", false, "IH N T UW", false, "" }, // a vowel neither source gives
        { "kBmEr", false, "K OW M ER", false, "" },
        { "IEr\"EJd", false, "IH R OW D", true, "an r before the stress mark of the syllable it begins" },
        { "4r\"8d", true, "IH R OW D", true, "an r before the stress mark of the syllable it begins" },
        { "I\"rEJd", false, "IH R OW D", true, "" },
        { "E\"tlAntIk", false, "AH T L AE N T IH K", true, "a stressed syllable begun with t and l" },
        { "Et\"lAntIk", false, "AH T L AE N T IH K", true, "" },
        // the long u begins with its y: an r may end the syllable before it
        { "EJvEr\"ju:z", false, "OW V ER Y UW Z", true, "" },
        { "lC:", false, "L AO", true, "" },
        { "sBle", false, "S AA L EH HH", true, "" },
        // the dictionary's n before k said as ng reads back as its sounds
        { "sINkEpi:", false, "S IH N K AH P IY", true, "" },
        { "s4ngkEp-", true, "S IH N K AH P IY", true, "" },
        { "sINpi:", false, "S IH N P IY", false, "" },
        // an ending with the voice of the sound before it
        { "mAtz", false, "M AE T Z", true, "a z after a voiceless sound in one syllable" },
        { "mAts", false, "M AE T Z", true, "" },
        { "ekz\"gY:lfrend", false, "EH K Z G ER L F R EH N D", true, "a z after a voiceless sound in one syllable" },
        { "kAds", false, "K AE D S", true, "an s after a voiced sound at the word's end" },
        { "kAdz", false, "K AE D S", true, "" },
        { "mEk\"zi:l", false, "M AH K Z IY L", true, "" }, // mczeal: the z begins the next syllable
    };
    for (const Read& c : cases) {
        const auto keys = ReadBackKeys(c.transcription, c.apa);
        EXPECT_EQ(SaysPronunciation(keys, Phonemes(c.dictionary)), c.says) << c.transcription;
        const auto faults = ShapeFaults(keys);
        if (*c.fault) {
            EXPECT_EQ(faults, std::vector<std::string> { c.fault }) << c.transcription;
        } else {
            EXPECT_TRUE(faults.empty()) << c.transcription;
        }
    }
}

// The flap of a word spelled with t and no d, written as a d.
TEST(TranscriptionChecks, FindAFlapWrittenAsD)
{
    const struct {
        const char* word;
        const char* transcription;
        bool apa;
        bool flap;
    } cases[] = {
        { "thirty", "WY:di:", false, true },
        { "thirty", "thU|d-", true, true }, // the ur vowel holds its r
        { "thirty", "WY:ti:", false, false },
        { "ileto", "aI\"leIdEJ", false, true },
        { "lady", "leIdi:", false, false }, // spelled with a d
        { "w", "dQbElju:", false, false }, // a letter's name: no vowel before the d
    };
    for (const auto& c : cases)
        EXPECT_EQ(WritesFlapAsD(c.word, ReadBackKeys(c.transcription, c.apa)), c.flap) << c.transcription;
}

// An n left apart from the k or g after it, inside the foot of a stressed
// syllable, where it is said as ng.
TEST(TranscriptionChecks, FindAnNKeptApartInAStressedFoot)
{
    const struct {
        const char* transcription;
        bool apa;
        bool apart;
    } cases[] = {
        { "sInkEpi:", false, true }, // syncope: stressed first, no mark written
        { "s4nkEp-", true, true }, { "sINkEpi:", false, false },
        { "kEn\"kAnEn", false, false }, // concannon: the k begins the stressed syllable
        { "dVEJ\"venkEJ", false, false }, // the long o after it is no reduced vowel
        { "bI\"sAnkEn", false, true }, // besancon: stressed by its mark
        { "QnkE\"nektId", false, false }, // unconnected: the prefix is not stressed
        { "kBnkyEbaIn", false, true }, // concubine: a y between
        { "reInkEJt", false, false }, // raincoat
    };
    for (const auto& c : cases)
        EXPECT_EQ(WritesNasalApartInFoot(ReadBackKeys(c.transcription, c.apa)), c.apart) << c.transcription;
}

// The prefix un- or up- written as a schwa in a word stressed later.
TEST(TranscriptionChecks, FindAPrefixWrittenAsASchwa)
{
    const struct {
        const char* word;
        const char* transcription;
        bool apa;
        bool schwa;
    } cases[] = {
        { "unclear", "En\"klIE", false, true },
        { "unclear", "Qn\"klIE", false, false },
        { "unclear", "Enkl6|", true, false }, // no mark: the word is stressed first
        { "unable", "E\"neIbEl", false, true }, // the n begins the stressed syllable
        { "update", "Ep\"deIt", false, true },
        { "update", "Ep\"d(t", true, true },
        { "upon", "E\"pBn", false, false }, // the p begins the next syllable: no prefix
        { "uproot", "E\"prut", false, true }, // the p begins it too, but r follows: the prefix
        { "unconstitutional", "En`kBnstE\"tuFEnEl", false, true }, // a secondary stress after it
        { "until", "En\"tIl", false, true },
        { "unsubscribed", "EnsEb\"skraIbd", false, true }, // stressed two syllables later
        { "unadorn", "EnE\"dC:n", false, true }, // a schwa after the n
        { "another", "E\"nQTEr", false, false }, // no un- spelled
        { "unanimous", "yu\"nAnEmEs", false, false }, // begins with the y of the long u
    };
    for (const auto& c : cases)
        EXPECT_EQ(WritesPrefixAsSchwa(c.word, ReadBackKeys(c.transcription, c.apa)), c.schwa) << c.transcription;
}

// The primary stress mark before a final long e ("franchisee").
TEST(TranscriptionChecks, FindTheStressBeforeAFinalLongE)
{
    const struct {
        const char* transcription;
        bool apa;
        bool stressed;
    } cases[] = {
        { "frAn`tFaI\"zi:", false, true },
        { "fr)n`ch1\"z-", true, true },
        { "frAntFaIzi:", false, false }, // no mark: stressed on its first syllable
        { "ri:\"taI`ri:", false, false }, // a secondary mark before the -ee
        { "E\"tendi:", false, false }, // the primary a syllable too early
        { "kE\"mIt", false, false }, // no long e at the end
    };
    for (const auto& c : cases)
        EXPECT_EQ(StressesFinalLongE(c.transcription, c.apa), c.stressed) << c.transcription;
}

} // namespace
