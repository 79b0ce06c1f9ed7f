#include "core/web/CommandTrust.h"

#include "core/platform/LocalSite.h"
#include "core/platform/Paths.h"

#include <QUrl>

#include <optional>

namespace sonorith {

namespace {

// The segments of an encoded path, each decoded on its own, as a browser reads
// them; none when a segment would read differently elsewhere: an encoded "/"
// or "\" inside it, or "." and ".." in any spelling.
std::optional<QStringList> PathSegments(const QString& encodedPath)
{
    QStringList segments;
    const QStringList parts = encodedPath.split(QLatin1Char('/'));
    for (qsizetype i = 0; i < parts.size(); ++i) {
        if (i == 0 && parts[i].isEmpty())
            continue; // the leading "/"
        const QString segment = QUrl::fromPercentEncoding(parts[i].toLatin1());
        if (segment.contains(QLatin1Char('/')) || segment.contains(QLatin1Char('\\'))
            || segment.contains(QChar(0)) || segment == QLatin1String(".") || segment == QLatin1String(".."))
            return std::nullopt;
        segments.push_back(segment);
    }
    return segments;
}

bool UnderSiteRoot(const QUrl& page, const QUrl& root)
{
    if (!page.isValid() || !root.isValid() || page.scheme().compare(root.scheme(), Qt::CaseInsensitive) != 0)
        return false;
    // Hosts compare as hosts: "site.example@evil" or "site.example.evil" are others.
    if (page.host().compare(root.host(), Qt::CaseInsensitive) != 0 || !page.userInfo().isEmpty())
        return false;
    const QString scheme = root.scheme().toLower();
    const int defaultPort = scheme == QLatin1String("http") ? 80 : scheme == QLatin1String("https") ? 443 : -1;
    if (page.port(defaultPort) != root.port(defaultPort))
        return false;
    const auto pageSegments = PathSegments(page.path(QUrl::FullyEncoded));
    auto rootSegments = PathSegments(root.path(QUrl::FullyEncoded));
    if (!pageSegments || !rootSegments)
        return false;
    while (!rootSegments->isEmpty() && rootSegments->back().isEmpty())
        rootSegments->pop_back();
    if (pageSegments->size() < rootSegments->size())
        return false;
    for (qsizetype i = 0; i < rootSegments->size(); ++i)
        if ((*pageSegments)[i] != (*rootSegments)[i])
            return false;
    return true;
}

bool InLocalLinks(const QUrl& page, const std::string& programFolder)
{
    if (!page.isLocalFile() || !page.host().isEmpty() || programFolder.empty())
        return false;
    const auto segments = PathSegments(page.path(QUrl::FullyEncoded));
    if (!segments)
        return false;
    const std::string path = ("/" + segments->join(QLatin1Char('/'))).toStdString();
    return IsInsideFolder(JoinPath(programFolder, "Links"), path);
}

// The same pages as the program serves them: its server gives only files
// inside "Links" at this address.
bool InServedLinks(const QUrl& page, const std::string& programFolder)
{
    return !programFolder.empty()
        && UnderSiteRoot(page, QUrl(QString::fromLatin1(kLocalLinksRoot), QUrl::StrictMode));
}

} // namespace

bool IsTrustedCommandPage(const std::string& pageUrl, const std::string& siteRoot, const std::string& programFolder)
{
    if (pageUrl.empty())
        return false;
    const QUrl page(QString::fromStdString(pageUrl), QUrl::StrictMode);
    if (!page.isValid())
        return false;
    return UnderSiteRoot(page, QUrl(QString::fromStdString(siteRoot), QUrl::StrictMode))
        || InLocalLinks(page, programFolder) || InServedLinks(page, programFolder);
}

} // namespace sonorith
