#pragma once

#include <QByteArray>

#include <string>

namespace sonorith {

// The address the program folder's "Links" folder (the local copy of the
// site's pages) is served from, no trailing "/".
inline constexpr const char* kLocalLinksRoot = "sonorith://links";

enum class LocalSiteLookup { Found, NotFound, Refused };

// Finds the file of the local site that an address path names ("/Links/a.php",
// percent-encoded as it arrived). Each segment is decoded to the bytes of one
// file name and must be one, so an address never reaches outside `siteFolder`;
// names are looked up without regard to case.
LocalSiteLookup FindLocalSiteFile(const std::string& siteFolder, const QByteArray& encodedPath, std::string& path);

// The MIME type the local site serves a file with, by its extension; the
// site's pages are ".php" files that hold plain HTML.
QByteArray LocalSiteMimeType(const std::string& path);

} // namespace sonorith
