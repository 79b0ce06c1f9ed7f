#include "app/Conversion.h"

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
