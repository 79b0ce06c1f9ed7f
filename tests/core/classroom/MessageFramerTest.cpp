/*
 * Tests the two layers below ClassroomConnection without sockets. MessageFramer splits a byte
 * stream into messages at each <snr_end> and holds the unterminated tail as Pending.
 * ClassroomSession takes raw bytes, also under a size limit, and turns whole messages into
 * ClassroomEvents depending on whether the teacher has accepted the learner. Feed and Receive make
 * one call per read, so a case can be written as a list of reads. The cases show that any cut of
 * the stream gives the same messages, that unterminated bytes are bounded, and which messages
 * become events before and after acceptance.
 */
#include "core/classroom/MessageFramer.h"
#include "core/classroom/ClassroomSession.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using sonorith::ClassroomEvent;
using sonorith::ClassroomSession;
using sonorith::MessageFramer;
using Kind = ClassroomEvent::Kind;

namespace {

// Every Append must return true; messages from all reads gather in one vector, in order.
std::vector<std::string> Feed(MessageFramer& framer, const std::vector<std::string>& reads)
{
    std::vector<std::string> messages;
    for (const std::string& read : reads)
        EXPECT_TRUE(framer.Append(read, messages));
    return messages;
}

} // namespace

TEST(MessageFramerTest, MessagesAreWholeHoweverTheReadsCutThem)
{
    struct Case {
        const char* name;
        std::vector<std::string> reads;
        std::vector<std::string> messages;
        // Bytes still held after the last read; for example, "snr_accepted" with no terminator
        // leaves 12.
        std::size_t pending;
    };
    // The terminator is matched exactly and case-sensitively, across reads, and an empty message
    // is still a message.
    const Case cases[] = {
        { "one message", { "snr_accepted<snr_end>" }, { "snr_accepted" }, 0 },
        { "two in one read", { "a<snr_end>b<snr_end>" }, { "a", "b" }, 0 },
        { "split inside the text", { "cmd.php?snr_", "cmd/about_page<snr_end>" },
            { "cmd.php?snr_cmd/about_page" }, 0 },
        { "split inside the terminator", { "abc<snr_", "end>" }, { "abc" }, 0 },
        { "terminator byte by byte", { "x", "<", "s", "n", "r", "_", "e", "n", "d", ">" }, { "x" }, 0 },
        { "tail waits", { "a<snr_end>b" }, { "a" }, 1 },
        { "empty messages kept", { "<snr_end><snr_end>" }, { "", "" }, 0 },
        { "no terminator yet", { "snr_accepted" }, {}, 12 },
        { "a near-terminator is text", { "a<snr_en", "d<snr_end>" }, { "a<snr_end" }, 0 },
        { "terminator case matters", { "a<SNR_END>b<snr_end>" }, { "a<SNR_END>b" }, 0 },
    };
    for (const Case& c : cases) {
        MessageFramer framer;
        EXPECT_EQ(Feed(framer, c.reads), c.messages) << c.name;
        EXPECT_EQ(framer.Pending(), c.pending) << c.name;
    }
}

TEST(MessageFramerTest, EveryCutOfAStreamGivesTheSameMessages)
{
    const std::string stream
        = "snr_accepted<snr_end>cmd.php?snr_cmd/btn_cmd/APA/<snr_end><snr_end>http://x/;snr_flag<snr_end>";
    const std::vector<std::string> expected
        = { "snr_accepted", "cmd.php?snr_cmd/btn_cmd/APA/", "", "http://x/;snr_flag" };
    // For each first cut a, the second cut b steps from a in 7-byte jumps, and the three parts,
    // some possibly empty, are fed as separate reads; the four messages, including the empty one,
    // must always come out the same.
    for (std::size_t a = 0; a <= stream.size(); ++a)
        for (std::size_t b = a; b <= stream.size(); b += 7) {
            MessageFramer framer;
            EXPECT_EQ(
                Feed(framer, { stream.substr(0, a), stream.substr(a, b - a), stream.substr(b) }), expected)
                << a << " " << b;
        }
}

