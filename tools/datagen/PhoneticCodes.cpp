#include "PhoneticCodes.h"

#include "SoundCatalogue.h"
#include "WordMarker.h"

#include "core/catalogue/PhoneticSymbols.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <map>
#include <set>
#include <vector>

namespace sonorith {

namespace {

enum class Kind { Vowel, Consonant, Stress, Skip };

struct Symbol {
    const char* ipaText; // espeak-ng output (UTF-8)
    const char* ipa;     // font code, IPA set
    const char* apa;     // font code, APA set
    Kind kind;
    // An r-coloured vowel's codes without its r, for when an r follows: one
    // r sound is written with one r.
    const char* plainIpa = nullptr;
    const char* plainApa = nullptr;
};

// American English is rhotic: the r-coloured vowels are written with their r,
// but only where espeak-ng says one. In the APA set the codes with "|"
// already hold it; elsewhere an "r" follows.
const std::vector<Symbol>& Symbols()
{
    static const std::vector<Symbol> symbols = [] {
        const auto ar = [](const char* t) { return Symbol { t, "B:", ",r", Kind::Vowel, "B", "G" }; };
        const auto orr = [](const char* t) { return Symbol { t, "C:", "9r", Kind::Vowel, "B", "G" }; };
        const auto air = [](const char* t) { return Symbol { t, "eE", "/|", Kind::Vowel, "e", "." }; };
        const auto ear = [](const char* t) { return Symbol { t, "IE", "6|", Kind::Vowel, "I", "4" }; };
        const auto oor = [](const char* t) { return Symbol { t, "Jr", "?@|", Kind::Vowel, "J", "J" }; };
        const auto ur = [](const char* t) { return Symbol { t, "Y:", "U|", Kind::Vowel, "Q", "7" }; };
        std::vector<Symbol> s = {
            // r-coloured vowels first, so the vowel and its r make one sound
            ar("ɑːɹ"), ar("ɑɹ"), orr("ɔːɹ"), orr("ɔɹ"), orr("oːɹ"), orr("oɹ"), air("ɛəɹ"), air("eəɹ"),
            air("ɛɹ"), ear("ɪəɹ"), ear("ɪɹ"), ear("iəɹ"), oor("ʊəɹ"), oor("ʊɹ"), ur("ɜːɹ"), ur("ɜː"),
            ur("ɝː"), ur("ɝ"), ur("ɜ"), { "ɚ", "Er", "Er", Kind::Vowel, "E", "E" },
            // gliding vowels with no r after them say none ("idea", "million")
            { "ɛə", "e", ".", Kind::Vowel }, { "eə", "e", ".", Kind::Vowel },
            { "ɪə", "i:E", "-E", Kind::Vowel }, { "iə", "i:E", "-E", Kind::Vowel },
            { "ʊə", "JE", "JE", Kind::Vowel },
            // diphthongs and long vowels
            { "juː", "ju:", "y5", Kind::Vowel }, { "eɪ", "eI", "(", Kind::Vowel },
            { "aɪ", "aI", "1", Kind::Vowel }, { "aʊ", "aJ", "ou", Kind::Vowel },
            { "ɔɪ", "CI", "oi", Kind::Vowel }, { "oʊ", "EJ", "8", Kind::Vowel },
            { "əʊ", "EJ", "8", Kind::Vowel }, { "iː", "i:", "-", Kind::Vowel },
            { "uː", "u", "5", Kind::Vowel }, { "ɔː", "B", "G", Kind::Vowel },
            { "ɑː", "B", "G", Kind::Vowel }, { "oː", "EJ", "8", Kind::Vowel },
            { "ä", "B", ",", Kind::Vowel }, // the open a, as MarkOpenA writes it
            // short vowels
            { "æ", "A", ")", Kind::Vowel }, { "ɑ", "B", "G", Kind::Vowel }, { "ɒ", "B", "G", Kind::Vowel },
            { "ɛ", "e", ".", Kind::Vowel }, { "e", "e", ".", Kind::Vowel }, { "ɪ", "I", "4", Kind::Vowel },
            { "ᵻ", "I", "4", Kind::Vowel }, { "i", "i:", "-", Kind::Vowel }, { "ɔ", "B", "G", Kind::Vowel },
            { "o", "EJ", "8", Kind::Vowel }, { "ʌ", "Q", "7", Kind::Vowel }, { "ʊ", "J", "J", Kind::Vowel },
            { "u", "u", "5", Kind::Vowel }, { "ə", "E", "E", Kind::Vowel }, { "ɐ", "E", "E", Kind::Vowel },
            { "a", "A", ")", Kind::Vowel }, { "y", "u", "5", Kind::Vowel },
            // consonants
            { "tʃ", "tF", "ch", Kind::Consonant }, { "dʒ", "dV", "j", Kind::Consonant },
            { "θ", "W", "th", Kind::Consonant }, { "ð", "T", "dh", Kind::Consonant },
            { "ŋ", "N", "ng", Kind::Consonant }, { "ʃ", "F", "sh", Kind::Consonant },
            { "ʒ", "V", "zh", Kind::Consonant }, { "ɹ", "r", "r", Kind::Consonant },
            { "r", "r", "r", Kind::Consonant }, { "j", "y", "y", Kind::Consonant },
            { "ɡ", "g", "g", Kind::Consonant }, { "ɾ", "t", "t", Kind::Consonant },
            { "ʔ", "t", "t", Kind::Consonant }, { "x", "k", "k", Kind::Consonant },
            { "ç", "h", "h", Kind::Consonant }, { "ɬ", "l", "l", Kind::Consonant },
            { "ɫ", "l", "l", Kind::Consonant }, { "ʍ", "w", "w", Kind::Consonant },
            // stress, and marks that change no sound
            { "ˈ", "\"", "\"", Kind::Stress }, { "ˌ", "`", "`", Kind::Stress },
            { "ː", "", "", Kind::Skip }, { "\xCC\xA9", "", "", Kind::Skip }, // syllabic
            { "\xCC\x83", "", "", Kind::Skip }, { "\xCD\xA1", "", "", Kind::Skip }, // nasal, tie
            { "-", "", "", Kind::Skip }, { "_", "", "", Kind::Skip }, { " ", "", "", Kind::Skip },
        };
        for (const char* plain : { "b", "d", "f", "g", "h", "k", "l", "m", "n", "p", "s", "t", "v", "w", "z" })
            s.push_back({ plain, plain, plain, Kind::Consonant });
        std::stable_sort(s.begin(), s.end(), [](const Symbol& a, const Symbol& b) {
            return std::string(a.ipaText).size() > std::string(b.ipaText).size();
        });
        return s;
    }();
    return symbols;
}

struct Token {
    std::string ipa, apa;
    Kind kind;
    const Symbol* symbol;
};

// espeak-ng writes an r-coloured vowel before an r that begins the next
// syllable ("ɚɹˈaʊnd", "dˈʊɹɹɪŋ"): the r is said once, so the vowel loses its
// own r and the r stays with the syllable it begins.
void MergeDoubledR(std::vector<Token>& tokens)
{
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        if (!tokens[i].symbol || !tokens[i].symbol->plainIpa)
            continue;
        std::size_t next = i + 1;
        while (next < tokens.size() && tokens[next].kind == Kind::Stress)
            ++next;
        if (next < tokens.size() && tokens[next].kind == Kind::Consonant && tokens[next].ipa == "r") {
            tokens[i].ipa = tokens[i].symbol->plainIpa;
            tokens[i].apa = tokens[i].symbol->plainApa;
        }
    }
}

bool IsArpabetVowel(const std::string& p)
{
    static const char* const vowels[]
        = { "AA", "AE", "AH", "AO", "AW", "AY", "EH", "ER", "EY", "IH", "IY", "OW", "OY", "UH", "UW" };
    for (const char* v : vowels)
        if (p.rfind(v, 0) == 0 && (p.size() == 2 || std::isdigit(static_cast<unsigned char>(p[2]))))
            return true;
    return false;
}

// The stress marks before the vowels: the pronunciation's own where its
// vowels match espeak-ng's one for one, else espeak-ng's with one primary
// (the last; earlier ones become secondary).
void PlaceStress(std::vector<Token>& tokens, const std::vector<std::string>& stressed)
{
    std::vector<std::string> vowelsSaid; // the pronunciation's vowels, with their digits
    for (const auto& p : stressed)
        if (IsArpabetVowel(p))
            vowelsSaid.push_back(p);
    const auto vowels
        = std::count_if(tokens.begin(), tokens.end(), [](const Token& t) { return t.kind == Kind::Vowel; });
    if (!vowelsSaid.empty() && std::size_t(vowels) == vowelsSaid.size()) {
        const auto& symbols = Symbols();
        const auto token = [&](const char* text) {
            const auto it = std::find_if(symbols.begin(), symbols.end(),
                [&](const Symbol& s) { return std::string(s.ipaText) == text; });
            return Token { it->ipa, it->apa, it->kind, &*it };
        };
        std::vector<Token> placed;
        std::size_t v = 0;
        for (auto t : tokens) {
            if (t.kind == Kind::Stress)
                continue;
            if (t.kind == Kind::Vowel) {
                const char digit = vowelsSaid[v].back();
                if (digit == '1' || digit == '2') {
                    placed.push_back(token(digit == '1' ? "ˈ" : "ˌ"));
                    // A weak form's schwa said in the strong form is the
                    // short u ("the" ðʌ, not ðə).
                    const std::string said = t.symbol->ipaText;
                    if (vowelsSaid[v].rfind("AH", 0) == 0 && (said == "ə" || said == "ɐ"))
                        t = token("ʌ");
                }
                ++v;
            }
            placed.push_back(t);
        }
        tokens = std::move(placed);
        return;
    }
    bool later = false;
    for (auto it = tokens.rbegin(); it != tokens.rend(); ++it)
        if (it->kind == Kind::Stress && it->ipa == "\"") {
            if (later) {
                it->ipa = "`";
                it->apa = "`";
            }
            later = true;
        }
}

// Consonant pairs that may begin an English syllable together.
bool IsOnsetPair(const std::string& first, const std::string& second)
{
    static const std::vector<std::string> stops = { "p", "b", "t", "d", "k", "g", "f", "W", "F" };
    if (second == "r" || second == "l" || second == "w")
        return std::find(stops.begin(), stops.end(), first) != stops.end() || (first == "s" && second != "r");
    if (first == "s")
        return second == "p" || second == "t" || second == "k" || second == "m" || second == "n";
    return false;
}

// espeak-ng puts the stress mark right before the vowel; dictionaries put it
// before the syllable, so it moves in front of the consonants that begin it.
void MoveStressToOnsets(std::vector<Token>& tokens)
{
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        if (tokens[i].kind != Kind::Stress)
            continue;
        std::size_t start = i; // first consonant before the mark
        while (start > 0 && tokens[start - 1].kind == Kind::Consonant)
            --start;
        std::size_t count = i - start, onset = 0;
        if (start == 0)
            onset = count;
        else if (count == 1)
            onset = 1;
        else if (count >= 2) {
            onset = IsOnsetPair(tokens[i - 2].ipa, tokens[i - 1].ipa) ? 2 : 1;
            if (onset == 2 && count >= 3 && tokens[i - 3].ipa == "s" && tokens[i - 1].ipa != "w")
                onset = 3;
        }
        Token mark = tokens[i];
        tokens.erase(tokens.begin() + long(i));
        tokens.insert(tokens.begin() + long(i - onset), mark);
    }
}

