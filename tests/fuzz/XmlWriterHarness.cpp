// The playlist's XML writer: any track names and locations give a file a
// strict XML reader reads whole, and each text reads back as written, less
// the characters XML cannot hold.
#include "FuzzCheck.h"

#include "core/audio/XmlStream.h"

#include <QString>
#include <QStringList>
#include <QXmlStreamReader>

#include <cstdint>
#include <string>
#include <vector>

namespace {

QString Readable(const std::string& text)
{
    QString s = QString::fromUtf8(text.data(), qsizetype(text.size()));
    s.removeIf([](QChar c) {
        return (c.unicode() < 0x20 && c != u'\t' && c != u'\n' && c != u'\r') || c.unicode() == 0xFFFE
            || c.unicode() == 0xFFFF;
    });
    return s;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Fields are separated by a byte 0xFE (never part of UTF-8), taken in
    // pairs as a track's name and location.
    std::vector<std::string> fields(1);
    for (std::size_t i = 0; i < size && fields.size() <= 64; ++i) {
        if (data[i] == 0xFE)
            fields.emplace_back();
        else
            fields.back().push_back(char(data[i]));
    }
    std::vector<sonorith::PlaylistTrack> tracks;
    for (std::size_t i = 0; i + 1 < fields.size(); i += 2)
        tracks.push_back({ fields[i], fields[i + 1] });

    const std::string xml = sonorith::PlaylistXml(tracks);
    QXmlStreamReader reader(QByteArray::fromStdString(xml));
    QStringList strings;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement() && reader.name() == QLatin1String("string"))
            strings << reader.readElementText();
    }
    Require(!reader.hasError(), "the playlist is well-formed XML");

    QStringList expected { QStringLiteral("6.0.5") };
    for (const sonorith::PlaylistTrack& track : tracks)
        expected << Readable(track.name) << QStringLiteral("File") << Readable(track.location);
    expected << QStringLiteral("temp");
    Require(strings == expected, "every text reads back as written");
    return 0;
}
