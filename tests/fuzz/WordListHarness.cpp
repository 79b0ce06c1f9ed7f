// Word lists and index files: an entry holds no control byte or blank, every
// entry has its length measured, and a list written back reads as the same
// entries. The exercise words of a list are sorted, lower-case single words.
#include "FuzzCheck.h"

#include "core/wordlist/ExerciseWords.h"
#include "core/wordlist/WordListFiles.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace sonorith;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::vector<std::optional<std::size_t>> lengths;
    const std::vector<std::string> entries = ParseListEntries(bytes, &lengths);
    Require(lengths.size() == entries.size(), "every entry measured");
    for (const std::string& entry : entries)
        for (const char c : entry)
            Require(static_cast<unsigned char>(c) > 27 && c != ' ', "no control byte or blank in an entry");
    Require(ParseListEntries(ListFileBytes(entries)) == entries, "a written list reads back whole");

    const std::vector<std::string> words = ParseExerciseWords(std::string(bytes));
    Require(std::is_sorted(words.begin(), words.end()), "exercise words sorted");
    for (const std::string& word : words) {
        Require(!word.empty(), "no empty exercise word");
        Require(word.find_first_of(std::string_view("\r\n\t +", 5)) == std::string::npos,
            "an exercise word is one word");
        Require(std::none_of(word.begin(), word.end(), [](char c) { return c >= 'A' && c <= 'Z'; }),
            "exercise words in lower case");
    }
    return 0;
}
