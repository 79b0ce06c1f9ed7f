#include "core/web/CommandTrust.h"

#include "core/platform/Paths.h"

#include <QUrl>

namespace sonorith {

namespace {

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
    QString rootPath = root.path(QUrl::FullyDecoded);
    if (!rootPath.endsWith(QLatin1Char('/')))
        rootPath += QLatin1Char('/');
    const QString pagePath = page.path(QUrl::FullyDecoded);
    if (pagePath.contains(QLatin1String("/../")) || pagePath.endsWith(QLatin1String("/..")))
        return false;
    return pagePath.startsWith(rootPath) || pagePath + QLatin1Char('/') == rootPath || rootPath == QLatin1String("/");
}

} // namespace

bool IsTrustedCommandPage(const std::string& pageUrl, const std::string& siteRoot, const std::string& programFolder)
{
    if (pageUrl.empty())
        return true;
    const QUrl page(QString::fromStdString(pageUrl), QUrl::StrictMode);
    if (!page.isValid())
        return false;
    if (UnderSiteRoot(page, QUrl(QString::fromStdString(siteRoot), QUrl::StrictMode)))
        return true;
    if (page.isLocalFile() && page.host().isEmpty() && !programFolder.empty()) {
        const std::string path = page.toLocalFile().toStdString();
        return IsInsideFolder(JoinPath(programFolder, "Links"), path);
    }
    return false;
}

} // namespace sonorith
