/*
 * Drives ClassroomConnection end to end over loopback sockets against a FakeTeacher. Each Learner
 * opens a connection and records every ClassroomEvent its handler gets, along with socket errors
 * and disconnects. The tests then send bytes from the teacher's side and wait on those records.
 * The fixture's SetUp starts the teacher listening, and each learner is addressed on the teacher's
 * side by its index, which is the teacher's Count() before it connected. The cases cover messages
 * cut across reads, the rules for acceptance and passwords, floods that must drop the link,
 * connect and address errors, reconnects, a silent network, many learners and event-loop turns.
 */
#include "core/classroom/ClassroomConnection.h"
#include "support/FakeTeacher.h"
#include "support/PrivateNetwork.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTimer>

#include <cstdio>

#include <memory>
#include <string>
#include <vector>

using sonorith::ClassroomConnection;
using sonorith::ClassroomEvent;
using sonorith::ClientSocket;
using sonorith::test::FakeTeacher;
using Kind = ClassroomEvent::Kind;

namespace {

// One learner's copy as the classroom sees it: the connection and what it
// handed on.
struct Learner {
    // The connection under test; its socket's host, port and signals are set up in the
    // constructor.
    ClassroomConnection connection;
    // Every event the handler received, in the order it was handed on; tests compare these kinds
    // and texts.
    std::vector<ClassroomEvent> events;
    // Each error signal from the socket, in order; tests clear it between steps so each check sees
    // only the latest attempt.
    std::vector<ClientSocket::Error> errors;
    // Counts disconnected signals; tests expect exactly one when the link ends.
    int disconnects = 0;

    // The handler and both signal connections are made before Activate, so nothing the socket
    // reports while connecting is missed. The lambdas capture this, so the Learner must stay at
    // one address while its socket can signal; the tests hold it by unique_ptr or as a local.
    explicit Learner(quint16 port)
    {
        connection.SetHandler([this](const ClassroomEvent& e) { events.push_back(e); });
        QObject::connect(&connection.Socket(), &ClientSocket::error,
            [this](ClientSocket::Error e) { errors.push_back(e); });
        QObject::connect(&connection.Socket(), &ClientSocket::disconnected, [this] { ++disconnects; });
        connection.Socket().SetHost("127.0.0.1");
        connection.Socket().SetPort(port);
        connection.Socket().Activate();
    }

    // Turns the recorded events into their kinds, so a test can compare the whole sequence in one
    // check.
    std::vector<Kind> Kinds() const
    {
        std::vector<Kind> kinds;
        for (const ClassroomEvent& e : events)
            kinds.push_back(e.kind);
        return kinds;
    }
};

class ClassroomConnectionTest : public ::testing::Test {
protected:
    // Listen() with no argument returns the port the teacher took; it is kept for every Learner
    // and for listening again in the reconnect test.
    void SetUp() override { port = teacher.Listen(); }

    // The teacher's count is taken before connecting, so the wait ends only when this new learner,
    // not an earlier one, is seen by the teacher and is connected on its own side. A failed wait
    // is only an EXPECT, so the learner is returned either way.
    std::unique_ptr<Learner> Connect()
    {
        const std::size_t before = teacher.Count();
        auto learner = std::make_unique<Learner>(port);
        EXPECT_TRUE(FakeTeacher::WaitFor(
            [&] { return teacher.Count() > before && learner->connection.Socket().Connected(); }));
        return learner;
    }

    FakeTeacher teacher;
    quint16 port = 0;
};

} // namespace

// Two control messages arrive in one read. Acceptance is recognised in upper case, and the
// disconnected message is still handed on after it in the same read.
TEST_F(ClassroomConnectionTest, AcceptAndDisconnectInOneRead)
{
    auto learner = Connect();
    teacher.Send(0, "SNR_ACCEPTED<snr_end>snr_disconnected<snr_end>");
    ASSERT_TRUE(FakeTeacher::WaitFor([&] { return learner->events.size() == 2; }));
    EXPECT_EQ(learner->Kinds(), (std::vector<Kind> { Kind::Accepted, Kind::Disconnected }));
}

