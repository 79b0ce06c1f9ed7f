#include "core/classroom/ClassroomSession.h"

#include <QString>
#include <QUrl>

namespace sonorith {

namespace {

bool SameNoCase(const std::string& a, const char* b)
{
    return QString::fromLatin1(a.data(), qsizetype(a.size())).compare(QLatin1String(b), Qt::CaseInsensitive)
        == 0;
}

} // namespace

ClassroomSession::ClassroomSession(std::size_t limit)
    : m_framer(limit)
{
}

void ClassroomSession::Reset()
{
    m_framer.Reset();
    m_accepted = false;
    m_refused = false;
    m_password_sent = false;
    m_password_awaited = false;
}

void ClassroomSession::AskForPassword(std::vector<ClassroomEvent>& events)
{
    if (m_password_sent) {
        // Asked again after the answer: the password was not accepted, and
        // sending it again would only be refused again.
        m_password_sent = false;
        m_password_awaited = true;
        events.push_back({ ClassroomEvent::Kind::PasswordRefused, {} });
    } else if (!m_password_awaited) {
        m_password_awaited = true;
        events.push_back({ ClassroomEvent::Kind::PasswordRequest, {} });
    }
    // Asked again while the learner has not answered yet: the learner has
    // been told already.
}

void ClassroomSession::PasswordSent()
{
    m_password_sent = true;
    m_password_awaited = false;
}

void ClassroomSession::Receive(std::string_view bytes, std::vector<ClassroomEvent>& events)
{
    if (m_refused)
        return;
    m_messages.clear();
    if (!m_framer.Append(bytes, m_messages)) {
        // Whatever the flood held is never run, and nothing after it either.
        m_refused = true;
        m_accepted = false;
        events.push_back({ ClassroomEvent::Kind::Refused, {} });
        return;
    }
    for (std::string& message : m_messages) {
        if (SameNoCase(message, "snr_accepted")) {
            m_accepted = true;
            m_password_awaited = false;
            events.push_back({ ClassroomEvent::Kind::Accepted, {} });
        } else if (SameNoCase(message, "snr_reaccepted")) {
            m_accepted = true;
            m_password_awaited = false;
            events.push_back({ ClassroomEvent::Kind::Reaccepted, {} });
        } else if (SameNoCase(message, "snr_disconnected")) {
            m_accepted = false;
            events.push_back({ ClassroomEvent::Kind::Disconnected, {} });
        } else if (SameNoCase(message, "request_password")) {
            // An accepted learner is never asked again: whoever asks now is
            // not the check the learner answered.
            if (!m_accepted)
                AskForPassword(events);
        } else if (m_accepted && !message.empty()) {
            events.push_back({ ClassroomEvent::Kind::Run, std::move(message) });
        }
    }
}

std::string PasswordReply(const std::string& userName, const std::string& password)
{
    return "snr_client_cmd/password_cmd/" + userName + "/" + password
        + std::string(MessageFramer::kTerminator);
}

std::string MirroredAddress(const std::string& text)
{
    const std::size_t at = text.find(";snr_flag");
    return at == std::string::npos ? text : text.substr(0, at);
}

bool IsMirrorableAddress(const std::string& address, const std::string& siteRoot)
{
    const QUrl url(QString::fromStdString(address), QUrl::StrictMode);
    if (!url.isValid())
        return false;
    const QString scheme = url.scheme().toLower();
    if ((scheme == QLatin1String("http") || scheme == QLatin1String("https")) && !url.host().isEmpty())
        return true;
    // The program's own site, when it is served locally.
    const QUrl root(QString::fromStdString(siteRoot));
    return !siteRoot.empty() && root.isValid() && url.scheme() == root.scheme() && url.host() == root.host()
        && url.port() == root.port();
}

} // namespace sonorith
