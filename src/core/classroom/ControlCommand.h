#pragma once

#include "core/web/CommandLink.h"

#include <string>
#include <vector>

namespace sonorith {

// A command's name and the value that follows it. Values are found where the
// name first occurs in the text as written, one character past its end, so a
// name that also occurs earlier in the text takes its value from there.
struct NamedValue {
    bool hasName = false; // the name's field was closed by its slash
    bool hasValue = false; // the value was closed by its slash
    std::string name;
    std::string value;
};

// check_cmd/{key}/{value}/: a value without its closing slash runs to the
// end of the text.
NamedValue CutCheckCommand(const CommandLink& link);
// edit_cmd/{name}/{value}/: the value needs its closing slash.
NamedValue CutEditCommand(const CommandLink& link);
// btn_cmd/{name}/ and the optional field after the name (add_word's word,
// search_words' pattern), cut like an edit value.
NamedValue CutButtonCommand(const CommandLink& link);
// The value the first occurrence of `name` in the text is followed by, as the
// control commands read it; false without its closing slash.
bool ValueAfterName(const std::string& text, const std::string& name, std::string& value);

// The boxes check_cmd can set, in the order the key is compared with them.
struct CheckBoxRow {
    const char* name; // the component's name
    bool byCaption; // the key is compared with the caption, else with the name
    bool clickHandler; // a standard box: a change of state runs its click handler
};
const std::vector<CheckBoxRow>& CheckCommandBoxes();
// Whether a check_cmd value ticks the box ("true" in any case).
bool CheckValue(const std::string& value);

// The edits edit_cmd can fill, by the name the command uses.
struct EditRow {
    const char* command; // compared without regard to case
    const char* name; // the edit (or spin edit) it sets
};
const std::vector<EditRow>& EditCommandEdits();

// The buttons btn_cmd presses, in the order the name is compared with them;
// the index of the first row equal to `name` without regard to case, -1 for none.
const std::vector<std::string>& ButtonCommandNames();
int ButtonCommandRow(const std::string& name);

// The listening test's pick among a similar-words list: a random word before
// the first hidden one ("|"), or the first item when that one is hidden.
int PickQuizIndex(const std::vector<std::string>& items, int random);

// Whole comparison without regard to case (ASCII letters).
bool SameTextNoCase(const std::string& a, const std::string& b);

} // namespace sonorith
