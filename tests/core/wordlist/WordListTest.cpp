/*
 * Tests WordList, which reads a list file into its WordItems, admits entries by format pattern,
 * length bounds and the learner's words, and writes every entry back on save. It also collects the
 * group patterns of a file, steps through them, counts matches and lists recordings from sound
 * folders by letter or by date. The reading rules of ParseListEntries and the length rule of
 * EntryLength are each checked against a small model over random inputs. The WordListTest fixture
 * gives each test a temporary program folder, gathers every entry reported as bad and attaches a
 * WordsListObserver that records the format last listed for each file.
 */
#include "core/platform/Paths.h"
#include "core/wordlist/Markup.h"
#include "core/wordlist/WordList.h"
#include "core/wordlist/WordListFiles.h"
#include "core/wordlist/WordsListObserver.h"
#include "support/TestSupport.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

using namespace std::string_literals;
using sonorith::WordList;
using sonorith::test::TempProgramFolder;

namespace {

// Texts gives the row texts of the list's current items, in row order.
std::vector<std::string> Texts(const WordList& list)
{
    std::vector<std::string> texts;
    for (const auto& row : list.Items().Rows())
        texts.push_back(row.text);
    return texts;
}

// Up to `maxLength` bytes drawn from `bytes`.
std::string RandomText(std::mt19937& random, const std::string& bytes, std::size_t maxLength)
{
    // The length ranges from 0 to maxLength - 1, and bytes may repeat. maxLength and bytes must be
    // non-empty or the modulo divides by zero.
    std::string text(random() % maxLength, ' ');
    for (char& c : text)
        c = bytes[random() % bytes.size()];
    return text;
}

// Takes its argument by value and sorts the copy, for checks where the order of saved lines is not
// fixed.
std::vector<std::string> Sorted(std::vector<std::string> v)
{
    std::sort(v.begin(), v.end());
    return v;
}

// The reading rules: a line feed ends an entry, bytes 0..27 and the blank are dropped, everything
// else is kept, and a last line without a line feed still gives an entry. So "\r" alone never ends
// a line, and an empty line is an empty entry.
TEST(WordListFiles, EntriesFollowTheReadingRules)
{
    struct Case {
        const char* name;
        std::string bytes;
        std::vector<std::string> entries;
    };
    const Case cases[] = {
        { "line feeds", "a.wav\nb.wav\n", { "a.wav", "b.wav" } },
        { "CR LF reads like LF", "a.wav\r\nb.wav\r\n", { "a.wav", "b.wav" } },
        { "last line without a line feed", "a.wav\nb.wav", { "a.wav", "b.wav" } },
        { "carriage returns alone end no line", "a.wav\rb.wav\r", { "a.wavb.wav" } },
        { "a carriage return inside a word is dropped", "ca\rt.wav\n", { "cat.wav" } },
        { "doubled carriage return before a line feed", "cat.wav\r\r\ndog.wav\r\r\n", { "cat.wav", "dog.wav" } },
        { "blanks, tabs and control bytes dropped", "ice cream.wav\n\tc\x01" "a\x1bt.wav\n", { "icecream.wav", "cat.wav" } },
        { "NUL bytes dropped", "c\0at.wav\n"s, { "cat.wav" } },
        { "bytes 28..31 and 128..255 kept", "a\x1c\xe9.wav\n", { "a\x1c\xe9.wav" } },
        { "empty lines are empty entries", "a.wav\n\n \nb.wav\n", { "a.wav", "", "", "b.wav" } },
        { "empty file", "", {} },
        { "one line break", "\n", { "" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(sonorith::ParseListEntries(c.bytes), c.entries);
    }

    // Any bytes read as the rules say, taken one byte at a time.
    const auto byRules = [](const std::string& bytes) {
        std::vector<std::string> entries;
        std::string line;
        bool open = false;
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            const unsigned char c = static_cast<unsigned char>(bytes[i]);
            if (c == '\n') {
                entries.push_back(line);
                line.clear();
                open = false;
                continue;
            }
            open = true;
            // c is unsigned, so bytes 128..255 pass the test "> 27" and are kept.
            if (c > 27 && c != ' ')
                line += char(c);
        }
        if (open)
            entries.push_back(line);
        return entries;
    };
    std::mt19937 random(5);
    for (int round = 0; round < 20000; ++round) {
        // "\r\n" appears twice in the alphabet so that line breaks come up more often; the s
        // literal keeps the NUL byte in it.
        const std::string bytes = RandomText(random, "ab.+[] \t\r\n\r\n\0\x1c\xe9"s, 16);
        std::vector<std::optional<std::size_t>> lengths;
        // ParseListEntries fills one optional length per entry while reading, so the test can
        // check them against EntryLength of the finished entry.
        const std::vector<std::string> entries = sonorith::ParseListEntries(bytes, &lengths);
        ASSERT_EQ(entries, byRules(bytes)) << ::testing::PrintToString(bytes);
        // Lengths measured while reading are those of the entries read.
        ASSERT_EQ(lengths.size(), entries.size());
        for (std::size_t i = 0; i < entries.size(); ++i)
            ASSERT_EQ(lengths[i], sonorith::EntryLength(entries[i])) << ::testing::PrintToString(bytes);
    }
}

// EntryLength gives the bare length, and AdmitsLength checks it against the bounds. A minimum
// above the maximum, or both zero, switches the bounds off. An entry without "+" or "." has no
// length, so it passes only when there are no bounds.
TEST(WordListFiles, LengthBounds)
{
    struct Case {
        const char* entry;
        int minimum, maximum;
        bool admitted;
    };
    // Worked example: "ch[ai]r.wav" without its marks is "chair.wav", whose "." stands at 5, so it
    // lies within 3..8.
    const Case cases[] = {
        { "ch[ai]r.wav", 3, 8, true },    // length 5
        { "b[a]n[a]n[a].wav", 3, 8, true }, // 6
        { "it.wav", 3, 8, false },        // 2
        { "h[ea]d+s.wav", 4, 4, true },   // 4: the "+" ends the word
        { "it.wav", 9, 3, true },         // bounds switched off
        { "it.wav", 0, 0, true },         // no bounds
        { "nolength", 3, 8, false },
        { "nolength", 0, 0, true },
        { "", 1, 2, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        EXPECT_EQ(sonorith::AdmitsLength(c.minimum, c.maximum, sonorith::EntryLength(c.entry)), c.admitted);
    }

    // The length is the place of the first "+" (else ".") in the entry with
    // its markup removed, whatever stands before, between and after them.
    std::mt19937 random(11);
    for (int round = 0; round < 20000; ++round) {
        const std::string entry = RandomText(random, "ab+.[](){}$%#@|~_-=\0\xe9"s, 14);
        std::string bare = entry;
        sonorith::RemoveSymbols(bare);
        // "+" wins over ".": for a bare "ab.+" the length is 3, not 2.
        std::size_t end = bare.find('+');
        if (end == std::string::npos)
            end = bare.find('.');
        const std::optional<std::size_t> expected
            = end == std::string::npos ? std::nullopt : std::optional<std::size_t>(end);
        ASSERT_EQ(sonorith::EntryLength(entry), expected) << entry;
    }
}

class WordListTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // User information points the list at the temporary folder; later tests read files such as
        // temp_file.doc there.
        list.SetUserInformation(folder.path(), "Learner");
        // Every entry the list reports as bad is recorded in order, so tests can check both what
        // was reported and how often.
        list.SetErrorReporter([this](const std::string& entry) { errors.push_back(entry); });
        list.Subject().Attach(&patterns);
    }

    // Write gives back the full path, which is what ListWords and SaveData take.
    std::string Write(const std::string& name, const std::string& bytes)
    {
        folder.write(name, bytes);
        return folder.file(name);
    }

    TempProgramFolder folder;
    WordList list;
    WordsListObserver patterns;
    std::vector<std::string> errors;
};

TEST_F(WordListTest, ListsByFormatAndLengthAndSavesEveryLineBack)
{
    // The file uses CR LF and has no line feed after its last line, yet saving writes CR LF after
    // every line.
    const std::string file =
        Write("Words.lst", "ch[ai]r.wav\r\nb[a]n[a]n[a].wav\r\nit.wav\r\np[ai]d.wav\r\ns[ai]d.wav\r\nl[a]st.wav");
    // The arguments are the maximum, then the minimum, so entries of bare length 3 to 8 are
    // admitted.
    list.SetWordMaxMinLength(8, 3);
    // The third argument false gives ungrouped rows ("^…"), and the fourth false asks for no
    // playing.
    EXPECT_EQ(list.ListWords(file, "*[ai]*.wav", false, false), "");
    EXPECT_EQ(Texts(list), (std::vector<std::string> { "^chair_ch[ai]r.wav-", "^paid_p[ai]d.wav-", "^said_s[ai]d.wav-" }));
    // Entries that pass the bounds but not the format are kept as other words; "it.wav", of length
    // 2, is kept aside as a line.
    EXPECT_EQ(list.Items().OtherWords(), (std::vector<std::string> { "b[a]n[a]n[a].wav", "l[a]st.wav" }));
    EXPECT_EQ(patterns.GetFormat(file), "*[ai]*.wav");

    ASSERT_TRUE(list.SaveData(file));
    // The save order is rows, then other words, then the lines kept aside.
    EXPECT_EQ(folder.read("Words.lst"),
              "ch[ai]r.wav\r\np[ai]d.wav\r\ns[ai]d.wav\r\nb[a]n[a]n[a].wav\r\nl[a]st.wav\r\nit.wav\r\n");

    // A format that admits nothing lists nothing and still saves every word.
    list.SetWordMaxMinLength(0, 0);
    list.ListWords(file, "*[oo]*.wav", false, false);
    EXPECT_EQ(list.Items().Count(), 0u);
    ASSERT_TRUE(list.SaveData(file));
    // Here the order of the saved lines is not fixed, so they are compared sorted.
    EXPECT_EQ(Sorted(sonorith::ParseListEntries(folder.read("Words.lst"))),
              Sorted({ "ch[ai]r.wav", "p[ai]d.wav", "s[ai]d.wav", "b[a]n[a]n[a].wav", "l[a]st.wav", "it.wav" }));
}

// A list file too large to read is told once, lists nothing, and no save or
// hide writes the empty list over it; once it reads, saves go through again.
TEST_F(WordListTest, AListFileThatWasNotReadIsToldOnceAndNeverWrittenOver)
{
    const std::string file = Write("Words.lst", "");
    // 300 << 20 bytes is 300 MB of one repeated line, more than the list reads.
    sonorith::test::WriteLargeFile(file, "ch[ai]r.wav\r\n", 300ull << 20);
    list.ListWords(file, "*[ai]*.wav", false, false);
    list.ListWords(file, "*[a]*.wav", false, false);
    EXPECT_EQ(list.Items().Count(), 0u);
    // Two listings give one report, which names the file and its size.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(file), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("it is 300 MB"), std::string::npos) << errors[0];

    std::string error;
    EXPECT_FALSE(list.SaveData(file, &error));
    EXPECT_NE(error.find(file), std::string::npos) << error;
    EXPECT_FALSE(list.EnableAllWords(&error));
    EXPECT_FALSE(list.DisableAllWords(&error));
    EXPECT_FALSE(list.DeleteInsertWords(&error));
    // The size and the first line are unchanged, so none of the four refused writes touched the
    // file.
    EXPECT_EQ(QFileInfo(QString::fromStdString(file)).size(), 300ll << 20);
    QFile kept(QString::fromStdString(file));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.read(13).toStdString(), "ch[ai]r.wav\r\n");
    kept.close();

