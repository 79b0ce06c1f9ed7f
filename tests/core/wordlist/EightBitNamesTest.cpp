// Recordings whose names are not UTF-8: two names that differ only in such a
// byte are two files everywhere (listing, lookup, copy, download), each found
// and read as itself.
#include "core/platform/HttpDownloader.h"
#include "core/platform/Paths.h"
#include "core/platform/TextFile.h"
#include "core/wordlist/SoundFolderIndex.h"
#include "core/wordlist/SoundSources.h"
#include "core/wordlist/WordListFiles.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace sonorith;

namespace {

const std::string kAcute = "caf\xE9.wav"; // Latin-1 "café.wav"
const std::string kGrave = "caf\xE8.wav"; // Latin-1 "cafè.wav"

// A word recording of about 2 KB whose every sample byte is `fill`.
std::string Recording(char fill)
{
    std::string wave = "RIFF" + std::string(4, '\0') + "WAVE";
    wave.resize(2048, fill);
    return wave;
}

// Writes a file by the bytes of its path, past anything that decodes names.
void WriteRaw(const std::string& path, const std::string& bytes)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0) << path;
    ASSERT_EQ(::write(fd, bytes.data(), bytes.size()), ssize_t(bytes.size()));
    ::close(fd);
}

// The names in a folder as the file system holds them, in byte order.
std::vector<std::string> OnDisk(const std::string& folder)
{
    std::vector<std::string> names;
    if (DIR* dir = ::opendir(folder.c_str())) {
        while (const dirent* e = ::readdir(dir)) {
            if (e->d_name[0] != '.')
                names.emplace_back(e->d_name);
        }
        ::closedir(dir);
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::string> Names(const std::vector<SoundFile>& files)
{
    std::vector<std::string> names;
    for (const SoundFile& file : files)
        names.push_back(file.name);
    return names;
}

class EightBitNames : public ::testing::Test {
protected:
    void SetUp() override
    {
        SoundFolderIndex::Shared().Clear();
        folder.write("Sounds/keep", "");
        folder.write("BasicWords/keep", "");
        sounds = folder.file("BasicWords");
        WriteRaw(sounds + "/" + kAcute, Recording('e'));
        WriteRaw(sounds + "/" + kGrave, Recording('g'));
    }

    test::TempProgramFolder folder;
    std::string sounds;
};

TEST_F(EightBitNames, ListingsKeepEveryNameAsItIs)
{
    const std::vector<std::string> both { kGrave, kAcute }; // byte order: E8 < E9
    EXPECT_EQ(RecordingNames({ sounds }), both);
    EXPECT_EQ(Names(FindSoundFiles(sounds, "*.wav")), both);
    EXPECT_EQ(Names(FindLetterFiles({ sounds, folder.file("Sounds") }, "A", 0, 0)), both);
}

TEST_F(EightBitNames, EachNameFindsAndReadsItsOwnFile)
{
    struct Case {
        std::string name;
        char fill;
    };
    for (const Case& c : { Case { kAcute, 'e' }, Case { kGrave, 'g' } }) {
        SCOPED_TRACE(c.fill);
        const std::string path = sounds + "/" + c.name;
        EXPECT_EQ(SoundFolderIndex::Shared().Find(sounds, c.name), path);
        EXPECT_EQ(FindWaveFile(sounds, c.name, false), path);
        // Upper-cased ASCII letters still find it; the 8-bit byte is kept.
        EXPECT_EQ(FindPathNoCase(folder.file("basicwords") + "/CAF" + c.name.substr(3, 1) + ".WAV"), path);
        EXPECT_TRUE(FileExists(path));
        EXPECT_TRUE(IsUsableRecording(path));
        std::string bytes;
        ASSERT_TRUE(ReadFileBytes(path, bytes));
        EXPECT_EQ(bytes, Recording(c.fill));
    }
}

TEST_F(EightBitNames, CopiesWritesAndDownloadsLandUnderTheirOwnNames)
{
    const std::string user = folder.file("ann/Sounds");
    ASSERT_TRUE(CopyRecordingInto(sounds + "/" + kAcute, user));
    ASSERT_TRUE(CopyRecordingInto(sounds + "/" + kGrave, user));
    EXPECT_EQ(OnDisk(user), (std::vector<std::string> { kGrave, kAcute }));
    std::string bytes;
    ASSERT_TRUE(ReadFileBytes(user + "/" + kAcute, bytes));
    EXPECT_EQ(bytes, Recording('e'));

    ASSERT_TRUE(WriteFileAtomic(user + "/" + kAcute, "rewritten"));
    ASSERT_TRUE(ReadFileBytes(user + "/" + kGrave, bytes));
    EXPECT_EQ(bytes, Recording('g'));
    EXPECT_EQ(OnDisk(user), (std::vector<std::string> { kGrave, kAcute }));

    // The shipped site serves both words; each download keeps its own name.
    folder.write("site/WordAudio/keep", "");
    WriteRaw(folder.file("site/WordAudio") + "/" + kAcute, Recording('e'));
    WriteRaw(folder.file("site/WordAudio") + "/" + kGrave, Recording('g'));
    HttpDownloader downloader;
    downloader.SetProgramFolder(folder.path());
    const std::string samples = folder.file("Sounds");
    for (const std::string& name : { kAcute, kGrave })
        EXPECT_EQ(downloader.Read(HttpDownloader::WordAudioUrl(HttpDownloader::kLocalSiteRoot, name),
                      samples + "/" + name),
            HttpDownloader::Result::Saved);
    ASSERT_TRUE(ReadFileBytes(samples + "/" + kGrave, bytes));
    EXPECT_EQ(bytes, Recording('g'));
    ASSERT_TRUE(ReadFileBytes(samples + "/" + kAcute, bytes));
    EXPECT_EQ(bytes, Recording('e'));
}

} // namespace
