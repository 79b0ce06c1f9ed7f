#include "support/FakeTeacher.h"
#include "support/ScriptedTeacher.h"
#include "support/MainFormFixture.h"
#include "support/MessageBoxes.h"
#include "support/PrivateNetwork.h"

#include "core/classroom/ClassroomConnection.h"
#include "core/classroom/MediaCommand.h"
#include "core/platform/ClientSocket.h"
#include "core/wordlist/SoundSources.h"
#include "gui/widgets/WebBrowser.h"

#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QSpinBox>
#include <QSplitter>
#include <QTabWidget>
#include <QTcpServer>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <utility>

using sonorith::test::FakeTeacher;
using sonorith::test::ScriptedTeacher;

namespace {

// The movie player as the media commands see it.
struct FakePlayer : sonorith::MoviePlayerControl {
    std::string file;
    double position = 0;
    std::vector<short> tempos;
    std::vector<std::string> calls;
    std::string FileName() const override { return file; }
    void Play() override { calls.push_back("Play"); }
    void Pause() override { calls.push_back("Pause"); }
    void Stop() override { calls.push_back("Stop"); }
    double GetPos() const override { return position; }
    void SetPos(double seconds) override { position = seconds; }
    void ChangeTempo(short tempo) override { tempos.push_back(tempo); }
};

} // namespace

class ClassroomWindowTest : public MainFormTest {
protected:
    // A window whose connect button leads to the fake teacher.
    TMainForm& Connected(const char* password = "")
    {
        port = teacher.Listen();
        TMainForm& f = Make();
        f.m_user_name = "ann";
        f.m_client_socket->SetPort(port);
        f.m_input_query = [this](const QString& caption, const QString& prompt, QString& answer) {
            asked.push_back(caption + QLatin1Char('|') + prompt + QLatin1Char('|') + answer);
            answer = QStringLiteral("127.0.0.1");
            return true;
        };
        f.m_ed_password->setText(QString::fromLatin1(password));
        f.m_sb_connection->click();
        EXPECT_TRUE(
            FakeTeacher::WaitFor([&] { return teacher.Count() == 1 && f.m_client_socket->Connected(); }));
        return f;
    }

    void Send(const QByteArray& bytes, std::size_t learner = 0)
    {
        teacher.Send(learner, bytes);
        FakeTeacher::Settle(150);
    }

    FakeTeacher teacher;
    quint16 port = 0;
    QStringList asked;
};

TEST_F(ClassroomWindowTest, ConnectAnswerThePasswordAndFollowTheTeacher)
{
    TMainForm& f = Connected("pw");
    EXPECT_EQ(asked, QStringList { QStringLiteral("Computer to connect to|Address Name:|") });
    EXPECT_EQ(f.m_server_address, "127.0.0.1");

    // Before acceptance: the password is answered, commands and pages are not.
    const QWidget* page = f.MainPageControl->currentWidget();
    Send("request_password<snr_end>cmd.php?snr_cmd/find_page<snr_end>cmd.php?snr_cmd/check_cmd/Apply "
         "APA/true/<snr_end>");
    EXPECT_EQ(teacher.Received(0), "snr_client_cmd/password_cmd/ann/pw<snr_end>");
    EXPECT_EQ(f.MainPageControl->currentWidget(), page);
    EXPECT_FALSE(f.m_cb_APA->isChecked());
    EXPECT_TRUE(Messages().empty());

    Send("snr_accepted<snr_end>");
    EXPECT_TRUE(f.m_connected);
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0].caption, QStringLiteral("Message"));
    EXPECT_EQ(Messages()[0].text, QStringLiteral("You have connected to the server successfully."));

    // After it: a password request is not answered; commands run in order.
    FakePlayer player;
    player.file = "talk.mp3";
    player.position = 61.5;
    f.m_movie_control = &player;
    Send("request_password<snr_end>cmd.php?snr_cmd/vowels_page<snr_end>cmd.php?snr_cmd/check_cmd/Apply "
         "APA/true/<snr_end>"
         "cmd.php?snr_cmd/edit_cmd/word_repeat_times/5/<snr_");
    Send("end>cmd.php?snr_cmd/real_audio_studying_English_onine/movie_speed/9/<snr_end>"
         "cmd.php?snr_cmd/real_audio_studying_English_onine/real_player_state/4/<snr_end>");
    EXPECT_EQ(teacher.Received(0), "snr_client_cmd/password_cmd/ann/pw<snr_end>");
    EXPECT_EQ(f.MainPageControl->currentWidget(), f.m_tb_vowels);
    EXPECT_TRUE(f.m_cb_APA->isChecked());
    EXPECT_EQ(f.m_ud_repetition->value(), 5);
    EXPECT_EQ(player.tempos, std::vector<short> { 40 });
    EXPECT_EQ(player.position, 61.0);
    EXPECT_EQ(player.calls, std::vector<std::string> { "Pause" });
    f.m_movie_control = nullptr;

    // A page is mirrored in the browser of the active page; local files never.
    f.m_pg_web_browsers->setCurrentWidget(f.m_ts_online_tutorial);
    Send("http://127.0.0.1:9/lesson.php;snr_flag;snr_target_frame=main<snr_end>");
    EXPECT_EQ(f.m_browser_tutorial_online->LocationURL(), QStringLiteral("http://127.0.0.1:9/lesson.php"));
    Send("file:///etc/passwd<snr_end>");
    EXPECT_EQ(f.m_browser_tutorial_online->LocationURL(), QStringLiteral("http://127.0.0.1:9/lesson.php"));
    EXPECT_EQ(Messages().size(), 1u);
}

