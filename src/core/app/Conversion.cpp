#include "core/app/Conversion.h"

#include <cassert>
#include <cstdint>
#include <cstdlib>
#include <limits>

bool StrToBool(const char* str)
{
    assert(str != NULL);
    // Release builds drop the assertion; a missing text must not crash them.
    if (!str)
        return false;
    const char c = str[0];
    return c == 'T' || c == 't' || c == 'Y' || c == 'y' || (c >= '1' && c <= '9');
}

long StrToLong(const char* str)
{
    assert(str != NULL);
    if (!str)
        return 0;
    const long value = std::strtol(str, nullptr, 10);
    constexpr long lo = std::numeric_limits<std::int32_t>::min();
    constexpr long hi = std::numeric_limits<std::int32_t>::max();
    return value < lo ? lo : value > hi ? hi : value;
}

void SplitString(std::vector<std::string>& out, const std::string& text, const std::string& separator)
{
    if (separator.empty())
        return;
    long position = long(text.find_last_of(separator));
    if (position == long(std::string::npos) || position < 0)
        return;
    std::string copy = text;
    while (position >= 0 && long(copy.size()) > position) {
        const std::size_t at = copy.find(separator);
        // No whole separator left: what remains is the last piece.
        if (at == std::string::npos)
            break;
        out.push_back(copy.substr(0, at));
        position -= long(at + separator.size());
        copy.erase(0, at + separator.size());
    }
    out.push_back(copy);
}
