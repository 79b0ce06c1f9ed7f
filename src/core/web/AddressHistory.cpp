/*
 * Filters, orders and stores the learner's address history. Keeps decides what may enter, and Add
 * holds the list newest first, without duplicates, within kMaxEntries. Load and Save move the list
 * through the text file and apply Keeps again, so a line it refuses is never returned or written.
 */
#include "core/web/AddressHistory.h"

#include "core/platform/TextFile.h"

#include <QString>
#include <QUrl>

#include <algorithm>

namespace sonorith {

namespace {

bool HasControlCharacter(const std::string& text)
{
    return std::any_of(text.begin(), text.end(), [](char c) {
        const auto b = static_cast<unsigned char>(c);
        // Any C0 control byte or DEL refuses the address, so a newline cannot split a line of the
        // file; bytes from 0x80 up pass, for UTF-8.
        return b < 0x20 || b == 0x7f;
    });
}

} // namespace

bool AddressHistory::Keeps(const std::string& address)
{
    if (address.empty() || address.size() > kMaxAddress || HasControlCharacter(address))
        return false;
    const QUrl url(QString::fromUtf8(address.data(), qsizetype(address.size())), QUrl::StrictMode);
    if (!url.isValid())
        return false;
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https")
        || scheme == QLatin1String("sonorith");
}

void AddressHistory::Add(std::vector<std::string>& entries, const std::string& address)
{
    if (!Keeps(address))
        return;
    // Every equal copy is removed before the address goes in front, so opening an address again
    // moves it to the top.
    entries.erase(std::remove(entries.begin(), entries.end(), address), entries.end());
    entries.insert(entries.begin(), address);
    if (entries.size() > kMaxEntries)
        entries.resize(kMaxEntries);
}

std::vector<std::string> AddressHistory::Load(const std::string& path, bool* whole)
{
    // Only the first entries are kept: the file is read as far as they can
    // reach, and a line cut there is left out.
    std::string bytes;
    bool readWhole = true;
    // Each kept line is at most kMaxAddress bytes plus a "\r\n", so 50 * 2050 bytes are enough for
    // 50 full-length entries.
    if (!ReadFileStart(path, bytes, kMaxEntries * (kMaxAddress + 2), &readWhole)) {
        if (whole)
            *whole = WhyUnreadable(path).empty();
        return {};
    }
    if (whole)
        *whole = readWhole;
    if (!readWhole)
        bytes.resize(bytes.find_last_of("\r\n") + 1);
    std::vector<std::string> entries;
    for (std::string& line : SplitLines(bytes)) {
        if (entries.size() == kMaxEntries)
            break;
        // A line is taken as UTF-8 when it is, else as Latin-1: one odd line
        // must not cost the others.
        const QString utf8 = QString::fromUtf8(line.data(), qsizetype(line.size()));
        // Bytes that are not UTF-8 decode to replacement characters, so the round trip then
        // differs and the line is rebuilt from Latin-1 as UTF-8.
        if (utf8.toUtf8().toStdString() != line)
            line = QString::fromLatin1(line.data(), qsizetype(line.size())).toUtf8().toStdString();
        if (Keeps(line) && std::find(entries.begin(), entries.end(), line) == entries.end())
            entries.push_back(std::move(line));
    }
    return entries;
}

bool AddressHistory::Save(
    const std::string& path, const std::vector<std::string>& entries, std::string* error)
{
    std::string bytes;
    for (const std::string& entry : entries)
        if (Keeps(entry))
            bytes += entry + "\n";
    return WriteFileAtomic(path, bytes, error);
}

} // namespace sonorith
