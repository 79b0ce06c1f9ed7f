// The similar words stored with a word: the entries before a "*", and
// whether the index files are searched as well.
#include "core/audio/PlayWordsSimilar.h"

#include <gtest/gtest.h>

using namespace sonorith;

TEST(PlayWordsSimilar, EntriesUpToAStar)
{
    struct Case {
        const char* text;
        std::vector<std::string> entries;
        bool search;
    };
    const Case cases[] = {
        { "", {}, true },
        { "c[u]t,c[o]t", { "c[u]t", "c[o]t" }, false },
        { "c[u]t,*,c[o]t", { "c[u]t" }, true },
        { "*", {}, true },
        { "c[u]t", { "c[u]t" }, false },
        // Empty entries name no word.
        { "c[u]t,,c[o]t,", { "c[u]t", "c[o]t" }, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const SimilarWords similar = SplitSimilarWords(c.text);
        EXPECT_EQ(similar.entries, c.entries);
        EXPECT_EQ(similar.searchIndexFiles, c.search);
    }
}
