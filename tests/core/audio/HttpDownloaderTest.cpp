/*
 * Checks HttpDownloader::Read against a loopback HTTP server and against the built-in local site,
 * looking at the result code and at what ends up in the program folder's "Sounds/Samples" for each
 * kind of answer. The fixture gives every test a fresh temporary program folder, a server whose
 * answers are set per path with Serve, and a downloader with a one-second timeout. Tests then
 * compare the saved bytes, the server's request log and the folder listing. Every address is built
 * by WordAudioUrl, so its encoding gets a test of its own at the end.
 */
#include "core/platform/HttpDownloader.h"

#include "support/LoopbackHttpServer.h"
#include "support/TestSupport.h"
#include "support/WaveFiles.h"

#include <QDir>
#include <QFile>
#include <QTimer>

#include <gtest/gtest.h>

using namespace sonorith;
using namespace sonorith::test;
using namespace std::chrono_literals;
using Result = HttpDownloader::Result;

namespace {

// The frames argument is the tone length, with no silence after it, so different frame counts give
// recordings with different bytes and a test can tell two downloads apart.
std::string Recording(int frames = 2000)
{
    return WavBytes(22050, 1, ToneThenSilence(22050, 1, frames, 0));
}

QByteArray Bytes(const std::string& s)
{
    return QByteArray::fromStdString(s);
}

// Downloads go into the program folder's "Sounds/Samples", as the word
// lists put them; the server stands for the program's web site.
class HttpDownloaderTest : public ::testing::Test {
protected:
    // The samples folder is made before any test runs, because every target lies inside it. The
    // one-second timeout bounds the cases where the server never answers, so each of them fails
    // after about a second.
    void SetUp() override
    {
        QDir().mkpath(QString::fromStdString(m_folder.file("Sounds/Samples")));
        m_downloader.SetTimeout(1s);
    }
    std::string Target(const std::string& name) const { return m_folder.file("Sounds/Samples/" + name); }
    // Hidden files are listed too, so a dot-named leftover would also make a folder count as not
    // empty.
    QStringList SamplesFolder() const
    {
        return QDir(QString::fromStdString(m_folder.file("Sounds/Samples"))).entryList(QDir::Files | QDir::Hidden);
    }

    // Members are destroyed in reverse order, so the downloader and the server go away before the
    // temporary folder is removed.
    TempProgramFolder m_folder;
    LoopbackHttpServer m_server;
    HttpDownloader m_downloader;
};

} // namespace

TEST_F(HttpDownloaderTest, PresentRecordingIsDownloadedOnce)
{
    const std::string recording = Recording();
    m_server.Serve("/WordAudio/apple.wav", { LoopbackHttpServer::Response::Answer, 200, "audio/wav", Bytes(recording) });

    EXPECT_EQ(m_downloader.Read(HttpDownloader::WordAudioUrl(m_server.Root(), "apple.wav"), Target("apple.wav")),
        Result::Saved);

    EXPECT_EQ(m_folder.read("Sounds/Samples/apple.wav"), recording);
    // The log holds exactly one request, so the download was neither repeated nor retried.
    EXPECT_EQ(m_server.Requests(), std::vector<QByteArray> { "/WordAudio/apple.wav" });
    EXPECT_EQ(SamplesFolder(), QStringList { "apple.wav" }); // no temporary file left
    EXPECT_FALSE(m_downloader.IsBusy());
}

// Whatever goes wrong, no file is left where the word lists would take it
// for the word's recording, and no temporary file either.
TEST_F(HttpDownloaderTest, FailedDownloadsLeaveNoFile)
{
    using R = LoopbackHttpServer::Response;
    struct Case {
        const char* name;
        R response;
        Result expected;
    };
    const QByteArray recording = Bytes(Recording());
    const QByteArray errorPage = "<html><head><title>Error</title></head><body>" + QByteArray(2000, 'x') + "</body></html>";
    // The status decides first: a 500 whose body is a recording is still NotFound. A 200 is not
    // enough on its own: an HTML page or a 1,000-byte piece of the recording is NotARecording. A
    // cut-short body and a silent server give Failed.
    const Case cases[] = {
        { "not found", { R::Answer, 404, "text/html", errorPage }, Result::NotFound },
        { "server error with a recording as body", { R::Answer, 500, "audio/wav", recording }, Result::NotFound },
        { "HTML error page with status 200", { R::Answer, 200, "text/html", errorPage }, Result::NotARecording },
        { "recording of 1,000 bytes", { R::Answer, 200, "audio/wav", recording.left(1000) }, Result::NotARecording },
        { "body cut short", { R::Truncated, 200, "audio/wav", recording }, Result::Failed },
        { "server that never answers", { R::Silent, 200, "audio/wav", recording }, Result::Failed },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Serve replaces the answer for the same path, so each case reuses the one fixture.
        m_server.Serve("/WordAudio/apple.wav", c.response);
        EXPECT_EQ(m_downloader.Read(HttpDownloader::WordAudioUrl(m_server.Root(), "apple.wav"), Target("apple.wav")),
            c.expected);
        // Joining the names into the failure message shows which file was left behind.
        EXPECT_TRUE(SamplesFolder().isEmpty()) << SamplesFolder().join(", ").toStdString();
        // Not busy after each failure, so the next case's Read is not turned away as Busy.
        EXPECT_FALSE(m_downloader.IsBusy());
    }
}

