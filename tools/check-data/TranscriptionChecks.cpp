/*
 * Reads a transcription's codes back into the program's sound keys and checks them against a
 * pronouncing dictionary's phonemes, whose vowels carry stress digits. In the read-back keys, "'"
 * stands for any stress mark and "?" for a code no symbol matches. SaysPronunciation aligns the
 * keys with the phonemes through a lazily built table of key-to-phoneme rules, plus a few sound
 * changes allowed in context. ShapeFaults, WritesNasalApartInFoot, WritesFlapAsD and
 * WritesPrefixAsSchwa look at the keys, or at the keys and the spelling, for shapes the data
 * should not hold. MarksAcrossBreak relates the keys to part breaks given in phoneme positions,
 * while PrimaryVowel and StressMarks read the raw codes.
 */
#include "TranscriptionChecks.h"

#include "core/catalogue/PhoneticSymbols.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <iterator>
#include <map>
#include <set>

namespace sonorith {

std::vector<std::string> ReadBackKeys(const std::string& codes, bool apa)
{
    const auto& entries = TranscriptSymbols(apa ? PhoneticAlphabet::Apa : PhoneticAlphabet::Ipa);
    std::vector<std::string> keys;
    // At each position, the first table entry whose code matches wins, so the table's order
    // decides between a code and a longer one that begins with it. An unmatched byte becomes "?"
    // and the scan moves on by one byte.
    for (std::size_t i = 0; i < codes.size();) {
        const auto it = std::find_if(entries.begin(), entries.end(),
            [&](const SymbolEntry& e) { return codes.compare(i, std::strlen(e.code), e.code) == 0; });
        if (it == entries.end()) {
            keys.push_back("?");
            ++i;
            continue;
        }
        // A syllable break says nothing and claims no stress.
        if (it->key || std::strcmp(it->code, "+") != 0)
            keys.push_back(it->key ? it->key : "'");
        i += std::strlen(it->code);
    }
    return keys;
}

namespace {

bool IsConsonantKey(const std::string& key)
{
    return key.rfind("consonant_", 0) == 0;
}

bool IsVowelKey(const std::string& key)
{
    return key != "'" && key != "?" && !IsConsonantKey(key);
}

// Strips the stress digits and merges AX into AH, so "AH0", "AH1" and "AX" all give "AH".
std::string Base(std::string p)
{
    while (!p.empty() && std::isdigit(static_cast<unsigned char>(p.back())))
        p.pop_back();
    return p == "AX" ? "AH" : p;
}

bool IsVowelPhoneme(const std::string& base)
{
    static const char* const vowels[]
        = { "AA", "AE", "AH", "AO", "AW", "AY", "EH", "ER", "EY", "IH", "IY", "OW", "OY", "UH", "UW" };
    return std::find_if(std::begin(vowels), std::end(vowels), [&](const char* v) { return base == v; })
        != std::end(vowels);
}

bool IsVoicelessObstruent(const std::string& base)
{
    return base == "P" || base == "T" || base == "K" || base == "F" || base == "TH";
}

bool IsVoicedObstruent(const std::string& base)
{
    return base == "B" || base == "D" || base == "G" || base == "V" || base == "DH";
}

struct Rule {
    std::vector<std::string> keys;
    std::vector<std::string> phonemes;
};

// Each rule lets a run of keys stand for a run of phonemes. An r-coloured key may take its R or
// leave it for a following consonant_r_sound key. For example, er_sound matches either "EH R" or
// "EH".
const std::vector<Rule>& Rules()
{
    static const std::vector<Rule> rules = [] {
        std::vector<Rule> r;
        const std::pair<const char*, const char*> consonants[] = { { "b", "B" }, { "d", "D" }, { "f", "F" },
            { "g", "G" }, { "h", "HH" }, { "j", "JH" }, { "k", "K" }, { "l", "L" }, { "m", "M" }, { "n", "N" },
            { "p", "P" }, { "r", "R" }, { "s", "S" }, { "t", "T" }, { "v", "V" }, { "w", "W" }, { "y", "Y" },
            { "z", "Z" }, { "ch", "CH" }, { "th", "TH" }, { "dh", "DH" }, { "ng", "NG" }, { "sh", "SH" },
            { "zh", "ZH" } };
        for (const auto& [name, phoneme] : consonants)
            r.push_back({ { std::string("consonant_") + name + "_sound" }, { phoneme } });
        const auto one = [&](const char* key, std::vector<std::vector<std::string>> forms) {
            for (auto& f : forms)
                r.push_back({ { key }, std::move(f) });
        };
        one("short_a_sound", { { "AE" } });
        one("long_a_sound", { { "EY" } });
        one("ar_sound", { { "AA", "R" }, { "AA" } });
        one("long_e_sound", { { "IY" } });
        one("short_e_sound", { { "EH" } });
        one("er_sound", { { "EH", "R" }, { "AE", "R" }, { "EY", "R" }, { "EH" }, { "AE" }, { "EY" } });
        one("long_i_sound", { { "AY" } });
        one("short_i_sound", { { "IH" }, { "AH" } });
        one("ir_sound", { { "IH", "R" }, { "IY", "R" }, { "IH" }, { "IY" } });
        one("long_o_sound", { { "OW" } });
        one("short_o_sound", { { "AA" }, { "AO" } });
        one("or_sound", { { "AO", "R" }, { "OW", "R" }, { "AO" }, { "OW" } });
        one("long_u_sound", { { "Y", "UW" }, { "Y", "UH" }, { "UW" } });
        one("short_u_sound", { { "AH" } });
        one("ur_sound", { { "ER" }, { "AH", "R" } });
        one("long_oo_sound", { { "UW" } });
        one("short_oo_sound", { { "UH" } });
        one("oor_sound", { { "UH", "R" }, { "UW", "R" }, { "UH" }, { "UW" } });
        one("ow_sound", { { "AW" } });
        one("oy_sound", { { "OY" } });
        one("schwa_sound", { { "AH" }, { "IH" } });
        // A schwa or the ur vowel followed by an r code writes the one r-coloured vowel.
        r.push_back({ { "schwa_sound", "consonant_r_sound" }, { "ER" } });
        r.push_back({ { "ur_sound", "consonant_r_sound" }, { "ER" } });
        // The IPA set writes the oor sound as the short oo and an r.
        r.push_back({ { "short_oo_sound", "consonant_r_sound" }, { "UH", "R" } });
        r.push_back({ { "short_oo_sound", "consonant_r_sound" }, { "UW", "R" } });
        // One r written for the dictionary's ER and the R after it ("barnard").
        r.push_back({ { "schwa_sound", "consonant_r_sound" }, { "ER", "R" } });
        r.push_back({ { "ur_sound" }, { "ER", "R" } });
        // A stressed ER before a vowel: the short u and the r that begins the next syllable.
        r.push_back({ { "short_u_sound", "consonant_r_sound" }, { "ER" } });
        r.push_back({ { "short_u_sound", "consonant_r_sound" }, { "ER", "R" } });
        return r;
    }();
    return rules;
}

} // namespace

// Marks are dropped from the keys. Because no rule takes "?", any unreadable code makes the answer
// false.
bool SaysPronunciation(const std::vector<std::string>& keys, const std::vector<std::string>& phonemes)
{
    std::vector<std::string> sounds, bases;
    for (const auto& k : keys)
        if (k != "'")
            sounds.push_back(k);
    for (const auto& p : phonemes)
        bases.push_back(Base(p));
    // An h the dictionary gives after the last vowel ("saleh") is its
    // spelling said aloud, not a sound: a transcription leaves it out.
    if (bases.size() >= 2 && bases.back() == "HH"
        && (IsVowelPhoneme(bases[bases.size() - 2]) || bases[bases.size() - 2] == "R"))
        bases.pop_back();
    // A walk over both at once; a short word has few ways to match, so the
    // positions already tried are remembered.
    std::vector<char> failed((sounds.size() + 1) * (bases.size() + 1), 0);
    // A memoised search returns true when keys from i and phonemes from j can be covered together.
    // Only failures are recorded, since a success returns at once up the whole call chain.
    auto match = [&](auto&& self, std::size_t i, std::size_t j) -> bool {
        if (i == sounds.size() || j == bases.size())
            return i == sounds.size() && j == bases.size();
        char& tried = failed[i * (bases.size() + 1) + j];
        if (tried)
            return false;
        // The dictionary's n before k or g said as ng, as the syllables
        // around it assimilate it ("syncope").
        if (sounds[i] == "consonant_ng_sound" && bases[j] == "N" && j + 1 < bases.size()
            && (bases[j + 1] == "K" || bases[j + 1] == "G") && self(self, i + 1, j + 1))
            return true;
        // The dictionary's z after a voiceless sound said as s, its s
        // after a voiced one as z: the ending takes the voice before it.
        if (j > 0
            && ((sounds[i] == "consonant_s_sound" && bases[j] == "Z" && IsVoicelessObstruent(bases[j - 1]))
                || (sounds[i] == "consonant_z_sound" && bases[j] == "S" && IsVoicedObstruent(bases[j - 1])))
            && self(self, i + 1, j + 1))
            return true;
        // A short i said before a vowel is the long e ("radio", "idea").
        if (sounds[i] == "long_e_sound" && bases[j] == "IH" && j + 1 < bases.size() && IsVowelPhoneme(bases[j + 1])
            && self(self, i + 1, j + 1))
            return true;
        for (const Rule& rule : Rules()) {
            if (i + rule.keys.size() > sounds.size() || j + rule.phonemes.size() > bases.size())
                continue;
            if (!std::equal(rule.keys.begin(), rule.keys.end(), sounds.begin() + long(i))
                || !std::equal(rule.phonemes.begin(), rule.phonemes.end(), bases.begin() + long(j)))
                continue;
            if (self(self, i + rule.keys.size(), j + rule.phonemes.size()))
                return true;
        }
        // The state is marked only after every option has failed, so a later visit from another
        // path returns false at once.
        tried = 1;
        return false;
    };
    return match(match, 0, 0);
}

bool SaysR(const std::string& key)
{
    static const char* const r[]
        = { "consonant_r_sound", "ar_sound", "er_sound", "ir_sound", "or_sound", "ur_sound", "oor_sound" };
    return std::find_if(std::begin(r), std::end(r), [&](const char* k) { return key == k; }) != std::end(r);
}

bool PronunciationSaysR(const std::vector<std::string>& phonemes)
{
    return std::any_of(phonemes.begin(), phonemes.end(), [](const std::string& p) {
        const std::string b = Base(p);
        return b == "R" || b == "ER";
    });
}

// When the keys carry no marks at all, only the first vowel counts as stressed. Otherwise a vowel
// is stressed when a mark stands between it and the previous vowel.
bool WritesNasalApartInFoot(const std::vector<std::string>& keys)
{
    const bool marked = std::find(keys.begin(), keys.end(), "'") != keys.end();
    bool stressed = !marked; // the vowel before, if any
    bool markSince = false, seenVowel = false;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (keys[i] == "'") {
            markSince = true;
            continue;
        }
        if (IsVowelKey(keys[i])) {
            stressed = markSince || (!seenVowel && !marked);
            seenVowel = true;
            markSince = false;
            continue;
        }
        // The n must come after a stressed vowel with no mark in between, so an n that begins the
        // next syllable is skipped. Consonants between that vowel and the n are allowed.
        if (!seenVowel || !stressed || markSince || keys[i] != "consonant_n_sound" || i + 2 >= keys.size()
            || (keys[i + 1] != "consonant_k_sound" && keys[i + 1] != "consonant_g_sound"))
            continue;
        // One glide or liquid may stand between the k or g and the weak vowel. For example, "' s
        // short_i n k schwa" returns true at the n.
        std::size_t next = i + 2;
        if (keys[next] == "consonant_r_sound" || keys[next] == "consonant_l_sound"
            || keys[next] == "consonant_w_sound" || keys[next] == "consonant_y_sound")
            ++next;
        if (next < keys.size() && (keys[next] == "schwa_sound" || keys[next] == "short_i_sound"))
            return true;
    }
    return false;
}

