#include "core/wordlist/Markup.h"

#include <algorithm>
#include <iterator>
#include <string_view>

namespace sonorith {

namespace {

constexpr std::size_t npos = std::string::npos;

// Membership by string_view, never strchr: strchr finds the terminator, so a
// NUL byte of the text would count as a member of every set.
bool IsOneOf(char c, std::string_view set)
{
    return set.find(c) != std::string_view::npos;
}

char LowerAscii(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualsNoCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size()
        && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return LowerAscii(x) == LowerAscii(y); });
}

bool EndsWithStar(const std::string& text)
{
    return !text.empty() && text.back() == '*';
}

// The text after `open` up to the first `close` behind it; a group left
// open runs to the end.
std::string GroupKey(const std::string& format, std::size_t open, char close)
{
    const std::size_t end = format.find(close, open + 1);
    return format.substr(open + 1, end == npos ? npos : end - open - 1);
}


// A "{" that opens a silent group of a pattern (not "{@").
bool HasPatternBrace(const std::string& text)
{
    for (std::size_t i = text.find('{'); i != npos; i = text.find('{', i + 1)) {
        if (i + 1 >= text.size() || text[i + 1] != '@')
            return true;
    }
    return false;
}

bool SingleGroupMatches(const std::string& copy, const std::string& format, std::size_t first,
                        std::size_t last, char opening, char closing)
{
    if (copy.find(opening) == npos || copy.find(closing) == npos)
        return false;
    // Only the text between the first and the last "*" counts, so a menu
    // caption with the word count behind the format selects the same words.
    const std::string inner = last > first ? format.substr(first + 1, last - first - 1) : std::string();
    if (copy.find(inner) == npos)
        return false;
    if (copy.find('$') != npos)
        return false;
    if (opening == '{')
        return copy.find('[') == npos && copy.find('(') == npos;
    const char other = opening == '[' ? '(' : '[';
    return copy.find(other) == npos && !HasPatternBrace(copy);
}

bool PlainMatches(const std::string& word, const std::string& format)
{
    if (EqualsNoCase(format, "*.wav"))
        return true;
    std::string bare = word;
    RemoveSymbols(bare);
    const std::size_t s1 = format.find('*');
    const std::size_t d = format.find('.');
    if (d == npos)
        return true;
    if (s1 == npos)
        return FindPattern(bare, format.substr(0, d)) != npos;

    const std::size_t s2 = format.find('*', s1 + 1);
    const std::size_t bareDot = bare.find('.');
    // Where a key ends right at the bare word's first ".": none when the
    // word has no "." or is too short for the key.
    auto endsAtDot = [&](std::size_t p, std::size_t keyLength) {
        return bareDot != npos && bareDot >= keyLength && p == bareDot - keyLength;
    };

    if (s1 == 0 && s2 == npos) { // "*key.wav": the key ends the word
        const std::string key = format.substr(1, d - 1);
        const std::size_t p = FindPattern(bare, key);
        return p != npos && endsAtDot(p, key.size());
    }
    if (s1 + 1 == d) // "key*.wav": the key starts the word
        return FindPattern(bare, format.substr(0, s1)) == 0;

    // "*key*.wav": the key stands inside the word, at neither end.
    const std::string key = format.substr(s1 + 1, s2 == npos ? npos : s2 - s1 - 1);
    const std::size_t p = FindPattern(bare, key);
    if (p == npos || p == 0)
        return false;
    if (bare.size() >= key.size() + 1 && p == bare.size() - key.size() - 1)
        return false;
    return !endsAtDot(p, key.size());
}

bool SegmentsMatch(const std::string& copy, const std::string& format)
{
    std::size_t from = 0;
    std::size_t star = format.find('*');
    while (star != npos) {
        const std::size_t next = format.find('*', star + 1);
        if (next == npos)
            break;
        const std::string segment = format.substr(star + 1, next - star - 1);
        const std::size_t at = copy.find(segment, from);
        if (at == npos)
            return false;
        const std::size_t end = at + segment.size();
        // A silent group right behind the segment belongs to another pattern.
        if (end < copy.size() && copy[end] == '{' && (end + 1 >= copy.size() || copy[end + 1] != '@'))
            return false;
        from = end;
        star = next;
    }
    return true;
}

} // namespace

// Cutting the first
// "{@" again and again from the start can join a "{" before a cut group with
// an "@" after it into a new "{@"; building the result in one pass and
// checking the join at each appended byte gives the same text in linear
// time, which matters for very long items.
std::string LowerWithoutFreeSilents(const std::string& word)
{
    std::string copy;
    copy.reserve(word.size());
    std::size_t i = 0;
    while (i < word.size()) {
        const char c = word[i];
        if (c == '@' && !copy.empty() && copy.back() == '{') {
            copy.pop_back();
            const std::size_t close = word.find('}', i + 1);
            i = close == npos ? word.size() : close + 1;
            continue;
        }
        copy.push_back(LowerAscii(c));
        ++i;
    }
    return copy;
}

void RemoveSymbols(std::string& text)
{
    text.erase(std::remove_if(text.begin(), text.end(), [](char c) { return IsOneOf(c, kMarkupCharacters); }),
               text.end());
}

