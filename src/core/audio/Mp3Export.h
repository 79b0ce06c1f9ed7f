#pragma once

#include <atomic>
#include <functional>
#include <string>
#include <vector>

namespace sonorith {

// The MP3 name of a list item: its text with the last three characters
// replaced by "mp3" (hello.wav -> hello.mp3, word.aiff -> word.amp3). Empty
// when the item is too short to carry an extension.
std::string Mp3TargetName(const std::string& item);

// Encodes one sound file into MP3 with the encoder's default settings (the
// input's rate and channel count, a mono input as mono) and the encoder's
// information tag in the first frame. The file is written whole: on failure
// nothing is left at `target` (an older file there stays as it was) and
// *error holds a sentence for the learner.
bool EncodeMp3(const std::string& source, const std::string& target, std::string* error = nullptr);

// One word to export: its recording and its MP3 file.
struct Mp3Job {
    std::string item;
    std::string source;
    std::string target;
};

// The words of a list that can be exported: items whose recording exists in
// `userSounds` as a plain file. An item that names no recording, or whose
// name could lead outside either folder, is passed over.
std::vector<Mp3Job> PlanMp3Export(
    const std::vector<std::string>& items, const std::string& userSounds, const std::string& exportFolder);

struct Mp3ExportResult {
    int written = 0;
    // Sentences naming each file that could not be written.
    std::vector<std::string> failures;
    bool cancelled = false;
};

// Encodes the jobs one after the other; `progress(done, total)` is called
// after each. Stops at `cancel`. A folder that stops taking files (gone,
// read-only, full) ends the export at the first failure rather than failing
// once per word.
Mp3ExportResult ExportMp3Files(const std::vector<Mp3Job>& jobs,
    const std::function<void(int done, int total)>& progress = {}, const std::atomic<bool>* cancel = nullptr);

// The names of the MP3 files of a folder (plain files ending ".mp3", any case
// of the extension left alone as the folder search would).
std::vector<std::string> Mp3FilesIn(const std::string& folder);

} // namespace sonorith