bool WritesFlapAsD(const std::string& word, const std::vector<std::string>& keys)
{
    // This applies only to a word spelled with t and without d. A stress mark beside the d breaks
    // the match, because "'" is not a vowel key.
    if (word.find('d') != std::string::npos || word.find('t') == std::string::npos)
        return false;
    for (std::size_t i = 1; i + 1 < keys.size(); ++i)
        if (keys[i] == "consonant_d_sound" && (IsVowelKey(keys[i - 1]) || SaysR(keys[i - 1]))
            && IsVowelKey(keys[i + 1]))
            return true;
    return false;
}

bool WritesPrefixAsSchwa(const std::string& word, const std::vector<std::string>& keys)
{
    const bool un = word.rfind("un", 0) == 0, up = word.rfind("up", 0) == 0;
    if (!(un || up) || keys.empty() || keys[0] != "schwa_sound"
        || std::find(keys.begin(), keys.end(), "'") == keys.end())
        return false;
    std::vector<std::string> sounds;
    std::copy_if(keys.begin() + 1, keys.end(), std::back_inserter(sounds), [](const std::string& k) { return k != "'"; });
    // The sounds are counted after the leading schwa with marks removed, and they must start with
    // the prefix's consonant. For up-, the next sound must also be a consonant, so keys like
    // "schwa p ' short_o n" give false and "schwa p d …" give true.
    if (sounds.size() < 2 || sounds[0] != (un ? "consonant_n_sound" : "consonant_p_sound"))
        return false;
    return un || IsConsonantKey(sounds[1]);
}

