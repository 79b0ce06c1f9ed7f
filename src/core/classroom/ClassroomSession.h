#pragma once

#include "core/classroom/MessageFramer.h"

#include <string>
#include <string_view>
#include <vector>

namespace sonorith {

// What the learner's copy does with one message of the teacher.
struct ClassroomEvent {
    enum class Kind {
        Accepted, // the teacher accepted this learner
        Reaccepted, // accepted again after a reconnect (nothing to say)
        Disconnected, // the teacher ended the session
        PasswordRequest, // answer with the password (or say that one is needed)
        PasswordRefused, // asked again after the password was sent: it was not accepted
        Run, // a command, or else a page to mirror
        Refused, // more bytes without a terminator than a message can be: drop the connection
    };
    Kind kind;
    std::string text; // the message text for Run
};

// The learner's side of one connection to a teacher: frames the bytes into
// messages and decides what each may do. Nothing but the four control
// messages is acted on before the teacher has accepted this connection, and
// the password is given only to a request that comes before that. A teacher
// refuses a password by asking for it again: that request is told as a
// refusal, and no request is answered twice, so a refused password is never
// sent again on its own.
class ClassroomSession {
public:
    explicit ClassroomSession(std::size_t limit = MessageFramer::kDefaultLimit);

    // A new connection: nothing received, nothing accepted yet.
    void Reset();
    // Adds the bytes of one read; appends the events of the messages they
    // complete, in order. Once refused, nothing more comes of this connection.
    void Receive(std::string_view bytes, std::vector<ClassroomEvent>& events);

    bool Accepted() const { return m_accepted; }
    // The password reply went out on this connection.
    void PasswordSent();
    // A request for the password is still unanswered on this connection.
    bool PasswordAwaited() const { return m_password_awaited; }

private:
    void AskForPassword(std::vector<ClassroomEvent>& events);

    MessageFramer m_framer;
    bool m_accepted = false;
    bool m_refused = false;
    bool m_password_sent = false;
    bool m_password_awaited = false;
    std::vector<std::string> m_messages;
};

// The learner's answer to a password request, framed.
std::string PasswordReply(const std::string& userName, const std::string& password);

// The page a mirrored text names: the text before ";snr_flag".
std::string MirroredAddress(const std::string& text);
// Whether the teacher may open `address` in the learner's browser: web pages
// (http, https) and pages of the program's own site only, never local files
// or scripts.
bool IsMirrorableAddress(const std::string& address, const std::string& siteRoot);

} // namespace sonorith
