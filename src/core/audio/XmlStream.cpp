/*
 * Writes XML through a small state machine driven by Controller commands, and builds the playlist
 * property list with it. Each command's kind picks the action, and m_state records whether a start
 * tag or an attribute value is still open, or an element name is being collected from later values
 * (Open with an empty name). Values pass through WriteValue, which escapes them except while a
 * name is being collected. Element names are pushed on m_open_elements once their start tag
 * begins, Close pops them, and the destructor closes whatever is still open.
 */
#include "core/audio/XmlStream.h"

#include "core/wordlist/Markup.h"
#include "core/wordlist/WordListExport.h"

#include <QString>

namespace xmlw {

XmlStream::Controller Declaration()
{
    return { 0, {} };
}
XmlStream::Controller Open(const char* name)
{
    // A null name counts as empty, and an empty name makes the values that follow form the
    // element's name.
    return { 1, name ? name : "" };
}
XmlStream::Controller Close()
{
    return { 2, {} };
}
XmlStream::Controller Close(const char* name)
{
    return { 2, name ? name : "" };
}
XmlStream::Controller Attribute(const char* name)
{
    return { 3, name ? name : "" };
}
XmlStream::Controller Text()
{
    return { 4, {} };
}

std::string Escaped(const std::string& text)
{
    // toHtmlEscaped writes "&", "<", ">" and the double quote as entities.
    QString escaped = QString::fromUtf8(text.data(), qsizetype(text.size())).toHtmlEscaped();
    // XML holds no control character but tab, line feed and carriage return,
    // and neither U+FFFE nor U+FFFF: a reader refuses the whole file for one.
    // (Bytes that are no UTF-8, lone surrogates among them, are U+FFFD by now.)
    escaped.removeIf([](QChar c) {
        return (c.unicode() < 0x20 && c != u'\t' && c != u'\n' && c != u'\r') || c.unicode() == 0xFFFE
            || c.unicode() == 0xFFFF;
    });
    // A reader turns a carriage return into a line feed; as a reference it
    // reads back as itself.
    escaped.replace(QLatin1Char('\r'), QLatin1String("&#13;"));
    return escaped.toUtf8().toStdString();
}

XmlStream::XmlStream(std::ostream& out)
    : m_out(out)
{
}

XmlStream::~XmlStream()
{
    // A name still being collected was never pushed, so it ends here as an empty element and the
    // loop below does not close it again.
    if (m_state == 3) {
        m_out << "/>";
        m_state = 0;
    }
    // Each call closes exactly the top element, because it passes that element's own name.
    while (!m_open_elements.empty())
        CloseElements(m_open_elements.top());
}

XmlStream& XmlStream::operator<<(const Controller& controller)
{
    switch (controller.kind) {
    case 0:
        // The declaration is written at most once, and only while no tag is open.
        if (!m_declaration_written && m_state == 0) {
            m_out << "<?xml version=\"" << 1 << "." << 0 << "\"?>" << '\n';
            m_declaration_written = true;
        }
        break;
    case 1:
        // Any open start tag is ended with ">" first, so the new element nests inside it.
        FinishStartTag(false);
        m_out << "<";
        if (controller.name.empty()) {
            ResetPendingName();
            m_state = 3;
        } else {
            m_out << controller.name;
            m_open_elements.push(controller.name);
            m_state = 1;
        }
        break;
    case 2:
        CloseElements(controller.name);
        break;
    case 3:
        // An attribute ends name collection: the collected name becomes the open element's.
        if (m_state == 3)
            m_open_elements.push(m_pending_name.str());
        // State 2 means the previous attribute value is still open, so its closing quote is
        // written first.
        if (m_state == 2)
            m_out << '"';
        // Outside a start tag (state 0) an attribute command writes nothing.
        if (m_state != 0) {
            m_out << ' ' << controller.name << "=\"";
            m_state = 2;
        }
        break;
    case 4:
        // After Text, values are element content and are escaped.
        FinishStartTag(false);
        m_state = 0;
        break;
    default:
        break;
    }
    return *this;
}

void XmlStream::WriteValue(const std::string& text)
{
    // A name being collected is a name, not a value: it is taken as given.
    if (m_state == 3) {
        // The collected name is written unescaped, exactly as given.
        m_pending_name << text;
        m_out << text;
        return;
    }
    m_out << Escaped(text);
}

XmlStream& XmlStream::operator<<(double value)
{
    std::ostringstream text;
    // The classic locale keeps "." as the decimal point whatever the global locale is. Default
    // formatting prints 1.0 as "1", so the playlist reads version="1".
    text.imbue(std::locale::classic());
    text << value;
    WriteValue(text.str());
    return *this;
}

XmlStream& XmlStream::operator<<(int value)
{
    WriteValue(std::to_string(value));
    return *this;
}

XmlStream& XmlStream::operator<<(const char* value)
{
    WriteValue(value ? value : "");
    return *this;
}

XmlStream& XmlStream::operator<<(const std::string& value)
{
    WriteValue(value);
    return *this;
}

void XmlStream::FinishStartTag(bool selfClosing)
{
    // A collected name becomes an open element before its start tag ends.
    if (m_state == 3)
        m_open_elements.push(m_pending_name.str());
    if (m_state == 1 || m_state == 2 || m_state == 3) {
        if (m_state == 2)
            m_out << '"';
        if (selfClosing)
            m_out << '/';
        m_out << '>';
    }
}

void XmlStream::CloseElements(const std::string& name)
{
    // An element whose name was being collected is open from now on: it is
    // the innermost one the close reaches first.
    if (m_state == 3) {
        m_open_elements.push(m_pending_name.str());
        m_state = 1;
    }
    while (!m_open_elements.empty()) {
        const std::string top = m_open_elements.top();
        // In state 0 the element has content and gets a full end tag. Otherwise its start tag is
        // still open and is self-closed, so Open("dict") followed by Close() writes "<dict/>".
        if (m_state == 0) {
            m_out << "</" << top << ">";
        } else {
            FinishStartTag(true);
            m_state = 0;
        }
        m_open_elements.pop();
        // An empty name closes only the innermost element. A given name closes everything down to
        // and including the innermost element with that name, or every open element if none has
        // it.
        if (name.empty() || name == top)
            break;
    }
}

void XmlStream::ResetPendingName()
{
    // str("") empties the buffer, and clear resets its error flags for the next name.
    m_pending_name.str(std::string());
    m_pending_name.clear();
}

} // namespace xmlw