    // Made small again, it reads and saves as any list.
    Write("Words.lst", "ch[ai]r.wav\r\n");
    list.ListWords(file, "*[ai]*.wav", false, false);
    EXPECT_EQ(list.Items().Count(), 1u);
    EXPECT_TRUE(list.SaveData(file));
    EXPECT_EQ(folder.read("Words.lst"), "ch[ai]r.wav\r\n");
    // The successful listing adds no report.
    EXPECT_EQ(errors.size(), 1u);
}

TEST_F(WordListTest, ReturningToAFormatReselectsItsRow)
{
    // ListWords returns the text of the row it selects for the format.
    const std::string file = Write("Words.lst", "ch[ai]r.wav\np[ai]d.wav\ns[ai]d.wav\nc[a]t.wav\nh[a]t.wav\n");
    // A new file selects nothing.
    EXPECT_EQ(list.ListWords(file, "*[ai]*.wav", false, false), "");
    list.Items().SetItemIndex(2);
    // Another format of the same file selects its first row.
    EXPECT_EQ(list.ListWords(file, "*[a]*.wav", false, false), "^cat_c[a]t.wav-");
    list.Items().SetItemIndex(1);
    // Back to the first format: the row selected when it was left.
    EXPECT_EQ(list.ListWords(file, "*[ai]*.wav", false, false), "^said_s[ai]d.wav-");
    EXPECT_EQ(list.Items().GetItemIndex(), 2);
    // The last format is the one just left, "*[a]*.wav".
    EXPECT_EQ(list.GetLastFormat(), "*[a]*.wav");
    // "*" keeps the current format and selects nothing.
    EXPECT_EQ(list.ListWords(file, "*", false, false), "");
    EXPECT_EQ(list.GetCurrentFormat(), "*[ai]*.wav");
    EXPECT_EQ(list.Items().Count(), 3u);
    EXPECT_EQ(list.Items().GetItemIndex(), -1);
    // Another file empties the current format and selects nothing.
    const std::string other = Write("Other.lst", "d[o]g.wav\n");
    EXPECT_EQ(list.ListWords(other, "*", false, false), "");
    EXPECT_EQ(Texts(list), (std::vector<std::string> { "^dog_d[o]g.wav-" }));
}

