// Stress in the word lists and the transcriptions: which vowel a word stresses,
// which letters the lists mark for it, and which words the short u list takes.
#include "CmuDictionary.h"
#include "EspeakVoice.h"
#include "PhoneticCodes.h"
#include "ToolRun.h"
#include "WordMarker.h"

#include <QTemporaryDir>
#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <initializer_list>

using namespace sonorith;
using sonorith::test::Phonemes;

namespace {

// Lines in the lexicon's own form, weak forms listed first where they have one.
const char* const kLexicon = R"(MNCL
("a" dt (((ax) 0)))
("a" n (((ey) 1)))
("and" nil (((ax n d) 0)))
("and" nil (((ae n d) 1)))
("the" nil (((dh ax) 0)))
("present" n (((p r eh) 1) ((z ax n t) 0)))
("present" v (((p r iy) 0) ((z eh n t) 1)))
("holiday" nil (((hh aa) 1) ((l ax) 0) ((d ey) 1)))
("live" j (((l ay v) 1)))
("live" v (((l ih v) 1)))
("broken" nil (((b r ow) 1) ((k ax n
)";

// The lexicon above, written into the test's folder.
StressLexicon FixtureLexicon(const QTemporaryDir& dir)
{
    const std::string path = dir.path().toStdString() + "/lexicon";
    std::ofstream(path) << kLexicon;
    return StressLexicon(path);
}

TEST(StressLexicon, TakesTheStrongFormOfAWordSaidAlone)
{
    QTemporaryDir dir;
    const StressLexicon lexicon = FixtureLexicon(dir);
    const struct {
        const char* word;
        const char* spoken; // espeak-ng's IPA
        const char* citation;
    } cases[] = {
        { "and", "ˈænd", "AE1 N D" }, // the full vowel, not the weak "ax n d"
        { "and", "ænd", "AE1 N D" }, // none agrees: the fewest reduced vowels
        { "a", "ˈeɪ", "EY1" }, // the letter's name, not the schwa
        { "the", "ðə", "DH AH1" }, // no strong form listed: the schwa said stressed
        { "present", "pɹˈɛzənt", "P R EH1 Z AH0 N T" }, // the noun, as espeak-ng stresses it
        { "present", "pɹɪzˈɛnt", "P R IY0 Z EH1 N T" }, // the verb
        { "holiday", "hˈɑːlɪdˌeɪ", "HH AA1 L AH0 D EY1" }, // every stressed vowel "1", reduced ones AH0
        { "broken", "", "" }, // a line that does not read is no pronunciation
        { "zebra", "", "" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(lexicon.Citation(c.word, c.spoken), Phonemes(c.citation)) << c.word << " " << c.spoken;
}

// A heteronym's reading named by the word lists' suffix is the lexicon's
// form for that part of speech, whatever espeak-ng would say.
TEST(StressLexicon, AReadingIsTheFormOfItsPartOfSpeech)
{
    QTemporaryDir dir;
    const StressLexicon lexicon = FixtureLexicon(dir);
    const struct {
        const char* word;
        const char* suffix;
        const char* reading;
    } cases[] = {
        { "live", "v", "L IH1 V" },
        { "live", "adj", "L AY1 V" },
        { "present", "n", "P R EH1 Z AH0 N T" },
        { "present", "v", "P R IY0 Z EH1 N T" },
        { "live", "n", "" },     // no noun
        { "read", "past", "" },  // a suffix that names no part of speech
        { "zebra", "n", "" },    // a word the lexicon lacks
    };
    for (const auto& c : cases)
        EXPECT_EQ(lexicon.Reading(c.word, c.suffix), Phonemes(c.reading)) << c.word << "+" << c.suffix;
}

TEST(StressLexicon, AMissingLexiconNamesItsPackage)
{
    try {
        StressLexicon lexicon("/no/such/lexicon");
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("festlex-cmu"), std::string::npos) << e.what();
    }
}

TEST(PhoneticCodes, OnePrimaryStressAmongTheLexiconsStressedVowels)
{
    const struct {
        const char* word;
        const char* lexicon;
        const char* espeak;
        const char* expected;
    } cases[] = {
        // espeak-ng's primary on a vowel the lexicon stresses
        { "anyone", "EH1 N IY0 W AH1 N", "ˈɛnɪwˌʌn", "EH1 N IY0 W AH2 N" },
        { "understand", "AH1 N D ER0 S T AE1 N D", "ˌʌndɚstˈænd", "AH2 N D ER0 S T AE1 N D" },
        // of two primaries, the later
        { "congratulations", "K AH0 N G R AE1 CH AH0 L EY1 SH AH0 N Z", "kəŋɡɹˈætʃʊlˈeɪʃənz",
            "K AH0 N G R AE2 CH AH0 L EY1 SH AH0 N Z" },
        // the numbers in -teen, as cited
        { "seventeen", "S EH1 V AH0 N T IY1 N", "sˈɛvəntˌiːn", "S EH2 V AH0 N T IY1 N" },
        // the vowels do not match one for one: the first stressed vowel
        { "especially", "IH0 S P EH1 SH L IY0", "ɪspˈɛʃəli", "IH0 S P EH1 SH L IY0" },
        { "holiday", "HH AA1 L AH0 D EY1", "hˈɑːlɪdˌeɪ", "HH AA1 L AH0 D EY2" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(
            PhoneticCodes::WithPrimaryStress(c.word, Phonemes(c.lexicon), c.espeak), Phonemes(c.expected))
            << c.word;
}

// Transcriptions of words the lexicon lacks keep espeak-ng's marks: one
// primary, and no secondary mark where the primary cannot be written.
TEST(PhoneticCodes, EspeakStressReadsAsTheWordsStress)
{
    const struct {
        const char* ipa;
        const char* codes;
    } cases[] = {
        { "ˈɛnɪwˌʌn", "enIwQn" }, // the primary stands first, so no mark at all
        { "hˈɑːlɪdˌeɪ", "hBlIdeI" },
        { "kəŋɡɹˈætʃʊlˈeɪʃənz", "kEN`grAtFJ\"leIFEnz" }, // of two primaries, the later
        { "ˌʌndɚstˈænd", "QndEr\"stAnd" }, // a mark never stands first
        { "vˌɑːləntˈɪɹ", "vBlEn\"tIE" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(PhoneticCodes::FromIpa(c.ipa).ipa, c.codes) << c.ipa;
}

// The fallback for words the lexicon lacks: an unstressed vowel stays
// unstressed whatever espeak-ng calls it, so a dictionary AH is a schwa.
TEST(PhoneticCodes, AVowelEspeakSaysUnstressedIsUnstressed)
{
    EXPECT_EQ(PhoneticCodes::WithStress(Phonemes("M AA R K AH T IH NG"), "mˈɑːɹkɪɾɪŋ"),
        Phonemes("M AA1 R K AH0 T IH0 NG"));
    EXPECT_EQ(PhoneticCodes::WithStress(Phonemes("K AE P T AH N"), "kˈæptɪn"), Phonemes("K AE1 P T AH0 N"));
    // counted differently, the stress stays at espeak-ng's place, not on the first vowel
    EXPECT_EQ(PhoneticCodes::WithStress(Phonemes("AH S P EH SH L IY"), "ɪspˈɛʃəli"),
        Phonemes("AH0 S P EH1 SH L IY0"));
    EXPECT_EQ(PhoneticCodes::WithStress(Phonemes("B IH G IH N"), "bɪɡˈɪnə"), Phonemes("B IH0 G IH1 N"));
}

// A possessive says its word and the ending that follows its last sound.
TEST(StressLexicon, APossessiveIsItsWordWithTheEnding)
{
    const struct {
        const char* word;
        const char* possessive;
    } cases[] = {
        { "AE1 M AH0 K OW2", "AE1 M AH0 K OW2 Z" },      // a vowel: z
        { "AH0 M EH1 R AH0 T EH2 K", "AH0 M EH1 R AH0 T EH2 K S" }, // voiceless: s
        { "AH0 D IY1 D AH0 S", "AH0 D IY1 D AH0 S IH0 Z" },   // hissing: ɪz
        { "JH AO1 R JH", "JH AO1 R JH IH0 Z" },
        { "D AO1 G", "D AO1 G Z" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(StressLexicon::Possessive(Phonemes(c.word)), Phonemes(c.possessive)) << c.word;
}

// The installed sources as the generator uses them: a word's IPA codes.
struct GeneratorSources {
    CmuDictionary dictionary { CmuDictionary::DefaultPath() };
    StressLexicon lexicon { StressLexicon::DefaultPath() };
    EspeakVoice voice { std::string() };

    std::string Ipa(const std::string& word)
    {
        const auto stressed
            = lexicon.StressedAsItsWord(word, dictionary, [this](const std::string& w) { return voice.Ipa(w); });
        return PhoneticCodes::FromPhonemes(
            stressed, PhoneticCodes::OpenAFlags(voice.Mnemonics(word)), dictionary.PartBreaks(word, stressed))
            .ipa;
    }

    struct Case {
        const char* word;
        const char* ipaCodes;
    };
    void ExpectIpa(std::initializer_list<Case> cases)
    {
        for (const Case& c : cases)
            EXPECT_EQ(Ipa(c.word), c.ipaCodes) << c.word;
    }
};

// Where a word's parts meet: a stress mark takes no consonant of an earlier
// part, whether a hyphen, a particle or nothing shows where the part ends;
// a word that only looks like a particle and a word keeps its syllables; a
// word keeps one primary stress.
TEST(PhoneticCodes, AStressMarkKeepsEachPartsConsonants)
{
    GeneratorSources().ExpectIpa({
        { "turn-out", "tY:n\"aJt" }, // not tɝˈnaʊt
        { "cover-up", "kQvEr\"Qp" }, // an r that ends its part stays
        { "cease-fire", "si:s\"faIEr" }, // s and f apart although sf may begin a syllable
        { "outweigh", "aJt\"weI" },
        { "upright", "Qp\"raIt" },
        { "mismanage", "mIs\"mAnIdV" }, // the rest's vowel weakened (-ɪdʒ for the dictionary's -ədʒ)
        { "mistake", "mI\"steIk" }, // no mis- + take
        { "upon", "E\"pBn" }, // the rest begins with a vowel: p begins its syllable
        { "christina", "krI\"sti:nE" }, // no compound of chris + tina
        { "homosexuality", "hEJmEJ`sekFu\"AlEti:" }, // one primary, the last
        { "ha-ha-ha", "hB`hB\"hB" },
    });
}

// An initialism is stressed on its last letter; "w" carries three vowels;
// a word that is no initialism keeps its own stress.
TEST(PhoneticCodes, AWordSaidAsItsLettersIsStressedOnTheLast)
{
    GeneratorSources().ExpectIpa({
        { "epa", "i:`pi:\"eI" }, // not iːpiːeɪ, stressed first
        { "iq", "aI\"kju:" },
        { "bmw", "bi:`em\"dQbElju:" },
        { "ups", "Qps" },
    });
}

// A "tch" says one ch; a t that ends the first of two words stays.
TEST(PhoneticCodes, ATchSaysOneSoundUnlessTwoWordsMeetThere)
{
    GeneratorSources().ExpectIpa({
        { "blotch", "blBtF" }, // not blɑttʃ
        { "bettcher", "betFEr" },
        { "shortchange", "FC:ttFeIndV" }, // short + change
        { "chitchat", "tFIttFAt" },
    });
}

TEST(PhoneticCodes, ASurnameSaysWhatItsSpellingSaysInItsLanguage)
{
    GeneratorSources().ExpectIpa({
        // no schwa between a consonant and the l of -ler
        { "guettler", "getlEr" },
        { "fiddler", "fIdlEr" },
        { "wranglers", "rANglErz" },
        // a final -ke after a consonant is said; English names and -yke keep it silent
        { "ziemke", "zi:mki:" },
        { "zaske", "zAski:" }, // its a short once the e is said
        { "bohlke", "bEJlki:" }, // "oh" stays long
        { "fiske", "fIsk" },
        { "dyke", "daIk" },
        // -gren, -ston, -leton unstressed end in a schwa
        { "lundgren", "lQndgrEn" },
        { "keniston", "kenIstEn" },
        { "hambleton", "hAmbEltEn" },
        // an Italian name's gn is ny; an English or Latin gn stays g + n
        { "castagno", "kB\"stBnyEJ" },
        { "signorelli", "si:nyB\"reli:" },
        { "magna", "mAgnE" },
        // a Spanish name's qu is k; Latin and Italian qu stay kw
        { "quintero", "ki:n\"terEJ" },
        { "enriquez", "In\"ri:kez" },
        { "equitas", "ekwEtEs" },
        { "aquila", "AkwElE" },
    });
}

TEST(PhoneticCodes, ARomanceNameTheLexiconLacksIsStressedOnItsLongPenult)
{
    GeneratorSources().ExpectIpa({
        { "geraldi", "dVe\"rAldi:" },
        { "talladega", "tAlE\"deIgE" },
        { "pichardo", "pI\"tFB:dEJ" }, // no secondary left on the final o
        { "khadafi", "kE\"dBfi:" },    // the unstressed first a a schwa
        // the lexicon stresses the penult too; the synthesizer chose the first
        { "anaconda", "AnE\"kBndE" },
        { "tuscaloosa", "tQskE\"lusE" }, // the lexicon's stressed first vowel kept
        { "hitherto", "hITY:tu" },        // its final o says another vowel
        { "tallulah", "tA\"lulE" },          // a final "ah" is a final a
        // a short or reduced penult, a compound, a -boro place, a word the lexicon has
        { "fatima", "fAtImE" },
        { "swastika", "swBstIkE" },
        { "telephoto", "telEfEJtEJ" },
        { "asheboro", "AFbC:EJ" },
        { "portico", "pC:tEkEJ" },
    });
}

TEST(PhoneticCodes, AFrenchNameIsStressedOnItsEnding)
{
    GeneratorSources().ExpectIpa({
        { "morissette", "mC:I\"set" },
        { "lajeunesse", "lAyCI\"nes" },
        { "brodeur", "brB\"dY:" }, // the ending's r vowel stressed
        { "courtois", "kC:\"twB" },
        // an English word whose ending is reduced keeps its stress
        { "palette", "pAlEt" },
        { "etiquette", "etEkEt" },
    });
}

TEST(PhoneticCodes, AFirstSchwaBeforeAFullVowelIsNotStressed)
{
    GeneratorSources().ExpectIpa({
        { "samoan", "sE\"mEJEn" }, // the synthesizer stressed the schwa as a short u
        { "celeb", "sE\"leb" },
        { "gagarin", "gE\"gArEn" },
        { "aquarist", "E\"kwerIst" }, // no secondary left after the new primary
        { "honeymoons", "hQni:munz" }, // spelled o: a short u
        { "jabril", "dVQbrIl" }, // a short i second: left
        { "kachigian", "kQFIgi:En" },
    });
}

TEST(PhoneticCodes, TheEndingsNessAndLessSayASchwa)
{
    GeneratorSources().ExpectIpa({
        { "carefulness", "keEfElnEs" },
        { "flavorless", "fleIvErlEs" },
        { "payless", "peIlEs" }, // also where the lexicon gives the e a secondary stress
        { "nevertheless", "nevErTE\"les" }, // stressed: its full e kept
        { "bless", "bles" }, // the word itself
    });
}

TEST(PhoneticCodes, AnUnstressedUBeforeLOrMAfterTheStressIsASchwa)
{
    GeneratorSources().ExpectIpa({
        { "document", "dBkyEment" },
        { "immaculate", "I\"mAkyElIt" },
        { "ocular", "BkyElEr" },
        { "perfuming", "pEr\"fju:mIN" }, // its base "perfume" keeps the long u (and gives its stress)
        { "vacuuming", "vAkju:mIN" }, // spelled uu
        { "superhuman", "supErhju:mEn" }, // after an h
    });
}

// A compound, or a word built like one, that the lexicon stresses on both
// parts takes the primary on its first part (they were stressed on the
// second); particles, prefixes of verbs and adjectives, second parts that
// carry the stress and endings that draw it keep the later primary.
TEST(PhoneticCodes, ACompoundStressedOnBothPartsTakesItsFirstPartsStress)
{
    GeneratorSources().ExpectIpa({
        { "photofinishing", "fEJtEJfInIFIN" }, // a combining form and a word
        { "supercomputer", "supErkEmpju:tEr" },
        { "hypermarket", "haIpErmB:kIt" },
        { "equifax", "ekwIfAks" },
        { "kindergartner", "kIndErgB:tnEr" }, // a first part the word says with weakened vowels
        { "firepower", "faIrpaJEr" },         // two words
        { "asbury", "Azberi:" },              // a place-name ending after any first part
        { "inwood", "InwJd" },
        { "electroshock", "I\"lek`trEJ`FBk" }, // the first part's own stress, not its first vowel
        // the later primary stays
        { "overlooks", "EJvEr\"lJks" },    // a particle
        { "nonfarm", "nBn\"fB:m" },        // a prefix of adjectives
        { "replace", "ri:\"pleIs" },       // a short first part that begins as a Latin verb does
        { "fitzpatrick", "fIt\"spAtrIk" }, // a patronymic's name carries the stress
        { "farwest", "fB:\"west" },         // as "far west" is said
        { "notwithstanding", "nBtwIW\"stAndIN" },
        { "oneself", "wQn\"self" },        // second parts that carry the stress
        { "nineteen", "naIn\"ti:n" },
        { "farewell", "feE\"wel" },
        { "biochemistry", "baIEJ\"kemEstri:" }, // endings that draw it or make an adjective or participle
        { "ultramodern", "QltrE\"mBdErn" },
        { "handwritten", "hAn\"drItEn" },
        // a combining form before a word stressed on its first syllable,
        // whether the lexicon stresses the word on its second part, on both
        // or lacks it (they were stressed on the second part)
        { "teleconference", "telEkBnfrEns" },
        { "superstation", "supErsteIFEn" },
        { "semitrailer", "semi:treIlEr" },
        { "biohazard", "baIEJhAzErd" },
        { "microclimate", "maIkrEJklaImEt" },
        { "hyperdrive", "haIpErdraIv" }, // a word of one syllable: its letters make no ending
        { "biopic", "baIEJpIk" },
        { "radioman", "reIdi:EJmAn" },
        { "autobahn", "BtEJbBn" },         // the second part's vowel said otherwise than alone
        { "coneflower", "kEJnflaJEr" },    // a word in silent e, no prefix con-
        // ... but not before a word stressed later, nor in an adjective
        { "semiconductor", "semi:kEn\"dQktEr" },
        { "supersonic", "supEr\"sBnIk" },
        { "melodramatic", "melEdrE\"mAtIk" },
        { "biospherian", "baIEJ\"sfIri:En" },
        { "improve", "Im\"pruv" },
        // single words the rule cannot tell, from the reviewed table
        { "improv", "ImprBv" },
        { "melodrama", "melEdrBmE" },
        { "ultraviolet", "QltrE\"vaIElIt" },
    });
}

// A word's forms take its stress on the sounds they share, their endings
// unstressed, and so do the forms of a stem the dictionary lacks
// ("supercomput-"); a heteronym's forms keep the stress of their reading.
TEST(PhoneticCodes, AWordAndItsFormsAreStressedAlike)
{
    GeneratorSources().ExpectIpa({
        { "teleconference", "telEkBnfrEns" },
        { "teleconferencing", "telEkBnfrEnsIN" }, // it was telEkBnfrEnsIN beside telE"kBnfrEns
        { "retrofit", "retrEJfIt" },
        { "retrofitted", "retrEJfItId" },         // a doubled consonant
        { "kindergartner", "kIndErgB:tnEr" },
        { "kindergartners", "kIndErgB:tnErz" },
        { "retrovirus", "retrEJvaIrEs" },
        { "retroviruses", "retrEJvaIrEsIz" },
        { "supercomputer", "supErkEmpju:tEr" },
        { "supercomputing", "supErkEmpju:tIN" }, // the first form of its stem decides
        { "carryforward", "keri:\"fC:wErd" },
        { "carryforwards", "keri:\"fC:wErdz" },
        { "autobot", "BtEbBt" },
        { "autobots", "BtEbBts" },
        { "increase", "Inkri:s" },                // the noun ...
        { "increased", "In\"kri:st" },           // ... and the verb's past
    });
}

TEST(CmuDictionary, AFormIsDecidedByTheWordItIsAFormOf)
{
    const CmuDictionary dictionary(CmuDictionary::DefaultPath());
    const struct {
        const char* word;
        const char* decider;
    } cases[] = {
        { "kindergartners", "kindergartner" },  // plural
        { "teleconference's", "teleconference" }, // possessive
        { "retrofitted", "retrofit" },          // -ed after a doubled consonant
        { "teleconferencing", "teleconference" }, // -ing after a silent e
        { "computer", "compute" },              // -er
        { "carries", "carry" },                 // -ies
        { "stampeded", "stampede" },            // no "stamped" + "ed"
        { "engineer", "engineer" },             // -eer is no -er
        { "supercomputing", "supercomputer" },  // no "supercompute": the first form of its stem
        { "supercomputer", "supercomputer" },
        { "retrofit", "retrofit" },             // the word itself
        { "status", "status" },                 // no plural
    };
    for (const auto& c : cases)
        EXPECT_EQ(dictionary.DecidingForm(c.word), c.decider) << c.word;
}

// Classes of slips mended by rule: a French "-oir" says wɑr; English says no
// y between sh and a vowel (Chinese names in "xi" keep the sound they stand
// for); the prefix trans- says the a of "cat". Words already right stay.
TEST(PhoneticCodes, FrenchOirShBeforeAVowelAndTransSayTheirUsualSounds)
{
    GeneratorSources().ExpectIpa({
        { "noir", "nwB:" },       // it was nCIr
        { "boudoir", "budwB:" },  // it was budCIr
        { "pointenoire", "pCIntEnwB:" },
        { "memoir", "memwB:" },
        { "choir", "kwaIEr" },    // no French ending
        { "moir", "mCIEr" },      // the Scottish surname, from the reviewed table
        { "armoire", "B:m\"wB:" }, // the dictionary's lost r, from the reviewed table
        { "ossetia", "B\"si:FE" }, // it was B"si:FyE
        { "appreciative", "E\"pri:FE`tIv" },
        { "transsexual", "trAn\"sekFuEl" },
        { "sociopath", "sEJFi:EJpAW" }, // before a full vowel the i is said
        { "chengxiang", "tFeNFyBN" },
        { "transchannel", "trAns\"tFAnEl" }, // it was trQns"tFAnEl
        { "cheung", "tFuN" },     // nor between ch and a vowel (it was tFju:N)
        { "minchew", "mIntFu" },
        { "churchyard", "tFY:tFyB:d" }, // a y the spelling writes begins its part
        { "mauve", "mEJv" }, // the reviewed table: the o of "go", as the "au" tip teaches
    });
}

// The words a teacher found wrong, through the installed lexicon and
// espeak-ng as the generator uses them: the transcription's stress marks,
// the letters the word lists mark, and whether the short u list takes it.
struct TeacherFoundWord {
    const char* word;
    const char* ipaCodes;
    const char* marked;
    bool shortU;
};

class TeacherFoundWords : public testing::TestWithParam<TeacherFoundWord> {
protected:
    static void SetUpTestSuite()
    {
        s_dictionary = new CmuDictionary(CmuDictionary::DefaultPath());
        s_lexicon = new StressLexicon(StressLexicon::DefaultPath());
        s_voice = new EspeakVoice(std::string());
    }
    static void TearDownTestSuite()
    {
        delete s_voice;
        delete s_lexicon;
        delete s_dictionary;
    }
    static CmuDictionary* s_dictionary;
    static StressLexicon* s_lexicon;
    static EspeakVoice* s_voice;
};

CmuDictionary* TeacherFoundWords::s_dictionary = nullptr;
StressLexicon* TeacherFoundWords::s_lexicon = nullptr;
EspeakVoice* TeacherFoundWords::s_voice = nullptr;

TEST_P(TeacherFoundWords, StressTheVowelATeacherStresses)
{
    const auto& c = GetParam();
    const std::string spoken = s_voice->Ipa(c.word);
    const auto stressed
        = s_lexicon->StressedAsItsWord(c.word, *s_dictionary, [](const std::string& w) { return s_voice->Ipa(w); });
    const auto word = WordMarker::Analyse(c.word, stressed);
    const WordMarker marker;
    EXPECT_EQ(PhoneticCodes::FromPhonemes(stressed, PhoneticCodes::OpenAFlags(s_voice->Mnemonics(c.word)),
                  s_dictionary->PartBreaks(c.word, stressed))
                  .ipa,
        c.ipaCodes)
        << spoken;
    // the stressed group only; the silent letters' own markup aside
    std::string marked = marker.MarkGeneral(word);
    marked.erase(std::remove_if(marked.begin(), marked.end(),
                     [](char ch) { return ch == '{' || ch == '}' || ch == '@'; }),
        marked.end());
    EXPECT_EQ(marked, c.marked);
    EXPECT_EQ(!marker.MarkSound(word, "short_u_sound").empty(), c.shortU);
}

INSTANTIATE_TEST_SUITE_P(Reviewed, TeacherFoundWords,
    testing::Values(TeacherFoundWord { "marketing", "mB:kEtIN", "m[ar]keting.wav", false },
        TeacherFoundWord { "basis", "beIsEs", "b[a]sis.wav", false },
        TeacherFoundWord { "captain", "kAptEn", "c[a]ptain.wav", false },
        TeacherFoundWord { "easily", "i:zEli:", "[ea]sily.wav", false },
        TeacherFoundWord { "citizens", "sItEzEnz", "c[i]tizens.wav", false },
        TeacherFoundWord { "managed", "mAnEdVd", "m[a]naged.wav", false },
        TeacherFoundWord { "usual", "ju:VuEl", "[u]sual.wav", false },
        TeacherFoundWord { "and", "And", "[a]nd.wav", false },
        TeacherFoundWord { "equipment", "I\"kwIpmEnt", "equ[i]pment.wav", false },
        TeacherFoundWord { "release", "ri:\"li:s", "rel[ea]se.wav", false },
        TeacherFoundWord { "begin", "bI\"gIn", "beg[i]n.wav", false },
        TeacherFoundWord { "especially", "I\"speFli:", "esp[e]cially.wav", false },
        TeacherFoundWord { "experience", "Ik\"spIri:Ens", "exp[e]rience.wav", false },
        // stressed first, with a secondary stress later: no lone secondary mark
        TeacherFoundWord { "anyone", "eni:wQn", "[a]nyone.wav", true },
        TeacherFoundWord { "benefit", "benEfIt", "b[e]nefit.wav", false },
        TeacherFoundWord { "holiday", "hBlEdeI", "h[o]liday.wav", false },
        TeacherFoundWord { "congratulations", "kEn`grAtFE\"leIFEnz", "congratul[a]tions.wav", false },
        TeacherFoundWord { "seventeen", "sevEn\"ti:n", "sevent[ee]n.wav", false },
        TeacherFoundWord { "cup", "kQp", "c[u]p.wav", true },
        // a weak form said alone: its strong form
        TeacherFoundWord { "the", "TQ", "th[e].wav", true },
        // of two stressed vowels espeak-ng does not choose between, the later
        // before the last syllable, but never an "-ary" ending's
        TeacherFoundWord { "acetaminophen", "E`si:tE\"mInEfEn", "acetam[i]nophen.wav", false },
        TeacherFoundWord { "secretary", "sekrEteri:", "s[e]cretary.wav", false },
        // a word the lexicon lacks: "-ee" takes the stress
        TeacherFoundWord { "inductee", "In`dQk\"ti:", "induct[ee].wav", true },
        // the dictionary's own segments, not the synthesizer's
        TeacherFoundWord { "yeah", "yA", "ye[a]h.wav", false },
        TeacherFoundWord { "comber", "kEJmEr", "c[o]mber.wav", false },
        // an AH under espeak-ng's secondary stress is no short u
        TeacherFoundWord { "pokemon", "pEJkeImEn", "p[o]kemon.wav", false },
        // of two forms as strong, the one espeak-ng says: the verb, not the golf stroke
        TeacherFoundWord { "putting", "pJtIN", "p[u]tting.wav", false },
        // the older lexicon a sound or more away from what is said: the
        // pronouncing dictionary's corrected form (it was lIvElIhJdz,
        // weltF with a ch, WreFhEJldz with an h, lByEr)
        TeacherFoundWord { "livelihoods", "laIvli:hJdz", "l[i]velihoods.wav", false },
        TeacherFoundWord { "welsh", "welF", "w[e]lsh.wav", false },
        TeacherFoundWord { "thresholds", "WreFEJldz", "thr[e]sholds.wav", false },
        TeacherFoundWord { "lawyer", "lCIEr", "l[aw]yer.wav", false },
        // ... with espeak-ng's stress, unless espeak-ng says the stressed vowel
        // as another (ˈmækfɚsən, ˈiːlənɚ): then the lexicon's stress, but
        // never on the dictionary's schwa (it was nʊrɑˈpʌθiː)
        TeacherFoundWord { "macpherson", "mEk\"fY:sEn", "macph[er]son.wav", false },
        TeacherFoundWord { "eleanor", "elEnEr", "[e]leanor.wav", false },
        TeacherFoundWord { "neuropathy", "nJ\"rBpEWi:", "neur[o]pathy.wav", false },
        // ... but never its weak form, however near to what espeak-ng says
        TeacherFoundWord { "than", "TAn", "th[a]n.wav", false },
        TeacherFoundWord { "was", "wBz", "w[a]s.wav", false },
        // ... nor a form whose stress espeak-ng puts on a vowel it keeps full
        // (they were ledVIt, At"leIsIz, trAvErs)
        TeacherFoundWord { "legit", "lE\"dVIt", "leg[i]t.wav", false },
        TeacherFoundWord { "atlases", "AtlEsIz", "[a]tlases.wav", false },
        TeacherFoundWord { "traverse", "trE\"vY:s", "trav[er]se.wav", false },
        // n before k or g in the stressed syllable's foot is the ng sound (they
        // were sInkEpi:, drInkEbEl), but a prefix under a secondary stress and a
        // compound's second part keep their n
        TeacherFoundWord { "syncope", "sINkEpi:", "s[y]ncope.wav", false },
        TeacherFoundWord { "drinkable", "drINkEbEl", "dr[i]nkable.wav", false },
        TeacherFoundWord { "unconnected", "QnkE\"nektId", "unconn[e]cted.wav", false },
        TeacherFoundWord { "raincoat", "reInkEJt", "r[ai]ncoat.wav", false },
        // the short u espeak-ng says under its secondary stress (they were
        // di:bEg, kaJEbEngE)
        TeacherFoundWord { "debug", "di:bQg", "d[e]bug.wav", true },
        TeacherFoundWord { "cowabunga", "kaJEbQNgE", "c[ow]abunga.wav", true },
        // an ending with the voice of the sound before it, and "tz" one
        // affricate (they were bBbkAtz, gBtzE)
        TeacherFoundWord { "bobcats", "bBbkAts", "b[o]bcats.wav", false },
        TeacherFoundWord { "gatza", "gBtsE", "g[a]tza.wav", false },
        // the flap of a word spelled with t and no d is written t (it was WY:di:)
        TeacherFoundWord { "thirty", "WY:ti:", "th[ir]ty.wav", false },
        // the prefixes un- and up- keep the short u in a word stressed later
        // (they were En"klIE, Ep"deIt, E"neIbEl, EnsEb"skraIbd); "upon" has no
        // prefix. Most speakers reduce that u: the short u list does not
        // teach it with them
        TeacherFoundWord { "unclear", "Qn\"klIE", "uncl[ear].wav", false },
        TeacherFoundWord { "update", "Qp\"deIt", "upd[a]te.wav", false },
        TeacherFoundWord { "unable", "Q\"neIbEl", "un[a]ble.wav", false },
        TeacherFoundWord { "unsubscribed", "QnsEb\"skraIbd", "unsubscr[i]bed.wav", false },
        TeacherFoundWord { "unplug", "Qn\"plQg", "unpl[u]g.wav", true },
        TeacherFoundWord { "upon", "E\"pBn", "up[o]n.wav", false },
        // the lexicon's stress where espeak-ng counts other vowels than the
        // dictionary's form it comes nearest to (they were dAnye"lQ, dVEJ"zQfi:nE)
        TeacherFoundWord { "daniela", "dAn\"yelE", "dani[e]la.wav", false },
        TeacherFoundWord { "josephina", "dVEJzE\"fi:nE", "joseph[i]na.wav", false },
        // a final -ee the lexicon stresses, on a word (it was frAntFaIzi:)
        TeacherFoundWord { "franchisee", "frAn`tFaI\"zi:", "franchis[ee].wav", false },
        // words both dictionaries give wrong take the reviewed table's form
        // (they were kIndE, sI"klEJn, In"tu, sEm"taImz)
        TeacherFoundWord { "kinda", "kaIndE", "k[i]nda.wav", false },
        TeacherFoundWord { "cyclone", "saIklEJn", "c[y]clone.wav", false },
        TeacherFoundWord { "into", "Intu", "[i]nto.wav", false },
        TeacherFoundWord { "sometimes", "sQmtaImz", "s[o]metimes.wav", true },
        // slips the dictionaries share, mended by rule: ng written as n and g
        // (they were sBngbJk, dIstrIktIng), -cious with a short i
        // (fE"rEJFIsli:), a base's silent b sounded (krQmbi:) ...
        TeacherFoundWord { "songbook", "sBNbJk", "s[o]ngbook.wav", false },
        TeacherFoundWord { "districting", "dIstrIktIN", "d[i]stricting.wav", false },
        TeacherFoundWord { "ferociously", "fE\"rEJFEsli:", "fer[o]ciously.wav", false },
        TeacherFoundWord { "crumby", "krQmi:", "cr[u]mby.wav", true },
        // ... or one word's slip, from the second reviewed table (they were
        // wBkWraJ, kBl"rBbi:, deng)
        TeacherFoundWord { "walkthrough", "wBkWru", "w[a]lkthrough.wav", false },
        TeacherFoundWord { "kohlrabi", "kEJl\"rBbi:", "kohlr[a]bi.wav", false },
        TeacherFoundWord { "dengue", "deNgi:", "d[e]ngue.wav", false },
        // a compound the lexicon lacks keeps its first part's stress (it was
        // nevEr"lAnd); one with a particle first is left to espeak-ng; an
        // ordinal in -teenth is stressed as its -teen (it was naInti:nW)
        TeacherFoundWord { "neverland", "nevErlAnd", "n[e]verland.wav", false },
        TeacherFoundWord { "understand", "QndEr\"stAnd", "underst[a]nd.wav", false },
        TeacherFoundWord { "nineteenth", "naIn\"ti:nW", "ninet[ee]nth.wav", false },
        // "going to" heard as a weak form, never with the u of "gun" (it was gQnE)
        TeacherFoundWord { "gonna", "gBnE", "g[o]nna.wav", false },
        TeacherFoundWord { "until", "Qn\"tIl", "unt[i]l.wav", false },
        // a y begins a syllable with a lip or back consonant before a u
        // vowel (it was sIk"yJrEti:), but alone elsewhere; none after t, d,
        // n, s, z, th or l before a stressed short oo (it was End"yJr)
        TeacherFoundWord { "security", "sI\"kyJrEti:", "sec[u]rity.wav", false },
        TeacherFoundWord { "obscure", "Eb\"skyJr", "obsc[ur]e.wav", false },
        TeacherFoundWord { "demjanjuk", "dem\"yBnju:k", "demj[a]njuk.wav", false },
        TeacherFoundWord { "endure", "en\"dJr", "end[ur]e.wav", false },
        // a surname in -ski stressed before the ending (it was bednB:ski:)
        TeacherFoundWord { "bednarski", "bed\"nB:ski:", "bedn[ar]ski.wav", false },
        // a final a with no r after it (it was pAsE"di:nEr)
        TeacherFoundWord { "pasadena", "pAsE\"di:nE", "pasad[e]na.wav", false },
        TeacherFoundWord { "tubers", "tubErz", "t[u]bers.wav", false },
        // a plural of an -ee noun stressed as its singular (it was E"ten`di:z)
        TeacherFoundWord { "attendees", "E`ten\"di:z", "attend[ee]s.wav", false },
        // a particle's compound used as a noun, stressed on the particle
        // (it was aJt"pC:IN); its verb keeps the stress on the second part
        TeacherFoundWord { "outpouring", "aJtpC:IN", "[ou]tpouring.wav", false },
        TeacherFoundWord { "outlast", "aJt\"lAst", "outl[a]st.wav", false },
        TeacherFoundWord { "outshine", "aJt\"FaIn", "outsh[i]ne.wav", false }),
    [](const testing::TestParamInfo<TeacherFoundWord>& info) { return std::string(info.param.word); });

} // namespace
