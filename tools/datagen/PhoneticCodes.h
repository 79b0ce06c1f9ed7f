#pragma once

#include <string>
#include <vector>

namespace sonorith {

// Turns espeak-ng's IPA for one word into the phonetic font's codes, in the
// IPA set and in the APA set. One code per sound (the symbol tables' own
// spelling); stress marks stand before the stressed syllable but never first,
// because the transcript renderer links words by their first symbol.
class PhoneticCodes {
public:
    struct Result {
        std::string ipa;
        std::string apa;
        int unknown = 0; // characters of the input that no code stands for
    };
    // `stressed` (a pronunciation with stress digits, as the word lists use)
    // places the stress marks where its vowels match espeak-ng's one for one;
    // otherwise espeak-ng's own marks stand. A word has one primary mark
    // (of two, the later: "congratulations"), and a secondary mark is
    // written only beside a written primary, since a lone secondary mark
    // would read as the word's stress ("anyone", "holiday"). A schwa that
    // `stressed` stresses as AH is written as the short u ("the").
    // espeak-ng's American IPA writes the open a of father, calm and drama
    // and the short o of hot alike (ɑː); its mnemonics ("A:" and "0") tell
    // them apart. Returns the IPA with each open a written "ä", which the APA
    // set shows as the father vowel and the IPA set as ɑ. Before an r ("sorry")
    // the vowel stays the short o. When the two do not count the same vowels
    // the IPA is returned as it was.
    static std::string MarkOpenA(const std::string& espeakIpa, const std::string& mnemonics);
    static Result FromIpa(const std::string& espeakIpa, const std::vector<std::string>& stressed = {});

    // The codes of a dictionary pronunciation (ARPAbet with stress digits,
    // as the word lists use it), sound by sound as the lists cut it: each
    // sound's one code, the r-coloured vowels with their r inside, stress
    // marks before the onset of their syllable. `openA` tells, for each
    // "AA" said without an r after it, whether it is the open a of "father"
    // (the APA set writes it apart; missing entries mean the short o). A
    // transcription is written so that the program's walk over the codes
    // reads back exactly these sounds: where two codes side by side would
    // read as another ("t" + "h" as "th"), the stress mark between them is
    // written even when it would otherwise be left out, or a secondary mark
    // where the dictionary gives none (the second part of a compound);
    // `unreadable` counts the places where still no mark can part them.
    struct Coded {
        std::string ipa;
        std::string apa;
        int unreadable = 0;
    };
    // `breaks` are where the word's parts meet (indices into `stressed`, as
    // CmuDictionary::PartBreaks gives them): a stress mark takes no
    // consonant back across one.
    static Coded FromPhonemes(const std::vector<std::string>& stressed, const std::vector<bool>& openA = {},
        const std::vector<std::size_t>& breaks = {});
    // For each short o or open a that espeak-ng's mnemonics say without an r
    // after it ("0" and "A:"), whether it is the open a.
    static std::vector<bool> OpenAFlags(const std::string& mnemonics);
    // What espeak-ng is given to say a transcription, in its phoneme
    // mnemonics ("[[w'0k]]"): the sounds the IPA codes read back as, the
    // open a where the APA codes write it, the written stress marks (a word
    // with none written is stressed on its first vowel), so that a recording
    // says the vowels and the stress the learner sees. Empty when a code
    // names no sound espeak-ng has.
    static std::string SpeechText(const std::string& ipaCodes, const std::string& apaCodes);

    // The codes a transcription reads back as through the program's walk.
    static std::vector<std::string> ReadBack(const std::string& codes, bool apa);

    // The r sounds a transcription writes: each "r" code and each r-coloured
    // vowel's code, which holds its r.
    static std::size_t RSounds(const std::string& codes, bool apa);
    // The r sounds of a dictionary pronunciation: its R and ER phonemes.
    static std::size_t RSounds(const std::vector<std::string>& phonemes);

    // The pronouncing dictionary shipped with pocketsphinx carries no stress
    // digits; this puts them on its vowels from espeak-ng's IPA of the same
    // word: 1 primary, 2 secondary, 0 unstressed. When the two count their
    // vowels differently, the vowel at espeak-ng's primary's place (counted
    // from the front) takes the stress.
    static std::vector<std::string> WithStress(
        const std::vector<std::string>& phonemes, const std::string& espeakIpa);

    // The stress espeak-ng says on each vowel of its IPA: '1' primary, '2'
    // secondary, '0' none.
    static std::vector<char> SpokenStress(const std::string& espeakIpa);
    // The vowels espeak-ng says, as the ARPAbet vowel closest to each ("AH"
    // for a schwa), in order.
    static std::vector<std::string> SpokenVowels(const std::string& espeakIpa);
    // Every sound espeak-ng says, vowels and consonants, as the closest
    // ARPAbet phoneme without stress digits (an r-coloured vowel as the vowel
    // and R, or ER).
    static std::vector<std::string> SpokenPhones(const std::string& espeakIpa);

    // Whether espeak-ng's first sound of the word is the short u ("unclear" ʌŋklˈɪɹ).
    static bool BeginsWithShortU(const std::string& espeakIpa);

    // Whether espeak-ng says the ng sound before a k or g somewhere in the word.
    static bool SaysNgBeforeVelar(const std::string& espeakIpa);

    // A lexicon pronunciation that marks every stressed vowel "1" gets one
    // primary stress, the others secondary: the stressed vowel espeak-ng says
    // with the primary stress (the later of two), else the first stressed
    // vowel; a stressed final "-teen" takes it, as the number is cited
    // ("seventeen").
    static std::vector<std::string> WithPrimaryStress(
        const std::string& word, const std::vector<std::string>& phonemes, const std::string& espeakIpa);
};

} // namespace sonorith
