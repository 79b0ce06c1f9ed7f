/*
 * Tests three browser helpers: AdFilter, which decides whether a navigation is cancelled while
 * Block Ads is on; MediaCheckAddress and MediaLinkKind, which prepare a link and judge whether it
 * is audio or video; and FirstSelectedWord. The AdFilter tests drive one filter through a script
 * of Steps. Apply turns each Step into the matching call and checks Cancel's answer for each
 * Navigate. Every call changes the filter's state, so the order of the steps is part of each
 * expectation.
 */
#include "core/web/AdFilter.h"
#include "core/web/MediaLink.h"
#include "core/web/SelectedWord.h"

#include <gtest/gtest.h>

#include <string>

using sonorith::AdFilter;
using sonorith::MediaKind;

namespace {

enum class Event { Click, Button, Navigate, DownloadBegin, Complete };

// One scripted event: url is read only by Navigate and DownloadBegin, blockAds and cancelled only
// by Navigate, and why is the message printed when the check fails.
struct Step {
    Event event;
    std::string url;  // the address navigated to, or the document of a download
    bool blockAds;
    bool cancelled;   // for Navigate
    const char* why;
};

void Apply(AdFilter& filter, const Step& step)
{
    switch (step.event) {
    case Event::Click:
        filter.UserClick();
        break;
    case Event::Button:
        filter.UserButton();
        break;
    case Event::DownloadBegin:
        filter.DownloadBegin(step.url);
        break;
    case Event::Complete:
        filter.DocumentComplete();
        break;
    case Event::Navigate:
        // Cancel receives the address and the Block Ads setting; a result other than
        // step.cancelled fails the test, naming the reason and the address.
        EXPECT_EQ(filter.Cancel(step.url, step.blockAds), step.cancelled) << step.why << ": " << step.url;
        break;
    }
}

} // namespace

TEST(AdFilterTest, LetsThroughWhatTheLearnerStartedAndOneFollowToTheSameHost)
{
    // Traced: the first navigation passes and allows one follow to the same host, after which both
    // the same host and any other host are cancelled. A click or the Go button lets one new
    // address through plus one follow. Hosts are compared whole and without case, and http and
    // https count as the same host. With Block Ads off nothing is cancelled.
    const Step steps[] = {
        {Event::Navigate, "http://start.example/", true, false, "the first navigation is allowed"},
        {Event::Navigate, "http://start.example/frame.html", true, false, "one follow to the same host"},
        {Event::Navigate, "http://start.example/again.html", true, true, "a second follow is not"},
        {Event::Navigate, "http://ads.example/banner", true, true, "nor another host"},
        {Event::Click, "", true, false, ""},
        {Event::Navigate, "https://news.example/a", true, false, "a click lets any host through"},
        {Event::Navigate, "http://news.example/b", true, false, "https and http hosts are one"},
        {Event::Navigate, "http://news.example/c", true, true, "and only once"},
        {Event::Button, "", true, false, ""},
        {Event::Navigate, "http://go.example/", true, false, "Go lets the typed address through"},
        {Event::Navigate, "http://go.example.evil.test/", true, true, "a host that begins with the host is another"},
        {Event::Navigate, "http://evil.test/go.example/", true, true, "a path that holds the host is another"},
        {Event::Navigate, "http://evil.test/", false, false, "Block Ads up: nothing is cancelled"},
        {Event::Click, "", true, false, ""},
        {Event::Navigate, "HTTP://Mixed.Example/", true, false, "hosts compare without case"},
        {Event::Navigate, "http://mixed.example/x", true, false, ""},
        {Event::DownloadBegin, "http://cdn.example/page", true, false, ""},
        {Event::Click, "", true, false, ""},
        {Event::Complete, "", true, false, ""},
        {Event::Navigate, "about:blank", true, false, "the click let it through"},
        {Event::Navigate, "data:text/html,x", true, true, "no host follows an empty host"},
    };
    // A single filter serves the whole script, so each answer depends on every step before it.
    AdFilter filter;
    for (const Step& step : steps)
        Apply(filter, step);
}

TEST(AdFilterTest, DownloadOfAPageLetsItsHostFollow)
{
    AdFilter filter;
    // The public fields are set directly: no navigation is allowed, but a follow to the allowed
    // host is, and DownloadBegin makes cdn.example that host.
    filter.m_allow_navigation = false;
    filter.m_follow_allowed_host = true;
    filter.DownloadBegin("http://cdn.example/page.html");
    EXPECT_FALSE(filter.Cancel("http://cdn.example/next.html", true));
    // The follow flag is set again so the next Cancel shows what DocumentComplete alone does:
    // afterwards the same host is cancelled.
    filter.m_follow_allowed_host = true;
    filter.DocumentComplete();
    EXPECT_TRUE(filter.Cancel("http://cdn.example/next.html", true));
    // FixUpUrl keeps only the host, lower-cased, without port or path, and gives an empty string
    // for text that is no address.
    EXPECT_EQ(sonorith::FixUpUrl("http://www.Example.org:8080/a/b"), "www.example.org");
    EXPECT_EQ(sonorith::FixUpUrl("not an address"), "");
}

