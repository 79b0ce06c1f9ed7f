/*
 * Writes a data-set text file in one go, and reads word lists split on blanks with "#" comments;
 * both throw std::runtime_error naming the path on failure.
 */
#include "TextOutput.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace sonorith {

void WriteTextFile(const std::filesystem::path& path, const std::string& text)
{
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out << text;
    // Closing before the check flushes the buffer, so a failed final write still sets the stream's
    // fail state and throws.
    out.close();
    if (!out)
        throw std::runtime_error("cannot write " + path.string());
}

std::vector<std::string> ReadWordFile(const std::filesystem::path& path)
{
    std::ifstream in(path);
    if (!in)
        throw std::runtime_error("cannot read " + path.string());
    std::vector<std::string> words;
    std::string line;
    while (std::getline(in, line)) {
        // A "#" anywhere cuts the rest of its line, so "cat#dog" gives only "cat".
        if (auto hash = line.find('#'); hash != std::string::npos)
            line.erase(hash);
        std::istringstream fields(line);
        std::string word;
        while (fields >> word)
            words.push_back(word);
    }
    return words;
}

} // namespace sonorith
