/*
 * Builds what a quick-menu button shows from its list's word count and current format text. A
 * count of exactly "0" gives a disabled face captioned "Quick Menu". Any other count gives an
 * enabled face: the format is cut at ".wav" and read one character at a time, marks switch the
 * colour role, and other characters join runs of equal role. Letters joins the runs' text back
 * together.
 */
#include "core/app/QuickMenuFace.h"

namespace sonorith {

std::string QuickMenuFace::Letters() const
{
    std::string letters;
    for (const ButtonLetterRun& run : runs)
        letters += run.text;
    return letters;
}

namespace {

void Append(std::vector<ButtonLetterRun>& runs, char c, ButtonLetterRole role)
{
    // A new run starts only when the role changes, so "b[ea]t" gives three runs: "b" as Letters,
    // "ea" as Pattern and "t" as Letters.
    if (runs.empty() || runs.back().role != role)
        runs.push_back({ std::string(), role });
    runs.back().text.push_back(c);
}

} // namespace

QuickMenuFace MakeQuickMenuFace(const std::string& format, const std::string& count)
{
    QuickMenuFace face;
    if (count == "0") {
        face.caption = "Quick Menu";
        return face;
    }
    face.enabled = true;
    face.count = count;
    // The letters are drawn over the button: its caption stays empty so the
    // two never overlap.
    std::string f = format.empty() ? std::string("All Words") : format;
    // The first ".wav" ends the drawn text: "b[ea]t.wav" becomes "b[ea]t".
    const std::size_t wav = f.find(".wav");
    if (wav != std::string::npos)
        f.resize(wav);

    ButtonLetterRole current = ButtonLetterRole::Letters;
    for (char c : f) {
        switch (c) {
        case '[':
            current = ButtonLetterRole::Pattern;
            break;
        case '{':
            current = ButtonLetterRole::Silent;
            break;
        case '(':
            current = ButtonLetterRole::Except;
            break;
        case '$':
            current = ButtonLetterRole::Hint;
            break;
        case ']':
        case ')':
        case '}':
        case '%':
            current = ButtonLetterRole::Letters;
            break;
        // A "*" takes the letters' colour but leaves the current role as it is, so "[a*b]" gives
        // "a" Pattern, "*" Letters, "b" Pattern.
        case '*':
            Append(face.runs, c, ButtonLetterRole::Letters);
            break;
        default:
            Append(face.runs, c, current);
            break;
        }
    }
    return face;
}

} // namespace sonorith
