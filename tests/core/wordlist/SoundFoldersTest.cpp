// Sound folders, sound sources and index files over real folders.
#include "core/wordlist/SoundFolderIndex.h"
#include "core/wordlist/SoundSources.h"

#include "support/TestSupport.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>
#include <unistd.h>

using namespace sonorith;
using namespace sonorith::test;

namespace {

// A recording of `bytes` bytes (only its size matters here).
std::string Bytes(std::size_t n, char c = 'x')
{
    return std::string(n, c);
}

QDateTime Modified(const std::string& path)
{
    return QFileInfo(QString::fromStdString(path)).lastModified();
}

} // namespace

// ---------------------------------------------------------------- FindWaveFile

TEST(FindWaveFile, MarkupAndCaseAreIgnoredAndTheFilesOwnNameComesBack)
{
    TempProgramFolder f;
    f.write("Sounds/[k]nife.wav", "a");
    f.write("Sounds/Deep/CH[AI]R.WAV", "b");
    f.write("Sounds/Deep/Deeper/t{a}ble.wav", "c");
    f.write("Sounds/|hidden.wav", "d");
    f.write("Sounds/notes.txt", "e");
    const std::string sounds = f.file("Sounds") + "/";
    struct Case {
        const char* name;
        bool recurse;
        std::string expected;
    };
    const Case cases[] = {
        { "knife.wav", false, f.file("Sounds/[k]nife.wav") },
        { "KNIFE.WAV", false, f.file("Sounds/[k]nife.wav") },
        { "chair.wav", false, "" },
        { "chair.wav", true, f.file("Sounds/Deep/CH[AI]R.WAV") },
        { "table.wav", true, f.file("Sounds/Deep/Deeper/t{a}ble.wav") },
        { "hidden.wav", true, "" }, // "|" is not taken out
        { "|hidden.wav", true, f.file("Sounds/|hidden.wav") },
        { "notes.txt", true, "" }, // recordings only
        { "pear.wav", true, "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FindWaveFile(sounds, c.name, c.recurse), c.expected);
    }
    EXPECT_EQ(FindWaveFile(f.file("Missing") + "/", "knife.wav", true), "");
}

// The folder index is kept between lookups but follows the folder: a file
// added or removed is seen at the next lookup.
TEST(FindWaveFile, FolderChangesAreSeen)
{
    TempProgramFolder f;
    f.write("Sounds/apple.wav", "a");
    const std::string sounds = f.file("Sounds");
    EXPECT_EQ(FindWaveFile(sounds, "pear.wav", false), "");
    f.write("Sounds/p[ea]r.wav", "p");
    EXPECT_EQ(FindWaveFile(sounds, "pear.wav", false), f.file("Sounds/p[ea]r.wav"));
    QFile::remove(QString::fromStdString(f.file("Sounds/p[ea]r.wav")));
    EXPECT_EQ(FindWaveFile(sounds, "pear.wav", false), "");
    EXPECT_EQ(SoundFolderIndex::Shared().Find(sounds, "APPLE.wav"), f.file("Sounds/apple.wav"));
}

// Look-alike files (names equal but for case or markup): the first in name
// order is found, whatever order the file system lists them in; an exact
// name still finds its own file.
TEST(FindWaveFile, LookAlikesGiveTheFirstInNameOrder)
{
    TempProgramFolder f;
    for (const char* name : { "knife.wav", "k(n)ife.wav", "KNIFE.wav", "[k]nife.wav", "kni{f}e.wav", "Knife.wav" })
        f.write(std::string("Sounds/") + name, "a");
    const std::string sounds = f.file("Sounds");
    SoundFolderIndex& index = SoundFolderIndex::Shared();
    EXPECT_EQ(FindWaveFile(sounds, "knife.wav", false), f.file("Sounds/KNIFE.wav"));
    EXPECT_EQ(index.Find(sounds, "kNiFe.wav"), f.file("Sounds/KNIFE.wav"));
    EXPECT_EQ(index.Find(sounds, "Knife.wav"), f.file("Sounds/Knife.wav"));
    EXPECT_EQ(index.Find(sounds, "k(N)ife.WAV"), f.file("Sounds/k(n)ife.wav"));
}

// ---------------------------------------------------------------- sound sources

// Mount points stand for the drives: the first root in order whose source
// folder holds the marker wins, whatever the case of the names.
TEST(SoundSources, FirstRootWithTheMarkerFileWins)
{
    TempProgramFolder f;
    f.write("c/BasicWords/apple.wav", "no marker here");
    f.write("d/basicwords/detectx1.WAV", "m");
    f.write("e/BasicWords/DetectX1.wav", "m");
    f.write("e/AdvancedWords/DetectX1.wav", "the wrong marker");
    const std::vector<std::string> roots = { f.file("c"), f.file("d"), f.file("e") };

    EXPECT_EQ(FindSoundSource(roots, kSoundSources[0]), f.file("d/basicwords"));
    EXPECT_EQ(FindSoundSource(roots, kSoundSources[1]), "");
    EXPECT_EQ(FindSoundSource({}, kSoundSources[0]), "");

    const std::vector<std::string> defaults = DefaultSourceRoots(f.path());
    ASSERT_FALSE(defaults.empty());
    EXPECT_EQ(defaults.front(), f.path()); // the program folder comes first
}

// The names the lists check words against: every recording of every folder,
// twice when in two folders, never the markers, nothing from a switched-off
// folder.
TEST(SoundSources, RecordingNamesOfTheFolderList)
{
    TempProgramFolder f;
    f.write("One/DetectX1.wav", "m");
    f.write("One/pear.wav", "p");
    f.write("Two/apple.wav", "a");
    f.write("Two/Pear.WAV", "p");
    f.write("Two/notes.txt", "n");
    f.write("Three/banana.wav", "b");
    const std::vector<std::string> names = RecordingNames(
        { SoundFolderEntry(f.file("Three"), false), f.file("One"), f.file("Two"), f.file("Missing") });
    EXPECT_EQ(names, (std::vector<std::string> { "Pear.WAV", "apple.wav", "pear.wav" }));
    EXPECT_EQ(SoundFolderEntry("/x/BasicWords", false), "/x/BasicWords-false");
    EXPECT_EQ(SoundFolderEntry("/x/BasicWords", true), "/x/BasicWords");
}

// ---------------------------------------------------------------- index lines, recordings

TEST(IndexFiles, SimilarLinesOfAClickedWord)
{
    // Clicked b[ea]t: mask b*t.
    struct Case {
        const char* line;
        bool taken;
    };
    const Case cases[] = {
        { "|b[ea]t.wav", true }, // the clicked word itself (a hidden one)
        { "b[oo]t.wav", true }, // same letters outside the pattern
        { "B[oa]T.wav", true }, // case aside
        { "bit.wav", false }, // mask "bit"
        { "b[ea]t+s.wav", true }, // the word ends at "+"
        { "|", false },
        { "b[ea]ts.wav", false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(IsSimilarIndexLine(c.line, "b*t", "b[ea]t"), c.taken);
    }
    EXPECT_EQ(IndexLineWord("|b[ea]t+s.wav"), "b[ea]t");
    EXPECT_EQ(IndexLineWord("b[ea]t.wav"), "b[ea]t");
    EXPECT_EQ(FramedWord("[ea]b[ea]t_b[ea]t.wav-note"), "beat");
    EXPECT_EQ(FramedWord("a.b_c"), "");
}

TEST(Recordings, MoreThanAThousandBytesAndACopyDatedNow)
{
    TempProgramFolder f;
    f.write("Sounds/small.wav", Bytes(1000));
    f.write("Sounds/word.wav", Bytes(1001, 'n'));
    EXPECT_FALSE(IsUsableRecording(f.file("Sounds/small.wav")));
    EXPECT_TRUE(IsUsableRecording(f.file("Sounds/word.wav")));
    EXPECT_FALSE(IsUsableRecording(f.file("Sounds/missing.wav")));

    // An old copy is replaced and the new one is dated now.
    f.write("Ann/Sounds/word.wav", "old");
    QFile old(QString::fromStdString(f.file("Ann/Sounds/word.wav")));
    ASSERT_TRUE(old.open(QIODevice::ReadWrite));
    ASSERT_TRUE(old.setFileTime(QDateTime::currentDateTime().addDays(-30), QFileDevice::FileModificationTime));
    old.close();
    const QDateTime before = QDateTime::currentDateTime().addSecs(-2);
    EXPECT_TRUE(CopyRecordingInto(f.file("Sounds/word.wav"), f.file("Ann/Sounds")));
    EXPECT_EQ(f.read("Ann/Sounds/word.wav"), Bytes(1001, 'n'));
    EXPECT_GE(Modified(f.file("Ann/Sounds/word.wav")), before);

    // A copy that cannot be written is no success, and the old copy stays.
    f.write("Locked/Sounds", "a file where the folder should be");
    EXPECT_FALSE(CopyRecordingInto(f.file("Sounds/word.wav"), f.file("Locked/Sounds")));
    EXPECT_FALSE(CopyRecordingInto(f.file("Sounds/missing.wav"), f.file("Ann/Sounds")));
    EXPECT_EQ(f.read("Ann/Sounds/word.wav"), Bytes(1001, 'n'));
}