TEST_F(WordListTest, ListingAsksToPlayTheSelectedRow)
{
    // Play requests go through the hook, and only while the fourth argument of ListWords is true.
    const std::string file = Write("Words.lst", "c[a]t.wav\nh[a]t.wav\n");
    std::vector<std::string> played;
    list.SetPlayHook([&](const std::string& text) { played.push_back(text); });
    list.ListWords(file, "", false, true);
    list.ListWords(file, "*[a]*.wav", false, true);
    // The first listing of a new file selects no row and plays nothing. The second, a new format,
    // selects its first row, and only that row is played.
    EXPECT_EQ(played, (std::vector<std::string> { "^cat_c[a]t.wav-" }));
}

TEST_F(WordListTest, BadInputIsReportedAndKept)
{
    // GIVEN a list with unbalanced and nested marks, lone marks, empty lines,
    // a NUL byte, a 100 KB line and a last line without a line feed
    const std::string longWord = std::string(100 * 1024, 'a') + "[b].wav";
    // "b[a(d])" has nested marks with balanced counts and is accepted; "[a.wav" and "#ago.wav"
    // have an opening without a closing mark and are the only ones reported.
    const std::string bytes = "c[a]t.wav\n[a.wav\n#ago.wav\nb[a(d]).wav\n+\n|\n\n\nd\0og.wav\n"s + longWord
        + "\nl[a]st.wav";
    const std::string file = Write("Bad.lst", bytes);

    // WHEN it is listed and saved twice
    list.Items().SetDisplayHiddenWords(false);
    // An empty format lists every word and is recorded for the file as "".
    list.ListWords(file, "", true, false);
    EXPECT_EQ(errors, (std::vector<std::string> { "[a.wav", "#ago.wav" }));
    EXPECT_EQ(patterns.GetFormat(file), "");
    ASSERT_TRUE(list.SaveData(file));
    const std::string once = folder.read("Bad.lst");
    list.ListWords(file, "", true, false);
    ASSERT_TRUE(list.SaveData(file));

    // THEN every entry is written back, and a second round changes nothing
    // (The two empty lines are one word, shown once and written once.)
    EXPECT_EQ(Sorted(sonorith::ParseListEntries(once)),
              Sorted({ "c[a]t.wav", "[a.wav", "#ago.wav", "b[a(d]).wav", "+", "|", "", "dog.wav", longWord,
                       "l[a]st.wav" }));
    // A second round writes byte for byte what the first wrote, so reading and saving are stable.
    EXPECT_EQ(folder.read("Bad.lst"), once);
}