void KeepBasicLetters(std::string& text)
{
    const std::size_t dot = text.find('.');
    if (dot != npos)
        text.resize(dot);
    const std::size_t plus = text.find('+');
    if (plus != npos)
        text.resize(plus);

    std::string mask;
    mask.reserve(text.size());
    bool inGroup = false;
    for (const char c : text) {
        switch (c) {
        case '[':
        case '(':
        case '{':
            inGroup = true;
            break;
        case ']':
        case ')':
            inGroup = false;
            mask.push_back('*');
            break;
        case '}':
            inGroup = false;
            break;
        case '@':
        case '$':
        case '%':
        case '#':
        case '|':
            break;
        default:
            if (!inGroup)
                mask.push_back(c);
        }
    }
    text = std::move(mask);
}

bool IsSimpleExpression(const std::string& text)
{
    return std::none_of(text.begin(), text.end(), [](char c) { return IsOneOf(c, kMarkupCharacters); });
}

bool MatchBrackets(char opening, char closing)
{
    return (opening == '[' && closing == ']') || (opening == '(' && closing == ')')
        || (opening == '{' && closing == '}');
}

bool IsConsonant(char c)
{
    return IsOneOf(LowerAscii(c), "bcdfghjklmnpqrstvwxz");
}

std::size_t FindPattern(const std::string& text, const std::string& key)
{
    if (key.find('?') == npos)
        return text.find(key);

    const std::size_t firstLetter = key.find_first_not_of('?');
    const std::size_t before = firstLetter == npos ? key.size() : firstLetter;
    const std::size_t after = firstLetter == npos ? 0 : key.size() - 1 - key.find_last_not_of('?');
    std::string letters;
    std::copy_if(key.begin(), key.end(), std::back_inserter(letters), [](char c) { return c != '?'; });

    const std::size_t p = text.find(letters);
    if (p == npos || p < before || p - before + key.size() > text.size())
        return npos;
    for (std::size_t i = p - before; i < p; ++i) {
        if (!IsConsonant(text[i]))
            return npos;
    }
    const std::size_t tail = p + letters.size();
    if (tail + after > text.size())
        return npos;
    for (std::size_t i = tail; i < tail + after; ++i) {
        if (!IsConsonant(text[i]))
            return npos;
    }
    return p - before;
}

bool MatchFormat(const std::string& word, const std::string& format)
{
    return MatchFormat(word, format, LowerWithoutFreeSilents(word));
}

bool MatchFormat(const std::string& word, const std::string& format, const std::string& copy)
{
    const std::size_t first = format.find('*');
    const std::size_t last = format.rfind('*');
    char opening = '\0';
    char closing = '\0';
    if (first != npos) {
        if (first + 1 < format.size())
            opening = format[first + 1];
        if (last > 0)
            closing = format[last - 1];
    }

    // Formats with several groups of one kind ("*[a]*[a]*.wav") fall here too;
    // their inner text holds a "*" that no word holds, so they match nothing.
    if (MatchBrackets(opening, closing))
        return SingleGroupMatches(copy, format, first, last, opening, closing);
    if (IsSimpleExpression(format))
        return PlainMatches(word, format);
    return SegmentsMatch(copy, format);
}

void AddPattern(const std::string& word, std::vector<std::string>& bracketPatterns,
                std::vector<std::string>& parenthesisPatterns, std::vector<std::string>& bracePatterns)
{
    const std::size_t n = word.size();
    std::string format = "*";
    std::size_t i = 0;
    while (i < n) {
        const char c = word[i];
        char closing = '\0';
        if (c == '$') {
            closing = '%';
        } else if (c == '(') {
            closing = ')';
        } else if (c == '[') {
            closing = ']';
        } else if (c == '{') {
            if (i + 1 >= n || word[i + 1] != '@') {
                closing = '}';
            } else if (!EndsWithStar(format)) {
                // A "{@...}" group forms no pattern but still parts the groups
                // on either side of it.
                const std::size_t end = word.find('}', i);
                if (end == npos) {
                    format.push_back('*');
                    break;
                }
                if (!(end + 1 < n && IsOneOf(word[end + 1], "[({$")))
                    format.push_back('*');
                i = end + 1;
                continue;
            }
            // Otherwise its characters are passed over like plain letters.
        }
        if (c == '+')
            break;
        if (closing != '\0') {
            std::size_t end = word.find(closing, i);
            if (end == npos)
                end = n - 1;
            for (std::size_t k = i; k <= end; ++k)
                format.push_back(LowerAscii(word[k]));
            if (!(end + 1 < n && IsOneOf(word[end + 1], "[({$#")) && !EndsWithStar(format))
                format.push_back('*');
            i = end + 1;
            continue;
        }
        ++i;
    }
    if (!EndsWithStar(format))
        format.push_back('*');
    format += ".wav";

    std::vector<std::string>* patterns = nullptr;
    std::string key;
    if (const std::size_t open = format.find('['); open != npos) {
        key = GroupKey(format, open, ']');
        patterns = &bracketPatterns;
    } else if (const std::size_t open = format.find('('); open != npos) {
        key = GroupKey(format, open, ')');
        patterns = &parenthesisPatterns;
    } else {
        for (std::size_t open = format.find('{'); open != npos; open = format.find('{', open + 1)) {
            if (open + 1 >= format.size() || format[open + 1] != '@') {
                key = GroupKey(format, open, '}');
                patterns = &bracePatterns;
                break;
            }
        }
    }
    if (patterns == nullptr)
        return;

    const std::string entry = key + "-" + format;
    if (std::find(patterns->begin(), patterns->end(), entry) == patterns->end())
        patterns->push_back(entry);
}

} // namespace sonorith
