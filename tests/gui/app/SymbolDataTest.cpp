// The symbol data is read while the start-up dialog shows, not after the
// learner logs in; a learner who logs in at once does not wait for the rest.
#include "support/MainFormFixture.h"

#include "gui/widgets/AlertWindow.h"

#include <QTest>
#include <QTextBrowser>
#include <QTextEdit>
#include <QThread>

#include <atomic>
#include <future>
#include <thread>

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Writes `bytes` into the pipe at `path` once a reader has opened it,
// waiting for a reader at most `patience`. False when none came.
bool FeedPipe(const std::string& path, const std::string& bytes, std::chrono::milliseconds patience)
{
    const auto until = std::chrono::steady_clock::now() + patience;
    int fd = -1;
    while ((fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK)) < 0) {
        if (errno != ENXIO || std::chrono::steady_clock::now() > until)
            return false;
        QThread::msleep(5);
    }
    // Blocking again: the reader may take the bytes more slowly than they come.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    const bool written = ::write(fd, bytes.data(), bytes.size()) == ssize_t(bytes.size());
    ::close(fd);
    return written;
}

} // namespace

TEST_F(MainFormTest, SymbolDataIsReadWhileTheStartUpDialogShows)
{
    // GIVEN an IPA file that is a pipe: it can only be read while this test,
    // in the start-up dialog, feeds it.
    folder.write("APA.data", "ship~sh4p\n");
    const std::string ipa = folder.file("IPA.data");
    ASSERT_EQ(::mkfifo(ipa.c_str(), 0600), 0);
    TMainForm& f = Make();

    bool fedInDialog = false;
    QTimer::singleShot(0, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* login = qobject_cast<TFormLogin*>(w);
            if (!login || !login->isVisible())
                continue;
            fedInDialog = FeedPipe(ipa, "ship~FIp\nSheep~Fip\n", std::chrono::seconds(10));
            if (!fedInDialog) {
                // Read after the log-in: a plain file, so that the test ends.
                ::unlink(ipa.c_str());
                folder.write("IPA.data", "ship~late\n");
            }
            login->m_ed_user_name->setText("ann");
            login->m_btn_ok->click();
        }
    });
    f.ActivateMainForm();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !f.m_symbol_data_loader.Pending(); }, 30000));

    // THEN the file was read while the dialog showed, and the maps hold it
    // once it is read.
    EXPECT_TRUE(fedInDialog) << "nothing read the symbol data before the log-in";
    ASSERT_TRUE(f.m_startup_complete);
    const sonorith::TranscriptionMap fed { { "ship", "FIp" }, { "Sheep", "Fip" } };
    const sonorith::TranscriptionMap late { { "ship", "late" } };
    const sonorith::TranscriptionMap apa { { "ship", "sh4p" } };
    EXPECT_EQ(f.m_ipa_transcriptions, fedInDialog ? fed : late);
    EXPECT_EQ(f.m_apa_transcriptions, apa);
}

TEST_F(MainFormTest, TheWindowIsReadyBeforeTheSymbolDataAndShowsThemWhenRead)
{
    // GIVEN an IPA file that is a pipe nobody writes to until the window is ready
    folder.write("APA.data", "ship~sh4p\n");
    folder.write("tavrel.data", "[UserInfo]\r\nLogin = ann\r\nType = Defaults,\r\nWordList = \r\n");
    folder.write("ann_word_score.csv", "ship,9 1 0 1/2/2026\n");
    const std::string ipa = folder.file("IPA.data");
    ASSERT_EQ(::mkfifo(ipa.c_str(), 0600), 0);
    std::promise<void> ready;
    std::atomic<bool> fedBeforeReady { false };
    std::thread feeder([&, whenReady = ready.get_future()] {
        // Fed at the latest after a long while, so that a window that
        // waited for the file is not stuck for ever.
        fedBeforeReady = whenReady.wait_for(std::chrono::seconds(30)) != std::future_status::ready;
        FeedPipe(ipa, "ship~FIp\n", std::chrono::seconds(30));
    });
    TMainForm& f = Make();
    WithLoginDialog([](TFormLogin& login) {
        login.m_ed_user_name->setText("ann");
        login.m_btn_ok->click();
    });
    f.ActivateMainForm();
    ready.set_value();

    // THEN the window was ready with the data still unread
    EXPECT_TRUE(f.m_startup_complete);
    EXPECT_FALSE(fedBeforeReady) << "the log-in waited for the symbol data";
    // AND once read, the transcript and the report show the word's symbols
    f.m_rich_edit_text->setPlainText(QStringLiteral("ship"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !f.m_symbol_data_loader.Pending(); }, 30000));
    feeder.join();
    EXPECT_TRUE(f.m_apl_transcript->toPlainText().contains(QStringLiteral("\u0283")))
        << f.m_apl_transcript->toPlainText().toStdString();
    ASSERT_NE(f.m_aol_report->Group("Work in Progress"), nullptr);
    ASSERT_EQ(f.m_aol_report->Group("Work in Progress")->childCount(), 1);
    EXPECT_TRUE(f.m_aol_report->Group("Work in Progress")->child(0)->text(4).contains(QStringLiteral("\u0283")));
}

TEST_F(MainFormTest, TheMiniWordWindowShowsTheSymbolsOfAWordChosenBeforeTheyWereTakenIn)
{
    // GIVEN a learner logged in at once, the IPA file still unread (a pipe)
    folder.write("APA.data", "ship~sh4p\n");
    const std::string ipa = folder.file("IPA.data");
    ASSERT_EQ(::mkfifo(ipa.c_str(), 0600), 0);
    TMainForm& f = Make();
    WithLoginDialog([](TFormLogin& login) {
        login.m_ed_user_name->setText("ann");
        login.m_btn_ok->click();
    });
    f.ActivateMainForm();
    ASSERT_TRUE(f.m_symbol_data_loader.Pending());

    // WHEN automatic playing moves to "ship" while the file is being read
    f.m_auto_play_alert = true;
    f.m_current_word = "ship";
    std::thread feeder([&] { FeedPipe(ipa, "ship~FIp\n", std::chrono::seconds(30)); });
    f.ShowAutoPlayAlert();
    feeder.join();

    // THEN the mini word window shows the word's symbols, not a bare word
    ASSERT_FALSE(f.m_aaw_show_word->Lines().isEmpty());
    EXPECT_TRUE(f.m_aaw_show_word->Lines().first().contains(QStringLiteral("\u0283")))
        << f.m_aaw_show_word->Lines().first().toStdString();
}