TEST_F(WordListTest, MissingFileListsNothingAndStillNotifies)
{
    // The file is never created; listing it returns nothing, yet the observer still gets a format
    // entry for the path.
    const std::string missing = folder.file("Missing.lst");
    EXPECT_EQ(list.ListWords(missing, "*[a]*.wav", true, true), "");
    EXPECT_EQ(list.Items().Count(), 0u);
    EXPECT_EQ(patterns.GetFormats().count(missing), 1u);
    EXPECT_EQ(list.CountWords(missing, "*.wav"), 0);
}

TEST_F(WordListTest, SaveRoundTripKeepsEveryWord)
{
    // GIVEN every kind of entry, listed through a pattern, length bounds and a
    // learner's word list, with hidden words not shown
    const std::vector<std::string> entries = { "ch[ai]r.wav", "|p[ai]d.wav", "|plain.wav", "x-r[ay].wav", "|h-[ai]r.wav",
        "h[ea](d)+s.wav", "k{n}ow.wav", "t{@h}[o]m.wav", "b$e%d.wav", "ch[ai]r+s.wav=chairs.wav", "it.wav",
        "l[o]ngw[o]rdwithmanyletters.wav", "[a.wav", "s[ai]d.wav" };
    std::string bytes;
    for (const std::string& e : entries)
        bytes += e + "\n";
    const std::string file = Write("All.lst", bytes);
    // The bounds 3..10 keep out "it.wav" and the long o word. Together with the learner words and
    // "*[ai]*.wav" they leave three rows, while the hidden [ai] entries stay unshown.
    list.SetWordMaxMinLength(10, 3);
    list.Items().SetWords({ "bed", "chair", "h-air", "head", "know", "paid", "plain", "said", "thom", "x-ray" });
    list.ListWords(file, "*[ai]*.wav", true, false);
    EXPECT_EQ(list.Items().Count(), 3u); // chair, chair+s, said

    // WHEN the list is saved, read back unfiltered and saved again
    ASSERT_TRUE(list.SaveData(file));
    // A second WordList with no user information, bounds or learner words reads the saved file
    // unfiltered, so the second save must hold everything the first one wrote.
    WordList again;
    again.ListWords(file, "", true, false);
    std::string error;
    ASSERT_TRUE(again.SaveData(file, &error)) << error;

    // THEN the file holds exactly the same words
    EXPECT_EQ(Sorted(sonorith::ParseListEntries(folder.read("All.lst"))), Sorted(entries));
}

