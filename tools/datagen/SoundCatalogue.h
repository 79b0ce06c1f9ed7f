#pragma once

#include <string>
#include <vector>

namespace sonorith {

// The sounds the program teaches, with the symbol codes of its phonetic font
// and the file names that are built from them. The generator and the checker
// both read this one table, so a file the generator writes is a file the
// checker expects.
struct SoundInfo {
    std::string key; // "long_a_sound", "consonant_sh_sound"
    std::string ipa; // canonical font code in the IPA set
    std::string apa; // canonical font code in the APA set
    // The symbols as Unicode text, for web pages, which cannot use the
    // program's font mapping: IPA, and the American dictionary spelling.
    std::string ipaText;
    std::string apaText;
};

// One list of the rules page: the index file it reads and how its words are chosen.
struct RuleList {
    std::string folder;  // "Silents"
    std::string file;    // "SilentGH.idx"
    std::string letters; // "gh": the letters the list is about, lower case
};

class SoundCatalogue {
public:
    static const std::vector<SoundInfo>& Vowels();     // 21, chart order
    static const std::vector<SoundInfo>& Consonants(); // 24, table order
    // The APA name of a consonant key ("consonant_sh_sound" gives "sh").
    static std::string ConsonantName(const std::string& key);

    static const std::vector<std::string>& Exercises(); // "Defaults", "MouthExercise", "Teacher"

    // Relative index-file paths of every sound list and rule list of an exercise.
    static std::string VowelIndexFile(const std::string& key);     // "Vowels/long_a_sound.idx"
    static std::string ConsonantIndexFile(const std::string& key); // "Consonants/Consonant_b_sound.idx"
    static const std::vector<RuleList>& SilentLists();
    static const std::vector<RuleList>& DoubleLists();
    static const std::vector<RuleList>& TwoVowelLists();
    static const std::vector<RuleList>& EndingLists(); // letters: "t", "d", "id", "en", "s", "z"
    static std::vector<std::string> AllIndexFiles();   // every relative path above

    // Model sounds: the file names under "Sounds/", one per sound key and per
    // letter name ("alpha_a_sound.wav" … "alpha_z_sound.wav"; letters are played
    // by the same file looked up without regard to case).
    static std::vector<std::string> ModelSoundKeys();

    // Every code the IPA or the APA set may use, longest first within a set,
    // marks (stress) included.
    static const std::vector<std::string>& KnownCodes(bool apa);
    static const std::string& PrimaryStress();   // "\""
    static const std::string& SecondaryStress(); // "`"
};

} // namespace sonorith
