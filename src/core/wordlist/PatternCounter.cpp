/*
 * Narrows the entries a pattern format can match before MatchFormat is asked. RequiredGroups takes
 * from a format the groups its rule needs. The constructor indexes every complete group in each
 * entry's lower-cased, "{@...}"-free text, both as group to holders and as entry to groups. Count
 * checks only the holders of the rarest required group that also hold the rest, and MatchFormat
 * still gives the final answer. MayHoldGroup is a separate quick test on a single text.
 */
#include "core/wordlist/PatternCounter.h"

#include "core/wordlist/Markup.h"
#include "core/wordlist/WordListFiles.h"

#include <algorithm>

namespace sonorith {

namespace {

constexpr std::size_t npos = std::string::npos;

// "$" pairs with "%", so hint groups count as groups too.
char CloserOf(char opening)
{
    switch (opening) {
    case '[':
        return ']';
    case '(':
        return ')';
    case '{':
        return '}';
    case '$':
        return '%';
    default:
        return '\0';
    }
}

// Every complete group inside text[from, to): from each opening mark to the
// first closing mark of its kind behind it.
void AddGroups(std::string_view text, std::size_t from, std::size_t to, std::vector<std::string_view>& groups)
{
    // Every opening mark is tried, even one inside another group. "*[ea](d)*.wav" over 1..8 gives
    // "[ea]" and "(d)"; a closer at or past `to` drops the group.
    for (std::size_t p = from; p < to; ++p) {
        const char close = CloserOf(text[p]);
        if (close == '\0')
            continue;
        const std::size_t q = text.find(close, p + 1);
        if (q != npos && q < to)
            groups.push_back(text.substr(p, q - p + 1));
    }
}

} // namespace

std::vector<std::string_view> RequiredGroups(std::string_view format)
{
    std::vector<std::string_view> groups;
    const std::size_t first = format.find('*');
    if (first == npos)
        return groups;
    const std::size_t last = format.rfind('*');
    // The same first and last "*" test MatchFormat uses, so the two choose the same rule.
    const char opening = first + 1 < format.size() ? format[first + 1] : '\0';
    const char closing = last > 0 ? format[last - 1] : '\0';
    if (MatchBrackets(opening, closing)) {
        // Single-group rule: the text between the first and last "*" is
        // found whole.
        if (last > first)
            AddGroups(format, first + 1, last, groups);
        return groups;
    }
    // Plain formats are matched without markup, so they need no group.
    if (IsSimpleExpression(std::string(format)))
        return groups;
    // Segment rule: every text between two "*" is found.
    for (std::size_t s = first;;) {
        const std::size_t next = format.find('*', s + 1);
        if (next == npos)
            break;
        // Each text between neighbouring "*" must be found, so its groups are needed too.
        AddGroups(format, s + 1, next, groups);
        s = next;
    }
    return groups;
}

bool MayHoldGroup(std::string_view text, std::string_view group)
{
    if (group.empty())
        return true;
    const auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; };
    // Groups open with a mark, so only the places of that mark are tried.
    for (std::size_t p = text.find(group[0]); p != npos; p = text.find(group[0], p + 1)) {
        // Every later place leaves even less text, so no later match can fit.
        if (text.size() - p < group.size())
            break;
        std::size_t k = 1;
        // The group's first byte is a mark and is matched exactly; only the rest is compared
        // lower-cased.
        while (k < group.size() && lower(text[p + k]) == group[k])
            ++k;
        if (k == group.size())
            return true;
    }
    // Cutting a "{@...}" group out can join text into the group.
    return text.find('@') != npos && text.find("{@") != npos;
}

PatternCounter::PatternCounter(std::vector<std::string> entries)
    : m_entries(std::move(entries))
{
    const std::size_t n = m_entries.size();
    m_lengths.reserve(n);
    m_copies.reserve(n);
    for (const std::string& entry : m_entries) {
        m_lengths.push_back(EntryLength(entry));
        // The compared text is built once here, and MatchFormat reuses it for each format.
        m_copies.push_back(LowerWithoutFreeSilents(entry));
    }
    // Keys are views into m_copies, which no longer changes.
    m_entry_groups.resize(n);
    std::vector<std::string_view> groups;
    for (std::uint32_t i = 0; i < n; ++i) {
        groups.clear();
        AddGroups(m_copies[i], 0, m_copies[i].size(), groups);
        for (const std::string_view group : groups) {
            // Keys view m_copies, which is not modified after this loop begins.
            const auto [it, added] = m_group_ids.try_emplace(group, std::uint32_t(m_holders.size()));
            if (added)
                m_holders.emplace_back();
            std::vector<std::uint32_t>& holders = m_holders[it->second];
            // Entries are visited in increasing order, so a group seen twice in one entry is
            // recorded once. This keeps m_holders in entry order and each m_entry_groups list free
            // of duplicates.
            if (holders.empty() || holders.back() != i) {
                holders.push_back(i);
                m_entry_groups[i].push_back(it->second);
            }
        }
    }
}

int PatternCounter::Count(const std::string& format, int minimum, int maximum) const
{
    int count = 0;
    auto consider = [&](std::size_t i) {
        // The length test runs first, so MatchFormat is skipped for entries the bounds reject.
        if (AdmitsLength(minimum, maximum, m_lengths[i]) && MatchFormat(m_entries[i], format, m_copies[i]))
            ++count;
    };
    const std::vector<std::string_view> groups = RequiredGroups(format);
    if (groups.empty()) {
        for (std::size_t i = 0; i < m_entries.size(); ++i)
            consider(i);
        return count;
    }
    // The entries holding every group: those of the rarest group that hold
    // the others too.
    std::vector<std::uint32_t> ids;
    for (const std::string_view group : groups) {
        const auto it = m_group_ids.find(group);
        // A required group that no entry holds means no entry can match.
        if (it == m_group_ids.end())
            return 0;
        // "*[a]*[a]*.wav" yields "[a]" twice; each id is kept once.
        if (std::find(ids.begin(), ids.end(), it->second) == ids.end())
            ids.push_back(it->second);
    }
    // Rarest first: with "[ea]" held by 40 entries and "(d)" by 5, only those 5 are checked.
    std::sort(ids.begin(), ids.end(),
              [this](std::uint32_t a, std::uint32_t b) { return m_holders[a].size() < m_holders[b].size(); });
    for (const std::uint32_t i : m_holders[ids.front()]) {
        const std::vector<std::uint32_t>& held = m_entry_groups[i];
        const bool inAll = std::all_of(ids.begin() + 1, ids.end(), [&held](std::uint32_t id) {
            return std::find(held.begin(), held.end(), id) != held.end();
        });
        if (inAll)
            consider(i);
    }
    return count;
}

} // namespace sonorith
