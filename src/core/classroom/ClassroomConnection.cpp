#include "core/classroom/ClassroomConnection.h"

namespace sonorith {

ClassroomConnection::ClassroomConnection()
    : m_socket(std::make_unique<ClientSocket>())
{
    QObject::connect(m_socket.get(), &ClientSocket::connected, m_socket.get(), [this] {
        m_session.Reset();
        m_waiting.clear();
    });
    QObject::connect(m_socket.get(), &ClientSocket::read, m_socket.get(),
        [this](const QByteArray& bytes) { Read(bytes); });
}

ClassroomConnection::~ClassroomConnection() = default;

bool ClassroomConnection::SendPassword(const std::string& userName, const std::string& password)
{
    return m_socket->SendText(PasswordReply(userName, password));
}

void ClassroomConnection::Read(const QByteArray& bytes)
{
    std::vector<ClassroomEvent> events;
    m_session.Receive(std::string_view(bytes.constData(), std::size_t(bytes.size())), events);
    for (ClassroomEvent& event : events) {
        if (event.kind == ClassroomEvent::Kind::Refused) {
            // Nothing the connection still had waiting runs either.
            m_waiting.clear();
            m_socket->Deactivate();
        }
        m_waiting.push_back(std::move(event));
    }
    if (m_handing_on)
        return;
    // However a handler ends (a fault included), later reads are handed on.
    struct HandingOn {
        bool& flag;
        explicit HandingOn(bool& f)
            : flag(f)
        {
            flag = true;
        }
        ~HandingOn() { flag = false; }
    } handingOn(m_handing_on);
    while (!m_waiting.empty()) {
        const ClassroomEvent event = std::move(m_waiting.front());
        m_waiting.pop_front();
        if (m_handler)
            m_handler(event);
    }
}

} // namespace sonorith