TEST_F(ClassroomWindowTest, AcceptInCapitalsAndDisconnectInOneRead)
{
    TMainForm& f = Connected();
    Send("SNR_ACCEPTED<snr_end>snr_disconnected<snr_end>");
    ASSERT_EQ(Messages().size(), 2u);
    EXPECT_EQ(Messages()[0].text, QStringLiteral("You have connected to the server successfully."));
    EXPECT_EQ(Messages()[1].text, QStringLiteral("You have been disconnected by the server."));
    EXPECT_FALSE(f.m_connected);
    // No reconnecting after the teacher said goodbye.
    teacher.GoAway();
    FakeTeacher::Settle(100);
    f.m_timer_connectTimer();
    EXPECT_FALSE(f.m_client_socket->Active());
}

TEST_F(ClassroomWindowTest, AFloodDropsTheConnectionAndRunsNothing)
{
    TMainForm& f = Connected();
    Send("snr_accepted<snr_end>cmd.php?snr_cmd/find_page");
    const QWidget* page = f.MainPageControl->currentWidget();
    const QByteArray flood(1024 * 1024, 'x');
    for (int i = 0; i < 10 && !teacher.LearnerGone(0); ++i) {
        teacher.Send(0, flood);
        FakeTeacher::Settle(5);
    }
    teacher.Send(0, "<snr_end>");
    EXPECT_TRUE(FakeTeacher::WaitFor([&] { return teacher.LearnerGone(0); }));
    FakeTeacher::Settle(100);
    EXPECT_EQ(f.MainPageControl->currentWidget(), page);
    EXPECT_FALSE(f.m_client_socket->Active());
    // A flooding teacher is not reconnected to, and the classroom panel says
    // why the connection ended.
    EXPECT_FALSE(f.m_connected);
    EXPECT_TRUE(FakeTeacher::WaitFor([&] { return f.m_lbl_connection->text().contains("was ended"); }))
        << f.m_lbl_connection->text().toStdString();
}

TEST_F(ClassroomWindowTest, ReconnectsUnacceptedAndKeepsTryingWhileTheTeacherIsGone)
{
    TMainForm& f = Connected();
    Send("snr_accepted<snr_end>");
    Messages().clear();
    // The teacher's computer goes away and comes back: the timer reconnects.
    teacher.GoAway();
    ASSERT_TRUE(FakeTeacher::WaitFor([&] { return !f.m_client_socket->Active(); }));
    EXPECT_TRUE(f.m_connected);
    ASSERT_EQ(teacher.Listen(port), port);
    f.m_timer_connectTimer();
    ASSERT_TRUE(FakeTeacher::WaitFor([&] { return teacher.Count() == 2 && f.m_client_socket->Connected(); }));
    // The new connection must be accepted again before commands run.
    const QWidget* page = f.MainPageControl->currentWidget();
    Send("cmd.php?snr_cmd/find_page<snr_end>", 1);
    EXPECT_EQ(f.MainPageControl->currentWidget(), page);
    Send("snr_reaccepted<snr_end>cmd.php?snr_cmd/find_page<snr_end>", 1);
    EXPECT_EQ(f.MainPageControl->currentWidget(), f.m_tb_find);
    EXPECT_TRUE(Messages().empty());

    // Gone for longer: an attempt that finds no one is no wrong address; the
    // learner is told the teacher is being looked for, and the tries go on.
    teacher.GoAway();
    ASSERT_TRUE(FakeTeacher::WaitFor([&] { return !f.m_client_socket->Active(); }));
    f.m_timer_connectTimer();
    ASSERT_TRUE(FakeTeacher::WaitFor([&] { return f.m_timer_connect->interval() > 2000; }));
    EXPECT_TRUE(f.m_connected);
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(f.m_lbl_connection->text(), QStringLiteral("Trying to reach the teacher at 127.0.0.1..."));
    f.m_timer_connectTimer();
    EXPECT_TRUE(f.m_client_socket->Active());
}