// The symbols of espeak-ng's IPA in order; language switches are skipped.
std::vector<const Symbol*> Scan(const std::string& ipa, int* unknown)
{
    // espeak-ng may put the stress mark inside "juː" ("kjˈuːt"); the mark
    // belongs before the whole long u.
    std::string espeakIpa = ipa;
    for (const char* mark : { "ˈ", "ˌ" })
        for (std::size_t at; (at = espeakIpa.find(std::string("j") + mark + "uː")) != std::string::npos;)
            espeakIpa.replace(at, 1 + std::string(mark).size(), std::string(mark) + "j");
    std::vector<const Symbol*> found;
    std::size_t pos = 0;
    while (pos < espeakIpa.size()) {
        if (espeakIpa[pos] == '(') { // a language switch such as "(fr)"
            std::size_t close = espeakIpa.find(')', pos);
            pos = close == std::string::npos ? espeakIpa.size() : close + 1;
            continue;
        }
        const Symbol* match = nullptr;
        for (const auto& s : Symbols())
            if (espeakIpa.compare(pos, std::string(s.ipaText).size(), s.ipaText) == 0) {
                match = &s;
                break;
            }
        if (!match) {
            if (unknown)
                ++*unknown;
            ++pos;
            while (pos < espeakIpa.size() && (static_cast<unsigned char>(espeakIpa[pos]) & 0xC0) == 0x80)
                ++pos; // rest of a UTF-8 sequence
            continue;
        }
        pos += std::string(match->ipaText).size();
        if (match->kind != Kind::Skip)
            found.push_back(match);
    }
    return found;
}

