#pragma once

#include <string>
#include <vector>

// Pattern markup of word-list items and the pattern formats built on it.
//
// A marked word is a sound-file name whose letters carry marks: "[...]"
// pattern letters, "(...)" exception letters, "{...}" silent letters,
// "{@...}" silent letters of no pattern, "$...%" hint letters, "#" schwa,
// "+" ends the word's letters, a leading "|" hides the word. A pattern
// format is a wildcard text such as "*[ai]*.wav" that selects the words of
// one spelling pattern.
//
// Everything here is plain byte work on 8-bit text: no locale, only ASCII
// letters change case, and any byte (NUL included) is an ordinary character.
// None of these routines fails; malformed markup (unbalanced, nested, a lone
// mark, empty text) gives a defined result and never reads past the text.
namespace sonorith {

// The eleven markup characters. "+", "*", "?", "_", "-" and "." are not
// markup.
inline constexpr char kMarkupCharacters[] = "[]()@{}$%#|";

// What FindPattern gives when the key is not found.
inline constexpr std::size_t kPatternNotFound = std::string::npos;

// Removes every markup character in place; all other bytes keep their order.
void RemoveSymbols(std::string& text);

// Reduces a marked word in place to its letter mask: the word before its
// first "." and then before its first "+", with every closed "[...]" or
// "(...)" group replaced by one "*" and every "{...}" group (and the letters
// of a group still open at the end) removed. "c[a]t.wav" gives "c*t".
void KeepBasicLetters(std::string& text);

// True when the text holds no markup character (also when it is empty).
bool IsSimpleExpression(const std::string& text);

// True exactly for the pairs "[" "]", "(" ")" and "{" "}".
bool MatchBrackets(char opening, char closing);

// True for the 20 consonant letters b..z without the vowels and "y", in
// either case.
bool IsConsonant(char c);

// First position of `key` in `text` (case-sensitive), or kPatternNotFound.
// A "?" in front of or behind the key's letters stands for one consonant;
// only the first occurrence of the letters is tried, and the position given
// is that of the key's first "?". A "?" between letters has no meaning of its
// own: it is dropped from the letters.
std::size_t FindPattern(const std::string& text, const std::string& key);

// Whether the marked word belongs to the pattern of `format`. Marked formats
// ("*[ai]*.wav", "*[ea](d)*.wav") compare the lower-cased word with its
// "{@...}" groups removed; plain formats ("*.wav", "ab*.wav", "*ab.wav",
// "*ab*.wav", "ab.wav") compare the word without its markup, case-sensitive,
// "?" standing for a consonant. A format without "." selects every word.
bool MatchFormat(const std::string& word, const std::string& format);
// The same with the word's compared text (LowerWithoutFreeSilents of the
// word) made once beforehand, for a word tested against many formats.
bool MatchFormat(const std::string& word, const std::string& format, const std::string& copy);

// The text MatchFormat compares marked formats with: the word lower-cased
// (ASCII letters only), with every "{@...}" group cut out.
std::string LowerWithoutFreeSilents(const std::string& word);

// Builds the pattern format of the marked word and appends its pattern
// entry ("key-format", e.g. "ai-*[ai]*.wav") to the bracket, parenthesis or
// brace list, by the kind of the format's first group, unless that list
// already holds it. A word without such a group adds nothing.
void AddPattern(const std::string& word, std::vector<std::string>& bracketPatterns,
                std::vector<std::string>& parenthesisPatterns, std::vector<std::string>& bracePatterns);

} // namespace sonorith
