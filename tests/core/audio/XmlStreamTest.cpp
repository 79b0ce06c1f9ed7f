// The XML writer's command language and the playlist built with it.
#include "core/audio/XmlStream.h"

#include <QXmlStreamReader>

#include <functional>
#include <gtest/gtest.h>
#include <sstream>

using namespace xmlw;

namespace {

// Runs the given writes on an XmlStream over a string stream and returns the text. The inner
// braces destroy the stream before the text is read, so whatever the destructor writes (end tags
// of still open elements, a pending "/>") is part of the result; the destructor cases of the
// command test depend on this.
std::string Written(const std::function<void(XmlStream&)>& write)
{
    std::ostringstream out;
    {
        XmlStream xml(out);
        write(xml);
    }
    // Read only after the stream's scope has ended, so the text is complete.
    return out.str();
}

// True when a strict XML reader reads the whole text without an error.
bool IsWellFormed(const std::string& text)
{
    QXmlStreamReader reader(QByteArray::fromStdString(text));
    // Reading stops at the document's end or at the first error, and hasError() then tells which
    // of the two it was.
    while (!reader.atEnd())
        reader.readNext();
    return !reader.hasError();
}

// The texts of the "string" elements, as a strict reader reads them; the
// reader's complaint, if any, in *error.
QStringList StringTexts(const std::string& text, QString* error = nullptr)
{
    QXmlStreamReader reader(QByteArray::fromStdString(text));
    QStringList strings;
    while (!reader.atEnd()) {
        reader.readNext();
        // readElementText() reads up to the element's end tag, so nested markup inside a "string"
        // would be reported as an error rather than returned.
        if (reader.isStartElement() && reader.name() == QLatin1String("string"))
            strings << reader.readElementText();
    }
    // errorString() is empty when the reader found no error, which the callers take to mean
    // well-formed input.
    if (error)
        *error = reader.errorString();
    return strings;
}

// The fixed start of every playlist document: the declaration, the plist root, the version keys
// and the "Tracks" key. The tracks dict follows it directly.
const char* const kHead = "<?xml version=\"1.0\"?>\n<plist version=\"1\"><dict><key>Major Version</key>"
                          "<integer>1</integer><key>Minor Version</key><integer>1</integer>"
                          "<key>Application Version</key><string>6.0.5</string><key>Tracks</key>";

// The expected "Tracks" entry for one track, keyed by its id. Track(0, "ship", loc) gives
// "<key>0</key><dict><key>Track ID</key><integer>0</integer>…". The name and location are pasted
// in unescaped, so callers give only text without markup.
std::string Track(int id, const std::string& name, const std::string& location)
{
    const std::string n = std::to_string(id);
    return "<key>" + n + "</key><dict><key>Track ID</key><integer>" + n + "</integer><key>Name</key><string>"
        + name + "</string><key>Track Type</key><string>File</string><key>Location</key><string>" + location
        + "</string></dict>";
}

// The expected "Playlist Items" entry that refers to a track by its id.
std::string Item(int id)
{
    return "<dict><key>Track ID</key><integer>" + std::to_string(id) + "</integer></dict>";
}

// Follows the tracks dict: one playlist named "temp" and the "Playlist Items" key. The items array
// and the closing tags of the array, dict and plist come after it.
const char* const kPlaylistHead = "<key>Playlists</key><array><dict><key>Name</key><string>temp</string>"
                                  "<key>Playlist Items</key>";

} // namespace

