// Tip markup: lines, styles and item numbers, including markup the catalogue
// never holds.
#include "core/catalogue/TipMarkup.h"

#include <gtest/gtest.h>

using namespace sonorith;

namespace {
// A rendering written compactly: one token per line, "|" a break, "text/s"
// a line in style s, "text/s#n" item n.
std::string Render(const std::string& tip)
{
    std::string out;
    for (const TipLine& l : ParseTip(tip)) {
        if (!out.empty())
            out += " ; ";
        if (l.is_break) {
            out += "|";
            continue;
        }
        out += "'" + l.text + "'/" + std::to_string(l.style);
        if (l.item >= 0)
            out += "#" + std::to_string(l.item);
    }
    return out;
}
} // namespace

TEST(TipMarkup, SegmentsBecomeLinesInTheirStyles)
{
    const std::vector<std::pair<std::string, std::string>> cases = {
        { "abc", "'abc'/0" },
        { "", "''/0" },
        { "x&[long \"a\" sound]&y", "'x'/0 ; 'long \"a\" sound'/5#0 ; 'y'/0" },
        { "x&word&&|&z", "'x'/0 ; 'word'/4#0 ; ''/0 ; | ; 'z'/0" },
        { "x&(voiced sound.)&&[Ref: P sound]&",
            "'x'/0 ; 'voiced sound.'/3 ; ''/0 ; 'Ref: P sound'/5#0 ; ''/0" },
        { "a&#&b", "'a'/0 ; 'b'/0" },
        { "k&[k]&+&[w]&as in&queen.&",
            "'k'/0 ; 'k'/5#0 ; '+'/0 ; 'w'/5#1 ; 'as in'/0 ; 'queen.'/4#2 ; ''/0" },
        // The letter "b" tip as the learner sees it.
        { "At the beginning of the word, the letter \"b\" has the&[\"b\" sound]&as in&baby.&&|&At the end "
          "of the word, it keeps the same voiced sound as in&cab;&do not let it turn into a \"p\".&|&The "
          "letter \"b\" can sometimes be silent in some words such as&lamb&and&debt.&",
            "'At the beginning of the word, the letter \"b\" has the'/0 ; '\"b\" sound'/5#0 ; 'as in'/0 ; "
            "'baby.'/4#1 ; ''/0 ; | ; 'At the end of the word, it keeps the same voiced sound as in'/0 ; "
            "'cab;'/4#2 ; 'do not let it turn into a \"p\".'/0 ; | ; 'The letter \"b\" can sometimes be "
            "silent in some words such as'/0 ; 'lamb'/4#3 ; 'and'/0 ; 'debt.'/4#4 ; ''/0" },
        // The reference drops its last character whatever it is.
        { "&[ab&", "''/0 ; 'a'/5#0 ; ''/0" },
        { "&[&", "''/0 ; ''/5#0 ; ''/0" },
        { "&()&x", "''/0 ; ''/3 ; 'x'/0" },
    };
    for (const auto& [tip, expected] : cases)
        EXPECT_EQ(Render(tip), expected) << tip;
}

TEST(TipMarkup, MalformedMarkupEndsWithoutReadingPastTheText)
{
    const std::vector<std::pair<std::string, std::string>> cases = {
        // An unclosed segment is shown as it stands and offers no item.
        { "x&[long a", "'x'/0 ; '&[long a'/0" },
        { "x&word", "'x'/0 ; '&word'/0" },
        { "x&(note", "'x'/0 ; '&(note'/0" },
        // A lone "&" at the end ends the tip.
        { "x&", "'x'/0" },
        { "&", "''/0" },
        { "x&w&&", "'x'/0 ; 'w'/4#0 ; ''/0" },
        // A break or marker cut short at the end.
        { "x&|", "'x'/0 ; | ; ''/0" },
        { "x&|&", "'x'/0 ; | ; ''/0" },
        { "x&#", "'x'/0 ; ''/0" },
        { "&|&&|&", "''/0 ; | ; ''/0 ; | ; ''/0" },
        // Markup characters inside segments are text.
        { "<b>&x<y&\"q\"", "'<b>'/0 ; 'x<y'/4#0 ; '\"q\"'/0" },
        // Bytes above 127 pass through untouched.
        { "caf\xE9&na\xEFve&", "'caf\xE9'/0 ; 'na\xEFve'/4#0 ; ''/0" },
    };
    for (const auto& [tip, expected] : cases)
        EXPECT_EQ(Render(tip), expected) << tip;

    // Every length of a tip cut short parses, and never offers more items than the whole.
    const std::string tip = "a&[b]&c&d&&|&e&(f)&&#&g";
    for (std::size_t n = 0; n <= tip.size(); ++n)
        EXPECT_LE(TipItems(tip.substr(0, n)).size(), 2u) << n;
    EXPECT_EQ(TipItems(tip), (std::vector<std::string> { "b", "d" }));
}
