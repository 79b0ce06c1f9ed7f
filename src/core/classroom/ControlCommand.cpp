#include "core/classroom/ControlCommand.h"

#include <cctype>

namespace sonorith {

namespace {

// The name as written: the value is looked for after it in the text.
NamedValue CutName(const CommandLink& link, const char* keyword)
{
    NamedValue command;
    std::size_t next = 0;
    command.hasName = link.RawField(link.FirstFieldStart(keyword), command.name, next);
    return command;
}

// Name and value as the learner or page wrote them.
NamedValue Decoded(const CommandLink& link, NamedValue command)
{
    command.name = link.Decoded(command.name);
    command.value = link.Decoded(command.value);
    return command;
}

} // namespace

// The name and the value after it; the value needs its closing slash.
static NamedValue CutNameAndValue(const CommandLink& link, const char* keyword)
{
    NamedValue command = CutName(link, keyword);
    if (command.hasName)
        command.hasValue = ValueAfterName(link.Text(), command.name, command.value);
    if (!command.hasValue)
        command.value.clear();
    return Decoded(link, command);
}

bool SameTextNoCase(const std::string& a, const std::string& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

bool ValueAfterName(const std::string& text, const std::string& name, std::string& value)
{
    value.clear();
    const std::size_t at = text.find(name);
    if (at == std::string::npos)
        return false;
    const std::size_t start = at + name.size() + 1;
    if (start >= text.size())
        return false;
    const std::size_t slash = text.find('/', start + 1);
    if (slash == std::string::npos) {
        value = text.substr(start);
        return false;
    }
    value = text.substr(start, slash - start);
    return true;
}

NamedValue CutCheckCommand(const CommandLink& link)
{
    NamedValue command = CutName(link, "check_cmd");
    if (command.hasName) {
        // Without a closing slash the value runs to the end of the text; an
        // absent value unticks.
        ValueAfterName(link.Text(), command.name, command.value);
        command.hasValue = true;
    }
    return Decoded(link, command);
}

NamedValue CutEditCommand(const CommandLink& link)
{
    return CutNameAndValue(link, "edit_cmd");
}

NamedValue CutButtonCommand(const CommandLink& link)
{
    return CutNameAndValue(link, "btn_cmd");
}

const std::vector<CheckBoxRow>& CheckCommandBoxes()
{
    static const std::vector<CheckBoxRow> rows = {
        { "m_cb_APA", true, false },
        { "m_cb_display_hidden_words", true, false },
        { "m_cb_display_legends", true, false },
        { "m_cb_sound_1", true, false },
        { "m_cb_sound_2", true, false },
        { "m_cb_repeat", false, true },
        { "m_cb_auto_pause", false, false },
        // A standard box, but nothing is bound to its click.
        { "m_cb_auto_resume", false, false },
        { "m_cb_show_saving_dialog", false, true },
        { "m_cb_play_parts", false, true },
    };
    return rows;
}

bool CheckValue(const std::string& value)
{
    return SameTextNoCase(value, "true");
}

const std::vector<EditRow>& EditCommandEdits()
{
    static const std::vector<EditRow> rows = {
        { "word_repeat_times", "m_ed_repetition" },
        { "vc_repeat_times", "m_ed_vowel_reptition" },
        { "interval_in_seconds", "m_ud_interval" },
    };
    return rows;
}

const std::vector<std::string>& ButtonCommandNames()
{
    static const std::vector<std::string> names = { "help_window", "pick_word", "add_word", "remove_word",
        "dictate", "go_back_one_page", "go_forward_one_page", "pause_audio", "resume_audio",
        "play_audio_from", "start_as", "end_as", "search_words", "APA", "export_list", "minimize_browser",
        "maximize_browser", "right_click_list_box" };
    return names;
}

int ButtonCommandRow(const std::string& name)
{
    const std::vector<std::string>& names = ButtonCommandNames();
    for (std::size_t i = 0; i < names.size(); ++i)
        if (SameTextNoCase(name, names[i]))
            return int(i);
    return -1;
}

int PickQuizIndex(const std::vector<std::string>& items, int random)
{
    std::size_t n = items.size();
    for (std::size_t i = 0; i < items.size(); ++i)
        if (!items[i].empty() && items[i][0] == '|') {
            n = i;
            break;
        }
    if (n == 0)
        return 0;
    // The C library's random source is never negative; a test's may be.
    const long long r = random < 0 ? -static_cast<long long>(random) : random;
    return int(r % static_cast<long long>(n));
}

} // namespace sonorith
