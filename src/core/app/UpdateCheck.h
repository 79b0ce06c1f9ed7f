#pragma once

#include "core/platform/HttpDownloader.h"

#include <chrono>
#include <string>

namespace sonorith {

// The version of this program, as the site's "updates/version.txt" names
// versions.
inline constexpr const char* kProgramVersion = "6.4.1";

// True when `site` names a later version than `program` ("6.10" is later than
// "6.9.3"). A text that is not a dotted number is never later.
bool IsNewerVersion(const std::string& site, const std::string& program);

// True when `text` is a dotted version number ("6.4.1").
bool IsVersionNumber(const std::string& text);

// Reads the version the site offers from siteRoot + "/updates/version.txt":
// the built-in site from the "site" folder of `programFolder`, an http(s)
// site through `proxy`, waiting at most `timeout` (no input reaches the
// windows meanwhile). False when the site or the file cannot be reached;
// `error` (when given) then says why, in words for the learner.
// Nothing downloaded is ever run: the caller only tells the learner.
bool ReadSiteVersion(const std::string& siteRoot, const std::string& programFolder, const ProxySettings& proxy,
    std::chrono::milliseconds timeout, std::string& version, std::string* error = nullptr);

} // namespace sonorith
