#pragma once

#include <map>
#include <string>
#include <vector>

namespace sonorith {

// The recording timer counts tenths of seconds. Its text: "00:ss.t" under a
// minute, "mm:ss.t" from one minute on (minutes below 10 with a leading 0).
std::string RecordTimerText(int ticks);
// The progress bar's percentage of the maximum recording time; 0 without a
// maximum (or a maximum below one second).
int RecordProgressPosition(int ticks, int maxSeconds, bool limited);
// True when the recording has reached its maximum and must stop.
bool RecordTimeIsUp(int ticks, int maxSeconds, bool limited);

// Where a finished recording goes.
struct RecordTargetInput {
    std::string programFolder;
    std::string userName;
    std::string currentWord;
    bool saveAsWord = false;
    bool saveToFile = false;
    // The file chosen in the save dialog; empty when it was cancelled.
    std::string dialogFile;
};
struct RecordTarget {
    std::string path; // the file the recording is saved to
    bool asWord = false; // saved as the current word's recording
};
// The recording is always saved to "Sounds/TempSound.wav"; as the word's
// recording or to the chosen file instead when asked for. A word that cannot
// be a file name, or no user, keeps the temporary file.
RecordTarget ChooseRecordTarget(const RecordTargetInput& in);
// The learner's recording of a word: "<program folder>/<user>/<word>.wav";
// empty when the word or the user cannot be a file name.
std::string WordRecordingPath(
    const std::string& programFolder, const std::string& userName, const std::string& word);

// The picture sources of a word ("Tavrelweb.inf"): "name=template" lines; a
// line starting with "*" maps its name without being offered. The first
// source is always "None".
struct PictureSources {
    std::vector<std::string> shown; // names offered, in file order (repeats kept)
    std::map<std::string, std::string> templates;
};
inline constexpr const char* kNonePictureTemplate = "snr/index.php?word=%word%;0;false;true;true";
// Lines longer than 255 bytes keep their first 255 bytes.
PictureSources ParsePictureSources(const std::vector<std::string>& lines);
// The template with its first "%word%" replaced by the word.
std::string FillPictureTemplate(const std::string& templ, const std::string& word);

} // namespace sonorith
