#pragma once

#include <string>

namespace sonorith {

// "Block Ads" for the web-browser page: navigations the learner started (a
// click, Go, back, forward) go through, and so does one further navigation to
// the host the allowed one went to; anything else a page starts by itself
// (advertising frames, scripted redirections, pop-ups) is cancelled while the
// filter is on. Hosts are compared as hosts, for http and https alike.
class AdFilter {
public:
    // The learner released the left mouse button or double-clicked anywhere.
    void UserClick();
    // Go, back, forward or the bookmarks-page button.
    void UserButton();
    // A download of the page began: its document's host may follow.
    void DownloadBegin(const std::string& documentUrl);
    void DocumentComplete();
    // Whether the navigation to `url` is cancelled; `blockAds` is the
    // button's state. The state moves on whether the filter is on or off.
    bool Cancel(const std::string& url, bool blockAds);

    bool m_allow_navigation = true;
    bool m_follow_allowed_host = false;
    std::string m_filter_host;
};

// The host of an address, lower-cased; empty when it has none.
std::string FixUpUrl(const std::string& url);

} // namespace sonorith
