// The spelling-rule tips: silent letters, double consonants, endings,
// special sounds and two vowels together.
#include "core/catalogue/Catalogue.h"

namespace sonorith {

namespace {
// The cell of a one- or two-letter pattern ("B", "GH"); [0][0] for "".
template <class Tips, class Words>
void SetPair(Tips& tips, Words& words, const std::string& letters, std::string text, WordsRow row)
{
    // Only the first two characters are read, so any third letter of a pattern would be ignored.
    // An empty pattern and a one-letter pattern both leave the second index at 0: "B" lands in
    // [LetterIndex('B')][0], "GH" in [LetterIndex('G')][LetterIndex('H')].
    const int first = letters.empty() ? 0 : LetterIndex(letters[0]);
    // The size test comes before letters[1] is read, so a one-letter pattern is never indexed past
    // its end.
    const int second = letters.size() < 2 ? 0 : LetterIndex(letters[1]);
    // Tip and words row are written to the same [first][second] cell of their two tables, so a
    // link of the tip reads its word from the row at the tip's own indices.
    SetContent(tips[std::size_t(first)][std::size_t(second)], words[std::size_t(first)][std::size_t(second)],
        std::move(text), std::move(row));
}
} // namespace

// Every words row lists one entry per clickable item of its tip, in text order: each "&word&"
// sample and each "&[...]&" reference takes the next entry, while "&(...)&" notes and "&|&" breaks
// take none. In "E", items 0 to 3 are the samples mat, kit, hop and cub, item 4 is the reference
// [short "a" sound,] and plays "short_a_sound", and its 18 items meet 18 entries. When a row falls
// out of step with its text, every later link plays the wrong word.
void FillSilentLetterContent(Catalogue& c)
{
    // Through SetPair, "" fills the general cell [0][0], a letter such as "B" fills column 0 of
    // its row, and a pair such as "GH" or "UE" fills the cell of its two letters. Since each
    // pattern names its own cell, these calls can be reordered without moving any tip.
    auto set = [&](const std::string& letters, std::string text, WordsRow row) {
        SetPair(c.m_silent_letter_tips, c.m_silent_letter_words, letters, std::move(text), std::move(row));
    };
    set("",
        R"~(A silent letter is written but not pronounced. Choose a letter from the list to see when it is silent and to hear words that have it.)~",
        {});
    set("B",
        R"~("B" is silent when it is followed by "t" as in&debt&or when the letter "b" follows "m" as in&lamb.&)~",
        { "debt", "lamb" });
    set("C",
        R"~("C" is silent after "s" and before "e" or "i", as in&scene&and&science,&&|&)~"
        R"~(and in a few other words such as&muscle&and&scissors.&)~",
        { "scene", "science", "muscle", "scissors" });
    set("D", R"~("D" is silent in a few common words such as&sandwich&and&handsome.&)~",
        { "sandwich", "handsome" });
    set("E",
        R"~(A silent "e" at the end of a word changes the vowel before it. )~"
        R"~(Compare the short vowels in&mat,&&kit,&&hop,&and&cub,&&|&)~"
        R"~(which have the&[short "a" sound,]&&[short "i" sound,]&&[short "o" sound]&and&[short "u" sound,]&&|&)~"
        R"~(with the same words ending in a silent "e":&mate,&&kite,&&hope,&and&cube,&&|&)~"
        R"~(which have the&[long "a" sound,]&&[long "i" sound,]&&[long "o" sound]&and&[long "u" sound.]&&|&)~"
        R"~(In some words such as&rule&the silent "e" gives the&[long "oo" sound.]&)~",
        { "mat", "kit", "hop", "cub", "short_a_sound", "short_i_sound", "short_o_sound", "short_u_sound",
            "mate", "kite", "hope", "cube", "long_a_sound", "long_i_sound", "long_o_sound", "long_u_sound",
            "rule", "long_oo_sound" });
    set("K", R"~("K" is silent before "n" at the beginning of a word, as in&knee,&&know,&and&knife.&)~",
        { "knee", "know", "knife" });
    set("G", R"~("G" is silent before "n" in words such as&sign,&&design,&and&foreign.&)~",
        { "sign", "design", "foreign" });
    set("GH", R"~(The letters "gh" are silent after a vowel in words such as&night,&&high,&and&daughter.&)~",
        { "night", "high", "daughter" });
    set("H", R"~("H" is silent at the beginning of a few words such as&hour,&&honest,&and&honor.&)~",
        { "hour", "honest", "honor" });
    set("L",
        R"~("L" is silent in several common spellings. In "alm" the vowel has the&[short "o" sound]&as in&calm.&&|&)~"
        R"~(In "alk" it has the&[short "o" sound]&as in&walk.&&|&)~"
        R"~(In "alf" it has the&[short "a" sound]&as in&half.&&|&)~"
        R"~(In "ould" it has the&[short "oo" sound]&as in&could.&&|&)~"
        R"~(In "olk" it has the&[long "o" sound]&as in&folk.&)~",
        { "short_o_sound", "calm", "short_o_sound", "walk", "short_a_sound", "half", "short_oo_sound", "could",
            "long_o_sound", "folk" });
    set("P",
        R"~("P" is silent before "s" or "n" at the beginning of a word, and before "b" in some words, )~"
        R"~(as in&psychology,&&pneumonia,&and&cupboard.&)~",
        { "psychology", "pneumonia", "cupboard" });
    set("N", R"~("N" is silent after "m" at the end of a word, as in&autumn&and&column.&)~",
        { "autumn", "column" });
    set("S", R"~("S" is silent in a few words such as&island,&&aisle,&and&debris.&)~",
        { "island", "aisle", "debris" });
    set("T", R"~("T" is silent after "s" before "le" or "en", as in&castle&and&listen.&)~",
        { "castle", "listen" });
    set("U", R"~("U" is silent after "g" in some words, as in&guess,&&guitar,&and&guest.&)~",
        { "guess", "guitar", "guest" });
    set("UE", R"~(The letters "ue" are silent at the end of some words, as in&league&and&tongue.&)~",
        { "league", "tongue" });
    set("W", R"~("W" is silent before "r" and in a few other words, as in&write&and&answer.&)~",
        { "write", "answer" });
}

// Double-letter tips are one-dimensional: one cell per doubled letter, plus the general cell at 0.
// A key may repeat in a row when its reference repeats in the text: the "C" tip has the items ["k"
// sound], ["s" sound], accident, ["k" sound] again and account, so its row holds consonant_k_sound
// twice. The "+" between two references is plain text between segments and takes no entry.
void FillDoubleLetterContent(Catalogue& c)
{
    // A zero letter selects the general tip and goes to index 0 without passing through
    // LetterIndex; any other letter is placed at LetterIndex(letter), so the order of the calls
    // does not decide where a tip lands.
    auto set = [&](char letter, std::string text, WordsRow row) {
        const auto i = std::size_t(letter == 0 ? 0 : LetterIndex(letter));
        // Nothing here checks i against the tables' sizes: LetterIndex of each letter used must
        // fall inside both m_double_letter_tips and m_double_letter_words.
        SetContent(c.m_double_letter_tips[i], c.m_double_letter_words[i], std::move(text), std::move(row));
    };
    // The general text names its two examples as references; they play the words.
    set(0,
        R"~(When a consonant is doubled, you hear it only once, and the vowel before it is usually short, )~"
        R"~(as in&[summer]&and&[letter.]&)~",
        { "summer", "letter" });
    set('B', R"~(When "b" is doubled, only one "b" is heard, as in&rabbit&and&bubble.&)~",
        { "rabbit", "bubble" });
    set('C',
        R"~(Before "i", "e" or "y", the two c's say the&["k" sound]&+&["s" sound]&as in&accident.&&|&)~"
        R"~(Otherwise you hear only the&["k" sound]&as in&account.&)~",
        { "consonant_k_sound", "consonant_s_sound", "accident", "consonant_k_sound", "account" });
    set('D', R"~(When "d" is doubled, only one "d" is heard, as in&ladder&and&middle.&)~",
        { "ladder", "middle" });
    set('F', R"~(When "f" is doubled, only one "f" is heard, as in&coffee&and&off.&)~", { "coffee", "off" });
    set('G', R"~(When "g" is doubled, only one "g" is heard, as in&egg&and&bigger.&)~", { "egg", "bigger" });
    set('L', R"~(When "l" is doubled, only one "l" is heard, as in&hello&and&ball.&)~", { "hello", "ball" });
    set('M', R"~(When "m" is doubled, only one "m" is heard, as in&summer&and&hammer.&)~",
        { "summer", "hammer" });
    set('N', R"~(When "n" is doubled, only one "n" is heard, as in&dinner&and&tennis.&)~",
        { "dinner", "tennis" });
    set('P', R"~(When "p" is doubled, only one "p" is heard, as in&happy&and&apple.&)~",
        { "happy", "apple" });
    set('S', R"~(When "s" is doubled, only one "s" is heard, as in&class&and&lesson.&)~",
        { "class", "lesson" });
    set('R', R"~(When "r" is doubled, only one "r" is heard, as in&carry&and&sorry.&)~",
        { "carry", "sorry" });
    set('T', R"~(When "t" is doubled, only one "t" is heard, as in&butter&and&little.&)~"
             R"~(Before a weak syllable American English says it as a quick tap of the tongue, close to a short "d".)~",
        { "butter", "little" });
    set('V', R"~(When "v" is doubled, only one "v" is heard, as in&savvy.&)~", { "savvy" });
    set('Z', R"~(When "z" is doubled, only one "z" is heard, as in&buzz&and&puzzle.&)~",
        { "buzz", "puzzle" });
}

// Ending tips are kept by position, not by letter: the calls below fill indices 0 to 6 in the
// order written, with 0 the "ed" introduction, 1 to 3 its rules, 4 the "s" introduction, and 5 and
// 6 its rules. Inserting, removing or moving a call shifts every later tip and row to a new index,
// so code that picks an ending tip by its number then finds a different one.
void FillEndingContent(Catalogue& c)
{
    // Counts the tips set so far; it starts at 0 so the "ed" introduction takes the first cell.
    int next = 0;
    // Keyword notes take no row entry: in the tip at index 1, "&(voiceless consonant,)&" is shown
    // but is no item, so item 0 is the ["t" sound] reference, played as consonant_t_sound, and
    // items 1 to 3 are asked, dressed and jumped.
    auto set = [&](std::string text, WordsRow row) {
        // The post-increment hands out the current count and then raises it, so each call gets a
        // fresh index.
        const auto i = std::size_t(next++);
        // Seven calls need at least seven cells in both m_ending_tips and m_ending_words; the
        // index is not checked against either.
        SetContent(c.m_ending_tips[i], c.m_ending_words[i], std::move(text), std::move(row));
    };
    set(R"~(In English, the past tenses of most verbs end with the letters "ed". &|&)~"
        R"~(However, the "d" doesn't always say the&["d" sounds.]&&|&)~"
        R"~(Note: The rules offered in this category don't always apply.)~",
        { "consonant_d_sound" });
    set(R"~(If a verb ends with a&(voiceless consonant,)&except for the soft "t", the letter "d" is pronounced as the&["t" sound]&)~"
        R"~(as in the words&asked,&&dressed,&and&jumped.&)~",
        { "consonant_t_sound", "asked", "dressed", "jumped" });
    set(R"~(If a verb ends with a vowel or a&(voiced consonant,)&except for the "d", the letter "d" is pronounced as the&["d" sound]&)~"
        R"~(as in the words&played,&&called,&and&lived.&)~",
        { "consonant_d_sound", "played", "called", "lived" });
    set(R"~(If a verb ends with a "t" or a "d", the ending "ed" is pronounced as a syllable of its own, "id", )~"
        R"~(as in the words&wanted&and&needed.&)~",
        { "wanted", "needed" });
    set(R"~(In English, most plural nouns, and verbs after "he", "she" or "it", end with the letter "s". &|&)~"
        R"~(However, the "s" doesn't always say the&["s" sound.]&)~"
        R"~(It can also say the "z" sound, or "iz" as a syllable of its own after the "s", "z", "sh", "zh", "ch" )~"
        R"~(and "j" sounds, as in buses and watches.&|&)~"
        R"~(Note: The rules offered in this category don't always apply.)~",
        { "consonant_s_sound" });
    set(R"~(If a word ends with a&(voiceless consonant)&other than "s", "sh" or "ch", )~"
        R"~(the "s" is pronounced as the "s" sound, as in the words&cats,&&books,&and&cups.&)~",
        { "cats", "books", "cups" });
    set(R"~(If a word ends with a&(voiced consonant)&other than "z", "zh" or "j", or with any&(vowel,)&)~"
        R"~(the "s" is pronounced as the&["z" sound]&as in the words&dogs,&&sofas,&and&plays.&)~",
        { "consonant_z_sound", "dogs", "sofas", "plays" });
}

// Special-sound tips are placed by explicit index: 0 holds the general text and 1 to 4 hold the
// "dr", "qu", "tr" and "air" tips, in the order the general text names them. The general tip has
// no clickable items, so its row is empty. In the "air" tip, item 0 is the reference ["air"
// sound], whose entry is the key er_sound, followed by chair and fair.
void FillSpecialSoundContent(Catalogue& c)
{
    // Because each call passes its own index, calls can be reordered without moving any tip,
    // unlike the counter of FillEndingContent.
    auto set = [&](std::size_t i, std::string text, WordsRow row) {
        // The indices 0 to 4 must lie inside both special-sound tables; nothing here checks them.
        SetContent(c.m_special_sound_tips[i], c.m_special_sound_words[i], std::move(text), std::move(row));
    };
    set(0,
        R"~(Some letters that stand together are said as one special sound. Listen to how "dr", "qu", "tr" and "air" sound in words.)~",
        {});
    set(1,
        R"~(When "d" and "r" come together, the "d" sounds close to the&["j" sound]&as in&drink&and&dream.&)~",
        { "consonant_j_sound", "drink", "dream" });
    set(2,
        R"~(The letters "q" and "u" together say the&["k" sound]&+&["w" sound]&as in&queen&and&question.&)~",
        { "consonant_k_sound", "consonant_w_sound", "queen", "question" });
    set(3,
        R"~(When "t" and "r" come together, the "t" sounds close to the&["ch" sound]&as in&tree&and&train.&)~",
        { "consonant_ch_sound", "tree", "train" });
    set(4, R"~(The letters "a", "i" and "r" together have the&["air" sound]&as in&chair&and&fair.&)~",
        { "er_sound", "chair", "fair" });
}

// Two-vowel tips fill the same kind of [first][second] grid as silent letters, with the letter
// order picking the cell: "AI" goes to [LetterIndex('A')][LetterIndex('I')], "IA" to
// [LetterIndex('I')][LetterIndex('A')]. A tip whose example words stand in plain quotes, as in
// "EO" and "UO", has no items and gets an empty row. The row holds the word to play, not the shown
// text: "&August,&" is shown capitalised with its comma but plays "august". In "OU", sixteen items
// meet sixteen entries, from the reference [long "o" sound] to journey and its ["ur" sound].
void FillTwoVowelContent(Catalogue& c)
{
    // Routes through SetPair like the silent-letter filler, so "" writes the general cell [0][0]
    // and a one-letter pattern would take column 0 of its row.
    auto set = [&](const std::string& letters, std::string text, WordsRow row) {
        SetPair(c.m_two_vowel_tips, c.m_two_vowel_words, letters, std::move(text), std::move(row));
    };
    set("",
        R"~(When two vowels go walking, the first one often does the talking: it says its own name )~"
        R"~(and the second one is silent, as in&rain,&&team,&&boat,&&pie,&&feet,&and&toe.&)~",
        { "rain", "team", "boat", "pie", "feet", "toe" });
    // No choice offers the pair a, e: its cell is written empty on purpose.
    set("AE", "", {});
    set("AI",
        R"~(You can almost always count on "ai" to be pronounced as the&[long "a" sound]&as in the words&fail,&&mail,&and&tail.&&|&)~"
        R"~(Watch out:&hair&has the&["air" sound.]&)~",
        { "long_a_sound", "fail", "mail", "tail", "hair", "er_sound" });
    set("AU",
        R"~(The letters "au" usually have the&[short "o" sound]&as in&August,&&cause,&and&pause.&&|&)~"
        R"~(Watch out:&laugh&has the&[short "a" sound,]&&gauge&has the&[long "a" sound,]&)~"
        R"~(and&mauve&has the&[long "o" sound.]&)~",
        { "short_o_sound", "august", "cause", "pause", "laugh", "short_a_sound", "gauge", "long_a_sound", "mauve",
            "long_o_sound" });
    set("EA",
        R"~(The letters "ea" usually have the&[long "e" sound]&as in&eat,&&sea,&and&team.&&|&)~"
        R"~(Watch out:&great&has the&[long "a" sound,]&&heart&has the&[short "o" sound]&before its "r", )~"
        R"~(and&bread&has the&[short "e" sound.]&)~",
        { "long_e_sound", "eat", "sea", "team", "great", "long_a_sound", "heart", "short_o_sound", "bread",
            "short_e_sound" });
    set("EE",
        R"~(The letters "ee" almost always have the&[long "e" sound]&as in&see,&&tree,&and&green.&&|&)~"
        R"~(Watch out:&been&has the&[short "i" sound.]&)~",
        { "long_e_sound", "see", "tree", "green", "been", "short_i_sound" });
    set("EI",
        R"~(The letters "ei" can have the&[long "e" sound]&as in&receive&and&ceiling,&&|&)~"
        R"~(or the&[long "a" sound]&as in&eight&and&vein.&&|&)~"
        R"~(Watch out:&forfeit&has the&[short "i" sound,]&&height&has the&[long "i" sound,]&)~"
        R"~(and&heifer&has the&[short "e" sound.]&)~",
        { "long_e_sound", "receive", "ceiling", "long_a_sound", "eight", "vein", "forfeit", "short_i_sound",
            "height", "long_i_sound", "heifer", "short_e_sound" });
    set("EO",
        R"~(The letters "eo" follow no rule: learn each word on its own, as in "people", "leopard" and "video".)~",
        {});
    set("EU",
        R"~(When "e" and "u" belong to different syllables, the "e" has the&[long "e" sound]&as in&museum.&&|&)~"
        R"~(Otherwise "eu" usually has the&[long "u" sound]&as in&feud.&)~",
        { "long_e_sound", "museum", "long_u_sound", "feud" });
    set("IA",
        R"~(The letters "ia" usually belong to two syllables: the "i" has the&[long "i" sound]&)~"
        R"~(and the "a" has the&[schwa sound]&as in&dial&and&giant.&)~",
        { "long_i_sound", "schwa_sound", "dial", "giant" });
    set("IE",
        R"~(At the end of a short word the letters "ie" have the&[long "i" sound]&as in&pie&and&tie.&&|&)~"
        R"~(Watch out:&friend&has the&[short "e" sound,]&&field&has the&[long "e" sound,]&)~"
        R"~(&sieve&has the&[short "i" sound,]&and&view&has the&[long "u" sound.]&)~",
        { "long_i_sound", "pie", "tie", "friend", "short_e_sound", "field", "long_e_sound", "sieve",
            "short_i_sound", "view", "long_u_sound" });
    set("OA",
        R"~(The letters "oa" have the&[long "o" sound]&as in&boat&and&coat.&&|&)~"
        R"~(Watch out:&broad&has the&[short "o" sound.]&)~",
        { "long_o_sound", "boat", "coat", "broad", "short_o_sound" });
    set("OE",
        R"~(The letters "oe" usually have the&[long "o" sound]&as in&toe&and&goes.&&|&)~"
        R"~(Watch out:&Phoenix&has the&[long "e" sound,]&&does&has the&[short "u" sound,]&)~"
        R"~(and&shoe&has the&[long "oo" sound.]&)~",
        { "long_o_sound", "toe", "goes", "Phoenix", "long_e_sound", "does", "short_u_sound", "shoe",
            "long_oo_sound" });
    set("OI",
        R"~(The letters "oi" have the&["oy" sound]&as in&coin&and&boil.&&|&)~"
        R"~(Watch out:&choir&has the&[long "i" sound.]&)~",
        { "oy_sound", "coin", "boil", "choir", "long_i_sound" });
    set("OO",
        R"~(The letters "oo" have the&[long "oo" sound]&as in&moon&and&food,&&|&)~"
        R"~(or the&[short "oo" sound]&as in&book&and&good.&&|&)~"
        R"~(Watch out: they have the&[short "u" sound]&in&blood,&&|&and&door&has the&["or" sound.]&)~",
        { "long_oo_sound", "moon", "food", "short_oo_sound", "book", "good", "short_u_sound", "blood", "door",
            "or_sound" });
    set("OU",
        R"~(The letters "ou" can have the&[long "o" sound]&as in&soul&and&shoulder,&&|&)~"
        R"~(or the&["ow" sound]&as in&house&and&out.&&|&)~"
        R"~(Watch out:&four&has the&["or" sound,]&&young&has the&[short "u" sound,]&)~"
        R"~(&soup&has the&[long "oo" sound,]&&could&has the&[short "oo" sound,]&)~"
        R"~(and&journey&has the&["ur" sound.]&)~",
        { "long_o_sound", "soul", "shoulder", "ow_sound", "house", "out", "four", "or_sound", "young",
            "short_u_sound", "soup", "long_oo_sound", "could", "short_oo_sound", "journey", "ur_sound" });
    set("UA",
        R"~(After "q", the "u" of "ua" is said as a "w" and the "a" changes. )~"
        R"~(Watch out:&quality&has the&[short "o" sound]&and&quack&has the&[short "a" sound.]&)~",
        { "quality", "short_o_sound", "quack", "short_a_sound" });
    set("UE",
        R"~(The letters "ue" have the&[long "u" sound]&as in&cue&and&value,&&|&)~"
        R"~(or, after "l" or "r", the&[long "oo" sound]&as in&blue,&&true,&&clue,&and&glue.&)~",
        { "long_u_sound", "cue", "value", "long_oo_sound", "blue", "true", "clue", "glue" });
    set("UI",
        R"~(The letters "ui" can have the&[short "i" sound]&as in&build&and&guilt.&&|&)~"
        R"~(After "q" you hear the&["k" sound]&+&["w" sound]&and a short "i", as in&quick&and&quilt.&)~",
        { "short_i_sound", "build", "guilt", "consonant_k_sound", "consonant_w_sound", "quick", "quilt" });
    set("UO",
        R"~(The letters "uo" follow no rule: listen to each word on its own, as in "duo" and "quote".)~", {});
}

} // namespace sonorith
