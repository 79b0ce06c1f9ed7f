/*
 * Builds the generator's view of the program's catalogue, once per process. The sound list comes
 * from the vowel and consonant symbol tables. The rule lists come from running the program's
 * pattern choice on each rule item. AllIndexFiles and ModelSoundKeys are derived from these lists,
 * so their order follows Sounds and RuleFamilies.
 */
#include "SoundCatalogue.h"

#include "core/catalogue/Catalogue.h"

#include <algorithm>
#include <cctype>
#include <map>

namespace sonorith {

const std::vector<SoundInfo>& SoundCatalogue::Sounds()
{
    // Built on the first call and kept. Consonant entries store the consonant's name in the apa
    // field, and the name "sh" gives the index file "Consonants/Consonant_sh_sound.idx".
    static const std::vector<SoundInfo> sounds = [] {
        std::vector<SoundInfo> s;
        for (const VowelSymbol& v : kVowelSymbols)
            s.push_back({ v.key, v.ipa, v.apa, std::string("Vowels/") + v.key + ".idx" });
        // The program asks for "Consonant_" followed by the consonant's name.
        for (std::size_t i = 0; i < kConsonantSymbols.size(); ++i) {
            const ConsonantSymbol& c = kConsonantSymbols[i];
            s.push_back({ ConsonantKey(int(i)), c.ipa, c.name,
                std::string("Consonants/Consonant_") + c.name + "_sound.idx" });
        }
        return s;
    }();
    return sounds;
}

const std::vector<std::string>& SoundCatalogue::Exercises()
{
    static const std::vector<std::string> exercises = { "Defaults", "MouthExercise", "Teacher" };
    return exercises;
}

const std::vector<RuleFamily>& SoundCatalogue::RuleFamilies()
{
    static const std::vector<RuleFamily> families
        = { RuleFamily::Silent, RuleFamily::Double, RuleFamily::TwoVowel, RuleFamily::Ending };
    return families;
}

namespace {

// The lists of a rule box, read from its items as the program reads them
// when the learner chooses one.
std::vector<RuleList> ListsOf(RuleFamily family)
{
    const std::vector<std::string>& items = RuleItems(family);
    std::vector<RuleList> lists;
    // Starts at 1 because item 0 is the box's general item, which GeneralPageKey uses. The item's
    // index goes to ChoosePattern along with its text.
    for (std::size_t i = 1; i < items.size(); ++i) {
        const PatternChoice choice = ChoosePattern(family, int(i), items[i]);
        std::string file = choice.index_file, letters = choice.letters;
        // Backslashes become slashes and the letters are lowercased, so a file
        // "Silents\SilentGH.idx" with letters "GH" yields "Silents/SilentGH.idx" and "gh".
        std::replace(file.begin(), file.end(), '\\', '/');
        std::transform(letters.begin(), letters.end(), letters.begin(),
            [](unsigned char c) { return char(std::tolower(c)); });
        lists.push_back({ file, letters, choice.page_key });
    }
    return lists;
}

} // namespace

const std::vector<RuleList>& SoundCatalogue::RuleLists(RuleFamily family)
{
    // The lists of every family are built on the first call; at() throws for a family outside
    // RuleFamilies.
    static const std::map<RuleFamily, std::vector<RuleList>> lists = [] {
        std::map<RuleFamily, std::vector<RuleList>> all;
        for (RuleFamily f : RuleFamilies())
            all[f] = ListsOf(f);
        return all;
    }();
    return lists.at(family);
}

std::string SoundCatalogue::GeneralPageKey(RuleFamily family)
{
    return ChoosePattern(family, 0, RuleItems(family).front()).page_key;
}

std::vector<std::string> SoundCatalogue::AllIndexFiles()
{
    std::vector<std::string> files;
    for (const auto& s : Sounds())
        files.push_back(s.indexFile);
    for (RuleFamily f : RuleFamilies())
        for (const auto& l : RuleLists(f))
            files.push_back(l.file);
    return files;
}

std::vector<std::string> SoundCatalogue::ModelSoundKeys()
{
    std::vector<std::string> keys;
    for (const auto& s : Sounds())
        keys.push_back(s.key);
    // The letter sounds follow the sound keys, from a to z in lower case.
    for (char c = 'a'; c <= 'z'; ++c)
        keys.push_back(std::string("alpha_") + c + "_sound");
    return keys;
}

} // namespace sonorith
