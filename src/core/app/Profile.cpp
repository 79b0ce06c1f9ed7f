#include "core/app/Profile.h"

#include "core/app/Conversion.h"
#include "core/platform/FolderAccess.h"
#include "core/platform/Paths.h"
#include "core/platform/TextFile.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>
#include <limits>

namespace {

char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

bool EqualNoCase(const std::string& a, const std::string& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (LowerAscii(a[i]) != LowerAscii(b[i]))
            return false;
    }
    return true;
}

void TrimTrailingBlanks(std::string& s)
{
    while (!s.empty() && s.back() == ' ')
        s.pop_back();
}

// Cuts `bytes` into the lines of a settings file and hands each one, already
// cleaned (tabs as blanks, other control bytes dropped, no blanks at either
// end), to `onLine`. A line ends at a CR, or at an LF that does not directly
// follow a CR: files saved by editors on Linux end their lines with LF alone,
// and CR LF must still end one line. Lines are read whole whatever their
// length: a long value cut short would lose its tail, and the tail read as a
// line of its own could open a section or set a key the file never held.
template <class OnLine>
void ForEachLine(const std::string& bytes, OnLine onLine)
{
    std::string line;
    const std::size_t n = bytes.size();
    std::size_t pos = 0;
    while (pos < n) {
        line.clear();
        while (pos < n) {
            unsigned char c = static_cast<unsigned char>(bytes[pos++]);
            if (c == '\r')
                break;
            if (c == '\n' && !(pos >= 2 && bytes[pos - 2] == '\r'))
                break;
            if (c == '\t')
                c = ' ';
            if (c <= 27 || (c == ' ' && line.empty()))
                continue;
            line.push_back(static_cast<char>(c));
        }
        TrimTrailingBlanks(line);
        onLine(line);
    }
}

// A key, value or name holding a line break would be read back as several
// lines (and could forge sections), so line breaks are not written.
void AppendOneLine(std::string& out, const std::string& text)
{
    for (const char c : text) {
        if (c != '\r' && c != '\n')
            out.push_back(c);
    }
}

// Copies the first element of `list` that `matches` accepts into `out`:
// 0, or -1 with `out` untouched.
template <class List, class Matches, class T>
int CopyFirst(const List& list, Matches matches, T& out)
{
    for (const auto& element : list) {
        if (matches(element)) {
            out = element;
            return 0;
        }
    }
    return -1;
}

// Hands out the element at the cursor and moves it on: 0, or -1 at the end.
template <class List, class T>
int CopyNext(const List& list, std::size_t& cursor, T& out)
{
    if (cursor >= list.size())
        return -1;
    out = list[cursor++];
    return 0;
}

} // namespace

// ---- ProfileItem ----------------------------------------------------------

ProfileItem::ProfileItem() = default;

ProfileItem::ProfileItem(std::optional<std::string> key, std::optional<std::string> value)
    : m_key(std::move(key))
    , m_value(std::move(value))
{
}

void ProfileItem::SetKey(const std::string& key) { m_key = key; }

std::string ProfileItem::GetKey() const { return m_key.value_or(std::string()); }

void ProfileItem::SetValue(const std::string& value) { m_value = value; }

std::string ProfileItem::GetValue() const { return m_value.value_or(std::string()); }

void ProfileItem::SetBool(bool value) { m_value = value ? "true" : "false"; }

bool ProfileItem::GetBool() const { return m_value && StrToBool(m_value->c_str()); }

void ProfileItem::SetInteger(long value)
{
    // The files hold 32-bit numbers; a wider value is stored at the nearest end.
    constexpr long lo = std::numeric_limits<std::int32_t>::min();
    constexpr long hi = std::numeric_limits<std::int32_t>::max();
    m_value = std::to_string(value < lo ? lo : value > hi ? hi : value);
}

long ProfileItem::GetInteger() const { return m_value ? StrToLong(m_value->c_str()) : 0; }

bool ProfileItem::Matches(const ProfileItem& other) const { return other.m_key && Matches(*other.m_key); }

bool ProfileItem::Matches(const std::string& key) const { return m_key && EqualNoCase(*m_key, key); }

// ---- ProfileSection -------------------------------------------------------

ProfileSection::ProfileSection(const std::string& name) { SetName(name); }

ProfileSection::ProfileSection(const ProfileSection& other)
    : m_name(other.m_name)
    , m_items(other.m_items)
{
}

ProfileSection& ProfileSection::operator=(const ProfileSection& other)
{
    if (this != &other) {
        m_name = other.m_name;
        m_items = other.m_items;
        m_cursor = 0;
    }
    return *this;
}

void ProfileSection::SetName(const std::string& name) { m_name = name.substr(0, MaxNameLength); }

std::string ProfileSection::GetName() const { return m_name; }

void ProfileSection::AddItem(const ProfileItem& item) { m_items.push_back(item); }

void ProfileSection::SetItem(const ProfileItem& item)
{
    for (ProfileItem& existing : m_items) {
        if (existing.Matches(item)) {
            existing = item;
            return;
        }
    }
    m_items.push_back(item);
}

