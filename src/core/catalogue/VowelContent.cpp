// The vowel tips, in chart order: the sound, practice words, how to make it.
#include "core/catalogue/Catalogue.h"

namespace sonorith {

void FillVowelContent(Catalogue& c)
{
    int next = 0;
    auto set = [&](std::string text, WordsRow words) {
        const auto i = std::size_t(next++);
        SetContent(c.m_vowel_tips[i], c.m_vowel_words[i], std::move(text), std::move(words));
    };

    // 0 long a
    set(R"~(This vowel is known as the&[long "a" sound]&and it has the same sound as the&[alphabet letter name "A".]&&|&)~"
        R"~(Try to practice simple words such as:&late,&&eight,&and&hate.&&|&)~"
        R"~(Remember that your mouth is only half open for this sound, and it closes a little as your tongue glides up toward a short "i".)~",
        { "long_a_sound", "alpha_a_sound", "late", "eight", "hate" });
    // 1 short a
    set(R"~(This vowel is known as the&[short "a" sound]&as in "cat".&|&)~"
        R"~(Try to practice simple words such as:&bat,&&hat,&and&map.&&|&)~"
        R"~(Open your mouth wide and keep your tongue low and to the front.)~",
        { "short_a_sound", "bat", "hat", "map" });
    // 2 ar
    set(R"~(This sound combines the&[short "o" sound]&with the&["r" sound.]&&|&)~"
        R"~(Try to practice simple words such as:&car&and&star.&&|&)~"
        R"~(Start with your mouth open as for the&[short "o" sound,]&then lift the tip of your tongue back for the "r".)~",
        { "short_o_sound", "consonant_r_sound", "car", "star", "short_o_sound" });
    // 3 long e
    set(R"~(This vowel is known as the&[long "e" sound]&and it has the same sound as the&[alphabet letter name "E".]&&|&)~"
        R"~(Try to practice simple words such as:&see,&&meet,&and&tree.&&|&)~"
        R"~(Spread your lips as in a smile and keep your tongue high and tense for the&[long "e" sound;]&)~"
        R"~(a short "i" is lower and more relaxed, not just shorter. )~"
        R"~(Hear the difference in&leave&and&live(v).&)~",
        { "long_e_sound", "alpha_e_sound", "see", "meet", "tree", "long_e_sound", "leave", "live+v" });
    // 4 short e
    set(R"~(This vowel is known as the&[short "e" sound]&as in "bed".&|&)~"
        R"~(Try to practice simple words such as:&pen,&&ten,&and&red.&&|&)~"
        R"~(Open your mouth a little and keep your tongue toward the front, halfway between high and low.)~",
        { "short_e_sound", "pen", "ten", "red" });
    // 5 er (as in "air")
    set(R"~(This sound, as in "air", combines the&[short "e" sound]&with the&["r" sound.]&&|&)~"
        R"~(Say the&[short "e" sound]&and glide into the&["r" sound]&without a break.&|&)~"
        R"~(Then practice simple words such as:&hair,&&care,&and&where.&)~",
        { "short_e_sound", "consonant_r_sound", "short_e_sound", "consonant_r_sound", "hair", "care",
            "where" });
    // 6 long i
    set(R"~(This vowel is known as the&[long "i" sound]&and it has the same sound as the&[alphabet letter name "I".]&&|&)~"
        R"~(Try to practice simple words such as:&time,&&five,&and&nice.&&|&)~"
        R"~(Start with your mouth open and slide toward a smile.)~",
        { "long_i_sound", "alpha_i_sound", "time", "five", "nice" });
    // 7 short i
    set(R"~(This vowel is known as the&[short "i" sound]&as in "sit".&|&)~"
        R"~(Try to practice simple words such as:&big,&&fish,&and&milk.&&|&)~"
        R"~(Relax your lips and keep the sound short.)~",
        { "short_i_sound", "big", "fish", "milk" });
    // 8 ir (as in "ear")
    set(R"~(This sound, as in "ear", combines the&[short "i" sound]&with the&["r" sound.]&&|&)~"
        R"~(Say the&[short "i" sound]&and glide into the&["r" sound]&without a break.&|&)~"
        R"~(Then practice simple words such as:&near,&&here,&and&beer.&)~",
        { "short_i_sound", "consonant_r_sound", "short_i_sound", "consonant_r_sound", "near", "here",
            "beer" });
    // 9 long o
    set(R"~(This vowel is known as the&[long "o" sound]&and it has the same sound as the&[alphabet letter name "O".]&&|&)~"
        R"~(Try to practice simple words such as:&go,&&home,&and&boat.&&|&)~"
        R"~(Round your lips and let them close a little as the sound ends.)~",
        { "long_o_sound", "alpha_o_sound", "go", "home", "boat" });
    // 10 short o
    set(R"~(This vowel is known as the&[short "o" sound]&as in "hot".&|&)~"
        R"~(Try to practice simple words such as:&box,&&stop,&and&doll.&&|&)~"
        R"~(Open your mouth wide and keep your tongue low and toward the back. With an "r" after it, it becomes the&["ar" sound.]&)~",
        { "short_o_sound", "box", "stop", "doll", "ar_sound" });
    // 11 or
    set(R"~(To make this sound, round your lips, open your mouth and pull your tongue back, )~"
        R"~(then lift its tip for the "r".&|&)~"
        R"~(Try to practice simple words such as:&for,&&door,&and&horse.&)~",
        { "for", "door", "horse" });
    // 12 long u
    set(R"~(This vowel is known as the&[long "u" sound]&and it has the same sound as the&[alphabet letter name "U".]&&|&)~"
        R"~(Try to practice simple words such as:&use,&&cute,&and&music.&&|&)~"
        R"~(This sound starts with the&["y" sound]&and ends with the&[long "oo" sound.]&)~",
        { "long_u_sound", "alpha_u_sound", "use", "cute", "music", "consonant_y_sound", "long_oo_sound" });
    // 13 short u
    set(R"~(This vowel is known as the&[short "u" sound]&as in "cup".&|&)~"
        R"~(Try to practice simple words such as:&bus,&&sun,&and&love.&&|&)~"
        R"~(Relax your mouth, open it a little and keep the sound short.)~",
        { "short_u_sound", "bus", "sun", "love" });
    // 14 ur
    set(R"~(This sound combines the&[schwa sound]&with the&["r" sound.]&&|&)~"
        R"~(Say the&[schwa sound]&and curl your tongue back for the&["r" sound]&at the same time.&|&)~"
        R"~(Then practice simple words such as:&bird,&&word,&and&turn.&)~",
        { "schwa_sound", "consonant_r_sound", "schwa_sound", "consonant_r_sound", "bird", "word", "turn" });
    // 15 long oo
    set(R"~(This vowel is known as the&[long "oo" sound]&as in "moon".&|&)~"
        R"~(Try to practice simple words such as:&food,&&blue,&and&school.&&|&)~"
        R"~(Round your lips tightly and push them forward.)~",
        { "long_oo_sound", "food", "blue", "school" });
    // 16 short oo
    set(R"~(This vowel is known as the&[short "oo" sound]&as in "book".&|&)~"
        R"~(Try to practice simple words such as:&good,&&put,&and&foot.&&|&)~"
        R"~(Round your lips loosely and keep the sound short.)~",
        { "short_oo_sound", "good", "put", "foot" });
    // 17 oor
    set(R"~(This sound combines the&[short "oo" sound]&with the&["r" sound.]&&|&)~"
        R"~(Try to practice simple words such as:&tour&and&poor.&)~",
        { "short_oo_sound", "consonant_r_sound", "tour", "poor" });
    // 18 ow
    // American English starts it lower and more to the front than the short o, near the short a.
    set(R"~(This sound starts with your mouth wide open, between the&[short "o" sound]&and the short "a", )~"
        R"~(and glides to the&[short "oo" sound.]&&|&)~"
        R"~(Try to practice simple words such as:&cow,&&house,&and&town.&)~",
        { "short_o_sound", "short_oo_sound", "cow", "house", "town" });
    // 19 oy
    set(R"~(This sound starts like the&["or" sound]&without the "r" and glides to the&[short "i" sound.]&&|&)~"
        R"~(Try to practice simple words such as:&boy,&&toy,&and&coin.&)~",
        { "or_sound", "short_i_sound", "boy", "toy", "coin" });
    // 20 schwa
    set(R"~(To make this sound, relax your mouth and tongue completely and say a short, soft "uh". )~"
        R"~(It is the most common vowel sound in English and is heard only in syllables that are not stressed.&|&)~"
        R"~(If you keep practicing the words&about&and&sofa&you will hear it clearly.&|&)~"
        R"~(With an "r" after it, it sounds close to the&["ur" sound,]&)~"
        R"~(but the&[schwa sound]&itself is always short and weak.)~",
        { "about", "sofa", "ur_sound", "schwa_sound" });
}

} // namespace sonorith