// A teacher's server that stops and is back a while later, with two
// learners in its class: both keep looking for it, waiting longer between
// tries, and rejoin once it is back on the same port.
TEST_F(ClassroomWindowTest, ATeachersServerThatRestartsGetsItsLearnersBack)
{
    ScriptedTeacher server("tea4two");
    const quint16 serverPort = server.Start();
    ASSERT_NE(serverPort, 0);
    TMainForm& ann = Make();
    TMainForm bob; // the second learner's window
    std::vector<TMainForm*> learners { &ann, &bob };
    const char* names[] = { "ann", "bob" };
    for (std::size_t i = 0; i < learners.size(); ++i) {
        TMainForm& f = *learners[i];
        f.m_user_name = names[i];
        f.m_client_socket->SetPort(serverPort);
        // Short waits, so the test sees them grow to their bound.
        f.m_classroom->SetRetryWaits(100, 400);
        f.m_input_query = [](const QString&, const QString&, QString& answer) {
            answer = QStringLiteral("127.0.0.1");
            return true;
        };
        f.m_ed_password->setText(QStringLiteral("tea4two"));
        f.m_sb_connection->click();
    }
    ASSERT_TRUE(FakeTeacher::WaitFor([&] { return server.InClass().size() == 2; }, 60000));
    ASSERT_TRUE(FakeTeacher::WaitFor([&] { return ann.m_connected && bob.m_connected; }, 60000));
    Messages().clear();

    // WHEN the server stops
    server.Stop();
    // THEN each learner tries again and again, each try after a longer wait,
    // and says that it is looking for the teacher, not that the address is
    // wrong
    for (TMainForm* f : learners) {
        EXPECT_TRUE(FakeTeacher::WaitFor([&] { return f->m_timer_connect->interval() == 400; }, 60000))
            << f->m_user_name;
        EXPECT_TRUE(f->m_connected);
        EXPECT_TRUE(FakeTeacher::WaitFor([&] {
            return f->m_lbl_connection->text() == QStringLiteral("Trying to reach the teacher at 127.0.0.1...");
        })) << f->m_lbl_connection->text().toStdString();
    }
    EXPECT_TRUE(Messages().empty());

    // WHEN it is back on the same port
    ASSERT_EQ(server.Start(serverPort), serverPort);
    // THEN both learners rejoin (answering its password request again), are
    // accepted without a box, and follow its commands
    ASSERT_TRUE(FakeTeacher::WaitFor([&] { return server.InClass().size() == 2; }, 60000));
    ASSERT_TRUE(FakeTeacher::WaitFor(
        [&] { return ann.m_classroom->Session().Accepted() && bob.m_classroom->Session().Accepted(); }, 60000));
    server.SendToClass("cmd.php?snr_cmd/find_page");
    for (TMainForm* f : learners) {
        EXPECT_TRUE(FakeTeacher::WaitFor([&] { return f->MainPageControl->currentWidget() == f->m_tb_find; }))
            << f->m_user_name;
        EXPECT_EQ(server.Acceptances(f->m_user_name), 2);
        EXPECT_EQ(server.Replies(f->m_user_name), std::vector<std::string>(2, "tea4two"));
        // A later loss starts again from the shortest wait.
        EXPECT_EQ(f->m_timer_connect->interval(), 100);
        EXPECT_TRUE(FakeTeacher::WaitFor(
            [&] { return f->m_lbl_connection->text() == QStringLiteral("Connected to 127.0.0.1."); }))
            << f->m_lbl_connection->text().toStdString();
    }
    EXPECT_TRUE(Messages().empty());
}

