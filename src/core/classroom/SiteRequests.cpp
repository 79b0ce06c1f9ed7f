/*
 * Builds the site's request addresses by joining the site root, a fixed page and percent-encoded
 * query values, and measures a sentence in UTF-8 characters to refuse one that is too long.
 */
#include "core/classroom/SiteRequests.h"

#include <QByteArray>
#include <QString>
#include <QUrl>

namespace sonorith {

namespace {

std::string Encoded(const std::string& value)
{
    // Qt leaves only letters, digits and "-._~" as they are, so "a&b" becomes "a%26b"; the site
    // root is not encoded.
    return QUrl::toPercentEncoding(QString::fromStdString(value)).toStdString();
}

} // namespace

std::string BookmarkRequest(const std::string& siteRoot, const std::string& userName,
    const std::string& pageUrl, const std::string& title)
{
    return siteRoot + "/Links/bookmark.php?name=" + Encoded(userName) + "&url=" + Encoded(pageUrl)
        + "&title=" + Encoded(title);
}

std::string SentenceRequest(const std::string& siteRoot, const std::string& userName,
    const std::string& pageUrl, const std::string& sentence)
{
    return siteRoot + "/Links/submit_sentence.php?name=" + Encoded(userName) + "&url=" + Encoded(pageUrl)
        + "&sentence=" + Encoded(sentence);
}

std::string HelpPageAddress(const std::string& siteRoot, const std::string& topic)
{
    return siteRoot + "/help_index.php?help=" + Encoded(topic);
}

std::size_t CharacterCount(const std::string& utf8)
{
    std::size_t count = 0;
    // Every byte but a continuation byte (10xxxxxx) starts a character: "é" is C3 A9, and only C3
    // is counted.
    for (unsigned char c : utf8)
        if ((c & 0xC0) != 0x80)
            ++count;
    return count;
}

std::string SentenceTooLongText(const std::string& utf8)
{
    const std::size_t length = CharacterCount(utf8);
    // Exactly 255 characters may be sent; 256 are refused.
    if (length <= kMaxSentenceLength)
        return {};
    return "The maximum text length is 255 characters, but it is " + std::to_string(length)
        + " characters long.";
}

} // namespace sonorith