bool StressesFinalLongE(const std::string& codes, bool apa)
{
    // Only the codes after the last '"' mark are read. The mark's syllable must be the only vowel
    // left and must end in the long e.
    const auto mark = codes.rfind('"');
    if (mark == std::string::npos)
        return false;
    const auto keys = ReadBackKeys(codes.substr(mark + 1), apa);
    return !keys.empty() && keys.back() == "long_e_sound"
        && std::count_if(keys.begin(), keys.end(), IsVowelKey) == 1;
}

const char* const kRBeforeItsSyllable = "an r before the stress mark of the syllable it begins";

// A fault is added once for each place it is found, so the same text can appear more than once.
// Words of fewer than three keys skip the first loop.
std::vector<std::string> ShapeFaults(const std::vector<std::string>& keys)
{
    std::vector<std::string> faults;
    for (std::size_t i = 0; i + 2 < keys.size(); ++i) {
        // The long u begins with the consonant y ("over'use").
        if (keys[i + 1] == "'" && SaysR(keys[i]) && IsVowelKey(keys[i + 2]) && keys[i + 2] != "long_u_sound")
            faults.push_back(kRBeforeItsSyllable);
        if (keys[i] == "'" && (keys[i + 1] == "consonant_t_sound" || keys[i + 1] == "consonant_d_sound")
            && keys[i + 2] == "consonant_l_sound")
            faults.push_back(
                std::string("a stressed syllable begun with ") + (keys[i + 1] == "consonant_t_sound" ? "t" : "d") + " and l");
    }
    // An s or z that ends a syllable has the voice of the sound before it.
    static const std::set<std::string> voiceless = { "consonant_p_sound", "consonant_t_sound",
        "consonant_k_sound", "consonant_f_sound", "consonant_th_sound" };
    static const std::set<std::string> voiced = { "consonant_b_sound", "consonant_d_sound",
        "consonant_g_sound", "consonant_v_sound", "consonant_dh_sound" };
    std::vector<std::string> sounds;
    for (const auto& k : keys)
        if (k != "'")
            sounds.push_back(k);
    // The voicing checks run on the sounds with marks removed, so a mark between the two sounds
    // does not hide a fault.
    for (std::size_t i = 1; i < sounds.size(); ++i) {
        const bool last = i + 1 == sounds.size();
        if (sounds[i] == "consonant_z_sound" && voiceless.count(sounds[i - 1])
            && (last || IsConsonantKey(sounds[i + 1])))
            faults.push_back("a z after a voiceless sound in one syllable");
        if (sounds[i] == "consonant_s_sound" && voiced.count(sounds[i - 1]) && last)
            faults.push_back("an s after a voiced sound at the word's end");
    }
    auto last = std::find_if(keys.rbegin(), keys.rend(), [](const std::string& k) { return k != "'"; });
    if (last != keys.rend() && *last == "consonant_h_sound")
        faults.push_back("an h after its last vowel");
    return faults;
}