TEST_F(HttpDownloaderTest, FailedDownloadKeepsTheFileThatWasThere)
{
    // Recording(3000) differs from what a failed download could bring, so the later byte
    // comparison proves the file was left untouched.
    m_folder.write("Sounds/Samples/apple.wav", Recording(3000));
    m_server.Serve("/WordAudio/apple.wav", { LoopbackHttpServer::Response::Answer, 500, "text/html", "oops" });
    // Only the fact of failure matters here, not which failure code is returned.
    EXPECT_NE(m_downloader.Read(HttpDownloader::WordAudioUrl(m_server.Root(), "apple.wav"), Target("apple.wav")),
        Result::Saved);
    EXPECT_EQ(m_folder.read("Sounds/Samples/apple.wav"), Recording(3000));
}

TEST_F(HttpDownloaderTest, EachDownloadLandsInItsOwnTarget)
{
    const std::string apple = Recording(2000);
    // The two lengths make the bodies differ, so swapped targets would fail the comparisons below.
    const std::string knife = Recording(2500);
    m_server.Serve("/WordAudio/apple.wav", { LoopbackHttpServer::Response::Answer, 200, "audio/wav", Bytes(apple) });
    m_server.Serve("/WordAudio/k/knife.wav", { LoopbackHttpServer::Response::Answer, 200, "audio/wav", Bytes(knife) });

    EXPECT_EQ(m_downloader.Read(HttpDownloader::WordAudioUrl(m_server.Root(), "apple.wav"), Target("apple.wav")),
        Result::Saved);
    // The third argument puts the name under the subfolder "k", matching the second route.
    EXPECT_EQ(m_downloader.Read(HttpDownloader::WordAudioUrl(m_server.Root(), "knife.wav", "k"), Target("knife.wav")),
        Result::Saved);

    EXPECT_EQ(m_folder.read("Sounds/Samples/apple.wav"), apple);
    EXPECT_EQ(m_folder.read("Sounds/Samples/knife.wav"), knife);
}

// While one transfer waits, timers still run; a second request made then is
// refused at once instead of replacing the first one's target.
TEST_F(HttpDownloaderTest, SecondRequestDuringATransferIsBusy)
{
    // The silent route keeps the first Read waiting until its one-second timeout.
    m_server.Serve("/WordAudio/apple.wav", { LoopbackHttpServer::Response::Silent, 200, "audio/wav", {} });
    m_server.Serve("/WordAudio/knife.wav", { LoopbackHttpServer::Response::Answer, 200, "audio/wav", Bytes(Recording()) });
    Result second = Result::Saved;
    bool timerRan = false;
    // The timer fires at 100 ms, while the first Read is still waiting.
    QTimer::singleShot(100ms, [&] {
        timerRan = true;
        second = m_downloader.Read(HttpDownloader::WordAudioUrl(m_server.Root(), "knife.wav"), Target("knife.wav"));
    });

    EXPECT_EQ(m_downloader.Read(HttpDownloader::WordAudioUrl(m_server.Root(), "apple.wav"), Target("apple.wav")),
        Result::Failed);

    EXPECT_TRUE(timerRan);
    EXPECT_EQ(second, Result::Busy);
    // Neither target exists: the timed-out read saved nothing, and the Busy refusal wrote nothing
    // either.
    EXPECT_TRUE(SamplesFolder().isEmpty());
}