TEST(MessageFramerTest, BytesWithoutTerminatorAreBounded)
{
    // GIVEN a framer that holds at most 1 MiB waiting for a terminator
    MessageFramer framer;
    std::vector<std::string> messages;
    const std::string chunk(64 * 1024, 'x');
    // WHEN 10 MB arrive without one
    bool accepted = true;
    std::size_t sent = 0;
    while (accepted && sent < 10 * 1024 * 1024) {
        accepted = framer.Append(chunk, messages);
        sent += chunk.size();
        // Pending stays within kDefaultLimit even on the Append that goes past it, because an
        // overflow drops what was held.
        EXPECT_LE(framer.Pending(), MessageFramer::kDefaultLimit);
    }
    // THEN it refuses once past the limit, keeps nothing and completes nothing,
    // not even when a terminator follows
    EXPECT_FALSE(accepted);
    // Refusal comes within one 64 KiB chunk past the limit, not after all 10 MB.
    EXPECT_LE(sent, MessageFramer::kDefaultLimit + chunk.size());
    EXPECT_TRUE(framer.Overflowed());
    EXPECT_EQ(framer.Pending(), 0u);
    // Once overflowed, even a terminated message is refused and yields nothing, until Reset clears
    // the state.
    EXPECT_FALSE(framer.Append("cmd.php?snr_cmd/about_page<snr_end>", messages));
    EXPECT_TRUE(messages.empty());
    framer.Reset();
    EXPECT_TRUE(framer.Append("a<snr_end>", messages));
    EXPECT_EQ(messages, std::vector<std::string> { "a" });
}

// Each append completes one message and leaves the 12 bytes "cmd.php?snr_" to start the next.
// Pending therefore stays at 12 over 100,000 appends, even though the total bytes far exceed the
// 4096 limit, which applies only to what is held.
TEST(MessageFramerTest, ManyMessagesKeepTheBufferSmall)
{
    MessageFramer framer(4096);
    std::vector<std::string> messages;
    for (int i = 0; i < 100000; ++i)
        ASSERT_TRUE(framer.Append("cmd.php?snr_cmd/about_page/<snr_end>cmd.php?snr_", messages));
    EXPECT_EQ(messages.size(), 100000u);
    EXPECT_LE(framer.Pending(), 16u);
}

namespace {

// Hands one read to the session and returns the events it produced.
std::vector<ClassroomEvent> Receive(ClassroomSession& session, const std::string& bytes)
{
    std::vector<ClassroomEvent> events;
    session.Receive(bytes, events);
    return events;
}

// Turns events into their kinds, so a whole sequence can be compared in one check.
std::vector<Kind> Kinds(const std::vector<ClassroomEvent>& events)
{
    std::vector<Kind> kinds;
    for (const ClassroomEvent& e : events)
        kinds.push_back(e.kind);
    return kinds;
}

} // namespace

// Control words are matched ignoring case but only as the whole message; Reaccepted then
// Disconnected leaves the session unaccepted.
TEST(ClassroomSessionTest, ControlMessagesIgnoreCaseAndMatchWholeTexts)
{
    ClassroomSession session;
    EXPECT_EQ(Kinds(Receive(session, "SNR_ACCEPTED<snr_end>")), std::vector<Kind> { Kind::Accepted });
    EXPECT_TRUE(session.Accepted());
    // Not a control message: the whole text is one to run (or mirror).
    const auto events = Receive(session, "snr_accepted now<snr_end>");
    ASSERT_EQ(Kinds(events), std::vector<Kind> { Kind::Run });
    EXPECT_EQ(events[0].text, "snr_accepted now");
    EXPECT_EQ(Kinds(Receive(session, "Snr_Reaccepted<snr_end>snr_disconnected<snr_end>")),
        (std::vector<Kind> { Kind::Reaccepted, Kind::Disconnected }));
    EXPECT_FALSE(session.Accepted());
}

