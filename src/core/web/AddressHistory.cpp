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
    entries.erase(std::remove(entries.begin(), entries.end(), address), entries.end());
    entries.insert(entries.begin(), address);
    if (entries.size() > kMaxEntries)
        entries.resize(kMaxEntries);
}

std::vector<std::string> AddressHistory::Load(const std::string& path)
{
    // Only the first entries are kept: the file is read as far as they can
    // reach, and a line cut there is left out.
    std::string bytes;
    bool whole = true;
    if (!ReadFileStart(path, bytes, kMaxEntries * (kMaxAddress + 2), &whole))
        return {};
    if (!whole)
        bytes.resize(bytes.find_last_of("\r\n") + 1);
    // A file that is not text (a NUL byte, bytes that are not UTF-8) is no
    // history of ours: nothing of it is trusted.
    if (bytes.find('\0') != std::string::npos
        || QString::fromUtf8(bytes.data(), qsizetype(bytes.size())).toUtf8().toStdString() != bytes)
        return {};
    std::vector<std::string> entries;
    for (const std::string& line : SplitLines(bytes)) {
        if (entries.size() == kMaxEntries)
            break;
        if (Keeps(line) && std::find(entries.begin(), entries.end(), line) == entries.end())
            entries.push_back(line);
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
