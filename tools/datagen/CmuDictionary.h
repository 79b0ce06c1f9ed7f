#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace sonorith {

class StressLexicon;

// The CMU pronouncing dictionary as pocketsphinx-en-us ships it: one word and
// its ARPAbet phonemes per line. Variants ("read(2)") belong to their base
// word and the first pronunciation of a word wins.
class CmuDictionary {
public:
    struct Entry {
        std::string word;                  // lower case, as in the dictionary
        std::vector<std::string> phonemes; // "SH", "IY1", "P"
    };

    // Throws std::runtime_error naming pocketsphinx-en-us when the file is missing.
    explicit CmuDictionary(const std::string& path);

    const std::vector<Entry>& entries() const { return m_entries; } // in file order
    const Entry* Find(const std::string& word) const;
    // Every pronunciation of the word, the entry's first; empty when it lacks the word.
    std::vector<std::vector<std::string>> Forms(const std::string& word) const;

    // Whether the word is two of the dictionary's words, the first ending in
    // n and the second beginning with k or g, whose first vowel is
    // `vowelAfter` (ARPAbet, no digit) as the whole word says it ("raincoat",
    // "non-commercial"): a compound, whose n stays apart from the k. A part
    // whose vowel the word reduces is no part of a compound ("syn-cope").
    bool JoinsAtNasal(const std::string& word, const std::string& vowelAfter) const;

    // Whether the word is one of the dictionary's words with "-ee" added
    // ("franchise" + "ee", "attend" + "ee"), a noun of one who undergoes.
    bool EndsInEeOnAWord(const std::string& word) const;

    // Errors the dictionaries copy into a word's pronunciation, each a class
    // of words mended by one rule (names of the classes, for the checker):
    // an ng spelled "ng" written as n and g where no g is said ("songbook",
    // "districting"); the -cious and -tious ending written with a short i
    // instead of a schwa ("ferociously"); the silent b of a base word
    // sounded in its derivative ("crumb" + "y"); a y said between t, d, n,
    // s, z, th or l and a stressed short oo ("endure" -dj-); an r said
    // after a final a ("pasadena" -nər); an s ending the plural of a word
    // that ends in an r-coloured vowel ("tubers" -ərs); a t said before the
    // ch of a "tch" ("blotch"); a schwa before the l of a final "-ler"
    // after a consonant letter ("guettler"); a final "-ke" after a
    // consonant left silent ("ziemke"); a full vowel in the unstressed
    // surname endings "-gren", "-ston", "-leton", "-itton" ("lundgren"
    // -ɡrɛn); g and n for the ny of an Italian name's gn ("castagno"); k
    // and w for the k of a Spanish name's qu ("quintero"); a full e in the
    // endings -ness and -less ("carefulness"); a long u for the schwa of an
    // unstressed -ul- or -um- after the stress ("document"); the oy of
    // "boy" for the wɑr of a French "-oir" ("noir"); a y between sh and a
    // vowel ("ossetia" -ʃjə), or between ch and a vowel ("cheung"); the
    // short u of "cup" in the prefix trans- ("transchannel").
    // `phones` may carry stress
    // digits; the vowels keep theirs. Returns the classes mended, empty when
    // none applied.
    std::vector<std::string> Mend(const std::string& word, std::vector<std::string>& phones) const;
    static const char* const kNgApart;
    static const char* const kCiousShortI;
    static const char* const kSilentB;
    static const char* const kYodAfterCoronal;
    static const char* const kRAfterFinalA;
    static const char* const kPluralS;
    static const char* const kTBeforeCh;
    static const char* const kSchwaBeforeLer;
    static const char* const kSilentKe;
    static const char* const kFullVowelEnding;
    static const char* const kItalianGn;
    static const char* const kSpanishQu;
    static const char* const kFullNessLess;
    static const char* const kFullUBeforeLM;
    static const char* const kFrenchOir;
    static const char* const kShBeforeY;
    static const char* const kTransShortU;
    static const char* const kChBeforeY;

    // The word whose stress a word shares as one of its forms: the word it
    // is the plural, possessive, -ed, -ing or -er form of ("retrofitted"
    // retrofit, "kindergartners" kindergartner, "computing" compute), or,
    // where the dictionary lacks that word, the first of its forms it has,
    // the shortest then in spelling order ("supercomputing" supercomputer).
    // The word itself when it is the first of its forms. Every step leads to
    // a shorter word or an earlier one of one length, so a chain of them
    // ends. `sibling`, if given, tells whether the word found is another
    // form of the stem rather than the word itself ("supercomputer" is,
    // "retrofit" is not): the two then differ in their endings.
    std::string DecidingForm(const std::string& word, bool* sibling = nullptr) const;