TEST_F(WordListTest, SaveFailureIsReportedAndLeavesTheFile)
{
    const std::string file = Write("Words.lst", "c[a]t.wav\n");
    list.ListWords(file, "", false, false);
    std::string error;
    // The target folder does not exist, so the save fails and gives a message.
    EXPECT_FALSE(list.SaveData(folder.file("no/such/folder/Words.lst"), &error));
    EXPECT_FALSE(error.empty());
    // No current file: nothing to write, nothing to report.
    WordList fresh;
    error.clear();
    // Without a current file there is nothing to write, so the call fails without a message.
    EXPECT_FALSE(fresh.DeleteInsertWords(&error));
    EXPECT_TRUE(error.empty());
}

TEST_F(WordListTest, HidingASelectedWordSavesTheFileAtOnce)
{
    const std::string file = Write("Words.lst", "c[a]t.wav\nh[a]t.wav\n");
    list.ListWords(file, "", true, false);
    list.Items().SetItemIndex(0);
    // DeleteInsertWords hides the selected row and saves the file at once: the hidden entry goes
    // last with its "|".
    ASSERT_TRUE(list.DeleteInsertWords());
    EXPECT_EQ(Texts(list), (std::vector<std::string> { "[a]hat_h[a]t.wav-" }));
    EXPECT_EQ(folder.read("Words.lst"), "h[a]t.wav\r\n|c[a]t.wav\r\n");
    list.Items().SetDisplayHiddenWords(true);
    list.ListWords(file, "", true, false);
    // With hidden words shown and the file listed again, EnableAllWords removes every "|" and
    // saves.
    ASSERT_TRUE(list.EnableAllWords());
    EXPECT_EQ(folder.read("Words.lst"), "h[a]t.wav\r\nc[a]t.wav\r\n");
}

