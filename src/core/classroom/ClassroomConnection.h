#pragma once

#include "core/classroom/ClassroomSession.h"
#include "core/platform/ClientSocket.h"

#include <deque>
#include <functional>
#include <memory>

namespace sonorith {

// The learner's connection to a teacher: the socket, with each read framed
// and judged by a session, and the resulting events handed on one by one in
// the order they arrived. A handler may open a modal box, which lets further
// reads in: their events wait until the earlier ones are done. A flood of
// bytes without a terminator drops the connection.
class ClassroomConnection {
public:
    using Handler = std::function<void(const ClassroomEvent&)>;

    ClassroomConnection();
    ~ClassroomConnection();
    ClassroomConnection(const ClassroomConnection&) = delete;
    ClassroomConnection& operator=(const ClassroomConnection&) = delete;

    ClientSocket& Socket() { return *m_socket; }
    const ClassroomSession& Session() const { return m_session; }
    void SetHandler(Handler handler) { m_handler = std::move(handler); }

    // Sends the framed password reply; false when there is no connection.
    bool SendPassword(const std::string& userName, const std::string& password);

private:
    void Read(const QByteArray& bytes);

    std::unique_ptr<ClientSocket> m_socket;
    ClassroomSession m_session;
    Handler m_handler;
    std::deque<ClassroomEvent> m_waiting;
    bool m_handing_on = false;
};

} // namespace sonorith
