/*
 * Aligns a word's letters with its pronunciation by a least-cost path, pairing each run of letters
 * with the phonemes it spells. kSpellings is parsed once into entries grouped by first letter;
 * each entry gives a letter–sound reading with its cost and silent-letter mask. Align fills a grid
 * of best costs over letters read and phonemes consumed, traces the cheapest path back, then
 * merges phonemes that no letter spells into neighbouring chunks. Costly fallback moves let every
 * word be aligned even where the table has no fitting entry.
 */
#include "SpellingAligner.h"

#include <algorithm>
#include <climits>
#include <map>
#include <sstream>

namespace sonorith {

namespace {

// One parsed table entry. silent holds one mask character per letter: 's' for a silent letter, '.'
// for a sounded one.
struct Spelling {
    std::string letters;
    std::vector<std::string> phonemes; // without stress digits
    std::string silent;
    int cost;
};

// One line per cluster: letters, then the phoneme groups it may spell, each
// "PHONEMES/cost" or "PHONEMES/cost/mask" ("-" spells nothing). Cost 1 is the
// usual reading, 2 a common other one, 3 a rare one.
const char* const kSpellings = R"(
b B/1
bb B/1
bt T/1/s.
bu B/2/.s
c K/1 S/1 SH/3 CH/3
cc K/1 K_S/1
ce SH/2
ch CH/1 K/1/.s SH/2 JH/3 K_W/3/..
ci SH/1 CH/2
ck K/1
d D/1 T/2 JH/2
di JH/2/.s
dd D/1
dg JH/1/s.
dn N/3/s.
ds S/3/s.
f F/1 V/2
ff F/1 V/2
ft F/3/.s
g G/1 JH/1 ZH/3 G_Y/3
ge JH/2/.s
gi JH/2/.s
gg G/1 JH/2
gh F/1 G/1/.s -/1/ss
gn N/1/s.
gu G/2/.s G_W/1
gue G/1/.ss
h HH/1 -/2/s
j JH/1 Y/3 HH/3
k K/1
kn N/1/s.
l L/1 AH_L/3
le AH_L/1
ld D/3/s.
lf F/2/s.
lk K/1/s.
ll L/1
lm M/2/s.
lv V/3/s.
m M/1 AH_M/3
mb M/1/.s
mm M/1
mn M/1/.s
n N/1 NG/1 AH_N/3 -/3/s
ng NG/1 NG_G/1 N_JH/2 NG_K/2
ngue NG/1/..ss
nn N/1
p P/1
pb B/3/s.
ph F/1 V/3
pn N/2/s.
pp P/1
ps S/2/s.
pt T/3/s.
q K/1
qu K_W/1 K/2/.s
que K/1/.ss
r R/1
re ER/1
arr ER/2
err ER/2
orr ER/2
urr ER/1
rh R/1/.s
rr R/1
re ER/1
arr ER/2
err ER/2
orr ER/2
urr ER/1
s S/1 Z/1 SH/2 ZH/2 -/3/s
sc S/1/.s SH/2
sch SH/2
sci SH/2
sh SH/1
si ZH/1 SH/1
sl L/3/s.
ss S/1 SH/2 Z/2
ssi SH/1
st S/2/.s
sw S/3/.s
t T/1 SH/2 CH/2 D/3 -/3/s
tch CH/1/s..
th TH/1 DH/1 T/2
ti SH/1 CH/2
tt T/1
tw T/3/.s
v V/1
vv V/1
w W/1
wh W/1/.s HH_W/1 HH/2/s.
wr R/1/s.
x K_S/1 G_Z/1 Z/2 K_SH/2 G_ZH/3
xc K_S/1/.s
y Y/1 IY/1 AY/1 IH/1 AH/2
z Z/1 ZH/2 T_S/3
zz Z/1 T_S/3
a AE/1 EY/1 AA/1 AH/1 AO/1 EH/2 IH/2 ER/3 -/3/s
ae IY/2 EH/2
ai EY/1 EH/2 AH/2 AY/2 IH/2
au AO/1 AA/1 AE/2 OW/2 EY/2
augh AO/1/..ss AA/2/..ss
ar ER/2
aw AO/1 AA/1 OY/3
ay EY/1 EH/2 IY/3
e EH/1 IY/1 IH/1 AH/1 EY/2 ER/3 -/2/s
ea IY/1 EH/1 EY/2 IH/2 AH/2
eau OW/1 Y_UW/2
ed T/2 D/2
ee IY/1 IH/2
ei EY/1 IY/1 AY/1 IH/2 EH/2
eigh EY/1/..ss AY/2/..ss
et EY/3/.s
eu UW/1 Y_UW/1
eo IY/2 EH/2 AH/3
er ER/1
ear ER/1
ew UW/1 Y_UW/1 OW/3
ey EY/1 IY/1 AY/2
i IH/1 AY/1 IY/1 AH/1 Y/2 ER/3 -/3/s
ie IY/1 AY/1 IH/2 EH/2
igh AY/1/.ss
ir ER/1
o AA/1 OW/1 AH/1 AO/1 UW/1 UH/1 W_AH/3 IH/3 ER/3 -/3/s
oa OW/1 AO/2
oar ER/2
oir AY_ER/3
our AW_ER/1
or ER/2
our ER/2
oe OW/1 UW/2
oi OY/1
oo UW/1 UH/1 AH/2 OW/2 AO/2
ou AW/1 UW/1 AH/1 OW/1 UH/1 AO/1 AA/2 ER/3
ough AO/1/..ss OW/1/..ss UW/1/..ss AW/1/..ss
ow OW/1 AW/1 AA/3
oy OY/1
u AH/1 UW/1 Y_UW/1 UH/1 IH/2 Y_UH/2 Y_AH/2 W/2 AH_W/2 EH/3 ER/3 -/3/s
ue UW/1 Y_UW/1
ur ER/1
ui UW/1 IH/2 AY/2
uy AY/1
ye AY/2
)";

// Strips trailing stress digits, so "AH0" becomes "AH". The table's phonemes carry none, so
// matching compares against these bases.
std::string Base(std::string phoneme)
{
    while (!phoneme.empty() && std::isdigit(static_cast<unsigned char>(phoneme.back())))
        phoneme.pop_back();
    return phoneme;
}

bool IsVowelLetter(char c)
{
    return std::string("aeiouy").find(c) != std::string::npos;
}

const std::map<char, std::vector<Spelling>>& SpellingsByFirstLetter()
{
    static const std::map<char, std::vector<Spelling>> table = [] {
        std::map<char, std::vector<Spelling>> byLetter;
        std::istringstream lines(kSpellings);
        std::string line;
        while (std::getline(lines, line)) {
            std::istringstream fields(line);
            std::string letters, group;
            if (!(fields >> letters))
                continue;
            // Each whitespace-separated group after the letters is split at '/'. "K_S/1" gives the
            // phonemes K and S at cost 1, with the mask ".." for its letters; "-" leaves the
            // phonemes empty, which makes a silent spelling.
            while (fields >> group) {
                Spelling s;
                s.letters = letters;
                std::istringstream parts(group);
                std::string phonemes, cost, mask;
                std::getline(parts, phonemes, '/');
                std::getline(parts, cost, '/');
                std::getline(parts, mask, '/');
                if (phonemes != "-") {
                    std::istringstream ph(phonemes);
                    std::string p;
                    while (std::getline(ph, p, '_'))
                        s.phonemes.push_back(p);
                }
                s.cost = std::stoi(cost);
                s.silent = mask.empty() ? std::string(letters.size(), '.') : mask;
                byLetter[letters[0]].push_back(s);
            }
        }
        return byLetter;
    }();
    return table;
}

} // namespace

