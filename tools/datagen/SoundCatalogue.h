#pragma once

#include "core/catalogue/PatternChoice.h"

#include <string>
#include <vector>

namespace sonorith {

// The sounds and rule lists of the shipped data, as the generator writes
// them and the checker expects them. Sound keys, symbol codes and the rule
// items with their index files are the program's own catalogue
// (src/catalogue), so a file the generator writes is the file the program
// asks for; kept here is only what the catalogue does not hold: the
// exercises, the index files of the sound lists and the letters' model sounds.
struct SoundInfo {
    std::string key;       // "long_a_sound", "consonant_sh_sound"
    std::string ipa;       // the symbol tables' code in the IPA set
    std::string apa;       // the symbol tables' code in the APA set
    std::string indexFile; // "Vowels/long_a_sound.idx", "Consonants/Consonant_sh_sound.idx"
};

// One item of a rule choice box and the list it shows.
struct RuleList {
    std::string file;    // "Silents/SilentGH.idx", relative to an exercise
    std::string letters; // "gh": the letters the list is about, lower case
    std::string pageKey; // "Silent_GH": the rule's page
};

class SoundCatalogue {
public:
    // The 21 vowels in chart order, then the 24 consonants in table order.
    static const std::vector<SoundInfo>& Sounds();

    static const std::vector<std::string>& Exercises(); // "Defaults", "MouthExercise", "Teacher"

    // Every item of a rule box but the general one, in the box's order. The
    // endings' letters are "t", "d", "id", "en", "s", "z" ("en" is what the
    // program makes of the general "Ending with -S" item).
    static const std::vector<RuleList>& RuleLists(RuleFamily family);
    // The page key of a rule box's general item ("SilentRule").
    static std::string GeneralPageKey(RuleFamily family);
    static const std::vector<RuleFamily>& RuleFamilies(); // silents, doubles, two vowels, endings
    static std::vector<std::string> AllIndexFiles();      // every relative path above, sounds first

    // Model sounds: the file names under "Sounds/", one per sound key and per
    // letter name ("alpha_a_sound.wav" … "alpha_z_sound.wav"; letters are played
    // by the same file looked up without regard to case).
    static std::vector<std::string> ModelSoundKeys();
};

} // namespace sonorith
