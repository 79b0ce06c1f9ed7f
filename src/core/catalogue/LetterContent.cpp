// The letter tips: which sounds each letter of the alphabet stands for.
#include "core/catalogue/Catalogue.h"

namespace sonorith {

// Writes the tip text and the matching word row for each of the 26 letters, once each, in
// alphabetical order. In every row the names follow the order of the text: one sound name for each
// bracketed sound, then the example words marked off by '&' after it. A word the text only quotes,
// like "knee" under 'k', gets no entry. A change to a tip's text needs the same change to its row,
// or the names no longer line up with the text.
void FillLetterContent(Catalogue& c)
{
    auto set = [&](char letter, std::string text, WordsRow words) {
        // One index picks the same slot in both catalogue arrays, so a letter's text and row are
        // always stored side by side.
        const int i = LetterIndex(letter);
        // The text and the row are moved in, as each is built fresh for its call.
        SetContent(c.m_letter_tips[std::size_t(i)], c.m_letter_words[std::size_t(i)], std::move(text),
            std::move(words));
    };

    set('a',
        R"~(The letter "a" can have the&[long "a" sound]&as in&cake,&&|&)~"
        R"~(the&[short "a" sound]&as in&cat,&&|&)~"
        R"~(or, when it is not stressed, the&[schwa sound]&as in&about.&&|&)~"
        R"~(In a few words it has the&[short "e" sound]&as in&any,&&|&)~"
        R"~(and after "w" it often has the&[short "o" sound]&as in&watch.&)~",
        { "long_a_sound", "cake", "short_a_sound", "cat", "schwa_sound", "about", "short_e_sound", "any",
            "short_o_sound", "watch" });
    set('b',
        R"~(At the beginning of the word, the letter "b" has the&[hard "b" sound]&as in&baby.&&|&)~"
        R"~(At the end of the word, it keeps the same voiced sound as in&cab;&do not let it turn into a "p".&|&)~"
        R"~(The letter "b" can sometimes be silent in some words such as &lamb&and&debt.&)~",
        { "consonant_b_sound", "baby", "cab", "lamb", "debt" });
    set('c',
        R"~(Before "a", "o", "u" or a consonant, the letter "c" has the&["k" sound]&as in&cake,&&cold,&&cute,&)~"
        R"~(&clean,&and&cream.&&|&)~"
        R"~(Before "e", "i" or "y", it has the&["s" sound]&as in&cent,&&circle,&and&cyclone.&&|&)~"
        R"~(The letters "ch" can have the&["k" sound]&as in&character,&&|&)~"
        R"~(the&["ch" sound]&as in&chair,&&|&)~"
        R"~(or the&["sh" sound]&as in&Chicago.&)~",
        { "consonant_k_sound", "cake", "cold", "cute", "clean", "cream", "consonant_s_sound", "cent",
            "circle", "cyclone", "consonant_k_sound", "character", "consonant_ch_sound", "chair",
            "consonant_sh_sound", "Chicago" });
    set('d', R"~(The letter "d" has the&["d" sound]&as in&dog&and&bed.&)~",
        { "consonant_d_sound", "dog", "bed" });
    set('e',
        R"~(The letter "e" can have the&[long "e" sound]&as in&me,&&|&)~"
        R"~(the&[short "e" sound]&as in&bed,&&|&)~"
        R"~(or, when it is not stressed, the&[schwa sound]&as in&taken.&)~",
        { "long_e_sound", "me", "short_e_sound", "bed", "schwa_sound", "taken" });
    set('f', R"~(The letter "f" has the&["f" sound]&as in&fish&and&leaf.&)~",
        { "consonant_f_sound", "fish", "leaf" });
    set('g',
        R"~(The letter "g" usually has the&[hard "g" sound]&as in&go,&&game,&&gum,&&glad,&and&green.&&|&)~"
        R"~(Before "e", "i" or "y" it often changes to the&["j" sound,]&)~"
        R"~(but many common words keep the&[hard "g" sound]&as in&get,&&give,&&girl,&&gift,&&begin,&and&tiger.&&|&)~"
        R"~(The letters "gu" also keep the&[hard "g" sound]&as in&guess.&&|&)~"
        R"~(The letters "gh" can have the&["f" sound]&as in&laugh,&&cough,&&rough,&&tough,&&enough,&and&laughter.&)~",
        { "consonant_g_sound", "go", "game", "gum", "glad", "green", "consonant_j_sound", "consonant_g_sound",
            "get", "give", "girl", "gift", "begin", "tiger", "consonant_g_sound", "guess",
            "consonant_f_sound", "laugh", "cough", "rough", "tough", "enough", "laughter" });
    set('h',
        R"~(The letter "h" has the&["h" sound]&as in&hat,&&home,&&happy,&and&behind.&&|&)~"
        R"~(After another letter, "h" often makes one new sound together with it:&|&)~"
        R"~("ch" has the&["ch" sound,]&&|&"ph" has the&["f" sound,]&&|&"sh" has the&["sh" sound,]&&|&)~"
        R"~("th" has the&["th" sound]&or the&["dh" sound,]&&|&and "wh" has the&["w" sound.]&)~",
        { "consonant_h_sound", "hat", "home", "happy", "behind", "consonant_ch_sound", "consonant_f_sound",
            "consonant_sh_sound", "consonant_th_sound", "consonant_dh_sound", "consonant_w_sound" });
    set('i',
        R"~(The letter "i" can have the&[long "i" sound]&as in&bike,&&|&)~"
        R"~(the&[short "i" sound]&as in&sit,&&|&)~"
        R"~(or, in some words, the&[long "e" sound]&as in&pizza.&)~",
        { "long_i_sound", "bike", "short_i_sound", "sit", "long_e_sound", "pizza" });
    set('j', R"~(The letter "j" has the&["j" sound]&as in&jump&and&jacket.&)~",
        { "consonant_j_sound", "jump", "jacket" });
    set('k',
        R"~(The letter "k" has the&["k" sound]&as in&kite,&&king,&&milk,&and&book.&&|&)~"
        R"~(Before "n" at the start of a word it is silent, as in "knee" and "know".)~",
        { "consonant_k_sound", "kite", "king", "milk", "book" });
    set('l', R"~(The letter "l" has the&["l" sound]&as in&lip,&&late,&&love,&&yellow,&&ball,&and&bottle.&)~",
        { "consonant_l_sound", "lip", "late", "love", "yellow", "ball", "bottle" });
    set('m', R"~(The letter "m" has the&["m" sound]&as in&man,&&summer,&and&room.&)~",
        { "consonant_m_sound", "man", "summer", "room" });
    set('n', R"~(The letter "n" has the&["n" sound]&as in&net,&&nose,&&dinner,&&sun,&and&ten.&)~",
        { "consonant_n_sound", "net", "nose", "dinner", "sun", "ten" });
    set('o',
        R"~(The letter "o" can have the&[long "o" sound]&as in&home,&&|&)~"
        R"~(the&[short "o" sound]&as in&hot,&&|&)~"
        R"~(the&["ow" sound]&as in&cow,&&|&)~"
        R"~(or the&["oy" sound]&as in&boy.&&|&)~"
        R"~(The letters "oo" usually have the&[long "oo" sound,]&)~"
        R"~(but in many words they have the&[short "oo" sound]&as in&book,&&good,&&foot,&&look,&and&wood.&)~",
        { "long_o_sound", "home", "short_o_sound", "hot", "ow_sound", "cow", "oy_sound", "boy",
            "long_oo_sound", "short_oo_sound", "book", "good", "foot", "look", "wood" });
    set('p',
        R"~(The letter "p" has the&["p" sound]&as in&pen,&&happy,&and&cup.&&|&)~"
        R"~(The letters "ph" have the&["f" sound]&as in&phone,&&photo,&&graph,&&elephant,&and&alphabet.&)~",
        { "consonant_p_sound", "pen", "happy", "cup", "consonant_f_sound", "phone", "photo", "graph",
            "elephant", "alphabet" });
    set('q',
        R"~(The letter "q" is almost always followed by "u", and together they say the&["k" sound]&+&["w" sound]&)~"
        R"~(as in&queen,&&quick,&and&quiet.&&|&)~"
        R"~(In some words "qu" has only the&["k" sound]&as in&antique&and&unique.&)~",
        { "consonant_k_sound", "consonant_w_sound", "queen", "quick", "quiet", "consonant_k_sound", "antique",
            "unique" });
    set('r', R"~(The letter "r" has the&["r" sound]&as in&red,&&carry,&and&very.&)~",
        { "consonant_r_sound", "red", "carry", "very" });
    set('s',
        R"~(The letter "s" usually has the&["s" sound]&as in&sun,&&bus,&and&ask.&&|&)~"
        R"~(Between vowels and at the end of many words, it has the&["z" sound]&as in&rose&and&is.&&|&)~"
        R"~(Before "ion" or "ure" after a vowel, it has the&["zh" sound]&as in&vision&and&measure.&&|&)~"
        R"~(The letters "sh" have the&["sh" sound]&as in&shoe,&&fish,&and&wash.&&|&)~"
        R"~(In a few words "s" alone has the&["sh" sound]&as in&sugar,&&sure,&and&tension.&)~",
        { "consonant_s_sound", "sun", "bus", "ask", "consonant_z_sound", "rose", "is", "consonant_zh_sound",
            "vision", "measure", "consonant_sh_sound", "shoe", "fish", "wash", "consonant_sh_sound", "sugar",
            "sure", "tension" });
    set('t',
        R"~(The letter "t" has the&["t" sound]&as in&top,&&hotel,&and&cat.&&|&)~"
        R"~(The letters "th" can have the&["th" sound]&as in&think,&&|&)~"
        R"~(or the&["dh" sound]&as in&this.&&|&)~"
        R"~(Before "ion" the "t" has the&["sh" sound]&as in&nation&and&station.&)~",
        { "consonant_t_sound", "top", "hotel", "cat", "consonant_th_sound", "think", "consonant_dh_sound",
            "this", "consonant_sh_sound", "nation", "station" });
    set('u',
        R"~(The letter "u" can have the&[long "u" sound]&as in&cute&and&music,&&|&)~"
        R"~(the&[short "u" sound]&as in&cup&and&bus,&&|&)~"
        R"~(or the&[long "oo" sound]&as in&rule.&)~",
        { "long_u_sound", "cute", "music", "short_u_sound", "cup", "bus", "long_oo_sound", "rule" });
    set('v', R"~(The letter "v" has the&["v" sound]&as in&van,&&seven,&and&five.&)~",
        { "consonant_v_sound", "van", "seven", "five" });
    set('w', R"~(The letter "w" has the&["w" sound]&as in&we,&&win,&&wet,&&away,&&swim,&&twin,&and&wind.&)~",
        { "consonant_w_sound", "we", "win", "wet", "away", "swim", "twin", "wind" });
    set('x',
        R"~(Most often the letter "x" says the&["k" sound]&+&["s" sound]&as in&box.&&|&)~"
        R"~(In some words it says the&["g" sound]&+&["z" sound]&as in&exam.&&|&)~"
        R"~(At the start of a word it has the&["z" sound]&as in&xylophone.&)~",
        { "consonant_k_sound", "consonant_s_sound", "box", "consonant_g_sound", "consonant_z_sound", "exam",
            "consonant_z_sound", "xylophone" });
    set('y',
        R"~(At the start of a word, the letter "y" has the&["y" sound]&as in&yes&and&yellow.&&|&)~"
        R"~(At the end of a short word, it has the&[long "i" sound]&as in&my,&&|&)~"
        R"~(at the end of a longer word, the&[long "e" sound]&as in&happy,&&|&)~"
        R"~(and in the middle of a word, often the&[short "i" sound]&as in&gym.&)~",
        { "consonant_y_sound", "yes", "yellow", "long_i_sound", "my", "long_e_sound", "happy",
            "short_i_sound", "gym" });
    set('z',
        R"~(The letter "z" has the&["z" sound]&as in&zoo&and&size.&&|&)~"
        R"~(In a few words it has the&["zh" sound]&as in&azure&and&seizure.&)~",
        { "consonant_z_sound", "zoo", "size", "consonant_zh_sound", "azure", "seizure" });
}

} // namespace sonorith
