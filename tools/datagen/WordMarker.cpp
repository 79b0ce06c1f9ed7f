#include "WordMarker.h"

#include <algorithm>
#include <cctype>

namespace sonorith {

namespace {

std::string Base(const std::string& phoneme)
{
    std::string b = phoneme;
    while (!b.empty() && std::isdigit(static_cast<unsigned char>(b.back())))
        b.pop_back();
    return b;
}

bool Stressed(const std::string& phoneme)
{
    return !phoneme.empty() && (phoneme.back() == '1' || phoneme.back() == '2');
}

bool IsVowel(const std::string& base)
{
    static const std::set<std::string> vowels = { "AA", "AE", "AH", "AO", "AW", "AY", "EH", "ER", "EY", "IH", "IY",
        "OW", "OY", "UH", "UW" };
    return vowels.count(base) > 0;
}

std::string VowelKey(const std::string& phoneme)
{
    static const std::map<std::string, std::string> keys = { { "AA", "short_o_sound" }, { "AE", "short_a_sound" },
        { "AO", WordMarker::kOpenOKey }, { "AW", "ow_sound" }, { "AY", "long_i_sound" }, { "EH", "short_e_sound" },
        { "EY", "long_a_sound" }, { "IH", "short_i_sound" }, { "IY", "long_e_sound" }, { "OW", "long_o_sound" },
        { "OY", "oy_sound" }, { "UH", "short_oo_sound" }, { "UW", "long_oo_sound" } };
    const std::string base = Base(phoneme);
    if (base == "AH")
        return Stressed(phoneme) ? "short_u_sound" : "schwa_sound";
    if (base == "ER")
        return Stressed(phoneme) ? "ur_sound" : "schwa_sound";
    auto it = keys.find(base);
    return it == keys.end() ? std::string() : it->second;
}

// A vowel and the "r" that closes its syllable make one r-coloured sound.
std::string RColouredKey(const std::string& base)
{
    static const std::map<std::string, std::string> keys = { { "AA", "ar_sound" }, { "AO", "or_sound" },
        { "OW", "or_sound" }, { "EH", "er_sound" }, { "AE", "er_sound" }, { "IH", "ir_sound" }, { "IY", "ir_sound" },
        { "UH", "oor_sound" }, { "UW", "oor_sound" } };
    auto it = keys.find(base);
    return it == keys.end() ? std::string() : it->second;
}

std::string ConsonantKey(const std::string& base)
{
    static const std::map<std::string, std::string> names = { { "B", "b" }, { "CH", "ch" }, { "D", "d" },
        { "DH", "dh" }, { "F", "f" }, { "G", "g" }, { "HH", "h" }, { "JH", "j" }, { "K", "k" }, { "L", "l" },
        { "M", "m" }, { "N", "n" }, { "NG", "ng" }, { "P", "p" }, { "R", "r" }, { "S", "s" }, { "SH", "sh" },
        { "T", "t" }, { "TH", "th" }, { "V", "v" }, { "W", "w" }, { "Y", "y" }, { "Z", "z" }, { "ZH", "zh" } };
    auto it = names.find(base);
    return it == names.end() ? std::string() : "consonant_" + it->second + "_sound";
}

bool IsLongVowelKey(const std::string& key)
{
    return key == "long_a_sound" || key == "long_e_sound" || key == "long_i_sound" || key == "long_o_sound"
        || key == "long_u_sound" || key == "long_oo_sound";
}

bool IsSilentChunk(const SpellingAligner::Chunk& c)
{
    return c.phonemes.empty();
}

// Calls fn(letters, silent) for each run of silent or of sounded letters of a chunk, in order.
template <typename Fn> void ForEachRun(const SpellingAligner::Chunk& chunk, Fn fn)
{
    for (std::size_t i = 0; i < chunk.letters.size();) {
        std::size_t j = i;
        while (j < chunk.letters.size() && chunk.silent[j] == chunk.silent[i])
            ++j;
        fn(chunk.letters.substr(i, j - i), chunk.silent[i] == 's');
        i = j;
    }
}

} // namespace

const char* const WordMarker::kOpenOKey = "open_o_sound";

std::vector<WordMarker::Sound> WordMarker::Sounds(const std::vector<std::string>& phonemes)
{
    std::vector<Sound> sounds;
    const auto base = [&](std::size_t k) { return k < phonemes.size() ? Base(phonemes[k]) : std::string(); };
    for (std::size_t k = 0; k < phonemes.size();) {
        const std::string b = base(k);
        Sound s;
        s.first = k;
        s.stress = IsVowel(b) ? phonemes[k].back() : 0;
        if (IsVowel(b) && !std::isdigit(static_cast<unsigned char>(s.stress)))
            s.stress = '0';
        const bool closesSyllable = base(k + 1) == "R" && (k + 2 == phonemes.size() || !IsVowel(base(k + 2)));
        // The vowel of "story" keeps its r before a weak syllable: said
        // alone it would be the short o of "sorry".
        const bool beforeWeak = base(k + 1) == "R" && k + 2 < phonemes.size() && IsVowel(base(k + 2))
            && !Stressed(phonemes[k + 2]);
        if (IsVowel(b) && (closesSyllable || (b == "AO" && beforeWeak)) && !RColouredKey(b).empty()) {
            s.key = RColouredKey(b);
            s.count = 2;
        } else if (b == "ER" && base(k + 1) == "R" && !IsVowel(base(k + 2))) {
            // The dictionary's ER before its R ("barnard") says one r.
            s.key = VowelKey(phonemes[k]);
            s.withR = s.key == "schwa_sound";
            s.count = 2;
        } else if (b == "ER" && base(k + 1) == "R") {
            // ... and where a vowel follows, the r begins its syllable ("overrun").
            s.key = Stressed(phonemes[k]) ? "short_u_sound" : "schwa_sound";
        } else if (b == "ER" && k + 1 < phonemes.size() && IsVowel(base(k + 1))
            && (!Stressed(phonemes[k]) || Stressed(phonemes[k + 1]))) {
            // An ER before a vowel is a vowel and the r that begins the next
            // syllable ("aberration", "career").
            s.key = Stressed(phonemes[k]) ? "short_u_sound" : "schwa_sound";
            sounds.push_back(s);
            s = Sound {};
            s.key = "consonant_r_sound";
            s.first = k + 1;
            s.count = 0;
            k += 1;
            sounds.push_back(s);
            continue;
        } else if (b == "HH" && k + 1 == phonemes.size() && k > 0 && (IsVowel(base(k - 1)) || base(k - 1) == "R")) {
            // An h after the last vowel is a spelling said aloud ("saleh"),
            // no sound of English at a word's end: it is not written.
            k += 1;
            continue;
        } else if (b == "Y" && base(k + 1) == "UW") {
            s.key = "long_u_sound";
            s.count = 2;
            s.stress = IsVowel(base(k + 1)) ? phonemes[k + 1].back() : '0';
        } else if (b == "IH" && k + 1 < phonemes.size() && IsVowel(base(k + 1))) {
            // A short i right before a vowel is said as the long e in
            // American English ("radio", "idea"); written short, the two
            // vowels' codes would also run into one ("I" + "EJ").
            s.key = "long_e_sound";
        } else if (IsVowel(b)) {
            s.key = VowelKey(phonemes[k]);
            s.withR = b == "ER" && s.key == "schwa_sound";
        } else {
            s.key = ConsonantKey(b);
        }
        k += s.count;
        sounds.push_back(s);
    }
    return sounds;
}

WordMarker::Word WordMarker::Analyse(const std::string& word, const std::vector<std::string>& phonemes)
{
    Word w { word, SpellingAligner::Align(word, phonemes), {}, {}, 0, {}, {}, {} };
    struct Flat {
        std::string phoneme;
        std::size_t chunk;
    };
    std::vector<Flat> flat;
    std::vector<std::string> said;
    for (std::size_t c = 0; c < w.chunks.size(); ++c)
        for (const auto& p : w.chunks[c].phonemes) {
            flat.push_back({ p, c });
            said.push_back(p);
        }
    std::vector<std::string> keyOf(flat.size());
    std::vector<int> soundOf(flat.size(), -1);
    const auto sounds = Sounds(said);
    for (std::size_t i = 0; i < sounds.size(); ++i)
        for (std::size_t k = sounds[i].first; k < sounds[i].first + sounds[i].count; ++k) {
            keyOf[k] = sounds[i].key;
            soundOf[k] = int(i);
        }
    w.chunkSounds.assign(w.chunks.size(), { -1, -1 });
    for (std::size_t k = 0; k < flat.size(); ++k) {
        auto& [first, last] = w.chunkSounds[flat[k].chunk];
        if (first < 0)
            first = soundOf[k];
        last = soundOf[k];
    }
    for (std::size_t k = 0; k < flat.size() && w.stressedKey.empty(); ++k)
        if (IsVowel(Base(flat[k].phoneme)) && flat[k].phoneme.back() == '1') {
            w.stressedKey = keyOf[k];
            w.stressedChunk = flat[k].chunk;
        }
    w.rLetters.assign(w.chunks.size(), 0);
    w.rKey.assign(w.chunks.size(), {});
    const auto trailingR = [&](std::size_t c) {
        const std::string& letters = w.chunks[c].letters;
        std::size_t r = 0;
        while (r < letters.size() && letters[letters.size() - 1 - r] == 'r')
            ++r;
        return r < letters.size() ? r : 0;
    };
    for (std::size_t i = 0; i + 1 < sounds.size(); ++i) {
        const std::size_t c = flat[sounds[i].first].chunk;
        if (sounds[i].count == 1 && sounds[i + 1].key == "consonant_r_sound" && sounds[i + 1].count == 0) {
            w.rLetters[c] = trailingR(c);
        } else if (sounds[i].stress != 0 && sounds[i + 1].withR && sounds[i + 1].count == 1
            && flat[sounds[i + 1].first].chunk == c && w.chunks[c].phonemes.size() == 2) {
            w.rLetters[c] = trailingR(c);
            w.rKey[c] = sounds[i + 1].key;
        }
    }
    w.keys.resize(w.chunks.size());
    for (std::size_t k = 0; k < flat.size(); ++k)
        if (!keyOf[k].empty())
            w.keys[flat[k].chunk].insert(keyOf[k]);
    return w;
}

namespace {

// Runs of chunks that carry a key: [first, last] chunk indexes.
std::vector<std::pair<std::size_t, std::size_t>> Groups(const WordMarker::Word& w, const std::string& key)
{
    std::vector<std::pair<std::size_t, std::size_t>> groups;
    for (std::size_t c = 0; c < w.chunks.size(); ++c) {
        if (!w.keys[c].count(key))
            continue;
        // Two sounds side by side are two groups ("fed[er]al"), one sound
        // spelled by two chunks is one.
        const bool oneSound = w.chunkSounds.size() == w.chunks.size() && c > 0
            && w.chunkSounds[c - 1].second >= 0 && w.chunkSounds[c - 1].second == w.chunkSounds[c].first;
        if (!groups.empty() && groups.back().second + 1 == c && (oneSound || w.chunkSounds.size() != w.chunks.size()))
            groups.back().second = c;
        else
            groups.push_back({ c, c });
    }
    return groups;
}

std::string Letters(const WordMarker::Word& w, std::size_t first, std::size_t last)
{
    std::string letters;
    for (std::size_t c = first; c <= last; ++c)
        letters += w.chunks[c].letters;
    return letters;
}

// A group's letters as marked for a sound: those before the mark, those
// that spell the sound and those after it, within the group's chunks. The r
// letters at a chunk's end that spell another sound are left out of the
// vowel's mark ("c[o]rrect", "{@h}[ou]rs"), and are the mark of the schwa
// they spell ("{@h}ou[r]s").
struct Spelled {
    std::string before, letters, after;
};
Spelled GroupLetters(const WordMarker::Word& w, std::size_t first, std::size_t last, const std::string& key)
{
    const std::string all = Letters(w, first, last);
    const std::size_t r = last < w.rLetters.size() ? w.rLetters[last] : 0;
    if (r == 0 || key == "consonant_r_sound")
        return { {}, all, {} };
    if (key == w.rKey[last] && first == last)
        return { all.substr(0, all.size() - r), all.substr(all.size() - r), {} };
    return { {}, all.substr(0, all.size() - r), all.substr(all.size() - r) };
}

bool IsConsonantKeyed(const WordMarker::Word& w, std::size_t c)
{
    return w.keys[c].size() == 1 && w.keys[c].begin()->rfind("consonant_", 0) == 0;
}

// Whether the vowel of chunk `vowel`, marked for `key`, is made long by a
// silent "e" after one consonant (c[a]k{e}, p[a]g{e}).
bool MakesVowelLong(const WordMarker::Word& w, std::size_t vowel, const std::string& key)
{
    return w.keys[vowel].count(key) && IsLongVowelKey(key) && w.chunks[vowel].letters.size() == 1;
}

// Appends silent letters of no pattern, joined to silent letters just before
// them ("{@gh}" rather than "{@g}{@h}").
void AppendSilent(std::string& out, const std::string& letters)
{
    const std::size_t open = out.rfind('{');
    if (!out.empty() && out.back() == '}' && open != std::string::npos && out.compare(open, 2, "{@") == 0)
        out.insert(out.size() - 1, letters);
    else
        out += "{@" + letters + "}";
}

// Appends the letters of a chunk outside the marked groups, with every letter
// the aligner found silent marked silent: also those of a chunk that sounds,
// as the k of "kn", the l of "alk" and "ould", the w of "tw" and the e that
// only softens the g of "nge" ("ch[a]ng{@e}"), so that the general list
// colours them as the silent-letter lists do. The "e" after one consonant
// that makes the marked vowel long belongs to the pattern: "{e}".
void AppendUnmarked(std::string& out, const WordMarker::Word& w, std::size_t c, const std::string& key)
{
    const auto& chunk = w.chunks[c];
    if (IsSilentChunk(chunk)) {
        const bool magicE = chunk.letters == "e" && c >= 2 && !IsSilentChunk(w.chunks[c - 1])
            && MakesVowelLong(w, c - 2, key) && IsConsonantKeyed(w, c - 1);
        if (magicE)
            out += "{e}";
        else
            AppendSilent(out, chunk.letters);
        return;
    }
    if (!chunk.fromTable || chunk.silent.find('s') == std::string::npos) {
        out += chunk.letters;
        return;
    }
    // A consonant written with a softening "e" ("ge") makes the vowel before it long too.
    if (chunk.letters.size() == 2 && chunk.letters[1] == 'e' && chunk.silent == ".s" && c >= 1
        && MakesVowelLong(w, c - 1, key) && IsConsonantKeyed(w, c)) {
        out += chunk.letters.substr(0, 1) + "{e}";
        return;
    }
    ForEachRun(chunk, [&](const std::string& run, bool silent) {
        if (silent)
            AppendSilent(out, run);
        else
            out += run;
    });
}

} // namespace

void WordMarker::Learn(const Word& word)
{
    std::set<std::string> keys;
    for (const auto& k : word.keys)
        keys.insert(k.begin(), k.end());
    for (const auto& key : keys)
        for (const auto& [first, last] : Groups(word, key))
            ++m_counts[Letters(word, first, last)][key];
}

bool WordMarker::IsException(const std::string& letters, const std::string& key) const
{
    auto it = m_counts.find(letters);
    if (it == m_counts.end())
        return false;
    int total = 0, count = 0;
    for (const auto& [k, n] : it->second) {
        total += n;
        if (k == key)
            count = n;
    }
    // A spelling is an exception for a sound it makes in under one word in twenty.
    return total >= 20 && count * 20 < total;
}

namespace {

// The prefix un- or up- said with the short u under a secondary stress
// before the word's primary ("until", "unusual", "update"): most speakers
// reduce it, so the short u's list does not teach it there.
bool IsWeakPrefix(const WordMarker::Word& w, std::size_t chunk)
{
    if (w.chunks[chunk].start != 0 || (w.word.rfind("un", 0) != 0 && w.word.rfind("up", 0) != 0))
        return false;
    const auto& said = w.chunks[chunk].phonemes;
    return std::find(said.begin(), said.end(), "AH2") != said.end();
}

} // namespace

std::string WordMarker::MarkSound(const Word& w, const std::string& key) const
{
    auto groups = Groups(w, key);
    if (key == "short_u_sound")
        groups.erase(std::remove_if(groups.begin(), groups.end(),
                         [&](const auto& g) { return IsWeakPrefix(w, g.first); }),
            groups.end());
    if (groups.empty())
        return {};
    std::string out;
    std::size_t g = 0;
    for (std::size_t c = 0; c < w.chunks.size();) {
        if (g < groups.size() && groups[g].first == c) {
            const Spelled s = GroupLetters(w, groups[g].first, groups[g].second, key);
            const bool odd = IsException(Letters(w, groups[g].first, groups[g].second), key);
            out += s.before + (odd ? "(" : "[") + s.letters + (odd ? ")" : "]") + s.after;
            c = groups[g].second + 1;
            ++g;
            continue;
        }
        AppendUnmarked(out, w, c, key);
        ++c;
    }
    return out + ".wav";
}

std::string WordMarker::MarkGeneral(const Word& w) const
{
    if (w.stressedKey.empty())
        return w.word + ".wav";
    // Only the group that says the stressed vowel is marked, not an earlier
    // one with the same sound unstressed ("equ[i]pment", not "[e]quipment"),
    // so a word's format names the spelling of its stressed syllable.
    Word stressedOnly = w;
    for (const auto& [first, last] : Groups(w, w.stressedKey))
        if (w.stressedChunk < first || w.stressedChunk > last)
            for (std::size_t c = first; c <= last; ++c)
                stressedOnly.keys[c].erase(w.stressedKey);
    return MarkSound(stressedOnly, w.stressedKey);
}

std::string WordMarker::MarkSilent(const Word& w, const std::string& letters)
{
    std::string out;
    bool found = false;
    for (const auto& chunk : w.chunks) {
        if (!chunk.fromTable) {
            out += chunk.letters;
            continue;
        }
        ForEachRun(chunk, [&](const std::string& run, bool silent) {
            if (silent && run == letters) {
                out += "{" + run + "}";
                found = true;
            } else {
                out += run;
            }
        });
    }
    return found ? out + ".wav" : std::string();
}

std::string WordMarker::MarkDouble(const Word& w, const std::string& letter)
{
    const std::size_t at = w.word.find(letter + letter);
    if (at == std::string::npos)
        return {};
    return w.word.substr(0, at) + "[" + letter + letter + "]" + w.word.substr(at + 2) + ".wav";
}

std::string WordMarker::MarkVowelPair(const Word& w, const std::string& pair) const
{
    const std::size_t at = w.word.find(pair);
    if (at == std::string::npos)
        return {};
    bool odd = false;
    for (std::size_t c = 0; c < w.chunks.size(); ++c)
        if (w.chunks[c].start == at && w.chunks[c].letters == pair)
            for (const auto& key : w.keys[c])
                odd = odd || IsException(pair, key);
    return w.word.substr(0, at) + (odd ? "(" : "[") + pair + (odd ? ")" : "]") + w.word.substr(at + 2) + ".wav";
}

std::string WordMarker::MarkEnding(const Word& w, const Word* stem, std::vector<std::string>& lists)
{
    lists.clear();
    if (!stem || stem->word.size() < 2 || stem->word.size() >= w.word.size())
        return {};
    std::vector<std::string> wordPh, stemPh;
    for (const auto& c : w.chunks)
        for (const auto& p : c.phonemes)
            wordPh.push_back(Base(p));
    for (const auto& c : stem->chunks)
        for (const auto& p : c.phonemes)
            stemPh.push_back(Base(p));
    if (wordPh.size() <= stemPh.size() || !std::equal(stemPh.begin(), stemPh.end(), wordPh.begin()))
        return {};
    const std::vector<std::string> tail(wordPh.begin() + long(stemPh.size()), wordPh.end());
    const bool schwa = tail.size() == 2 && (tail[0] == "AH" || tail[0] == "IH");
    const std::string last = tail.back();
    std::string ending;
    if (w.word.size() > 2 && w.word.compare(w.word.size() - 2, 2, "ed") == 0) {
        ending = "ed";
        if (tail.size() == 1 && last == "T")
            lists = { "t" };
        else if (tail.size() == 1 && last == "D")
            lists = { "d" };
        else if (schwa && last == "D")
            lists = { "id" };
    } else if (w.word.back() == 's') {
        ending = w.word.size() > 3 && w.word.compare(w.word.size() - 3, 3, "ies") == 0
                && stem->word.back() == 'y'
            ? "ies"
            : (w.word.size() > 2 && w.word.compare(w.word.size() - 2, 2, "es") == 0 && stem->word.back() != 'e'
                      ? "es"
                      : "s");
        if (tail.size() == 1 && last == "S")
            lists = { "en", "s" };
        else if ((tail.size() == 1 || schwa) && last == "Z")
            lists = { "en", "z" };
    }
    if (lists.empty())
        return {};
    return w.word.substr(0, w.word.size() - ending.size()) + "[" + ending + "].wav";
}

} // namespace sonorith
