#pragma once

#include <string>

namespace sonorith {

// Whether a command link found while showing `pageUrl` may run. Only the
// program's own pages may drive it: pages under the site root (same scheme,
// host and port, path below the root's path) and the local copy of the pages
// in the program folder's "Links" folder. An empty page address stands for
// the program's own labels and HTML, which are trusted as well; any other
// page's command links are refused.
bool IsTrustedCommandPage(const std::string& pageUrl, const std::string& siteRoot, const std::string& programFolder);

} // namespace sonorith