TEST(MediaLinkTest, AddressesArePreparedAndJudgedByTheirPathOrQueryExtension)
{
    struct Case {
        std::string url;
        std::string checked;
        MediaKind kind;
    };
    // MediaCheckAddress pulls the address out of a javascript call, even one without a closing
    // quote, and encodes blanks as %20. MediaLinkKind judges by the extension ending the path, or
    // ending a query value, without case; wm and wmv count as audio. A query value that is itself
    // an address, a host holding an extension, an extension before a further path segment, and one
    // inside a fragment all give None.
    const Case cases[] = {
        {"http://x/y.mp3", "http://x/y.mp3", MediaKind::Audio},
        {"http://x/Y.MP3", "http://x/Y.MP3", MediaKind::Audio},
        {"javascript:openWin('http://x/y.mp3')", "http://x/y.mp3", MediaKind::Audio},
        {"javascript:play('http://x/a b.wav", "http://x/a%20b.wav", MediaKind::Audio},
        {"http://x/my song.mid", "http://x/my%20song.mid", MediaKind::Audio},
        {"http://x/talk.wmv", "http://x/talk.wmv", MediaKind::Audio},
        {"http://x/talk.wm", "http://x/talk.wm", MediaKind::Audio},
        {"http://x/clip.mpeg?start=3", "http://x/clip.mpeg?start=3", MediaKind::Video},
        {"sonorith://site/Files/mouth.mp4", "sonorith://site/Files/mouth.mp4", MediaKind::Video},
        {"http://x/play.php?file=talk.mp3", "http://x/play.php?file=talk.mp3", MediaKind::Audio},
        {"http://x/watch.php?id=4&v=clips/a.MP4", "http://x/watch.php?id=4&v=clips/a.MP4", MediaKind::Video},
        {"http://x/go.php?next=http://x.wav.example/", "http://x/go.php?next=http://x.wav.example/",
            MediaKind::None},
        {"http://x/page.php?title=mp3", "http://x/page.php?title=mp3", MediaKind::None},
        {"http://x/search.php?word=file%3A%2F%2F%2Fm%2Fa.mp4", "http://x/search.php?word=file%3A%2F%2F%2Fm%2Fa.mp4",
            MediaKind::None},
        {"http://x/go.php?next=http://y/a.mp3", "http://x/go.php?next=http://y/a.mp3", MediaKind::None},
        {"http://www.radio.example/", "http://www.radio.example/", MediaKind::None},
        {"http://www.radio.example/live?station=rm", "http://www.radio.example/live?station=rm", MediaKind::None},
        {"http://x.wav.example/", "http://x.wav.example/", MediaKind::None},
        {"http://x/a.wav/index.html", "http://x/a.wav/index.html", MediaKind::None},
        {"http://x/readme#part.mp3", "http://x/readme#part.mp3", MediaKind::None},
        {"http://x/mp3", "http://x/mp3", MediaKind::None},
        {"http://x/arabic.php", "http://x/arabic.php", MediaKind::None},
    };
    for (const Case& c : cases) {
        const std::string checked = sonorith::MediaCheckAddress(c.url);
        EXPECT_EQ(checked, c.checked) << c.url;
        // The kind is judged on the prepared address, not on the raw link.
        EXPECT_EQ(sonorith::MediaLinkKind(checked), c.kind) << c.url;
    }
    // A file the learner chose is a path: "#" and "?" are part of its name.
    const std::pair<const char*, MediaKind> files[] = {
        {"/home/ann/Lesson #3.mp3", MediaKind::Audio},
        {"/home/ann/what?.wav", MediaKind::Audio},
        {"/home/ann/C# course/a.wav", MediaKind::Audio},
        {"/home/ann/talk.wm", MediaKind::Audio},
        {"/home/ann/Part ?2.mpeg", MediaKind::Video},
        {"/home/ann/notes#1.txt", MediaKind::None},
        {"/home/ann/a.wav#notes", MediaKind::None},
    };
    // For a plain path the extension must end the whole name, so "a.wav#notes" is None while
    // "Lesson #3.mp3" is audio.
    for (const auto& [path, kind] : files)
        EXPECT_EQ(sonorith::MediaLinkKind(path), kind) << path;
}

TEST(SelectedWordTest, TheFirstWordOfASelectionLowerCased)
{
    // FirstSelectedWord skips leading blanks and punctuation, stops at the first character that is
    // not a letter (an apostrophe, a hyphen or a line feed), and lower-cases the result. UTF-8
    // letters such as é are kept, and a selection with no letter gives an empty string.
    const std::pair<const char*, const char*> cases[] = {
        {"cat", "cat"},
        {"Hello, world", "hello"},
        {"  \"Quoted\" words", "quoted"},
        {"(brackets) first", "brackets"},
        {"don't", "don"},
        {"self-made", "self"},
        {"line\nbreak", "line"},
        {"Caf\xc3\xa9 au lait", "caf\xc3\xa9"},
        {"...", ""},
        {"", ""},
    };
    for (const auto& [selection, word] : cases)
        EXPECT_EQ(sonorith::FirstSelectedWord(selection), word) << selection;
}