TEST(ClassroomSessionTest, NothingRunsBeforeAcceptance)
{
    ClassroomSession session;
    EXPECT_TRUE(Receive(session, "cmd.php?snr_cmd/about_page<snr_end>http://example.org/<snr_end>").empty());
    // Accepted and then a command, in one read: the command runs.
    const auto events = Receive(session, "snr_accepted<snr_end>cmd.php?snr_cmd/about_page<snr_end><snr_end>");
    ASSERT_EQ(Kinds(events), (std::vector<Kind> { Kind::Accepted, Kind::Run }));
    EXPECT_EQ(events[1].text, "cmd.php?snr_cmd/about_page");
    // Disconnected ends what the teacher may do on this connection.
    EXPECT_EQ(Kinds(Receive(session, "snr_disconnected<snr_end>cmd.php?snr_cmd/about_page<snr_end>")),
        std::vector<Kind> { Kind::Disconnected });
    // A new connection starts unaccepted.
    Receive(session, "snr_accepted<snr_end>");
    // Reset returns the session to unaccepted even after an accepted message.
    session.Reset();
    EXPECT_TRUE(Receive(session, "cmd.php?snr_cmd/about_page<snr_end>").empty());
}

// A password request is handed on only before acceptance, in any case; PasswordReply frames the
// name and password as one terminated snr_client_cmd message.
TEST(ClassroomSessionTest, PasswordOnlyBeforeAcceptance)
{
    ClassroomSession session;
    EXPECT_EQ(
        Kinds(Receive(session, "request_password<snr_end>")), std::vector<Kind> { Kind::PasswordRequest });
    EXPECT_EQ(Kinds(Receive(session, "snr_accepted<snr_end>REQUEST_PASSWORD<snr_end>")),
        std::vector<Kind> { Kind::Accepted });
    EXPECT_EQ(sonorith::PasswordReply("ann", "s3cret"), "snr_client_cmd/password_cmd/ann/s3cret<snr_end>");
}

TEST(ClassroomSessionTest, AFloodIsRefusedAndNothingOfItRuns)
{
    // With a 1024-byte limit, the 2,026 unterminated bytes that follow exceed it. The result is
    // Refused and acceptance is cleared, and the terminator that arrives next completes nothing.
    ClassroomSession session(1024);
    Receive(session, "snr_accepted<snr_end>");
    const auto events = Receive(session, "cmd.php?snr_cmd/about_page" + std::string(2000, 'x'));
    EXPECT_EQ(Kinds(events), std::vector<Kind> { Kind::Refused });
    EXPECT_FALSE(session.Accepted());
    EXPECT_TRUE(Receive(session, "<snr_end>cmd.php?snr_cmd/about_page<snr_end>").empty());
}

// MirroredAddress cuts the address at its first ';'. IsMirrorableAddress allows http or https in
// any case with a host, and addresses under the given site root; other schemes, other roots, no
// host and an empty address are refused.
TEST(ClassroomSessionTest, MirroredPages)
{
    EXPECT_EQ(
        sonorith::MirroredAddress("http://a.org/p.php;snr_flag;snr_target_frame=x"), "http://a.org/p.php");
    EXPECT_EQ(sonorith::MirroredAddress("http://a.org/p.php"), "http://a.org/p.php");
    struct Case {
        const char* address;
        bool allowed;
    };
    const Case cases[] = {
        { "http://a.org/p.php", true },
        { "HTTPS://a.org/", true },
        { "sonorith://site/Links/lesson.php", true },
        { "sonorith://other/x", false },
        { "file:///etc/passwd", false },
        { "javascript:alert(1)", false },
        { "data:text/html,<b>x</b>", false },
        { "snr_accepted now", false },
        { "http:///nohost", false },
        { "", false },
    };
    for (const Case& c : cases)
        EXPECT_EQ(sonorith::IsMirrorableAddress(c.address, "sonorith://site"), c.allowed) << c.address;
}
