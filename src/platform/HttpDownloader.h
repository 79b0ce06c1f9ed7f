#pragma once

#include <QObject>
#include <string>

class QNetworkAccessManager;

namespace sonorith {

// Proxy of the word-sound downloads, as the learner set it up.
struct ProxySettings {
    std::string server;
    int port = 0;
    std::string user;
    std::string password;
};

// Downloads files over HTTP(S) for the word lists. Holds the proxy its
// requests go through.
class HttpDownloader : public QObject {
    Q_OBJECT
public:
    explicit HttpDownloader(QObject* parent = nullptr);

    void SetProxy(const ProxySettings& proxy);
    const ProxySettings& GetProxy() const { return m_proxy; }
    QNetworkAccessManager* Manager() const { return m_manager; }

private:
    QNetworkAccessManager* m_manager;
    ProxySettings m_proxy;
};

} // namespace sonorith
