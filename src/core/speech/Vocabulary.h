#pragma once

#include <string>
#include <vector>

namespace sonorith {

// The recognition vocabulary: the shipped list of common English words the
// command grammar listens for, one entry a line. A heteronym is listed once
// per reading with a markup suffix ("bow+n", "bow+v", "read+past").

// The file's name in the program folder.
inline constexpr const char* kVocabularyFile = "sr_words.txt";

// The entries of the file (empty lines skipped); false when it cannot be read.
bool ReadVocabulary(const std::string& path, std::vector<std::string>& entries);

// What the grammar listens for: each entry without its suffix, in lower
// case, each phrase once, in the entries' order.
std::vector<std::string> VocabularyPhrases(const std::vector<std::string>& entries);

} // namespace sonorith
