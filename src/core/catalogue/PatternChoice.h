#pragma once

#include "core/catalogue/Catalogue.h"

#include <string>
#include <vector>

// What choosing an item of one of the four spelling-rule boxes means: the
// pattern letters read from the item text, the tip cell, the index file the
// rule's word list shows and the key of the rule's page. Plain logic.
namespace sonorith {

enum class RuleFamily { Silent, Double, TwoVowel, Ending };

// The items of the family's choice box, item 0 the rule in general.
const std::vector<std::string>& RuleItems(RuleFamily family);

struct PatternChoice {
    std::string letters; // the family's pattern letters
    int first = 0; // the tip cell: [first][second] for the pair tables,
    int second = 0; // [first] for doubles and endings
    std::string index_file; // relative index file ("Silents\SilentGH.idx"); empty: nothing is listed
    std::string page_key; // the rule's page ("Silent_GH", "SilentRule")
    bool general = false; // item 0
};

// `item` is the chosen item's index, `text` its text. Letters are read at
// fixed places of the text; a text too short for them gives no letters (and
// the general cell) rather than reading past its end.
PatternChoice ChoosePattern(RuleFamily family, int item, const std::string& text);

// The tip of a choice; the empty string for a cell the catalogue never wrote.
const std::string& PatternTip(const Catalogue& catalogue, RuleFamily family, const PatternChoice& choice);

// The list's format as a command: its pattern format, else how it is grouped.
std::string ListFormatCommand(const std::string& currentFormat, bool grouped);
// The link that makes the learners' copies list the same pattern.
std::string PatternMirrorLink(const std::string& itemText, const std::string& formatCommand);

} // namespace sonorith
