/*
 * Tests how an address path is looked up in the local site folder. FindLocalSiteFile decodes
 * percent escapes and matches names without case. It refuses any path that climbs out of the
 * folder, with literal or encoded dots and slashes, and the bare "/". LocalSiteMimeType picks a
 * type from the extension alone.
 */
#include "core/platform/LocalSite.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

using sonorith::LocalSiteLookup;

TEST(LocalSiteTest, AddressPathsFindFilesOfTheSiteOnly)
{
    sonorith::test::TempProgramFolder folder;
    folder.write("site/Links/start.php", "<p>start</p>");
    folder.write("site/Links/snr/index.php", "<p>word</p>");
    folder.write("site/Files/a b.wav", "RIFF");
    folder.write("secret.txt", "secret");
    // secret.txt lies beside the site folder, outside it, so a refused lookup is tested against a
    // file that really exists.
    const std::string site = folder.file("site");
    struct Case {
        const char* path;
        LocalSiteLookup lookup;
        const char* mime;
    };
    const Case cases[] = {
        {"/Links/start.php", LocalSiteLookup::Found, "text/html"},
        {"/LINKS/Start.PHP", LocalSiteLookup::Found, "text/html"},
        {"/Links/snr/index.php", LocalSiteLookup::Found, "text/html"},
        {"/Files/a%20b.wav", LocalSiteLookup::Found, "audio/wav"},
        {"/Links/missing.php", LocalSiteLookup::NotFound, ""},
        {"/Links/../../secret.txt", LocalSiteLookup::Refused, ""},
        {"/Links/..%2F..%2Fsecret.txt", LocalSiteLookup::Refused, ""},
        {"/%2e%2e/secret.txt", LocalSiteLookup::Refused, ""},
        {"/", LocalSiteLookup::Refused, ""},
    };
    for (const Case& c : cases) {
        std::string path;
        EXPECT_EQ(sonorith::FindLocalSiteFile(site, c.path, path), c.lookup) << c.path;
        // Only the path of a found file is passed to LocalSiteMimeType.
        if (c.lookup == LocalSiteLookup::Found) {
            EXPECT_EQ(sonorith::LocalSiteMimeType(path), c.mime) << c.path;
        }
    }
    // No file is needed here. Extension case is ignored, a dot in a folder name is no extension,
    // and a name with no extension gives application/octet-stream.
    const std::pair<const char*, const char*> types[] = {
        {"/a/site.js", "text/javascript"}, {"/a/x.CSS", "text/css"}, {"/a/p.png", "image/png"},
        {"/a/v.mp4", "video/mp4"}, {"/a.b/noextension", "application/octet-stream"},
    };
    for (const auto& [path, type] : types)
        EXPECT_EQ(sonorith::LocalSiteMimeType(path), type) << path;
}
