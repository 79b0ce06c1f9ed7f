#include "core/classroom/ClassroomConnection.h"

#include <QElapsedTimer>

#include <algorithm>

namespace sonorith {

ClassroomConnection::ClassroomConnection()
    : m_socket(std::make_unique<ClientSocket>())
{
    // A timer, not a queued call: a handler's modal box runs timers, so what
    // comes in meanwhile is still read (and a flood still seen).
    m_hand_on.setSingleShot(true);
    m_hand_on.setInterval(0);
    QObject::connect(&m_hand_on, &QTimer::timeout, m_socket.get(), [this] { HandOn(); });
    QObject::connect(m_socket.get(), &ClientSocket::connected, m_socket.get(), [this] {
        m_session.Reset();
        m_ended_for_flood = false;
        m_waiting.clear();
        m_waiting_bytes = 0;
    });
    QObject::connect(m_socket.get(), &ClientSocket::read, m_socket.get(),
        [this](const QByteArray& bytes) { Read(bytes); });
}

ClassroomConnection::~ClassroomConnection() = default;

bool ClassroomConnection::SendPassword(const std::string& userName, const std::string& password)
{
    if (!m_socket->SendText(PasswordReply(userName, password)))
        return false;
    m_session.PasswordSent();
    return true;
}

void ClassroomConnection::SetRetryWaits(int first, int longest)
{
    m_first_retry_wait = first;
    m_longest_retry_wait = longest;
    m_retry_wait = first;
}

void ClassroomConnection::StopRejoining()
{
    m_rejoining = false;
    m_retry_wait = m_first_retry_wait;
}

void ClassroomConnection::Refuse()
{
    // Nothing the connection still had waiting runs either.
    m_waiting.clear();
    m_waiting_bytes = 0;
    m_ended_for_flood = true;
    m_socket->Deactivate();
    m_waiting.push_back({ ClassroomEvent::Kind::Refused, {} });
}

void ClassroomConnection::Read(const QByteArray& bytes)
{
    std::vector<ClassroomEvent> events;
    m_session.Receive(std::string_view(bytes.constData(), std::size_t(bytes.size())), events);
    for (ClassroomEvent& event : events) {
        if (event.kind == ClassroomEvent::Kind::Refused) {
            Refuse();
            break;
        }
        if (event.kind == ClassroomEvent::Kind::PasswordRefused)
            m_password_refused = true;
        else if (event.kind == ClassroomEvent::Kind::Accepted || event.kind == ClassroomEvent::Kind::Reaccepted)
            m_password_refused = false;
        m_waiting_bytes += event.text.size();
        m_waiting.push_back(std::move(event));
        // A teacher sends a command at a time; one that sends faster than the
        // window can follow, for longer than a lesson could need, floods it.
        if (m_waiting.size() > kMaxWaitingEvents || m_waiting_bytes > kMaxWaitingBytes) {
            Refuse();
            break;
        }
    }
    QueueHandOn();
}

void ClassroomConnection::QueueHandOn()
{
    if (!m_waiting.empty() && !m_hand_on.isActive())
        m_hand_on.start();
}

void ClassroomConnection::HandOn()
{
    // A handler's modal box runs the event loop: the events behind it wait
    // for it, and the handing on goes on from where it was once it returns.
    if (m_handing_on)
        return;
    // However a handler ends (a fault included), the rest is handed on later.
    struct HandingOn {
        ClassroomConnection& connection;
        explicit HandingOn(ClassroomConnection& c)
            : connection(c)
        {
            connection.m_handing_on = true;
        }
        ~HandingOn()
        {
            connection.m_handing_on = false;
            connection.QueueHandOn();
        }
    } handingOn(*this);
    QElapsedTimer turn;
    turn.start();
    for (int handed = 0; !m_waiting.empty() && handed < kBatchEvents; ++handed) {
        if (handed > 0 && turn.elapsed() >= kBatchMilliseconds)
            break;
        const ClassroomEvent event = std::move(m_waiting.front());
        m_waiting.pop_front();
        m_waiting_bytes -= std::min(m_waiting_bytes, event.text.size());
        if (m_handler)
            m_handler(event);
    }
}

} // namespace sonorith
