#pragma once

#include <string>

namespace sonorith {

// True when a file can be created in `folder` (and is removed again). Tried
// for real rather than read from the permission bits, which say nothing for
// root, for read-only mounts or for access control lists.
bool CanWriteFolder(const std::string& folder);

} // namespace sonorith
