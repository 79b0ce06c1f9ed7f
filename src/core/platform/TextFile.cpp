#include "core/platform/TextFile.h"

#include "core/platform/Paths.h"

#include <QFile>
#include <QSaveFile>

namespace sonorith {

namespace {
QString Q(const std::string& s) { return QString::fromLocal8Bit(s.data(), qsizetype(s.size())); }
}

bool ReadFileBytes(const std::string& path, std::string& bytes)
{
    QFile f(Q(NativePath(path)));
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray all = f.readAll();
    bytes.assign(all.constData(), std::size_t(all.size()));
    return true;
}

std::vector<std::string> SplitLines(const std::string& bytes, std::size_t maxLine)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    const std::size_t n = bytes.size();
    while (start < n) {
        std::size_t end = start;
        while (end < n && bytes[end] != '\n' && bytes[end] != '\r')
            ++end;
        std::size_t len = end - start;
        if (maxLine && len > maxLine)
            len = maxLine;
        lines.emplace_back(bytes, start, len);
        if (end < n && bytes[end] == '\r' && end + 1 < n && bytes[end + 1] == '\n')
            ++end;
        start = end + 1;
    }
    return lines;
}

bool ReadTextLines(const std::string& path, std::vector<std::string>& lines, std::size_t maxLine)
{
    std::string bytes;
    if (!ReadFileBytes(path, bytes))
        return false;
    lines = SplitLines(bytes, maxLine);
    return true;
}

bool WriteFileAtomic(const std::string& path, const std::string& bytes, std::string* error)
{
    QSaveFile f(Q(NativePath(path)));
    if (!f.open(QIODevice::WriteOnly)) {
        if (error)
            *error = "Could not write \"" + NativePath(path) + "\": " + f.errorString().toStdString();
        return false;
    }
    if (f.write(bytes.data(), qint64(bytes.size())) != qint64(bytes.size()) || !f.commit()) {
        if (error)
            *error = "Could not write \"" + NativePath(path) + "\": " + f.errorString().toStdString();
        f.cancelWriting();
        return false;
    }
    return true;
}

} // namespace sonorith
