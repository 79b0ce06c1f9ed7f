// Which lists and views the display options reach.
#include "core/catalogue/DisplayFanOut.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using namespace sonorith;

namespace {
// Copies the C strings into std::string so EXPECT_EQ compares the names' text; comparing vectors
// of const char* would compare pointer values only.
std::vector<std::string> Strings(const std::vector<const char*>& names)
{
    return { names.begin(), names.end() };
}
} // namespace

TEST(DisplayFanOutTest, ListGroups)
{
    // The eight sound-pattern lists, in order; vector equality compares element by element, so a
    // list moved to another position fails even with the same names.
    const std::vector<std::string> eight = { "m_lb_vwords_1", "m_lb_vwords_2", "m_lb_cwords_1",
        "m_lb_cwords_2", "m_lb_silent_letter", "m_lb_double_letter", "m_lb_two_vowel", "m_lb_end_D_or_S" };
    EXPECT_EQ(Strings(SoundPatternListNames()), eight);
    EXPECT_EQ(Strings(LengthOnlyListNames()),
        (std::vector<std::string> {
            "m_lwb_all_words", "m_lwb_selected_words", "m_lwb_review_words", "m_lb_alphabet" }));

    // The font lists are the eight sound-pattern lists, then the four length-only lists, then the
    // two similar-word lists: 8 + 4 + 2 = 14; the selector's font lists append the short and long
    // word lists to reach 16.
    std::vector<std::string> fourteen = eight;
    for (const char* name : { "m_lwb_all_words", "m_lwb_selected_words", "m_lwb_review_words",
             "m_lb_alphabet", "m_lb_similar_cwords", "m_lb_similar_vwords" })
        fourteen.push_back(name);
    EXPECT_EQ(Strings(FontListNames()), fourteen);
    std::vector<std::string> sixteen = fourteen;
    sixteen.push_back("m_wlb_short_words");
    sixteen.push_back("m_wlb_long_words");
    EXPECT_EQ(Strings(SelectorFontListNames()), sixteen);
}

TEST(DisplayFanOutTest, SelectorTextAsFontSize)
{
    // Only a decimal integer above zero is taken, with surrounding spaces allowed as " 14 " shows;
    // empty text, letters, a unit suffix, zero, a sign, a decimal point or a hex prefix all fall
    // back to 10.
    const std::pair<const char*, int> cases[] = { { "12", 12 }, { " 14 ", 14 }, { "8", 8 }, { "", 10 },
        { "abc", 10 }, { "12pt", 10 }, { "0", 10 }, { "-4", 10 }, { "1.5", 10 }, { "0x10", 10 } };
    for (const auto& [text, size] : cases)
        EXPECT_EQ(ListFontSize(QString::fromLatin1(text)), size) << text;
    // The optional second argument replaces the fallback, so the unreadable "x" gives 9 instead of
    // 10.
    EXPECT_EQ(ListFontSize(QStringLiteral("x"), 9), 9);
}

TEST(DisplayFanOutTest, OnlyTheTopBarPullsTheMinimumDown)
{
    struct Case {
        bool topBar;
        int minimum, maximum, expected;
    };
    // With the top bar the result is the smaller of the two, so 5 and 3 give 3 and 5 and 0 give 0;
    // without it the minimum is returned as is, even when it exceeds the maximum.
    const Case cases[] = { { true, 5, 3, 3 }, { true, 3, 5, 3 }, { true, 4, 4, 4 }, { true, 5, 0, 0 },
        { false, 5, 3, 5 }, { false, 3, 5, 3 } };
    for (const Case& c : cases)
        EXPECT_EQ(WordLengthMinimum(c.topBar, c.minimum, c.maximum), c.expected)
            << c.topBar << " " << c.minimum << " " << c.maximum;
}

