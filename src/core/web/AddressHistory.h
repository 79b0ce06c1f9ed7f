#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace sonorith {

// The addresses the learner has opened, newest first, kept between runs in a
// text file of one address per line. Only web and site addresses are kept, so
// nothing read back can make the box open a local file or run a script.
class AddressHistory {
public:
    static constexpr std::size_t kMaxEntries = 50;
    static constexpr std::size_t kMaxAddress = 2048;

    // Reads the file; a missing or unreadable file gives an empty history,
    // and a line that is no address is skipped. A line that is not UTF-8 is
    // read as Latin-1 (an address typed on an older system). Only the start
    // of a file that holds more than kMaxEntries entries can hold is read.
    // *whole tells whether the file was read to its end (or is not there):
    // a history saved over a file that was not must not be an empty one.
    static std::vector<std::string> Load(const std::string& path, bool* whole = nullptr);
    // Writes the file whole; false (with a sentence in *error) when it fails,
    // leaving the old file as it was.
    static bool Save(const std::string& path, const std::vector<std::string>& entries, std::string* error);

    // Whether an address may enter the history.
    static bool Keeps(const std::string& address);
    // Puts an address at the front, dropping an older copy of it and the
    // oldest entries beyond the limit. An address that may not be kept
    // changes nothing.
    static void Add(std::vector<std::string>& entries, const std::string& address);
};

} // namespace sonorith
