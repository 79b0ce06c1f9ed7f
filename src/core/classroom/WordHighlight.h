#pragma once

#include <string>

namespace sonorith {

// Marks every occurrence of `word` (case-sensitive) in the text of an HTML
// fragment with a white-on-red span. Only text is changed: tags, their
// attributes, comments and the insides of scripts and styles stay as they
// were, so a word that is also a tag name, a class or part of a link's
// address never breaks the page. The word is matched as the page writes it,
// entities included. Returns false (and leaves `html` alone) when the page's
// text does not hold the word.
bool HighlightWordInHtml(std::string& html, const std::string& word);

// The markup around a highlighted word.
std::string HighlightMarkup(const std::string& escapedWord);

} // namespace sonorith