// One command is cut across three sends, and the last cut falls inside the terminator. The Settle
// pauses let each part arrive in its own read, and the size check shows that the half-sent
// terminator completed nothing.
TEST_F(ClassroomConnectionTest, AMessageSplitAcrossReadsAndTheTerminator)
{
    auto learner = Connect();
    teacher.Send(0, "snr_accepted<snr_end>cmd.php?snr_cmd/btn_");
    FakeTeacher::Settle(50);
    teacher.Send(0, "cmd/APA/<snr_");
    FakeTeacher::Settle(50);
    EXPECT_EQ(learner->events.size(), 1u);
    teacher.Send(0, "end>");
    ASSERT_TRUE(FakeTeacher::WaitFor([&] { return learner->events.size() == 2; }));
    EXPECT_EQ(learner->events[1].kind, Kind::Run);
    EXPECT_EQ(learner->events[1].text, "cmd.php?snr_cmd/btn_cmd/APA/");
}

// An accepted learner gets an unterminated command and then up to ten 1 MiB floods. The connection
// must end with Accepted followed by Refused, and the terminated commands sent after the flood
// must not run.
TEST_F(ClassroomConnectionTest, TenMegabytesWithoutTerminatorDropTheConnection)
{
    auto learner = Connect();
    teacher.Send(0, "snr_accepted<snr_end>cmd.php?snr_cmd/about_page");
    const QByteArray flood(1024 * 1024, 'x');
    // LearnerGone is checked before each send, so the flood stops early once the teacher has seen
    // the drop.
    for (int i = 0; i < 10 && !teacher.LearnerGone(0); ++i) {
        teacher.Send(0, flood);
        FakeTeacher::Settle(5);
    }
    // Were these to reach the session, a Run event would follow, but the expected kinds end at
    // Refused.
    teacher.Send(0, "<snr_end>cmd.php?snr_cmd/about_page<snr_end>");
    // The refusal is handed on in a later turn than the one that drops the
    // connection, so the teacher may see the learner gone first.
    ASSERT_TRUE(FakeTeacher::WaitFor([&] { return teacher.LearnerGone(0) && learner->events.size() >= 2; }));
    // Refusal leaves the socket inactive, not merely disconnected.
    EXPECT_FALSE(learner->connection.Socket().Active());
    EXPECT_EQ(learner->Kinds(), (std::vector<Kind> { Kind::Accepted, Kind::Refused }));
}

// Before acceptance, the command and the address are dropped while the password request is handed
// on. After acceptance, the request is dropped and the command runs.
TEST_F(ClassroomConnectionTest, CommandsBeforeAcceptanceAndPasswordAfterItAreIgnored)
{
    auto learner = Connect();
    teacher.Send(
        0, "cmd.php?snr_cmd/about_page<snr_end>http://example.org/<snr_end>request_password<snr_end>");
    ASSERT_TRUE(FakeTeacher::WaitFor([&] { return !learner->events.empty(); }));
    // The pause lets any stray event from the two dropped messages arrive before the exact kinds
    // are checked.
    FakeTeacher::Settle(50);
    ASSERT_EQ(learner->Kinds(), std::vector<Kind> { Kind::PasswordRequest });
    // SendPassword returns true when it writes; the teacher then sees the name and password framed
    // as one terminated snr_client_cmd message.
    EXPECT_TRUE(learner->connection.SendPassword("ann", "pw"));
    ASSERT_TRUE(FakeTeacher::WaitFor([&] { return !teacher.Received(0).isEmpty(); }));
    EXPECT_EQ(teacher.Received(0), "snr_client_cmd/password_cmd/ann/pw<snr_end>");
    teacher.Send(0, "snr_accepted<snr_end>request_password<snr_end>cmd.php?snr_cmd/about_page<snr_end>");
    ASSERT_TRUE(FakeTeacher::WaitFor([&] { return learner->events.size() == 3; }));
    FakeTeacher::Settle(50);
    EXPECT_EQ(learner->Kinds(), (std::vector<Kind> { Kind::PasswordRequest, Kind::Accepted, Kind::Run }));
}

