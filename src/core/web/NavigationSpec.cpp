#include "core/web/NavigationSpec.h"

#include "core/platform/LocalSite.h"
#include "core/platform/Paths.h"

#include <QByteArray>
#include <QUrl>

namespace sonorith {

namespace {

bool BeginsWith(const std::string& text, const std::string& prefix)
{
    return !prefix.empty() && text.compare(0, prefix.size(), prefix) == 0;
}

std::string Encoded(const std::string& text)
{
    return QUrl::toPercentEncoding(QString::fromLatin1(text.data(), static_cast<int>(text.size()))).toStdString();
}

// Whether the browser already shows `page`: the location ends with it, whole.
// "Phonetics.php?word=cats" does not show "Phonetics.php?word=cat", nor
// "mystart.php" "start.php".
bool Shows(const std::string& location, const std::string& page)
{
    if (page.empty() || location.size() < page.size()
        || location.compare(location.size() - page.size(), page.size(), page) != 0)
        return false;
    return location.size() == page.size() || location[location.size() - page.size() - 1] == '/';
}

// The address the program serves a file of the "Links" folder at, from its
// path there; none when a name in the path is no plain file name (the server
// refuses those). A file:// address will not do: the engine takes a local
// file's type from its name and saves a ".php" page as a download instead of
// showing it.
std::string LocalAddress(const std::string& relative)
{
    std::string address = kLocalLinksRoot;
    std::size_t start = 0;
    while (start <= relative.size()) {
        std::size_t end = relative.find('/', start);
        if (end == std::string::npos)
            end = relative.size();
        const std::string name = relative.substr(start, end - start);
        if (!IsSafePathComponent(name))
            return {};
        address += "/" + QByteArray::fromStdString(name).toPercentEncoding().toStdString();
        start = end + 1;
    }
    return address;
}

} // namespace

std::string NavigationPage(const std::string& spec) { return spec.substr(0, spec.find(';')); }

bool IsFullAddress(const std::string& page, const std::string& siteRoot)
{
    return BeginsWith(page, siteRoot) || BeginsWith(page, "http://") || BeginsWith(page, "https://");
}

std::string MakeNavigationSpec(const std::string& page) { return page + ";0;false;false;false;"; }

NavigationTarget ResolveNavigation(const std::string& spec, const NavigationContext& context)
{
    std::string page = NavigationPage(spec);
    const std::string word = Encoded(context.currentWord);

    // Pages that show the current word: no reload of the same word's page.
    const std::size_t placeholder = page.find("%word%");
    if (placeholder != std::string::npos) {
        page.replace(placeholder, 6, word);
        const std::string address = context.sentencesPageActive
            ? context.siteRoot + "/Links/SNR_Sentences.php?word=" + word
            : context.siteRoot + "/Links/" + page;
        if (!Shows(context.locationUrl, page) && context.documentUrl != address)
            return {true, address};
        return {};
    }

    if (IsFullAddress(page, context.siteRoot))
        return {true, page};

    if (page.empty() || Shows(context.locationUrl, page))
        return {};
    if (context.internetAvailable)
        return {true, context.siteRoot + "/Links/" + page};

    // The local copy of the pages: the name must stay inside "Links".
    const std::string links = JoinPath(context.programFolder, "Links");
    std::string path;
    if (page.find("word") == std::string::npos) {
        path = JoinPath(links, page);
    } else {
        if (!IsSafePathComponent(context.currentWord + ".php"))
            return {};
        path = JoinPath(links, context.currentWord + ".php");
    }
    if (!IsInsideFolder(links, path) || path.compare(0, links.size() + 1, links + "/") != 0)
        return {};
    const std::string address = LocalAddress(path.substr(links.size() + 1));
    if (address.empty())
        return {};
    return {true, address};
}

} // namespace sonorith