    // Whether a word and the form deciding its stress say one word: the
    // sounds they share from the start (`sharedVowels` of them vowels) hold
    // every vowel of the deciding form (`formVowels`), but for the ending
    // of a sibling form.
    static bool SayOneWord(std::size_t sharedVowels, std::size_t formVowels, bool sibling);

    // Whether the word is two of the dictionary's words of four letters or
    // more, the second beginning with a consonant letter and the first no
    // prefix ("anti", "hyper"), whose pronunciations, one after the other,
    // are the word's (vowels compared without stress): the cut after the
    // first part's letters, or 0 when it is none.
    std::size_t CompoundCut(const std::string& word, const std::vector<std::string>& phones) const;

    // Where the word's parts meet, as indices into `phones` (the phoneme
    // that begins each later part), so that no stress mark carries a
    // consonant of one part into the next ("turn-out" tɝnˈaʊt, "outweigh"
    // aʊtˈweɪ, "mismanage" mɪsˈmænɪdʒ): the parts of a hyphenated word, in
    // order, as far as each is the dictionary's word said in place; the
    // particles out-, up- and mis- before a dictionary word that begins with
    // a consonant ("mistake" is no mis-take). Other compounds are left out:
    // among names a spelling cut is too often no part ("christina",
    // "castrate"). `phones` may carry stress digits and sounds after the
    // last part (a possessive's ending). Empty when the word has no parts.
    std::vector<std::size_t> PartBreaks(
        const std::string& word, const std::vector<std::string>& phones) const;

    // The word's letters said by their names ("epa" IY P IY EY), ARPAbet
    // without stress; empty unless the word is two letters or more, all of
    // them a to z.
    static std::vector<std::string> LetterNames(const std::string& word);

    // The dictionary of the installed pocketsphinx-en-us package.
    static std::string DefaultPath();
    static std::string DefaultLanguageModelPath();

private:
    std::vector<Entry> m_entries;
    std::map<std::string, std::size_t> m_index;
    std::map<std::string, std::vector<std::vector<std::string>>> m_variants; // after the first
};

// The same dictionary's lexicon as festlex-cmu ships it for Festival: each
// word's syllables with their stress (1 stressed, 0 not) and its reduced
// vowels ("ax"). It tells stressed from unstressed but not primary from
// secondary stress.
class StressLexicon {
public:
    // Throws std::runtime_error naming festlex-cmu when the file is missing.
    explicit StressLexicon(const std::string& path);

    // The word as said alone, in ARPAbet: "1" on every stressed vowel, "0" on
    // the others; empty when the lexicon lacks the word. Of several
    // pronunciations the strong (citation) form is taken, as a teacher cites
    // a word: among those that stress the vowel espeak-ng stresses (`spoken`,
    // its IPA of the word said alone; "present" the noun, "perfect" the
    // adjective), else among all, the one with the fewest reduced vowels
    // ("and" ae n d, not ax n d), of equals the one whose vowels espeak-ng
    // says, else the first. A word whose only form is weak ("the" dh ax) is
    // said with its vowel stressed, a schwa as the short u (dh ah1).
    std::vector<std::string> Citation(const std::string& word, const std::string& spoken) const;

    // The word's pronunciation for the word lists, with stress digits (1
    // primary, 2 secondary, 0 unstressed): from this lexicon where it has
    // the word, else from the pronouncing dictionary with espeak-ng's
    // stress; empty when neither has the word. This lexicon is the older
    // edition of the dictionary: where the dictionary's pronunciation is
    // plainly nearer to what espeak-ng says (a sound nearer, or more), the
    // dictionary's corrected form is taken instead ("livelihoods", "welsh",
    // "macpherson"). Of the dictionary's pronunciations, the one nearest to
    // what espeak-ng says.
    std::vector<std::string> Stressed(
        const std::string& word, const CmuDictionary& dictionary, const std::string& espeakIpa) const;

    // Every pronunciation the lexicon gives the word, in ARPAbet with "1" on
    // stressed and "0" on unstressed vowels and its reduced vowels as "AX";
    // empty when it lacks the word.
    std::vector<std::vector<std::string>> Forms(const std::string& word) const;