// Many words with the groups of real lists, and some awkward ones.
std::string GeneratedList(int words, unsigned seed)
{
    // "#" is turned into "#u%" below, since a "#" without its closing "%" is refused. "[A]" is the
    // one group with a capital letter.
    const char* groups[] = { "[a]", "[ai]", "[ea]", "[ee]", "[o]", "[oo]", "(ou)", "(a)", "{e}", "{k}", "{gh}",
        "$e%", "[ea](d)", "[a]{e}", "[i]{e}", "{@h}", "#", "[A]" };
    std::mt19937 random(seed);
    // The seed is fixed, so every run gets the same list.
    std::uniform_int_distribution<int> letter('b', 'z'), count(0, 2), pick(0, int(std::size(groups)) - 1);
    std::string out;
    for (int i = 0; i < words; ++i) {
        std::string w(1, char(letter(random)));
        // Each word has one to three groups, each followed by a letter.
        for (int g = count(random) + 1; g > 0; --g) {
            std::string group = groups[pick(random)];
            if (group == "#")
                group = "#u%";
            w += group;
            w.push_back(char(letter(random)));
        }
        // Index 0 meets both rules, so the first word is hidden and ends in "+s".
        if (i % 7 == 0)
            w += "+s";
        if (i % 13 == 0)
            w = "|" + w;
        out += w + ".wav\n";
    }
    return out;
}

TEST_F(WordListTest, CountWordsAgreesWithTheListingForEveryPattern)
{
    const std::string bytes = GeneratedList(1500, 7);
    const std::string file = Write("Gen.lst", bytes);
    const std::vector<std::string> entries = sonorith::ParseListEntries(bytes);
    list.Items().SetDisplayHiddenWords(true);
    // Hidden words are shown so that ListPatterns also takes the patterns of hidden entries.
    list.ListWords(file, "", true, false);
    std::vector<std::string> formats = list.ListPatterns();
    ASSERT_GT(formats.size(), 30u);
    // Plain patterns without groups, a "?" wildcard and the capital "[A]" group are checked as
    // well.
    for (const char* plain : { "*.wav", "", "b*.wav", "*t.wav", "*a*.wav", "ea.wav", "*?at.wav", "*[A]*.wav" })
        formats.push_back(plain);
    for (const auto& [minimum, maximum] : std::vector<std::pair<int, int>> { { 0, 0 }, { 3, 6 } }) {
        list.SetWordMaxMinLength(maximum, minimum);
        for (const std::string& format : formats) {
            int expected = 0;
            // The expected count goes over every raw entry, hidden ones included, with the same
            // length and format rules that the free functions apply.
            for (const std::string& entry : entries) {
                if (sonorith::AdmitsLength(minimum, maximum, sonorith::EntryLength(entry))
                    && sonorith::MatchFormat(entry, format))
                    ++expected;
            }
            EXPECT_EQ(list.CountWords(file, format), expected) << format << " " << minimum << ".." << maximum;
        }
    }
    // A file the list saves is counted afresh at once; a file changed by
    // anyone else within a second.
    Write("Gen.lst", "c[a]t.wav\n");
    list.ListWords(file, "", true, false);
    list.Items().AddWord("h[a]t.wav", "", true, false);
    // Saving through the list makes the next count read the new contents at once.
    ASSERT_TRUE(list.SaveData(file));
    EXPECT_EQ(list.CountWords(file, "*[a]*.wav"), 2);
    Write("Gen.lst", "c[u]t.wav\n");
    // The pause is longer than the second within which a change by another writer must show, so
    // the count must already be 0.
    QThread::msleep(1100);
    EXPECT_EQ(list.CountWords(file, "*[a]*.wav"), 0);
}

