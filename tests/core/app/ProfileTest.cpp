/*
 * Tests the settings reader and writer behind Profile, ProfileSection and ProfileItem, plus the
 * StrToBool and StrToLong conversions. Reader tests write raw bytes into a temporary folder, load
 * them through OpenForReading, Load and Close, and compare a text dump of sections and items.
 * Writer tests build sections in memory, save through OpenForWriting, Save and Close, and compare
 * exact bytes. Lookups and iteration return 0 on success and -1 otherwise, and they fill the out
 * object only on success. File tests cover the open state, read-only files, folders that cannot
 * take a new file, and links.
 */
#include "core/app/Conversion.h"
#include "core/app/Profile.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <climits>
#include <cstdint>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <random>
#include <unistd.h>

using sonorith::test::TempProgramFolder;

namespace {

// The sections and items of a profile as text: "[name]" then "<key>=<value>"
// per item, one per line, so blanks and empty texts show.
std::string Dump(Profile& profile)
{
    // FirstSection and NextSection return 0 while they filled the out section and -1 at the end,
    // and items iterate the same way. The angle brackets show leading blanks, trailing blanks and
    // empty keys or values.
    std::string out;
    ProfileSection section;
    for (int rc = profile.FirstSection(section); rc == 0; rc = profile.NextSection(section)) {
        out += "[" + section.GetName() + "]\n";
        ProfileItem item;
        for (int ri = section.FirstItem(item); ri == 0; ri = section.NextItem(item))
            out += "<" + item.GetKey() + ">=<" + item.GetValue() + ">\n";
    }
    return out;
}

// Writes `bytes` as a settings file and loads it into `profile`.
void LoadBytes(const TempProgramFolder& folder, const std::string& bytes, Profile& profile)
{
    // Every call rewrites the same file name, so one folder serves a whole table of cases. The
    // ASSERTs in this void helper end only the helper, not the calling test.
    folder.write("tavrel.data", bytes);
    ASSERT_EQ(profile.OpenForReading(folder.file("tavrel.data")), 0);
    ASSERT_EQ(profile.Load(), 0);
    profile.Close();
}

// ASSERT cannot be used in a function that returns a value, so failures here are only recorded,
// and the caller still compares whatever bytes were written.
std::string SaveBytes(const TempProgramFolder& folder, Profile& profile)
{
    EXPECT_EQ(profile.OpenForWriting(folder.file("out.data")), 0);
    EXPECT_EQ(profile.Save(), 0);
    profile.Close();
    return folder.read("out.data");
}

// Access mode (O_RDONLY, O_RDWR, ...) of the descriptor this process holds on
// `path`, or -1 when it holds none.
int AccessModeOfOpenFile(const std::string& path)
{
    namespace fs = std::filesystem;
    // Each /proc/self/fd link is resolved and compared with the canonical path, so another
    // spelling of the same path still matches; this works on Linux only.
    const fs::path target = fs::canonical(path);
    for (const auto& entry : fs::directory_iterator("/proc/self/fd")) {
        std::error_code ec;
        if (fs::read_symlink(entry.path(), ec) != target || ec)
            continue;
        std::ifstream info("/proc/self/fdinfo/" + entry.path().filename().string());
        std::string line;
        while (std::getline(info, line)) {
            // The flags line of fdinfo holds the open flags in octal; masking with O_ACCMODE keeps
            // only the read or write mode.
            if (line.rfind("flags:", 0) == 0)
                return int(std::stol(line.substr(6), nullptr, 8) & O_ACCMODE);
        }
    }
    return -1;
}

} // namespace

