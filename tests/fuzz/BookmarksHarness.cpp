// Bookmark (".lrc") files: no bookmark is empty or holds a line break, and
// every bookmark is saved, and saved bookmarks read back as they were.
#include "FuzzCheck.h"

#include "core/audio/TimedPositions.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace sonorith;
    const std::vector<std::string> bookmarks
        = ParseLrcFile(std::string(reinterpret_cast<const char*>(data), size));
    for (const std::string& bookmark : bookmarks) {
        Require(!bookmark.empty(), "no empty bookmark");
        Require(bookmark.find_first_of("\r\n") == std::string::npos, "a bookmark is one line");
    }
    // A hand-made line without a time is given one when it is first saved;
    // from then on what is saved reads back as it was.
    const std::vector<std::string> saved = ParseLrcFile(LrcFileBytes(bookmarks));
    Require(saved.size() == bookmarks.size(), "every bookmark saved");
    Require(ParseLrcFile(LrcFileBytes(saved)) == saved, "saved bookmarks read back");
    return 0;
}
