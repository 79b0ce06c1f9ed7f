/*
 * Tests the address history file. Save writes a list of addresses, Load reads it back and drops
 * any line that is not an http, https or sonorith address, and Add keeps a newest-first list of at
 * most kMaxEntries. Load's optional flag says whether the file was read to its end, so a caller
 * knows whether saving over it could lose entries. Each test that touches files works in its own
 * TempProgramFolder.
 */
#include "core/web/AddressHistory.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>
#include <vector>

using sonorith::AddressHistory;
using Entries = std::vector<std::string>;

TEST(AddressHistoryTest, SavedHistoryReadsBackInOrder)
{
    sonorith::test::TempProgramFolder folder;
    // A query string, a sonorith site address and a plain http address must come back unchanged
    // and in the saved order.
    const Entries entries
        = { "https://example.org/a?b=1&c=2", "sonorith://site/Links/bookmarks.php", "http://example.com/" };
    std::string error;
    ASSERT_TRUE(AddressHistory::Save(folder.file("url_history.txt"), entries, &error)) << error;
    EXPECT_EQ(AddressHistory::Load(folder.file("url_history.txt")), entries);
}

// Whatever the file holds, Load tells whether it read the file to its end:
// an empty history saved over a file that was not read whole would lose it.
TEST(AddressHistoryTest, AGarbledFileGivesAnEmptyHistoryAndTellsWhetherItWasReadWhole)
{
    sonorith::test::TempProgramFolder folder;
    struct Case {
        const char* name;
        std::string bytes; // empty: as made below
        bool whole;
    };
    // More 'x' bytes than kMaxEntries lines of kMaxAddress plus two bytes each would hold, so the
    // one real address after them lies beyond what Load will read, and whole must be false.
    const std::string past = std::string(AddressHistory::kMaxEntries * (AddressHistory::kMaxAddress + 2), 'x');
    // The NUL case gives its length, 20 (17 characters of address plus three bytes), so the string
    // keeps the bytes after the NUL; such a file holds no usable address yet is read whole.
    const Case cases[] = {
        { "binary with NUL bytes", std::string("http://a.example/\0\x01\x02", 20), true },
        { "empty", "", true },
        { "no address as far as the history reaches", past + "\nhttp://a.example/\n", false },
    };
    bool whole = false;
    // A missing file gives an empty history with whole true, because a save cannot overwrite
    // anything.
    EXPECT_TRUE(AddressHistory::Load(folder.file("missing.txt"), &whole).empty());
    EXPECT_TRUE(whole) << "no file: nothing to lose";
    for (const Case& c : cases) {
        // Each case overwrites the same h.txt, so the flag reflects only the current bytes.
        folder.write("h.txt", c.bytes);
        EXPECT_TRUE(AddressHistory::Load(folder.file("h.txt"), &whole).empty()) << c.name;
        EXPECT_EQ(whole, c.whole) << c.name;
    }
    // Writing a file inside fifo makes that folder exist before mkfifo, which creates no parent
    // folders.
    folder.write("fifo/keep", "");
    // A named pipe is not a regular file: Load must give an empty history and must not report it
    // as read whole.
    ASSERT_EQ(::mkfifo(folder.file("fifo/h.txt").c_str(), 0600), 0);
    EXPECT_TRUE(AddressHistory::Load(folder.file("fifo/h.txt"), &whole).empty());
    EXPECT_FALSE(whole) << "a file that cannot be read";
}

// One line that is not UTF-8 (an address typed on an older system) is read
// as Latin-1; the other lines are read as ever.
TEST(AddressHistoryTest, ALineThatIsNotUtf8IsReadAsLatin1AndTheOthersStay)
{
    sonorith::test::TempProgramFolder folder;
    Entries written;
    Entries read;
    // Eleven lines, the sixth (i == 5) ending in the lone byte E9, which is not valid UTF-8; Load
    // should turn it into the UTF-8 pair C3 A9 and leave the other ten as written.
    for (int i = 0; i < 11; ++i) {
        const std::string address = "https://example.org/lesson" + std::to_string(i);
        written.push_back(i == 5 ? address + "/caf\xE9" : address);
        read.push_back(i == 5 ? address + "/caf\xC3\xA9" : address);
    }
    std::string bytes;
    for (const std::string& line : written)
        bytes += line + "\n";
    folder.write("h.txt", bytes);
    bool whole = false;
    EXPECT_EQ(AddressHistory::Load(folder.file("h.txt"), &whole), read);
    // A line in another encoding still counts as read, so whole stays true.
    EXPECT_TRUE(whole);
}

TEST(AddressHistoryTest, OnlyWebAndSiteAddressesAreReadBack)
{
    sonorith::test::TempProgramFolder folder;
    folder.write("h.txt",
        "http://a.example/\r\n"
        "file:///etc/passwd\n"
        "javascript:alert(1)\n"
        "data:text/html,<b>x</b>\n"
        "\n"
        "just words\n"
        "http://a.example/\n"
            + std::string("https://b.example/") + std::string(3000, 'x')
            + "\n"
              "HTTPS://c.example/x\n");
    // Only the first http line and the upper-case HTTPS one survive: other schemes, the blank
    // line, plain words, the repeated address and the address of more than 3000 characters are all
    // dropped.
    EXPECT_EQ(
        AddressHistory::Load(folder.file("h.txt")), (Entries { "http://a.example/", "HTTPS://c.example/x" }));
}

TEST(AddressHistoryTest, AddPutsTheNewestFirstOnceAndKeepsTheLimit)
{
    Entries entries = { "http://a.example/", "http://b.example/" };
    // Adding an address already present moves it to the front instead of storing it twice.
    AddressHistory::Add(entries, "http://b.example/");
    EXPECT_EQ(entries, (Entries { "http://b.example/", "http://a.example/" }));
    // A file address is refused by Add, so the size stays 2.
    AddressHistory::Add(entries, "file:///tmp/x.html");
    EXPECT_EQ(entries.size(), 2u);
    for (int i = 0; i < 60; ++i)
        AddressHistory::Add(entries, "http://n" + std::to_string(i) + ".example/");
    ASSERT_EQ(entries.size(), AddressHistory::kMaxEntries);
    // After 60 new addresses the list is cut to kMaxEntries, with the last one added in front.
    EXPECT_EQ(entries.front(), "http://n59.example/");
}

TEST(AddressHistoryTest, AFailedSaveSaysSo)
{
    sonorith::test::TempProgramFolder folder;
    // A folder stands where the file would go.
    folder.write("blocked/url_history.txt/inner", "x");
    std::string error;
    EXPECT_FALSE(
        AddressHistory::Save(folder.file("blocked/url_history.txt"), { "http://new.example/" }, &error));
    EXPECT_FALSE(error.empty());
}