bool EndsWith(const std::string& text, const std::string& end)
{
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

} // namespace

std::vector<char> PhoneticCodes::SpokenStress(const std::string& espeakIpa)
{
    std::vector<char> spoken;
    char pending = '0';
    for (const Symbol* s : Scan(espeakIpa, nullptr)) {
        if (s->kind == Kind::Stress)
            pending = std::string(s->ipaText) == "ˈ" ? '1' : '2';
        else if (s->kind == Kind::Vowel) {
            spoken.push_back(pending);
            pending = '0';
        }
    }
    return spoken;
}

namespace {

// The ARPAbet vowel closest to one of espeak-ng's vowel symbols ("AH" for a
// schwa); empty for a symbol of no English vowel.
std::string ArpabetVowel(const std::string& ipaText)
{
    static const std::map<std::string, std::string> arpabet = { { "æ", "AE" }, { "a", "AE" }, { "ɑː", "AA" },
        { "ɑ", "AA" }, { "ä", "AA" }, { "ɒ", "AA" }, { "ɑːɹ", "AA" }, { "ɑɹ", "AA" }, { "ʌ", "AH" }, { "ə", "AH" },
        { "ɐ", "AH" }, { "ɚ", "ER" }, { "ɔː", "AO" }, { "ɔ", "AO" }, { "ɔːɹ", "AO" }, { "ɔɹ", "AO" }, { "oːɹ", "AO" },
        { "oɹ", "AO" }, { "aʊ", "AW" }, { "aɪ", "AY" }, { "ɛ", "EH" }, { "e", "EH" }, { "ɛɹ", "EH" }, { "ɛəɹ", "EH" },
        { "eəɹ", "EH" }, { "ɜː", "ER" }, { "ɜːɹ", "ER" }, { "ɝ", "ER" }, { "ɝː", "ER" }, { "ɜ", "ER" }, { "eɪ", "EY" },
        { "ɪ", "IH" }, { "ᵻ", "IH" }, { "ɪɹ", "IH" }, { "ɪəɹ", "IH" }, { "iː", "IY" }, { "i", "IY" }, { "oʊ", "OW" },
        { "əʊ", "OW" }, { "o", "OW" }, { "oː", "OW" }, { "ɔɪ", "OY" }, { "ʊ", "UH" }, { "ʊɹ", "UH" }, { "ʊəɹ", "UH" },
        { "uː", "UW" }, { "u", "UW" }, { "juː", "UW" } };
    const auto it = arpabet.find(ipaText);
    return it == arpabet.end() ? std::string() : it->second;
}

} // namespace