// The network goes silent in the middle of a lesson (a Wi-Fi that goes, the
// teacher's computer losing its power): no reset comes. The learner's copy
// finds the link dead, says it is looking for the teacher, and rejoins once
// the network is back; what the teacher sent meanwhile is lost, not run late.
TEST_F(ClassroomWindowTest, ALinkLostInSilenceIsNoticedAndRejoined)
{
    TMainForm& f = Make();
    sonorith::test::PrivateNetwork network;
    if (!network.Ready())
        GTEST_SKIP() << "needs a network whose packets can be dropped: " << network.Why();
    ScriptedTeacher server("tea4two");
    const quint16 serverPort = server.Start();
    ASSERT_NE(serverPort, 0);
    f.m_user_name = "ann";
    f.m_client_socket->SetPort(serverPort);
    f.m_client_socket->SetKeepAlive({ 1, 1, 2 });
    f.m_classroom->SetRetryWaits(100, 400);
    f.m_input_query = [](const QString&, const QString&, QString& answer) {
        answer = QStringLiteral("127.0.0.1");
        return true;
    };
    f.m_ed_password->setText(QStringLiteral("tea4two"));
    f.m_sb_connection->click();
    ASSERT_TRUE(FakeTeacher::WaitFor([&] { return server.Acceptances("ann") == 1 && f.m_connected; }, 60000));
    std::vector<QWidget*> pagesShown;
    QObject::connect(f.MainPageControl, &QTabWidget::currentChanged,
        [&](int index) { pagesShown.push_back(f.MainPageControl->widget(index)); });
    Messages().clear();

    // WHEN the network drops every packet, and the teacher sends a command
    ASSERT_TRUE(network.Cut());
    QElapsedTimer silence;
    silence.start();
    server.SendToClass("cmd.php?snr_cmd/find_page");

    // THEN the learner is told the teacher is being looked for, without a box
    ASSERT_TRUE(FakeTeacher::WaitFor([&] {
        return f.m_lbl_connection->text() == QStringLiteral("Trying to reach the teacher at 127.0.0.1...");
    }, 60000)) << f.m_lbl_connection->text().toStdString();
    const double noticed = double(silence.elapsed()) / 1000;
    EXPECT_TRUE(f.m_connected);
    EXPECT_TRUE(Messages().empty());

    // WHEN the network is back
    ASSERT_TRUE(network.Mend());
    // THEN the learner rejoins, answering the password request again, and
    // follows the teacher; the command sent into the silence never runs
    ASSERT_TRUE(FakeTeacher::WaitFor(
        [&] { return server.Acceptances("ann") == 2 && f.m_classroom->Session().Accepted(); }, 60000));
    const double rejoined = double(silence.elapsed()) / 1000;
    std::printf("silent link: noticed after %.1f s, rejoined %.1f s after the network went silent\n", noticed,
        rejoined);
    EXPECT_LT(rejoined, 60.0);
    server.SendToClass("cmd.php?snr_cmd/vowels_page");
    ASSERT_TRUE(FakeTeacher::WaitFor([&] { return f.MainPageControl->currentWidget() == f.m_tb_vowels; }, 30000));
    EXPECT_EQ(std::count(pagesShown.begin(), pagesShown.end(), f.m_tb_find), 0);
    EXPECT_TRUE(Messages().empty());
    EXPECT_TRUE(FakeTeacher::WaitFor(
        [&] { return f.m_lbl_connection->text() == QStringLiteral("Connected to 127.0.0.1."); }))
        << f.m_lbl_connection->text().toStdString();
}

// A connection the learner chose, ended by the server before it accepted the
// learner, is not tried again: an acceptance by an earlier teacher does not
// carry over to it.
TEST_F(ClassroomWindowTest, AConnectionEndedBeforeItsAcceptanceIsNotRetried)
{
    const struct {
        const char* what;
        bool refusesThePassword;
    } cases[] = {
        { "a server that closes at once", false },
        { "a server that refuses the password and closes", true },
    };
    ScriptedTeacher earlier("tea4two");
    const quint16 earlierPort = earlier.Start();
    ASSERT_NE(earlierPort, 0);
    TMainForm& f = Make();
    f.m_user_name = "ann";
    f.m_ed_password->setText(QStringLiteral("tea4two"));
    f.m_input_query = [](const QString&, const QString&, QString& answer) {
        answer = QStringLiteral("127.0.0.1");
        return true;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // GIVEN a learner accepted by a teacher
        f.m_client_socket->SetPort(earlierPort);
        f.m_sb_connection->click();
        ASSERT_TRUE(FakeTeacher::WaitFor([&] { return f.m_connected && f.m_classroom->Session().Accepted(); }, 60000));
        // WHEN the learner connects to another server, which ends the
        // connection without accepting
        FakeTeacher refusing;
        f.m_client_socket->SetPort(refusing.Listen());
        f.m_sb_connection->click();
        ASSERT_TRUE(FakeTeacher::WaitFor([&] { return refusing.Count() == 1 && f.m_client_socket->Connected(); }));
        if (c.refusesThePassword) {
            refusing.Send(0, "request_password<snr_end>");
            ASSERT_TRUE(FakeTeacher::WaitFor([&] { return !refusing.Received(0).isEmpty(); }));
            refusing.Send(0, "request_password<snr_end>");
        }
        refusing.Learner(0)->disconnectFromHost();
        ASSERT_TRUE(FakeTeacher::WaitFor([&] { return !f.m_client_socket->Active(); }));
        // THEN the reconnect timer's turn connects nowhere
        f.m_timer_connectTimer();
        EXPECT_FALSE(f.m_client_socket->Active());
        EXPECT_FALSE(f.m_connected);
        EXPECT_EQ(refusing.Count(), 1u);
        EXPECT_EQ(f.m_lbl_connection->text(), QStringLiteral("Not connected."));
    }
}