TEST(Conversion, StrToBoolAndStrToLong)
{
    // The table reads StrToBool from the first character alone: t, T, y, Y or a digit 1 to 9 give
    // true, while a blank, a sign or 0 gives false. StrToLong reads decimal, skips leading white
    // space, takes a sign and stops at the first non-digit ("0x10" gives 0, "12abc" gives 12). It
    // clamps results to the 32-bit range.
    const struct {
        const char* text;
        bool asBool;
        long asLong;
    } cases[] = {
        { "true", true, 0 },
        { "T", true, 0 },
        { "yes", true, 0 },
        { "Y", true, 0 },
        { "1", true, 1 },
        { "9", true, 9 },
        { "0", false, 0 },
        { "false", false, 0 },
        { "no", false, 0 },
        { "", false, 0 },
        { " true", false, 0 },
        { "42", true, 42 },
        { "12abc", true, 12 },
        { "  -7x", false, -7 },
        { "+3", false, 3 },
        { "\t5", false, 5 },
        { "abc", false, 0 },
        { "0x10", false, 0 },
        { "99999999999", true, INT32_MAX },
        { "-99999999999", false, INT32_MIN },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("text \"") + c.text + "\"");
        EXPECT_EQ(StrToBool(c.text), c.asBool);
        EXPECT_EQ(StrToLong(c.text), c.asLong);
    }
}

TEST(Conversion, MissingTextFailsTheAssertionOrReadsAsFalseAndZero)
{
#ifdef NDEBUG
    // With NDEBUG the assertion is compiled out and null reads as false and zero; otherwise the
    // process aborts with the assertion's condition in its message.
    EXPECT_FALSE(StrToBool(nullptr));
    EXPECT_EQ(StrToLong(nullptr), 0);
#else
    EXPECT_DEATH(StrToBool(nullptr), "str != NULL");
    EXPECT_DEATH(StrToLong(nullptr), "str != NULL");
#endif
}

TEST(ProfileItem, TypedValuesAndMissingStrings)
{
    // A default item has neither key nor value: both read as empty texts, and it matches nothing,
    // not even itself or an empty key.
    ProfileItem none;
    EXPECT_EQ(none.GetKey(), "");
    EXPECT_EQ(none.GetValue(), "");
    EXPECT_FALSE(none.GetBool());
    EXPECT_EQ(none.GetInteger(), 0);
    EXPECT_FALSE(none.Matches(none));
    EXPECT_FALSE(none.Matches(""));

    ProfileItem item("Sound_1_enabled", std::nullopt);
    item.SetBool(true);
    EXPECT_EQ(item.GetValue(), "true");
    EXPECT_TRUE(item.GetBool());
    item.SetBool(false);
    EXPECT_EQ(item.GetValue(), "false");
    item.SetInteger(-8388608);
    EXPECT_EQ(item.GetValue(), "-8388608");
    EXPECT_EQ(item.GetInteger(), -8388608);
    // 2^40 does not fit in 32 bits, so the stored text is the clamped 2147483647.
    item.SetInteger(1L << 40);
    EXPECT_EQ(item.GetValue(), "2147483647");

    // Matches compares whole keys without regard to case, against a text or another item's key; a
    // prefix such as "Sound_1_enable" fails.
    EXPECT_TRUE(item.Matches("SOUND_1_ENABLED"));
    EXPECT_TRUE(item.Matches(ProfileItem("sound_1_enabled", std::nullopt)));
    EXPECT_FALSE(item.Matches(ProfileItem()));
    EXPECT_FALSE(item.Matches("Sound_1_enable"));
}

