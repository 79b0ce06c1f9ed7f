#pragma once

#include <string>

namespace sonorith {

enum class MediaKind { None, Audio, Video };

// The address a before-navigate handler hands to the media player: a
// script link such as javascript:openWin('http://x/y.mp3') is cut to the text
// between its first and last single quote, and blanks become "%20".
std::string MediaCheckAddress(const std::string& url);

// Whether an address names a sound or a video, by the extension of its path
// or, for a page that plays a file, of a value of its query
// ("play.php?file=a.mp3"); "host.wmv.example/" or "readme#part.mp3" name
// neither. A local path (no scheme) is judged by its file name as it
// stands, "#" and "?" included.
MediaKind MediaLinkKind(const std::string& address);

} // namespace sonorith