std::vector<std::string> PhoneticCodes::SpokenVowels(const std::string& espeakIpa)
{
    std::vector<std::string> vowels;
    for (const Symbol* s : Scan(espeakIpa, nullptr))
        if (s->kind == Kind::Vowel)
            vowels.push_back(ArpabetVowel(s->ipaText));
    return vowels;
}

std::vector<std::string> PhoneticCodes::SpokenPhones(const std::string& espeakIpa)
{
    static const std::map<std::string, std::string> consonants = { { "tʃ", "CH" }, { "dʒ", "JH" }, { "θ", "TH" },
        { "ð", "DH" }, { "ŋ", "NG" }, { "ʃ", "SH" }, { "ʒ", "ZH" }, { "ɹ", "R" }, { "r", "R" }, { "j", "Y" },
        { "ɡ", "G" }, { "ɾ", "T" }, { "ʔ", "T" }, { "x", "K" }, { "ç", "HH" }, { "ɬ", "L" }, { "ɫ", "L" },
        { "ʍ", "W" }, { "h", "HH" } };
    std::vector<std::string> phones;
    const auto add = [&](const std::string& p) {
        // espeak-ng writes the r between an r-coloured vowel and the next syllable twice.
        if (!(p == "R" && !phones.empty() && phones.back() == "R"))
            phones.push_back(p);
    };
    for (const Symbol* s : Scan(espeakIpa, nullptr)) {
        const std::string text = s->ipaText;
        if (s->kind == Kind::Vowel) {
            const std::string vowel = ArpabetVowel(text);
            if (text == "juː")
                add("Y");
            add(vowel.empty() ? text : vowel);
            if (vowel != "ER" && text.size() > 2 && EndsWith(text, "ɹ"))
                add("R");
        } else if (s->kind == Kind::Consonant) {
            const auto it = consonants.find(text);
            std::string upper = text;
            std::transform(upper.begin(), upper.end(), upper.begin(),
                [](unsigned char c) { return char(std::toupper(c)); });
            add(it == consonants.end() ? upper : it->second);
        }
    }
    return phones;
}

bool PhoneticCodes::BeginsWithShortU(const std::string& espeakIpa)
{
    std::string said = espeakIpa;
    for (const std::string mark : { "ˈ", "ˌ" })
        if (said.rfind(mark, 0) == 0)
            said.erase(0, mark.size());
    return said.rfind("ʌ", 0) == 0;
}

bool PhoneticCodes::SaysNgBeforeVelar(const std::string& espeakIpa)
{
    const auto spoken = SpokenPhones(espeakIpa);
    for (std::size_t i = 0; i + 1 < spoken.size(); ++i)
        if (spoken[i] == "NG" && (spoken[i + 1] == "K" || spoken[i + 1] == "G"))
            return true;
    return false;
}

std::vector<std::string> PhoneticCodes::WithPrimaryStress(
    const std::string& word, const std::vector<std::string>& phonemes, const std::string& espeakIpa)
{
    std::vector<std::size_t> vowels, stressed; // phoneme indexes
    for (std::size_t i = 0; i < phonemes.size(); ++i)
        if (IsArpabetVowel(phonemes[i])) {
            if (phonemes[i].back() == '1')
                stressed.push_back(i);
            vowels.push_back(i);
        }
    std::vector<std::string> out = phonemes;
    if (stressed.empty())
        return out;
    // Where espeak-ng's primary falls on none of them, the last stressed
    // vowel before the final syllable takes it, as in long words built on a
    // stem ("acetaminophen", "congratulations"); a stress on the last
    // syllable alone is that of a compound's second part ("photograph").
    // The "-ary", "-ory", "-ery" of "secretary" and "category" keep a
    // secondary stress only.
    const auto suffix = [&](std::size_t i) {
        return vowels.size() >= 2 && i == vowels[vowels.size() - 2] && i + 3 == phonemes.size()
            && phonemes[i + 1] == "R" && phonemes[i + 2].rfind("IY", 0) == 0;
    };
    std::size_t primary = stressed.front();
    for (std::size_t i : stressed)
        if (i != vowels.back() && !suffix(i))
            primary = i;
    const std::vector<char> spoken = SpokenStress(espeakIpa);
    if (spoken.size() == vowels.size())
        for (std::size_t v = 0; v < vowels.size(); ++v)
            if (spoken[v] == '1' && phonemes[vowels[v]].back() == '1')
                primary = vowels[v];
    // "-teenth" as "-teen": "nineteenth" as "nineteen".
    if ((EndsWith(word, "teen") || EndsWith(word, "teenth")) && phonemes[vowels.back()].back() == '1')
        primary = vowels.back();
    for (std::size_t i : stressed)
        out[i].back() = i == primary ? '1' : '2';
    return out;
}