// A second request before any reply is dropped. A request after a reply becomes PasswordRefused,
// only once even when two arrive, and leaves a password awaited again.
TEST_F(ClassroomConnectionTest, ARequestAfterTheReplyIsARefusalAndNoRequestIsToldTwice)
{
    auto learner = Connect();
    teacher.Send(0, "request_password<snr_end>request_password<snr_end>");
    ASSERT_TRUE(FakeTeacher::WaitFor([&] { return !learner->events.empty(); }));
    FakeTeacher::Settle(50);
    EXPECT_EQ(learner->Kinds(), std::vector<Kind> { Kind::PasswordRequest });
    // A handed-on request sets PasswordAwaited, and sending a reply clears it.
    EXPECT_TRUE(learner->connection.Session().PasswordAwaited());
    ASSERT_TRUE(learner->connection.SendPassword("ann", "wrong"));
    EXPECT_FALSE(learner->connection.Session().PasswordAwaited());
    teacher.Send(0, "request_password<snr_end>request_password<snr_end>");
    ASSERT_TRUE(FakeTeacher::WaitFor([&] { return learner->events.size() == 2; }));
    FakeTeacher::Settle(50);
    EXPECT_EQ(learner->Kinds(), (std::vector<Kind> { Kind::PasswordRequest, Kind::PasswordRefused }));
    EXPECT_TRUE(learner->connection.PasswordRefused());
    EXPECT_TRUE(learner->connection.Session().PasswordAwaited());
    // The learner's new password answers the request that waits; acceptance
    // ends the refusal.
    learner->connection.NewPassword();
    ASSERT_TRUE(learner->connection.SendPassword("ann", "right"));
    // Acceptance is the third event and clears PasswordRefused; both replies appear in the
    // teacher's bytes, in the order they were sent.
    teacher.Send(0, "snr_accepted<snr_end>");
    ASSERT_TRUE(FakeTeacher::WaitFor([&] { return learner->events.size() == 3; }));
    EXPECT_EQ(learner->events[2].kind, Kind::Accepted);
    EXPECT_FALSE(learner->connection.PasswordRefused());
    ASSERT_TRUE(FakeTeacher::WaitFor([&] {
        return teacher.Received(0)
            == "snr_client_cmd/password_cmd/ann/wrong<snr_end>snr_client_cmd/password_cmd/ann/right<snr_end>";
    }));
}

// Covers how the learner tells apart a teacher that closes, no listener, an unresolvable host, and
// a teacher listening again on the same port.
TEST_F(ClassroomConnectionTest, ConnectErrorsAndTheTeacherGoingAway)
{
    auto learner = Connect();
    // The teacher closes its side; the learner must see exactly one disconnect.
    teacher.GoAway();
    ASSERT_TRUE(FakeTeacher::WaitFor([&] { return learner->disconnects == 1; }));
    // A closed connection is no connect error (a reset may be an ordinary one).
    for (ClientSocket::Error e : learner->errors)
        EXPECT_NE(e, ClientSocket::Error::Connect);
    learner->errors.clear();
    EXPECT_FALSE(learner->connection.Socket().Active());
    // Nobody listens: a reconnect is a connect error.
    learner->connection.Socket().Activate();
    ASSERT_TRUE(FakeTeacher::WaitFor([&] { return !learner->errors.empty(); }));
    EXPECT_EQ(learner->errors, std::vector<ClientSocket::Error> { ClientSocket::Error::Connect });
    EXPECT_FALSE(learner->connection.Socket().Active());
    // An address that names no computer is told apart from one nobody answers on.
    learner->errors.clear();
    learner->connection.Socket().SetHost("no such computer");
    learner->connection.Socket().Activate();
    ASSERT_TRUE(FakeTeacher::WaitFor([&] { return !learner->errors.empty(); }));
    EXPECT_EQ(learner->errors, std::vector<ClientSocket::Error> { ClientSocket::Error::Address });
    // The loopback host is restored before the teacher listens again.
    learner->connection.Socket().SetHost("127.0.0.1");
    // The teacher is back on the same port: the reconnect starts unaccepted.
    ASSERT_EQ(teacher.Listen(port), port);
    learner->connection.Socket().Activate();
    ASSERT_TRUE(FakeTeacher::WaitFor(
        [&] { return learner->connection.Socket().Connected() && teacher.Count() == 2; }));
    // The command before snr_reaccepted is dropped, because the reconnected session starts
    // unaccepted. After Reaccepted the find_page command runs, so only two events arrive.
    teacher.Send(
        1, "cmd.php?snr_cmd/about_page<snr_end>snr_reaccepted<snr_end>cmd.php?snr_cmd/find_page<snr_end>");
    ASSERT_TRUE(FakeTeacher::WaitFor([&] { return learner->events.size() == 2; }));
    EXPECT_EQ(learner->events[0].kind, Kind::Reaccepted);
    EXPECT_EQ(learner->events[1].text, "cmd.php?snr_cmd/find_page");
}

