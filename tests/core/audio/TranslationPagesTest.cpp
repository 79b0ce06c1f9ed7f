// The pages the word quick menu opens, with their values encoded.
#include "core/audio/TranslationPages.h"

#include <gtest/gtest.h>

using namespace sonorith;

TEST(TranslationPages, DefinitionsTranslatorsAndSearch)
{
    // The word is trimmed of spaces, so a word of only spaces gives an empty value. The language
    // is used as given in the page name but lowercased for the translator.
    EXPECT_EQ(DefinitionPage("Chinese", "  cat "), "English_2_Chinese.php?word=cat");
    EXPECT_EQ(DefinitionPage("English", ""), "English_2_English.php?word=");
    EXPECT_EQ(DefinitionPage("Polish", "   "), "English_2_Polish.php?word=");
    EXPECT_EQ(TranslatorPage("Japanese"), "Online_Translator.php?language=japanese");
    // A space is encoded as %20, not "+".
    EXPECT_EQ(SearchPage("good morning"), "google_search.php?word=good%20morning");
}

TEST(TranslationPages, ValuesCannotAddParametersOrLeaveThePage)
{
    // &, =, #, / and ? are percent-encoded, so a value cannot start a new parameter or change the
    // path. Each UTF-8 byte is encoded on its own in uppercase hex.
    EXPECT_EQ(DefinitionPage("English", "cat&lang=x#top"), "English_2_English.php?word=cat%26lang%3Dx%23top");
    EXPECT_EQ(SearchPage("a/../b?c"), "google_search.php?word=a%2F..%2Fb%3Fc");
    EXPECT_EQ(SearchPage("caf\xc3\xa9"), "google_search.php?word=caf%C3%A9");
}
