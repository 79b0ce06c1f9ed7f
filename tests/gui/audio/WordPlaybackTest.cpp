// Word playback of the word lists on real parts: SDL's disk driver as the
// sound device, a loopback HTTP server as the program's web site, the local
// site served from the program folder.
#include "core/platform/HttpDownloader.h"
#include "core/platform/Paths.h"
#include "core/platform/SoundPlayer.h"
#include "gui/widgets/WordsListBox.h"

#include "support/LoopbackHttpServer.h"
#include "support/MainFormFixture.h"
#include "support/TestSupport.h"
#include "support/WaveFiles.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <gtest/gtest.h>
#include <sndfile.h>
#include <thread>

using namespace sonorith;
using namespace sonorith::test;
using namespace std::chrono_literals;

namespace {

// A device of this format takes a file of the same format sample for sample.
constexpr int kRate = 44100;
constexpr int kChannels = 2;

Samples Tone(int frames)
{
    return ToneThenSilence(kRate, kChannels, frames, 0);
}

std::string Recording(int frames = 4000)
{
    return WavBytes(kRate, kChannels, Tone(frames));
}

// The samples that are not silence: the tones never hold a zero sample, so
// parts played with pauses between them read back as the tones alone.
Samples Sounding(const Samples& samples)
{
    Samples out;
    std::copy_if(samples.begin(), samples.end(), std::back_inserter(out), [](std::int16_t s) { return s != 0; });
    return out;
}

void WaitUntilQuiet(const SoundPlayer& player)
{
    const auto give_up = std::chrono::steady_clock::now() + 10s;
    while (player.IsPlaying() && std::chrono::steady_clock::now() < give_up)
        std::this_thread::sleep_for(1ms);
}

// Each test: its own program folder, SDL's disk driver writing to a file in
// it, and the site root named by the test.
class WordPlaybackTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        qputenv("SDL_AUDIODRIVER", "disk");
        qputenv("SDL_DISKAUDIOFILE", QByteArray::fromStdString(m_folder.file("device.raw")));
        qunsetenv("SDL_DISKAUDIODELAY");
        qunsetenv("SONORITH_SITE_ROOT");
        QDir().mkpath(QString::fromStdString(m_folder.file("Sounds/Samples")));
    }
    void TearDown() override
    {
        qputenv("SDL_AUDIODRIVER", "dummy");
        qunsetenv("SDL_DISKAUDIOFILE");
        qunsetenv("SONORITH_SITE_ROOT");
    }

    std::string WriteTone(const std::string& relative, int frames)
    {
        m_folder.write(relative, std::string());
        EXPECT_TRUE(WriteWav(m_folder.file(relative), kRate, kChannels, Tone(frames)));
        return m_folder.file(relative);
    }
    // A list that plays with `player`, downloads with `downloader` and
    // searches the program folder's two sound folders, as the main window
    // sets its lists up.
    void Configure(TWordsListBox& list, SoundPlayer& player, HttpDownloader& downloader) const
    {
        list.SetSoundPlayer(&player);
        list.SetFileDownloader(&downloader);
        list.SetUserInformation(m_folder.path(), "Ann");
        list.SetSoundsDirectories({ m_folder.file("Sounds/Samples"), m_folder.file("Sounds") });
    }
    // What reached the device; read once the player is gone.
    Samples Output() const { return ReadRawSamples(m_folder.file("device.raw")); }
    QStringList Samples_() const
    {
        return QDir(QString::fromStdString(m_folder.file("Sounds/Samples"))).entryList(QDir::Files | QDir::Hidden);
    }

    TempProgramFolder m_folder;
};

} // namespace

// The folders are searched in their order: the word of the second folder is
// the one that sounds, sample for sample.
TEST_F(WordPlaybackTest, WordFromTheSecondFolderReachesTheDevice)
{
    const std::string chair = WriteTone("Two/chair.wav", 9000);
    m_folder.write("One/other.wav", Recording());
    {
        SoundPlayer player({ kRate, kChannels });
        TWordsListBox list;
        list.SetSoundPlayer(&player);
        list.SetSoundsDirectories({ m_folder.file("Off") + "-false", m_folder.file("One"), m_folder.file("Two") });

        list.PlayWord("[ai]ch[ai]r_ch[ai]r.wav-", false); // returns when the sound has ended

        EXPECT_FALSE(player.IsPlaying());
        EXPECT_EQ(list.GetPlayedWordPath(), chair);
    }
    EXPECT_EQ(Trimmed(Output(), kChannels), Tone(9000));
}