TEST(ProfileReader, LinesHeadersAndItems)
{
    // Lines built on long237 run past 240 characters; the cases below show such a line stays one
    // line and neither splits nor swallows the next.
    const std::string long237(237, 'x');
    // 80 n's then 157 m's: a cut to 80 keeps only the n's, so the expected section names hold no
    // m.
    const std::string name237 = std::string(80, 'n') + std::string(157, 'm');
    // The table fixes these rules. CR, LF and CR LF each end a line, and empty lines vanish.
    // Control bytes other than tab are dropped and a tab reads as a blank, while DEL and 8-bit
    // bytes stay. Blanks around keys and values are trimmed. A line starting with ; is a comment
    // but one starting with # is not. Items before the first header and lines without = are
    // ignored. Duplicates keep file order.
    const struct {
        const char* name;
        std::string bytes;
        std::string expected;
    } cases[] = {
        { "CR LF", "[a]\r\nk=v\r\nx=y\r\n", "[a]\n<k>=<v>\n<x>=<y>\n" },
        { "CR only, last line unended", "[a]\rk=v\rx=y", "[a]\n<k>=<v>\n<x>=<y>\n" },
        { "LF only", "[a]\nk=v\nx=y\n", "[a]\n<k>=<v>\n<x>=<y>\n" },
        { "mixed line ends", "[a]\r\nk=v\nx=y\rz=w\r\n[b]\nq=r",
            "[a]\n<k>=<v>\n<x>=<y>\n<z>=<w>\n[b]\n<q>=<r>\n" },
        { "CR CR LF and LF CR: two ends each", "[a]\r\r\nk=v\n\rx=y", "[a]\n<k>=<v>\n<x>=<y>\n" },
        { "tab, control and 8-bit bytes",
            "[a]\r\n\t k\x01"
            "ey\t=\x1b v\x7f"
            "caf\xe9\tx\r\n",
            "[a]\n<key>=<v\x7f"
            "caf\xe9 x>\n" },
        { "NUL bytes", std::string("[a]\0\r\nk\0=\0v", 11), "[a]\n<k>=<v>\n" },
        { "blanks around the line and the =", "[a]\r\n   key   =   a  b   \r\n", "[a]\n<key>=<a  b>\n" },
        { "comments", "[a]\r\n;k=v\r\n  ;x=y\r\nk=;v\r\n#c=d\r\n", "[a]\n<k>=<;v>\n<#c>=<d>\n" },
        { "[] is no header, [b] is", "[a]\r\n[]\r\nk=v\r\n[b]\r\n", "[a]\n<k>=<v>\n[b]\n" },
        { "blanks inside the brackets", "  [ a b ]  \r\nk=v", "[ a b ]\n<k>=<v>\n" },
        { "header-like items", "[a]\r\n[x]=y\r\n[k=v]\r\n", "[a]\n<[x]>=<y>\n[k=v]\n" },
        { "items before the first header", "k=v\r\nx\r\n[a]\r\ny=z\r\n", "[a]\n<y>=<z>\n" },
        { "no header at all", "k=v\nx=y\n", "" },
        { "empty file", "", "" },
        { "empty key and value", "[a]\r\n=v\r\nk=\r\n  =  \r\n", "[a]\n<>=<v>\n<k>=<>\n<>=<>\n" },
        { "value with further =", "[a]\r\nk = a = b=\r\n", "[a]\n<k>=<a = b=>\n" },
        { "line without = ignored", "[a]\r\nno equals here\r\nk=v", "[a]\n<k>=<v>\n" },
        { "duplicates kept in order", "[a]\nk=1\nK=2\n[A]\nk=3\n", "[a]\n<k>=<1>\n<K>=<2>\n[A]\n<k>=<3>\n" },
        { "a long line is one line", "[a]\r\nk=" + long237 + "  y=z\r\n",
            "[a]\n<k>=<" + long237 + "  y=z>\n" },
        { "a long value then the next line", "[a]\r\nk=" + long237 + "\r\ny=z",
            "[a]\n<k>=<" + long237 + ">\n<y>=<z>\n" },
        { "the tail of a long value opens no section",
            "[a]\r\nDir=" + std::string(233, 'a') + "[forged]\r\nk=v\r\n",
            "[a]\n<Dir>=<" + std::string(233, 'a') + "[forged]>\n<k>=<v>\n" },
        { "239-character header, name cut to 80", "[" + name237 + "]\r\nk=v",
            "[" + std::string(80, 'n') + "]\n<k>=<v>\n" },
        { "240-character header, name cut to 80", "[a]\r\n[" + name237 + "m]\r\nk=v",
            "[a]\n[" + std::string(80, 'n') + "]\n<k>=<v>\n" },
    };
    // One folder and file name serve all cases; a fresh Profile per case keeps sections from one
    // case out of the next.
    TempProgramFolder folder;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Profile profile;
        LoadBytes(folder, c.bytes, profile);
        EXPECT_EQ(Dump(profile), c.expected);
    }
}