namespace sonorith {

namespace {

void KeyValue(xmlw::XmlStream& xml, const char* key, const char* type, const std::string& value)
{
    // Writes "<key>key</key><type>value</type>", with the value escaped.
    xml << xmlw::Open("key") << xmlw::Text() << key << xmlw::Close();
    xml << xmlw::Open(type) << xmlw::Text() << value << xmlw::Close();
}

} // namespace

std::string PlaylistXml(const std::vector<PlaylistTrack>& tracks)
{
    std::ostringstream out;
    {
        // The inner scope makes the destructor finish every open tag before out.str() is read.
        xmlw::XmlStream xml(out);
        xml << xmlw::Declaration() << xmlw::Open("plist") << xmlw::Attribute("version") << 1.0
            << xmlw::Open("dict");
        KeyValue(xml, "Major Version", "integer", "1");
        KeyValue(xml, "Minor Version", "integer", "1");
        KeyValue(xml, "Application Version", "string", "6.0.5");
        xml << xmlw::Open("key") << xmlw::Text() << "Tracks" << xmlw::Close() << xmlw::Open("dict");
        // One counter numbers the tracks and the playlist's items alike.
        for (std::size_t id = 0; id < tracks.size(); ++id) {
            const std::string number = std::to_string(id);
            // The key's text is the track number, for example "<key>0</key>". Track ID repeats the
            // same number.
            xml << xmlw::Open("key") << xmlw::Text() << int(id) << xmlw::Close() << xmlw::Open("dict");
            KeyValue(xml, "Track ID", "integer", number);
            KeyValue(xml, "Name", "string", tracks[id].name);
            KeyValue(xml, "Track Type", "string", "File");
            KeyValue(xml, "Location", "string", tracks[id].location);
            xml << xmlw::Close();
        }
        xml << xmlw::Close("dict");
        xml << xmlw::Open("key") << xmlw::Text() << "Playlists" << xmlw::Close() << xmlw::Open("array")
            << xmlw::Open("dict");
        KeyValue(xml, "Name", "string", "temp");
        xml << xmlw::Open("key") << xmlw::Text() << "Playlist Items" << xmlw::Close() << xmlw::Open("array");
        // Playlist items refer to the tracks by the same 0-based numbers.
        for (std::size_t id = 0; id < tracks.size(); ++id) {
            xml << xmlw::Open("dict");
            KeyValue(xml, "Track ID", "integer", std::to_string(id));
            xml << xmlw::Close();
        }
        xml << xmlw::Close("array") << xmlw::Close("dict") << xmlw::Close("array") << xmlw::Close("dict")
            << xmlw::Close("plist");
    }
    return out.str();
}

std::string PlaylistTrackName(const std::string& itemText)
{
    // A text without "." is taken as the name unchanged. Otherwise the markup is removed.
    if (itemText.find('.') == std::string::npos)
        return itemText;
    std::string name = ExportMarkedWord(itemText);
    RemoveSymbols(name);
    return name;
}

} // namespace sonorith