TEST(DisplayFanOutTest, ColourRules)
{
    struct Row {
        const char* selector;
        ColourTarget target;
        int index;
        const char* legend; // the help window's selector, or ""
        const char* pair; // the other selector of the letter class, or ""
    };
    const Row rows[] = {
        { "m_cs_btn_selected_letters", ColourTarget::SoundLabel, 0, "", "" },
        { "m_cs_btn_unselected_letters", ColourTarget::SoundPanel, 0, "", "" },
        { "m_cs_btn_titles", ColourTarget::PatternLabel, 0, "", "" },
        { "m_cs_btn_key_words", ColourTarget::TipStyle, 3, "", "" },
        { "m_cs_btn_comments", ColourTarget::TipStyle, 0, "", "" },
        { "m_cs_btn_sample_words", ColourTarget::TipStyle, 4, "", "" },
        { "m_cs_btn_hover_color", ColourTarget::HoverColour, 0, "", "" },
        { "m_cs_btn_letters", ColourTarget::ListSlot, 0, "m_btn_letters", "m_cs_btn_letters_2" },
        { "m_cs_btn_letters_2", ColourTarget::ListSlot, 0, "m_btn_letters", "m_cs_btn_letters" },
        { "m_cs_btn_schwa_letters", ColourTarget::ListSlot, 7, "m_btn_schwa_letters",
            "m_cs_btn_schwa_letters_2" },
        { "m_cs_btn_schwa_letters_2", ColourTarget::ListSlot, 7, "m_btn_schwa_letters",
            "m_cs_btn_schwa_letters" },
        { "m_cs_btn_silent_letters", ColourTarget::ListSlot, 2, "m_btn_silent_letters",
            "m_cs_btn_silent_letters_2" },
        { "m_cs_btn_silent_letters_2", ColourTarget::ListSlot, 2, "m_btn_silent_letters",
            "m_cs_btn_silent_letters" },
        { "m_cs_btn_pattern_letters", ColourTarget::ListSlot, 3, "m_btn_pattern_letters",
            "m_cs_btn_pattern_letters_2" },
        { "m_cs_btn_pattern_letters_2", ColourTarget::ListSlot, 3, "m_btn_pattern_letters",
            "m_cs_btn_pattern_letters" },
        { "m_cs_btn_except_letters", ColourTarget::ListSlot, 4, "m_btn_except_letters",
            "m_cs_btn_except_letters_2" },
        { "m_cs_btn_except_letters_2", ColourTarget::ListSlot, 4, "m_btn_except_letters",
            "m_cs_btn_except_letters" },
        { "m_cs_btn_hint_letters", ColourTarget::ListSlot, 1, "m_btn_hint_letters",
            "m_cs_btn_hint_letters_2" },
        { "m_cs_btn_hint_letters_2", ColourTarget::ListSlot, 1, "m_btn_hint_letters",
            "m_cs_btn_hint_letters" },
        { "m_cs_btn_highlight_color", ColourTarget::ListSlot, 5, "", "" },
        { "m_cs_btn_hidden_color", ColourTarget::ListSlot, 8, "", "" },
    };
    // The table has 21 rows, so this fails if a rule exists that no row here describes.
    ASSERT_EQ(ColourRules().size(), std::size(rows));
    for (const Row& r : rows) {
        SCOPED_TRACE(r.selector);
        const ColourRule* rule = ColourRuleFor(r.selector);
        ASSERT_NE(rule, nullptr);
        EXPECT_STREQ(rule->selector, r.selector);
        EXPECT_EQ(rule->target, r.target);
        EXPECT_EQ(rule->index, r.index);
        EXPECT_STREQ(rule->legend_selector ? rule->legend_selector : "", r.legend);
        // A paired rule names both selectors of its letter class; the partner is whichever of
        // settings_selector and bar_selector is not the selector looked up, and a rule without
        // settings_selector has no partner, so its expected pair is empty.
        std::string pair;
        if (rule->settings_selector)
            pair = std::string(r.selector) == rule->settings_selector ? rule->bar_selector
                                                                      : rule->settings_selector;
        EXPECT_EQ(pair, r.pair);
        // Only the sample-words rule sets legend_labels.
        EXPECT_EQ(rule->legend_labels, std::string(r.selector) == "m_cs_btn_sample_words");
    }
    // Lookup is by exact selector: a shared prefix, a help-window selector such as m_btn_letters,
    // or an empty name finds no rule.
    EXPECT_EQ(ColourRuleFor("m_cs_btn"), nullptr);
    EXPECT_EQ(ColourRuleFor("m_btn_letters"), nullptr);
    EXPECT_EQ(ColourRuleFor(""), nullptr);
}