TEST(ProfileReader, LookupsFindTheFirstMatchWithoutRegardToCase)
{
    TempProgramFolder folder;
    Profile profile;
    LoadBytes(folder, "[Color Schema]\nKeyWords = 128\nkeywords = 5\n[COLOR SCHEMA]\nKeyWords = 7\n[ x ]\n", profile);

    ProfileSection section("previous");
    section.SetText("old", "item");
    // The first match wins: case is ignored, the section comes back spelled as in the file, and
    // its first KeyWords value is 128.
    ASSERT_EQ(profile.GetSection("color schema", section), 0);
    EXPECT_EQ(section.GetName(), "Color Schema");
    ProfileItem item;
    ASSERT_EQ(section.GetItem("Keywords", item), 0);
    EXPECT_EQ(item.GetInteger(), 128);
    EXPECT_EQ(section.GetItem("old", item), -1) << "the out section is cleared before the copy";

    // A lookup without the blanks inside the brackets finds nothing.
    EXPECT_EQ(profile.GetSection("x", section), -1);
    EXPECT_EQ(profile.GetSection(" x ", section), 0);
}

TEST(ProfileReader, MissingSectionOrKeyLeavesTheOutObjectUntouched)
{
    TempProgramFolder folder;
    Profile profile;
    LoadBytes(folder, "[a]\r\nk=v\r\n", profile);

    ProfileSection section("kept");
    section.SetText("key", "value");
    EXPECT_EQ(profile.GetSection("b", section), -1);
    EXPECT_EQ(section.GetName(), "kept");
    ProfileItem item("key", "value");
    EXPECT_EQ(section.GetItem("missing", item), -1);
    EXPECT_EQ(item.GetKey(), "key");
    EXPECT_EQ(item.GetValue(), "value");

    // Iteration past the end also leaves the out objects as they were.
    ASSERT_EQ(profile.FirstSection(section), 0);
    EXPECT_EQ(profile.NextSection(section), -1);
    EXPECT_EQ(section.GetName(), "a");
    ASSERT_EQ(section.FirstItem(item), 0);
    EXPECT_EQ(section.NextItem(item), -1);
    EXPECT_EQ(item.GetKey(), "k");
}

TEST(ProfileReader, GarbageAndHugeLinesNeitherCrashNorStall)
{
    TempProgramFolder folder;
    // A fixed seed gives the same 256 KiB of bytes on every run, so a failure repeats.
    std::mt19937 random(7);
    std::string garbage(256 * 1024, '\0');
    for (char& c : garbage)
        c = char(random() & 0xff);
    // Every case ends with section z, which must still be found: nothing before it may swallow the
    // tail or stop the reading early.
    const std::string tail = "\r\n[z]\r\nk=v\r\n";
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        { "binary garbage", garbage + tail },
        { "1 MB line without =", "[a]\n" + std::string(1 << 20, 'x') + tail },
        { "1 MB line of =", "[a]\n" + std::string(1 << 20, '=') + tail },
        { "1 MB of line ends", std::string(1 << 20, '\n') + std::string(1 << 19, '\r') + tail },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Profile profile;
        LoadBytes(folder, c.bytes, profile);
        ProfileSection section;
        ProfileItem item;
        ASSERT_EQ(profile.GetSection("z", section), 0);
        ASSERT_EQ(section.GetItem("k", item), 0);
        EXPECT_EQ(item.GetValue(), "v");
    }
}

