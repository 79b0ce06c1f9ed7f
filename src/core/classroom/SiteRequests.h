#pragma once

#include <cstddef>
#include <string>

namespace sonorith {

// The site's request pages for bookmarks, sentences and help. Every value is
// percent-encoded, so a page address or a sentence holding "&", "#" or "="
// arrives as one argument.
std::string BookmarkRequest(const std::string& siteRoot, const std::string& userName,
    const std::string& pageUrl, const std::string& title);
// A sentence from a page (its address) or typed (pageUrl "none").
std::string SentenceRequest(const std::string& siteRoot, const std::string& userName,
    const std::string& pageUrl, const std::string& sentence);
// The online help page about a control, by its component name.
std::string HelpPageAddress(const std::string& siteRoot, const std::string& topic);

// Sentences longer than this many characters are not sent.
constexpr std::size_t kMaxSentenceLength = 255;
// The length of a UTF-8 text in characters.
std::size_t CharacterCount(const std::string& utf8);
// The refusal of an over-long sentence ("Text Too Long"); empty when the
// sentence may be sent.
std::string SentenceTooLongText(const std::string& utf8);

} // namespace sonorith
