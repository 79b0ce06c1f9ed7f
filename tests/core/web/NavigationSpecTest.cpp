/*
 * Tests the navigation helpers and the rule for which pages may run commands. NavigationPage and
 * MakeNavigationSpec split a spec into its page and its semicolon fields, or build one.
 * IsFullAddress decides whether a page is already an address. ResolveNavigation turns a spec and a
 * NavigationContext into a NavigationTarget. The table cases start from Context(), let a lambda
 * change fields, then compare both the navigate flag and the address. The trust test makes a real
 * program folder and checks IsTrustedCommandPage against page and root pairs.
 */
#include "core/web/CommandTrust.h"
#include "core/web/NavigationSpec.h"

#include "support/TestSupport.h"

#include <QDir>
#include <functional>
#include <QUrl>

#include <gtest/gtest.h>

using sonorith::NavigationContext;
using sonorith::NavigationTarget;
using sonorith::ResolveNavigation;

namespace {

// Serves both as the site root of the context and as the trust root in most cases, so expected
// addresses are written as kRoot plus "/Links/" and the page.
const std::string kRoot = "sonorith://site";

// The baseline every case starts from; "cat" is what the %word% placeholder turns into, as in
// "word.php?word=cat". All other fields keep NavigationContext's own defaults unless a case's
// lambda sets them.
NavigationContext Context()
{
    NavigationContext c;
    c.siteRoot = kRoot;
    c.programFolder = "/opt/prog";
    c.currentWord = "cat";
    return c;
}

// Turns a local path into a fully encoded file: URL (a blank becomes %20), so expected pages match
// the form in which a browser reports a local page.
std::string Local(const std::string& path)
{
    return QUrl::fromLocalFile(QString::fromStdString(path)).toString(QUrl::FullyEncoded).toStdString();
}

} // namespace

// A spec without a semicolon is all page, and an empty page stays empty; MakeNavigationSpec
// appends the default fields, and NavigationPage gets the page back from them unchanged.
TEST(NavigationSpecTest, PageIsTheTextBeforeTheFirstSemicolon)
{
    EXPECT_EQ(sonorith::NavigationPage("start.php;0;false;false;false;"), "start.php");
    EXPECT_EQ(sonorith::NavigationPage("DailyLesson.php?day=3"), "DailyLesson.php?day=3");
    EXPECT_EQ(sonorith::NavigationPage(";0;true;true;true;"), "");
    EXPECT_EQ(sonorith::NavigationPage(""), "");
    EXPECT_EQ(sonorith::MakeNavigationSpec("start.php"), "start.php;0;false;false;false;");
    EXPECT_EQ(sonorith::NavigationPage(sonorith::MakeNavigationSpec("a.php?x=1")), "a.php?x=1");
}

TEST(NavigationSpecTest, FullAddressesBeginWithTheRootOrHttp)
{
    EXPECT_TRUE(sonorith::IsFullAddress("http://example.org/a", kRoot));
    EXPECT_TRUE(sonorith::IsFullAddress("https://example.org/a", kRoot));
    EXPECT_TRUE(sonorith::IsFullAddress("sonorith://site/Links/a.php", kRoot));
    EXPECT_FALSE(sonorith::IsFullAddress("start.php", kRoot));
    EXPECT_FALSE(sonorith::IsFullAddress("HTTP://example.org", kRoot));
    EXPECT_FALSE(sonorith::IsFullAddress("javascript:alert(1)", kRoot));
    EXPECT_FALSE(sonorith::IsFullAddress("file:///etc/passwd", kRoot));
}

