/*
 * Checks the site addresses built for bookmarks, sentences and help pages, the 255-character
 * sentence limit, and how a word is marked in an HTML page. Each address is the site root, a
 * script path and query values, and the values are percent-encoded so that spaces, "&", "=", "?",
 * "#" and "/" cannot split the query or end it early. The limit counts characters, and the marking
 * wraps only visible text.
 */
#include "core/classroom/SiteRequests.h"
#include "core/classroom/WordHighlight.h"

#include <gtest/gtest.h>

#include <string>

TEST(SiteRequestsTest, ValuesAreEncoded)
{
    // The page address's own "?", "&" and "#" are encoded too, so it arrives as one url value. It
    // does not add x, y and a fragment to this request. An empty title still gives "title=".
    EXPECT_EQ(sonorith::BookmarkRequest("http://s.org", "ann lee", "http://a.org/p.php?x=1&y=2#top", ""),
        "http://s.org/Links/"
        "bookmark.php?name=ann%20lee&url=http%3A%2F%2Fa.org%2Fp.php%3Fx%3D1%26y%3D2%23top&title=");
    EXPECT_EQ(sonorith::SentenceRequest("sonorith://site", "ann", "none", "Rock & roll = fun?"),
        "sonorith://site/Links/"
        "submit_sentence.php?name=ann&url=none&sentence=Rock%20%26%20roll%20%3D%20fun%3F");
    EXPECT_EQ(sonorith::HelpPageAddress("sonorith://site", "m_btn_play_first_part"),
        "sonorith://site/help_index.php?help=m_btn_play_first_part");
    EXPECT_EQ(sonorith::HelpPageAddress("sonorith://site", ""), "sonorith://site/help_index.php?help=");
}

TEST(SiteRequestsTest, SentenceLimitIs255Characters)
{
    // Exactly 255 passes with an empty message, and 256 is the first length refused.
    EXPECT_EQ(sonorith::SentenceTooLongText(std::string(255, 'a')), "");
    EXPECT_EQ(sonorith::SentenceTooLongText(std::string(256, 'a')),
        "The maximum text length is 255 characters, but it is 256 characters long.");
    // Characters, not bytes: 255 two-byte letters still fit.
    std::string accented;
    // Each pair of bytes here is one character, so this makes 510 bytes. A byte count would reject
    // that.
    for (int i = 0; i < 255; ++i)
        accented += "\xC3\xA9";
    EXPECT_EQ(sonorith::SentenceTooLongText(accented), "");
    // One three-byte character more gives a count of 256, not 513.
    EXPECT_EQ(sonorith::CharacterCount(accented + "\xE2\x82\xAC"), 256u);
}

TEST(WordHighlightTest, OnlyTextIsMarked)
{
    const std::string mark = "<span style=\"color:white; background-color: red;\">";
    struct Case {
        const char* name;
        const char* html;
        const char* word;
        // An empty expected text means the call must report no change and leave the page byte for
        // byte as given.
        std::string expected; // empty: the page is left untouched
    };
    const Case cases[] = {
        { "every occurrence", "<p>cat and cat</p>", "cat",
            "<p>" + mark + "cat</span> and " + mark + "cat</span></p>" },
        { "attributes and tag names stay", "<a href=\"cat.php\" title='a cat'>the cat</a><cat>x</cat>", "cat",
            "<a href=\"cat.php\" title='a cat'>the " + mark + "cat</span></a><cat>x</cat>" },
        { "a \">\" inside a quoted attribute", "<img alt=\"cat > dog\">cat", "cat",
            "<img alt=\"cat > dog\">" + mark + "cat</span>" },
        { "scripts, styles and comments stay",
            "<script>var cat = '<b>cat</b>';</script><style>.cat{}</style><!-- cat -->cat", "cat",
            "<script>var cat = '<b>cat</b>';</script><style>.cat{}</style><!-- cat -->" + mark
                + "cat</span>" },
        { "case-sensitive", "<p>Cat</p>", "cat", "" },
        { "only in attributes", "<a href=\"cat.php\">dog</a>", "cat", "" },
        { "entities as the page writes them", "<p>R&amp;B</p>", "R&B", "<p>" + mark + "R&amp;B</span></p>" },
        { "a lone \"<\" is text", "<p>a < cat</p>", "cat", "<p>a < " + mark + "cat</span></p>" },
        { "empty word", "<p>cat</p>", "", "" },
    };
    for (const Case& c : cases) {
        std::string html = c.html;
        // The page is edited in place, and the return value says whether anything was marked.
        const bool changed = sonorith::HighlightWordInHtml(html, c.word);
        EXPECT_EQ(changed, !c.expected.empty()) << c.name;
        EXPECT_EQ(html, c.expected.empty() ? std::string(c.html) : c.expected) << c.name;
    }
}
