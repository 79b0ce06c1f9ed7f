/*
 * Produces the feedback sentence and the sound advice of the result list. GetFeedbackMessage
 * grades a correct count against the target. BuildSoundAdviceHtml normalises both APA
 * transcriptions with NormalizeApa so each sound is one character, then looks each of the word's
 * characters up in kAdviceTable through FindAdviceSound to link its mouth video. IsAdviceSoundKey
 * checks keys against the same table, and AnchorArgument extracts the text after a link's first
 * "/".
 */
#include "core/progress/SoundAdvice.h"

#include "core/catalogue/Transcript.h"

#include <algorithm>
#include <array>

namespace sonorith {

std::string GetFeedbackMessage(int count, int target, bool recognitionActive)
{
    // With target 10 the half is 5: count 0 gives the unused sentence, 1 to 4 "Good job", 5 to 9
    // "Great job" and 10 or more "Excellent". With target 1 the half is 0, so any count from 1 up
    // is complete.
    target = std::max(target, 1);
    const int half = target / 2;
    const char* const speak = " Please speak the word to check your pronunciation.";
    const char* const enable
        = " Please click <a href=\"enable_recognition\">here</a> to enable our speech recognition solution.";
    // Only the unfinished sentences carry this tail; the completed one never does.
    const char* const tail = recognitionActive ? speak : enable;
    if (count <= 0)
        return std::string("You have not used our speech recognition to check your pronunciation.") + tail;
    if (count < half)
        return std::string("Good job, but you need to keep working on this word.") + tail;
    if (count < target)
        return std::string("Great job, please keep working on this word.") + tail;
    return "Excellent job, you have completed this word.";
}

std::string NormalizeApa(std::string codes)
{
    // Each pair is a separate left-to-right pass over the previous pass's output, so order
    // matters: the marks ` and " go first, the pairs then fold into single symbols, and "+" goes
    // last.
    static const std::array<std::pair<std::string_view, std::string_view>, 15> replacements { {
        { "`", "" },
        { "\"", "" },
        { "/|", "/" },
        { "6|", "6" },
        { "y5", "2" },
        { "U|", "U" },
        { "ou", "u" },
        { "oi", "i" },
        { "ch", "C" },
        { "th", "T" },
        { "dh", "D" },
        { "ng", "N" },
        { "sh", "S" },
        { "zh", "Z" },
        // A syllable break says no sound; it goes last, after it kept its
        // two letters from being folded into one sound ("hous+h8ld").
        { "+", "" },
    } };
    for (const auto& [from, to] : replacements) {
        std::string out;
        out.reserve(codes.size());
        for (std::size_t i = 0; i < codes.size();) {
            // Matches do not overlap and are taken from the left, so "chh" becomes "Ch"; near the
            // end a shorter remainder just fails to compare equal.
            if (codes.compare(i, from.size(), from) == 0) {
                out += to;
                i += from.size();
            } else {
                out += codes[i++];
            }
        }
        codes = std::move(out);
    }
    return codes;
}

namespace {

// Each row holds the normalised symbol, the video key, then the APA and IPA display codes; the
// symbols are the one-character results of NormalizeApa, such as 'C' for "ch".
const AdviceSound kAdviceTable[] = {
    { '/', "er_sound", "/r", "eE" },
    { '6', "ir_sound", "6r", "IE" },
    { '2', "long_u_sound", "y5", "ju:" },
    { 'U', "ur_sound", "Ur", "Y:" },
    { 'u', "ow_sound", "ou", "aJ" },
    { 'i', "oy_sound", "oi", "CI" },
    { 'C', "Consonant_ch_sound", "ch", "tF" },
    { 'S', "Consonant_sh_sound", "sh", "F" },
    { 'T', "Consonant_th_sound", "th", "W" },
    { 'D', "Consonant_dh_sound", "dh", "T" },
    { 'N', "Consonant_ng_sound", "ng", "N" },
    { 'Z', "Consonant_zh_sound", "zh", "V" },
    { '(', "long_a_sound", "(", "eI" },
    { ')', "short_a_sound", ")", "A" },
    { '-', "long_e_sound", "-", "i:" },
    { ',', "ar_sound", ",", "B:" },
    { '.', "short_e_sound", ".", "e" },
    { '1', "long_i_sound", "1", "aI" },
    { '4', "short_i_sound", "4", "I" },
    { '8', "long_o_sound", "8", "EJ" },
    { 'G', "short_o_sound", "G", "B" },
    { '9', "or_sound", "9", "C:" },
    { '7', "short_u_sound", "7", "Q" },
    { '5', "long_oo_sound", "5", "u" },
    { 'J', "short_oo_sound", "J", "J" },
    { 'E', "schwa_sound", "E", "E" },
    { 'b', "Consonant_b_sound", "b", "b" },
    { 'd', "Consonant_d_sound", "d", "d" },
    { 'f', "Consonant_f_sound", "f", "f" },
    { 'g', "Consonant_g_sound", "g", "g" },
    { 'h', "Consonant_h_sound", "h", "h" },
    { 'j', "Consonant_j_sound", "j", "dV" },
    { 'k', "Consonant_k_sound", "k", "k" },
    { 'l', "Consonant_l_sound", "l", "l" },
    { 'm', "Consonant_m_sound", "m", "m" },
    { 'n', "Consonant_n_sound", "n", "n" },
    { 'p', "Consonant_p_sound", "p", "p" },
    { 'r', "Consonant_r_sound", "r", "r" },
    { 's', "Consonant_s_sound", "s", "s" },
    { 't', "Consonant_t_sound", "t", "t" },
    { 'v', "Consonant_v_sound", "v", "v" },
    { 'w', "Consonant_w_sound", "w", "w" },
    { 'y', "Consonant_y_sound", "y", "y" },
    { 'z', "Consonant_z_sound", "z", "z" },
};

} // namespace

const AdviceSound* FindAdviceSound(char symbol)
{
    // Linear scan returning the first row whose symbol matches.
    for (const AdviceSound& row : kAdviceTable) {
        if (row.symbol == symbol)
            return &row;
    }
    return nullptr;
}

bool IsAdviceSoundKey(const std::string& key)
{
    return std::any_of(std::begin(kAdviceTable), std::end(kAdviceTable),
        [&](const AdviceSound& row) { return key == row.key; });
}

QString BuildSoundAdviceHtml(const std::string& word, const std::string& said, const TranscriptionMap& shown,
    PhoneticAlphabet alphabet, const TranscriptionMap& apa)
{
    QString html
        = WordToHtml(word, shown, alphabet) + QStringLiteral(" vs. ") + WordToHtml(said, shown, alphabet);
    // A text missing from the APA map gives an empty normalised string: a missing said text leaves
    // every table sound of the word advised, and a missing word gives no links.
    const auto a = apa.find(word);
    const auto b = apa.find(said);
    const std::string mine = a == apa.end() ? std::string() : NormalizeApa(a->second);
    const std::string theirs = b == apa.end() ? std::string() : NormalizeApa(b->second);
    html += QStringLiteral(" Please use our video to help you improve the following sounds: ");
    // Goes through the word character by character, repeats included; a word normalised as "k)t"
    // against "k)p" links only 't'.
    for (const char s : mine) {
        if (theirs.find(s) != std::string::npos)
            continue;
        if (const AdviceSound* row = FindAdviceSound(s)) {
            // The shown texts are the phonetic font's codes: the learner sees
            // them as the symbols the rest of the program shows.
            const std::string codes = alphabet == PhoneticAlphabet::Apa ? row->apa : row->ipa;
            html += QStringLiteral(
                "<a href=\"play_sound_video/%1/\"><font face=\"IPA 2\" style=\"font-size:10pt\" "
                "color=\"#ff0000\">%2</font></a>")
                        .arg(QLatin1String(row->key), QString::fromStdString(CodesToHtml(codes, alphabet)));
        }
        // A ", " follows every character absent from the said text, whether or not a link was
        // written before it.
        html += QStringLiteral(", ");
    }
    return html;
}

std::string AnchorArgument(const std::string& anchor)
{
    const std::size_t first = anchor.find('/');
    if (first == std::string::npos)
        return {};
    const std::size_t next = anchor.find('/', first + 1);
    // "play_sound_video/er_sound/" gives "er_sound", "play_word/cat" gives "cat" and "pause" gives
    // an empty text.
    return anchor.substr(first + 1, next == std::string::npos ? std::string::npos : next - first - 1);
}

} // namespace sonorith
