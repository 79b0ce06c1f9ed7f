#pragma once

#include <algorithm>
#include <cstddef>
#include <utility>

namespace sonorith {

// How many elements two sequences share at their start, and then, of what
// is left, at their end: what lies between is what an edit changed.
template <typename A, typename B>
std::pair<std::size_t, std::size_t> SameEnds(const A& a, const B& b)
{
    using IndexA = decltype(a.size());
    using IndexB = decltype(b.size());
    const std::size_t m = std::size_t(a.size()), n = std::size_t(b.size());
    const std::size_t both = std::min(m, n);
    std::size_t start = 0;
    while (start < both && a[IndexA(start)] == b[IndexB(start)])
        ++start;
    std::size_t end = 0;
    while (end < both - start && a[IndexA(m - 1 - end)] == b[IndexB(n - 1 - end)])
        ++end;
    return { start, end };
}

} // namespace sonorith