// Only an address that names no computer is a wrong address; a computer
// where no server answers is told as such. Neither is tried again.
TEST_F(ClassroomWindowTest, AFirstConnectionThatFailsSaysWhy)
{
    struct Case {
        const char* name;
        QString address;
        QString message;
    };
    const std::vector<Case> cases = {
        { "no such computer", QStringLiteral("no such computer"), QStringLiteral("Wrong IP Address") },
        { "no server listening", QStringLiteral("127.0.0.1"),
            QStringLiteral("The teacher's computer at 127.0.0.1 does not answer. Check the address with your "
                           "teacher, and that the classroom is open; then connect again.") },
    };
    // A port nobody listens on: one that was free a moment ago.
    quint16 freePort = 0;
    {
        QTcpServer probe;
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
        freePort = probe.serverPort();
    }
    TMainForm& f = Make();
    f.m_client_socket->SetPort(freePort);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Messages().clear();
        f.m_input_query = [&c](const QString&, const QString&, QString& answer) {
            answer = c.address;
            return true;
        };
        f.m_sb_connection->click();
        ASSERT_TRUE(FakeTeacher::WaitFor([&] { return !Messages().empty(); }, 60000));
        EXPECT_EQ(Messages()[0].caption, QStringLiteral("Error"));
        EXPECT_EQ(Messages()[0].text, c.message);
        EXPECT_FALSE(f.m_client_socket->Active());
        EXPECT_FALSE(f.m_connected);
        EXPECT_EQ(f.m_lbl_connection->text(), QStringLiteral("Not connected."));
    }
}

// A teacher that refuses a password asks for it again, at once, each time.
TEST_F(ClassroomWindowTest, ARefusedPasswordIsSentOnceAndTheLearnerTypesAnother)
{
    ScriptedTeacher server("tea4two");
    const quint16 serverPort = server.Start();
    TMainForm& f = Make();
    f.m_user_name = "ann";
    f.m_client_socket->SetPort(serverPort);
    f.m_input_query = [](const QString&, const QString&, QString& answer) {
        answer = QStringLiteral("127.0.0.1");
        return true;
    };
    f.m_ed_password->setText(QStringLiteral("tea/4/too"));
    f.m_sb_connection->click();
    // The learner is told, once, and the panel says what to do.
    ASSERT_TRUE(FakeTeacher::WaitFor([&] { return !Messages().empty(); }, 60000));
    EXPECT_EQ(Messages()[0].caption, QStringLiteral("Message"));
    EXPECT_EQ(Messages()[0].text,
        QStringLiteral("The teacher's computer did not accept your password. Type the password your teacher "
                       "gives you and press Enter."));
    EXPECT_TRUE(FakeTeacher::WaitFor([&] {
        return f.m_lbl_connection->text()
            == QStringLiteral("127.0.0.1 did not accept your password. Type the password your teacher gives "
                              "you and press Enter.");
    }));
    EXPECT_FALSE(f.m_connected);

    // The learner types the right one: it goes out once, and the teacher's
    // stream shows that nothing else went out before it.
    f.m_ed_password->setText(QStringLiteral("tea4two"));
    emit f.m_ed_password->editingFinished();
    ASSERT_TRUE(FakeTeacher::WaitFor([&] { return f.m_connected; }, 60000));
    EXPECT_EQ(server.Replies("ann"), (std::vector<std::string> { "tea/4/too", "tea4two" }));
    ASSERT_EQ(Messages().size(), 2u);
    EXPECT_EQ(Messages()[1].text, QStringLiteral("You have connected to the server successfully."));
}

