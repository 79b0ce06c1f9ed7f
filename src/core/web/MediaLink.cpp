#include "core/web/MediaLink.h"

#include <QUrl>

namespace sonorith {

std::string MediaCheckAddress(const std::string& url)
{
    std::string text = url;
    const std::size_t first = text.find('\'');
    if (first != std::string::npos) {
        const std::size_t last = text.rfind('\'');
        text = last == first ? text.substr(first + 1) : text.substr(first + 1, last - first - 1);
    }
    std::string encoded;
    encoded.reserve(text.size());
    for (char c : text) {
        if (c == ' ')
            encoded += "%20";
        else
            encoded += c;
    }
    return encoded;
}

MediaKind MediaLinkKind(const std::string& address)
{
    const QUrl url(QString::fromStdString(address));
    const QString path = url.path();
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    if (dot <= slash)
        return MediaKind::None;
    const QString extension = path.mid(dot + 1).toLower();
    // ".wm" covers the Windows Media sounds and videos, which the player takes
    // as sounds.
    static const char* const kAudio[] = { "mp3", "wav", "mid", "m4a", "au", "ra", "rm", "wma", "wmv" };
    static const char* const kVideo[] = { "mp4", "mov", "asf", "mpg", "mpeg", "avi", "3gp" };
    for (const char* e : kAudio)
        if (extension == QLatin1String(e))
            return MediaKind::Audio;
    for (const char* e : kVideo)
        if (extension == QLatin1String(e))
            return MediaKind::Video;
    return MediaKind::None;
}

} // namespace sonorith
