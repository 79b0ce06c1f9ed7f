#include "SoundCatalogue.h"

#include <algorithm>

namespace sonorith {

const std::vector<SoundInfo>& SoundCatalogue::Vowels()
{
    static const std::vector<SoundInfo> vowels = {
        { "long_a_sound", "eI", "(", "eɪ", "ā" },
        { "short_a_sound", "A", ")", "æ", "ă" },
        { "ar_sound", "B:", ",", "ɑːr", "är" },
        { "long_e_sound", "i:", "-", "iː", "ē" },
        { "short_e_sound", "e", ".", "e", "ĕ" },
        { "er_sound", "eE", "/|", "eər", "âr" },
        { "long_i_sound", "aI", "1", "aɪ", "ī" },
        { "short_i_sound", "I", "4", "ɪ", "ĭ" },
        { "ir_sound", "IE", "6|", "ɪər", "îr" },
        { "long_o_sound", "EJ", "8", "əʊ", "ō" },
        { "short_o_sound", "B", "G", "ɒ", "ŏ" },
        { "or_sound", "C:", "9", "ɔː", "ô" },
        { "long_u_sound", "ju:", "y5", "juː", "yo͞o" },
        { "short_u_sound", "Q", "7", "ʌ", "ŭ" },
        { "ur_sound", "Y:", "U|", "ɜːr", "ûr" },
        { "long_oo_sound", "u", "5", "uː", "o͞o" },
        { "short_oo_sound", "J", "J", "ʊ", "o͝o" },
        { "oor_sound", "Jr", "?@|", "ʊr", "o͝or" },
        { "ow_sound", "aJ", "ou", "aʊ", "ou" },
        { "oy_sound", "CI", "oi", "ɔɪ", "oi" },
        { "schwa_sound", "E", "E", "ə", "ə" },
    };
    return vowels;
}

const std::vector<SoundInfo>& SoundCatalogue::Consonants()
{
    static const std::vector<SoundInfo> consonants = {
        { "consonant_b_sound", "b", "b", "b", "b" },
        { "consonant_d_sound", "d", "d", "d", "d" },
        { "consonant_f_sound", "f", "f", "f", "f" },
        { "consonant_g_sound", "g", "g", "ɡ", "g" },
        { "consonant_h_sound", "h", "h", "h", "h" },
        { "consonant_j_sound", "dV", "j", "dʒ", "j" },
        { "consonant_k_sound", "k", "k", "k", "k" },
        { "consonant_l_sound", "l", "l", "l", "l" },
        { "consonant_m_sound", "m", "m", "m", "m" },
        { "consonant_n_sound", "n", "n", "n", "n" },
        { "consonant_p_sound", "p", "p", "p", "p" },
        { "consonant_r_sound", "r", "r", "r", "r" },
        { "consonant_s_sound", "s", "s", "s", "s" },
        { "consonant_t_sound", "t", "t", "t", "t" },
        { "consonant_v_sound", "v", "v", "v", "v" },
        { "consonant_w_sound", "w", "w", "w", "w" },
        { "consonant_y_sound", "y", "y", "j", "y" },
        { "consonant_z_sound", "z", "z", "z", "z" },
        { "consonant_ch_sound", "tF", "ch", "tʃ", "ch" },
        { "consonant_th_sound", "W", "th", "θ", "th" },
        { "consonant_dh_sound", "T", "dh", "ð", "dh" },
        { "consonant_ng_sound", "N", "ng", "ŋ", "ng" },
        { "consonant_sh_sound", "F", "sh", "ʃ", "sh" },
        { "consonant_zh_sound", "V", "zh", "ʒ", "zh" },
    };
    return consonants;
}

std::string SoundCatalogue::ConsonantName(const std::string& key)
{
    const std::string head = "consonant_", tail = "_sound";
    if (key.size() <= head.size() + tail.size())
        return {};
    return key.substr(head.size(), key.size() - head.size() - tail.size());
}

const std::vector<std::string>& SoundCatalogue::Exercises()
{
    static const std::vector<std::string> exercises = { "Defaults", "MouthExercise", "Teacher" };
    return exercises;
}

std::string SoundCatalogue::VowelIndexFile(const std::string& key)
{
    return "Vowels/" + key + ".idx";
}

std::string SoundCatalogue::ConsonantIndexFile(const std::string& key)
{
    // The program asks for "Consonant_" followed by the panel's key part.
    return "Consonants/Consonant_" + ConsonantName(key) + "_sound.idx";
}

namespace {

std::string Upper(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::toupper(c)); });
    return text;
}