TEST_F(ClassroomWindowTest, APasswordIsNeededAndIsSentOnceTheLearnerTypesOne)
{
    TMainForm& f = Connected("");
    // A teacher that asks again and again while the learner has no password
    // gets one box, and nothing.
    Send("request_password<snr_end>request_password<snr_end>");
    Send("request_password<snr_end>");
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0].text, QStringLiteral("Password is required from the server."));
    EXPECT_TRUE(teacher.Received(0).isEmpty());
    EXPECT_FALSE(f.m_connected);
    f.m_ed_password->setText(QStringLiteral("pw"));
    emit f.m_ed_password->editingFinished();
    ASSERT_TRUE(FakeTeacher::WaitFor([&] { return !teacher.Received(0).isEmpty(); }));
    Send("snr_accepted<snr_end>");
    EXPECT_EQ(teacher.Received(0), "snr_client_cmd/password_cmd/ann/pw<snr_end>");
    EXPECT_TRUE(f.m_connected);
}

TEST_F(ClassroomWindowTest, AnEmptiedAddressIsKeptAndEndsTheReconnecting)
{
    TMainForm& f = Connected();
    Send("snr_accepted<snr_end>");
    ASSERT_TRUE(f.m_connected);
    // WHEN the learner empties the address in the connect button's question
    f.m_input_query = [](const QString&, const QString&, QString& answer) {
        answer.clear();
        return true;
    };
    f.m_sb_connection->click();
    // THEN the empty address is stored and the timer connects nowhere
    EXPECT_EQ(f.m_server_address, "");
    EXPECT_FALSE(f.m_client_socket->Active());
    f.m_timer_connectTimer();
    EXPECT_FALSE(f.m_client_socket->Active());
}

TEST_F(ClassroomWindowTest, ConnectCommandAsksWithItsAddress)
{
    TMainForm& f = Connected();
    asked.clear();
    // Cancelled: the old connection stays closed, the address stays.
    f.m_input_query = [this](const QString& caption, const QString& prompt, QString& answer) {
        asked.push_back(caption + QLatin1Char('|') + prompt + QLatin1Char('|') + answer);
        return false;
    };
    Send("snr_accepted<snr_end>cmd.php?snr_cmd/connect_to_server/10.0.0.5/<snr_end>");
    EXPECT_EQ(asked, QStringList { QStringLiteral("Computer to connect to|Address Name:|10.0.0.5") });
    EXPECT_FALSE(f.m_client_socket->Active());
    EXPECT_EQ(f.m_server_address, "127.0.0.1");
    // Typed in: that address is stored and connected to.
    f.m_input_query = [](const QString&, const QString&, QString& answer) {
        answer = QStringLiteral("127.0.0.1");
        return true;
    };
    EXPECT_TRUE(f.ExecuteCommand("cmd.php?snr_cmd/connect_to_server/10.0.0.5/"));
    EXPECT_TRUE(FakeTeacher::WaitFor([&] { return teacher.Count() == 2 && f.m_client_socket->Connected(); }));

    Messages().clear();
    EXPECT_TRUE(f.ExecuteCommand("cmd.php?snr_cmd/client_ip_address/10.0.0.7/"));
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0].caption, QStringLiteral("Help"));
    EXPECT_EQ(Messages()[0].text, QStringLiteral("10.0.0.7"));
    // The teacher's own client link holds no keyword and does nothing.
    EXPECT_TRUE(f.ExecuteCommand("cmd.php?snr_cmd/mc_snr_client_ip/10.0.0.7"));
    EXPECT_EQ(Messages().size(), 1u);
}

namespace {
// What runs while the next message box is open, as a modal box's own event
// loop would run it.
std::function<void()> g_while_box_open;
} // namespace

// The message boxes the teacher's messages open, as the learner sees them.
static QList<QMessageBox*> OpenBoxes(const QString& text)
{
    QList<QMessageBox*> boxes;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* box = qobject_cast<QMessageBox*>(w);
        if (box && box->isVisible() && box->text() == text)
            boxes << box;
    }
    return boxes;
}

