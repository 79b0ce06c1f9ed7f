/*
 * Tracks, from the learner's clicks and buttons and the browser's download events, which
 * navigations may pass: one the learner started, then one more to the host it went to. Cancel both
 * answers and moves that state on.
 */
#include "core/web/AdFilter.h"

#include <QUrl>

namespace sonorith {

namespace {
// A host that no address has.
const char* const kNoHost = "block";
} // namespace

std::string FixUpUrl(const std::string& url)
{
    const QUrl address(QString::fromStdString(url));
    return address.isValid() ? address.host().toLower().toStdString() : std::string();
}

void AdFilter::UserClick()
{
    m_filter_host = kNoHost;
    m_allow_navigation = true;
    m_follow_allowed_host = true;
}

void AdFilter::UserButton()
{
    m_allow_navigation = true;
    m_filter_host = kNoHost;
}

void AdFilter::DownloadBegin(const std::string& documentUrl)
{
    const std::string host = FixUpUrl(documentUrl);
    m_filter_host = host.empty() ? kNoHost : host;
}

void AdFilter::DocumentComplete() { m_filter_host = kNoHost; }

bool AdFilter::Cancel(const std::string& url, bool blockAds)
{
    // With nothing allowed or pending and the filter on, the navigation is cancelled and the state
    // stays as it was.
    if (!m_allow_navigation && !m_follow_allowed_host && blockAds)
        return true;
    const std::string host = FixUpUrl(url);
    if (m_allow_navigation) {
        m_follow_allowed_host = true;
        m_filter_host = host.empty() ? kNoHost : host;
    } else if (m_follow_allowed_host) {
        // A matching host uses up the one follow-up. With the filter on, another host is cancelled
        // and the follow-up keeps waiting; with it off, the navigation passes.
        if (!host.empty() && host == m_filter_host)
            m_follow_allowed_host = false;
        else if (blockAds)
            return true;
    }
    m_allow_navigation = false;
    return false;
}

} // namespace sonorith