std::vector<std::string> PhoneticCodes::WithStress(
    const std::vector<std::string>& phonemes, const std::string& espeakIpa)
{
    const std::vector<char> spoken = SpokenStress(espeakIpa);
    std::vector<std::string> out;
    std::size_t vowelCount = 0;
    for (const auto& p : phonemes)
        vowelCount += IsArpabetVowel(p);
    const bool matched = vowelCount == spoken.size();
    // Counted differently (a vowel the one says and the other does not), the
    // primary stress stays on the vowel at espeak-ng's place, or the last.
    const auto primary = std::size_t(std::find(spoken.begin(), spoken.end(), '1') - spoken.begin());
    const std::size_t primaryAt = std::min(primary, vowelCount > 0 ? vowelCount - 1 : 0);
    std::vector<bool> saysShortU; // espeak-ng's vowels: which is the short u
    for (const Symbol* s : Scan(espeakIpa, nullptr))
        if (s->kind == Kind::Vowel)
            saysShortU.push_back(std::string(s->ipaText) == "ʌ");
    std::size_t v = 0;
    for (const auto& p : phonemes) {
        std::string base = p;
        while (!base.empty() && std::isdigit(static_cast<unsigned char>(base.back())))
            base.pop_back();
        if (!IsArpabetVowel(base)) {
            out.push_back(base);
            continue;
        }
        char digit;
        // A vowel espeak-ng says without stress is unstressed, whatever its
        // quality: an unstressed AH is a schwa, never the short u.
        if (matched)
            digit = spoken[v];
        else
            digit = v == primaryAt ? '1' : '0';
        // The dictionary's AH is the short u only where it carries the
        // word's stress, or where espeak-ng says the short u under its
        // secondary stress ("cowabunga" -ˌbʌŋ-); elsewhere under a secondary
        // stress it is another vowel that espeak-ng says ("pokemon" -mɑn)
        // or a schwa.
        if (base == "AH" && digit == '2' && !(matched && saysShortU[v]))
            digit = '0';
        out.push_back(base + digit);
        ++v;
    }
    // A word said alone has a stressed vowel even where espeak-ng marks none
    // ("and"): the first vowel with any stress, else the first vowel.
    auto hasDigit = [&](char d) {
        return std::any_of(out.begin(), out.end(), [&](const std::string& p) { return p.back() == d && IsArpabetVowel(p); });
    };
    if (!hasDigit('1')) {
        const char wanted = hasDigit('2') ? '2' : '0';
        for (auto& p : out)
            if (IsArpabetVowel(p) && p.back() == wanted) {
                p.back() = '1';
                break;
            }
    }
    return out;
}

std::string PhoneticCodes::MarkOpenA(const std::string& espeakIpa, const std::string& mnemonics)
{
    static const std::string wide = "ɑː";
    // The mnemonics that espeak-ng writes as ɑː in American English, in order.
    std::vector<bool> open;
    for (std::size_t i = 0; i < mnemonics.size(); ++i) {
        if (mnemonics[i] == '0') {
            open.push_back(false);
        } else if (mnemonics.compare(i, 2, "A@") == 0) {
            open.push_back(false);
            ++i;
        } else if (mnemonics.compare(i, 2, "A:") == 0) {
            open.push_back(i + 2 >= mnemonics.size() || mnemonics[i + 2] != 'r');
            ++i;
        }
    }
    std::vector<std::size_t> at;
    for (std::size_t p = espeakIpa.find(wide); p != std::string::npos; p = espeakIpa.find(wide, p + wide.size()))
        at.push_back(p);
    if (at.size() != open.size())
        return espeakIpa;
    std::string marked = espeakIpa;
    for (std::size_t k = at.size(); k-- > 0;)
        if (open[k])
            marked.replace(at[k], wide.size(), "ä");
    return marked;
}

PhoneticCodes::Result PhoneticCodes::FromIpa(
    const std::string& espeakIpa, const std::vector<std::string>& stressed)
{
    Result result;
    std::vector<Token> tokens;
    for (const Symbol* s : Scan(espeakIpa, &result.unknown))
        tokens.push_back({ s->ipa, s->apa, s->kind, s });
    PlaceStress(tokens, stressed);
    MergeDoubledR(tokens);
    MoveStressToOnsets(tokens);
    // A mark with nothing before it, or two marks in a row, say nothing.
    std::vector<Token> kept;
    for (const auto& t : tokens) {
        if (t.kind == Kind::Stress && (kept.empty() || kept.back().kind == Kind::Stress))
            continue;
        kept.push_back(t);
    }
    while (!kept.empty() && kept.back().kind == Kind::Stress)
        kept.pop_back();
    // The primary mark of a word stressed on its first syllable is not
    // written; a secondary mark alone would then read as the stress.
    if (std::none_of(kept.begin(), kept.end(), [](const Token& t) { return t.ipa == "\""; }))
        kept.erase(
            std::remove_if(kept.begin(), kept.end(), [](const Token& t) { return t.kind == Kind::Stress; }),
            kept.end());
    for (const auto& t : kept) {
        result.ipa += t.ipa;
        result.apa += t.apa;
    }
    return result;
}

