/*
 * Builds the relative page names the word quick menu opens by joining fixed page names with
 * percent-encoded values, so each value stays inside its own part of the name.
 */
#include "core/audio/TranslationPages.h"

#include <QByteArray>
#include <QString>

namespace sonorith {

namespace {

std::string Encoded(const std::string& value)
{
    // Qt leaves only letters, digits and "-._~" as they are, so "&", "=", "/" and "?" become
    // escapes such as "%26".
    return QByteArray::fromStdString(value).toPercentEncoding().toStdString();
}

} // namespace

std::string DefinitionPage(const std::string& language, const std::string& word)
{
    const std::string trimmed = QString::fromStdString(word).trimmed().toStdString();
    return "English_2_" + Encoded(language) + ".php?word=" + Encoded(trimmed);
}

std::string TranslatorPage(const std::string& language)
{
    return "Online_Translator.php?language="
        + Encoded(QString::fromStdString(language).toLower().toStdString());
}

std::string SearchPage(const std::string& text)
{
    return "google_search.php?word=" + Encoded(text);
}

} // namespace sonorith
