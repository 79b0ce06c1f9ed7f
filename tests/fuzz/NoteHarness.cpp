// Notes of the day: whatever bytes a note holds, the text shown holds every
// one of them (line ends aside), and an edited note reads back as it was
// typed, whichever encoding the note was read in.
#include "FuzzCheck.h"

#include "core/app/StartupFiles.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace sonorith;
    // The first part is the file, the rest what the learner typed.
    const std::size_t cut = size ? data[0] % (size + 1) : 0;
    const std::string bytes(reinterpret_cast<const char*>(data), cut);
    QString typed = QString::fromUtf8(reinterpret_cast<const char*>(data) + cut, qsizetype(size - cut));
    // A text box gives line feeds only.
    typed.remove(QLatin1Char('\r'));

    NoteEncoding encoding {};
    const QString text = NoteText(bytes, &encoding);
    std::string same = bytes;
    for (std::size_t at = same.find("\r\n"); at != std::string::npos; at = same.find("\r\n", at))
        same.erase(at, 1);
    const QByteArray shown = encoding == NoteEncoding::Latin1 ? text.toLatin1() : text.toUtf8();
    Require(shown.toStdString() == same, "the text shown holds the note's bytes");

    // A CR before a line feed in the text (a CR CR LF in the file, or a lone
    // CR at the end of the note and a typed line feed) reads back as the one
    // line end it stands in.
    if (text.contains(QLatin1String("\r\n"))
        || (text.endsWith(QLatin1Char('\r')) && typed.startsWith(QLatin1Char('\n'))))
        return 0;
    Require(NoteText(EditedNoteBytes(text + typed), nullptr) == text + typed, "an edited note reads back");
    return 0;
}