// Which file a word names, and which folder's copy plays.
TEST_F(WordPlaybackTest, SoundFileNameAndFolderOrder)
{
    m_folder.write("One/apple.wav", Recording());
    m_folder.write("Two/apple.wav", Recording());
    m_folder.write("Two/KNIFE.WAV", Recording());
    m_folder.write("secret.wav", Recording());
    TWordsListBox list;
    list.SetSoundsDirectories({ m_folder.file("One"), m_folder.file("Two") });
    struct Case {
        const char* item;
        const char* file; // expected sound-file name
        std::string played; // expected path, empty: nothing
    };
    const Case cases[] = {
        { "apple", "apple.wav", m_folder.file("One/apple.wav") },
        { "[a]apple_[a]pple.wav-", "apple.wav", m_folder.file("One/apple.wav") },
        { "|[a]apple_[a]pple.wav-", "apple.wav", m_folder.file("One/apple.wav") },
        { "knife.wav", "knife.wav", m_folder.file("Two/KNIFE.WAV") }, // without regard to case
        { "pear", "pear.wav", "" },
        { "../secret", "../secret.wav", "" }, // a name never leaves its folder
        { "x.y_z", ".wav", "" }, // no word between "_" and "."
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        EXPECT_EQ(TWordsListBox::SoundFileName(c.item), c.file);
        EXPECT_EQ(list.GetSoundFileName(c.item), c.played);
        EXPECT_EQ(list.PlayWord(c.item, true), "");
        EXPECT_EQ(list.GetPlayedWordPath(), c.played);
    }

    // The "=" value listed with a word comes back when its recording is found.
    list.AddWord("[a]pple.wav=p[ea]r,pl[u]m", std::string(), false, false);
    EXPECT_EQ(list.PlayWord("[a]apple_[a]pple.wav-", true), "p[ea]r,pl[u]m");
    EXPECT_EQ(list.PlayWord("pear", true), "");
}

// Word parts: the break file marks two positions in samples; each part plays
// exactly its frames, and clearing the playing flag skips what is left.
TEST_F(WordPlaybackTest, PartsPlayExactlyTheirRanges)
{
    struct Case {
        const char* name;
        const char* breaks; // contents of chair.brk; nullptr: no file
        bool stopAfterFirstPart;
        int parts;
        std::int64_t first, last; // the frames that sound
    };
    const int frames = 30000;
    const Case cases[] = {
        { "three parts", "10000 20000", false, 3, 0, frames },
        { "first part only, then the flag is cleared", "10000 20000", true, 1, 0, 10000 },
        { "equal breaks: no middle part", "15000\t15000\n", false, 2, 0, frames },
        { "first break 0: the middle part starts the word", "0 12000", true, 1, 0, 12000 },
        { "breaks 0 and 0: nothing", "0 0", false, 0, 0, 0 },
        { "no break file: nothing", nullptr, false, 0, 0, 0 },
    };
    WriteTone("Words/chair.wav", frames);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(QString::fromStdString(m_folder.file("device.raw")));
        QFile::remove(QString::fromStdString(m_folder.file("Ann/chair.brk")));
        if (c.breaks)
            m_folder.write("Ann/chair.brk", c.breaks);
        int waits = 0;
        {
            SoundPlayer player({ kRate, kChannels });
            TWordsListBox list;
            list.SetSoundPlayer(&player);
            list.SetSoundsDirectories({ m_folder.file("Words") });
            list.SetUserPathInfo(m_folder.file("Ann"));
            list.SetPlayParts(true);
            list.StartPlayingWords(1);
            list.SetWaitFunction([&](std::chrono::milliseconds) {
                ++waits;
                WaitUntilQuiet(player);
                if (c.stopAfterFirstPart)
                    list.StopPlayingWords();
            });

            list.PlayParts("ch[ai]r_ch[ai]r.wav-");
        }
        EXPECT_EQ(waits, c.parts + 1); // one wait per part, then the interval
        EXPECT_EQ(Sounding(Output()), Sounding(Frames(Tone(frames), kChannels, c.first, c.last)));
    }
}

TEST_F(WordPlaybackTest, PartsNeedTheOption)
{
    WriteTone("Words/chair.wav", 3000);
    m_folder.write("Ann/chair.brk", "1000 2000");
    TWordsListBox list;
    int waits = 0;
    list.SetWaitFunction([&](std::chrono::milliseconds) { ++waits; });
    list.SetSoundsDirectories({ m_folder.file("Words") });
    list.SetUserPathInfo(m_folder.file("Ann"));
    list.StartPlayingWords(1);
    list.PlayParts("chair");
    EXPECT_EQ(waits, 0);
}

