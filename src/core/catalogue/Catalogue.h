#pragma once

#include <array>
#include <string>
#include <vector>

// The built-in teaching content: a tip text per letter, sound and spelling
// pattern, each with its words row, and the symbol tables of the 45 sounds.
// Plain data, no widgets; filled once when the main window is built.
namespace sonorith {

// A words row holds what each clickable item of its tip plays, from entry 0
// without gaps: a sound key ("..._sound") or a word-file name. Rows are as
// long as their tip has items, never longer than this.
constexpr std::size_t kWordsPerRow = 50;
using WordsRow = std::vector<std::string>;

// Tables indexed by letters count from 0 for "a"; a missing second letter is 0.
using LetterTips = std::array<std::string, 26>;
using LetterWords = std::array<WordsRow, 26>;
using PairTips = std::array<std::array<std::string, 26>, 26>;
using PairWords = std::array<std::array<WordsRow, 26>, 26>;

struct Catalogue {
    LetterTips m_letter_tips;
    LetterWords m_letter_words;
    PairTips m_silent_letter_tips;
    PairWords m_silent_letter_words;
    PairTips m_two_vowel_tips;
    PairWords m_two_vowel_words;
    PairTips m_consonant_tips;
    PairWords m_consonant_words;
    std::array<std::string, 27> m_double_letter_tips;
    std::array<WordsRow, 27> m_double_letter_words;
    std::array<std::string, 21> m_vowel_tips;
    std::array<WordsRow, 21> m_vowel_words;
    std::array<std::string, 25> m_special_sound_tips;
    std::array<WordsRow, 25> m_special_sound_words;
    std::array<std::string, 7> m_ending_tips;
    std::array<WordsRow, 7> m_ending_words;
    std::array<std::string, 21> m_vowel_ipa;
    std::array<std::string, 21> m_vowel_apa;
    std::array<std::string, 24> m_consonant_ipa;
    std::array<std::string, 24> m_consonant_apa;
};

// Filling, in the order the main window runs them (symbols, letters,
// consonants, vowels; later silent letters, doubles, endings, special
// sounds, two vowels). Each writes its cells and leaves the others alone.
void FillSymbolTables(Catalogue& c);
void FillLetterContent(Catalogue& c);
void FillConsonantContent(Catalogue& c);
void FillVowelContent(Catalogue& c);
void FillSilentLetterContent(Catalogue& c);
void FillDoubleLetterContent(Catalogue& c);
void FillEndingContent(Catalogue& c);
void FillSpecialSoundContent(Catalogue& c);
void FillTwoVowelContent(Catalogue& c);
// All of the above, in that order.
void FillCatalogue(Catalogue& c);

// Sound keys and symbol codes in chart order (vowels) and table order
// (consonants). The APA consonant codes double as the consonants' names.
struct VowelSymbol {
    const char* key;
    const char* ipa;
    const char* apa;
};
extern const std::array<VowelSymbol, 21> kVowelSymbols;
struct ConsonantSymbol {
    const char* name; // APA code
    const char* ipa;
};
extern const std::array<ConsonantSymbol, 24> kConsonantSymbols;

std::string VowelKey(int index); // "long_a_sound"; empty out of range
std::string ConsonantKey(int index); // "consonant_sh_sound"; empty out of range
int VowelIndexOfKey(const std::string& key); // -1 when none
int ConsonantIndexOfKey(const std::string& key); // -1 when none
bool IsSoundKey(const std::string& entry); // ends in "_sound"

// 0 for "a" or "A" … 25 for "z" or "Z"; -1 for anything else.
int LetterIndex(char c);

// The cell a consonant's name selects: [first][second], or [first][0] for a
// one-letter name. False for a name that is not one or two letters.
bool ConsonantCell(const std::string& name, int& first, int& second);

// Writes one cell: the tip, then its words row from entry 0.
void SetContent(std::string& tip, WordsRow& row, std::string text, WordsRow words);

// Entry n of a row; the empty string outside the row (a click never reads
// past what was written).
std::string RowEntry(const WordsRow& row, long n);

// Every word a recording must exist for: each word entry of every row, and
// each sample word the tips name, once each, in first-seen order.
std::vector<std::string> CatalogueSampleWords();

} // namespace sonorith
