/*
 * Provides fixed tables saying which named word lists and selectors each display option reaches.
 * Each table is a function-local static built on first call and kept for the program's life, so
 * callers may hold the returned references and the string-literal pointers inside them. The font
 * tables grow by copying a smaller table and appending to it. ColourRuleFor searches ColourRules
 * by selector name.
 */
#include "core/catalogue/DisplayFanOut.h"

namespace sonorith {

const std::vector<const char*>& SoundPatternListNames()
{
    static const std::vector<const char*> names = { "m_lb_vwords_1", "m_lb_vwords_2", "m_lb_cwords_1",
        "m_lb_cwords_2", "m_lb_silent_letter", "m_lb_double_letter", "m_lb_two_vowel", "m_lb_end_D_or_S" };
    return names;
}

const std::vector<const char*>& LengthOnlyListNames()
{
    static const std::vector<const char*> names
        = { "m_lwb_all_words", "m_lwb_selected_words", "m_lwb_review_words", "m_lb_alphabet" };
    return names;
}

const std::vector<const char*>& FontListNames()
{
    // Copies the eight sound and pattern lists and appends six more, for fourteen. The four
    // length-only names are written out again here rather than taken from LengthOnlyListNames, so
    // a change to one table does not reach the other.
    static const std::vector<const char*> names = [] {
        std::vector<const char*> all = SoundPatternListNames();
        for (const char* name : { "m_lwb_all_words", "m_lwb_selected_words", "m_lwb_review_words",
                 "m_lb_alphabet", "m_lb_similar_cwords", "m_lb_similar_vwords" })
            all.push_back(name);
        return all;
    }();
    return names;
}

const std::vector<const char*>& SelectorFontListNames()
{
    // Builds on FontListNames, so that table is always initialised first; 14 + 2 gives sixteen
    // names.
    static const std::vector<const char*> names = [] {
        std::vector<const char*> all = FontListNames();
        all.push_back("m_wlb_short_words");
        all.push_back("m_wlb_long_words");
        return all;
    }();
    return names;
}

int ListFontSize(const QString& text, int defaultSize)
{
    bool number = false;
    // Trimming makes " 12 " read as 12. A base-10 parse of "12pt" or "" clears `number`, so those
    // give the default.
    const int size = text.trimmed().toInt(&number, 10);
    // Examples: "0" parses as a number but is not above 0, so it gives 10; "-3" also gives 10;
    // "14" gives 14.
    return number && size > 0 ? size : defaultSize;
}

int WordLengthMinimum(bool fromTopBar, int minimum, int maximum)
{
    // Examples: from the top bar, minimum 6 and maximum 4 gives 4; the same values from the
    // settings page give 6; from the top bar, minimum 3 and maximum 5 gives 3.
    return fromTopBar && maximum < minimum ? maximum : minimum;
}

const std::vector<ColourRule>& ColourRules()
{
    // Makes two rules for one letter class, one keyed by the settings selector and one by the bar
    // selector. Both share the slot and all three companion selectors, so a choice made in either
    // selector finds the other two.
    auto letters = [](const char* settings, const char* bar, const char* legend, int slot) {
        return std::vector<ColourRule> { { settings, ColourTarget::ListSlot, slot, settings, bar, legend },
            { bar, ColourTarget::ListSlot, slot, settings, bar, legend } };
    };
    // Built once. Seven plain rules, six letter classes of two rules each, and two slot-only rules
    // give the 21 rules; every selector name appears once.
    static const std::vector<ColourRule> rules = [&] {
        std::vector<ColourRule> all = {
            { "m_cs_btn_selected_letters", ColourTarget::SoundLabel, 0 },
            { "m_cs_btn_unselected_letters", ColourTarget::SoundPanel, 0 },
            { "m_cs_btn_titles", ColourTarget::PatternLabel, 0 },
            { "m_cs_btn_key_words", ColourTarget::TipStyle, 3 },
            { "m_cs_btn_comments", ColourTarget::TipStyle, 0 },
            { "m_cs_btn_sample_words", ColourTarget::TipStyle, 4, nullptr, nullptr, nullptr, true },
            { "m_cs_btn_hover_color", ColourTarget::HoverColour, 0 },
        };
        // The letter-class slots are letters 0, hint 1, silent 2, pattern 3, except 4 and schwa 7.
        for (const auto& pair :
            { letters("m_cs_btn_letters", "m_cs_btn_letters_2", "m_btn_letters", 0),
                letters("m_cs_btn_schwa_letters", "m_cs_btn_schwa_letters_2", "m_btn_schwa_letters", 7),
                letters("m_cs_btn_silent_letters", "m_cs_btn_silent_letters_2", "m_btn_silent_letters", 2),
                letters("m_cs_btn_pattern_letters", "m_cs_btn_pattern_letters_2", "m_btn_pattern_letters", 3),
                letters("m_cs_btn_except_letters", "m_cs_btn_except_letters_2", "m_btn_except_letters", 4),
                letters("m_cs_btn_hint_letters", "m_cs_btn_hint_letters_2", "m_btn_hint_letters", 1) })
            all.insert(all.end(), pair.begin(), pair.end());
        // These two rules have no companions, so all three companion selectors stay null and
        // legend_labels stays false.
        all.push_back({ "m_cs_btn_highlight_color", ColourTarget::ListSlot, 5 });
        all.push_back({ "m_cs_btn_hidden_color", ColourTarget::ListSlot, 8 });
        return all;
    }();
    return rules;
}

const ColourRule* ColourRuleFor(std::string_view selector)
{
    // A linear scan over the 21 rules. The string_view comparison measures each rule's C string.
    // The returned pointer points into the static table, so it stays valid after the call.
    for (const ColourRule& rule : ColourRules()) {
        if (selector == rule.selector)
            return &rule;
    }
    return nullptr;
}

} // namespace sonorith
