#include "CmuDictionary.h"

#include "PhoneticCodes.h"
#include "WordForms.h"
#include "core/platform/DictionaryLine.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>

#ifndef SONORITH_FESTLEX_CMU
#define SONORITH_FESTLEX_CMU "/usr/share/festival/dicts/cmu/cmudict-0.4.out"
#endif
#ifndef SONORITH_POCKETSPHINX_MODELDIR
#define SONORITH_POCKETSPHINX_MODELDIR "/usr/share/pocketsphinx/model"
#endif

namespace sonorith {

std::string CmuDictionary::DefaultPath()
{
    return SONORITH_POCKETSPHINX_MODELDIR "/en-us/cmudict-en-us.dict";
}

std::string CmuDictionary::DefaultLanguageModelPath()
{
    return SONORITH_POCKETSPHINX_MODELDIR "/en-us/en-us.lm.bin";
}

CmuDictionary::CmuDictionary(const std::string& path)
{
    std::ifstream in(path);
    if (!in)
        throw std::runtime_error("the CMU pronouncing dictionary " + path
            + " cannot be read; install the Debian package pocketsphinx-en-us");
    std::string line;
    DictionaryLine parsed;
    while (std::getline(in, line)) {
        if (!parsed.Parse(line))
            continue;
        const std::string& word = parsed.word;
        Entry entry { word, std::move(parsed.phones) };
        if (m_index.count(word)) {
            m_variants[word].push_back(std::move(entry.phonemes));
            continue;
        }
        m_index.emplace(word, m_entries.size());
        m_entries.push_back(std::move(entry));
    }
    if (m_entries.empty())
        throw std::runtime_error("the CMU pronouncing dictionary " + path
            + " holds no words; reinstall the Debian package pocketsphinx-en-us");
}

const CmuDictionary::Entry* CmuDictionary::Find(const std::string& word) const
{
    auto it = m_index.find(word);
    return it == m_index.end() ? nullptr : &m_entries[it->second];
}

std::vector<std::vector<std::string>> CmuDictionary::Forms(const std::string& word) const
{
    std::vector<std::vector<std::string>> forms;
    if (const Entry* entry = Find(word))
        forms.push_back(entry->phonemes);
    if (auto it = m_variants.find(word); it != m_variants.end())
        forms.insert(forms.end(), it->second.begin(), it->second.end());
    return forms;
}

std::string StressLexicon::DefaultPath()
{
    return SONORITH_FESTLEX_CMU;
}

namespace {

// A letter's name in ARPAbet, or null for what is no letter a to z.
const char* LetterName(char c)
{
    static const char* const names[] = { "EY", "B IY", "S IY", "D IY", "IY", "EH F", "JH IY", "EY CH", "AY",
        "JH EY", "K EY", "EH L", "EH M", "EH N", "OW", "P IY", "K Y UW", "AA R", "EH S", "T IY", "Y UW",
        "V IY", "D AH B AH L Y UW", "EH K S", "W AY", "Z IY" };
    return c >= 'a' && c <= 'z' ? names[c - 'a'] : nullptr;
}

bool IsLexiconVowel(const std::string& phone)
{
    static const char* const vowels[]
        = { "aa", "ae", "ah", "ao", "aw", "ax", "ay", "eh", "er", "ey", "ih", "iy", "ow", "oy", "uh", "uw" };
    return std::find_if(std::begin(vowels), std::end(vowels), [&](const char* v) { return phone == v; })
        != std::end(vowels);
}

// One entry's syllables, '((k ae p) 1) ((t ax n) 0)', as ARPAbet with
// stress digits; the reduced "ax" stays "AX" until a form is chosen. Empty
// when the text does not read.
std::vector<std::string> ReadSyllables(const std::string& text)
{
    std::string spaced = text;
    std::replace(spaced.begin(), spaced.end(), '(', ' ');
    std::replace(spaced.begin(), spaced.end(), ')', ' ');
    std::istringstream tokens(spaced);
    std::vector<std::string> phones, out;
    for (std::string t; tokens >> t;) {
        if (t == "0" || t == "1") {
            for (const auto& p : phones) {
                const bool vowel = IsLexiconVowel(p);
                std::string arpabet = p;
                std::transform(arpabet.begin(), arpabet.end(), arpabet.begin(),
                    [](unsigned char c) { return char(std::toupper(c)); });
                out.push_back(vowel ? arpabet + t : arpabet);
            }
            phones.clear();
        } else if (std::all_of(t.begin(), t.end(), [](unsigned char c) { return std::islower(c); })) {
            phones.push_back(t);
        } else {
            return {};
        }
    }
    return phones.empty() ? out : std::vector<std::string> {};
}

std::string Lower(std::string text)
{
    for (char& c : text)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// How far a pronunciation is from the sounds espeak-ng says, in tenths of a
// sound: a sound added, dropped or changed costs ten; sounds that differ
// only as careful and quick speech or dictionaries differ among themselves
// cost less: one reduced vowel for another, a reduced vowel dropped
// ("diff(e)rent"), the r-coloured schwa for its r, the vowels of "cot" and
// "caught", a long vowel for its short one, s for z, t for d. A vowel for a
// consonant costs more.
int Distance(const std::vector<std::string>& form, const std::vector<std::string>& spoken)
{
    const auto base = [](std::string p) {
        while (!p.empty() && std::isdigit(static_cast<unsigned char>(p.back())))
            p.pop_back();
        return p == "AX" ? std::string("AH") : p;
    };
    const auto vowel = [](const std::string& p) { return IsLexiconVowel(Lower(p)); };
    const auto either = [](const std::string& a, const std::string& b, const char* x, const char* y) {
        return (a == x && b == y) || (a == y && b == x);
    };
    const auto cost = [&](const std::string& a, const std::string& b) {
        if (a == b)
            return 0;
        if (either(a, b, "AH", "IH") || either(a, b, "AA", "AO"))
            return 3;
        if (either(a, b, "IY", "IH") || either(a, b, "UW", "UH") || either(a, b, "S", "Z") || either(a, b, "T", "D")
            || either(a, b, "ER", "R"))
            return 5;
        return vowel(a) != vowel(b) ? 20 : 10;
    };
    std::vector<std::string> said;
    for (const auto& p : form)
        said.push_back(base(p));
    const auto dropped = [](const std::string& p) { return p == "AH" || p == "IH" || p == "ER" ? 5 : 10; };
    std::vector<int> row(spoken.size() + 1), next(spoken.size() + 1);
    row[0] = 0;
    for (std::size_t j = 1; j <= spoken.size(); ++j)
        row[j] = row[j - 1] + dropped(spoken[j - 1]);
    for (std::size_t i = 1; i <= said.size(); ++i) {
        next[0] = row[0] + dropped(said[i - 1]);
        for (std::size_t j = 1; j <= spoken.size(); ++j)
            next[j] = std::min({ row[j] + dropped(said[i - 1]), next[j - 1] + dropped(spoken[j - 1]),
                row[j - 1] + cost(said[i - 1], spoken[j - 1]) });
        std::swap(row, next);
    }
    return row[spoken.size()];
}

} // namespace

bool CmuDictionary::JoinsAtNasal(const std::string& word, const std::string& vowelAfter) const
{
    for (std::size_t cut = 3; cut + 3 <= word.size(); ++cut) {
        const Entry* first = Find(word.substr(0, cut));
        if (!first || first->phonemes.back() != "N")
            continue;
        std::string rest = word.substr(cut);
        if (rest[0] == '-')
            rest.erase(0, 1);
        if (rest.size() > 2 && rest.compare(rest.size() - 2, 2, "'s") == 0)
            rest.erase(rest.size() - 2);
        const Entry* second = Find(rest);
        if (!second || (second->phonemes.front() != "K" && second->phonemes.front() != "G"))
            continue;
        const auto vowel = std::find_if(second->phonemes.begin(), second->phonemes.end(),
            [](const std::string& p) { return IsLexiconVowel(Lower(p)); });
        if (vowel != second->phonemes.end() && *vowel == vowelAfter)
            return true;
    }
    return false;
}

bool CmuDictionary::EndsInEeOnAWord(const std::string& word) const
{
    if (word.size() < 6 || word.compare(word.size() - 2, 2, "ee") != 0)
        return false;
    return Find(word.substr(0, word.size() - 2)) || Find(word.substr(0, word.size() - 1));
}

const char* const CmuDictionary::kNgApart = "an n and a g where its spelling's ng says one sound";
const char* const CmuDictionary::kCiousShortI = "a short i in the ending -cious or -tious";
const char* const CmuDictionary::kSilentB = "a b its base word leaves silent";
const char* const CmuDictionary::kRAfterFinalA = "an r after a final a the spelling lacks";
const char* const CmuDictionary::kTBeforeCh = "a t before the ch its spelling's tch says";
const char* const CmuDictionary::kPluralS = "an s for the z of a plural after an r-coloured vowel";
const char* const CmuDictionary::kYodAfterCoronal = "a y after t, d, n, s, z, th or l before a stressed short oo";
const char* const CmuDictionary::kSchwaBeforeLer = "a schwa the spelling lacks before the l of a final -ler";
const char* const CmuDictionary::kSilentKe = "a final -ke after a consonant left silent";
const char* const CmuDictionary::kFullVowelEnding = "a full vowel in the unstressed ending -gren, -ston, -leton or -itton";
const char* const CmuDictionary::kItalianGn = "a g and an n where an Italian name's gn says ny";
const char* const CmuDictionary::kSpanishQu = "a k and a w where a Spanish name's qu says k";
const char* const CmuDictionary::kFullNessLess = "a full e in the unstressed ending -ness or -less";
const char* const CmuDictionary::kFullUBeforeLM = "a long u for the schwa of an unstressed -ul- or -um- after its stress";
const char* const CmuDictionary::kFrenchOir = "the oy of \"boy\" for the wah of a French -oir";
const char* const CmuDictionary::kShBeforeY = "a y between sh and a vowel";
const char* const CmuDictionary::kTransShortU = "the short u of \"cup\" in the prefix trans-";
const char* const CmuDictionary::kChBeforeY = "a y between ch and a vowel";

namespace {

std::string Bare(std::string p)
{
    while (!p.empty() && std::isdigit(static_cast<unsigned char>(p.back())))
        p.pop_back();
    return p;
}

// The places of the vowels among `phones`.
std::vector<std::size_t> VowelPlaces(const std::vector<std::string>& phones)
{
    std::vector<std::size_t> vowels;
    for (std::size_t i = 0; i < phones.size(); ++i)
        if (IsLexiconVowel(Lower(Bare(phones[i]))))
            vowels.push_back(i);
    return vowels;
}

// A word of the letters a to z alone: no apostrophe, hyphen or digit.
bool LettersOnly(const std::string& word)
{
    return std::all_of(word.begin(), word.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

bool SameSounds(const std::vector<std::string>& a, std::size_t from, const std::vector<std::string>& b)
{
    if (from + b.size() > a.size())
        return false;
    for (std::size_t i = 0; i < b.size(); ++i)
        if (Bare(a[from + i]) != Bare(b[i]))
            return false;
    return true;
}

// Word parts that begin with a prefix ("mist" + "rusts", "outs" + "core")
// or are the start of one ("tran" + "sect") cut a prefixed word, not a
// compound of two words.
bool IsPrefix(const std::string& part)
{
    static const char* const prefixes[] = { "anti", "auto", "hyper", "hypo", "inter", "intra", "micro", "macro",
        "mega", "mini", "multi", "semi", "super", "trans", "ultra", "tele", "pseudo", "post", "para", "proto",
        "poly", "mono", "electro", "photo", "psycho", "neuro", "counter", "extra", "infra", "meta", "retro",
        "socio", "thermo", "vice", "over", "under", "self", "bio", "geo", "non", "pre", "sub", "dis", "mis", "out",
        "angio", "homo", "hetero", "euro", "cardio", "gastro", "hydro", "aero", "astro", "agro", "petro",
        "pharma", "ortho", "endo", "exo", "neo", "pan", "omni" };
    for (const std::string prefix : prefixes)
        if (part.rfind(prefix, 0) == 0 || prefix.rfind(part, 0) == 0)
            return true;
    return false;
}

bool CompoundParts(const std::string& word, std::size_t cut)
{
    return cut >= 4 && cut + 4 <= word.size() && !IsPrefix(word.substr(0, cut))
        && std::string("aeiou").find(word[cut]) == std::string::npos;
}

} // namespace

std::size_t CmuDictionary::CompoundCut(const std::string& word, const std::vector<std::string>& phones) const
{
    for (std::size_t cut = 4; cut + 4 <= word.size(); ++cut) {
        if (!CompoundParts(word, cut))
            continue;
        const Entry* first = Find(word.substr(0, cut));
        const Entry* second = first ? Find(word.substr(cut)) : nullptr;
        if (second && first->phonemes.size() + second->phonemes.size() == phones.size()
            && SameSounds(phones, 0, first->phonemes) && SameSounds(phones, first->phonemes.size(), second->phonemes))
            return cut;
    }
    return 0;
}

namespace {

bool EndsIn(const std::string& word, const char* ending)
{
    const std::size_t n = std::strlen(ending);
    return word.size() > n && word.compare(word.size() - n, n, ending) == 0;
}

// The spellings a word may be a form of, the nearest first: the word
// without its plural's, possessive's, -ed's, -ing's or -er's ending, with a
// final e or y back and a doubled consonant single ("retrofitted").
std::vector<std::string> BaseSpellings(const std::string& word)
{
    std::vector<std::string> bases;
    const auto cut = [&](std::size_t n) { return word.substr(0, word.size() - n); };
    const auto doubled = [&](std::size_t n) {
        const std::string stem = cut(n);
        if (stem.size() > 3 && stem[stem.size() - 1] == stem[stem.size() - 2]
            && std::string("bdgklmnprtz").find(stem.back()) != std::string::npos)
            bases.push_back(stem.substr(0, stem.size() - 1));
    };
    if (EndsIn(word, "'s")) {
        bases.push_back(cut(2));
    } else if (EndsIn(word, "s'")) {
        bases.push_back(cut(1));
    } else if (EndsIn(word, "ies")) {
        bases.push_back(cut(3) + "y");
    } else if (EndsIn(word, "s") && !EndsIn(word, "ss") && !EndsIn(word, "us") && !EndsIn(word, "is")) {
        bases.push_back(cut(1));
        if (EndsIn(word, "es"))
            bases.push_back(cut(2));
    } else if (EndsIn(word, "ied")) {
        bases.push_back(cut(3) + "y");
    } else if (EndsIn(word, "ed")) {
        bases.push_back(cut(2));
        bases.push_back(cut(1));
        doubled(2);
    } else if (EndsIn(word, "ing")) {
        bases.push_back(cut(3));
        bases.push_back(cut(3) + "e");
        doubled(3);
    } else if (EndsIn(word, "er") && !EndsIn(word, "eer")) { // "engineer" is no "engine" + "er"
        bases.push_back(cut(2));
        bases.push_back(cut(1));
        doubled(2);
    }
    // A verb's -ed, -ing or -er is added to the verb, never to its past
    // ("stampeded" is no "stamped" + "ed").
    const bool verbal = EndsIn(word, "ed") || EndsIn(word, "ing") || EndsIn(word, "er");
    bases.erase(std::remove_if(bases.begin(), bases.end(),
                    [&](const std::string& b) { return b.size() < 3 || (verbal && EndsIn(b, "ed")); }),
        bases.end());
    return bases;
}

} // namespace

bool CmuDictionary::SayOneWord(std::size_t sharedVowels, std::size_t formVowels, bool sibling)
{
    return sharedVowels > 0 && sharedVowels + (sibling ? 1 : 0) >= formVowels;
}

std::string CmuDictionary::DecidingForm(const std::string& word, bool* sibling) const
{
    if (sibling)
        *sibling = false;
    for (const auto& base : BaseSpellings(word))
        if (Find(base))
            return base;
    // No word of the dictionary it is a form of: the first of the forms of
    // its stem ("supercomput-").
    std::string first = word;
    const auto earlier = [&](const std::string& w) {
        return w.size() < first.size() || (w.size() == first.size() && w < first);
    };
    for (const char* ending : { "ing", "er", "ed" }) {
        if (!EndsIn(word, ending))
            continue;
        const std::string stem = word.substr(0, word.size() - std::strlen(ending));
        for (const char* other : { "er", "ing", "ed", "es", "ers", "ings" })
            if (const std::string w = stem + other; earlier(w) && Find(w))
                first = w;
    }
    if (sibling)
        *sibling = first != word;
    return first;
}

std::vector<std::string> CmuDictionary::LetterNames(const std::string& word)
{
    std::vector<std::string> said;
    if (word.size() < 2)
        return said;
    for (const char c : word) {
        const char* name = LetterName(c);
        if (!name)
            return {};
        std::istringstream in(name);
        for (std::string p; in >> p;)
            said.push_back(p);
    }
    return said;
}

std::vector<std::size_t> CmuDictionary::PartBreaks(
    const std::string& word, const std::vector<std::string>& phones) const
{
    std::vector<std::size_t> breaks;
    if (word.find('-') != std::string::npos) {
        std::size_t at = 0;
        for (std::size_t from = 0, dash; (dash = word.find('-', from)) != std::string::npos;
             from = dash + 1) {
            const Entry* part = Find(word.substr(from, dash - from));
            if (!part || !SameSounds(phones, at, part->phonemes))
                break;
            at += part->phonemes.size();
            if (at < phones.size())
                breaks.push_back(at);
        }
        return breaks;
    }
    static const std::vector<std::pair<std::string, std::vector<std::string>>> particles
        = { { "out", { "AW", "T" } }, { "up", { "AH", "P" } }, { "mis", { "M", "IH", "S" } } };
    for (const auto& [particle, said] : particles) {
        if (word.rfind(particle, 0) != 0 || word.size() < particle.size() + 3 || word.rfind("mistak", 0) == 0
            || word.rfind("mistook", 0) == 0 || !SameSounds(phones, 0, said))
            continue;
        // The rest is the word said in place, its vowels maybe weakened
        // ("mismanage" -ə- for -ɪ-): its consonants the same, in order.
        const Entry* rest = Find(word.substr(particle.size()));
        const auto vowel = [](const std::string& p) { return IsLexiconVowel(Lower(Bare(p))); };
        if (!rest || rest->phonemes.empty() || vowel(rest->phonemes[0])
            || said.size() + rest->phonemes.size() > phones.size())
            continue;
        bool same = true;
        for (std::size_t i = 0; same && i < rest->phonemes.size(); ++i) {
            const std::string& p = phones[said.size() + i];
            const std::string& q = rest->phonemes[i];
            same = vowel(p) ? vowel(q) : Bare(p) == Bare(q);
        }
        if (same)
            return { said.size() };
    }
    return breaks;
}

std::vector<std::string> CmuDictionary::Mend(const std::string& word, std::vector<std::string>& phones) const
{
    std::vector<std::string> mended;
    // Spelled "ng", an n and g before another consonant that cannot follow
    // a g in a syllable's onset, or at the word's end, say one sound: the g
    // is not said ("songbook", "districting", "babbington"). Before r, l or
    // w the g may begin the next syllable ("ingredient").
    if (word.find("ng") != std::string::npos)
        for (std::size_t i = 0; i + 1 < phones.size(); ++i) {
            if (phones[i] != "N" || phones[i + 1] != "G")
                continue;
            const std::string next = i + 2 < phones.size() ? Bare(phones[i + 2]) : std::string();
            const bool vowel = !next.empty() && IsLexiconVowel(Lower(next));
            if (vowel || next == "R" || next == "L" || next == "W" || next == "Y")
                continue;
            phones[i] = "NG";
            phones.erase(phones.begin() + long(i) + 1);
            if (mended.empty() || mended.back() != kNgApart)
                mended.push_back(kNgApart);
        }
    // -cious and -tious end in a schwa: "ferocious" -ʃəs, never -ʃɪs.
    for (const char* ending : { "cious", "tious" })
        if (word.find(ending) != std::string::npos)
            for (std::size_t i = 0; i + 2 < phones.size(); ++i)
                if (phones[i] == "SH" && Bare(phones[i + 1]) == "IH" && phones[i + 2] == "S"
                    && (phones[i + 1] == "IH" || phones[i + 1] == "IH0")) {
                    phones[i + 1] = phones[i + 1] == "IH" ? "AH" : "AH0";
                    mended.push_back(kCiousShortI);
                }
    // A word made of a base ending in a silent b ("crumb", "lamb") and an
    // ending keeps the b silent: "crumby" ˈkrʌmi. Not "-er": "number" is no
    // "numb" + "er".
    for (const char* ending : { "y", "ie", "ies", "ier", "iest", "ing", "ings", "ed", "s", "ly" }) {
        const std::string e = ending;
        if (word.size() <= e.size() + 3 || word.compare(word.size() - e.size(), e.size(), e) != 0)
            continue;
        const std::string base = word.substr(0, word.size() - e.size());
        const Entry* b = base.size() >= 3 && base.compare(base.size() - 2, 2, "mb") == 0 ? Find(base) : nullptr;
        if (!b || b->phonemes.empty() || b->phonemes.back() != "M" || !SameSounds(phones, 0, b->phonemes))
            continue;
        const std::size_t at = b->phonemes.size();
        if (at < phones.size() && phones[at] == "B") {
            phones.erase(phones.begin() + long(at));
            mended.push_back(kSilentB);
        }
        break;
    }
    // A "tch" says one sound, ch ("blotch", "bettcher"); the dictionary's t
    // before it is a letter said twice. Where the word is two words said
    // one after the other, the first ending in t ("short" + "change",
    // "west" + "chester", "chit" + "chat"), the t is said.
    if (const auto tch = word.find("tch");
        tch != std::string::npos && word.find("tch", tch + 1) == std::string::npos) {
        // A possessive's ending follows the second word ("westchester's").
        const bool possessive = word.size() > 2 && word.compare(word.size() - 2, 2, "'s") == 0;
        const std::string stem = possessive ? word.substr(0, word.size() - 2) : word;
        const Entry* first = Find(stem.substr(0, tch + 1));
        const Entry* second = first && tch + 1 < stem.size() ? Find(stem.substr(tch + 1)) : nullptr;
        const bool twoWords = second
            && (first->phonemes.size() + second->phonemes.size() == phones.size() || possessive)
            && SameSounds(phones, 0, first->phonemes)
            && SameSounds(phones, first->phonemes.size(), second->phonemes);
        for (std::size_t i = 0; !twoWords && i + 1 < phones.size(); ++i)
            if (phones[i] == "T" && phones[i + 1] == "CH") {
                phones.erase(phones.begin() + long(i));
                mended.push_back(kTBeforeCh);
                break;
            }
    }
    // The plural of a word ending in an r-coloured vowel ends in z, as
    // every plural after a voiced sound does ("tubers", "gamekeepers"): the
    // dictionary's s there was written by rule for the spelling.
    if (word.size() > 5 && word.back() == 's' && !phones.empty() && phones.back() == "S") {
        const Entry* base = Find(word.substr(0, word.size() - 1));
        if (base && base->phonemes.size() + 1 == phones.size() && Bare(base->phonemes.back()) == "ER"
            && SameSounds(phones, 0, base->phonemes)) {
            phones.back() = "Z";
            mended.push_back(kPluralS);
        }
    }
    // A final a is a schwa with no r ("pasadena", "sarcoma"): the r some
    // speakers add before a vowel is no part of the word.
    if (word.size() > 2 && word.back() == 'a' && !phones.empty() && Bare(phones.back()) == "ER"
        && phones.back().back() != '1') {
        phones.back() = phones.back() == "ER" ? "AH" : "AH0";
        mended.push_back(kRAfterFinalA);
    }
    // The endings below belong to the spelling without a plural or
    // possessive ending.
    std::string stem = word;
    for (const char* ending : { "'s", "s'", "s" })
        if (stem.size() > 5 && stem.compare(stem.size() - std::strlen(ending), std::strlen(ending), ending) == 0) {
            stem.resize(stem.size() - std::strlen(ending));
            break;
        }
    const auto endsWith = [](const std::string& text, const char* ending) {
        const std::size_t n = std::strlen(ending);
        return text.size() > n && text.compare(text.size() - n, n, ending) == 0;
    };
    const auto isConsonantLetter = [](char c) { return std::string("bcdfghjklmnpqstvxz").find(c) != std::string::npos; };
    // The sounds after the stem: a plural's or possessive's s or z.
    std::size_t tail = 0;
    if (stem.size() < word.size() && !phones.empty() && (phones.back() == "S" || phones.back() == "Z"))
        tail = 1;
    const auto stemEnd = phones.size() - tail;
    const auto unstressed = [](const std::string& p) { return p.back() != '1' && p.back() != '2'; };
    // A final "-ler" after a consonant letter says the consonant, l and the
    // r-coloured schwa ("kessler", "spangler", "guettler"): no vowel is
    // written between the consonant and the l, and none is said.
    if (stemEnd >= 4 && endsWith(stem, "ler") && isConsonantLetter(stem[stem.size() - 4]) && stem[stem.size() - 4] != 'l'
        && Bare(phones[stemEnd - 1]) == "ER" && phones[stemEnd - 2] == "L"
        && (Bare(phones[stemEnd - 3]) == "AH" || Bare(phones[stemEnd - 3]) == "AX")
        && unstressed(phones[stemEnd - 3]) && !IsLexiconVowel(Lower(Bare(phones[stemEnd - 4])))) {
        phones.erase(phones.begin() + long(stemEnd - 3));
        mended.push_back(kSchwaBeforeLer);
    }
    // A name ending in a consonant and "-ke" ("ziemke", "koepke", "funke")
    // says the e: no English word spells a silent e there.
    if (word == stem && word.size() >= 4 && endsWith(word, "ke") && isConsonantLetter(word[word.size() - 3])
        && word[word.size() - 3] != 'c' && word[word.size() - 3] != 'k' && !phones.empty() && phones.back() == "K") {
        const bool digits = std::any_of(phones.begin(), phones.end(),
            [](const std::string& p) { return std::isdigit(static_cast<unsigned char>(p.back())) != 0; });
        phones.push_back(digits ? "IY0" : "IY");
        // The e said, a single a or o before the consonants is short, no
        // more lengthened by it ("zaske" ˈzæski, "hopke" ˈhɑpki).
        const auto vowelLetter = word.find_last_of("aeiouy", word.size() - 3);
        // A vowel letter with an h after it is long ("bohlke").
        const bool single = vowelLetter != std::string::npos && vowelLetter > 0
            && std::string("aeiouy").find(word[vowelLetter - 1]) == std::string::npos && word[vowelLetter + 1] != 'h';
        for (std::size_t i = phones.size() - 2; single && i-- > 0;)
            if (IsLexiconVowel(Lower(Bare(phones[i])))) {
                const std::string digit = digits ? phones[i].substr(phones[i].size() - 1) : "";
                if (word[vowelLetter] == 'a' && Bare(phones[i]) == "EY")
                    phones[i] = "AE" + digit;
                else if (word[vowelLetter] == 'o' && Bare(phones[i]) == "OW")
                    phones[i] = "AA" + digit;
                break;
            }
        mended.push_back(kSilentKe);
    }
    // Without the word's primary stress, the Swedish "-gren" and the
    // English "-ston", "-leton" and "-itton" of surnames end in a schwa ("lundgren", "keniston",
    // "hambleton", "albritton").
    {
        const bool gren = endsWith(stem, "gren") && stem.size() > 5;
        const bool ton = endsWith(stem, "ston") || endsWith(stem, "itton")
            || (endsWith(stem, "leton") && stem.size() > 6 && isConsonantLetter(stem[stem.size() - 6]));
        // A secondary stress there is the lexicon reading the ending as a
        // word of its own ("germiston" -ˌstɑn); the surname has none.
        if ((gren || ton) && stemEnd >= 3 && phones[stemEnd - 1] == "N" && phones[stemEnd - 2].back() != '1'
            && Bare(phones[stemEnd - 2]) == (gren ? "EH" : "AA")) {
            phones[stemEnd - 2] = std::isdigit(static_cast<unsigned char>(phones[stemEnd - 2].back())) ? "AH0" : "AH";
            mended.push_back(kFullVowelEnding);
        }
    }
    // An Italian name's gn between vowels says ny ("castagno", "ferrigno",
    // "pignatelli"): the ending tells the name from English words with a
    // g and an n ("signal", "magnet"); "-gna" of two syllables may be
    // English or Latin ("magna").
    {
        const auto vowels = std::count_if(phones.begin(), phones.end(),
            [](const std::string& p) { return IsLexiconVowel(Lower(Bare(p))); });
        const bool italian = word == stem
            && (endsWith(word, "gno") || endsWith(word, "gni") || (endsWith(word, "gna") && vowels >= 3)
                || endsWith(word, "elli") || endsWith(word, "etti") || endsWith(word, "aro") || endsWith(word, "esi"));
        const auto gn = word.find("gn");
        if (italian && gn != std::string::npos && gn > 0 && std::string("aeiou").find(word[gn - 1]) != std::string::npos
            && gn + 2 < word.size() && std::string("aeiou").find(word[gn + 2]) != std::string::npos) {
            bool changed = false;
            for (std::size_t i = 0; i + 1 < phones.size(); ++i)
                if (phones[i] == "G" && phones[i + 1] == "N") {
                    phones[i] = "N";
                    phones[i + 1] = "Y";
                    changed = true;
                }
            if (changed)
                mended.push_back(kItalianGn);
        }
    }
    // The endings -ness and -less are said with a schwa ("carefulness",
    // "flavorless"); a word that is no more than the ending ("bless") is none.
    for (const char* ending : { "ness", "less" }) {
        const std::string own = endsWith(word, "'s") ? word.substr(0, word.size() - 2) : word;
        const auto at = own.rfind(ending);
        // "nevertheless" and "nonetheless" stress theirs.
        if (at == std::string::npos || at < 3 || own.compare(at - 3, 3, "the") == 0
            || (at + 4 != own.size() && own.compare(at + 4, std::string::npos, "ly") != 0
                && own.compare(at + 4, std::string::npos, "es") != 0))
            continue;
        for (std::size_t i = phones.size(); i-- > 2;)
            if (Bare(phones[i]) == "EH" && phones[i].back() != '1'
                && phones[i - 1] == (ending[0] == 'n' ? "N" : "L") && i + 1 < phones.size() && phones[i + 1] == "S") {
                phones[i] = std::isdigit(static_cast<unsigned char>(phones[i].back())) ? "AH0" : "AH";
                mended.push_back(kFullNessLess);
                break;
            }
    }
    // After the stress, an unstressed u spelled between a consonant and l
    // or m before a vowel is a schwa after its y ("document" ˈdɑkjəmənt,
    // "ocular", "immaculate"), not the long u of "mule". A base word with
    // that u ("perfume", "ridicule") keeps it in "perfuming". A form
    // without stress digits may have its u anywhere; one with them, after
    // its last stress.
    {
        const bool digits = std::any_of(phones.begin(), phones.end(),
            [](const std::string& p) { return std::isdigit(static_cast<unsigned char>(p.back())) != 0; });
        std::size_t from = 2;
        for (std::size_t i = 0; digits && i < phones.size(); ++i)
            if (phones[i].back() == '1')
                from = i + 2;
        static const char* const bases[] = { "ing", "ed", "es", "s", "er", "ers" };
        bool baseHasU = false;
        for (const char* e : bases)
            if (endsWith(word, e)) {
                const std::string root = word.substr(0, word.size() - std::strlen(e));
                baseHasU = baseHasU || endsWith(root, "ume") || endsWith(root, "ule") || endsWith(root + "e", "ume")
                    || endsWith(root + "e", "ule");
            }
        for (std::size_t i = from; !baseHasU && i + 2 < phones.size(); ++i) {
            if (phones[i] != (digits ? "UW0" : "UW") || phones[i - 1] != "Y" || IsLexiconVowel(Lower(Bare(phones[i - 2])))
                || (phones[i + 1] != "L" && phones[i + 1] != "M") || !IsLexiconVowel(Lower(Bare(phones[i + 2]))))
                continue;
            // Spelled with a single u between a consonant other than h and the l or m.
            const std::string spelled = phones[i + 1] == "L" ? "ul" : "um";
            bool single = false;
            for (auto at = word.find(spelled); at != std::string::npos; at = word.find(spelled, at + 1))
                single = single
                    || (at > 0 && std::string("bcdfgkmnpstvz").find(word[at - 1]) != std::string::npos
                        && at + 2 < word.size() && std::string("aeiouy").find(word[at + 2]) != std::string::npos);
            if (!single)
                continue;
            phones[i] = digits ? "AH0" : "AH";
            mended.push_back(kFullUBeforeLM);
        }
    }
    // A Spanish name's qu before e or i says k, its u silent ("quintero",
    // "quesada", "enriquez"); the name's ending tells it from English and
    // Italian words, whose qu says kw ("equitable", "aquila").
    {
        static const char* const spanish[] = { "ez", "ada", "ado", "edo", "ero", "era", "ano", "ana", "onez", "oga",
            "ros", "illa", "illo", "ela", "iza", "ierdo", "endo", "ita", "ida", "eno", "eda" };
        // A final s is the name's own ("quinteros") or a Latin word's ("equitas").
        const std::string name = endsWith(word, "'s") ? word.substr(0, word.size() - 2) : word;
        const auto qu = name.find("qu");
        if (qu != std::string::npos && qu + 2 < name.size() && (name[qu + 2] == 'e' || name[qu + 2] == 'i')
            && std::any_of(std::begin(spanish), std::end(spanish), [&](const char* e) { return endsWith(name, e); })) {
            for (std::size_t i = 0; i + 2 < phones.size(); ++i)
                if (phones[i] == "K" && phones[i + 1] == "W" && IsLexiconVowel(Lower(Bare(phones[i + 2])))) {
                    phones.erase(phones.begin() + long(i) + 1);
                    mended.push_back(kSpanishQu);
                    break;
                }
        }
    }
    // A French "-oir" or "-oire" ending a word says wɑr, as "memoir",
    // "reservoir" and "renoir" do ("noir", "boudoir", "loire"); the oy of
    // "boy" there is the English spelling read aloud. Inside a word the
    // letters are English ("moira", "choir" says another vowel).
    {
        const std::string own = endsWith(word, "'s") ? word.substr(0, word.size() - 2) : word;
        const bool oir = endsWith(own, "oir") || endsWith(own, "oire") || endsWith(own, "oirs") || endsWith(own, "oires");
        for (std::size_t i = phones.size(); oir && i-- > 0;)
            if (i + 1 < phones.size() && Bare(phones[i]) == "OY" && phones[i + 1] == "R") {
                phones[i] = "AA" + phones[i].substr(2);
                phones.insert(phones.begin() + long(i), "W");
                mended.push_back(kFrenchOir);
                break;
            }
    }
    // English says no y between sh and a vowel: the i of "-cia", "-tium",
    // "-cio-" is either taken into the sh ("ossetia" ɑˈsiʃə, "appreciative"
    // -ʃətɪv, "transsexual" -ʃuəl) or said as a vowel of its own before a
    // full vowel after it unstressed ("sociopath" ˈsoʊʃioʊˌpæθ). Chinese names spelled "xi" or
    // "hsi" say a sound English lacks, which the sh and y stand for.
    if (word.find("xi") == std::string::npos && word.find("hsi") == std::string::npos)
        for (std::size_t i = 1; i + 1 < phones.size(); ++i) {
            if (phones[i] != "Y" || phones[i - 1] != "SH" || !IsLexiconVowel(Lower(Bare(phones[i + 1]))))
                continue;
            static const std::set<std::string> weak = { "AH", "AX", "IH", "ER", "UW", "UH" };
            const char stress = phones[i + 1].back();
            if (weak.count(Bare(phones[i + 1])) || stress == '1' || stress == '2')
                phones.erase(phones.begin() + long(i));
            else
                phones[i] = std::isdigit(static_cast<unsigned char>(stress)) ? "IY0" : "IY";
            mended.push_back(kShBeforeY);
        }
    // Nor between ch and a vowel: "cheung" tʃuŋ, "minchew" ˈmɪntʃu. A y
    // the spelling writes after the ch begins a part of its own
    // ("churchyard"); Chinese names in "xi" say a sound English lacks.
    if (word.find("chy") == std::string::npos && word.find("xi") == std::string::npos)
        for (std::size_t i = 1; i + 1 < phones.size(); ++i)
            if (phones[i] == "Y" && phones[i - 1] == "CH" && IsLexiconVowel(Lower(Bare(phones[i + 1])))) {
                phones.erase(phones.begin() + long(i));
                mended.push_back(kChBeforeY);
            }
    // The prefix trans- says the a of "cat" ("transchannel"), never the u of "cup".
    if (word.rfind("trans", 0) == 0 && phones.size() > 3 && phones[0] == "T" && phones[1] == "R"
        && Bare(phones[2]) == "AH" && phones[3] == "N") {
        phones[2] = "AE" + phones[2].substr(2);
        mended.push_back(kTransShortU);
    }
    // American English says no y between t, d, n, s, z, th or l and a
    // stressed short oo ("tour"): "endure" ɪnˈdʊr, "mature" məˈtʊr. A form
    // without stress digits may stress it. The long u keeps its y where the
    // word or a letter's name begins ("unusual", "suv"), and so does a
    // final oo ("milieu").
    static const std::set<std::string> coronals = { "T", "D", "N", "S", "Z", "TH", "L" };
    for (std::size_t i = 1; i + 2 < phones.size(); ++i) {
        const char stress = phones[i + 1].back();
        if (phones[i] == "Y" && coronals.count(phones[i - 1]) && Bare(phones[i + 1]) == "UH" && stress != '0') {
            phones.erase(phones.begin() + long(i));
            mended.push_back(kYodAfterCoronal);
        }
    }
    return mended;
}

StressLexicon::StressLexicon(const std::string& path)
{
    std::ifstream in(path);
    if (!in)
        throw std::runtime_error(
            "the stressed CMU lexicon " + path + " cannot be read; install the Debian package festlex-cmu");
    std::string line;
    while (std::getline(in, line)) {
        // ("word" pos (((syllable) stress) ...))
        if (line.size() < 4 || line[0] != '(' || line[1] != '"')
            continue;
        const auto close = line.find('"', 2);
        const auto syllables = line.find("(((", close == std::string::npos ? line.size() : close);
        if (close == std::string::npos || syllables == std::string::npos)
            continue;
        auto phones = ReadSyllables(line.substr(syllables));
        if (phones.empty())
            continue;
        const std::string word = line.substr(2, close - 2);
        std::istringstream between(line.substr(close + 1, syllables - close - 1));
        std::string partOfSpeech;
        between >> partOfSpeech;
        m_words[word].push_back(std::move(phones));
        m_partsOfSpeech[word].push_back(partOfSpeech);
    }
    if (m_words.empty())
        throw std::runtime_error(
            "the stressed CMU lexicon " + path + " holds no words; reinstall the Debian package festlex-cmu");
}

std::vector<std::string> StressLexicon::Citation(const std::string& word, const std::string& spoken) const
{
    auto it = m_words.find(word);
    if (it == m_words.end())
        return {};
    auto reduced = [](const std::vector<std::string>& phones) {
        return std::count_if(
            phones.begin(), phones.end(), [](const std::string& p) { return p.rfind("AX", 0) == 0; });
    };
    // A form agrees with espeak-ng when it has as many vowels and stresses
    // the one espeak-ng says with the primary stress.
    const std::vector<char> said = PhoneticCodes::SpokenStress(spoken);
    auto agrees = [&](const std::vector<std::string>& phones) {
        std::vector<char> digits;
        for (const auto& p : phones)
            if (std::isdigit(static_cast<unsigned char>(p.back())))
                digits.push_back(p.back());
        if (digits.size() != said.size())
            return false;
        for (std::size_t v = 0; v < digits.size(); ++v)
            if (said[v] == '1' && digits[v] == '1')
                return true;
        return false;
    };
    // Of forms as strong as each other, the one whose vowels espeak-ng
    // says ("putting" the verb, p uh, not the golf stroke, p ah).
    const std::vector<std::string> vowels = PhoneticCodes::SpokenVowels(spoken);
    auto alike = [&](const std::vector<std::string>& phones) {
        std::size_t v = 0, same = 0;
        for (const auto& p : phones)
            if (std::isdigit(static_cast<unsigned char>(p.back()))) {
                same += v < vowels.size() && p.compare(0, 2, vowels[v]) == 0;
                ++v;
            }
        return same;
    };
    const bool anyAgrees = std::any_of(it->second.begin(), it->second.end(), agrees);
    const std::vector<std::string>* chosen = nullptr;
    for (const auto& form : it->second)
        if ((!anyAgrees || agrees(form))
            && (!chosen || reduced(form) < reduced(*chosen)
                || (reduced(form) == reduced(*chosen) && alike(form) > alike(*chosen))))
            chosen = &form;
    return StrongForm(*chosen);
}

std::vector<std::vector<std::string>> StressLexicon::Forms(const std::string& word) const
{
    const auto it = m_words.find(word);
    return it == m_words.end() ? std::vector<std::vector<std::string>> {} : it->second;
}

std::vector<std::string> StressLexicon::StrongForm(std::vector<std::string> chosen)
{
    const bool stressed
        = std::any_of(chosen.begin(), chosen.end(), [](const std::string& p) { return p.back() == '1'; });
    for (auto& p : chosen)
        if (p.rfind("AX", 0) == 0)
            p = "AH" + p.substr(2);
    auto firstVowel = std::find_if(chosen.begin(), chosen.end(),
        [](const std::string& p) { return std::isdigit(static_cast<unsigned char>(p.back())); });
    if (!stressed && firstVowel != chosen.end())
        firstVowel->back() = '1';
    return chosen;
}

namespace {

bool IsStressedVowel(const std::string& phone, const char* digits)
{
    return IsLexiconVowel(Lower(phone.substr(0, 2))) && phone.size() == 3
        && std::strchr(digits, phone.back());
}

// n before k or g assimilates to the ng sound inside a stressed syllable's
// foot ("syncope" ˈsɪŋkəpi, "difranco", "incubate"), as it does in "sink"
// and "finger": the dictionaries keep a prefix's n apart ("sin-cope") even
// where the stress falls on the prefix. Only after a stressed vowel and
// before an unstressed one (an r, l, w or y may come between): a prefix under
// a secondary stress keeps its n ("unconnected", "inconceivable"), as does a
// compound's second part ("pancake", "income"), also where the dictionary
// gives that part no stress of its own ("raincoat", "machinegun",
// "non-commercial"). espeak-ng must say the ng there too, so that the pair
// is one a source gives.
void AssimilateNasals(const std::string& word, const CmuDictionary& dictionary, const std::string& espeakIpa,
    std::vector<std::string>& phones)
{
    const auto firstVowel = std::find_if(phones.begin(), phones.end(),
        [](const std::string& p) { return std::isdigit(static_cast<unsigned char>(p.back())) != 0; });
    for (std::size_t i = 1; i + 2 < phones.size(); ++i) {
        if (phones[i] != "N" || (phones[i + 1] != "K" && phones[i + 1] != "G"))
            continue;
        // The vowel may keep its r before the n ("tournquist").
        const std::size_t v = phones[i - 1] == "R" && i >= 2 ? i - 2 : i - 1;
        const bool prefix = phones.begin() + long(v) == firstVowel;
        if (!IsStressedVowel(phones[v], prefix ? "1" : "12"))
            continue;
        std::size_t next = i + 2;
        if (phones[next] == "R" || phones[next] == "L" || phones[next] == "W" || phones[next] == "Y")
            ++next;
        if (next >= phones.size() || !IsStressedVowel(phones[next], "0"))
            continue;
        // The vowel after it reduced, or the word's last: a full vowel
        // before another syllable is a second part's stress the lexicon does
        // not mark ("increases" ˈɪnˌkrisɪz), though an unstressed u
        // ("singular", "congruent") and the i of "pancreas" before a vowel
        // are weak.
        const std::string vowel = phones[next].substr(0, 2);
        const bool last = std::none_of(phones.begin() + long(next) + 1, phones.end(),
            [](const std::string& p) { return std::isdigit(static_cast<unsigned char>(p.back())) != 0; });
        const bool beforeVowel
            = next + 1 < phones.size() && std::isdigit(static_cast<unsigned char>(phones[next + 1].back()));
        const bool reduced = vowel == "AH" || vowel == "IH" || vowel == "ER" || vowel == "UH" || vowel == "UW"
            || vowel == "AX" || (vowel == "IY" && beforeVowel);
        // espeak-ng's phones are read only for the few words that get this
        // far: reading them for every word costs seconds of the generation.
        if ((reduced || last) && !dictionary.JoinsAtNasal(word, vowel == "AX" ? "AH" : vowel)
            && PhoneticCodes::SaysNgBeforeVelar(espeakIpa))
            phones[i] = "NG";
    }
}

bool IsConsonant(const std::string& phone)
{
    return !std::isdigit(static_cast<unsigned char>(phone.back())) && !IsLexiconVowel(Lower(phone));
}

// An s or z that ends a syllable takes the voice of the sound before it, as
// the ending of "cats" and "cads" does: the dictionary's z after a voiceless
// sound at the word's end or before another consonant ("matt's", "tramps",
// "ex-girlfriend") is an s, its s after a voiced stop or fricative at the end
// a z ("cads"). Spelled "tz", a t and z are one affricate, ts ("gatza",
// "baltzer").
void VoiceSibilants(const std::string& word, std::vector<std::string>& phones)
{
    static const std::set<std::string> voiceless = { "P", "T", "K", "F", "TH" };
    static const std::set<std::string> voiced = { "B", "D", "G", "V", "DH" };
    const bool spelledTz = word.find("tz") != std::string::npos;
    for (std::size_t i = 1; i < phones.size(); ++i) {
        const bool last = i + 1 == phones.size();
        const bool coda = last || IsConsonant(phones[i + 1]);
        if (phones[i] == "Z" && voiceless.count(phones[i - 1])
            && (coda || (spelledTz && phones[i - 1] == "T")))
            phones[i] = "S";
        else if (phones[i] == "S" && voiced.count(phones[i - 1]) && last)
            phones[i] = "Z";
    }
}

// A word said alone has one primary stress. Where the sources give several
// (a hyphenated name, "burkina-faso"; a long derivative the lexicon stresses
// on its stem too, "anticipations", "homosexuality"), the last carries it,
// as a phrase or an ending that draws the stress does; the others keep a
// secondary.
void KeepLastPrimary(std::vector<std::string>& phones)
{
    bool later = false;
    for (auto p = phones.rbegin(); p != phones.rend(); ++p)
        if (!p->empty() && p->back() == '1') {
            if (later)
                p->back() = '2';
            later = true;
        }
}

// A d in a word spelled without one is the flap of American "thirty",
// "punctuating", written as the t the spelling has: between a vowel (or its
// r) and an unstressed vowel.
void SpellFlapAsT(const std::string& word, std::vector<std::string>& phones)
{
    if (word.find('d') != std::string::npos || word.find('t') == std::string::npos)
        return;
    const auto vowel
        = [](const std::string& p) { return std::isdigit(static_cast<unsigned char>(p.back())) != 0; };
    for (std::size_t i = 1; i + 1 < phones.size(); ++i)
        if (phones[i] == "D" && (vowel(phones[i - 1]) || phones[i - 1] == "R") && vowel(phones[i + 1])
            && phones[i + 1].back() == '0')
            phones[i] = "T";
}

// The prefixes un- and up- keep their full vowel in a word stressed later
// ("unclear" ˌʌnˈklɪr, "update" ˌʌpˈdeɪt, "unsubscribed" ˌʌnsəbˈskraɪbd),
// where the lexicon reduces it to a schwa: said so where espeak-ng says the
// short u there too. In "upon" (u-pon) the p begins the next syllable: no
// prefix.
void KeepPrefixVowel(const std::string& word, const std::string& espeakIpa, std::vector<std::string>& phones)
{
    if (phones.size() < 3 || phones[0] != "AH0")
        return;
    const bool un = word.rfind("un", 0) == 0 && phones[1] == "N";
    const bool up = word.rfind("up", 0) == 0 && phones[1] == "P" && IsConsonant(phones[2]);
    if ((un || up) && PhoneticCodes::BeginsWithShortU(espeakIpa))
        phones[0] = "AH2";
}

// A final -ee the lexicon stresses takes the primary stress in a noun built
// on a word, as the -ee of one who undergoes does ("franchisee", "retiree",
// "attendee"); espeak-ng stresses them at the front. Two syllables are left
// alone: there such an -ee is mostly a surname's ("hardee", "partee").
void StressFinalEe(const std::string& word, const CmuDictionary& dictionary, std::vector<std::string>& phones)
{
    // The plural ("attendees") is stressed as its singular.
    const bool plural = word.size() > 3 && word.compare(word.size() - 3, 3, "ees") == 0 && phones.size() > 1
        && phones.back() == "Z";
    const std::size_t ee = plural ? phones.size() - 2 : phones.size() - 1;
    // A compound of a word and a plural ("wanna" + "bees") is none.
    if (phones.empty() || phones[ee] != "IY2"
        || !dictionary.EndsInEeOnAWord(plural ? word.substr(0, word.size() - 1) : word)
        || (plural && dictionary.CompoundCut(word, phones) != 0))
        return;
    const auto vowels = std::count_if(phones.begin(), phones.end(),
        [](const std::string& p) { return std::isdigit(static_cast<unsigned char>(p.back())) != 0; });
    if (vowels < 3)
        return;
    for (auto& p : phones)
        if (p.back() == '1')
            p.back() = '2';
    phones[ee].back() = '1';
}

// A word said as its letters' names ("epa", "vip") is stressed on the last
// letter, the others keeping a secondary stress, as every initialism is;
// the sources stress the first where they know the word as one.
void StressInitialism(const std::string& word, std::vector<std::string>& phones)
{
    const auto names = CmuDictionary::LetterNames(word);
    if (names.empty() || names.size() != phones.size() || !SameSounds(phones, 0, names))
        return;
    // Each letter's name has one stressed vowel, its first ("w" dub-).
    std::vector<std::size_t> stressed;
    std::size_t at = 0;
    for (const char c : word) {
        const std::string name = LetterName(c);
        const auto n = std::size_t(std::count(name.begin(), name.end(), ' ') + 1);
        for (std::size_t i = at; i < at + n; ++i)
            if (std::isdigit(static_cast<unsigned char>(phones[i].back()))) {
                stressed.push_back(i);
                break;
            }
        at += n;
    }
    for (auto& p : phones)
        if (std::isdigit(static_cast<unsigned char>(p.back())))
            p.back() = '0';
    for (std::size_t k = 0; k < stressed.size(); ++k)
        phones[stressed[k]].back() = k + 1 == stressed.size() ? '1' : '2';
}

// A surname in -ski or -sky of three syllables or more is stressed on the
// syllable before the ending ("kowalski", "bednarski"), also in its plural
// and possessive; espeak-ng, reading one it does not know, stresses the
// front.
void StressSkiName(const std::string& word, std::vector<std::string>& phones)
{
    std::string name = word;
    for (const char* ending : { "'s", "s'", "s" })
        if (const std::string e = ending; name.size() > e.size() + 3
            && name.compare(name.size() - e.size(), e.size(), e) == 0
            && name.compare(name.size() - e.size() - 3, 3, "ski") == 0) {
            name.resize(name.size() - e.size());
            break;
        }
    if (name.size() < 6
        || (name.compare(name.size() - 3, 3, "ski") != 0 && name.compare(name.size() - 3, 3, "sky") != 0))
        return;
    std::vector<std::size_t> vowels;
    for (std::size_t i = 0; i < phones.size(); ++i)
        if (std::isdigit(static_cast<unsigned char>(phones[i].back())))
            vowels.push_back(i);
    if (vowels.size() < 3 || Bare(phones[vowels.back()]) != "IY")
        return;
    const std::size_t penult = vowels[vowels.size() - 2];
    if (phones[penult].back() == '1')
        return;
    for (const std::size_t v : vowels)
        if (phones[v].back() == '1')
            phones[v].back() = '2';
    phones[penult].back() = '1';
    phones[vowels.back()].back() = '0'; // the ending is weak
}

// A compound of two of the dictionary's words keeps the first part's
// primary stress and the second part's as a secondary ("neverland"
// ˈnɛvərˌlænd) where the lexicon lacks the word (espeak-ng, which then
// decides, stresses the part it knows); CompoundSplit() tells which words
// the rule governs.
void StressCompound(const std::string& word, const CmuDictionary& dictionary, const StressLexicon& lexicon,
    std::vector<std::string>& phones)
{
    const auto vowel = [](const std::string& p) { return std::isdigit(static_cast<unsigned char>(p.back())) != 0; };
    const std::size_t split = lexicon.CompoundSplit(word, dictionary, phones);
    if (split == 0)
        return;
    const std::size_t cut = dictionary.CompoundCut(word, phones);
    const std::string first = word.substr(0, cut), second = word.substr(cut);
    std::size_t primary = phones.size();
    for (std::size_t i = 0; i < phones.size(); ++i)
        if (vowel(phones[i]) && phones[i].back() == '1')
            primary = i;
    if (primary == phones.size() || primary < split)
        return;
    // The vowel each part stresses alone: the lexicon's, else the one the
    // word stresses in that part, else its first full vowel.
    const auto stressOf = [&](const std::string& part, std::size_t from, std::size_t to) {
        const auto own = lexicon.Forms(part);
        if (!own.empty() && own.front().size() == to - from)
            for (std::size_t i = 0; i < own.front().size(); ++i)
                if (vowel(own.front()[i]) && own.front()[i].back() == '1')
                    return from + i;
        for (std::size_t i = from; i < to; ++i)
            if (vowel(phones[i]) && phones[i].back() != '0')
                return i;
        for (std::size_t i = from; i < to; ++i)
            if (vowel(phones[i]) && phones[i].rfind("AH", 0) != 0)
                return i;
        return to;
    };
    const std::size_t head = stressOf(first, 0, split), tail = stressOf(second, split, phones.size());
    if (head == split || tail == phones.size() || !vowel(phones[head]) || !vowel(phones[tail]))
        return;
    for (auto& p : phones)
        if (vowel(p) && p.back() != '0')
            p.back() = '2';
    for (std::size_t i = 0; i < split; ++i)
        if (vowel(phones[i]) && i != head)
            phones[i].back() = '0';
    phones[head].back() = '1';
    phones[tail].back() = '2';
}

// Where a compound's first part ends and its second begins, as an index
// into `phones`, for a word the lexicon stresses on both parts: a first
// part that is one of the dictionary's words said in place (its vowels may
// be weakened) or a combining form that makes nouns ("photo", "super",
// "equi"), and a second that is one of the dictionary's words said whole,
// beginning with a consonant letter. Left out, as their later stress is
// right, are the particles and prefixes of verbs and adjectives
// ("overlook", "nonfarm", "replace"), the second parts that carry the
// stress ("oneself", "nineteen", "farewell"), and the endings that draw
// the stress or make an adjective, a verb or a participle ("biochemistry",
// "ultramodern", "handwritten"). An English place-name ending ("-bury",
// "-wood", "-field", "-worth", "-borough") makes a compound of any first
// part ("asbury", "inwood"). The cut must fall between the word's first
// stressed vowel `first` and its primary `primary`; 0 where none does.
std::size_t FirstPartEnd(const std::string& word, const CmuDictionary& dictionary, const StressLexicon& lexicon,
    const std::vector<std::string>& phones, std::size_t first, std::size_t primary)
{
    static const std::set<std::string> placeEndings = { "bury", "borough", "wood", "field", "worth" };
    static const std::set<std::string> combiningForms = { "photo", "melo", "micro", "macro", "auto", "bio",
        "electro", "retro", "equi", "hyper", "super", "video", "ultra", "tele", "info", "euro", "poly", "stereo",
        "radio", "hydro", "aero", "astro", "chloro", "omni", "uni", "mini", "kilo", "mega", "giga" };
    static const std::set<std::string> particles = { "over", "under", "out", "up", "down", "off", "on", "in",
        "im", "il", "ir", "un", "non", "multi", "counter", "anti", "pre", "pro", "re", "de", "dis", "mis", "con",
        "com", "ex", "co", "be", "en", "em", "with", "fore", "all", "self", "after", "through", "by", "sub",
        "inter", "intra", "trans", "post", "semi", "mid", "arch", "where", "there", "here", "how", "what", "when",
        "who", "why", "can", "for", "him", "her", "them", "its", "your", "thy", "our", "more", "north", "south",
        "east", "west", "thanks", "some", "any", "every", "no", "not", "hence", "thence", "whence", "head", "good",
        "fare", "far", "worth", "straight", "ever", "fitz" };
    static const std::set<std::string> stressedSeconds = { "self", "selves", "ever", "soever", "teen", "teens",
        "teenth", "out", "in", "on", "by", "bye", "more", "less", "ness", "where", "wise", "ward", "wards", "while",
        "well", "kind", "kinds" };
    // Short first parts that begin as Latin verbs do ("replace", "purports").
    static const char* const verbPrefixes[] = { "ad", "ab", "re", "de", "pro", "pur", "per", "con", "com", "sub",
        "un", "in", "en", "ex", "dis" };
    static const char* const endings[] = { "ic", "ics", "ical", "ically", "al", "als", "ally", "ial", "ian", "ians",
        "iac", "iacs", "ity", "ities", "ion", "ions", "ive", "ives", "ively", "ous", "ously", "ee", "ees", "eer",
        "eers", "ary", "ory", "ar", "ern", "ology", "ologies", "ologist", "ologists", "ography", "ographies",
        "ographer", "ometry", "ony", "osis", "therapy", "ism", "ist", "ists", "istry", "ylene", "yrene", "inyl",
        "ulose", "esque", "ese", "ette", "ettes", "elle", "elles", "ois", "ate", "ated", "ates", "ating", "ed",
        "en", "ent", "ence", "ency", "ant", "ance", "able", "ible", "ful", "ize", "ized", "izes", "izing" };
    const auto endsWith = [&](const char* e) {
        const std::size_t n = std::strlen(e);
        return word.size() > n && word.compare(word.size() - n, n, e) == 0;
    };
    const bool drawing = std::any_of(std::begin(endings), std::end(endings), endsWith);
    const auto isVowel = [](const std::string& p) { return IsLexiconVowel(Lower(Bare(p))); };
    // The first part's consonants in place, any vowel for a vowel.
    const auto saidInPlace = [&](const std::vector<std::string>& head) {
        for (std::size_t i = 0; i < head.size(); ++i)
            if (isVowel(head[i]) ? !isVowel(phones[i]) : Bare(phones[i]) != head[i])
                return false;
        return true;
    };
    for (std::size_t cut = 2; cut + 3 <= word.size(); ++cut) {
        const std::string head = word.substr(0, cut), tail = word.substr(cut);
        const bool place = placeEndings.count(tail) != 0, form = combiningForms.count(head) != 0;
        if (!place) {
            if (drawing || cut < 3 || particles.count(head) || stressedSeconds.count(tail)
                || std::string("aeiouy").find(tail[0]) != std::string::npos || lexicon.Forms(tail).empty()
                || (!form && tail.size() < 4))
                continue;
            if (head.back() != 'e'
                && std::any_of(particles.begin(), particles.end(),
                    [&](const std::string& p) { return p.size() >= 3 && head.rfind(p, 0) == 0; }))
                continue;
        }
        for (const auto& said : dictionary.Forms(tail)) {
            if (said.size() >= phones.size() || !SameSounds(phones, phones.size() - said.size(), said))
                continue;
            const std::size_t end = phones.size() - said.size();
            if (end <= first || end > primary)
                continue;
            if (place || form)
                return end;
            // A first part that ends in a silent e is a word, no prefix ("coneflower").
            if (lexicon.Forms(head).empty()
                || (cut <= 5 && head.back() != 'e'
                    && std::any_of(std::begin(verbPrefixes), std::end(verbPrefixes),
                        [&](const char* p) { return head.rfind(p, 0) == 0; })))
                continue;
            for (const auto& own : dictionary.Forms(head))
                if (own.size() == end && saidInPlace(own))
                    return end;
        }
    }
    return 0;
}

// A compound, or a word built like one, takes its primary stress on its
// first part and keeps the second part's as a secondary ("photofinishing"
// ˈfoʊtoʊˌfɪnɪʃɪŋ, "supercomputer", "kindergartner", "asbury"), where the
// lexicon stresses both parts and the primary fell on the later one (the
// synthesizer, which does not know the word, stresses the part it knows).
void StressFirstPart(const std::string& word, const CmuDictionary& dictionary, const StressLexicon& lexicon,
    std::vector<std::string>& phones)
{
    if (!LettersOnly(word) || word.size() < 6 || std::string("aiou").find(word.back()) != std::string::npos)
        return;
    const std::vector<std::size_t> vowels = VowelPlaces(phones);
    std::size_t first = vowels.size(), primary = vowels.size(); // among the vowels
    for (std::size_t v = 0; v < vowels.size(); ++v) {
        const char stress = phones[vowels[v]].back();
        if (first == vowels.size() && (stress == '1' || stress == '2'))
            first = v;
        if (stress == '1')
            primary = v;
    }
    if (primary == vowels.size() || first >= primary)
        return;
    // The lexicon's own stress on both vowels.
    bool both = false;
    for (const auto& form : lexicon.Forms(word)) {
        const std::vector<std::size_t> own = VowelPlaces(form);
        both = both
            || (own.size() == vowels.size() && form[own[first]].back() == '1' && form[own[primary]].back() == '1');
    }
    if (!both || FirstPartEnd(word, dictionary, lexicon, phones, vowels[first], vowels[primary]) == 0)
        return;
    phones[vowels[first]].back() = '1';
    phones[vowels[primary]].back() = '2';
}

// A combining form before a word stressed on its first syllable makes a
// compound noun, stressed on the form with the word's stress kept as a
// secondary ("biohazard" ˈbaɪoʊˌhæzərd, "hyperdrive", "superstation",
// "teleconference", "semitrailer"), whether the lexicon knows the compound
// or not: where it does not, the synthesizer stresses the word it knows,
// and the lexicon itself stresses some on the word alone. The later stress
// stays where the second part is stressed later ("semiconductor",
// "improve" is no compound), and in the adjectives, verbs and participles
// the endings make ("supernatural", "microscopic", "biospherian",
// "melodramatic"), and in the learned words of -istry, -esis, -cy and -phy
// ("biochemistry", "photosynthesis"); the -ed and -ing forms follow the word they are forms
// of (StressedAsItsWord()).
void StressCombiningForm(const std::string& word, const CmuDictionary& dictionary, const StressLexicon& lexicon,
    std::vector<std::string>& phones)
{
    static const char* const forms[] = { "auto", "bio", "hyper", "micro", "macro", "radio", "super", "tele",
        "video", "semi", "retro", "ultra", "photo", "electro", "stereo", "hydro", "aero", "astro" };
    static const char* const endings[] = { "ic", "ics", "ical", "ically", "al", "ally", "ial", "ian", "ians",
        "ive", "ous", "ously", "ly", "ed", "ing", "ings", "able", "ible", "ful", "less", "ish", "ent", "ant",
        "ity", "ize", "ized", "izes", "ology", "ist", "ists", "istry", "ism", "esque", "ese", "ee", "ees", "ar", "ary",
        "ory", "ern", "an", "esis", "cy", "phy" };
    if (!LettersOnly(word) || std::string("aiou").find(word.back()) != std::string::npos)
        return;
    const auto vowel = [](const std::string& p) { return std::isdigit(static_cast<unsigned char>(p.back())) != 0; };
    const auto isVowel = [](const std::string& p) { return IsLexiconVowel(Lower(Bare(p))); };
    for (const std::string form : forms) {
        if (word.rfind(form, 0) != 0 || word.size() < form.size() + 3)
            continue;
        const std::string tail = word.substr(form.size());
        if (std::string("aeiouy").find(tail[0]) != std::string::npos)
            return;
        // An ending is one where a syllable of the second part stands
        // before it ("supersonic"); the letters of a word of one syllable
        // are none ("biopic", "hyperdrive", "radioman").
        const auto endsWith = [&](const char* e) {
            return EndsIn(tail, e)
                && tail.substr(0, tail.size() - std::strlen(e)).find_first_of("aeiouy") != std::string::npos;
        };
        if (std::any_of(std::begin(endings), std::end(endings), endsWith))
            return;
        // The second part said in place, its consonants the same and a
        // vowel for each vowel ("autobahn" -bɑn, "bahn" bæn).
        const auto inPlace = [&](const std::vector<std::string>& said) {
            if (said.size() >= phones.size())
                return false;
            for (std::size_t i = 0, at = phones.size() - said.size(); i < said.size(); ++i)
                if (isVowel(said[i]) ? !isVowel(phones[at + i]) : Bare(phones[at + i]) != said[i])
                    return false;
            return true;
        };
        // The second part as a word: stressed on its first syllable, as the
        // lexicon stresses it; a word of one syllable the lexicon lacks is so too.
        const auto own = lexicon.Forms(tail);
        std::size_t tailVowels = 0;
        for (const auto& said : dictionary.Forms(tail))
            if (inPlace(said)) {
                tailVowels = VowelPlaces(said).size();
                const std::size_t end = phones.size() - said.size();
                const auto headVowels = VowelPlaces(std::vector<std::string>(phones.begin(), phones.begin() + long(end)));
                if (headVowels.empty() || tailVowels == 0)
                    return;
                if (own.empty() ? tailVowels != 1 : own.front()[VowelPlaces(own.front()).front()].back() != '1')
                    return;
                std::size_t primary = phones.size();
                for (std::size_t i = 0; i < phones.size(); ++i)
                    if (vowel(phones[i]) && phones[i].back() == '1')
                        primary = i;
                if (primary == phones.size() || primary < end)
                    return;
                // The form's own stressed vowel ("electro" its second), else its first.
                std::size_t head = headVowels.front();
                if (const auto formOwn = lexicon.Forms(form); !formOwn.empty()) {
                    const auto places = VowelPlaces(formOwn.front());
                    for (std::size_t v = 0; v < places.size() && v < headVowels.size(); ++v)
                        if (places.size() == headVowels.size() && formOwn.front()[places[v]].back() == '1') {
                            head = headVowels[v];
                            break;
                        }
                }
                for (std::size_t i = 0; i < end; ++i)
                    if (vowel(phones[i]))
                        phones[i].back() = i == head ? '1' : '0';
                phones[primary].back() = '2';
                return;
            }
        return;
    }
}

} // namespace

std::size_t StressLexicon::RomancePenult(
    const std::string& word, const CmuDictionary& dictionary, const std::vector<std::string>& phones) const
{
    const auto none = std::string::npos;
    if (word.size() < 5)
        return none;
    if (!LettersOnly(word))
        return none;
    // A final "ah" is a final a ("hezbollah", "tallulah").
    const std::string name = word.compare(word.size() - 2, 2, "ah") == 0 ? word.substr(0, word.size() - 1) : word;
    const char last = name.back(), before = name[name.size() - 2];
    if ((last != 'a' && last != 'i' && last != 'o') || std::string("aeiouy").find(before) != std::string::npos)
        return none;
    const std::vector<std::size_t> vowels = VowelPlaces(phones);
    if (vowels.size() < 3 || vowels.back() + 1 != phones.size())
        return none;
    // The final letter says its own vowel ("hitherto" ends in another).
    static const std::set<std::string> finals = { "AH", "AX", "AA", "IY", "OW" };
    if (!finals.count(Bare(phones.back())))
        return none;
    const std::string penult = Bare(phones[vowels[vowels.size() - 2]]);
    // A schwa there is the dictionary's own reading unstressed ("ababa").
    if (penult == "AH" || penult == "AX")
        return none;
    if (const auto own = m_words.find(word); own != m_words.end()) {
        // Where the lexicon has the word, it must stress the penult
        // ("delfina", "anaconda"; the synthesizer chose another of its
        // stresses).
        std::vector<std::string> stressed;
        for (const auto& p : own->second.front())
            if (std::isdigit(static_cast<unsigned char>(p.back())))
                stressed.push_back(p);
        if (stressed.size() != vowels.size() || stressed[stressed.size() - 2].back() != '1')
            return none;
    } else if (penult == "IH" || penult == "ER") {
        // A long or full penult draws the stress; a short i or an r vowel
        // there leaves it earlier ("fatima", "swastika", "jonesboro").
        return none;
    }
    // Two words ("telephoto", "superhero") are stressed as a compound, as
    // the English place names in -boro are ("asheboro").
    if (word.size() > 4 && word.compare(word.size() - 4, 4, "boro") == 0)
        return none;
    for (std::size_t cut = 4; cut + 4 <= word.size(); ++cut)
        for (const auto& head : dictionary.Forms(word.substr(0, cut)))
            for (const auto& tail : dictionary.Forms(word.substr(cut)))
                if (head.size() + tail.size() == phones.size() && SameSounds(phones, 0, head)
                    && SameSounds(phones, head.size(), tail))
                    return none;
    return vowels[vowels.size() - 2];
}

std::vector<std::string> StressLexicon::Possessive(std::vector<std::string> word)
{
    static const std::set<std::string> hissing = { "S", "Z", "SH", "ZH", "CH", "JH" };
    static const std::set<std::string> voiceless = { "P", "T", "K", "F", "TH" };
    const std::string last = word.empty() ? std::string() : Bare(word.back());
    if (hissing.count(last)) {
        word.push_back("IH0");
        word.push_back("Z");
    } else {
        word.push_back(voiceless.count(last) ? "S" : "Z");
    }
    return word;
}

std::size_t StressLexicon::CompoundSplit(
    const std::string& word, const CmuDictionary& dictionary, const std::vector<std::string>& phones) const
{
    static const std::set<std::string> leadingParticles = { "under", "over", "out", "with", "through", "after",
        "where", "there", "here", "how", "what", "when", "who", "why", "can", "for", "fore", "counter", "down",
        "off", "all", "him", "her", "them", "its", "your", "thy", "our", "more", "north", "south", "east", "west",
        "thanks" };
    static const std::set<std::string> stressedSeconds = { "self", "selves", "ever", "soever", "teen", "teens",
        "teenth", "out", "in", "on", "by", "bye", "more", "less", "ness" };
    const std::size_t cut = dictionary.CompoundCut(word, phones);
    if (cut == 0 || leadingParticles.count(word.substr(0, cut)) || stressedSeconds.count(word.substr(cut)))
        return 0;
    const std::size_t split = dictionary.Find(word.substr(0, cut))->phonemes.size();
    // An ending that draws the stress to the syllable before it
    // ("aerodynamic", "contradiction", "castrate"), or a name's final vowel
    // ("ventrella", "fujimoto"), makes no compound of two stressed words.
    static const char* const drawing[] = { "ic", "ics", "ical", "ically", "al", "ally", "tion", "tions", "sion",
        "sions", "ity", "ian", "ians", "ia", "ial", "ious", "ate", "ated", "ates", "ating", "ed", "ing" };
    const auto endsWith = [&](const std::string& end) {
        return word.size() > end.size() && word.compare(word.size() - end.size(), end.size(), end) == 0;
    };
    if (std::any_of(std::begin(drawing), std::end(drawing), endsWith)
        || std::string("aiou").find(word.back()) != std::string::npos)
        return 0;
    // Where the lexicon has the word it says where the stress falls, also
    // when it stresses both parts: then espeak-ng, which knows the common
    // ones ("straightforward", "farewell"), decides. A word it lacks is a
    // compound of two words it has.
    if (!Forms(word).empty() || Forms(word.substr(0, cut)).empty() || Forms(word.substr(cut)).empty())
        return 0;
    return split;
}

bool StressLexicon::FrenchFinalStress(const std::string& word, const std::vector<std::string>& phones)
{
    if (!LettersOnly(word))
        return false;
    const std::vector<std::size_t> vowels = VowelPlaces(phones);
    if (vowels.size() < 2)
        return false;
    const std::size_t last = vowels.back();
    const std::string vowel = Bare(phones[last]);
    const auto endsWith = [&](const char* e) {
        const std::size_t n = std::strlen(e);
        return word.size() > n + 1 && word.compare(word.size() - n, n, e) == 0;
    };
    for (const char* e : { "ette", "ettes", "esse", "elle", "elles" })
        if (endsWith(e))
            return vowel == "EH";
    if (endsWith("eur") || endsWith("eurs"))
        return vowel == "ER";
    return endsWith("ois") && vowel == "AA" && last > 0 && phones[last - 1] == "W";
}

void StressLexicon::StressFrenchEnding(const std::string& word, std::vector<std::string>& phones)
{
    if (!FrenchFinalStress(word, phones))
        return;
    std::size_t last = phones.size();
    while (last > 0 && !IsLexiconVowel(Lower(Bare(phones[last - 1]))))
        --last;
    if (phones[last - 1].back() == '1')
        return;
    for (auto& p : phones)
        if (p.back() == '1')
            p.back() = '2';
    phones[last - 1] = Bare(phones[last - 1]) + '1';
}

std::size_t StressLexicon::SchwaBeforeStress(const std::string& word, const std::vector<std::string>& phones) const
{
    const auto none = std::string::npos;
    if (m_words.count(word) != 0 || !LettersOnly(word))
        return none;
    const auto firstLetter = word.find_first_of("aeiouy");
    if (firstLetter == std::string::npos || (word[firstLetter] != 'a' && word[firstLetter] != 'e'))
        return none;
    const std::vector<std::size_t> vowels = VowelPlaces(phones);
    static const std::set<std::string> full
        = { "AA", "AE", "AO", "AW", "AY", "EH", "EY", "IY", "OW", "OY", "UW", "UH" };
    if (vowels.size() < 2 || Bare(phones[vowels[0]]) != "AH" || !full.count(Bare(phones[vowels[1]])))
        return none;
    return vowels[1];
}

void StressLexicon::StressAfterSchwa(const std::string& word, std::vector<std::string>& phones) const
{
    const std::size_t second = SchwaBeforeStress(word, phones);
    if (second == std::string::npos)
        return;
    std::size_t first = 0;
    while (!IsLexiconVowel(Lower(Bare(phones[first]))))
        ++first;
    if (phones[first].back() != '1')
        return;
    for (std::size_t i = first + 1; i < phones.size(); ++i)
        if (phones[i].back() == '1')
            return;
    phones[first].back() = '0';
    phones[second].back() = '1';
    // The synthesizer's secondary stresses after it went with its reading
    // ("aquarist" -ˌrɪst), unwritten beside a first-syllable primary.
    for (std::size_t i = second + 1; i < phones.size(); ++i)
        if (phones[i].back() == '2')
            phones[i].back() = '0';
}

void StressLexicon::StressRomancePenult(
    const std::string& word, const CmuDictionary& dictionary, std::vector<std::string>& phones) const
{
    const std::size_t penult = RomancePenult(word, dictionary, phones);
    if (penult == std::string::npos)
        return;
    std::size_t first = 0;
    while (first < phones.size() && !IsLexiconVowel(Lower(Bare(phones[first]))))
        ++first;
    // Only where the synthesizer put the stress on the first vowel alone.
    for (std::size_t i = 0; i < phones.size(); ++i)
        if (!phones[i].empty() && phones[i].back() == '1' && i != first)
            return;
    if (first >= phones.size() || phones[first].back() != '1')
        return;
    // An unstressed first a of the dictionary is a schwa ("khadafi" kə-);
    // the lexicon's stress keeps its vowel ("tuscaloosa" tʌs-).
    phones[first].back() = Bare(phones[first]) == "AH" && m_words.count(word) == 0 ? '0' : '2';
    phones[penult].back() = '1';
    // The final vowel after it is unstressed ("pichardo" -ˈtʃɑrdoʊ).
    phones.back().back() = '0';
}

std::vector<std::string> StressLexicon::Stressed(
    const std::string& word, const CmuDictionary& dictionary, const std::string& espeakIpa) const
{
    if (const auto* entry = WordForms::Reviewed(word))
        return entry->phonemes;
    auto phones = Chosen(word, dictionary, espeakIpa);
    dictionary.Mend(word, phones);
    StressCompound(word, dictionary, *this, phones);
    StressFirstPart(word, dictionary, *this, phones);
    StressCombiningForm(word, dictionary, *this, phones);
    KeepPrefixVowel(word, espeakIpa, phones);
    StressFinalEe(word, dictionary, phones);
    StressSkiName(word, phones);
    StressRomancePenult(word, dictionary, phones);
    StressFrenchEnding(word, phones);
    StressAfterSchwa(word, phones);
    StressInitialism(word, phones);
    AssimilateNasals(word, dictionary, espeakIpa, phones);
    VoiceSibilants(word, phones);
    SpellFlapAsT(word, phones);
    KeepLastPrimary(phones);
    return phones;
}

bool StressLexicon::StressesReadingsApart(const std::string& word) const
{
    const auto it = m_words.find(word);
    if (it == m_words.end())
        return false;
    std::vector<std::string> patterns;
    for (const auto& form : it->second) {
        std::string pattern;
        for (const auto& p : form)
            if (std::isdigit(static_cast<unsigned char>(p.back())))
                pattern += p.back();
        patterns.push_back(pattern);
    }
    for (const auto& a : patterns)
        for (const auto& b : patterns)
            if (a.size() == b.size() && a != b)
                return true;
    return false;
}

std::vector<std::string> StressLexicon::Reading(const std::string& word, const std::string& suffix) const
{
    // The word lists' suffixes and the lexicon's parts of speech.
    static const std::map<std::string, std::string> parts = { { "n", "n" }, { "v", "v" }, { "adj", "j" } };
    const auto part = parts.find(suffix);
    const auto it = m_words.find(word);
    if (part == parts.end() || it == m_words.end())
        return {};
    const auto& tags = m_partsOfSpeech.at(word);
    for (std::size_t i = 0; i < it->second.size(); ++i)
        if (tags[i] == part->second)
            return StrongForm(it->second[i]);
    return {};
}

std::vector<std::string> StressLexicon::StressedAsItsWord(const std::string& word, const CmuDictionary& dictionary,
    const std::function<std::string(const std::string&)>& spoken) const
{
    if (const auto known = m_decided.find(word); known != m_decided.end())
        return known->second;
    auto phones = Stressed(word, dictionary, spoken(word));
    bool sibling = false;
    const std::string decider = dictionary.DecidingForm(word, &sibling);
    if (decider != word && !WordForms::Reviewed(word) && !StressesReadingsApart(decider) && !phones.empty()) {
        const auto decided = StressedAsItsWord(decider, dictionary, spoken);
        // The sounds the two share, from the start: all of the word's, or
        // the two say other words ("improv", "improved"). The vowels of
        // "cot" and "caught" are one ("bostonian", "bostonians").
        const auto sound = [](const std::string& p) {
            const std::string bare = Bare(p);
            return bare == "AO" ? std::string("AA") : bare;
        };
        std::size_t shared = 0;
        while (shared < phones.size() && shared < decided.size() && sound(phones[shared]) == sound(decided[shared]))
            ++shared;
        const auto primary = std::find_if(decided.begin(), decided.end(),
            [](const std::string& p) { return !p.empty() && p.back() == '1'; });
        const auto sharedVowels = VowelPlaces(std::vector<std::string>(decided.begin(), decided.begin() + long(shared))).size();
        if (primary != decided.end() && std::size_t(primary - decided.begin()) < shared
            && CmuDictionary::SayOneWord(sharedVowels, VowelPlaces(decided).size(), sibling)) {
            for (std::size_t i = 0; i < phones.size(); ++i)
                if (std::isdigit(static_cast<unsigned char>(phones[i].back())))
                    phones[i].back() = i < shared ? decided[i].back() : '0';
        }
    }
    m_decided.emplace(word, phones);
    return phones;
}

std::vector<std::string> StressLexicon::Chosen(
    const std::string& word, const CmuDictionary& dictionary, const std::string& espeakIpa) const
{
    const std::vector<std::string> spoken = PhoneticCodes::SpokenPhones(espeakIpa);
    const auto citation = Citation(word, espeakIpa);
    auto forms = dictionary.Forms(word);
    // A weak form ("than" dh ah n, "was" w ah z) is no citation form, however
    // near to what espeak-ng says: the same sounds with full vowels reduced.
    // A form that reduces a vowel but keeps the one espeak-ng stresses is
    // the word with its stress elsewhere ("legit" lə-ˈdʒɪt), not a weak form.
    std::vector<char> spokenStress = PhoneticCodes::SpokenStress(espeakIpa);
    if (std::size_t(std::count_if(citation.begin(), citation.end(),
            [](const std::string& p) { return std::isdigit(static_cast<unsigned char>(p.back())) != 0; }))
        != spokenStress.size())
        spokenStress.clear(); // counted differently: no guide
    const auto weakOfCitation = [&](const std::vector<std::string>& form) {
        if (citation.empty() || form.size() != citation.size())
            return false;
        bool reduced = false, keepsStressed = false;
        for (std::size_t i = 0, v = 0; i < form.size(); ++i) {
            std::string said = citation[i];
            while (!said.empty() && std::isdigit(static_cast<unsigned char>(said.back())))
                said.pop_back();
            const bool vowel = IsLexiconVowel(Lower(said));
            const bool stressedBySpeech = vowel && v < spokenStress.size() && spokenStress[v] == '1';
            v += vowel;
            if (said == form[i]) {
                keepsStressed = keepsStressed || stressedBySpeech;
                continue;
            }
            if (!vowel || (form[i] != "AH" && form[i] != "IH"))
                return false;
            reduced = true;
        }
        return reduced && !keepsStressed;
    };
    forms.erase(std::remove_if(forms.begin(), forms.end(), weakOfCitation), forms.end());
    const std::vector<std::string>* nearest = forms.empty() ? nullptr : &forms.front();
    int nearestDistance = 0;
    if (!spoken.empty())
        for (const auto& form : forms)
            if (const int d = Distance(form, spoken); &form == &forms.front() || d < nearestDistance) {
                nearest = &form;
                nearestDistance = d;
            }
    if (!citation.empty()) {
        int lexiconDistance = 0;
        if (!spoken.empty() && nearest) {
            const auto own = Forms(word);
            lexiconDistance = Distance(own.front(), spoken);
            for (const auto& form : own)
                lexiconDistance = std::min(lexiconDistance, Distance(form, spoken));
        }
        // A whole sound nearer than every form of this lexicon.
        if (!nearest || spoken.empty() || nearestDistance + 10 > lexiconDistance)
            return PhoneticCodes::WithPrimaryStress(word, citation, espeakIpa);
    }
    if (!nearest)
        return {};
    auto stressed = PhoneticCodes::WithStress(*nearest, espeakIpa);
    // Where espeak-ng says the vowel it stresses as another than the
    // dictionary's, it read the word another way and its stress is no
    // guide ("macpherson", ˈmæk-): the lexicon's stressed vowels are taken,
    // when it counts the same vowels ...
    const auto isVowel = [](const std::string& p) { return std::isdigit(static_cast<unsigned char>(p.back())) != 0; };
    const auto vowelCount = [&](const std::vector<std::string>& phones) {
        return std::count_if(phones.begin(), phones.end(), isVowel);
    };
    const std::vector<std::string> saidVowels = PhoneticCodes::SpokenVowels(espeakIpa);
    if (!citation.empty() && vowelCount(citation) == vowelCount(stressed)) {
        std::size_t v = 0;
        // ... and where espeak-ng counts other vowels than the form, it read
        // the word another way too ("daniela" dˌæniˈɛlə, "scimeca" sˈaɪmkə)
        bool misread = saidVowels.size() != std::size_t(vowelCount(stressed));
        for (const auto& p : stressed)
            if (isVowel(p) && v < saidVowels.size()) {
                misread = misread || (p.back() == '1' && p.compare(0, p.size() - 1, saidVowels[v]) != 0);
                ++v;
            }
        std::vector<std::string> relexed = *nearest;
        auto from = citation.begin();
        bool schwaStressed = false;
        for (auto& p : relexed)
            if (IsLexiconVowel(Lower(p))) {
                from = std::find_if(from, citation.end(), isVowel);
                p += from->back() == '0' ? '0' : '1';
                schwaStressed = schwaStressed || p == "AH1";
                ++from;
            }
        // ... unless its stress then falls on the dictionary's schwa: the two
        // cut the word differently ("neuropathy").
        if (misread && !schwaStressed)
            return PhoneticCodes::WithPrimaryStress(word, relexed, espeakIpa);
    }
    // The "-ee" of one who undergoes ("inductee", "retiree") takes the
    // primary stress; espeak-ng, which does not know such words, says them
    // stressed at the front.
    const auto vowels = std::count_if(stressed.begin(), stressed.end(),
        [](const std::string& p) { return std::isdigit(static_cast<unsigned char>(p.back())); });
    if (word.size() > 4 && word.compare(word.size() - 2, 2, "ee") == 0 && vowels > 1 && stressed.back() != ""
        && stressed.back().rfind("IY", 0) == 0) {
        for (auto& p : stressed)
            if (p.back() == '1')
                p.back() = '2';
        stressed.back().back() = '1';
    }
    return stressed;
}

} // namespace sonorith
