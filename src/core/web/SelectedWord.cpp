/*
 * Lower-cases the selection and collects characters until a delimiter or any whitespace follows at
 * least one kept character.
 */
#include "core/web/SelectedWord.h"

#include <QString>

namespace sonorith {

std::string FirstSelectedWord(const std::string& selection)
{
    static const QString kDelimiters = QStringLiteral(",.-:;()@$%!?&'\"# ");
    const QString text = QString::fromStdString(selection).toLower();
    QString word;
    for (const QChar c : text) {
        const bool delimiter = kDelimiters.contains(c) || c.isSpace();
        // Leading delimiters are skipped; the first delimiter after a kept character ends the
        // word.
        if (delimiter && !word.isEmpty())
            break;
        if (!delimiter)
            word += c;
    }
    return word.toStdString();
}

} // namespace sonorith
