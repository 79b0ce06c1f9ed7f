/*
 * Estimates the pixel sizes a web engine would give body, paragraph and heading text, by scanning
 * every style element of the page. Comments are stripped from each lower-cased sheet. Each rule
 * whose selector list holds exactly body, p or h1 to h6 feeds its declarations into a Rules record
 * for that element. ReadPageTextSizes then turns those records into pixels: the body against 16
 * px, the other elements against the body, and margins against each element's own font, with
 * engine defaults where a value is unset.
 */
#include "core/web/PageTextSizes.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <optional>
#include <vector>

namespace sonorith {

namespace {

// A length kept either in pixels or as a multiple of a font size; pt and % are converted to one of
// these two when read.
struct Length {
    double value = 0;
    enum class Unit { Px, Em } unit = Unit::Px;

    double Pixels(double emPx) const { return unit == Unit::Em ? value * emPx : value; }
};

// What the page's rules say of one element; unset values keep the engine's.
struct Rules {
    std::optional<Length> fontSize;
    std::array<std::optional<Length>, 4> margin; // top, right, bottom, left
};

std::string Lower(std::string text)
{
    std::transform(
        text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

std::string Trimmed(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return std::string();
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

std::vector<std::string> Split(const std::string& text, char at)
{
    std::vector<std::string> parts;
    std::string::size_type from = 0;
    for (;;) {
        const auto end = text.find(at, from);
        parts.push_back(
            Trimmed(text.substr(from, end == std::string::npos ? std::string::npos : end - from)));
        if (end == std::string::npos)
            return parts;
        from = end + 1;
    }
}

// "1.2em", "16px", "12pt", "150%", "0"; nothing for keywords and other units.
std::optional<Length> ReadLength(const std::string& text)
{
    if (text.empty())
        return std::nullopt;
    char* end = nullptr;
    const double number = std::strtod(text.c_str(), &end);
    if (end == text.c_str())
        return std::nullopt;
    const std::string unit = Trimmed(end);
    // A bare number is accepted only when it is zero; "5" without a unit yields nothing.
    if (unit == "px" || (unit.empty() && number == 0))
        return Length { number, Length::Unit::Px };
    if (unit == "pt")
        return Length { number * 4.0 / 3.0, Length::Unit::Px };
    if (unit == "em")
        return Length { number, Length::Unit::Em };
    // Percent is kept as em, so 150% becomes 1.5 em of the reference font, and 12pt above becomes
    // 16 px.
    if (unit == "%")
        return Length { number / 100.0, Length::Unit::Em };
    return std::nullopt;
}

void ReadDeclaration(const std::string& declaration, Rules& rules)
{
    const auto colon = declaration.find(':');
    if (colon == std::string::npos)
        return;
    const std::string property = Trimmed(declaration.substr(0, colon));
    std::string value = Trimmed(declaration.substr(colon + 1));
    // A trailing !important is dropped; it gives the declaration no extra weight here.
    if (const auto important = value.find('!'); important != std::string::npos)
        value = Trimmed(value.substr(0, important));
    if (property == "font-size") {
        if (const auto length = ReadLength(value))
            rules.fontSize = length;
    } else if (property == "margin") {
        std::vector<std::optional<Length>> values;
        for (const std::string& part : Split(value, ' '))
            if (!part.empty())
                values.push_back(part == "auto" ? Length {} : ReadLength(part));
        if (values.empty() || values.size() > 4)
            return;
        // One to four values: top, right, bottom, left, the missing ones
        // taken from the opposite side (and the top).
        const std::size_t n = values.size();
        // For example three values "1px 2px 3px" give top 1, right 2, bottom 3 and left 2, the
        // left copying the right.
        const std::array<std::size_t, 4> from = n == 1 ? std::array<std::size_t, 4> { 0, 0, 0, 0 }
            : n == 2                                   ? std::array<std::size_t, 4> { 0, 1, 0, 1 }
            : n == 3                                   ? std::array<std::size_t, 4> { 0, 1, 2, 1 }
                                                       : std::array<std::size_t, 4> { 0, 1, 2, 3 };
        for (std::size_t side = 0; side < 4; ++side)
            if (values[from[side]])
                rules.margin[side] = values[from[side]];
    } else if (property == "margin-top" || property == "margin-bottom") {
        // Auto is read as zero; the margin-left and margin-right longhands are not read.
        if (const auto length = ReadLength(value == "auto" ? "0" : value))
            rules.margin[property == "margin-top" ? 0 : 2] = length;
    }
}

// The web engine's own sizes of the headings: font size and margins in em.
struct Default {
    double fontEm;
    double marginEm;
};
constexpr std::array<Default, 6> kHeadingDefaults
    = { { { 2.0, 0.67 }, { 1.5, 0.83 }, { 1.17, 1.0 }, { 1.0, 1.33 }, { 0.83, 1.67 }, { 0.67, 2.33 } } };

} // namespace

PageTextSizes ReadPageTextSizes(const std::string& html)
{
    // The rules of body, p and h1 .. h6, in the order the page gives them.
    Rules body;
    Rules paragraph;
    std::array<Rules, 6> headings;
    const std::string lower = Lower(html);
    std::string::size_type at = 0;
    for (;;) {
        const auto open = lower.find("<style", at);
        if (open == std::string::npos)
            break;
        // The sheet starts after the '>' that closes the opening tag; without a closing tag it
        // runs to the end of the page.
        const auto start = lower.find('>', open);
        if (start == std::string::npos)
            break;
        const auto close = lower.find("</style", start);
        std::string sheet
            = lower.substr(start + 1, close == std::string::npos ? std::string::npos : close - start - 1);
        at = close == std::string::npos ? lower.size() : close;
        // Each pass searches from the sheet's start again because the erase shifts the text; an
        // unclosed comment removes everything after it.
        for (auto comment = sheet.find("/*"); comment != std::string::npos; comment = sheet.find("/*")) {
            const auto end = sheet.find("*/", comment + 2);
            sheet.erase(comment, end == std::string::npos ? std::string::npos : end + 2 - comment);
        }
        std::string::size_type from = 0;
        for (;;) {
            const auto brace = sheet.find('{', from);
            if (brace == std::string::npos)
                break;
            // A block without its closing brace takes the rest of the sheet and ends the scan of
            // this style element.
            const auto end = sheet.find('}', brace);
            const std::string selectors = sheet.substr(from, brace - from);
            const std::string block
                = sheet.substr(brace + 1, end == std::string::npos ? std::string::npos : end - brace - 1);
            for (const std::string& selector : Split(selectors, ',')) {
                // Only a bare type selector matches after trimming, so "div p", "p.note" or
                // "h1:hover" are skipped.
                Rules* rules = selector == "body" ? &body
                    : selector == "p"             ? &paragraph
                    : selector.size() == 2 && selector[0] == 'h' && selector[1] >= '1' && selector[1] <= '6'
                    ? &headings[std::size_t(selector[1] - '1')]
                    : nullptr;
                if (!rules)
                    continue;
                // Declarations apply in page order, so a later rule for the same element
                // overwrites an earlier value whatever its specificity.
                for (const std::string& declaration : Split(block, ';'))
                    ReadDeclaration(declaration, *rules);
            }
            if (end == std::string::npos)
                break;
            from = end + 1;
        }
    }

    PageTextSizes sizes;
    // The body's text is sized against the engine's 16 px, everything in it
    // against the body's; margins in em against the element's own size.
    sizes.bodyFontPx = body.fontSize ? body.fontSize->Pixels(16) : 16;
    // Example: body font-size 75% is 0.75 em against 16, giving 12 px, which then becomes the
    // reference for p and the headings.
    const double bodyPx = sizes.bodyFontPx;
    const auto margin = [](const Rules& rules, std::size_t side, double fontPx, double fallbackPx) {
        // Unset sides fall back to the given default in pixels; set ones in em use the element's
        // own font, not the body's.
        return rules.margin[side] ? rules.margin[side]->Pixels(fontPx) : fallbackPx;
    };
    sizes.bodyMarginTopPx = margin(body, 0, bodyPx, 8);
    sizes.bodyMarginRightPx = margin(body, 1, bodyPx, 8);
    sizes.bodyMarginBottomPx = margin(body, 2, bodyPx, 8);
    sizes.bodyMarginLeftPx = margin(body, 3, bodyPx, 8);
    sizes.paragraph.fontPx = paragraph.fontSize ? paragraph.fontSize->Pixels(bodyPx) : bodyPx;
    // A paragraph's default margin is one em of its own font, so 12 px text gets 12 px above and
    // below.
    sizes.paragraph.marginTopPx = margin(paragraph, 0, sizes.paragraph.fontPx, sizes.paragraph.fontPx);
    sizes.paragraph.marginBottomPx = margin(paragraph, 2, sizes.paragraph.fontPx, sizes.paragraph.fontPx);
    for (std::size_t i = 0; i < 6; ++i) {
        PageTextSizes::Block& block = sizes.headings[i];
        const Rules& rules = headings[i];
        // An unset heading font is the default multiple of the body size: h2 with a 12 px body
        // becomes 1.5 × 12 = 18 px, with margins 0.83 × 18 ≈ 14.9 px.
        block.fontPx = rules.fontSize ? rules.fontSize->Pixels(bodyPx) : kHeadingDefaults[i].fontEm * bodyPx;
        block.marginTopPx = margin(rules, 0, block.fontPx, kHeadingDefaults[i].marginEm * block.fontPx);
        block.marginBottomPx = margin(rules, 2, block.fontPx, kHeadingDefaults[i].marginEm * block.fontPx);
    }
    return sizes;
}

} // namespace sonorith
