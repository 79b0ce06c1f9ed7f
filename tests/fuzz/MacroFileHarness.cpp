// Recorded macros: a file is refused whole or read whole, and a macro read
// writes back to text that reads as the same macro.
#include "FuzzCheck.h"

#include "core/app/MacroFile.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace sonorith;
    const MacroParseResult read = ParseMacroText(std::string(reinterpret_cast<const char*>(data), size));
    if (!read.ok) {
        Require(read.events.empty(), "a refused macro plays nothing");
        Require(!read.error.empty(), "a refusal says why");
        return 0;
    }
    const std::string written = WriteMacroText(read.events);
    const MacroParseResult again = ParseMacroText(written);
    Require(again.ok, "a written macro reads back");
    Require(again.events == read.events, "the macro reads back as written");
    return 0;
}