std::size_t PhoneticCodes::RSounds(const std::string& codes, bool apa)
{
    const auto& entries = TranscriptSymbols(apa ? PhoneticAlphabet::Apa : PhoneticAlphabet::Ipa);
    // The APA set writes the ar and or vowels with an "r" code after them
    // (its "," is also the open a of "father").
    static const char* const rKeys[] = { "consonant_r_sound", "er_sound", "ir_sound", "ur_sound", "oor_sound",
        "ar_sound", "or_sound" };
    const std::size_t keys = apa ? 5 : 7;
    std::size_t count = 0;
    for (const auto& code : ReadBack(codes, apa)) {
        const auto e = std::find_if(
            entries.begin(), entries.end(), [&](const SymbolEntry& s) { return code == s.code; });
        if (e != entries.end() && e->key)
            count += std::any_of(rKeys, rKeys + keys, [&](const char* k) { return std::strcmp(k, e->key) == 0; });
    }
    return count;
}

std::size_t PhoneticCodes::RSounds(const std::vector<std::string>& phonemes)
{
    return std::size_t(std::count_if(phonemes.begin(), phonemes.end(),
        [](const std::string& p) { return p == "R" || p.rfind("ER", 0) == 0; }));
}

std::vector<std::string> PhoneticCodes::ReadBack(const std::string& codes, bool apa)
{
    const auto& entries = TranscriptSymbols(apa ? PhoneticAlphabet::Apa : PhoneticAlphabet::Ipa);
    std::vector<std::string> read;
    for (std::size_t i = 0; i < codes.size();) {
        const auto e = std::find_if(entries.begin(), entries.end(),
            [&](const SymbolEntry& s) { return codes.compare(i, std::strlen(s.code), s.code) == 0; });
        const std::size_t n = e == entries.end() ? 1 : std::strlen(e->code);
        read.push_back(codes.substr(i, n));
        i += n;
    }
    return read;
}

namespace {

// espeak-ng's en-us phoneme of each sound key.
const std::map<std::string, std::string>& SpeechPhonemes()
{
    static const std::map<std::string, std::string> phonemes = { { "long_a_sound", "eI" },
        { "short_a_sound", "a" }, { "ar_sound", "A@" }, { "long_e_sound", "i:" }, { "short_e_sound", "E" },
        { "er_sound", "e@" }, { "long_i_sound", "aI" }, { "short_i_sound", "I" }, { "ir_sound", "i@3" },
        { "long_o_sound", "oU" }, { "short_o_sound", "0" }, { "or_sound", "O@" }, { "long_u_sound", "ju:" },
        { "short_u_sound", "V" }, { "ur_sound", "3:" }, { "long_oo_sound", "u:" }, { "short_oo_sound", "U" },
        { "oor_sound", "U@" }, { "ow_sound", "aU" }, { "oy_sound", "OI" }, { "schwa_sound", "@" },
        { "consonant_b_sound", "b" }, { "consonant_d_sound", "d" }, { "consonant_f_sound", "f" },
        { "consonant_g_sound", "g" }, { "consonant_h_sound", "h" }, { "consonant_j_sound", "dZ" },
        { "consonant_k_sound", "k" }, { "consonant_l_sound", "l" }, { "consonant_m_sound", "m" },
        { "consonant_n_sound", "n" }, { "consonant_p_sound", "p" }, { "consonant_r_sound", "r" },
        { "consonant_s_sound", "s" }, { "consonant_t_sound", "t" }, { "consonant_v_sound", "v" },
        { "consonant_w_sound", "w" }, { "consonant_y_sound", "j" }, { "consonant_z_sound", "z" },
        { "consonant_ch_sound", "tS" }, { "consonant_th_sound", "T" }, { "consonant_dh_sound", "D" },
        { "consonant_ng_sound", "N" }, { "consonant_sh_sound", "S" }, { "consonant_zh_sound", "Z" } };
    return phonemes;
}

struct Said {
    std::string key; // empty for a stress mark
    char mark = 0;   // '\'' primary, ',' secondary
};

// The sounds and stress marks a transcription reads back as; breaks say nothing.
std::vector<Said> SaidKeys(const std::string& codes, bool apa)
{
    const auto& entries = TranscriptSymbols(apa ? PhoneticAlphabet::Apa : PhoneticAlphabet::Ipa);
    std::vector<Said> said;
    for (const auto& code : PhoneticCodes::ReadBack(codes, apa)) {
        const auto e = std::find_if(
            entries.begin(), entries.end(), [&](const SymbolEntry& s) { return code == s.code; });
        if (e == entries.end())
            return {};
        if (e->key)
            said.push_back({ e->key, 0 });
        else if (code == "\"" || code == "`")
            said.push_back({ {}, code == "\"" ? '\'' : ',' });
    }
    return said;
}

} // namespace