int ProfileSection::GetItem(const std::string& key, ProfileItem& out) const
{
    return CopyFirst(m_items, [&](const ProfileItem& item) { return item.Matches(key); }, out);
}

int ProfileSection::FirstItem(ProfileItem& out)
{
    m_cursor = 0;
    return NextItem(out);
}

int ProfileSection::NextItem(ProfileItem& out) { return CopyNext(m_items, m_cursor, out); }

void ProfileSection::Clear()
{
    m_items.clear();
    m_name.clear();
    m_cursor = 0;
}

void ProfileSection::SetText(const std::string& key, const std::string& value) { SetItem(ProfileItem(key, value)); }

void ProfileSection::SetBool(const std::string& key, bool value)
{
    ProfileItem item(key, std::nullopt);
    item.SetBool(value);
    SetItem(item);
}

void ProfileSection::SetInteger(const std::string& key, long value)
{
    ProfileItem item(key, std::nullopt);
    item.SetInteger(value);
    SetItem(item);
}

// ---- Profile --------------------------------------------------------------

Profile::Profile() = default;

Profile::~Profile() { Close(); }

int Profile::OpenForReading(const std::string& path)
{
    Close();
    m_error.clear();
    if (path.empty())
        return -1;
    // Read whole now, within the bound of a learner's files: a settings file
    // named by a FIFO or a folder must not hold the window, nor one of
    // hundreds of megabytes fill the memory. *ErrorString() then says why.
    std::string bytes;
    if (!sonorith::ReadLearnerFile(path, bytes, kSettingsFileLimit, &m_error))
        return -1;
    m_in = std::move(bytes);
    return 0;
}

int Profile::OpenForWriting(const std::string& path)
{
    Close();
    if (path.empty())
        return -1;
    // Tried for real now, so a target that cannot be written fails here,
    // before anything is built.
    const std::string native = sonorith::NativePath(path);
    struct stat info {};
    if (::stat(native.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) {
        m_error = std::strerror(EISDIR);
        return -1;
    }
    const std::size_t slash = native.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : native.substr(0, slash);
    if (!sonorith::CanWriteFolder(folder)) {
        m_error = std::strerror(errno);
        return -1;
    }
    m_out = native;
    return 0;
}

void Profile::Close()
{
    m_in.reset();
    // Nothing is written before a Save: the target stays as it was.
    m_out.reset();
    m_written.clear();
}

int Profile::Load()
{
    Clear();
    std::string bytes;
    if (m_in) {
        bytes = *m_in;
    } else if (m_out) {
        bytes = m_written;
    } else {
        return -1;
    }
    Parse(bytes);
    return 0;
}

int Profile::Save()
{
    if (!m_out)
        return -1;
    const std::string bytes = Serialize();
    if (!sonorith::WriteFileAtomic(*m_out, bytes)) {
        m_error = std::strerror(errno);
        return -1;
    }
    m_written = bytes;
    return 0;
}

ProfileSection& Profile::AddSection(const ProfileSection& section)
{
    m_sections.push_back(section);
    return m_sections.back();
}

int Profile::GetSection(const std::string& name, ProfileSection& out) const
{
    return CopyFirst(
        m_sections, [&](const ProfileSection& section) { return EqualNoCase(section.GetName(), name); }, out);
}

int Profile::FirstSection(ProfileSection& out)
{
    m_cursor = 0;
    return NextSection(out);
}

int Profile::NextSection(ProfileSection& out) { return CopyNext(m_sections, m_cursor, out); }

void Profile::Clear()
{
    m_sections.clear();
    m_cursor = 0;
}

void Profile::Parse(const std::string& bytes)
{
    // Items belong to the last header read; lines before the first header
    // have no section and are skipped.
    ProfileSection* open = nullptr;
    ForEachLine(bytes, [&](const std::string& line) {
        if (line.empty() || line[0] == ';')
            return;
        if (line.size() >= 3 && line.front() == '[' && line.back() == ']') {
            open = &AddSection(ProfileSection(line.substr(1, line.size() - 2)));
            return;
        }
        const std::size_t eq = line.find('=');
        if (!open || eq == std::string::npos)
            return;
        std::string key = line.substr(0, eq);
        TrimTrailingBlanks(key);
        const std::size_t valueStart = line.find_first_not_of(' ', eq + 1);
        std::string value = valueStart == std::string::npos ? std::string() : line.substr(valueStart);
        open->AddItem(ProfileItem(std::move(key), std::move(value)));
    });
}

std::string Profile::Serialize() const
{
    std::string out;
    for (const ProfileSection& section : m_sections) {
        out += '[';
        AppendOneLine(out, section.GetName());
        out += "]\r\n";
        ProfileSection items(section);
        ProfileItem item;
        for (int rc = items.FirstItem(item); rc == 0; rc = items.NextItem(item)) {
            AppendOneLine(out, item.GetKey());
            out += " = ";
            AppendOneLine(out, item.GetValue());
            out += "\r\n";
        }
        out += "\r\n";
    }
    return out;
}
