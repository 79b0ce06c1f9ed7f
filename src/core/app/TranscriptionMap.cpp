/*
 * Implements the case-insensitive word map. Entries are appended to m_entries in the order they
 * arrive. m_slots is a power-of-two open-addressing table with linear probing; each nonzero slot
 * packs a 32-bit hash above position + 1. try_emplace hashes the key and asks Find, then Index
 * records a new entry and grows the table through Rebuild once it would be more than half full.
 * Rebuild rehashes every entry from scratch, so positions never change and only slots move.
 */
#include "core/app/TranscriptionMap.h"

#include "core/platform/Paths.h"

#include <algorithm>
#include <stdexcept>

namespace sonorith {

namespace {

unsigned char Lower(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') ? c + 32 : c;
}

} // namespace

TranscriptionMap::TranscriptionMap(std::initializer_list<value_type> entries)
{
    *this = entries;
}

TranscriptionMap& TranscriptionMap::operator=(std::initializer_list<value_type> entries)
{
    // Duplicate keys in the list keep their first entry, as try_emplace does.
    clear();
    reserve(entries.size());
    for (const value_type& entry : entries)
        try_emplace(entry.first, entry.second);
    return *this;
}

std::uint32_t TranscriptionMap::Hash(const std::string& key)
{
    // FNV-1a over the lowered bytes, folded to 32 bits.
    std::uint64_t h = 1469598103934665603ull;
    for (const unsigned char c : key) {
        h ^= Lower(c);
        h *= 1099511628211ull;
    }
    // The upper 32 bits are folded in because the slot index uses only the low bits, through the
    // mask.
    return std::uint32_t(h ^ (h >> 32));
}

std::size_t TranscriptionMap::Find(const std::string& key, std::uint32_t hash) const
{
    if (m_slots.empty())
        return npos;
    const std::size_t mask = m_slots.size() - 1;
    // The table is never more than half full, so the probe always reaches an empty slot and the
    // loop ends.
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
        const std::uint64_t slot = m_slots[i];
        if (slot == 0)
            return npos;
        if (std::uint32_t(slot >> 32) == hash) {
            // The stored hash filters candidates first; a key is compared only on a full 32-bit
            // hash match.
            const std::size_t position = std::size_t(std::uint32_t(slot)) - 1;
            if (EqualNoCase(m_entries[position].first, key))
                return position;
        }
    }
}

void TranscriptionMap::Index(std::size_t position, std::uint32_t hash)
{
    // At most half full, so that a probe ends soon at an empty slot.
    if (m_slots.empty() || (m_entries.size()) * 2 > m_slots.size())
        Rebuild(std::max<std::size_t>(16, m_slots.size() * 2));
    else {
        const std::size_t mask = m_slots.size() - 1;
        std::size_t i = hash & mask;
        while (m_slots[i] != 0)
            i = (i + 1) & mask;
        m_slots[i] = (std::uint64_t(hash) << 32) | std::uint64_t(position + 1);
    }
}

void TranscriptionMap::Rebuild(std::size_t slots)
{
    // The size is rounded up to a power of two, at least 16, so "& mask" works: Rebuild(200) gives
    // 256 slots.
    std::size_t size = 16;
    while (size < slots)
        size *= 2;
    m_slots.assign(size, 0);
    const std::size_t mask = size - 1;
    for (std::size_t position = 0; position < m_entries.size(); ++position) {
        const std::uint32_t hash = Hash(m_entries[position].first);
        std::size_t i = hash & mask;
        while (m_slots[i] != 0)
            i = (i + 1) & mask;
        m_slots[i] = (std::uint64_t(hash) << 32) | std::uint64_t(position + 1);
    }
}

TranscriptionMap::iterator TranscriptionMap::find(const std::string& key)
{
    const std::size_t found = Find(key, Hash(key));
    return found == npos ? m_entries.end() : m_entries.begin() + std::ptrdiff_t(found);
}

TranscriptionMap::const_iterator TranscriptionMap::find(const std::string& key) const
{
    const std::size_t found = Find(key, Hash(key));
    return found == npos ? m_entries.end() : m_entries.begin() + std::ptrdiff_t(found);
}

const std::string& TranscriptionMap::at(const std::string& key) const
{
    const auto it = find(key);
    if (it == end())
        throw std::out_of_range("no transcription of \"" + key + "\"");
    return it->second;
}

void TranscriptionMap::clear()
{
    m_entries.clear();
    m_slots.clear();
}

void TranscriptionMap::reserve(std::size_t count)
{
    m_entries.reserve(count);
    // The slot count is kept at twice `count` or more, so adding up to `count` entries never makes
    // Index rebuild.
    if (count * 2 > m_slots.size())
        Rebuild(count * 2);
}

bool TranscriptionMap::operator==(const TranscriptionMap& other) const
{
    if (size() != other.size())
        return false;
    for (const value_type& entry : m_entries) {
        const auto it = other.find(entry.first);
        // find ignores case, so the stored spelling is compared too: "Word" and "word" make the
        // maps unequal.
        if (it == other.end() || it->first != entry.first || it->second != entry.second)
            return false;
    }
    return true;
}

} // namespace sonorith
