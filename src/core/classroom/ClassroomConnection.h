#pragma once

#include "core/classroom/ClassroomSession.h"
#include "core/platform/ClientSocket.h"

#include <QTimer>

#include <algorithm>
#include <deque>
#include <functional>
#include <memory>

namespace sonorith {

// The learner's connection to a teacher: the socket, with each read framed
// and judged by a session, and the resulting events handed on one by one in
// the order they arrived, a bounded batch per turn of the event loop so the
// window stays live under a stream of commands. A handler may open a modal
// box, which lets further reads in: their events wait until the earlier ones
// are done. A flood drops the connection: bytes without a terminator, or
// more waiting events than any teacher sends in a lesson.
class ClassroomConnection {
public:
    using Handler = std::function<void(const ClassroomEvent&)>;

    // Events handed on per turn of the event loop, and the time one turn may
    // take before the rest waits for the next.
    static constexpr int kBatchEvents = 64;
    static constexpr int kBatchMilliseconds = 20;
    // What may wait at most, in events and in bytes of their texts.
    static constexpr std::size_t kMaxWaitingEvents = 4096;
    static constexpr std::size_t kMaxWaitingBytes = 4 * 1024 * 1024;

    ClassroomConnection();
    ~ClassroomConnection();
    ClassroomConnection(const ClassroomConnection&) = delete;
    ClassroomConnection& operator=(const ClassroomConnection&) = delete;

    ClientSocket& Socket() { return *m_socket; }
    // Whether the last connection was ended for a flood (until the next one
    // is made).
    bool EndedForFlood() const { return m_ended_for_flood; }
    const ClassroomSession& Session() const { return m_session; }
    void SetHandler(Handler handler) { m_handler = std::move(handler); }

    // Sends the framed password reply; false when there is no connection.
    bool SendPassword(const std::string& userName, const std::string& password);
    // The teacher refused the password last sent, and the learner has given
    // none since: it is not sent again, on this connection or the next.
    bool PasswordRefused() const { return m_password_refused; }
    // The learner typed a password: the next request may be answered.
    void NewPassword() { m_password_refused = false; }

    // Rejoining a teacher whose computer went away (a server that restarts,
    // a network that drops): every attempt that finds no one waits longer
    // before the next, so a classroom of learners does not hammer a teacher
    // that is starting again, and is back soon after it is.
    static constexpr int kFirstRetryWait = 2000;
    static constexpr int kLongestRetryWait = 30000;
    void SetRetryWaits(int first, int longest);
    int RetryWait() const { return m_retry_wait; }
    bool Rejoining() const { return m_rejoining; }
    // An attempt of the rejoining starts; one found no one.
    void Rejoin() { m_rejoining = true; }
    void RejoinFailed() { m_retry_wait = std::min(2 * m_retry_wait, m_longest_retry_wait); }
    // The teacher accepted again, or the learner chose where to connect.
    void StopRejoining();

private:
    void Read(const QByteArray& bytes);
    // Ends the connection for good: what waits is dropped, the refusal is told.
    void Refuse();
    void HandOn();
    void QueueHandOn();

    std::unique_ptr<ClientSocket> m_socket;
    ClassroomSession m_session;
    Handler m_handler;
    std::deque<ClassroomEvent> m_waiting;
    std::size_t m_waiting_bytes = 0;
    bool m_handing_on = false;
    bool m_ended_for_flood = false;
    bool m_password_refused = false;
    bool m_rejoining = false;
    int m_first_retry_wait = kFirstRetryWait;
    int m_longest_retry_wait = kLongestRetryWait;
    int m_retry_wait = kFirstRetryWait;
    QTimer m_hand_on;
};

} // namespace sonorith
