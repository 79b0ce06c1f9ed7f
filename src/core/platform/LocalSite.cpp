/*
 * Maps a percent-encoded address path to a file under the site folder, and picks the MIME type a
 * local file is served with. The lookup decodes and checks each segment, finds the file without
 * regard to case, and then confirms that the file found lies inside the folder.
 */
#include "core/platform/LocalSite.h"

#include "core/platform/Paths.h"

#include <QList>
#include <QString>

#include <utility>

namespace sonorith {

LocalSiteLookup FindLocalSiteFile(const std::string& siteFolder, const QByteArray& encodedPath, std::string& path)
{
    std::string relative;
    // Empty segments from leading, doubled or trailing slashes are skipped, so "/Links//a.php"
    // gives "Links\a.php". JoinPath later turns the backslash into '/'.
    for (const QByteArray& segment : encodedPath.split('/')) {
        if (segment.isEmpty())
            continue;
        const std::string name = QByteArray::fromPercentEncoding(segment).toStdString();
        // A decoded segment that is empty, starts with a dot, or holds a slash, a backslash or a
        // control byte is refused. So "%2E%2E" cannot climb out of the folder.
        if (!IsSafePathComponent(name))
            return LocalSiteLookup::Refused;
        relative += (relative.empty() ? "" : "\\") + name;
    }
    if (relative.empty())
        return LocalSiteLookup::Refused;
    std::string found = FindPathNoCase(JoinPath(siteFolder, relative));
    if (!FileExists(found))
        return LocalSiteLookup::NotFound;
    // This is checked after the file is found, because a link on the way may lead outside the
    // folder.
    if (!IsInsideFolder(siteFolder, found))
        return LocalSiteLookup::Refused;
    path = std::move(found);
    return LocalSiteLookup::Found;
}

QByteArray LocalSiteMimeType(const std::string& path)
{
    static const std::pair<const char*, const char*> kTypes[] = {
        { "php", "text/html" },
        { "html", "text/html" },
        { "htm", "text/html" },
        { "css", "text/css" },
        { "js", "text/javascript" },
        { "json", "application/json" },
        { "txt", "text/plain" },
        { "xml", "text/xml" },
        { "png", "image/png" },
        { "jpg", "image/jpeg" },
        { "jpeg", "image/jpeg" },
        { "gif", "image/gif" },
        { "svg", "image/svg+xml" },
        { "ico", "image/x-icon" },
        { "wav", "audio/wav" },
        { "mp3", "audio/mpeg" },
        { "mp4", "video/mp4" },
        { "webm", "video/webm" },
    };
    const QString name = QString::fromStdString(path);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    const qsizetype slash = name.lastIndexOf(QLatin1Char('/'));
    // A dot only starts an extension when it comes after the last slash, so "/a.b/c" has none. The
    // match ignores case, so "A.WAV" is served as audio/wav. Unknown extensions fall back to
    // octet-stream.
    if (dot > slash) {
        const QString extension = name.mid(dot + 1).toLower();
        for (const auto& [ext, type] : kTypes)
            if (extension == QLatin1String(ext))
                return type;
    }
    return "application/octet-stream";
}

} // namespace sonorith