// A word in no folder is fetched from the site into "Sounds/Samples" once,
// and plays; from then on it is found there.
TEST_F(WordPlaybackTest, MissingWordIsDownloadedOnceAndPlays)
{
    LoopbackHttpServer server;
    const std::string recording = Recording(7000);
    server.Serve("/WordAudio/apple.wav", { LoopbackHttpServer::Response::Answer, 200, "audio/wav",
                                            QByteArray::fromStdString(recording) });
    qputenv("SONORITH_SITE_ROOT", QByteArray::fromStdString(server.Root()));
    HttpDownloader downloader;
    downloader.SetTimeout(1s);
    {
        SoundPlayer player({ kRate, kChannels });
        TWordsListBox list;
        Configure(list, player, downloader);

        EXPECT_EQ(list.PlayWord("[a]apple_[a]pple.wav-", false), "");
        EXPECT_EQ(list.GetPlayedWordPath(), ""); // a downloaded word is not a found one
        WaitUntilQuiet(player); // played without waiting, even though waiting was asked

        list.PlayWord("apple", false);
        EXPECT_EQ(list.GetPlayedWordPath(), m_folder.file("Sounds/Samples/apple.wav"));
    }
    EXPECT_EQ(server.Requests(), std::vector<QByteArray> { "/WordAudio/apple.wav" });
    EXPECT_EQ(m_folder.read("Sounds/Samples/apple.wav"), recording);
    const Samples once = Tone(7000);
    Samples twice = once;
    twice.insert(twice.end(), once.begin(), once.end());
    EXPECT_EQ(Sounding(Output()), twice);
}

