#pragma once

#include "Loudness.h"

#include <string>
#include <vector>

namespace sonorith {

// Validates a shipped data set in a program folder: symbol data files (every
// transcription read with the program's own codes), word lists and index
// files (markup balanced, every index file present and not empty), recordings
// (every listed word, every word the catalogue's tips play and every model
// sound over 1,000 bytes and a readable WAV, at one loudness without clipped
// peaks), the sound sources' marker files and the local site.
class DataChecker {
public:
    explicit DataChecker(std::string programFolder);
    // Runs every check; the problems found, each a sentence naming the file.
    std::vector<std::string> Check();
    std::string Summary() const;

private:
    void CheckSymbols(const std::string& file, bool apa);
    void CheckExercise(const std::string& exercise);
    void CheckListFile(const std::string& path, bool needsMarkup);
    void CheckRecording(const std::string& name, const std::string& from);
    void CheckSoundsAndSite();
    // Checks a recording's peak and, for a word, that its loudness lies in the
    // band around the target; returns its level.
    Loudness::Level CheckLevel(const std::string& relative, bool isWord);
    void Problem(const std::string& text);

    std::string m_folder;
    std::vector<std::string> m_problems;
    std::vector<std::string> m_checkedRecordings;
    std::size_t m_words = 0, m_lists = 0, m_indexFiles = 0, m_recordings = 0;
};

} // namespace sonorith
