/*
 * Splits a comma-separated similar-word text into entries, dropping empty ones, and stops at the
 * first entry that is exactly "*".
 */
#include "core/audio/PlayWordsSimilar.h"

namespace sonorith {

SimilarWords SplitSimilarWords(const std::string& text)
{
    SimilarWords result;
    result.searchIndexFiles = text.empty();
    std::size_t from = 0;
    // "cat,,cut,*,dog" gives cat and cut with the index search on, and dog is never read. An entry
    // of " *" is kept as text.
    while (from <= text.size() && !text.empty()) {
        const std::size_t comma = text.find(',', from);
        const std::string entry
            = text.substr(from, comma == std::string::npos ? std::string::npos : comma - from);
        if (entry == "*") {
            result.searchIndexFiles = true;
            break;
        }
        if (!entry.empty())
            result.entries.push_back(entry);
        if (comma == std::string::npos)
            break;
        from = comma + 1;
    }
    return result;
}

} // namespace sonorith