TEST_F(ClassroomWindowTest, ABoxOfTheTeachersMessagesHoldsNoCommandThatFollows)
{
    TMainForm& f = Connected();
    // Real boxes: a box that waited for its OK would hold the window here.
    sonorith::SetMessageHook(nullptr);
    // Should a box wait for its OK after all, it is closed late so the test
    // ends (failing) instead of hanging.
    QTimer unblock;
    unblock.setSingleShot(true);
    QObject::connect(&unblock, &QTimer::timeout, [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(w))
                box->done(QMessageBox::Ok);
    });
    unblock.start(90000);
    const QString connected = QStringLiteral("You have connected to the server successfully.");
    struct Step {
        const char* what;
        QByteArray message;
        QWidget* page;
    } steps[] = {
        { "the first acceptance", "snr_accepted<snr_end>", f.m_tb_consonants },
        { "an acceptance sent again", "snr_accepted<snr_end>", f.m_tb_vowels },
        { "the teacher's own box", "cmd.php?snr_cmd/client_ip_address/10.0.0.7/<snr_end>", f.m_tb_consonants },
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        // GIVEN a box the teacher's message opened, still open
        teacher.Send(0, step.message);
        ASSERT_TRUE(FakeTeacher::WaitFor(
            [&] { return !OpenBoxes(connected).isEmpty() || !OpenBoxes(QStringLiteral("10.0.0.7")).isEmpty(); },
            30000));
        // WHEN the teacher's next command comes
        const QByteArray command = step.page == f.m_tb_vowels ? "cmd.php?snr_cmd/vowels_page<snr_end>"
                                                              : "cmd.php?snr_cmd/consonants_page<snr_end>";
        teacher.Send(0, command);
        // THEN it runs while the box is still open
        ASSERT_TRUE(FakeTeacher::WaitFor([&] { return f.MainPageControl->currentWidget() == step.page; }, 60000));
        EXPECT_TRUE(unblock.isActive()) << "the command waited for the box's OK";
    }
    EXPECT_EQ(OpenBoxes(connected).size(), 1) << "an acceptance again brings the open box forward, not a second";
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(w))
            box->done(QMessageBox::Ok);
    sonorith::test::RecordBoxes(false);
}

TEST_F(ClassroomWindowTest, TheTeacherDrivesTheWindow)
{
    // GIVEN a learner's window on screen, connected and accepted
    TMainForm& f = Connected("pw");
    f.m_first_activation = false;
    f.resize(1400, 900);
    f.show();
    QApplication::processEvents();
    Send("request_password<snr_end>");
    Send("snr_accepted<snr_end>");
    // WHEN the teacher sends page, check, edit, button and media commands
    Send("cmd.php?snr_cmd/consonants_page<snr_end>cmd.php?snr_cmd/check_cmd/Apply APA/true/<snr_end>"
         "cmd.php?snr_cmd/edit_cmd/interval_in_seconds/4/<snr_end>cmd.php?snr_cmd/btn_cmd/maximize_browser/"
         "<snr_end>"
         "cmd.php?snr_cmd/btn_cmd/minimize_browser/<snr_end>cmd.php?snr_cmd/m_ed_word_max/9/<snr_end>"
         "cmd.php?snr_cmd/launch_movie/(talk.mp3)/(guide.php)/<snr_end>");
    // Commands run a batch per turn of the event loop: wait for the late ones.
    ASSERT_TRUE(FakeTeacher::WaitFor([&] { return f.m_ed_word_max->value() == 9; }, 30000));
    f.m_pc_word_list->setCurrentWidget(f.m_ts_quick_settings);
    QApplication::processEvents();
    // THEN the window shows what the teacher asked for
    EXPECT_EQ(f.MainPageControl->currentWidget(), f.m_tb_consonants);
    EXPECT_TRUE(f.m_cb_APA->isChecked());
    EXPECT_EQ(f.m_ud_interval->value(), 4);
    EXPECT_EQ(f.m_ed_word_max->value(), 9);
    EXPECT_EQ(f.m_sp_top_down->sizes().value(0), StandardPageHeight);
    EXPECT_TRUE(f.m_lbl_connection->text().startsWith(QStringLiteral("Connected to 127.0.0.1")));
    // The movie's guide page is open beside the player, on the video page
    // (the launch is the last command: it may come a turn later).
    EXPECT_TRUE(FakeTeacher::WaitFor([&] { return f.m_pl_movie_guider->isVisible(); }, 30000));
    EXPECT_EQ(f.m_pg_web_browsers->currentWidget(), f.m_ts_studying_video);
    const QString guide = QString::fromStdString(sonorith::SiteRoot() + "/Links/guide.php");
    EXPECT_TRUE(QTest::qWaitFor([&] { return f.m_cwb_movie_guider->LocationURL() == guide; }, 30000))
        << f.m_cwb_movie_guider->LocationURL().toStdString();
    const QString grabs = qEnvironmentVariable("SONORITH_GRAB_DIR");
    if (!grabs.isEmpty())
        f.grab().save(QDir(grabs).filePath(QStringLiteral("classroom-teacher-drives.png")));
}

