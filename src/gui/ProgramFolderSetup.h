#pragma once

#include <string>

namespace sonorith {

// Makes the program folder ready before any window opens: a folder over the
// installed data that an earlier start did not finish (or never began) is
// filled now, with a progress window when it takes longer than a moment.
// False when it could not be: the learner was told why in a box, and the
// program ends rather than run without its data. The next start tries again.
bool PrepareProgramFolder(const std::string& folder);

} // namespace sonorith
