#pragma once

#include <string>
#include <vector>

namespace sonorith {

// The similar words stored with a word in its list ("cat,cut,*"): the
// entries before a "*" go into the similar list as they stand; the index
// files are searched as well when the text is empty or a "*" ends it.
struct SimilarWords {
    std::vector<std::string> entries;
    bool searchIndexFiles = false;
};

SimilarWords SplitSimilarWords(const std::string& text);

} // namespace sonorith