bool MarksAcrossBreak(const std::vector<std::string>& keys, const std::vector<std::string>& phonemes,
    const std::vector<std::size_t>& breaks)
{
    std::vector<std::size_t> vowelAt; // the keys' vowels, by index
    for (std::size_t i = 0; i < keys.size(); ++i)
        if (IsVowelKey(keys[i]))
            vowelAt.push_back(i);
    // This only applies when the keys and the phonemes have the same number of vowels, so that the
    // n-th vowel of each can be paired.
    if (vowelAt.size()
        != std::size_t(std::count_if(
            phonemes.begin(), phonemes.end(), [](const std::string& p) { return IsVowelPhoneme(Base(p)); })))
        return false;
    for (const std::size_t at : breaks) {
        // The vowels before the break, and the consonants after the last of them.
        std::size_t vowels = 0, tail = 0;
        for (std::size_t j = 0; j < at && j < phonemes.size(); ++j) {
            const bool vowel = IsVowelPhoneme(Base(phonemes[j]));
            vowels += vowel;
            tail = vowel ? 0 : tail + 1;
        }
        // A break with no vowel before it, or no vowel after it, is skipped.
        if (vowels == 0 || vowels >= vowelAt.size())
            continue;
        // A final R stays with the earlier part's vowel, so it is not counted among the consonants
        // the mark must follow.
        if (tail > 0 && Base(phonemes[at - tail]) == "R")
            --tail;
        // Where the mark before the next vowel stands, counted in consonants
        // after the last vowel of the earlier part.
        std::size_t consonants = 0;
        // For example, with phonemes "B AE1 K Y AA2 R D" and a break at 3, tail is 1. The keys "b
        // short_a ' k y ar d" place the mark before the k and return true. The keys "b short_a k '
        // y ar d" pass.
        for (std::size_t i = vowelAt[vowels - 1] + 1; i < vowelAt[vowels]; ++i) {
            if (keys[i] == "'") {
                if (consonants < tail)
                    return true;
                break;
            }
            consonants += IsConsonantKey(keys[i]);
        }
    }
    return false;
}

} // namespace sonorith

