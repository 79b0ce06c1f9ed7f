#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace sonorith {

// Cuts the teacher's byte stream into messages, each ended by "<snr_end>".
// A network read may end anywhere (inside a message, inside the terminator),
// so bytes wait here until their terminator arrives. The bytes waiting are
// bounded: a peer that sends more without a terminator is broken or hostile,
// and the framer refuses it instead of growing without end.
class MessageFramer {
public:
    static constexpr std::string_view kTerminator = "<snr_end>";
    // Far above any command or page address a teacher sends.
    static constexpr std::size_t kDefaultLimit = 1024 * 1024;

    explicit MessageFramer(std::size_t limit = kDefaultLimit);

    // Adds the bytes of one read and appends every message they complete to
    // `messages`, in order, without their terminators (empty messages too).
    // False once the bytes waiting for a terminator, or a message, exceed the
    // limit; the framer then stays refused, keeps nothing and completes no
    // further message.
    bool Append(std::string_view bytes, std::vector<std::string>& messages);

    bool Overflowed() const { return m_overflowed; }
    std::size_t Pending() const { return m_buffer.size() - m_start; }
    // Forgets what waits (a new connection starts clean).
    void Reset();

private:
    bool Overflow();

    std::string m_buffer;
    std::size_t m_start = 0; // first byte not yet handed out
    std::size_t m_scan = 0; // where the next terminator search starts
    std::size_t m_limit;
    bool m_overflowed = false;
};

} // namespace sonorith
