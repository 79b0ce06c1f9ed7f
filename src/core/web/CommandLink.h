#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace sonorith {

// A text that drives the program instead of naming a page: any text holding
// "snr_cmd", conventionally "cmd.php?snr_cmd/" followed by a keyword and its
// fields, each field closed by "/". Plain text rules only; no widgets.
class CommandLink {
public:
    // How the fields of the text are written: as they stand (a classroom
    // message), or percent-encoded as the address of a followed link, whose
    // fields are each decoded once after they are cut (so an encoded "/"
    // stays inside its field).
    enum class FieldText { AsWritten, PercentEncoded };
    explicit CommandLink(std::string text, FieldText fields = FieldText::AsWritten);

    const std::string& Text() const { return m_text; }

    // Whether the text is a command at all (it holds "snr_cmd").
    bool IsCommand() const;
    // Whether the command asks the tutorial browser not to follow it.
    bool NoBrowse() const;

    // The first keyword of the executor's table, in test order, that occurs
    // anywhere in the text (case-sensitive); empty when none does.
    std::string Keyword() const;

    // Where a keyword first occurs; npos when it does not.
    std::size_t Find(const std::string& keyword) const;

    // Start of the first field of `keyword`: one character past its end,
    // whatever that character is; npos when the keyword does not occur.
    std::size_t FirstFieldStart(const std::string& keyword, std::size_t skip = 1) const;

    // Cuts the field that starts at `start`: it ends at the first "/" searched
    // from one character after the start, so a field is never empty and an
    // empty field swallows the next slash. False when that slash is missing.
    // `next` receives the start of the following field. The field is decoded.
    bool Field(std::size_t start, std::string& field, std::size_t& next) const;
    // The same field as it stands in the text.
    bool RawField(std::size_t start, std::string& field, std::size_t& next) const;

    // A piece of the text as the learner or page wrote it: percent escapes
    // decoded once when the fields are encoded, else unchanged.
    std::string Decoded(const std::string& piece) const;

    // The first `count` fields after `keyword`; false (with the fields cut so
    // far) when the keyword is absent or a closing slash is missing.
    bool Fields(const std::string& keyword, std::size_t count, std::vector<std::string>& fields) const;

private:
    std::string m_text;
    FieldText m_fields;
};

// The parts of a "list_words/{what}/{pattern}/" command. The pattern field
// may end in "!{word}" (the word to select and play) or "-{key}" (the sound
// slot that stays); both are looked for inside the pattern's own field only,
// so a later command or field cannot cut this one. The marks are found in
// the field as written, so a word whose "!" or "-" was encoded keeps it.
struct ListWordsCommand {
    bool hasWhat = false;     // {what} was closed by its slash
    bool hasPattern = false;  // the pattern field was closed by its slash
    std::string what;
    std::string pattern;
    std::string key;
    std::string word; // decoded as every field of a followed link
};
ListWordsCommand CutListWords(const CommandLink& link);

// The letter an "alphabet_letter" field names: a single letter (either case)
// or a letter panel's name ("m_LetterQ"). 0 for A to 25 for Z; -1 for none.
int LetterIndex(const std::string& field);

// The executor's keywords in the order it tests them: the first that occurs
// selects the branch.
const std::vector<std::string>& CommandTestOrder();

// Numbers in fields follow the C library's atol: leading blanks, a sign,
// digits; the first other character ends the number; no digits give 0.
// Out-of-range values saturate instead of being undefined.
long ReadLong(const std::string& field);

} // namespace sonorith