std::string PhoneticCodes::SpeechText(const std::string& ipaCodes, const std::string& apaCodes)
{
    const auto ipa = SaidKeys(ipaCodes, false), apa = SaidKeys(apaCodes, true);
    if (ipa.empty())
        return {};
    const auto isVowel = [](const std::string& key) { return !key.empty() && key.rfind("consonant_", 0) != 0; };
    // The APA set writes the open a of "father" apart from the short o;
    // its sounds line up with the IPA set's when both count the same.
    std::vector<std::string> apaSounds;
    for (const auto& s : apa)
        if (!s.key.empty())
            apaSounds.push_back(s.key);
    std::size_t sounds = 0;
    for (const auto& s : ipa)
        sounds += !s.key.empty();
    const bool lined = apaSounds.size() == sounds;
    bool primary = std::any_of(ipa.begin(), ipa.end(), [](const Said& s) { return s.mark == '\''; });
    std::string text = "[[";
    char pending = 0;
    std::size_t n = 0;
    for (std::size_t i = 0; i < ipa.size(); ++i) {
        if (ipa[i].key.empty()) {
            pending = ipa[i].mark;
            continue;
        }
        const std::string& key = ipa[i].key;
        const auto p = SpeechPhonemes().find(key);
        if (p == SpeechPhonemes().end())
            return {};
        std::string phoneme = p->second;
        // espeak-ng says its short o before an r as the vowel of "law"
        // ("sorry"); its open a keeps the vowel the transcription writes.
        std::size_t next = i + 1;
        while (next < ipa.size() && ipa[next].key.empty())
            ++next;
        const bool beforeR = next < ipa.size() && ipa[next].key == "consonant_r_sound";
        if (key == "short_o_sound" && ((lined && apaSounds[n] == "ar_sound") || beforeR))
            phoneme = "A:";
        // A schwa before an r that ends its syllable is the r-coloured schwa.
        const bool rColoured = key == "schwa_sound" && i + 1 < ipa.size() && ipa[i + 1].key == "consonant_r_sound"
            && (i + 2 == ipa.size() || !isVowel(ipa[i + 2].key));
        if (rColoured) {
            phoneme = "3";
            ++i;
            ++n;
        }
        if (isVowel(key)) {
            // The stress mark stands before the vowel; a word whose primary
            // is not written is stressed on its first vowel.
            if (!primary) {
                pending = '\'';
                primary = true;
            }
            if (pending)
                text += pending;
            pending = 0;
        }
        text += phoneme;
        ++n;
    }
    return text + "]]";
}

std::vector<bool> PhoneticCodes::OpenAFlags(const std::string& mnemonics)
{
    std::vector<bool> open;
    for (std::size_t i = 0; i < mnemonics.size(); ++i) {
        if (mnemonics[i] == '0') {
            open.push_back(false);
        } else if (mnemonics.compare(i, 2, "A@") == 0) {
            ++i; // the ar sound
        } else if (mnemonics.compare(i, 2, "A:") == 0) {
            // "A:r" is the short o before an r that begins the next syllable ("sorry").
            open.push_back(i + 2 >= mnemonics.size() || mnemonics[i + 2] != 'r');
            ++i;
        }
    }
    return open;
}

namespace {

// The syllable break of both sets: no sound, no stress.
const char* const kBreak = "+";

struct Piece {
    std::string ipa, apa;
    bool mark = false;
    bool written = true; // a mark may be left out
};

// The codes of each sound key in the two sets; an r-coloured vowel's code
// holds its r (the APA set writes the ar and or vowels with an "r" code).
const std::map<std::string, std::pair<std::string, std::string>>& KeyCodes()
{
    static const std::map<std::string, std::pair<std::string, std::string>> codes = [] {
        std::map<std::string, std::pair<std::string, std::string>> c;
        for (const auto& s : SoundCatalogue::Sounds())
            c[s.key] = { s.ipa, s.apa };
        c["ar_sound"].second = ",r";
        c["or_sound"].second = "9r";
        c[WordMarker::kOpenOKey] = c["short_o_sound"];
        return c;
    }();
    return codes;
}

// Consonant sounds that may begin an English syllable together, by the
// sound keys' short names, before the vowel of sound key `vowel`. A y joins
// a lip or back consonant before the u vowels ("se-cure", "ob-scure",
// "in-fu-ri-ate"), as in "cute" and "skew"; elsewhere it begins its syllable
// alone ("back-yard", "five-year").
bool IsOnset(const std::vector<std::string>& names, const std::string& vowel)
{
    static const std::set<std::string> pairs = { "pr", "br", "tr", "dr", "kr", "gr", "fr", "thr", "shr", "pl", "bl",
        "kl", "gl", "fl", "sl", "tw", "dw", "kw", "gw", "sw", "thw", "sp", "st", "sk", "sm", "sn", "sf" };
    static const std::set<std::string> triples = { "spr", "str", "skr", "spl", "skl", "skw" };
    static const std::set<std::string> beforeU = { "py", "by", "ky", "gy", "fy", "vy", "my", "hy", "spy", "sky" };
    const bool uVowel = vowel == "short_oo_sound" || vowel == "long_oo_sound" || vowel == "oor_sound"
        || vowel == "ur_sound";
    std::string joined;
    for (const auto& n : names)
        joined += n;
    if (uVowel && beforeU.count(joined))
        return true;
    if (names.size() == 1)
        return names[0] != "ng";
    if (names.size() == 2)
        return pairs.count(joined) > 0;
    if (names.size() == 3)
        return triples.count(joined) > 0;
    return false;
}

std::string ConsonantName(const std::string& key)
{
    const std::string prefix = "consonant_", suffix = "_sound";
    return key.substr(prefix.size(), key.size() - prefix.size() - suffix.size());
}

} // namespace