// Each case writes through its own fresh stream and compares the whole text, so a case that leaves
// elements open also checks what destruction closes.
TEST(XmlStream, CommandsAndTheirEdgeCases)
{
    struct Case {
        const char* name;
        std::function<void(XmlStream&)> write;
        std::string expected;
    } cases[] = {
        { "an element closed in its start tag is an empty-element tag",
            [](XmlStream& x) { x << Open("a") << Close(); }, "<a/>" },
        { "text closes the start tag and the close writes an end tag",
            [](XmlStream& x) { x << Open("a") << Text() << "t" << Close(); }, "<a>t</a>" },
        { "attributes end one another's values",
            [](XmlStream& x) { x << Open("a") << Attribute("x") << 1 << Attribute("y") << "q" << Close(); },
            "<a x=\"1\" y=\"q\"/>" },
        { "a close by a name not open closes everything",
            [](XmlStream& x) { x << Open("a") << Open("b") << Close("x") << Open("c"); }, "<a><b/></a><c/>" },
        { "a close by name closes up to and including that element",
            [](XmlStream& x) {
                // Close("b") ends the still open "c" and then "b" itself. "d" is therefore opened
                // inside "a", and "a" is closed by the destructor.
                x << Open("a") << Open("b") << Text() << Open("c") << Close("b") << Open("d");
            },
            "<a><b><c/></b><d/></a>" },
        { "destroying closes open elements innermost first",
            [](XmlStream& x) { x << Open("a") << Text() << "x" << Open("b"); }, "<a>x<b/></a>" },
        { "destroying while a name is collected writes \"/>\" first",
            [](XmlStream& x) {
                // Open("") collects the element name from the values that follow, so "na" and "me"
                // join into "name". Its start tag is still open when the stream is destroyed.
                x << Open("a") << Text() << Open("") << "na"
                  << "me";
            },
            "<a><name/></a>" },
        { "a collected name closed at once is the element closed",
            [](XmlStream& x) { x << Open("") << "n" << 1 << Close() << Text() << "t"; }, "<n1/>t" },
        { "a close by an outer name reaches past a collected name",
            [](XmlStream& x) { x << Open("a") << Open("") << "b" << Close("a") << Open("c"); },
            "<a><b/></a><c/>" },
        { "a collected name gets attributes",
            [](XmlStream& x) { x << Open("") << "n" << Attribute("k") << "v" << Close(); }, "<n k=\"v\"/>" },
        { "a second declaration writes nothing",
            [](XmlStream& x) { x << Declaration() << Declaration() << Open("a"); },
            "<?xml version=\"1.0\"?>\n<a/>" },
        { "a declaration inside a start tag writes nothing",
            [](XmlStream& x) { x << Open("a") << Declaration() << Close(); }, "<a/>" },
        { "a first declaration when idle is written where it comes",
            [](XmlStream& x) { x << Open("a") << Text() << Declaration() << Close(); },
            "<a><?xml version=\"1.0\"?>\n</a>" },
        { "an attribute outside a start tag is ignored",
            [](XmlStream& x) { x << Open("a") << Text() << Attribute("k") << "v" << Close(); }, "<a>v</a>" },
        { "an unknown command is ignored",
            [](XmlStream& x) {
                // A controller with a code the stream does not know leaves the output unchanged,
                // and the open start tag still closes as "<a/>".
                x << Open("a") << XmlStream::Controller { 7, "z" } << Close();
            },
            "<a/>" },
        { "doubles with six significant digits and no trailing zeros",
            [](XmlStream& x) {
                // 1234567.0 has seven significant digits, one more than the six kept, so it is
                // rounded and shown with an exponent as 1.23457e+06, while 1.0 loses its trailing
                // ".0".
                x << Open("a") << Text() << 1.0 << " " << 2.5 << " " << 1234567.0 << Close();
            },
            "<a>1 2.5 1.23457e+06</a>" },
        { "markup characters in values are escaped",
            [](XmlStream& x) {
                // Quotes are escaped inside the attribute value. In text only &, < and > are
                // exercised.
                x << Open("a") << Attribute("k") << "\"q\" & <b>" << Text() << "x&y<z>" << Close();
            },
            "<a k=\"&quot;q&quot; &amp; &lt;b&gt;\">x&amp;y&lt;z&gt;</a>" },
        { "control characters XML cannot hold are left out",
            [](XmlStream& x) { x << Open("a") << Text() << std::string("a\0b\x01\tc\n", 7) << Close(); },
            "<a>ab\tc\n</a>" },
        { "no elements, nothing written", [](XmlStream&) {}, "" },
    };
    // The case name is printed with a failure, so one failing case does not hide which one it was.
    for (const auto& c : cases)
        EXPECT_EQ(Written(c.write), c.expected) << c.name;
}

TEST(Playlist, GoldenFilesForNoneOneAndTwoTracks)
{
    using sonorith::PlaylistXml;
    // With no tracks both the tracks dict and the items array are written as empty-element tags,
    // because nothing is written inside them.
    EXPECT_EQ(PlaylistXml({}),
        std::string(kHead) + "<dict/>" + kPlaylistHead + "<array/></dict></array></dict></plist>");
    // Track ids count from 0 in list order, and each item refers back to its track's id.
    EXPECT_EQ(PlaylistXml({ { "ship", "file://localhost/s/ship.wav" } }),
        std::string(kHead) + "<dict>" + Track(0, "ship", "file://localhost/s/ship.wav") + "</dict>"
            + kPlaylistHead + "<array>" + Item(0) + "</array></dict></array></dict></plist>");
    // A percent-encoded location such as "my%20sounds" is written as given and not encoded again.
    const std::string two = sonorith::PlaylistXml({ { "ship", "file://localhost/s/ship.wav" },
        { "sheep", "file://localhost/s/my%20sounds/sheep.wav" } });
    EXPECT_EQ(two,
        std::string(kHead) + "<dict>" + Track(0, "ship", "file://localhost/s/ship.wav")
            + Track(1, "sheep", "file://localhost/s/my%20sounds/sheep.wav") + "</dict>" + kPlaylistHead
            + "<array>" + Item(0) + Item(1) + "</array></dict></array></dict></plist>");
    // Besides matching the golden text, the empty and the two-track documents must pass a strict
    // reader.
    for (const std::string& text : { PlaylistXml({}), two })
        EXPECT_TRUE(IsWellFormed(text));
}

