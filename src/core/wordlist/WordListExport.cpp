/*
 * Builds the text of the word-list exports: the marked word cut from an item text, one HTML link
 * line of a consonant export, and the vowel export's file name; the functions share no state.
 */
#include "core/wordlist/WordListExport.h"

#include <QString>
#include <QUrl>

#include <algorithm>

namespace sonorith {

std::string ExportMarkedWord(const std::string& itemText)
{
    const std::size_t underscore = itemText.find('_');
    const std::size_t start = underscore == std::string::npos ? 0 : underscore + 1;
    // The "." is searched from the start of the whole text, so one that stands before the "_"
    // gives an empty word: "a.b_c.wav" gives "", while "12_cat.wav" gives "cat".
    const std::size_t point = itemText.find('.');
    if (point != std::string::npos && point < start)
        return {};
    return itemText.substr(start, point == std::string::npos ? std::string::npos : point - start);
}

std::string ConsonantExportLine(const std::string& soundName, const std::string& bareWord)
{
    const auto encoded = [](const std::string& value) {
        // Each byte is read as one Latin-1 character before it is percent-encoded.
        return QUrl::toPercentEncoding(QString::fromLatin1(value.c_str())).toStdString();
    };
    const std::string shown = QString::fromLatin1(bareWord.c_str()).toHtmlEscaped().toLatin1().toStdString();
    return "<a href=\"cmd.php?snr_cmd/list_words/Consonant_" + encoded(soundName) + "/!" + encoded(bareWord)
        + "/\">" + shown + "</a>";
}

std::string VowelExportFileName(const std::string& panelName, const std::string& format)
{
    // For example panel "Vowels" with format "*[ai]*.wav" gives "Vowels_[ai].lst"; a format
    // without a "." is kept whole before the "*" are removed.
    std::string cut = format.substr(0, format.find('.'));
    cut.erase(std::remove(cut.begin(), cut.end(), '*'), cut.end());
    return panelName + "_" + cut + ".lst";
}

} // namespace sonorith
