#pragma once

#include <string>
#include <vector>

// The sound folders of the word lists without a window: where the two sound
// sources are found, the folder list the lists search, the names of the
// recordings in it, the words an index file lists as similar to a clicked
// word, and the copy of a recording into the learner's own folder.
namespace sonorith {

// The word of an item text framed as "key_word.wav-note": the text between
// its first "_" and its first ".", without markup; empty when the "." comes
// first.
std::string FramedWord(const std::string& itemText);

// The two sound sources: the folder name and the marker file that tells a
// copy of the source apart ("BasicWords" with "DetectX1.wav", "AdvancedWords"
// with "DetectX2.wav").
struct SoundSource {
    const char* folder;
    const char* marker;
};
inline constexpr SoundSource kSoundSources[2] = { { "BasicWords", "DetectX1.wav" },
    { "AdvancedWords", "DetectX2.wav" } };

// Where the sources are looked for, in order: the program folder, then each
// mount point under /media/$USER, /run/media/$USER, /media and /mnt, each
// base's folders in name order (the drives c: to z: of a desktop system).
std::vector<std::string> DefaultSourceRoots(const std::string& programFolder);

// The folder `folderName` of the first root that holds it with its marker
// file inside (names compared without regard to case); empty when none does.
std::string FindSoundSource(const std::vector<std::string>& roots, const SoundSource& source);

// A source's entry in the sound folder list: its folder, or the folder with
// "-false" appended when the source is switched off (an entry that names no
// folder, so nothing is found in it while its place in the list is kept).
std::string SoundFolderEntry(const std::string& folder, bool enabled);

// The names of the recordings (".wav" files, without regard to case) in the
// folders, in byte order; a name in two folders stands twice. Marker files
// are not recordings of words and are left out. Folders that do not exist
// add nothing.
std::vector<std::string> RecordingNames(const std::vector<std::string>& folders);

// The ".idx" files of a folder (without regard to case), in name order.
std::vector<std::string> IndexFileNames(const std::string& folder);

// The word of an index line: without one leading "|", cut before the first
// "+" when there is one, else before the first ".".
std::string IndexLineWord(const std::string& line);

// Whether an index line lists a word similar to the clicked one: the marked
// word (the clicked item's word with its markup) holds the line's word, or
// the line's word has the same letter mask (the letters outside its pattern
// groups) as the clicked word, ASCII case aside.
bool IsSimilarIndexLine(const std::string& line, const std::string& letterMask, const std::string& markedWord);

// A word recording worth playing: the file can be read and holds more than
// 1,000 bytes (smaller files are error pages saved under a word's name).
bool IsUsableRecording(const std::string& path);

// Copies a recording into `folder` (created when missing), replacing a file
// of the same name, written whole; the copy is dated now, the day the word
// entered the learner's list. False when anything failed; then no partial
// file is left, an older copy stays as it was and `error` (when given) says
// what failed, for the learner.
bool CopyRecordingInto(const std::string& path, const std::string& folder, std::string* error = nullptr);

// The base address of the program's web site: $SONORITH_SITE_ROOT when it
// names an http:// or https:// site, else the site shipped in the program
// folder ("sonorith://site").
std::string SiteRoot();

} // namespace sonorith