// The network goes silent: the teacher's computer neither answers nor resets
// the connection. The learner's side finds the link dead by itself, whether it
// only listens or waits for the teacher to take in a reply.
TEST(ClassroomSilentLinkTest, ASilentLinkIsFoundDeadAndEnded)
{
    // Needs a network whose packets the test can drop and restore; otherwise the test is skipped
    // with the reason the network gives.
    sonorith::test::PrivateNetwork network;
    if (!network.Ready())
        GTEST_SKIP() << "needs a network whose packets can be dropped: " << network.Why();
    // A short keep-alive setting, so the dead link is found within seconds; DeadAfterSeconds gives
    // the time it implies, used for the quiet wait and in the printed report.
    const ClientSocket::KeepAlive quick { 1, 1, 2 };
    // In one case the learner writes a password reply after the cut, leaving outgoing data
    // unacknowledged; in the other it only waits to read.
    const struct {
        const char* what;
        bool replyInFlight;
    } cases[] = {
        { "a learner that only listens", false },
        { "a reply the teacher never takes in", true },
    };
    FakeTeacher teacher;
    const quint16 port = teacher.Listen();
    ASSERT_NE(port, 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts with the network mended, since the case before left it cut.
        ASSERT_TRUE(network.Mend());
        // This learner's teacher-side index is the count before it connects.
        const std::size_t index = teacher.Count();
        Learner learner(port);
        learner.connection.Socket().SetKeepAlive(quick);
        ASSERT_TRUE(FakeTeacher::WaitFor(
            [&] { return teacher.Count() > index && learner.connection.Socket().Connected(); }));
        // The request makes the learner await a password, so the later SendPassword has a request
        // to answer.
        teacher.Send(index, "request_password<snr_end>");
        ASSERT_TRUE(FakeTeacher::WaitFor([&] { return !learner.events.empty(); }));
        // While the teacher's computer answers, a quiet lesson is no loss,
        // however long it stays quiet.
        FakeTeacher::Settle((quick.DeadAfterSeconds() + 1) * 1000);
        EXPECT_TRUE(learner.connection.Socket().Connected());
        EXPECT_EQ(learner.disconnects, 0);

        // From here packets are dropped in both directions, so neither a reply nor a reset reaches
        // the learner.
        ASSERT_TRUE(network.Cut());
        QElapsedTimer silence;
        silence.start();
        if (c.replyInFlight)
            ASSERT_TRUE(learner.connection.SendPassword("ann", "pw"));
        // Waits up to 60 s for the single disconnect; the printout reports how long detection took
        // against DeadAfterSeconds.
        ASSERT_TRUE(FakeTeacher::WaitFor([&] { return learner.disconnects == 1; }, 60000));
        std::printf("%s: found dead %.1f s after the network went silent (dead after %d s)\n", c.what,
            double(silence.elapsed()) / 1000, quick.DeadAfterSeconds());
        EXPECT_FALSE(learner.connection.Socket().Active());
        // An end like a teacher that went away, not a failure to connect.
        for (ClientSocket::Error e : learner.errors)
            EXPECT_NE(e, ClientSocket::Error::Connect);
    }
}

// Thirty learners connect at once. The wait needs the teacher to count 30 and every learner to be
// connected on its own side; then one SendAll must give each learner Accepted followed by the same
// Run.
TEST_F(ClassroomConnectionTest, ThirtyLearnersOnOneTeacher)
{
    std::vector<std::unique_ptr<Learner>> learners;
    for (int i = 0; i < 30; ++i)
        learners.push_back(std::make_unique<Learner>(port));
    ASSERT_TRUE(FakeTeacher::WaitFor([&] {
        if (teacher.Count() < 30)
            return false;
        for (const auto& l : learners)
            if (!l->connection.Socket().Connected())
                return false;
        return true;
    }));
    teacher.SendAll("snr_accepted<snr_end>cmd.php?snr_cmd/vowels_page<snr_end>");
    ASSERT_TRUE(FakeTeacher::WaitFor([&] {
        for (const auto& l : learners)
            if (l->events.size() < 2)
                return false;
        return true;
    }));
    for (const auto& l : learners) {
        EXPECT_EQ(l->Kinds(), (std::vector<Kind> { Kind::Accepted, Kind::Run }));
        EXPECT_EQ(l->events[1].text, "cmd.php?snr_cmd/vowels_page");
    }
}