// The proxy the learner set up carries the request: the server, standing in
// for the proxy, is asked for the whole address.
TEST_F(HttpDownloaderTest, RequestsGoThroughTheProxy)
{
    const std::string recording = Recording();
    m_server.Serve("/WordAudio/apple.wav", { LoopbackHttpServer::Response::Answer, 200, "audio/wav", Bytes(recording) });
    // The proxy is the loopback server's host and port, with both remaining fields empty.
    m_downloader.SetProxy({ "127.0.0.1", m_server.Port(), "", "" });

    // The host in the address is never contacted, only the proxy, so it does not need to resolve.
    EXPECT_EQ(m_downloader.Read("http://words.example/WordAudio/apple.wav", Target("apple.wav")), Result::Saved);

    // The logged request target is the whole address rather than a bare path.
    EXPECT_EQ(m_server.Requests(), std::vector<QByteArray> { "http://words.example/WordAudio/apple.wav" });
    EXPECT_EQ(m_folder.read("Sounds/Samples/apple.wav"), recording);
}

// The built-in site is the program folder's "site" folder; nothing outside
// it can be reached through an address.
TEST_F(HttpDownloaderTest, LocalSiteIsServedFromTheProgramFolder)
{
    const std::string recording = Recording();
    m_folder.write("site/WordAudio/apple.wav", recording);
    m_folder.write("site/WordAudio/short.wav", recording.substr(0, 900));
    m_folder.write("secret.wav", recording);
    // The link sits inside the site but points two levels up, to secret.wav in the program folder.
    ASSERT_EQ(::symlink("../../secret.wav", m_folder.file("site/WordAudio/link.wav").c_str()), 0);
    const std::string site = HttpDownloader::kLocalSiteRoot;
    struct Case {
        std::string url;
        Result expected;
    };
    // Both percent-encoded forms of "..", the link, another host under the same scheme, and a file
    // address are Refused. A 900-byte file is NotARecording.
    const Case cases[] = {
        { HttpDownloader::WordAudioUrl(site, "apple.wav"), Result::Saved },
        { site + "/WordAudio/APPLE.wav", Result::Saved }, // file names without regard to case
        { HttpDownloader::WordAudioUrl(site, "missing.wav"), Result::NotFound },
        { HttpDownloader::WordAudioUrl(site, "short.wav"), Result::NotARecording },
        { site + "/WordAudio/..%2F..%2Fsecret.wav", Result::Refused },
        { site + "/WordAudio/%2E%2E/%2E%2E/secret.wav", Result::Refused },
        { site + "/WordAudio/link.wav", Result::Refused },
        { "sonorith://elsewhere/WordAudio/apple.wav", Result::Refused },
        { "file://" + m_folder.file("site/WordAudio/apple.wav"), Result::Refused },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        // Removing the target before each case makes the existence check reflect that case alone.
        QFile::remove(QString::fromStdString(Target("apple.wav")));
        EXPECT_EQ(m_downloader.Read(c.url, Target("apple.wav")), c.expected);
        // The file exists exactly when the result is Saved.
        EXPECT_EQ(m_folder.exists("Sounds/Samples/apple.wav"), c.expected == Result::Saved);
        if (c.expected == Result::Saved) {
            EXPECT_EQ(m_folder.read("Sounds/Samples/apple.wav"), recording);
        }
    }
    // No case reached the loopback server, so the local site is read without any network request.
    EXPECT_TRUE(m_server.Requests().empty());
}

// Characters such as the apostrophe, space, "?", "#", "&" and the byte 0xE9 become percent
// escapes, while dots stay. A "/" in the name or in the subfolder becomes %2F, so neither can add
// path segments. A trailing slash on the root is not doubled.
TEST(HttpDownloaderAddress, WordAudioAddressesAreEncoded)
{
    EXPECT_EQ(HttpDownloader::WordAudioUrl("http://site.example", "apple.wav"), "http://site.example/WordAudio/apple.wav");
    EXPECT_EQ(HttpDownloader::WordAudioUrl("sonorith://site/", "knife.wav", "k"), "sonorith://site/WordAudio/k/knife.wav");
    EXPECT_EQ(HttpDownloader::WordAudioUrl("http://h", "o'neil caf\xE9?#&.wav"),
        "http://h/WordAudio/o%27neil%20caf%E9%3F%23%26.wav");
    EXPECT_EQ(HttpDownloader::WordAudioUrl("http://h", "../x.wav", "/"), "http://h/WordAudio/%2F/..%2Fx.wav");
}