TEST(ProfileWriter, WritesExactBytesWithAnEmptyLineAfterEverySection)
{
    TempProgramFolder folder;
    Profile profile;
    ProfileSection user("UserInfo");
    user.SetText("Login", "ann");
    user.SetInteger("Exercise", 2);
    user.SetBool("SymbolType", false);
    user.SetText("Login", "bob"); // replaces, keeps the place
    // An item with neither key nor value is written as " = ", blanks included.
    user.AddItem(ProfileItem(std::nullopt, std::nullopt));
    profile.AddSection(user);
    profile.AddSection(ProfileSection("LegendFormLocation"));
    // AddSection returns a reference to the section the profile holds, so items set through it are
    // saved; the 100-character name comes out cut to 80.
    ProfileSection& last = profile.AddSection(ProfileSection(std::string(100, 'L')));
    // The writer drops the CR and LF from this value, so it stays on one line and no second
    // [UserInfo] header appears in the file.
    last.SetText("Server_IP", "10.0.0.1\r\n[UserInfo]\nLogin=eve");

    EXPECT_EQ(SaveBytes(folder, profile),
        "[UserInfo]\r\n"
        "Login = bob\r\n"
        "Exercise = 2\r\n"
        "SymbolType = false\r\n"
        " = \r\n"
        "\r\n"
        "[LegendFormLocation]\r\n"
        "\r\n"
        "["
            + std::string(80, 'L')
            + "]\r\n"
              "Server_IP = 10.0.0.1[UserInfo]Login=eve\r\n"
              "\r\n");
    // A profile without sections writes an empty file, not even a blank line.
    Profile empty;
    EXPECT_EQ(SaveBytes(folder, empty), "");
}

TEST(ProfileWriter, SetItemReplacesTheKeySpellingAndTheFileReadsBack)
{
    TempProgramFolder folder;
    Profile read;
    LoadBytes(folder, "[COLOR SCHEMA]\r\nKeyWords = 128\r\nKEYWORDS = 3\r\nTitles = 8421376\r\n", read);
    ProfileSection colors;
    ASSERT_EQ(read.GetSection("COLOR SCHEMA", colors), 0);
    // SetInteger changes only the first case-insensitive match and gives its key the spelling
    // passed here; the later KEYWORDS stays as it was.
    colors.SetInteger("Keywords", 255);
    // AddItem appends even when the key exists, so Titles appears twice.
    colors.AddItem(ProfileItem("Titles", "1"));

    Profile written;
    written.AddSection(colors);
    const std::string bytes = SaveBytes(folder, written);
    EXPECT_EQ(bytes,
        "[COLOR SCHEMA]\r\nKeywords = 255\r\nKEYWORDS = 3\r\nTitles = 8421376\r\nTitles = 1\r\n\r\n");

    Profile again;
    LoadBytes(folder, bytes, again);
    // Dumps are compared rather than bytes, since reading drops the blank lines written after each
    // section.
    EXPECT_EQ(Dump(again), Dump(written));
}

TEST(ProfileWriter, WhatIsWrittenReadsBackWhole)
{
    // Values around and far beyond any line buffer, and one whose tail looks
    // like a section header followed by a key.
    const std::string forged = std::string(233, 'a') + "[forged]";
    const std::string values[] = { std::string(230, 'v'), std::string(239, 'v'), std::string(240, 'v'),
        std::string(4096, 'v'), std::string(100000, 'v'), forged, forged + "\r\nLogin = eve" };
    TempProgramFolder folder;
    for (const std::string& value : values) {
        SCOPED_TRACE("value of " + std::to_string(value.size()) + " characters");
        Profile written;
        ProfileSection& dirs = written.AddSection(ProfileSection("DIRECTORY"));
        dirs.SetText("Sound_1_dir", value);
        dirs.SetText("Sound_2_dir", "/media/sounds");
        written.AddSection(ProfileSection("UserInfo")).SetText("Login", "ann");
        const std::string bytes = SaveBytes(folder, written);

        Profile read;
        LoadBytes(folder, bytes, read);
        // Line breaks are never written inside a value.
        std::string whole = value;
        // The expected value is the original with every CR and LF removed, so the forged key after
        // the break stays part of Sound_1_dir instead of becoming an item.
        std::erase_if(whole, [](char c) { return c == '\r' || c == '\n'; });
        // Both sections and all three items must come back, showing the long value neither spilled
        // into nor swallowed the lines after it.
        EXPECT_EQ(Dump(read),
            "[DIRECTORY]\n<Sound_1_dir>=<" + whole
                + ">\n<Sound_2_dir>=</media/sounds>\n[UserInfo]\n<Login>=<ann>\n");
    }
}