TEST(Playlist, NamesWithMarkupQuotesAndNonAsciiMakeValidXml)
{
    const std::string text = sonorith::PlaylistXml({ { "rock & roll", "file://localhost/a%26b.wav" },
        { "a<b", "file://localhost/x.wav" }, { "\"quoted\" 'name'", "file://localhost/q.wav" },
        { "caf\xc3\xa9", "file://localhost/caf%C3%A9.wav" } });
    // Double quotes in a name become &quot; while apostrophes are kept as they are.
    EXPECT_NE(text.find("<string>rock &amp; roll</string>"), std::string::npos);
    EXPECT_NE(text.find("<string>a&lt;b</string>"), std::string::npos);
    EXPECT_NE(text.find("<string>&quot;quoted&quot; 'name'</string>"), std::string::npos);
    // Non-ASCII UTF-8 bytes pass through unchanged.
    EXPECT_NE(text.find("<string>caf\xc3\xa9</string>"), std::string::npos);
    ASSERT_TRUE(IsWellFormed(text));

    // A reader gets the names back as they were.
    const QStringList strings = StringTexts(text);
    EXPECT_TRUE(strings.contains(QStringLiteral("rock & roll")));
    EXPECT_TRUE(strings.contains(QStringLiteral("a<b")));
    EXPECT_TRUE(strings.contains(QStringLiteral("\"quoted\" 'name'")));
    EXPECT_TRUE(strings.contains(QString::fromUtf8("caf\xc3\xa9")));
}

TEST(Playlist, NamesWithCharactersXmlCannotHoldStillMakeWellFormedXml)
{
    // Each case pairs a raw name with what a strict reader must read back. U+FFFE, U+FFFF and
    // disallowed controls vanish, CR, LF and tab stay, an encoded surrogate gives one U+FFFD per
    // byte (three), each byte that is not UTF-8 gives one U+FFFD, and characters past the first
    // plane and U+FFFD itself stay.
    const struct {
        const char* what;
        std::string name;
        QString readBack;
    } cases[] = {
        { "U+FFFE", "a\xef\xbf\xbe" "b", QStringLiteral("ab") },
        { "U+FFFF", "a\xef\xbf\xbf" "b", QStringLiteral("ab") },
        { "controls", std::string("a\x01\x1f\0b", 5), QStringLiteral("ab") },
        { "carriage return and tab", "a\r\n\tb", QStringLiteral("a\r\n\tb") },
        { "an encoded surrogate", "a\xed\xa0\x80" "b", QStringLiteral("a\uFFFD\uFFFD\uFFFDb") },
        { "bytes that are no UTF-8", "a\xff\xc3" "b", QStringLiteral("a\uFFFD\uFFFDb") },
        { "a character past the first plane", "a\xf0\x9f\x98\x80" "b", QString::fromUtf8("a\xf0\x9f\x98\x80" "b") },
        { "U+FFFD itself", "a\xef\xbf\xbd" "b", QStringLiteral("a\uFFFDb") },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // One track per case, so the name appears in exactly one "string" element.
        const std::string text = sonorith::PlaylistXml({ { c.name, "file://localhost/x.wav" } });
        QString error;
        const QStringList strings = StringTexts(text, &error);
        // ASSERT returns from the test, so the first case that gives ill-formed XML stops the loop
        // and the later cases are not checked.
        ASSERT_TRUE(error.isEmpty()) << error.toStdString();
        // The list also holds the version string, "File", "temp" and the location, so the check is
        // only that the read-back name is among them.
        EXPECT_TRUE(strings.contains(c.readBack)) << strings.join(QLatin1Char('|')).toStdString();
    }
}

// The expected names show the rule: the extension goes, the brackets and braces go but the letters
// inside them stay, and a leading "3_" goes. An item without a "." comes back unchanged, and the
// empty item stays empty.
TEST(Playlist, TrackNamesFromListItems)
{
    struct Case {
        std::string item;
        std::string name;
    } cases[] = {
        { "sh[i]p.wav", "ship" },
        { "3_b{oa}t.wav", "boat" },
        { "plain.wav", "plain" },
        { "no_point_[x]", "no_point_[x]" }, // without "." the item is the name, unchanged
        { "", "" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(sonorith::PlaylistTrackName(c.item), c.name) << c.item;
}