std::vector<RuleList> MakeLists(const std::string& folder, const std::string& prefix, const std::string& suffix,
    std::initializer_list<const char*> letters)
{
    std::vector<RuleList> lists;
    for (const char* l : letters)
        lists.push_back({ folder, prefix + Upper(l) + suffix, l });
    return lists;
}

} // namespace

const std::vector<RuleList>& SoundCatalogue::SilentLists()
{
    static const std::vector<RuleList> lists = MakeLists("Silents", "Silent", ".idx",
        { "b", "c", "d", "e", "k", "g", "gh", "h", "l", "p", "n", "s", "t", "u", "ue", "w" });
    return lists;
}

const std::vector<RuleList>& SoundCatalogue::DoubleLists()
{
    static const std::vector<RuleList> lists = MakeLists("Doubles", "Double", ".idx",
        { "b", "c", "d", "f", "g", "l", "m", "n", "p", "s", "r", "t", "v", "z" });
    return lists;
}

const std::vector<RuleList>& SoundCatalogue::TwoVowelLists()
{
    static const std::vector<RuleList> lists = MakeLists("TwoVowels", "", "_sound.idx",
        { "ai", "au", "ea", "ee", "ei", "eo", "eu", "ia", "ie", "oa", "oe", "oi", "oo", "ou", "ua", "ue", "ui", "uo" });
    return lists;
}

const std::vector<RuleList>& SoundCatalogue::EndingLists()
{
    // "En" is what the program makes of the general "Ending with -S" item.
    static const std::vector<RuleList> lists = {
        { "Ends", "End_T.idx", "t" },
        { "Ends", "End_D.idx", "d" },
        { "Ends", "End_ID.idx", "id" },
        { "Ends", "End_En.idx", "en" },
        { "Ends", "End_S.idx", "s" },
        { "Ends", "End_Z.idx", "z" },
    };
    return lists;
}

std::vector<std::string> SoundCatalogue::AllIndexFiles()
{
    std::vector<std::string> files;
    for (const auto& v : Vowels())
        files.push_back(VowelIndexFile(v.key));
    for (const auto& c : Consonants())
        files.push_back(ConsonantIndexFile(c.key));
    for (const auto* lists : { &SilentLists(), &DoubleLists(), &TwoVowelLists(), &EndingLists() })
        for (const auto& l : *lists)
            files.push_back(l.folder + "/" + l.file);
    return files;
}

std::vector<std::string> SoundCatalogue::ModelSoundKeys()
{
    std::vector<std::string> keys;
    for (const auto& v : Vowels())
        keys.push_back(v.key);
    for (const auto& c : Consonants())
        keys.push_back(c.key);
    for (char c = 'a'; c <= 'z'; ++c)
        keys.push_back(std::string("alpha_") + c + "_sound");
    return keys;
}

const std::string& SoundCatalogue::PrimaryStress()
{
    static const std::string mark = "\"";
    return mark;
}

const std::string& SoundCatalogue::SecondaryStress()
{
    static const std::string mark = "`";
    return mark;
}

namespace {

std::vector<std::string> CodesOf(bool apa)
{
    std::vector<std::string> codes;
    for (const auto* table : { &SoundCatalogue::Vowels(), &SoundCatalogue::Consonants() })
        for (const auto& s : *table)
            codes.push_back(apa ? s.apa : s.ipa);
    codes.push_back(SoundCatalogue::PrimaryStress());
    codes.push_back(SoundCatalogue::SecondaryStress());
    // Longest first, so that "ju:" is taken before "u" and "B:" before "B".
    std::stable_sort(codes.begin(), codes.end(), [](const auto& a, const auto& b) { return a.size() > b.size(); });
    return codes;
}

} // namespace

const std::vector<std::string>& SoundCatalogue::KnownCodes(bool apa)
{
    static const std::vector<std::string> ipa = CodesOf(false);
    static const std::vector<std::string> apaCodes = CodesOf(true);
    return apa ? apaCodes : ipa;
}

} // namespace sonorith