TEST(ProfileFile, OpenLoadAndSaveNeedAnOpenFile)
{
    TempProgramFolder folder;
    folder.write("sub/tavrel.data", "[a]\r\nk=v\r\n");
    // A folder with a data file's name, so opening a folder as a file is tried.
    QDir().mkpath(QString::fromStdString(folder.file("dir.data")));

    Profile profile;
    EXPECT_EQ(profile.OpenForReading(""), -1);
    EXPECT_EQ(profile.OpenForReading(folder.file("missing.data")), -1);
    EXPECT_EQ(profile.OpenForReading(folder.file("dir.data")), -1);
    EXPECT_EQ(profile.OpenForWriting(""), -1);
    EXPECT_EQ(profile.Load(), -1);
    EXPECT_EQ(profile.Save(), -1);

    // Paths built with "\" separators work; a file opened for reading is not
    // written.
    ASSERT_EQ(profile.OpenForReading(folder.path() + "\\sub\\tavrel.data"), 0);
    ASSERT_EQ(profile.Load(), 0);
    EXPECT_EQ(Dump(profile), "[a]\n<k>=<v>\n");
    // The file is open only for reading, so Save refuses, and the file's bytes are checked
    // unchanged after Close.
    EXPECT_EQ(profile.Save(), -1);
    profile.Close();
    EXPECT_EQ(profile.Load(), -1);
    EXPECT_EQ(Dump(profile), "") << "load drops what it held, even without a file";
    EXPECT_EQ(folder.read("sub/tavrel.data"), "[a]\r\nk=v\r\n");
}

TEST(ProfileFile, AReadOnlyFileIsOpenedReadOnlyAndRead)
{
    TempProgramFolder folder;
    folder.write("tavrel.data", "[UserInfo]\r\nLogin = ann\r\n");
    const QString path = QString::fromStdString(folder.file("tavrel.data"));
    // Only read permissions are left, so an open that asked for write access would fail for anyone
    // but root.
    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));

    Profile profile;
    ASSERT_EQ(profile.OpenForReading(folder.file("tavrel.data")), 0);
    // Checked on the descriptor itself, which also holds when the tests run
    // as root (who may write read-only files).
    const int mode = AccessModeOfOpenFile(folder.file("tavrel.data"));
    // -1 is accepted because the profile may hold no descriptor on the file once OpenForReading
    // has returned.
    EXPECT_TRUE(mode == -1 || mode == O_RDONLY) << "the file is never opened for writing to be read";
    ASSERT_EQ(profile.Load(), 0);
    EXPECT_EQ(Dump(profile), "[UserInfo]\n<Login>=<ann>\n");
}

