#pragma once

#include "core/platform/ProgramFolderFill.h"

#include <string>

namespace sonorith {

// Makes the program folder ready before any window opens: a folder over the
// installed data that an earlier start did not finish (or never began) is
// filled now, with a progress window when it takes longer than a moment.
// False when it could not be: the learner was told why in a box, and the
// program ends rather than run without its data. The next start tries again.
// Installed data that cannot be found where the program looks for it is
// named in a box, with the places it was looked for; the program goes on
// (the learner's own files are all there).
bool PrepareProgramFolder(const std::string& folder);

// The same over the given installed data ("" when none was found), linking
// with `makeLink` when given.
bool PrepareProgramFolder(const std::string& folder, const std::string& installed, const MakeLinkFunction& makeLink);

} // namespace sonorith