TEST(NavigationSpecTest, SpecsLeadToTheirAddresses)
{
    // An expected value of {} value-initialises the target to navigate false with an empty
    // address, which is how "do not navigate" is written below.
    struct Case {
        const char* name;
        std::string spec;
        std::function<void(NavigationContext&)> set;
        NavigationTarget expected;
    };
    // The lambda for cases that need the baseline context unchanged.
    auto none = [](NavigationContext&) {};
    const Case cases[] = {
        {"page under the site's Links", "start.php;0;false;false;false;", none, {true, kRoot + "/Links/start.php"}},
        {"bare page with a query", "DailyLesson.php?day=3", none, {true, kRoot + "/Links/DailyLesson.php?day=3"}},
        {"page already shown is not reloaded", "start.php;0;false;false;false;",
            [](NavigationContext& c) { c.locationUrl = kRoot + "/Links/start.php"; }, {}},
        {"a longer word's page is another page", "Phonetics.php?word=cat",
            [](NavigationContext& c) { c.locationUrl = kRoot + "/Links/Phonetics.php?word=cats"; },
            {true, kRoot + "/Links/Phonetics.php?word=cat"}},
        {"a page whose name ends the same is another page", "start.php",
            [](NavigationContext& c) { c.locationUrl = kRoot + "/Links/mystart.php"; }, {true, kRoot + "/Links/start.php"}},
        {"empty page", ";0;false;false;false;", none, {}},
        {"full address with its fields, whatever is shown", "http://example.org/x.php;0;false;true;false;",
            [](NavigationContext& c) { c.locationUrl = "http://example.org/x.php"; }, {true, "http://example.org/x.php"}},
        {"https address", "https://example.org/x", none, {true, "https://example.org/x"}},
        {"address under the root", kRoot + "/Links/a.php;0;", none, {true, kRoot + "/Links/a.php"}},
        {"word page", "word.php?word=%word%;0;false;false;false;", none, {true, kRoot + "/Links/word.php?word=cat"}},
        {"word page without the internet", "word.php?word=%word%",
            [](NavigationContext& c) { c.internetAvailable = false; }, {true, kRoot + "/Links/word.php?word=cat"}},
        {"same word page is not reloaded", "word.php?word=%word%",
            [](NavigationContext& c) { c.locationUrl = kRoot + "/Links/word.php?word=cat"; }, {}},
        {"a longer word's word page is reloaded", "word.php?word=%word%",
            [](NavigationContext& c) { c.locationUrl = kRoot + "/Links/word.php?word=cats"; },
            {true, kRoot + "/Links/word.php?word=cat"}},
        {"same document is not reloaded", "word.php?word=%word%",
            [](NavigationContext& c) { c.documentUrl = kRoot + "/Links/word.php?word=cat"; }, {}},
        {"sentences page shows the word's sentences", "word.php?word=%word%",
            [](NavigationContext& c) { c.sentencesPageActive = true; }, {true, kRoot + "/Links/SNR_Sentences.php?word=cat"}},
        {"only the first placeholder", "a.php?w=%word%&v=%word%", none, {true, kRoot + "/Links/a.php?w=cat&v=%word%"}},
        {"the word is encoded", "a.php?w=%word%",
            [](NavigationContext& c) { c.currentWord = "ice cream&x=1#y"; },
            {true, kRoot + "/Links/a.php?w=ice%20cream%26x%3D1%23y"}},
        // The local copy is served from the program folder's "Links" folder.
        {"local copy without the internet", "start.php;0;",
            [](NavigationContext& c) { c.internetAvailable = false; }, {true, "sonorith://links/start.php"}},
        {"local word page", "wordpage.php",
            [](NavigationContext& c) { c.internetAvailable = false; }, {true, "sonorith://links/cat.php"}},
        {"local word page for a word with a blank", "wordpage.php",
            [](NavigationContext& c) {
                c.internetAvailable = false;
                c.currentWord = "ice cream";
            },
            {true, "sonorith://links/ice%20cream.php"}},
        {"local page in a folder of Links", "snr/a b.php",
            [](NavigationContext& c) { c.internetAvailable = false; }, {true, "sonorith://links/snr/a%20b.php"}},
        {"local page with a query", "bookmarks.php?name=ann",
            [](NavigationContext& c) { c.internetAvailable = false; },
            {true, "sonorith://links/bookmarks.php%3Fname%3Dann"}},
        {"local word page for an unsafe word", "wordpage.php",
            [](NavigationContext& c) {
                c.internetAvailable = false;
                // Used as "<word>.php", this word would climb out of Links, so the expected target
                // is {}.
                c.currentWord = "../../etc/x";
            },
            {}},
        {"local page leaving Links", "../../etc/passwd",
            [](NavigationContext& c) { c.internetAvailable = false; }, {}},
        {"local page leaving Links and coming back", "../Links/start.php",
            [](NavigationContext& c) { c.internetAvailable = false; }, {}},
        {"local page through a backslash", "..\\..\\etc\\passwd",
            [](NavigationContext& c) { c.internetAvailable = false; }, {}},
    };
    // Each case gets a fresh context, so one case's changes never carry over into the next.
    for (const Case& c : cases) {
        NavigationContext context = Context();
        c.set(context);
        const NavigationTarget got = ResolveNavigation(c.spec, context);
        // The case name is streamed so that a failing row shows which case it came from.
        EXPECT_EQ(got.navigate, c.expected.navigate) << c.name;
        EXPECT_EQ(got.address, c.expected.address) << c.name;
    }
}