TEST_F(ClassroomWindowTest, TheTeachersTextIsShownAsPlainText)
{
    // GIVEN an accepted learner whose boxes are real windows
    TMainForm& f = Connected();
    Send("snr_accepted<snr_end>");
    sonorith::SetMessageHook(nullptr);
    QString shownText;
    Qt::TextFormat labelFormat = Qt::RichText;
    QTimer closer;
    closer.setInterval(20);
    QObject::connect(&closer, &QTimer::timeout, [&] {
        QMessageBox* box = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* open = qobject_cast<QMessageBox*>(w); open && open->isVisible())
                box = open;
        if (!box)
            return;
        if (auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
            shownText = label->text();
            labelFormat = label->textFormat();
        }
        box->done(QMessageBox::Ok);
    });
    closer.start();

    // WHEN the teacher sends markup as its address
    teacher.Send(0, "cmd.php?snr_cmd/client_ip_address/<img src=x width=900><b>10.0.0.7<b>/<snr_end>");

    // THEN the box shows the letters, not a picture and bold type
    ASSERT_TRUE(QTest::qWaitFor([&] { return !shownText.isEmpty(); }, 30000));
    EXPECT_EQ(shownText, QStringLiteral("<img src=x width=900><b>10.0.0.7<b>"));
    EXPECT_EQ(labelFormat, Qt::PlainText);
    // The connection line names a commanded address as letters too.
    EXPECT_EQ(f.m_lbl_connection->textFormat(), Qt::PlainText);
    sonorith::test::RecordBoxes(false);
}

TEST_F(ClassroomWindowTest, AFloodWhileABoxIsOpenDropsTheTeacherBeforeTheBoxCloses)
{
    const struct {
        const char* what;
        QByteArray flood;
    } cases[] = {
        { "8 MB without a terminator", QByteArray(8 * 1024 * 1024, 'x') },
        { "100,000 commands", QByteArray("cmd.php?snr_cmd/vowels_page<snr_end>").repeated(100000) },
    };
    TMainForm& f = Connected();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // GIVEN a learner whose "connected" box stays open until the teacher is dropped
        if (!f.m_client_socket->Connected()) {
            const std::size_t before = teacher.Count();
            f.m_sb_connection->click();
            ASSERT_TRUE(FakeTeacher::WaitFor(
                [&] { return teacher.Count() > before && f.m_client_socket->Connected(); }, 30000));
        }
        const std::size_t index = teacher.Count() - 1;
        bool droppedWhileOpen = false;
        g_while_box_open = [&] {
            droppedWhileOpen = FakeTeacher::WaitFor([&] { return teacher.LearnerGone(index); }, 30000);
        };
        sonorith::SetMessageHook([](const sonorith::MessageRecord& m, bool*) {
            sonorith::test::Boxes().push_back(m);
            if (auto during = std::exchange(g_while_box_open, nullptr))
                during();
            return true;
        });
        const QWidget* page = f.MainPageControl->currentWidget();
        // WHEN the teacher floods right after accepting
        teacher.Send(index, "snr_accepted<snr_end>" + c.flood);
        // THEN the connection is dropped while the box is still open, nothing
        // of the flood runs, and the teacher is not reconnected to
        ASSERT_TRUE(FakeTeacher::WaitFor([&] { return !g_while_box_open && !f.m_client_socket->Active(); }, 30000));
        EXPECT_TRUE(droppedWhileOpen);
        ASSERT_TRUE(FakeTeacher::WaitFor([&] { return !f.m_connected; }, 30000));
        EXPECT_EQ(f.MainPageControl->currentWidget(), page);
        // The classroom panel says why, once, in place of a box.
        EXPECT_TRUE(FakeTeacher::WaitFor([&] { return f.m_lbl_connection->text().contains("was ended"); }, 30000))
            << f.m_lbl_connection->text().toStdString();
        const auto boxes = sonorith::test::Boxes();
        EXPECT_EQ(std::count_if(boxes.begin(), boxes.end(),
                      [](const sonorith::MessageRecord& m) { return m.text.contains("was ended"); }),
            0);
        sonorith::test::RecordBoxes(false);
    }
}