namespace {

// Builds count copies of one terminated command of 35 bytes, so 2,000 copies come to 70,000 bytes
// and 100,000 to 3.5 MB.
QByteArray Commands(int count)
{
    QByteArray bytes;
    for (int i = 0; i < count; ++i)
        bytes += "cmd.php?snr_cmd/about_page<snr_end>";
    return bytes;
}

} // namespace

TEST_F(ClassroomConnectionTest, AStreamOfCommandsLetsTheEventLoopTurnBetweenBatches)
{
    // GIVEN an accepted learner whose first command asks the event loop for a turn
    auto learner = Connect();
    std::size_t handedWhenTheLoopTurned = 0;
    // Replaces the Learner's handler. At the second event (the first command) it queues a
    // zero-delay timer, which fires only when the event loop gets a turn, and records how many
    // events had been handed on by then.
    learner->connection.SetHandler([&](const ClassroomEvent& e) {
        learner->events.push_back(e);
        if (learner->events.size() == 2)
            QTimer::singleShot(0, [&] { handedWhenTheLoopTurned = learner->events.size(); });
    });
    // WHEN the teacher sends 2,000 commands at once
    teacher.Send(0, "snr_accepted<snr_end>" + Commands(2000));
    // THEN all of them run, and the loop turned long before the last
    ASSERT_TRUE(FakeTeacher::WaitFor([&] { return learner->events.size() == 2001; }, 30000));
    // Above 0 means the timer fired; below 1000 means the loop turned before half of the 2,000
    // commands were handed on.
    EXPECT_GT(handedWhenTheLoopTurned, 0u);
    EXPECT_LT(handedWhenTheLoopTurned, 1000u);
    EXPECT_TRUE(learner->connection.Socket().Connected());
}

// Three floods, two of them with a nested event loop running inside the handler, must each end the
// connection with Refused while only a bounded number of events is handed on.
TEST_F(ClassroomConnectionTest, AFloodIsDroppedWhetherOrNotABoxHoldsTheHandler)
{
    const struct {
        const char* what;
        QByteArray flood;
        bool boxOpen;
    } cases[] = {
        { "far more commands than the window can follow", Commands(100000), false },
        { "the same while the first command's box is open", Commands(100000), true },
        { "8 MB without a terminator while a box is open", QByteArray(8 * 1024 * 1024, 'x'), true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case connects a new learner on the same teacher, so its index is the count before
        // connecting.
        const std::size_t index = teacher.Count();
        auto learner = Connect();
        bool goneWhileOpen = false;
        learner->connection.SetHandler([&](const ClassroomEvent& e) {
            learner->events.push_back(e);
            // A modal box: the event loop runs until the learner is dropped.
            if (c.boxOpen && e.kind == Kind::Run && learner->events.size() == 2)
                goneWhileOpen = FakeTeacher::WaitFor([&] { return teacher.LearnerGone(index); }, 30000);
        });
        teacher.Send(index, "snr_accepted<snr_end>cmd.php?snr_cmd/find_page<snr_end>" + c.flood);
        ASSERT_TRUE(FakeTeacher::WaitFor([&] { return teacher.LearnerGone(index); }, 30000));
        // Refused must be the last event, even when it is handed on after the teacher has already
        // seen the learner gone.
        ASSERT_TRUE(FakeTeacher::WaitFor([&] { return !learner->events.empty() && learner->events.back().kind == Kind::Refused; }, 30000));
        EXPECT_EQ(goneWhileOpen, c.boxOpen);
        EXPECT_FALSE(learner->connection.Socket().Active());
        // What waited when the flood was seen never runs.
        EXPECT_LT(learner->events.size(), ClassroomConnection::kMaxWaitingEvents + 2);
    }
}
