#pragma once

#include <string>

namespace sonorith {

// What a page is to be opened against: everything the choice of address
// depends on, read from the window by the caller.
struct NavigationContext {
    std::string siteRoot;        // the site's root address, no trailing "/"
    std::string programFolder;   // holds the local copy of the pages in "Links"
    std::string currentWord;
    bool internetAvailable = true;
    bool sentencesPageActive = false; // the sentences page is the browser pager's page
    std::string locationUrl;     // where the browser is
    std::string documentUrl;     // the address of its current document; empty without one
};

// The address a navigation spec leads to, or none.
struct NavigationTarget {
    bool navigate = false;
    std::string address;
};

// A navigation spec: page ";" scroll ";" flag1 ";" flag2 ";" flag3 ";". Only the
// page counts; a spec without ";" is a page alone.
std::string NavigationPage(const std::string& spec);

// A full address begins with the site root, "http://" or "https://"; anything
// else is a page name under the site's "/Links/".
bool IsFullAddress(const std::string& page, const std::string& siteRoot);

// Builds a navigation spec from a page ("page;0;false;false;false;").
std::string MakeNavigationSpec(const std::string& page);

// Decides where a spec takes a browser. The current word is percent-encoded
// wherever it goes into an address, and becomes a local file name only when
// it is a safe file name.
NavigationTarget ResolveNavigation(const std::string& spec, const NavigationContext& context);

} // namespace sonorith
