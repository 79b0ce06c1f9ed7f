/*
 * Draws a random sample of lines from a program folder's "Defaults/Advanced.lst" and pairs each
 * word with its IPA and APA transcriptions. The words are looked up in "IPA.data" and "APA.data",
 * converted to display symbols, and rendered by FormatSample as a Markdown table.
 */
#include "SampleListing.h"

#include "core/catalogue/PhoneticSymbols.h"
#include "core/wordlist/Markup.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <map>
#include <set>

namespace sonorith {

namespace {

// Returns the file's lines without a trailing carriage return and without empty lines. A file that
// cannot be opened gives no lines.
std::vector<std::string> Lines(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (!line.empty())
            lines.push_back(line);
    }
    return lines;
}

// The transcriptions of the wanted words only: the symbol files hold the
// whole dictionary.
std::map<std::string, std::string> Transcriptions(
    const std::string& path, const std::set<std::string>& wanted)
{
    std::map<std::string, std::string> codes;
    for (const std::string& line : Lines(path)) {
        // Each line is "word~codes", and a line without a tilde is skipped. When a word appears
        // more than once, its first line wins.
        const auto tilde = line.find('~');
        if (tilde == std::string::npos)
            continue;
        const std::string word = line.substr(0, tilde);
        if (wanted.count(word) && !codes.count(word))
            codes.emplace(word, line.substr(tilde + 1));
    }
    return codes;
}

// Only ASCII capitals are changed, and every other byte is kept as it is.
std::string Lower(std::string s)
{
    for (char& c : s)
        c = c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
    return s;
}

} // namespace

std::vector<SampleLine> SampleWords(const std::string& programFolder, std::size_t count, std::uint32_t seed)
{
    std::vector<std::string> marked = Lines(programFolder + "/Defaults/Advanced.lst");
    // A plain linear congruential generator with the modulus taken by hand:
    // the standard library's distributions may differ between machines.
    std::uint64_t state = seed;
    auto next = [&state] {
        state = (state * 6364136223846793005ULL + 1442695040888963407ULL);
        // Only the upper 31 bits of the state are returned, because the low bits of a
        // power-of-two-modulus generator repeat with short periods.
        return std::uint32_t(state >> 33);
    };
    // Clamping keeps the swap range non-empty: for each i below count, marked.size() - i is at
    // least 1. An empty list therefore draws nothing and never takes a modulo by zero.
    count = std::min(count, marked.size());
    for (std::size_t i = 0; i < count; ++i)
        std::swap(marked[i], marked[i + next() % (marked.size() - i)]);
    marked.resize(count);

    std::vector<SampleLine> lines;
    std::set<std::string> words;
    for (const std::string& m : marked) {
        // The text is cut at the last ".wav", and a line without one is kept whole. The markup
        // characters are then removed to get the plain word.
        std::string shown = m.substr(0, m.rfind(".wav") == std::string::npos ? m.size() : m.rfind(".wav"));
        std::string word;
        for (char c : shown)
            if (!std::strchr(kMarkupCharacters, c))
                word += c;
        lines.push_back({ word, {}, {}, shown });
        words.insert(Lower(word));
    }
    const auto ipa = Transcriptions(programFolder + "/IPA.data", words);
    const auto apa = Transcriptions(programFolder + "/APA.data", words);
    // Both the collection and the lookups use the lower-cased word. A word missing from a symbol
    // file leaves that column empty.
    for (SampleLine& line : lines) {
        if (auto it = ipa.find(Lower(line.word)); it != ipa.end())
            line.ipa = CodesToUnicode(it->second, PhoneticAlphabet::Ipa);
        if (auto it = apa.find(Lower(line.word)); it != apa.end())
            line.apa = CodesToUnicode(it->second, PhoneticAlphabet::Apa);
    }
    return lines;
}

std::string FormatSample(const std::vector<SampleLine>& lines)
{
    std::string text = "| word | IPA | APA | marked spelling |\n|---|---|---|---|\n";
    for (const SampleLine& l : lines)
        text += "| " + l.word + " | " + l.ipa + " | " + l.apa + " | " + l.marked + " |\n";
    return text;
}

} // namespace sonorith
