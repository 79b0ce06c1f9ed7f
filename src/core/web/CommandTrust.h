#pragma once

#include <string>

namespace sonorith {

// Whether a command link found on the page `pageUrl` may run. Only the
// program's own pages may drive it: pages under the site root (same scheme,
// host and port, the root's path segments first) and the local copy of the
// pages in the program folder's "Links" folder, as files or as the program
// serves them (under "sonorith://links"). Paths are read segment by
// segment as a browser reads them, so an encoded "/", "\" or ".." never makes
// another place look like one of these. A page without an address (a pop-up
// before its first load) is none of them.
bool IsTrustedCommandPage(const std::string& pageUrl, const std::string& siteRoot, const std::string& programFolder);

} // namespace sonorith