namespace sonorith {

// Counts the vowel keys before the first '"' code. With no such mark, or a mark before the first
// vowel, the result is 0. Unmatched bytes are skipped, and keyless codes add nothing.
std::size_t PrimaryVowel(const std::string& codes, bool apa)
{
    const auto& entries = TranscriptSymbols(apa ? PhoneticAlphabet::Apa : PhoneticAlphabet::Ipa);
    std::size_t vowels = 0;
    for (std::size_t i = 0; i < codes.size();) {
        const auto it = std::find_if(entries.begin(), entries.end(),
            [&](const SymbolEntry& e) { return codes.compare(i, std::strlen(e.code), e.code) == 0; });
        if (it == entries.end()) {
            ++i;
            continue;
        }
        if (std::strcmp(it->code, "\"") == 0)
            return vowels;
        vowels += it->key && IsVowelKey(it->key);
        i += std::strlen(it->code);
    }
    return 0;
}

// Collects the raw '"' and '`' characters in their order, so two transcriptions can be compared
// for the number and order of their marks without reading their symbols.
std::string StressMarks(const std::string& codes)
{
    std::string marks;
    for (char c : codes)
        if (c == '"' || c == '`')
            marks += c;
    return marks;
}

bool TeachesWeakPrefixShortU(const std::string& line, const std::vector<std::string>& phonemes)
{
    // "[u]ntil.wav", "[u]pdate.wav": the only marked group is the u of the
    // prefix, said under a secondary stress before the word's primary.
    const bool prefix = line.rfind("[u]n", 0) == 0 || line.rfind("[u]p", 0) == 0;
    // Any other '[' after the start, or any '(', means more than the prefix's u is marked, and the
    // line is not counted.
    if (!prefix || line.find('[', 1) != std::string::npos || line.find('(') != std::string::npos)
        return false;
    // The first phoneme carrying a stress digit is the first vowel. It must be AH2, an AH with the
    // secondary stress.
    const auto first = std::find_if(phonemes.begin(), phonemes.end(),
        [](const std::string& p) { return !p.empty() && std::isdigit(static_cast<unsigned char>(p.back())); });
    return first != phonemes.end() && *first == "AH2";
}

} // namespace sonorith
