#pragma once

#include <ostream>
#include <sstream>
#include <stack>
#include <string>
#include <vector>

// A small streaming XML writer: the caller streams commands (open, close,
// attribute, text) and values into it, and it keeps the stack of open
// elements. Values are escaped, so any text makes well-formed XML; element
// and attribute names are written as given. No indentation or line breaks
// are written (only the one after the declaration).
namespace xmlw {

class XmlStream {
public:
    struct Controller {
        unsigned char kind = 0; // 0 declaration, 1 open, 2 close, 3 attribute, 4 text
        std::string name;
    };

    explicit XmlStream(std::ostream& out);
    ~XmlStream();
    XmlStream(const XmlStream&) = delete;
    XmlStream& operator=(const XmlStream&) = delete;

    XmlStream& operator<<(const Controller& controller);
    XmlStream& operator<<(double value);
    XmlStream& operator<<(int value);
    XmlStream& operator<<(const char* value);
    XmlStream& operator<<(const std::string& value);

private:
    void FinishStartTag(bool selfClosing);
    void CloseElements(const std::string& name);
    void ResetPendingName();
    void WriteValue(const std::string& text);

    std::stack<std::string> m_open_elements;
    // 0 idle, 1 in a start tag, 2 in an attribute value, 3 collecting an element name
    unsigned char m_state = 0;
    std::ostream& m_out;
    bool m_declaration_written = false;
    std::ostringstream m_pending_name;
};

XmlStream::Controller Declaration();
XmlStream::Controller Open(const char* name);
XmlStream::Controller Close();
XmlStream::Controller Close(const char* name);
XmlStream::Controller Attribute(const char* name);
XmlStream::Controller Text();

// `text` (UTF-8) with "&", "<", ">" and the double quote written as
// entities and a carriage return as a character reference; the characters
// XML cannot hold (controls below a blank but tab, line feed and carriage
// return, U+FFFE and U+FFFF) are left out, and bytes that are no UTF-8
// become the replacement character.
std::string Escaped(const std::string& text);

} // namespace xmlw

namespace sonorith {

// One track of a playlist: its name (UTF-8) and its file's location (a URL).
struct PlaylistTrack {
    std::string name;
    std::string location;
};

// The playlist file in the property-list layout music libraries read: the
// tracks, numbered 0 to n-1, and one playlist "temp" holding them all.
std::string PlaylistXml(const std::vector<PlaylistTrack>& tracks);

// A track's name from a list item: after its first "_" up to its first "."
// without the markup; an item without "." is the name as it stands.
std::string PlaylistTrackName(const std::string& itemText);

} // namespace sonorith
