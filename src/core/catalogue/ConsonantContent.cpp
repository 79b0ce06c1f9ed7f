// The consonant tips: how to make each sound, whether it is voiced, and the
// sound it pairs with.
#include "core/catalogue/Catalogue.h"

namespace sonorith {

// Fills one tip and one words row for each of the 24 names, in the same order as
// kConsonantSymbols. Each row holds either the paired consonant's sound key or nothing.
void FillConsonantContent(Catalogue& c)
{
    // Parameters are taken by value and moved through SetContent into the cell, so each literal is
    // built once.
    auto set = [&](const char* name, std::string text, WordsRow words) {
        // Every name given here is one or two lowercase letters, so ConsonantCell finds a cell.
        // "ch" goes to [2][7], "ng" to [13][6] and "zh" to [25][7].
        int first = 0, second = 0;
        ConsonantCell(name, first, second);
        // The tip and its row go into the same [first][second] cell. For "b", the row's only
        // entry, "consonant_p_sound", is the key that ConsonantIndexOfKey maps to index 10 ("p").
        SetContent(c.m_consonant_tips[std::size_t(first)][std::size_t(second)],
            c.m_consonant_words[std::size_t(first)][std::size_t(second)], std::move(text), std::move(words));
    };

    set("b",
        R"~(To make this sound, close your lips and press them firmly together; then open them to produce a&(voiced sound.)&&|&&[Ref: P sound]&)~",
        { "consonant_p_sound" });
    set("d",
        R"~(To make this sound, press the tip of your tongue against the ridge behind your upper teeth; )~"
        R"~(then let it go to produce a&(voiced sound.)&&|&&[Ref: T sound]&)~",
        { "consonant_t_sound" });
    set("f",
        R"~(To make this sound, rest your upper teeth lightly on your lower lip and blow air out between them. )~"
        R"~(It is a&(voiceless sound.)&&|&&[Ref: V sound]&)~",
        { "consonant_v_sound" });
    set("g",
        R"~(To make this sound, raise the back of your tongue against the soft back part of the roof of your mouth; )~"
        R"~(then let it go to produce a&(voiced sound)&&|&&[Ref: K sound]&)~",
        { "consonant_k_sound" });
    set("h",
        R"~(To make this sound, open your mouth a little and breathe out gently from your throat, )~"
        R"~(without using your tongue or lips. It is a&(voiceless sound.)&)~",
        {});
    set("j",
        R"~(To make this sound, press the front of your tongue against the roof of your mouth behind your upper teeth, )~"
        R"~(round your lips a little, and then release it with a short burst while your voice hums. )~"
        R"~(It is a&(voiced sound.)&)~",
        {});
    set("k",
        R"~(To make this sound, raise the back of your tongue against the soft back part of the roof of your mouth; )~"
        R"~(then let it go with a puff of air to produce a&(voiceless sound)&&|&&[Ref: G sound]&)~",
        { "consonant_g_sound" });
    set("l",
        R"~(To make this sound, touch the ridge behind your upper teeth with the tip of your tongue )~"
        R"~(and let the air flow out around the sides of your tongue. It is a&(voiced sound.)&)~",
        {});
    set("m",
        R"~(To make this sound, close your lips and let the air flow out through your nose. It is a&(voiced sound.)&)~",
        {});
    set("n",
        R"~(To make this sound, touch the ridge behind your upper teeth with the tip of your tongue )~"
        R"~(and let the air flow out through your nose. It is a&(voiced sound)&)~",
        {});
    set("p",
        R"~(To make this sound, close your lips and press them firmly together; )~"
        R"~(then open them with a puff of air to produce a&(voiceless sound.)&&|&&[Ref: B sound]&)~",
        { "consonant_b_sound" });
    set("r",
        R"~(To make this sound, round your lips a little and curl the tip of your tongue back )~"
        R"~(without touching the roof of your mouth. It is a&(voiced sound.)&&|&)~"
        R"~(Note: Keep the tip of your tongue from touching anything, or the sound becomes an "l" or a "d".)~",
        {});
    set("s",
        R"~(To make this sound, bring the tip of your tongue close to the ridge behind your upper teeth )~"
        R"~(and push the air out through the narrow gap. It is a&(voiceless sound.)&&|&&[Ref: Z sound]&)~",
        { "consonant_z_sound" });
    set("t",
        R"~(To make this sound, press the tip of your tongue against the ridge behind your upper teeth; )~"
        R"~(then let it go with a puff of air to produce a&(voiceless sound.)& )~"
        R"~(Between two vowels, when the second is not stressed, as in "water" and "city", American English )~"
        R"~(says it as a quick tap of the tongue, close to a short "d".&|&&[Ref: D sound]&)~",
        { "consonant_d_sound" });
    set("v",
        R"~(To make this sound, rest your upper teeth lightly on your lower lip and let the air flow out )~"
        R"~(while your voice hums. It is a&(voiced sound.)&&|&&[Ref: F sound]&)~",
        { "consonant_f_sound" });
    set("w",
        R"~(To make this sound, round your lips tightly as for "oo", then open them quickly into the next vowel. )~"
        R"~(It is a&(voiced sound.)&)~",
        {});
    set("y",
        R"~(To make this sound, raise the middle of your tongue close to the roof of your mouth, )~"
        R"~(then glide quickly into the next vowel. It is a&(voiced sound.)&)~",
        {});
    set("z",
        R"~(To make this sound, bring the tip of your tongue close to the ridge behind your upper teeth )~"
        R"~(and let the air buzz through the narrow gap. It is a&(voiced sound.)&&|&&[Ref: S sound]&)~",
        { "consonant_s_sound" });
    set("ch",
        R"~(To make this sound, press the front of your tongue against the roof of your mouth behind your upper teeth, )~"
        R"~(round your lips a little, and then release the air with a short burst. )~"
        R"~(It is a&(voiceless sound.)&)~",
        {});
    set("th",
        R"~(To make this sound, put the tip of your tongue lightly between your teeth )~"
        R"~(and blow air out over it. It is a&(voiceless sound)&&|&&[Ref: DH sound]&)~",
        { "consonant_dh_sound" });
    set("dh",
        R"~(To make this sound, put the tip of your tongue lightly between your teeth )~"
        R"~(and let the air flow out over it while your voice hums. It is a&(voiced sound.)&&|&&[Ref: TH sound]&)~",
        { "consonant_th_sound" });
    set("ng",
        R"~(To make this sound, raise the back of your tongue against the soft back part of the roof of your mouth )~"
        R"~(and let the air flow out through your nose. It is a&(nasal sound.)&&|&)~"
        R"~(Note: This sound never begins an English word; do not add a "g" after it in words like "sing".)~",
        {});
    set("sh",
        R"~(To make this sound, round your lips and push them forward, raise your tongue close to the roof )~"
        R"~(of your mouth, and push the air out. It is a&(voiceless sound.)&&|&&[Ref: ZH sound]&)~",
        { "consonant_zh_sound" });
    set("zh",
        R"~(To make this sound, round your lips and push them forward, raise your tongue close to the roof )~"
        R"~(of your mouth, and let the air flow out while your voice hums. It is a&(voiced sound.)&&|&&[Ref: SH sound]&)~",
        { "consonant_sh_sound" });
}

} // namespace sonorith
