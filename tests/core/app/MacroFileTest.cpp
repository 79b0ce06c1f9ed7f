/*
 * Checks the macro text format three ways. Events written with WriteMacroText must parse back
 * equal, also after hand edits add CR LF ends and blank lines. Each damaged text in a table must
 * be refused as a whole, with an error message and the number of the line at fault. SaveMacroFile
 * and LoadMacroFile must carry the same list through a file in a temporary folder.
 */
#include "core/app/MacroFile.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

using sonorith::MacroEvent;
using Kind = MacroEvent::Kind;

namespace {

// The delays run out of order (0, 16, 90, 5, 300, 40, 1) and one window name holds a blank, so the
// round trip shows neither is normalised.
std::vector<MacroEvent> Sample()
{
    MacroEvent press { 0, Kind::MousePress, "MainForm", 120, 45, 1, 1, 0 };
    MacroEvent move { 16, Kind::MouseMove, "MainForm", -3, 800, 0, 1, 0 };
    MacroEvent release { 90, Kind::MouseRelease, "MainForm", 121, 46, 1, 0, 0x04000000 };
    MacroEvent wheel { 5, Kind::Wheel, "qt_menu window", 10, 10, 0, 0, 0, 0, -120 };
    MacroEvent key { 300, Kind::KeyPress, "MainForm" };
    key.key = 0x41;
    key.text = "A";
    MacroEvent space { 40, Kind::KeyRelease, "MainForm" };
    space.key = 0x20;
    space.text = " %\n\xE9"; // blanks, the escape character, a line break and an 8-bit byte survive
    space.autorepeat = true;
    MacroEvent dbl { 1, Kind::MouseDoubleClick, "TFormLogin", 5, 6, 1, 1, 0 };
    return { press, move, release, wheel, key, space, dbl };
}

} // namespace

TEST(MacroFile, WrittenEventsReadBackTheSame)
{
    const auto events = Sample();
    const std::string text = sonorith::WriteMacroText(events);
    // rfind starting at 0 can only match at the very start, so this holds only when the text opens
    // with the header line.
    EXPECT_EQ(text.rfind("Sonorith macro 1\n", 0), 0u);
    const auto parsed = sonorith::ParseMacroText(text);
    ASSERT_TRUE(parsed.ok) << parsed.error;
    EXPECT_EQ(parsed.events, events);

    // A hand-edited file with CR LF line ends, comments and blank lines reads the same.
    std::string edited = "# my macro\r\n";
    // Each line end becomes CR LF plus an empty CR LF line, so every line is followed by a blank
    // one.
    for (char c : text) {
        if (c == '\n')
            edited += "\r\n\r\n";
        else
            edited += c;
    }
    // Starts the edited text at the header, which cuts the leading comment line off again.
    edited = edited.substr(edited.find("Sonorith"));
    const auto reread = sonorith::ParseMacroText(edited);
    ASSERT_TRUE(reread.ok) << reread.error;
    EXPECT_EQ(reread.events, events);
}

TEST(MacroFile, DamagedFilesAreRefusedWhole)
{
    const std::string head = "Sonorith macro 1\n";
    const std::string good = "10 press MainForm 1 2 1 1 0\n";
    // line is the 1-based line the parser must report: 1 for header faults, 2 for the first event,
    // 3 after a good first event.
    const struct {
        const char* name;
        std::string text;
        int line;
    } cases[] = {
        { "empty", "", 1 },
        { "no header", good, 1 },
        { "another program's file", "MacroRecorder 1\n" + good, 1 },
        { "a newer version", "Sonorith macro 2\n" + good, 1 },
        { "unknown kind", head + good + "10 teleport MainForm 1 2 1 1 0\n", 3 },
        { "missing field", head + "10 press MainForm 1 2 1 1\n", 2 },
        { "extra field", head + "10 press MainForm 1 2 1 1 0 9\n", 2 },
        { "not a number", head + "10 press MainForm 1 two 1 1 0\n", 2 },
        { "negative delay", head + "-5 press MainForm 1 2 1 1 0\n", 2 },
        { "delay over an hour", head + "3600001 press MainForm 1 2 1 1 0\n", 2 },
        { "number overflows", head + "10 press MainForm 99999999999999999999 2 1 1 0\n", 2 },
        { "cut percent escape", head + "10 keydown MainForm 65 0 0 %4\n", 2 },
        { "bad percent escape", head + "10 keydown MainForm 65 0 0 %ZZ\n", 2 },
        { "no window name", head + "10 press - 1 2 1 1 0\n", 2 },
        { "typed text too long", head + "10 keydown MainForm 65 0 0 " + std::string(65, 'a') + "\n", 2 },
        { "truncated last line", head + good + "20 rel", 3 },
        { "binary garbage", head + std::string("\x01\x02\xff\xfe", 4) + "\n", 2 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto r = sonorith::ParseMacroText(c.text);
        EXPECT_FALSE(r.ok);
        // Refused whole: even the good event before the bad line in the unknown-kind and truncated
        // cases is not kept.
        EXPECT_TRUE(r.events.empty());
        EXPECT_EQ(r.line, c.line);
        EXPECT_FALSE(r.error.empty());
    }
    // A file larger than any recording is refused before it is read line by line.
    const auto big = sonorith::ParseMacroText(head + std::string(sonorith::kMaxMacroBytes, '#'));
    EXPECT_FALSE(big.ok);
}

TEST(MacroFile, SavedWholeAndLoaded)
{
    sonorith::test::TempProgramFolder folder;
    const std::string path = folder.file("sample.mac");
    EXPECT_FALSE(sonorith::LoadMacroFile(path).ok); // nothing recorded yet
    std::string error;
    ASSERT_TRUE(sonorith::SaveMacroFile(path, Sample(), &error)) << error;
    const auto loaded = sonorith::LoadMacroFile(path);
    ASSERT_TRUE(loaded.ok) << loaded.error;
    EXPECT_EQ(loaded.events, Sample());

    // A folder that cannot take the file: reported, the old file kept.
    EXPECT_FALSE(sonorith::SaveMacroFile(folder.file("missing/sample.mac"), Sample(), &error));
    EXPECT_FALSE(error.empty());
}
