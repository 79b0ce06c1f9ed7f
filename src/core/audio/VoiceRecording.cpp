/*
 * Turns the recording timer's ticks (tenths of a second) into its text, its progress percentage
 * and its stop test, and picks the file a finished recording is saved to. It also reads the
 * picture source list into offered names and templates, and fills a template with a word.
 */
#include "core/audio/VoiceRecording.h"

#include "core/platform/Paths.h"

namespace sonorith {

namespace {

std::string TwoDigits(int n)
{
    return (n < 10 ? "0" : "") + std::to_string(n);
}

} // namespace

std::string RecordTimerText(int ticks)
{
    // Negative ticks are shown as "00:00.0".
    if (ticks < 0)
        ticks = 0;
    // Example: 754 ticks give 1 minute, (754 - 600) / 10 = 15 seconds and 754 % 10 = 4 tenths, so
    // the text is "01:15.4".
    const int minutes = ticks / 600;
    const int seconds = (ticks - 600 * minutes) / 10;
    const int tenths = ticks % 10;
    return (minutes > 0 ? TwoDigits(minutes) : std::string("00")) + ":" + TwoDigits(seconds) + "."
        + std::to_string(tenths);
}

int RecordProgressPosition(int ticks, int maxSeconds, bool limited)
{
    if (!limited || maxSeconds <= 0)
        return 0;
    // Ticks are tenths, so ticks * 10 / maxSeconds is the percentage: 150 ticks against a
    // 30-second maximum give 1500 / 30 = 50. The product is taken in 64 bits.
    return int(std::int64_t(ticks) * 10 / maxSeconds);
}

bool RecordTimeIsUp(int ticks, int maxSeconds, bool limited)
{
    return limited && std::int64_t(ticks) >= std::int64_t(10) * maxSeconds;
}

std::string WordRecordingPath(
    const std::string& programFolder, const std::string& userName, const std::string& word)
{
    // The word is checked together with its ".wav", so the name tested is the very name joined
    // into the path.
    if (word.empty() || !IsSafePathComponent(userName) || !IsSafePathComponent(word + ".wav"))
        return {};
    return JoinPath(JoinPath(programFolder, userName), word + ".wav");
}

RecordTarget ChooseRecordTarget(const RecordTargetInput& in)
{
    // The temporary file is the default. Saving as the word is checked before the save dialog, and
    // a cancelled dialog (empty file) keeps the default.
    RecordTarget target { JoinPath(in.programFolder, "Sounds/TempSound.wav"), false };
    if (in.saveAsWord) {
        const std::string word = WordRecordingPath(in.programFolder, in.userName, in.currentWord);
        if (!word.empty())
            target = { word, true };
    } else if (in.saveToFile && !in.dialogFile.empty()) {
        target.path = in.dialogFile;
    }
    return target;
}

PictureSources ParsePictureSources(const std::vector<std::string>& lines)
{
    PictureSources sources;
    sources.shown.push_back("None");
    sources.templates["None"] = kNonePictureTemplate;
    // Each line is taken by value so that it can be cut and edited without changing the caller's
    // lines.
    for (std::string line : lines) {
        if (line.size() > 255)
            line.resize(255);
        const std::size_t eq = line.find('=');
        if (eq == std::string::npos)
            continue;
        std::string name = line.substr(0, eq);
        // A line starting with "=" gives an empty name that is offered. A line starting with "*="
        // gives an empty name that is hidden.
        const bool hidden = !name.empty() && name[0] == '*';
        if (hidden)
            name.erase(0, 1);
        if (!hidden)
            sources.shown.push_back(name);
        // A repeated name, "None" included, overwrites the earlier template, while `shown` keeps
        // every occurrence.
        sources.templates[name] = line.substr(eq + 1);
    }
    return sources;
}

std::string FillPictureTemplate(const std::string& templ, const std::string& word)
{
    std::string out = templ;
    // Only the first "%word%" is replaced. A template without one comes back unchanged.
    const std::size_t at = out.find("%word%");
    if (at != std::string::npos)
        out.replace(at, 6, word);
    return out;
}

} // namespace sonorith