PhoneticCodes::Coded PhoneticCodes::FromPhonemes(const std::vector<std::string>& stressed,
    const std::vector<bool>& openA, const std::vector<std::size_t>& breaks)
{
    const auto sounds = WordMarker::Sounds(stressed);
    const auto& codes = KeyCodes();
    std::vector<Piece> pieces;
    std::vector<bool> isVowel;
    std::size_t nextOpen = 0, shortO = 0;
    for (const auto& s : sounds)
        shortO += s.key == "short_o_sound" && stressed[s.first].rfind("AA", 0) == 0;
    // Told apart only when the two count the same vowels.
    const bool tellOpenA = openA.size() == shortO;
    for (const auto& s : sounds) {
        const auto c = codes.find(s.key);
        if (c == codes.end())
            return {};
        Piece p { c->second.first, c->second.second };
        if (s.withR) {
            p.ipa += "r";
            p.apa += "r";
        }
        if (s.key == "short_o_sound" && stressed[s.first].rfind("AA", 0) == 0) {
            if (tellOpenA && openA[nextOpen])
                p.apa = ",";
            ++nextOpen;
        }
        isVowel.push_back(s.stress != 0);
        pieces.push_back(p);
    }
    // Stress marks before the onsets of their syllables: the consonants
    // before the vowel, back to the longest run that may begin a syllable.
    std::vector<std::pair<std::size_t, Piece>> marks; // before sound index
    bool primaryWritten = false;
    for (std::size_t i = 0; i < sounds.size(); ++i) {
        if (!isVowel[i] || (sounds[i].stress != '1' && sounds[i].stress != '2'))
            continue;
        std::size_t start = i;
        while (start > 0 && !isVowel[start - 1])
            --start;
        // The consonants of an earlier part stay with it.
        for (std::size_t k = start + 1; k <= i; ++k)
            if (std::find(breaks.begin(), breaks.end(), sounds[k].first) != breaks.end())
                start = k;
        std::size_t onset = start == 0 ? 0 : i;
        for (std::size_t from = start; onset == i && from < i; ++from) {
            std::vector<std::string> names;
            for (std::size_t k = from; k < i; ++k)
                names.push_back(ConsonantName(sounds[k].key));
            if (IsOnset(names, sounds[i].key))
                onset = from;
        }
        const bool primary = sounds[i].stress == '1';
        Piece mark { primary ? "\"" : "`", primary ? "\"" : "`", true, onset > 0 };
        primaryWritten = primaryWritten || (primary && onset > 0);
        marks.push_back({ onset, mark });
    }
    // A secondary mark alone would read as the word's stress: without a
    // written primary, the secondary marks are left out.
    if (!primaryWritten)
        for (auto& m : marks)
            m.second.written = false;
    std::vector<Piece> all;
    for (std::size_t i = 0, m = 0; i < pieces.size(); ++i) {
        for (; m < marks.size() && marks[m].first == i; ++m)
            if (i > 0)
                all.push_back(marks[m].second);
        all.push_back(pieces[i]);
    }
    Coded out;
    // Written side by side, two codes may read back as a third: a syllable
    // break parts them. It claims no stress, so both sets carry the same
    // stress marks whichever of them needs a break.
    for (bool apa : { false, true }) {
        std::vector<Piece> written = all;
        for (;;) {
            // The codes each written piece reads as alone, and whose they are.
            std::vector<std::pair<std::string, std::size_t>> expected;
            std::string text;
            for (std::size_t j = 0; j < written.size(); ++j) {
                if (written[j].mark && !written[j].written)
                    continue;
                const std::string& code = apa ? written[j].apa : written[j].ipa;
                for (const auto& c : ReadBack(code, apa))
                    expected.push_back({ c, j });
                text += code;
            }
            const auto read = ReadBack(text, apa);
            std::size_t k = 0;
            while (k < expected.size() && k < read.size() && read[k] == expected[k].first)
                ++k;
            if (k == expected.size() && k == read.size()) {
                (apa ? out.apa : out.ipa) = text;
                break;
            }
            // The piece at k ran into the next written one: a break between them.
            bool parted = false;
            if (k < expected.size()) {
                std::size_t after = expected[k].second + 1;
                while (after < written.size() && written[after].mark && !written[after].written)
                    ++after;
                if (after < written.size() && !written[after].mark) {
                    written.insert(written.begin() + long(after), Piece { kBreak, kBreak, true, true });
                    parted = true;
                }
            }
            if (!parted) {
                ++out.unreadable;
                (apa ? out.apa : out.ipa) = text;
                break;
            }
        }
    }
    return out;
}

} // namespace sonorith
