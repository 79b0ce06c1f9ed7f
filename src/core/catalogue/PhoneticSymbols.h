#pragma once

#include <string>
#include <vector>

// The phonetic font's character codes and what they look like. The content
// tables, the symbol data files and the transcript renderer all keep codes
// ("E" is the schwa, "F" is the "sh" sound); this is the one place where a
// code becomes the Unicode symbol the learner sees. Plain logic.
namespace sonorith {

enum class PhoneticAlphabet { Ipa, Apa };

// One code of an alphabet: the code, the text shown for it (the code itself,
// except "EJ", shown "EJ<"), and the sound key it plays, or none for the
// stress marks.
struct SymbolEntry {
    const char* code;
    const char* shown;
    const char* key; // nullptr for a mark
};

// The codes an alphabet's transcriptions are read with, in matching order:
// at each position the first entry whose code stands there wins, so longer
// codes come before the codes of their first characters.
const std::vector<SymbolEntry>& TranscriptSymbols(PhoneticAlphabet alphabet);

// Code -> Unicode (UTF-8) of every code the symbol tables, the renderer and
// the symbol data files use, longest code first. The symbol-data generator
// reads the same table.
struct CodeGlyph {
    const char* code;
    const char* unicode;
};
const std::vector<CodeGlyph>& CodeGlyphs(PhoneticAlphabet alphabet);

// Codes as the learner sees them (UTF-8). Longest code first; a character
// that is no code is kept as it is (a byte above 127 read as Latin-1).
std::string CodesToUnicode(const std::string& codes, PhoneticAlphabet alphabet);
// The same, escaped for HTML.
std::string CodesToHtml(const std::string& codes, PhoneticAlphabet alphabet);

} // namespace sonorith
