#pragma once

#include <cstdio>
#include <cstdlib>

// A property of a harness that does not hold: said, then the run aborts, so
// libFuzzer keeps the input and a replay fails on it.
inline void Require(bool holds, const char* property)
{
    if (holds)
        return;
    std::fprintf(stderr, "property broken: %s\n", property);
    std::abort();
}
