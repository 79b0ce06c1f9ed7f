// The symbol data is read while the start-up dialog shows, not after the
// learner logs in.
#include "support/MainFormFixture.h"

#include <QThread>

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

    // THEN the file was read while the dialog showed, and the maps hold it
    // once the log-in is over.
    EXPECT_TRUE(fedInDialog) << "nothing read the symbol data before the log-in";
    ASSERT_TRUE(f.m_startup_complete);
    const sonorith::TranscriptionMap fed { { "ship", "FIp" }, { "Sheep", "Fip" } };
    const sonorith::TranscriptionMap late { { "ship", "late" } };
    const sonorith::TranscriptionMap apa { { "ship", "sh4p" } };
    EXPECT_EQ(f.m_ipa_transcriptions, fedInDialog ? fed : late);
    EXPECT_EQ(f.m_apa_transcriptions, apa);
}
