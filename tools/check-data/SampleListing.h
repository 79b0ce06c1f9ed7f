#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sonorith {

// A reader's sample of a program folder's advanced word list: words drawn
// at random with a given seed (the same seed gives the same words on every
// machine), each with its IPA and APA transcriptions shown in their symbols
// and its marked spelling, for a teacher to read through.
struct SampleLine {
    std::string word;
    std::string ipa;
    std::string apa;
    std::string marked;
};

std::vector<SampleLine> SampleWords(const std::string& programFolder, std::size_t count, std::uint32_t seed);
std::string FormatSample(const std::vector<SampleLine>& lines);

} // namespace sonorith
