/*
 * Walks an HTML string, alternating between stretches of text and pieces of markup. Each text
 * stretch is copied with every occurrence of the escaped word wrapped in the highlight span; tags,
 * comments and the bodies of scripts and styles are copied unchanged. The result is built apart
 * from the page and replaces it only when a word was marked.
 */
#include "core/classroom/WordHighlight.h"

#include <cctype>
#include <cstring>
#include <string_view>

namespace sonorith {

namespace {

// Escapes the word as a page writes it, so "R&D" is looked for as "R&amp;D"; a single quote is
// left as it is.
std::string EscapeHtml(const std::string& text)
{
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

// Only the text's characters are lowered, so `prefix` must be written in lower case.
bool StartsWithNoCase(const std::string& text, std::size_t at, const char* prefix)
{
    const std::size_t n = std::strlen(prefix);
    if (at + n > text.size())
        return false;
    for (std::size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(text[at + i])) != prefix[i])
            return false;
    return true;
}

// The end (one past) of the tag that starts at `at` ("<"), quotes respected.
std::size_t TagEnd(const std::string& html, std::size_t at)
{
    // Inside a quoted attribute a ">" does not end the tag; an unclosed tag or quote runs to the
    // end of the html.
    char quote = 0;
    for (std::size_t i = at + 1; i < html.size(); ++i) {
        const char c = html[i];
        if (quote) {
            if (c == quote)
                quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '>') {
            return i + 1;
        }
    }
    return html.size();
}

// Whether "<" at `at` opens markup; a "<" before a blank or a digit is text.
bool OpensMarkup(const std::string& html, std::size_t at)
{
    // A "<" that is the last character is text.
    if (at + 1 >= html.size())
        return false;
    const unsigned char next = static_cast<unsigned char>(html[at + 1]);
    return std::isalpha(next) || next == '/' || next == '!' || next == '?';
}

} // namespace

std::string HighlightMarkup(const std::string& escapedWord)
{
    return "<span style=\"color:white; background-color: red;\">" + escapedWord + "</span>";
}

bool HighlightWordInHtml(std::string& html, const std::string& word)
{
    // An empty needle would be found at every position without `i` moving on.
    if (word.empty())
        return false;
    const std::string needle = EscapeHtml(word);
    const std::string marked = HighlightMarkup(needle);
    std::string out;
    out.reserve(html.size());
    bool found = false;
    std::size_t i = 0;
    // Moves the shared `i` to `end`, appending text and marks to `out`.
    auto copyText = [&](std::size_t end) {
        // One stretch of text: every occurrence is marked. The search stays
        // inside the stretch: a page of many short cells would otherwise be
        // searched to its end once per cell.
        const std::string_view stretch(html.data(), end);
        while (i < end) {
            const std::size_t hit = stretch.find(needle, i);
            if (hit == std::string_view::npos) {
                out.append(html, i, end - i);
                i = end;
                return;
            }
            out.append(html, i, hit - i);
            out += marked;
            found = true;
            // Searching goes on past the hit, so hits never overlap: "aa" in "aaa" is marked once.
            i = hit + needle.size();
        }
    };
    while (i < html.size()) {
        std::size_t lt = html.find('<', i);
        // A "<" that opens no markup, as in "a < b", stays inside the text stretch.
        while (lt != std::string::npos && !OpensMarkup(html, lt))
            lt = html.find('<', lt + 1);
        if (lt == std::string::npos) {
            copyText(html.size());
            break;
        }
        copyText(lt);
        std::size_t end;
        // A comment runs to its "-->", or to the end of an unclosed one.
        if (html.compare(lt, 4, "<!--") == 0) {
            const std::size_t close = html.find("-->", lt + 4);
            end = close == std::string::npos ? html.size() : close + 3;
        } else {
            end = TagEnd(html, lt);
            // A script's or a style's body is code, not text.
            for (const char* raw : { "script", "style" }) {
                // Matched without regard to case, so "<SCRIPT" counts; the markup then runs to the
                // end of the closing tag.
                if (StartsWithNoCase(html, lt + 1, raw)) {
                    const std::string closing = std::string("</") + raw;
                    std::size_t close = end;
                    // Each later "<" is tried until one starts "</script" or "</style" in any
                    // case; with none, the body runs to the end.
                    while ((close = html.find('<', close)) != std::string::npos
                        && !StartsWithNoCase(html, close, closing.c_str()))
                        ++close;
                    end = close == std::string::npos ? html.size() : TagEnd(html, close);
                }
            }
        }
        out.append(html, lt, end - lt);
        i = end;
    }
    // Without a hit the page is left as it was.
    if (found)
        html = std::move(out);
    return found;
}

} // namespace sonorith