TEST(ProfileFile, WritingReplacesTheFileWholeOrLeavesItAsItWas)
{
    TempProgramFolder folder;
    const std::string old = "[UserInfo]\r\nLogin = ann\r\n\r\n";
    folder.write("user/tavrel.data", old);
    QDir().mkpath(QString::fromStdString(folder.file("user/dir.data")));
    Profile profile;
    ProfileSection user("UserInfo");
    user.SetText("Login", "bob");
    profile.AddSection(user);

    // The failed open creates nothing, not even the missing folder.
    EXPECT_EQ(profile.OpenForWriting(folder.file("missing/tavrel.data")), -1);
    EXPECT_FALSE(folder.exists("missing"));
    EXPECT_EQ(profile.OpenForWriting(folder.file("user/dir.data")), -1);
    if (geteuid() != 0) {
        // Folder permissions bind everyone but root.
        const QString user = QString::fromStdString(folder.file("user"));
        const auto permissions = QFile::permissions(user);
        // Read and execute only: no file can be made in the folder, so opening fails though
        // tavrel.data itself is writable. The old permissions are restored for the steps below.
        QFile::setPermissions(user, QFile::ReadOwner | QFile::ExeOwner);
        EXPECT_EQ(profile.OpenForWriting(folder.file("user/tavrel.data")), -1);
        QFile::setPermissions(user, permissions);
    }

    // Opened but never saved: the old file stays, no temporary file is left.
    ASSERT_EQ(profile.OpenForWriting(folder.file("user/tavrel.data")), 0);
    EXPECT_EQ(folder.read("user/tavrel.data"), old);
    profile.Close();
    EXPECT_EQ(folder.read("user/tavrel.data"), old);
    EXPECT_EQ(QDir(QString::fromStdString(folder.file("user"))).entryList(QDir::Files), QStringList { "tavrel.data" });

    // The folder goes away between open and save: the save fails and the old
    // file (moved along with its folder) is untouched.
    ASSERT_EQ(profile.OpenForWriting(folder.file("user/tavrel.data")), 0);
    // The folder is renamed while the profile holds the file open for writing.
    ASSERT_TRUE(QDir().rename(QString::fromStdString(folder.file("user")), QString::fromStdString(folder.file("moved"))));
    EXPECT_EQ(profile.Save(), -1);
    profile.Close();
    EXPECT_EQ(folder.read("moved/tavrel.data"), old);
    EXPECT_FALSE(folder.exists("user"));

    // A successful save replaces the file; a second save writes it anew and
    // a load of the written file sees what was saved.
    ASSERT_EQ(profile.OpenForWriting(folder.file("moved/tavrel.data")), 0);
    ASSERT_EQ(profile.Save(), 0);
    EXPECT_EQ(folder.read("moved/tavrel.data"), "[UserInfo]\r\nLogin = bob\r\n\r\n");
    profile.AddSection(ProfileSection("TIPS"));
    // One open serves several saves, and each rewrites the whole file rather than appending.
    ASSERT_EQ(profile.Save(), 0);
    EXPECT_EQ(folder.read("moved/tavrel.data"), "[UserInfo]\r\nLogin = bob\r\n\r\n[TIPS]\r\n\r\n");
    // Load works while the file is open for writing and reads back what the last Save wrote.
    ASSERT_EQ(profile.Load(), 0);
    EXPECT_EQ(Dump(profile), "[UserInfo]\n<Login>=<bob>\n[TIPS]\n");
}

// GIVEN a settings file that is a link (into installed data, this
// installation's or another's, or anywhere else) WHEN the settings are saved
// THEN the learner's own file takes the link's place and the file the link
// led to stays as it was.
TEST(ProfileFile, ASaveReplacesALinkAndNeverWritesThroughIt)
{
    TempProgramFolder installed;
    // The marker file sits beside tavrel.data in the installed folder; the link made below points
    // at that tavrel.data.
    installed.write(".sonorith-data", "1\n");
    installed.write("tavrel.data", "[UserInfo]\r\nLogin = shipped\r\n");
    TempProgramFolder folder;
    ASSERT_EQ(::symlink(installed.file("tavrel.data").c_str(), folder.file("tavrel.data").c_str()), 0);

    Profile profile;
    ASSERT_EQ(profile.OpenForReading(folder.file("tavrel.data")), 0);
    ASSERT_EQ(profile.Load(), 0);
    profile.Close();
    ProfileSection user("UserInfo");
    user.SetText("Login", "ann");
    // Clear drops the section loaded through the link, so only the new UserInfo section is saved.
    profile.Clear();
    profile.AddSection(user);
    ASSERT_EQ(profile.OpenForWriting(folder.file("tavrel.data")), 0);
    ASSERT_EQ(profile.Save(), 0) << profile.ErrorString();
    profile.Close();

    EXPECT_FALSE(std::filesystem::is_symlink(folder.file("tavrel.data")));
    EXPECT_EQ(folder.read("tavrel.data"), "[UserInfo]\r\nLogin = ann\r\n\r\n");
    EXPECT_EQ(installed.read("tavrel.data"), "[UserInfo]\r\nLogin = shipped\r\n");
}
