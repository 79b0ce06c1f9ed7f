/*
 * Decides whether the site offers a newer program version. ReadSiteVersion strips trailing slashes
 * from the site root. For the built-in root it reads the version file from the program folder;
 * otherwise it fetches it over http or https through ReadNetworkVersion, which blocks in a local
 * event loop. Either way the trimmed first line is kept. IsNewerVersion and IsVersionNumber rely
 * on ParseVersion, which accepts only dot-separated decimal numbers.
 */
#include "core/app/UpdateCheck.h"

#include "core/platform/Paths.h"
#include "core/platform/TextFile.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

#include <vector>

namespace sonorith {

namespace {

constexpr const char* kVersionFile = "/updates/version.txt";
// A version file is a few bytes; more is not one.
constexpr qint64 kMaximumVersionFile = 256;

bool ParseVersion(const std::string& text, std::vector<long>& parts)
{
    parts.clear();
    std::string number;
    // The loop runs one step past the end with a virtual "." so the last number is pushed. "1.2.3"
    // gives {1, 2, 3}. "1..2", ".1", "1." and "1a" fail, either at a "." with no digits before it
    // or at a non-digit.
    for (std::size_t i = 0; i <= text.size(); ++i) {
        const char c = i < text.size() ? text[i] : '.';
        if (c >= '0' && c <= '9') {
            // Nine digits at most keep std::stol within range even for a 32-bit long.
            if (number.size() >= 9)
                return false;
            number += c;
        } else if (c == '.' && !number.empty()) {
            parts.push_back(std::stol(number));
            number.clear();
        } else {
            return false;
        }
    }
    return !parts.empty();
}

std::string FirstLine(const std::string& bytes)
{
    const std::vector<std::string> lines = SplitLines(bytes);
    if (lines.empty())
        return std::string();
    std::string line = lines.front();
    const auto first = line.find_first_not_of(" \t");
    const auto last = line.find_last_not_of(" \t");
    // A line of only spaces and tabs gives the empty text.
    return first == std::string::npos ? std::string() : line.substr(first, last - first + 1);
}

bool ReadNetworkVersion(const QUrl& url, const ProxySettings& proxy, std::chrono::milliseconds timeout,
    std::string& version, std::string& error)
{
    QNetworkAccessManager manager;
    if (!proxy.server.empty())
        manager.setProxy(QNetworkProxy(QNetworkProxy::HttpProxy, QString::fromStdString(proxy.server),
            quint16(proxy.port), QString::fromStdString(proxy.user), QString::fromStdString(proxy.password)));
    QNetworkRequest request(url);
    // A transfer with no progress for `timeout` is aborted and ends in an error.
    request.setTransferTimeout(int(timeout.count()));
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    QNetworkReply* reply = manager.get(request);
    QByteArray body;
    // The body is gathered as it arrives; the reply is aborted once it exceeds 256 bytes, so a
    // large answer is not downloaded whole.
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [reply, &body] {
        body += reply->readAll();
        if (body.size() > kMaximumVersionFile)
            reply->abort();
    });
    // The loop is entered only while the reply is unfinished, since waiting for a finished signal
    // already emitted would never return.
    if (!reply->isFinished()) {
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    // This picks up bytes that arrived after the last readyRead.
    body += reply->readAll();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QString statusText = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
    const bool ok = reply->error() == QNetworkReply::NoError && status == 200 && body.size() <= kMaximumVersionFile;
    // Oversize is checked first, then an HTTP status other than 200 (0 means no HTTP answer), then
    // Qt's error text. A 404 gives, for example, "the site answered 404 Not Found".
    if (body.size() > kMaximumVersionFile)
        error = "the site's answer is not a version number";
    else if (status != 0 && status != 200)
        error = ("the site answered " + QString::number(status) + " " + statusText).trimmed().toStdString();
    else if (!ok)
        error = reply->errorString().toStdString();
    // The reply is deleted here, before the manager that created it leaves scope.
    delete reply;
    if (ok)
        version = FirstLine(body.toStdString());
    return ok;
}

} // namespace

bool IsNewerVersion(const std::string& site, const std::string& program)
{
    std::vector<long> a;
    std::vector<long> b;
    // If either text is not a version number, the site is never reported as newer.
    if (!ParseVersion(site, a) || !ParseVersion(program, b))
        return false;
    // The shorter version is padded with zeros, so "1.2" equals "1.2.0". Comparison is number by
    // number, so "1.10" is newer than "1.9".
    a.resize(std::max(a.size(), b.size()), 0);
    b.resize(a.size(), 0);
    return a > b;
}

bool IsVersionNumber(const std::string& text)
{
    std::vector<long> parts;
    return ParseVersion(text, parts);
}

bool ReadSiteVersion(const std::string& siteRoot, const std::string& programFolder, const ProxySettings& proxy,
    std::chrono::milliseconds timeout, std::string& version, std::string* error)
{
    // The version is cleared first, so every failure leaves it empty.
    version.clear();
    std::string reason;
    const auto fail = [&](const std::string& why) {
        if (error)
            *error = why;
        return false;
    };
    std::string root = siteRoot;
    while (!root.empty() && root.back() == '/')
        root.pop_back();
    if (root == HttpDownloader::kLocalSiteRoot) {
        std::string bytes;
        const std::string path = FindPathNoCase(JoinPath(programFolder, "site\\updates\\version.txt"));
        // A local file over 256 bytes is rejected, just as a network answer would be.
        if (!ReadFileBytes(path, bytes) || bytes.size() > std::size_t(kMaximumVersionFile))
            return fail("the built-in site's version file cannot be read");
        version = FirstLine(bytes);
        return true;
    }
    const QUrl url(QString::fromStdString(root + kVersionFile), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    // Addresses that are malformed in strict mode, or that use any scheme but http or https, are
    // refused before any request is made.
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return fail("the site's address is not a web address");
    if (!ReadNetworkVersion(url, proxy, timeout, version, reason))
        return fail(reason);
    return true;
}

} // namespace sonorith
