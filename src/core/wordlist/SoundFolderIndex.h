#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace sonorith {

// What the sound folders hold, kept between lookups. A sound folder may hold
// tens of thousands of recordings: asking the file system for a word's file
// without regard to case, or for a file whose name carries markup, would read
// the whole folder each time. The index reads a folder once and reads it
// again only when the folder changed (its modification time moved, which
// every file added, removed or renamed in it does).
//
// Thread-safe: the word lists look words up on the GUI thread and on their
// automatic-playing threads.
class SoundFolderIndex {
public:
    // The one index the program shares.
    static SoundFolderIndex& Shared();

    // The path of the file `name` in `folder`, names compared without regard
    // to ASCII case (an exact match wins); empty when the folder holds no
    // such file or does not exist.
    std::string Find(const std::string& folder, const std::string& name);

    // The path of the first ".wav" file of `folder` (a name ending ".wav"
    // without regard to case) whose name, with the characters "[", "]", "(",
    // ")", "@", "{", "}", "$", "%", "#" removed, equals `name` without regard
    // to case; the path keeps the file's own name, markup included. With
    // `recurse` the sub-folders are searched after the folder, in name
    // order, depth first.
    std::string FindWave(const std::string& folder, const std::string& name, bool recurse);

    // Forgets every folder (tests that rewrite a folder within one clock
    // tick call it).
    void Clear();

private:
    struct Folder;
    std::shared_ptr<const Folder> Get(const std::string& folder);

    std::mutex m_mutex;
    std::unordered_map<std::string, std::shared_ptr<const Folder>> m_folders;
};

// The recording of a word in a folder tree: `folder` (with or without a
// trailing separator), the file name to look for ("knife.wav") and whether
// sub-folders are searched. Markup in the files' names and case are ignored;
// the result names the file as it is on disk, or is empty.
std::string FindWaveFile(const std::string& folder, const std::string& name, bool recurse);

} // namespace sonorith
