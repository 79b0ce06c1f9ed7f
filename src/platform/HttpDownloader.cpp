/*
 * Routes every request of the downloader's network manager through the proxy last given to
 * SetProxy. An empty server name falls back to the application's default proxy, and the settings
 * are kept for GetProxy.
 */
#include "platform/HttpDownloader.h"

#include <QNetworkAccessManager>
#include <QNetworkProxy>

namespace sonorith {

HttpDownloader::HttpDownloader(QObject* parent)
    : QObject(parent)
    , m_manager(new QNetworkAccessManager(this))
{
}

void HttpDownloader::SetProxy(const ProxySettings& proxy)
{
    m_proxy = proxy;
    if (proxy.server.empty()) {
        m_manager->setProxy(QNetworkProxy(QNetworkProxy::DefaultProxy));
        return;
    }
    m_manager->setProxy(QNetworkProxy(QNetworkProxy::HttpProxy, QString::fromStdString(proxy.server),
        quint16(proxy.port), QString::fromStdString(proxy.user), QString::fromStdString(proxy.password)));
}

} // namespace sonorith
