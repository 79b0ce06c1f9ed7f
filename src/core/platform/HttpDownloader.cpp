#include "core/platform/HttpDownloader.h"

#include "core/platform/LocalSite.h"
#include "core/platform/Paths.h"
#include "core/platform/TextFile.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QUrl>

namespace sonorith {

namespace {

// Word recordings are small; a body past this is not one, and is not let
// fill the disk or the memory.
constexpr qint64 kMaximumBody = 32 * 1024 * 1024;

} // namespace

HttpDownloader::HttpDownloader(QObject* parent)
    : QObject(parent)
    , m_manager(new QNetworkAccessManager(this))
{
}

HttpDownloader::~HttpDownloader() = default;

void HttpDownloader::SetProxy(const ProxySettings& proxy)
{
    m_proxy = proxy;
    // An empty server name hands the choice of proxy back to the application default. Otherwise
    // every later request from this manager goes through the given HTTP proxy.
    if (proxy.server.empty()) {
        m_manager->setProxy(QNetworkProxy(QNetworkProxy::DefaultProxy));
        return;
    }
    m_manager->setProxy(QNetworkProxy(QNetworkProxy::HttpProxy, QString::fromStdString(proxy.server),
        quint16(proxy.port), QString::fromStdString(proxy.user), QString::fromStdString(proxy.password)));
}

std::string HttpDownloader::WordAudioUrl(const std::string& siteRoot, const std::string& fileName,
    const std::string& letterFolder)
{
    std::string url = siteRoot;
    while (!url.empty() && url.back() == '/')
        url.pop_back();
    url += "/WordAudio/";
    // Every byte outside the unreserved set is encoded, '/' included, so the folder and the file
    // name each stay one path segment. For example, "a b.wav" becomes "a%20b.wav".
    if (!letterFolder.empty())
        url += QByteArray::fromStdString(letterFolder).toPercentEncoding().toStdString() + "/";
    url += QByteArray::fromStdString(fileName).toPercentEncoding().toStdString();
    return url;
}

bool HttpDownloader::IsWordRecording(const QByteArray& head, qint64 size)
{
    // Bytes 0 to 3 must be "RIFF" and bytes 8 to 11 must be "WAVE"; the RIFF length in bytes 4 to
    // 7 is not checked. A head shorter than 12 bytes fails.
    return size >= kMinimumRecordingSize && head.size() >= 12 && head.startsWith("RIFF") && head.mid(8, 4) == "WAVE";
}

HttpDownloader::Result HttpDownloader::Read(const std::string& url, const std::string& outputFileName)
{
    if (m_busy)
        return Result::Busy;
    // StrictMode rejects addresses that hold characters which should have been encoded. The bytes
    // are taken as Latin-1, one character each.
    const QUrl address(QString::fromLatin1(url.data(), qsizetype(url.size())), QUrl::StrictMode);
    if (!address.isValid() || outputFileName.empty())
        return Result::Refused;
    const QString scheme = address.scheme().toLower();
    if (scheme == QLatin1String("sonorith")) {
        // Only the host "site" is served locally, and any other sonorith host is refused. The path
        // stays percent-encoded so that FindLocalSiteFile can decode each segment on its own.
        if (address.host() != QLatin1String("site"))
            return Result::Refused;
        m_busy = true;
        const Result result = ReadLocalSite(address.path(QUrl::FullyEncoded).toLatin1(), outputFileName);
        m_busy = false;
        return result;
    }
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        return Result::Refused;
    return ReadNetwork(address.toString(QUrl::FullyEncoded), outputFileName);
}

HttpDownloader::Result HttpDownloader::ReadLocalSite(const QByteArray& encodedPath, const std::string& outputFileName)
{
    // While no program folder has been set, it is resolved again on every call.
    const std::string folder = m_program_folder.empty() ? ResolveProgramFolder() : m_program_folder;
    std::string path;
    switch (FindLocalSiteFile(JoinPath(folder, "site"), encodedPath, path)) {
    case LocalSiteLookup::Refused:
        return Result::Refused;
    case LocalSiteLookup::NotFound:
        return Result::NotFound;
    case LocalSiteLookup::Found:
        break;
    }
    std::string bytes;
    if (!ReadFileBytes(path, bytes))
        return Result::NotFound;
    // Only the first 12 bytes are needed for the header test, while the size passed is that of the
    // whole file.
    if (!IsWordRecording(QByteArray::fromStdString(bytes.substr(0, 12)), qint64(bytes.size())))
        return Result::NotARecording;
    return WriteFileAtomic(NativePath(outputFileName), bytes) ? Result::Saved : Result::WriteFailed;
}

HttpDownloader::Result HttpDownloader::ReadNetwork(const QString& url, const std::string& outputFileName)
{
    QNetworkRequest request { QUrl(url) };
    // No byte for this long, while connecting or while receiving: given up.
    request.setTransferTimeout(int(m_timeout.count()));
    // AlwaysNetwork stops a cached copy from answering, so each download comes from the server.
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);

    m_busy = true;
    // The QPointer shows whether this object survived the nested event loop, during which anything
    // may delete it.
    QPointer<HttpDownloader> self(this);
    QNetworkReply* reply = m_manager->get(request);
    QByteArray body;
    bool tooLarge = false;
    // The body is gathered as it arrives, and once it passes kMaximumBody the transfer is aborted.
    // The flag keeps abort from being called twice. body and tooLarge live in this frame, which
    // the reply does not outlive.
    connect(reply, &QNetworkReply::readyRead, reply, [reply, &body, &tooLarge] {
        body += reply->readAll();
        if (body.size() > kMaximumBody && !tooLarge) {
            tooLarge = true;
            reply->abort();
        }
    });
    // A reply may already be finished, for example on an immediate error. In that case no finished
    // signal would come to end the loop.
    if (!reply->isFinished()) {
        // Timers, painting and the network go on; clicks and keys wait until
        // the transfer has ended, so no word handler runs inside this one.
        QEventLoop loop;
        connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        // Destroying the downloader also ends the wait, so the loop never runs on after its owner
        // is gone.
        connect(this, &QObject::destroyed, &loop, &QEventLoop::quit);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    if (!self)
        return Result::Failed; // destroyed while waiting; the reply went with it
    m_busy = false;
    // Data that arrived after the last readyRead is collected here.
    if (reply->isOpen())
        body += reply->readAll();

    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QNetworkReply::NetworkError error = reply->error();
    const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
    // A compressed body is decoded on receipt, so its size need not match Content-Length.
    // "identity" means no encoding.
    const bool encoded = !reply->rawHeader("Content-Encoding").isEmpty()
        && reply->rawHeader("Content-Encoding").toLower() != "identity";
    delete reply;

    // Status 0 means there was no HTTP answer at all, and it falls through to Failed. Any other
    // status but 200, such as 404 or 500, gives NotFound.
    if (status != 0 && status != 200)
        return Result::NotFound;
    if (error != QNetworkReply::NoError || tooLarge || status == 0)
        return Result::Failed;
    // A connection closed before the announced length is a cut recording.
    if (!encoded && length.isValid() && length.toLongLong() != body.size())
        return Result::Failed;
    if (!IsWordRecording(body.left(12), body.size()))
        return Result::NotARecording;
    return WriteFileAtomic(NativePath(outputFileName), body.toStdString()) ? Result::Saved : Result::WriteFailed;
}

} // namespace sonorith
