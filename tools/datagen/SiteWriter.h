#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace sonorith {

// The local site and the offline "Links" pages: the hand-written pages of
// data/site, plus pages made from the word lists (a mouth page per sound, an
// offline page per letter, sound and rule the program may ask for).
class SiteWriter {
public:
    // index: relative index-file path -> its marked lines; ranked: the listed
    // words, most common first.
    static void Write(const std::filesystem::path& source, const std::filesystem::path& programFolder,
        const std::map<std::string, std::vector<std::string>>& index, const std::vector<std::string>& ranked);
    // A complete page in the site's look.
    static std::string Page(const std::string& title, const std::string& body);
};

} // namespace sonorith
