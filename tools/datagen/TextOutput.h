#pragma once

#include <filesystem>
#include <string>

namespace sonorith {

// Writes a whole text file of the data set, creating its folders. Throws
// std::runtime_error naming the file when it cannot be written, so that the
// set is never moved into place half written.
void WriteTextFile(const std::filesystem::path& path, const std::string& text);

} // namespace sonorith