TEST_F(WordListTest, PatternsAreCollectedSortedAndWrittenToTheProgramFolder)
{
    const std::string file = Write("Words.lst", "s(ai)d.wav\nch[ai]r.wav\nk{n}ow.wav\nc[a]t{e}.wav\n[a]pple.wav\n"
                                                "|h[ea]d.wav\nb$e%d.wav\n");
    // Listing the file also collects its patterns.
    list.ListWords(file, "*[ai]*.wav", false, false);
    // Rows first, then the other words; a hidden other word only while hidden
    // words are shown.
    const std::vector<std::string> expected = { "*[a]*.wav", "*[a]*{e}*.wav", "*[ai]*.wav", "*(ai)*.wav",
        "*{n}*.wav" };
    // No pattern comes from "b$e%d.wav", and "c[a]t{e}" gives the two-group pattern
    // "*[a]*{e}*.wav".
    EXPECT_EQ(list.ListPatterns(), expected);
    // The patterns are also written to temp_file.doc in the program folder, one per line with CR
    // LF.
    EXPECT_EQ(folder.read("temp_file.doc"), "*[a]*.wav\r\n*[a]*{e}*.wav\r\n*[ai]*.wav\r\n*(ai)*.wav\r\n*{n}*.wav\r\n");
    list.Items().SetDisplayHiddenWords(true);
    EXPECT_EQ(list.ListPatterns().size(), expected.size() + 1);
    // The learner's word list limits the other words.
    list.Items().SetWords({ "know" });
    // The rows still give "*[ai]*.wav"; of the other words only "know" is left.
    EXPECT_EQ(list.ListPatterns(), (std::vector<std::string> { "*[ai]*.wav", "*{n}*.wav" }));
}

TEST_F(WordListTest, SteppingThroughTheGroups)
{
    const std::string file = Write("Words.lst", "c[a]t.wav\nch[ai]r.wav\nk{n}ow.wav\n");
    list.ListWords(file, "", false, false);
    // The default patterns are taken from the listed file, one for each group found, in the same
    // order as ListPatterns.
    list.SetDefaultPatterns();
    ASSERT_EQ(list.GetDefaultPatterns(), (std::vector<std::string> { "*[a]*.wav", "*[ai]*.wav", "*{n}*.wav" }));
    EXPECT_FALSE(list.IsEmpty());
    // With no current format, the next pattern is the first one.
    EXPECT_EQ(list.NxtGroupPattern(), "*[a]*.wav");

    // NxtGroup lists the next pattern and returns the text of the row it selects.
    EXPECT_EQ(list.NxtGroup(), "^cat_c[a]t.wav-");
    EXPECT_EQ(list.GetCurrentFormat(), "*[a]*.wav");
    // From a group the next one is listed (the patterns come from the rows
    // and the other words, so every pattern of the file stays reachable).
    EXPECT_EQ(list.NxtGroupPattern(), "*[ai]*.wav");
    list.NxtGroup();
    EXPECT_EQ(list.GetCurrentFormat(), "*[ai]*.wav");
    // LastGroup jumps to the last pattern and returns its selected row.
    EXPECT_EQ(list.LastGroup(), "^know_k{n}ow.wav-");
    // On the last pattern there is no next group: the list stays.
    EXPECT_EQ(list.NxtGroup(), "");
    EXPECT_EQ(list.GetCurrentFormat(), "*{n}*.wav");
    EXPECT_EQ(list.Items().Count(), 1u);
    EXPECT_EQ(list.PreGroupPattern(), "*{n}*.wav");
    list.PreGroup();
    EXPECT_EQ(list.GetCurrentFormat(), "*[ai]*.wav");
    list.PreGroup();
    EXPECT_EQ(list.GetCurrentFormat(), "*[a]*.wav");
    // Before the first pattern: every word.
    list.PreGroup();
    EXPECT_EQ(list.GetCurrentFormat(), "");
    EXPECT_EQ(list.Items().Count(), 3u);
}

TEST_F(WordListTest, FindingRows)
{
    const std::string file = Write("Words.lst", "ch[ai]r.wav\nc[a]t.wav\n|c[u]t.wav\n");
    list.Items().SetDisplayHiddenWords(true);
    list.ListWords(file, "", true, false);
    // FindWord ignores case and gives the row index, and a hidden row is searched while hidden
    // words are shown; -1 means no row.
    EXPECT_EQ(list.FindWord("CHAIR"), 0);
    EXPECT_EQ(list.FindWord("cut"), 2);
    EXPECT_EQ(list.FindWord("dog"), -1);
    // FindSimilarWord takes "*" as a wildcard and ignores case.
    EXPECT_EQ(list.FindSimilarWord("C*T"), 1);
    EXPECT_EQ(list.FindSimilarWord("ch*"), -1);
}