// Whatever goes wrong on the site, nothing lands in "Samples" and no later
// lookup takes anything for the word's recording.
TEST_F(WordPlaybackTest, FailedDownloadsLeaveNothingToFind)
{
    using R = LoopbackHttpServer::Response;
    LoopbackHttpServer server;
    qputenv("SONORITH_SITE_ROOT", QByteArray::fromStdString(server.Root()));
    HttpDownloader downloader;
    downloader.SetTimeout(500ms);
    SoundPlayer player({ kRate, kChannels });
    TWordsListBox list;
    Configure(list, player, downloader);
    const QByteArray recording = QByteArray::fromStdString(Recording());
    struct Case {
        const char* name;
        R response;
    };
    const Case cases[] = {
        { "not found", { R::Answer, 404, "text/html", "<html>no</html>" } },
        { "server error", { R::Answer, 500, "audio/wav", recording } },
        { "HTML page", { R::Answer, 200, "text/html", "<html>" + QByteArray(3000, 'x') + "</html>" } },
        { "body cut short", { R::Truncated, 200, "audio/wav", recording } },
        { "no answer", { R::Silent, 200, "audio/wav", recording } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.Serve("/WordAudio/pear.wav", c.response);
        list.PlayWord("pear", true);
        EXPECT_TRUE(Samples_().isEmpty()) << Samples_().join(",").toStdString();
        EXPECT_EQ(list.GetSoundFileName("pear"), "");
        EXPECT_FALSE(player.IsPlaying());
    }
}

// The built-in site: "sonorith://site" is the program folder's "site".
TEST_F(WordPlaybackTest, LocalSiteSuppliesMissingWords)
{
    const std::string recording = Recording(5000);
    m_folder.write("site/WordAudio/plum.wav", recording);
    HttpDownloader downloader;
    downloader.SetProgramFolder(m_folder.path());
    {
        SoundPlayer player({ kRate, kChannels });
        TWordsListBox list;
        Configure(list, player, downloader);
        list.PlayWord("plum", true);
        WaitUntilQuiet(player);
    }
    EXPECT_EQ(m_folder.read("Sounds/Samples/plum.wav"), recording);
    EXPECT_EQ(Trimmed(Output(), kChannels), Tone(5000));
}

// ---------------------------------------------------------------- the main window's download

class FetchWordAudioTest : public MainFormTest {
protected:
    void SetUp() override
    {
        MainFormTest::SetUp();
        qputenv("SONORITH_SITE_ROOT", QByteArray::fromStdString(server.Root()));
    }
    void TearDown() override
    {
        qunsetenv("SONORITH_SITE_ROOT");
        MainFormTest::TearDown();
    }
    LoopbackHttpServer server;
};

// A 404 on "/WordAudio/<word>.wav" tries "/WordAudio/<first letter>/<word>.wav";
// the word is lower-cased for both the address and the file.
TEST_F(FetchWordAudioTest, SecondAddressUsesTheFirstLetterFolder)
{
    TMainForm& f = Make();
    f.m_file_downloader->SetTimeout(1s);
    const std::string recording = Recording(3000);
    server.Serve("/WordAudio/knife.wav", { LoopbackHttpServer::Response::Answer, 404, "text/html", "<html>no</html>" });
    server.Serve("/WordAudio/k/knife.wav", { LoopbackHttpServer::Response::Answer, 200, "audio/wav",
                                              QByteArray::fromStdString(recording) });

    f.FetchWordAudio("Knife");
    f.FetchWordAudio("knife"); // found now: no traffic

    EXPECT_EQ(server.Requests(), (std::vector<QByteArray> { "/WordAudio/knife.wav", "/WordAudio/k/knife.wav" }));
    EXPECT_EQ(folder.read("Sounds/Samples/knife.wav"), recording);
    std::string userSounds, found;
    EXPECT_TRUE(f.FindWordSoundFile("knife.wav", userSounds, found));
    EXPECT_EQ(found, folder.file("Sounds/Samples/knife.wav"));
}

TEST_F(FetchWordAudioTest, WordsFoundAnywhereCauseNoTrafficAndFailuresLeaveNoFile)
{
    TMainForm& f = Make();
    f.m_file_downloader->SetTimeout(500ms);
    folder.write("Sounds/chair.wav", Recording());
    folder.write("Source/table.wav", Recording());
    f.m_ed_sec_sound_dir_1->setText(QString::fromStdString(folder.file("Source")));
    f.FetchWordAudio("chair");
    f.FetchWordAudio("TABLE");
    EXPECT_TRUE(server.Requests().empty());

    // A small error page at the first address does not count: the second is tried.
    server.Serve("/WordAudio/pear.wav", { LoopbackHttpServer::Response::Answer, 200, "audio/wav", "RIFF1234WAVE" });
    server.Serve("/WordAudio/p/pear.wav", { LoopbackHttpServer::Response::Answer, 500, "text/html", "oops" });
    f.FetchWordAudio("pear");
    EXPECT_EQ(server.Requests().size(), 2u);
    EXPECT_FALSE(folder.exists("Sounds/Samples/pear.wav"));
    std::string userSounds, found;
    EXPECT_FALSE(f.FindWordSoundFile("pear.wav", userSounds, found));
    EXPECT_EQ(found, "");

    // A word that would leave the samples folder asks nothing.
    f.FetchWordAudio("../../x");
    EXPECT_EQ(server.Requests().size(), 2u);
}

// ---------------------------------------------------------------- the running program

namespace {

// The samples of a WAV file.
Samples ReadWav(const std::string& path, int* rate = nullptr, int* channels = nullptr)
{
    SF_INFO info {};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (!file)
        return {};
    Samples samples(std::size_t(info.frames * info.channels));
    sf_readf_short(file, samples.data(), info.frames);
    sf_close(file);
    if (rate)
        *rate = info.samplerate;
    if (channels)
        *channels = info.channels;
    return samples;
}

// The main window over a program folder that shares the shipped data of the
// build (sound sources, model sounds, exercises, the local site) read-only:
// what the learner writes goes to the test's own folder.
class ShippedWordPlaybackTest : public MainFormTest {
protected:
    void SetUp() override
    {
        MainFormTest::SetUp();
        m_shipped = QCoreApplication::applicationDirPath().toStdString();
        qunsetenv("SONORITH_SITE_ROOT");
        qputenv("SDL_AUDIODRIVER", "disk");
        qputenv("SDL_DISKAUDIOFILE", QByteArray::fromStdString(folder.file("device.raw")));
    }
    void TearDown() override
    {
        MainFormTest::TearDown();
        qputenv("SDL_AUDIODRIVER", "dummy");
        qunsetenv("SDL_DISKAUDIOFILE");
    }
    bool Link(const std::string& name, const std::string& as) const
    {
        return QFile::link(QString::fromStdString(m_shipped + "/" + name), QString::fromStdString(folder.file(as)));
    }
    // Clicks a row of a list as the learner does.
    static void Click(TWordsListBox* list, int row)
    {
        list->scrollTo(list->model()->index(row, 0));
        const QRect rect = list->visualRect(list->model()->index(row, 0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
    }

    std::string m_shipped;
};

} // namespace

TEST_F(ShippedWordPlaybackTest, ClickedWordPlaysAndAMissingOneComesFromTheSite)
{
    if (!QFileInfo::exists(QString::fromStdString(m_shipped + "/BasicWords")))
        GTEST_SKIP() << "no shipped data beside " << m_shipped;
    QDir(QString::fromStdString(folder.file("Defaults"))).removeRecursively(); // the shipped one instead
    for (const char* name : { "BasicWords", "AdvancedWords", "site", "Defaults", "IPA.data", "APA.data", "Skins" })
        ASSERT_TRUE(Link(name, name)) << name;
    QDir().mkpath(QString::fromStdString(folder.file("Sounds/Samples")));
    for (const QString& model : QDir(QString::fromStdString(m_shipped + "/Sounds")).entryList(QDir::Files))
        ASSERT_TRUE(Link("Sounds/" + model.toStdString(), "Sounds/" + model.toStdString()));

    TMainForm& f = Make();
    f.m_sound_player = std::make_shared<SoundPlayer>(SoundPlayer::DeviceFormat { 22050, 1 });
    StartUp(QStringLiteral("Ann")); // the log-in copies the exercise, with its index files, for the learner
    // The find buttons: the program folder is the first place looked at.
    f.SetSound1();
    f.SetSound2();
    ASSERT_TRUE(f.m_cb_sound_1->isChecked());
    ASSERT_TRUE(f.m_cb_sound_2->isChecked());
    EXPECT_EQ(QFileInfo(f.m_ed_sec_sound_dir_2->text()).fileName(), "AdvancedWords");

    f.m_selected_vowel_1 = f.findChild<QWidget*>(QStringLiteral("m_pl_long_e_sound"));
    ASSERT_NE(f.m_selected_vowel_1, nullptr);
    TWordsListBox* list = f.m_lb_vwords_1;
    list->ListWords(sonorith::FindPathNoCase(f.GetIndexFilePath(list)), std::string(), false, false);
    ASSERT_GT(list->GetCount(), 2);
    f.resize(1200, 900);
    f.show();
    QApplication::processEvents();

    // Two words of the list that the site also holds.
    const QDir site(QString::fromStdString(folder.file("site/WordAudio")));
    std::vector<int> rows;
    for (int r = 0; r < list->GetCount() && rows.size() < 2; ++r) {
        const std::string file = TWordsListBox::SoundFileName(list->GetItemText(r));
        if (!list->GetSoundFileName(list->GetItemText(r)).empty() && site.exists(QString::fromStdString(file)))
            rows.push_back(r);
    }
    ASSERT_EQ(rows.size(), 2u);
    const std::string played = list->GetSoundFileName(list->GetItemText(rows[0]));
    const std::string fetchedName = TWordsListBox::SoundFileName(list->GetItemText(rows[1]));

    // A click plays the word from its sound source and lists its similar words.
    Click(list, rows[0]);
    EXPECT_EQ(list->GetPlayedWordPath(), played);
    EXPECT_EQ(f.m_focused_list_box, list);
    EXPECT_FALSE(f.m_current_word.empty());
    EXPECT_GE(f.m_lb_similar_vwords->GetCount(), 1);
    WaitUntilQuiet(*f.m_sound_player);

    // With both sources switched off the next word is in no sound folder: it
    // is fetched from the local site into "Sounds/Samples" and played.
    f.m_cb_sound_1->click();
    f.m_cb_sound_2->click();
    EXPECT_EQ(f.m_lb_vwords_1->GetSoundsDirectories().front(), f.m_ed_sec_sound_dir_1->text().toStdString() + "-false");
    Click(list, rows[1]);
    WaitUntilQuiet(*f.m_sound_player);
    const std::string fetched = folder.file("Sounds/Samples/" + fetchedName);
    ASSERT_TRUE(QFileInfo::exists(QString::fromStdString(fetched)));
    EXPECT_EQ(folder.read("Sounds/Samples/" + fetchedName), folder.read("site/WordAudio/" + fetchedName));

    f.hide();
    form.reset(); // the player goes with the window and closes the device's file
    int rate = 0, channels = 0;
    Samples expected = Sounding(ReadWav(played, &rate, &channels));
    ASSERT_EQ(rate, 22050);
    ASSERT_EQ(channels, 1);
    const Samples second = Sounding(ReadWav(fetched));
    expected.insert(expected.end(), second.begin(), second.end());
    EXPECT_EQ(Sounding(ReadRawSamples(folder.file("device.raw"))), expected);
}