std::vector<SpellingAligner::Chunk> SpellingAligner::Align(
    const std::string& rawWord, const std::vector<std::string>& phonemes)
{
    // Only a–z are kept, so capitals, apostrophes and hyphens play no part in the alignment.
    std::string word;
    for (char c : rawWord)
        if (c >= 'a' && c <= 'z')
            word += c;
    std::vector<std::string> base;
    for (const auto& p : phonemes)
        base.push_back(Base(p));
    const std::size_t n = word.size(), m = base.size();

    // Costs of the fallbacks: high, so that they only fill what the table cannot.
    const int anyPhoneme = 8, silentVowel = 3, silentConsonant = 5, insertedPhoneme = 9;
    struct Step {
        int cost = INT_MAX;
        std::size_t fromI = 0, fromJ = 0;
        Chunk chunk;
    };
    // best[i][j] holds the cheapest way to spell the first j phonemes with the first i letters,
    // along with the last move that reached it.
    std::vector<std::vector<Step>> best(n + 1, std::vector<Step>(m + 1));
    best[0][0].cost = 0;
    // Moves from unreached cells and moves past the grid are ignored. Only a strictly lower total
    // replaces a cell, so of two equally cheap moves the first one tried stays.
    auto relax = [&](std::size_t i, std::size_t j, std::size_t ni, std::size_t nj, int cost, const Chunk& c) {
        if (best[i][j].cost == INT_MAX || ni > n || nj > m)
            return;
        int total = best[i][j].cost + cost;
        if (total < best[ni][nj].cost) {
            best[ni][nj].cost = total;
            best[ni][nj].fromI = i;
            best[ni][nj].fromJ = j;
            best[ni][nj].chunk = c;
        }
    };
    const auto& table = SpellingsByFirstLetter();
    // Every move leads to a cell with i and j no smaller and at least one larger. Visiting cells
    // in increasing i, then j, therefore settles each cell before any move leaves it.
    for (std::size_t i = 0; i <= n; ++i) {
        for (std::size_t j = 0; j <= m; ++j) {
            if (best[i][j].cost == INT_MAX)
                continue;
            if (i < n) {
                auto it = table.find(word[i]);
                if (it != table.end()) {
                    // For "knee" with N IY, "kn" as N (1) plus "ee" as IY (1) costs 2, which beats
                    // a silent k (5) plus n (1) plus ee (1) at 7.
                    for (const auto& s : it->second) {
                        if (word.compare(i, s.letters.size(), s.letters) != 0)
                            continue;
                        // An entry applies only when its letters start at i and its phonemes equal
                        // the next base phonemes. The chunk still keeps the original phonemes with
                        // their stress digits.
                        if (j + s.phonemes.size() > m
                            || !std::equal(s.phonemes.begin(), s.phonemes.end(), base.begin() + long(j)))
                            continue;
                        int cost = s.cost;
                        // A silent "e" is most often the last letter.
                        if (s.letters == "e" && s.phonemes.empty() && i + 1 == n)
                            cost = 1;
                        Chunk c { s.letters, i,
                            std::vector<std::string>(phonemes.begin() + long(j),
                                phonemes.begin() + long(j + s.phonemes.size())),
                            s.silent, true };
                        relax(i, j, i + s.letters.size(), j + s.phonemes.size(), cost, c);
                    }
                }
                if (j < m)
                    relax(i, j, i + 1, j + 1, anyPhoneme, Chunk { word.substr(i, 1), i, { phonemes[j] }, ".", false });
                relax(i, j, i + 1, j, IsVowelLetter(word[i]) ? silentVowel : silentConsonant,
                    Chunk { word.substr(i, 1), i, {}, "s", false });
            }
            // A phoneme no letter spells (rare: "one" has a W of its own) joins
            // the chunk before it when the path is traced back.
            if (j < m)
                relax(i, j, i, j + 1, insertedPhoneme, Chunk { "", i, { phonemes[j] }, "", false });
        }
    }
    std::vector<Chunk> chunks;
    if (best[n][m].cost == INT_MAX)
        return chunks;
    // Follows the stored moves back from the full word and pronunciation to the start, then
    // reverses them. An empty word with no phonemes gives no chunks.
    for (std::size_t i = n, j = m; i > 0 || j > 0;) {
        const Step& s = best[i][j];
        chunks.push_back(s.chunk);
        i = s.fromI;
        j = s.fromJ;
    }
    std::reverse(chunks.begin(), chunks.end());
    // Fold letterless phonemes into the chunk before them.
    std::vector<Chunk> folded;
    std::vector<std::string> leading;
    // Letterless phonemes before the first lettered chunk join the front of the next chunk; later
    // ones join the end of the chunk before them. Either way that chunk is marked as not from the
    // table. A chunk extended at its end has every letter marked as sounded.
    for (auto& c : chunks) {
        if (c.letters.empty() && folded.empty()) {
            leading.insert(leading.end(), c.phonemes.begin(), c.phonemes.end());
            continue;
        }
        if (!leading.empty()) {
            c.phonemes.insert(c.phonemes.begin(), leading.begin(), leading.end());
            c.fromTable = false;
            leading.clear();
        }
        if (c.letters.empty()) {
            folded.back().phonemes.insert(folded.back().phonemes.end(), c.phonemes.begin(), c.phonemes.end());
            folded.back().fromTable = false;
            for (auto& mark : folded.back().silent)
                mark = '.';
            continue;
        }
        folded.push_back(c);
    }
    return folded;
}

} // namespace sonorith
