#include "core/web/AddressHistory.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using sonorith::AddressHistory;
using Entries = std::vector<std::string>;

TEST(AddressHistoryTest, SavedHistoryReadsBackInOrder)
{
    sonorith::test::TempProgramFolder folder;
    const Entries entries
        = { "https://example.org/a?b=1&c=2", "sonorith://site/Links/bookmarks.php", "http://example.com/" };
    std::string error;
    ASSERT_TRUE(AddressHistory::Save(folder.file("url_history.txt"), entries, &error)) << error;
    EXPECT_EQ(AddressHistory::Load(folder.file("url_history.txt")), entries);
}

TEST(AddressHistoryTest, MissingOrGarbledFilesGiveAnEmptyHistory)
{
    sonorith::test::TempProgramFolder folder;
    struct Case {
        const char* name;
        std::string bytes;
    };
    const Case cases[] = {
        { "binary with NUL bytes", std::string("http://a.example/\0\x01\x02", 20) },
        { "not UTF-8", "http://a.example/\xff\xfe\n" },
        { "empty", "" },
    };
    EXPECT_TRUE(AddressHistory::Load(folder.file("missing.txt")).empty());
    for (const Case& c : cases) {
        folder.write("h.txt", c.bytes);
        EXPECT_TRUE(AddressHistory::Load(folder.file("h.txt")).empty()) << c.name;
    }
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
    EXPECT_EQ(
        AddressHistory::Load(folder.file("h.txt")), (Entries { "http://a.example/", "HTTPS://c.example/x" }));
}

TEST(AddressHistoryTest, AddPutsTheNewestFirstOnceAndKeepsTheLimit)
{
    Entries entries = { "http://a.example/", "http://b.example/" };
    AddressHistory::Add(entries, "http://b.example/");
    EXPECT_EQ(entries, (Entries { "http://b.example/", "http://a.example/" }));
    AddressHistory::Add(entries, "file:///tmp/x.html");
    EXPECT_EQ(entries.size(), 2u);
    for (int i = 0; i < 60; ++i)
        AddressHistory::Add(entries, "http://n" + std::to_string(i) + ".example/");
    ASSERT_EQ(entries.size(), AddressHistory::kMaxEntries);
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