class SoundFolderTest : public WordListTest {
protected:
    void Touch(const std::string& relative, int daysAgo)
    {
        // The file holds only a stub of bytes; the listing goes by name and modification time,
        // which is set daysAgo days back.
        folder.write(relative, "RIFF");
        QFile f(QString::fromStdString(folder.file(relative)));
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addDays(-daysAgo), QFileDevice::FileModificationTime));
    }

    // The file names of the rows, sorted, since the folders give no fixed order.
    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (const auto& row : list.Items().Rows())
            names.push_back(row.word);
        return Sorted(names);
    }
};

TEST_F(SoundFolderTest, LetterListing)
{
    for (const char* name : { "apple.wav", "Cat.wav", "bed.wav", "bed+a.wav", "ab+c.wav", "DetectX1.WAV",
             "detectx2.wav", "banana.wav", "a.txt" })
        Touch(std::string("User/") + name, 0);
    Touch("Own/adder.wav", 0);
    // The missing folder is passed over. The last folder, the program's own, is not searched, so
    // "adder.wav" never shows.
    list.SetSoundsDirectories({ folder.file("User"), folder.file("Missing"), folder.file("Own") });
    list.ListWordsByAlphabet("A", false);
    // A letter matches either case but only before "+": "ab+c.wav" is listed, "bed+a.wav" is not,
    // and "a.txt" is no recording.
    EXPECT_EQ(Names(), (std::vector<std::string> { "Cat.wav", "ab+c.wav", "apple.wav", "banana.wav" }));
    EXPECT_EQ(list.GetSearchPattern(), "*A*.wav");
    // Marker files are never words, whatever their case.
    list.ListWordsByAlphabet("D", false);
    EXPECT_EQ(Names(), (std::vector<std::string> { "bed+a.wav", "bed.wav" }));
    // With length 4..5, "apple" (5) is the only "A" word left; "Cat" is 3, "ab+c" is 2 and
    // "banana" is 6.
    list.SetWordMaxMinLength(5, 4);
    list.ListWordsByAlphabet("A", false);
    EXPECT_EQ(Names(), (std::vector<std::string> { "apple.wav" }));
    // No letter words: an empty list.
    list.ListWordsByAlphabet("Q", false);
    EXPECT_EQ(list.Items().Count(), 0u);
    // One folder only (the program's own): nothing is searched.
    list.SetSoundsDirectories({ folder.file("User") });
    list.SetWordMaxMinLength(0, 0);
    list.ListWordsByAlphabet("A", false);
    EXPECT_EQ(list.Items().Count(), 0u);
}

TEST_F(SoundFolderTest, DirectoryListingByType)
{
    // The four user recordings are 0, 3, 5 and 60 days old, and the marker file and the program
    // folder's file never appear.
    Touch("User/today.wav", 0);
    Touch("User/three.wav", 3);
    Touch("User/five.wav", 5);
    Touch("User/sixty.wav", 60);
    Touch("User/DETECTX1.wav", 0);
    Touch("Own/own.wav", 0);
    list.SetSoundsDirectories({ folder.file("User"), folder.file("Own") });
    list.Items().SetWords({ "nothing" }); // the learner's list does not apply here
    struct Case {
        int type;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        { 0, { "five.wav", "sixty.wav", "three.wav", "today.wav" } },
        { 1, { "five.wav", "three.wav" } },
        { 2, { "five.wav", "sixty.wav", "today.wav" } },
        { 3, {} },
    };
    // The date range runs from six days ago to two days ago.
    list.SetDates(QDateTime::currentDateTime().addDays(-6), QDateTime::currentDateTime().addDays(-2));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        list.SetListByType(c.type);
        list.ListDirectoryWords("*.wav", false);
        EXPECT_EQ(Names(), c.names);
    }
    // A directory listing leaves the file check off, and its search pattern is the one passed in.
    EXPECT_FALSE(list.IsFileCheckEnabled());
    EXPECT_EQ(list.GetSearchPattern(), "*.wav");
}

} // namespace
