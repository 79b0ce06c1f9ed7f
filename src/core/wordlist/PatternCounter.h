#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace sonorith {

// The groups (an opening mark up to its closing mark, e.g. "[ai]") that
// every word `format` matches holds once it is lower-cased and its "{@...}"
// groups are cut out (LowerWithoutFreeSilents); none when the format's rule
// needs none (plain formats). Views into `format`.
std::vector<std::string_view> RequiredGroups(std::string_view format);

// Whether `text`, lower-cased, could hold `group` for MatchFormat: false only
// when it certainly does not, so the costlier match can be skipped.
bool MayHoldGroup(std::string_view text, std::string_view group);

// Counts the entries of one list file that a pattern format selects, for
// many formats in a row (the pop-up menu counts every pattern of a list).
// Built once from the file's entries; each count then asks MatchFormat only
// about the entries that hold every group the format needs, so the answer is
// always MatchFormat's.
class PatternCounter {
public:
    explicit PatternCounter(std::vector<std::string> entries);

    // How many entries the length bounds admit and `format` matches.
    int Count(const std::string& format, int minimum, int maximum) const;

private:
    std::vector<std::string> m_entries;
    std::vector<std::optional<std::size_t>> m_lengths;
    std::vector<std::string> m_copies;
    // Every group found in the entries' compared texts, numbered; the entries
    // holding each group (in entry order); the groups each entry holds.
    std::unordered_map<std::string_view, std::uint32_t> m_group_ids;
    std::vector<std::vector<std::uint32_t>> m_holders;
    std::vector<std::vector<std::uint32_t>> m_entry_groups;
};

} // namespace sonorith
