#pragma once

#include <string>

namespace sonorith {

// Pages of the site's "/Links/" folder that the word quick menu opens; every
// value is percent-encoded, so a word or a selection cannot add parameters
// or leave the page.

// "English_2_<Language>.php?word=<word>": the word's definition in a
// language ("Chinese", "English", ...); the word's outer blanks are cut.
std::string DefinitionPage(const std::string& language, const std::string& word);
// "Online_Translator.php?language=<language in lower case>".
std::string TranslatorPage(const std::string& language);
// "google_search.php?word=<text>".
std::string SearchPage(const std::string& text);

} // namespace sonorith
