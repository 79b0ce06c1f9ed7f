#pragma once

#include <string>

namespace sonorith {

// The word a selection in a page offers: lower-cased, the first run of
// characters between the word delimiters (blank , . - : ; ( ) @ $ % ! ? & ' " #);
// empty when the selection holds none.
std::string FirstSelectedWord(const std::string& selection);

} // namespace sonorith
