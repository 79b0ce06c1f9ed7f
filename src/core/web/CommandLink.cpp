/*
 * Takes apart the text of a command link. Markers tell whether it is a command, and Keyword finds
 * its command by testing CommandTestOrder in turn. Fields follow the keyword, each ended by a
 * slash; RawField reads them as they are, while Field and Fields percent-decode them into Latin-1.
 * CutListWords splits list_words links further, and LetterIndex and ReadLong read single fields.
 */
#include "core/web/CommandLink.h"

#include <QByteArray>
#include <QStringDecoder>

#include <cctype>
#include <algorithm>
#include <climits>
#include <string>
#include <utility>

namespace sonorith {

namespace {
const std::string kCommandMarker = "snr_cmd";
// The no-browse marker contains the command marker, so every no-browse link also counts as a
// command.
const std::string kNoBrowseMarker = "snr_cmd_no_browse";

// A field of a link is percent-encoded as UTF-8 ("don't" is "don%27t"); the
// program's texts are 8-bit, so the decoded text goes back to Latin-1. Bytes
// that do not decode to UTF-8 were escaped as the 8-bit text already.
std::string PercentDecoded(const std::string& field)
{
    // Only "%" and two hex digits is an escape; any other "%" stays as it is.
    QByteArray bytes;
    for (std::size_t i = 0; i < field.size(); ++i) {
        const auto hex = [&](std::size_t at) {
            return at < field.size() && std::isxdigit(static_cast<unsigned char>(field[at]));
        };
        if (field[i] == '%' && hex(i + 1) && hex(i + 2)) {
            // Two hex digits give 0 to 255, one byte.
            bytes += char(std::stoi(field.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            bytes += field[i];
        }
    }
    auto toUtf16 = QStringDecoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = toUtf16(bytes);
    // Example: "%C3%A9" decodes to é, which Latin-1 holds as one byte. A lone "%E9" is not UTF-8,
    // so its byte is kept as it was.
    if (toUtf16.hasError())
        return bytes.toStdString();
    for (QChar c : text)
        if (c.unicode() > 0xFF)
            return bytes.toStdString();
    return text.toLatin1().toStdString();
}
} // namespace

CommandLink::CommandLink(std::string text, FieldText fields)
    : m_text(std::move(text))
    , m_fields(fields)
{
}

std::string CommandLink::Decoded(const std::string& piece) const
{
    return m_fields == FieldText::PercentEncoded ? PercentDecoded(piece) : piece;
}

bool CommandLink::IsCommand() const
{
    return m_text.find(kCommandMarker) != std::string::npos;
}

bool CommandLink::NoBrowse() const
{
    return m_text.find(kNoBrowseMarker) != std::string::npos;
}

std::string CommandLink::Keyword() const
{
    // The first keyword of the list found anywhere in the text wins, so the list's order settles a
    // link that holds several.
    for (const std::string& keyword : CommandTestOrder())
        if (m_text.find(keyword) != std::string::npos)
            return keyword;
    return {};
}

std::size_t CommandLink::Find(const std::string& keyword) const
{
    return m_text.find(keyword);
}

std::size_t CommandLink::FirstFieldStart(const std::string& keyword, std::size_t skip) const
{
    const std::size_t at = m_text.find(keyword);
    if (at == std::string::npos)
        return std::string::npos;
    // skip steps over what stands between the keyword and its first field. The result is npos when
    // the keyword is absent.
    return at + keyword.size() + skip;
}

bool CommandLink::Field(std::size_t start, std::string& field, std::size_t& next) const
{
    if (!RawField(start, field, next))
        return false;
    field = Decoded(field);
    return true;
}

bool CommandLink::RawField(std::size_t start, std::string& field, std::size_t& next) const
{
    field.clear();
    next = std::string::npos;
    if (start == std::string::npos || start >= m_text.size())
        return false;
    // The search begins after start, so the character at start always belongs to the field and no
    // field is empty. A field with no closing slash fails.
    const std::size_t slash = m_text.find('/', start + 1);
    if (slash == std::string::npos)
        return false;
    field = m_text.substr(start, slash - start);
    next = slash + 1;
    return true;
}

bool CommandLink::Fields(
    const std::string& keyword, std::size_t count, std::vector<std::string>& fields) const
{
    fields.clear();
    std::size_t start = FirstFieldStart(keyword);
    for (std::size_t i = 0; i < count; ++i) {
        std::string field;
        std::size_t next = 0;
        if (!Field(start, field, next))
            return false;
        fields.push_back(field);
        start = next;
    }
    return true;
}

ListWordsCommand CutListWords(const CommandLink& link)
{
    ListWordsCommand command;
    std::size_t next = 0;
    command.hasWhat = link.Field(link.FirstFieldStart("list_words"), command.what, next);
    if (!command.hasWhat)
        return command;
    std::string field;
    // The pattern field is split before any decoding, so an escaped "-" or "!" stays inside its
    // piece.
    command.hasPattern = link.RawField(next, field, next);
    if (!command.hasPattern)
        return command;
    std::size_t end = field.size();
    const std::size_t bang = field.find('!');
    // Example: "ab-cd!ef" gives pattern "ab", key "cd" and word "ef". Without "!" the key runs to
    // the field's end, and without either mark the whole field is the pattern.
    if (bang != std::string::npos) {
        command.word = link.Decoded(field.substr(bang + 1));
        end = bang;
    }
    const std::size_t dash = field.find('-');
    if (dash != std::string::npos) {
        const std::size_t keyEnd = bang != std::string::npos && bang > dash ? bang : field.size();
        command.key = link.Decoded(field.substr(dash + 1, keyEnd - dash - 1));
        end = std::min(end, dash);
    }
    command.pattern = link.Decoded(field.substr(0, end));
    return command;
}

int LetterIndex(const std::string& field)
{
    std::string letter = field;
    const std::string panel = "m_Letter";
    // Accepts one letter alone, or "m_Letter" followed by one letter. "m_LetterB", "b" and "B" all
    // give 1, and anything else gives -1.
    if (letter.size() == panel.size() + 1 && letter.compare(0, panel.size(), panel) == 0)
        letter = letter.substr(panel.size());
    if (letter.size() != 1 || !std::isalpha(static_cast<unsigned char>(letter[0])))
        return -1;
    return std::toupper(static_cast<unsigned char>(letter[0])) - 'A';
}

const std::vector<std::string>& CommandTestOrder()
{
    static const std::vector<std::string> order = {
        "alphabet_letter",
        "list_words",
        "play_mp3",
        "pause_mp3",
        "play_word",
        "break_word_cmd",
        "play_sound",
        "list_keycmd",
        "alphabet_page",
        "vowels_page",
        "rules_page",
        "consonants_page",
        "find_page",
        "settings_page",
        "about_page",
        "online_tutorial_page",
        "study_English_online_page",
        "video_player_page",
        "text_2_speech_page",
        "sentence_grammar",
        "online_resources_page",
        "sound_diagrams_page",
        "check_cmd",
        "m_ed_word_max",
        "m_ed_word_min",
        "edit_cmd",
        "btn_cmd",
        "connect_to_server",
        "client_ip_address",
        "disconnect_client",
        "launch_movie",
        "real_audio_studying_English_onine",
        "mistakes_edited_by_teacher",
    };
    return order;
}

long ReadLong(const std::string& field)
{
    std::size_t i = 0;
    // Leading white space and one sign are skipped, and reading stops at the first non-digit. So "
    // -42x" gives -42, while an empty field or a lone sign gives 0.
    while (i < field.size() && std::isspace(static_cast<unsigned char>(field[i])))
        ++i;
    bool negative = false;
    if (i < field.size() && (field[i] == '+' || field[i] == '-')) {
        negative = field[i] == '-';
        ++i;
    }
    long long value = 0;
    for (; i < field.size() && std::isdigit(static_cast<unsigned char>(field[i])); ++i) {
        // The check comes before each digit is added, so the value never overflows; a number too
        // long saturates at LONG_MAX, or at LONG_MIN when negative.
        if (value > (static_cast<long long>(LONG_MAX) - 9) / 10)
            return negative ? LONG_MIN : LONG_MAX;
        value = value * 10 + (field[i] - '0');
    }
    return static_cast<long>(negative ? -value : value);
}

} // namespace sonorith
