#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace sonorith {

// Writes a whole text file of the data set, creating its folders. Throws
// std::runtime_error naming the file when it cannot be written, so that the
// set is never moved into place half written.
void WriteTextFile(const std::filesystem::path& path, const std::string& text);

// A list of words, blank-separated, "#" starting a comment: the words that
// need recordings beside the catalogue's, or the words kept out of the lists.
// Throws std::runtime_error naming the file when it cannot be read.
std::vector<std::string> ReadWordFile(const std::filesystem::path& path);

} // namespace sonorith
