#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace sonorith {

// A program folder over installed data holds only what the learner changes:
// every installed file is linked into it, in real folders, so the program
// reads the installed data in place and writes the learner's files beside
// it. A write to a linked file replaces the link (see WriteFileAtomic); the
// installed data is never written.
//
// True when `folder` was completely filled from `installed` as it is now: its
// stamp, written last by the fill, names this installed data. An interrupted
// or failed fill, a folder filled by an older program (a full copy) or for
// other installed data, is not filled.
bool ProgramFolderFilled(const std::string& folder, const std::string& installed);

// Makes one link at `path` that leads to `target`, as symlink(2) does: 0, or
// -1 with errno set.
using MakeLinkFunction = std::function<int(const char* target, const char* path)>;

// Fills `folder` from `installed`: links every installed file the folder does
// not hold (files it holds, the learner's or an earlier full copy's, are
// kept), then writes the stamp. The links an earlier fill made are kept only
// while they lead into `installed`: one into other installed data (another
// installation, or this one before it moved) is made again, and one whose
// file is gone (dropped by an upgrade) is removed. Where the file system
// holds no links (FAT, some network shares) the files are copied instead,
// and recorded with what they held: a later fill makes a copy again when its
// installed file changed and removes it when its file was dropped, as long as
// the learner left it as copied (a copy the learner changed, or any copy
// when the record is missing or damaged, is the learner's and stays). May
// be run again over a partly filled folder and finishes it. On failure
// returns false, writes no stamp, puts a sentence into *error and the system
// error into *errorCode. `progress(done, total)` is called now and then while
// the files are linked. `makeLink` stands in for symlink(2) when given.
bool FillProgramFolder(const std::string& folder, const std::string& installed, std::string* error = nullptr,
    const std::function<void(std::size_t done, std::size_t total)>& progress = {}, int* errorCode = nullptr,
    const MakeLinkFunction& makeLink = {});

} // namespace sonorith