// The expected results show that scheme, host, port and path prefix must all match the root. Port
// 80 counts as the default port for http, while 8080 and https do not. A root of "/sub" does not
// cover "/subway".
TEST(CommandTrustTest, OnlyTheProgramsOwnPagesMayRunCommands)
{
    sonorith::test::TempProgramFolder folder;
    // A real page under Links, so that the local-file cases have an actual folder to compare
    // against.
    folder.write("Links/snr_commands.php", "x");
    const std::string program = folder.path();
    // The local file: address of that page, expected to be trusted for the kRoot root.
    const std::string links = Local(program + "/Links/snr_commands.php");
    // Page addresses of 40 KB get their answer like any other.
    std::string deep;
    // deep goes 20000 segments down, "/a" each time (40000 bytes); up climbs 20000 segments back
    // up with "/.." (60000 bytes).
    std::string up;
    // Combined as deep + up, the path lands back in Links, and one more "/.." reaches the program
    // folder, so ".../Sounds/a.html" is expected to be untrusted.
    for (int i = 0; i < 20000; ++i) {
        deep += "/a";
        up += "/..";
    }
    struct Case {
        std::string page;
        std::string root;
        bool trusted;
    };
    // Encoded slashes, backslashes or dot segments (%2F, %5C, %2e%2e), user info before the host,
    // and a longer host name all count as leaving the trusted place.
    const Case cases[] = {
        // A page with no address (a pop-up before its first load) is no page
        // of the program's: its links run nothing.
        {"", kRoot, false},
        {"sonorith://site/Links/snr_commands.php", kRoot, true},
        {"sonorith://site/", kRoot, true},
        {"SONORITH://SITE/Links/a.php", kRoot, true},
        {links, kRoot, true},
        {"http://www.example.org/Links/a.php", "http://www.example.org", true},
        {"http://www.example.org:80/Links/a.php", "http://www.example.org", true},
        {"http://www.example.org:8080/Links/a.php", "http://www.example.org", false},
        {"http://www.example.org/sub/a.php", "http://www.example.org/sub", true},
        {"http://www.example.org/subway/a.php", "http://www.example.org/sub", false},
        {"https://www.example.org/Links/a.php", "http://www.example.org", false},
        {"http://www.example.org.evil.test/Links/a.php", "http://www.example.org", false},
        {"http://www.example.org@evil.test/Links/a.php", "http://www.example.org", false},
        {"http://evil.test/?u=http://www.example.org/", "http://www.example.org", false},
        {"http://evil.test/Links/a.php", kRoot, false},
        {"sonorith://other/Links/a.php", kRoot, false},
        // The same pages as the program serves them: only what it serves
        // from "Links", whatever the site root.
        {"sonorith://links/snr_commands.php", kRoot, true},
        {"sonorith://links/snr/a.php", "http://www.example.org", true},
        {"sonorith://links/cmd.php?snr_cmd/about_page/", kRoot, true},
        {"sonorith://links/../site/x.php", kRoot, false},
        {"sonorith://links/%2e%2e/x.php", kRoot, false},
        {"sonorith://links/a%2F..%2F..%2Fx.php", kRoot, false},
        {"sonorith://links/a%5C..%5Cx.php", kRoot, false},
        {"sonorith://links:8080/a.php", kRoot, false},
        {"sonorith://evil@links/a.php", kRoot, false},
        {"sonorith://links.evil/a.php", kRoot, false},
        {"http://links/a.php", kRoot, false},
        {"file://links/a.php", kRoot, false},
        {Local(program + "/Sounds/a.html"), kRoot, false},
        {Local(program + "/Links/../Sounds/a.html"), kRoot, false},
        {Local(program + "/Links" + deep + "/a.php"), kRoot, true},
        {Local(program + "/Links" + deep + up + "/../Sounds/a.html"), kRoot, false},
        {"file:///etc/passwd", kRoot, false},
        {"javascript:alert(1)", kRoot, false},
        {"data:text/html,<a href='cmd.php?snr_cmd/about_page'>", kRoot, false},
        {"about:blank", kRoot, false},
        // Look-alikes that a browser loads from another place: the path is
        // read segment by segment, as the browser reads it.
        {"file://" + program + "%5C/Links/evil.html", kRoot, false},
        {Local(program + "/Links") + "%2F..%2FSounds/a.html", kRoot, false},
        {Local(program + "/Links") + "/%2e%2e/Sounds/a.html", kRoot, false},
        {"http://www.example.org/sonorith%2Fx.php", "http://www.example.org/sonorith", false},
        {"http://www.example.org/sonorith%5Cx.php", "http://www.example.org/sonorith", false},
        {"http://www.example.org/sonorith/x.php", "http://www.example.org/sonorith", true},
        {"http://www.example.org/sonorith/%2e%2e/x.php", "http://www.example.org/sonorith", false},
        {"sonorith://site/Links%2F..%2F..%2Fx.php", kRoot, false},
        {"http://site.evil.example/Links/a.php", "http://site", false},
        {"http://evil.example/site/Links/a.php", "http://site", false},
    };
    // The program folder is passed as well, because it decides which local file: pages count as
    // the program's own.
    for (const Case& c : cases)
        EXPECT_EQ(sonorith::IsTrustedCommandPage(c.page, c.root, program), c.trusted) << c.page << " root " << c.root;
}
