#include "core/classroom/MessageFramer.h"

namespace sonorith {

MessageFramer::MessageFramer(std::size_t limit)
    : m_limit(limit)
{
}

bool MessageFramer::Append(std::string_view bytes, std::vector<std::string>& messages)
{
    if (m_overflowed)
        return false;
    m_buffer.append(bytes.data(), bytes.size());
    for (;;) {
        const std::size_t at = m_buffer.find(kTerminator.data(), m_scan, kTerminator.size());
        if (at == std::string::npos)
            break;
        // The bound holds for each message, however the reads cut the
        // stream: one that arrives whole in one read is no smaller.
        if (at - m_start > m_limit)
            return Overflow();
        messages.emplace_back(m_buffer, m_start, at - m_start);
        m_start = at + kTerminator.size();
        m_scan = m_start;
    }
    // A terminator split across reads must be found next time: search again
    // from the last bytes that could begin one.
    const std::size_t keep = kTerminator.size() - 1;
    m_scan = m_buffer.size() - m_start > keep ? m_buffer.size() - keep : m_start;
    if (Pending() > m_limit)
        return Overflow();
    // Drop what was handed out once it is most of the buffer, so a long
    // session neither grows the buffer nor copies it on every read.
    if (m_start > 0 && m_start >= m_buffer.size() / 2) {
        m_buffer.erase(0, m_start);
        m_scan -= m_start;
        m_start = 0;
    }
    return true;
}

bool MessageFramer::Overflow()
{
    m_overflowed = true;
    m_buffer.clear();
    m_buffer.shrink_to_fit();
    m_start = m_scan = 0;
    return false;
}

void MessageFramer::Reset()
{
    m_buffer.clear();
    m_start = m_scan = 0;
    m_overflowed = false;
}

} // namespace sonorith