    // Where a compound of two of the dictionary's words keeps the first
    // part's primary stress by rule: the lexicon lacks the word but has
    // both parts, the word has no ending that draws the stress ("-ic",
    // "-tion") and ends in no vowel but e or y, the first part is no
    // particle or question word
    // ("understand", "however") and the second none that carries the stress
    // of its own ("himself", "nineteen"). The number of `phones` the first
    // part says, or 0 when the rule does not govern the word.
    std::size_t CompoundSplit(
        const std::string& word, const CmuDictionary& dictionary, const std::vector<std::string>& phones) const;

    // The word's pronunciation as Stressed() gives it, its stress decided
    // once for the word and its forms: a form takes the stress of the word
    // it is a form of (CmuDictionary::DecidingForm()) on the sounds the two
    // share, its ending unstressed ("teleconferencing" as
    // "teleconference"). A heteronym's forms ("increased", "presented")
    // keep their own: the lexicon stresses its readings differently. A word
    // of the reviewed tables keeps the table's form. `spoken` gives a word's
    // IPA as espeak-ng says it. Remembers what it decided.
    std::vector<std::string> StressedAsItsWord(const std::string& word, const CmuDictionary& dictionary,
        const std::function<std::string(const std::string&)>& spoken) const;

    // Whether the lexicon stresses the word's readings on different vowels
    // ("increase" the noun and the verb, "present"): its forms are those of
    // two words.
    bool StressesReadingsApart(const std::string& word) const;

    // A reading of a heteronym, named by its suffix as the word lists name
    // it ("live+v", "close+adj", "minute+n"): the lexicon's form for that
    // part of speech, stressed as Citation() stresses a form; empty when
    // the suffix names no part of speech the lexicon tells, or the lexicon
    // has no form for it.
    std::vector<std::string> Reading(const std::string& word, const std::string& suffix) const;

    // The possessive of a word said as the word with its ending: s after a
    // voiceless sound, ɪz after a hissing one, z otherwise ("amoco's" keeps
    // the stress of "amoco").
    static std::vector<std::string> Possessive(std::vector<std::string> word);

    // A name ending in a vowel ("geraldi", "talladega", "pichardo") is
    // stressed as Spanish and Italian names are, on its penult, where that
    // vowel is long or full (or, for a word this lexicon has, where the
    // lexicon stresses it: "delfina", "anaconda") and the word is no
    // compound of two of the dictionary's words: the index of the penult's
    // vowel in `phones`, or npos. The synthesizer stresses such names on
    // the first syllable.
    std::size_t RomancePenult(
        const std::string& word, const CmuDictionary& dictionary, const std::vector<std::string>& phones) const;

    // A word this lexicon lacks whose first vowel, spelled a or e, the
    // dictionary gives as a schwa and whose second is full ("samoan",
    // "gagarin", "celeb", "meleis") is stressed on the second: the
    // synthesizer, stressing the first, says the schwa as a short u. The
    // index of the second vowel in `phones`, or npos.
    std::size_t SchwaBeforeStress(const std::string& word, const std::vector<std::string>& phones) const;

    // Whether the word ends in a French ending said with its own vowel,
    // which the name stresses ("morissette", "lajeunesse", "gabrielle",
    // "brodeur", "dubois"): -ette, -esse, -elle, -eur, -ois.
    static bool FrenchFinalStress(const std::string& word, const std::vector<std::string>& phones);

    static std::string DefaultPath();

private:
    static void StressFrenchEnding(const std::string& word, std::vector<std::string>& phones);
    void StressAfterSchwa(const std::string& word, std::vector<std::string>& phones) const;
    void StressRomancePenult(
        const std::string& word, const CmuDictionary& dictionary, std::vector<std::string>& phones) const;
    // Stressed() before the sound changes that neither source writes.
    std::vector<std::string> Chosen(
        const std::string& word, const CmuDictionary& dictionary, const std::string& espeakIpa) const;
    // The chosen form with its reduced vowels as AH0, and a stressed vowel.
    static std::vector<std::string> StrongForm(std::vector<std::string> phones);

    std::map<std::string, std::vector<std::vector<std::string>>> m_words; // in file order
    std::map<std::string, std::vector<std::string>> m_partsOfSpeech; // each form's, in file order
    mutable std::map<std::string, std::vector<std::string>> m_decided; // StressedAsItsWord()'s
};

} // namespace sonorith
