// The learning list: every item read is one line of the file; the items a
// save writes read back as the same items (each as its line writes it),
// whether they came from a file or from the input's fields (split at the byte
// 0xFE; an item holding a line break or a NUL is refused by the save).
#include "FuzzCheck.h"

#include "core/wordlist/LearningList.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

void RequireReadsBack(const std::vector<std::string>& items)
{
    using namespace sonorith;
    std::vector<std::string> expected;
    for (const std::string& item : items)
        // A line emptied by its sound extension is no item when read again.
        if (std::string line = LearningListLine(item); !line.empty())
            expected.push_back(std::move(line));
    Require(ParseLearningListFile(LearningListFileBytes(items)) == expected, "a saved list reads back whole");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace sonorith;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::vector<std::string> items = ParseLearningListFile(bytes);
    for (const std::string& item : items) {
        Require(!item.empty(), "no empty item");
        Require(item.find_first_of(std::string_view("\r\n\0", 3)) == std::string::npos, "an item is one line");
    }
    RequireReadsBack(items);

    std::vector<std::string> made(1);
    for (const char c : bytes) {
        if (static_cast<unsigned char>(c) == 0xFE)
            made.emplace_back();
        else
            made.back().push_back(c);
    }
    std::vector<std::string> kept;
    for (std::string& item : made)
        if (item.find_first_of(std::string_view("\r\n\0", 3)) == std::string::npos)
            kept.push_back(std::move(item));
    RequireReadsBack(kept);
    return 0;
}
