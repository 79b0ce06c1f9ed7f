#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace sonorith {

// Word -> transcription in symbol font codes; "Word" and "word" (ASCII case)
// are one key, and the first entry of a word stays. The maps hold the
// 250,000 words of the symbol data files and are filled at every start, so
// they are built for that: the entries stand in one array in the order they
// came, and an open-addressing index of (hash, position) pairs finds them.
// Filling needs no allocation per word (short words and codes stay inside
// their strings) and a look-up reads one index slot and one entry.
// Entries are never removed one by one; clear() empties the map.
class TranscriptionMap {
public:
    using key_type = std::string;
    using mapped_type = std::string;
    using value_type = std::pair<std::string, std::string>;
    using size_type = std::size_t;
    using iterator = std::vector<value_type>::iterator;
    using const_iterator = std::vector<value_type>::const_iterator;

    TranscriptionMap() = default;
    TranscriptionMap(std::initializer_list<value_type> entries);
    TranscriptionMap& operator=(std::initializer_list<value_type> entries);

    // Inserts when the word is not there yet (ASCII case aside); the value
    // is built from `args` only then. The bool says whether it was inserted.
    template <class... Args> std::pair<iterator, bool> try_emplace(std::string key, Args&&... args)
    {
        const std::uint32_t hash = Hash(key);
        const std::size_t found = Find(key, hash);
        if (found != npos)
            return { m_entries.begin() + std::ptrdiff_t(found), false };
        m_entries.emplace_back(std::piecewise_construct, std::forward_as_tuple(std::move(key)),
            std::forward_as_tuple(std::forward<Args>(args)...));
        Index(m_entries.size() - 1, hash);
        return { m_entries.end() - 1, true };
    }
    std::pair<iterator, bool> emplace(std::string key, std::string value)
    {
        return try_emplace(std::move(key), std::move(value));
    }

    iterator find(const std::string& key);
    const_iterator find(const std::string& key) const;
    std::size_t count(const std::string& key) const { return find(key) == end() ? 0 : 1; }
    // The transcription of a word; throws std::out_of_range when none.
    const std::string& at(const std::string& key) const;

    iterator begin() { return m_entries.begin(); }
    iterator end() { return m_entries.end(); }
    const_iterator begin() const { return m_entries.begin(); }
    const_iterator end() const { return m_entries.end(); }
    std::size_t size() const { return m_entries.size(); }
    bool empty() const { return m_entries.empty(); }
    void clear();
    // Room for `count` entries without growing the index on the way.
    void reserve(std::size_t count);

    // The same words with the same transcriptions, in any order.
    bool operator==(const TranscriptionMap& other) const;

private:
    static constexpr std::size_t npos = std::size_t(-1);
    static std::uint32_t Hash(const std::string& key);
    std::size_t Find(const std::string& key, std::uint32_t hash) const;
    void Index(std::size_t position, std::uint32_t hash);
    void Rebuild(std::size_t slots);

    std::vector<value_type> m_entries;
    // Slot: hash in the upper half, position + 1 in the lower; 0 is empty.
    std::vector<std::uint64_t> m_slots;
};

} // namespace sonorith
