// The teacher's bytes: however a read cuts them, the same messages come out
// (until a flood is refused), no message is longer than the bound or holds a
// terminator, and nothing comes after a refusal. The first byte says where
// the bytes are cut into two reads.
#include "FuzzCheck.h"

#include "core/classroom/ClassroomSession.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::size_t kLimit = 256;

bool Refused(const std::vector<sonorith::ClassroomEvent>& events)
{
    for (const auto& event : events)
        if (event.kind == sonorith::ClassroomEvent::Kind::Refused)
            return true;
    return false;
}

void RequireSound(const std::vector<sonorith::ClassroomEvent>& events)
{
    bool refused = false;
    for (const auto& event : events) {
        Require(!refused, "nothing after a refusal");
        refused = event.kind == sonorith::ClassroomEvent::Kind::Refused;
        Require(event.text.size() <= kLimit, "a message within the bound");
        Require(event.text.find("<snr_end>") == std::string::npos, "a message holds no terminator");
    }
}

bool Same(const std::vector<sonorith::ClassroomEvent>& a, const std::vector<sonorith::ClassroomEvent>& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].kind != b[i].kind || a[i].text != b[i].text)
            return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace sonorith;
    if (size == 0)
        return 0;
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    const std::size_t cut = bytes.empty() ? 0 : data[0] % (bytes.size() + 1);

    ClassroomSession whole(kLimit);
    std::vector<ClassroomEvent> once;
    whole.Receive(bytes, once);
    RequireSound(once);

    ClassroomSession split(kLimit);
    std::vector<ClassroomEvent> twice;
    split.Receive(bytes.substr(0, cut), twice);
    split.Receive(bytes.substr(cut), twice);
    RequireSound(twice);
    if (!Refused(once) && !Refused(twice))
        Require(Same(once, twice), "a read's cut changes no message");
    return 0;
}
