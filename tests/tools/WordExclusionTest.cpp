// The classes of words kept out of the learner's lists, told from a small
// pronouncing dictionary that holds each spelling's twin.
#include "WordExclusion.h"
#include "CmuDictionary.h"

#include <QTemporaryDir>
#include <fstream>
#include <gtest/gtest.h>

using namespace sonorith;

namespace {

const char* const kDictionary = R"(acre EY K ER
can't K AE N T
cant K AE N T
center S EH N T ER
centre S EH N T ER
centres S EH N T ER Z
centers S EH N T ER Z
color K AH L ER
colour K AH L ER
de D AH
devor D IH V AO R
devour D IH V AW ER
for F AO R
four F AO R
glamor G L AE M ER
glamour G L AE M ER
gray G R EY
grey G R EY
greyhound G R EY HH AW N D
hour AW ER
i'm AY M
i'm(2) AH M
im IH M
it's IH T S
its IH T S
let's L EH T S
lets L EH T S
neighborhood N EY B ER HH UH D
neighbourhood N EY B ER HH UH D
organisation AO R G AH N IH Z EY SH AH N
organization AO R G AH N AH Z EY SH AH N
realise R IY AH L AY Z
realize R IY AH L AY Z
surprise S ER P R AY Z
theater TH IY AH T ER
theatre TH IY AH T ER
they'll DH EY L
theyll DH EY L
we'll W IY L
we're W IY R
well W EH L
were W ER
you've Y UW V
youve Y UW V
)";

} // namespace

TEST(WordExclusion, TellsEachClassFromTheDictionaryAndKeepsEnglishWords)
{
    QTemporaryDir dir;
    const std::string path = dir.path().toStdString() + "/dict";
    std::ofstream(path) << kDictionary;
    const CmuDictionary dictionary(path);
    const WordExclusion exclusion(dictionary, { "de", "la" });
    const struct {
        const char* word;
        ExclusionClass expected;
    } cases[] = {
        { "de", ExclusionClass::Foreign },
        { "la", ExclusionClass::Foreign },
        { "colour", ExclusionClass::BritishSpelling },
        { "neighbourhood", ExclusionClass::BritishSpelling },
        { "centre", ExclusionClass::BritishSpelling },
        { "centres", ExclusionClass::BritishSpelling },
        { "theatre", ExclusionClass::BritishSpelling },
        { "organisation", ExclusionClass::BritishSpelling }, // its twin is said differently in the dictionary
        { "realise", ExclusionClass::BritishSpelling },
        { "grey", ExclusionClass::BritishSpelling },
        { "cant", ExclusionClass::Contraction },
        { "im", ExclusionClass::Contraction }, // said differently from "i'm", but no English word
        { "youve", ExclusionClass::Contraction },
        { "theyll", ExclusionClass::Contraction }, // said as "they'll"
        // English words that look like one of the classes
        { "devour", ExclusionClass::None }, // its "or" twin is said differently
        { "four", ExclusionClass::None }, // "our" right after one letter
        { "hour", ExclusionClass::None },
        { "acre", ExclusionClass::None }, // too short a stem for "-re"
        { "glamour", ExclusionClass::None }, // American too
        { "surprise", ExclusionClass::None }, // no "-ize" twin
        { "greyhound", ExclusionClass::None },
        { "well", ExclusionClass::None }, // "we'll" is said otherwise
        { "were", ExclusionClass::None },
        { "its", ExclusionClass::None }, // "'s" is left alone
        { "lets", ExclusionClass::None },
        { "color", ExclusionClass::None },
        { "center", ExclusionClass::None },
    };
    for (const auto& c : cases)
        EXPECT_EQ(exclusion.Classify(c.word), c.expected) << c.word;
}
