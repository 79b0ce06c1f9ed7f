#include "core/web/MediaLink.h"

#include <QUrl>
#include <QUrlQuery>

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

namespace {

// The kind a file name's extension names; a name without one names none.
MediaKind KindOfName(const QString& name)
{
    const qsizetype slash = name.lastIndexOf(QLatin1Char('/'));
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot <= slash)
        return MediaKind::None;
    const QString extension = name.mid(dot + 1).toLower();
    // The Windows Media names (".wm", ".wma", ".wmv") go with the sounds, as
    // the player takes them.
    static const char* const kAudio[] = { "mp3", "wav", "mid", "m4a", "au", "ra", "rm", "wm", "wma", "wmv" };
    static const char* const kVideo[] = { "mp4", "mov", "asf", "mpg", "mpeg", "avi", "3gp" };
    for (const char* e : kAudio)
        if (extension == QLatin1String(e))
            return MediaKind::Audio;
    for (const char* e : kVideo)
        if (extension == QLatin1String(e))
            return MediaKind::Video;
    return MediaKind::None;
}

} // namespace

MediaKind MediaLinkKind(const std::string& address)
{
    const QString text = QString::fromStdString(address);
    const QUrl url(text);
    // A file chosen in the open dialog is a path, not an address: "#" and "?"
    // are letters of its name ("Lesson #3.mp3", "C# course/a.wav").
    if (url.scheme().isEmpty() || text.startsWith(QLatin1Char('/')))
        return KindOfName(text);
    if (const MediaKind kind = KindOfName(url.path()); kind != MediaKind::None)
        return kind;
    // A script that plays a file named in its query ("play.php?file=talk.mp3")
    // is a media link too; a host or a page that only contains such letters
    // ("www.radio.example", "arabic.php") is not, and neither is a page whose
    // query carries a whole address (a search for "file:///a.mp4", a
    // "next=http://…" page).
    const QUrlQuery query(url);
    for (const auto& item : query.queryItems(QUrl::FullyDecoded)) {
        if (item.second.contains(QLatin1Char(':')))
            continue;
        if (const MediaKind kind = KindOfName(item.second); kind != MediaKind::None)
            return kind;
    }
    return MediaKind::None;
}

} // namespace sonorith
