#include "gui/widgets/WebBrowser.h"

#include "core/platform/LocalSite.h"
#include "core/platform/Paths.h"
#include "core/platform/TextFile.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QGuiApplication>
#include <QPointer>
#include <QQuickWidget>
#include <QScreen>
#include <QStandardPaths>
#include <QTimer>
#include <QVBoxLayout>
#include <QWebEngineDownloadRequest>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineProfile>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>
#include <QWebEngineUrlSchemeHandler>
#include <QWebEngineView>

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

namespace sonorith {

namespace {

std::string& SiteFolderSetting()
{
    static std::string folder;
    return folder;
}

std::string& LinksFolderSetting()
{
    static std::string folder;
    return folder;
}

std::string& ProfileFolderSetting()
{
    static std::string folder;
    return folder;
}

std::string& DownloadFolderSetting()
{
    static std::string folder;
    return folder;
}

bool& WaitingForProfile()
{
    static bool waiting = false;
    return waiting;
}

// Every browser alive: a new profile folder moves their pages over.
std::vector<WebBrowser*>& LiveBrowsers()
{
    static std::vector<WebBrowser*> browsers;
    return browsers;
}

// Serves "sonorith://site/<path>" from the site folder, so every page and
// command link of the program's own site works without a network, and
// "sonorith://links/<path>" from the program folder's "Links" folder, its
// local copy of the pages.
class SiteSchemeHandler : public QWebEngineUrlSchemeHandler {
public:
    using QWebEngineUrlSchemeHandler::QWebEngineUrlSchemeHandler;

    void requestStarted(QWebEngineUrlRequestJob* job) override
    {
        const QUrl url = job->requestUrl();
        const bool site = url.host() == QLatin1String("site");
        const bool links = url.host() == QLatin1String("links");
        if ((!site && !links) || job->requestMethod() != "GET") {
            job->fail(QWebEngineUrlRequestJob::RequestDenied);
            return;
        }
        std::string path;
        QByteArray wanted = url.path(QUrl::FullyEncoded).toLatin1();
        // The site's own address opens its home page.
        if (site && (wanted.isEmpty() || wanted == "/"))
            wanted = "/index.php";
        switch (
            FindLocalSiteFile(site ? WebBrowser::SiteFolder() : WebBrowser::LinksFolder(), wanted, path)) {
        case LocalSiteLookup::Refused:
            job->fail(QWebEngineUrlRequestJob::RequestDenied);
            return;
        case LocalSiteLookup::NotFound:
            job->fail(QWebEngineUrlRequestJob::UrlNotFound);
            return;
        case LocalSiteLookup::Found:
            break;
        }
        std::string bytes;
        if (!ReadFileBytes(path, bytes)) {
            job->fail(QWebEngineUrlRequestJob::UrlNotFound);
            return;
        }
        auto* body = new QBuffer(job);
        body->setData(QByteArray::fromStdString(bytes));
        job->reply(LocalSiteMimeType(path), body);
    }
};

} // namespace

class WebPage : public QWebEnginePage {
public:
    WebPage(QWebEngineProfile* profile, WebBrowser* owner)
        : QWebEnginePage(profile, owner)
        , m_owner(owner)
    {
    }

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override
    {
        return m_owner->OnNavigationRequest(url, int(type), isMainFrame);
    }

    QWebEnginePage* createWindow(WebWindowType) override { return m_owner->OnCreateWindow(); }

private:
    WebBrowser* m_owner;
};

WebBrowser::WebBrowser(QWidget* parent, const QString& objectName)
    : QWidget(parent)
{
    setObjectName(objectName);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    LiveBrowsers().push_back(this);
}

WebBrowser::~WebBrowser()
{
    auto& live = LiveBrowsers();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
    // The page must go before the view that shows it.
    delete m_page;
    m_page = nullptr;
}

void WebBrowser::RegisterSchemes()
{
    QWebEngineUrlScheme scheme("sonorith");
    scheme.setSyntax(QWebEngineUrlScheme::Syntax::Host);
    scheme.setFlags(QWebEngineUrlScheme::SecureScheme);
    QWebEngineUrlScheme::registerScheme(scheme);
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    // The program's own pages are all of one site: with one page process per
    // site they share a process instead of taking one each (tens of
    // megabytes apiece). Each page keeps its own navigation checks, which
    // run in this process, not in the page's.
    const QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    if (!flags.contains("--process-per-site"))
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags + " --process-per-site");
    // The web engine adds this variable (for the graphics driver) when its
    // first page is made, while the speech engine's sound-server client may
    // be reading the environment on its own thread: adding a variable moves
    // the environment's table and that reader falls on freed memory. Made
    // here, before any thread, the engine only replaces its value in place.
    if (!qEnvironmentVariableIsSet("force_s3tc_enable"))
        qputenv("force_s3tc_enable", "true");
}

void WebBrowser::SetProfileFolder(const std::string& folder)
{
    if (ProfileFolderSetting() != folder) {
        ProfileFolderSetting() = folder;
        // Pages made before (under no learner, or another one) must not carry
        // that profile's cookies on: each moves to the new profile and opens
        // its address again there.
        const std::vector<WebBrowser*> live = LiveBrowsers();
        for (WebBrowser* browser : live)
            if (browser->m_page && browser->m_page->profile() != Profile())
                browser->MakePage();
    }
    EndWaitForProfile();
}

void WebBrowser::WaitForProfile(bool wait)
{
    if (wait)
        WaitingForProfile() = true;
    else
        EndWaitForProfile();
}

void WebBrowser::EndWaitForProfile()
{
    if (!std::exchange(WaitingForProfile(), false))
        return;
    // On the next turn: an address given meanwhile (the log-in goes on to
    // open the learner's start page) is then the one the page opens with,
    // and it is opened once.
    for (WebBrowser* browser : LiveBrowsers())
        if (!browser->m_view) {
            browser->m_view_due = true;
            QTimer::singleShot(0, browser, [browser] {
                browser->m_view_due = false;
                if (browser->isVisible())
                    browser->View();
            });
        }
}

void WebBrowser::PrepareWindowForViews(QWidget* window)
{
    // A view shows its page through a widget of this kind; one in the window
    // when it is made, hidden, is enough for Qt to make the window's surface
    // fit for it from the start.
    if (window->findChild<QQuickWidget*>(QStringLiteral("page_surface_stand_in"), Qt::FindDirectChildrenOnly))
        return;
    auto* standIn = new QQuickWidget(window);
    standIn->setObjectName(QStringLiteral("page_surface_stand_in"));
    standIn->hide();
}

void WebBrowser::DrawWindowUnseen(QWidget* window, std::function<void()> done)
{
    // An X11 window the window manager leaves alone goes where it is put:
    // beyond the top left of every screen, it is drawn and never seen. (The
    // off-screen platform shows nothing anyway.) Elsewhere a window is
    // placed by the desktop and would be seen.
    const QString platform = QGuiApplication::platformName();
    if (!window || window->isVisible() || (platform != u"xcb" && platform != u"offscreen")) {
        done();
        return;
    }
    struct Was {
        Qt::WindowFlags flags;
        QPoint at;
        bool moved;
        bool quiet;
    };
    const Was was { window->windowFlags(), window->pos(), window->testAttribute(Qt::WA_Moved),
        window->testAttribute(Qt::WA_ShowWithoutActivating) };
    QRect screens;
    for (const QScreen* screen : QGuiApplication::screens())
        screens |= screen->geometry();
    window->setWindowFlags(was.flags | Qt::X11BypassWindowManagerHint);
    window->setAttribute(Qt::WA_ShowWithoutActivating);
    window->move(screens.topLeft() - QPoint(window->width() + 100, window->height() + 100));

    // Painted, the window's frame is drawn on the same turn: it has been
    // once the next turn comes. A window never painted (no server to draw
    // on) is given up after a while. Both end with the watcher, a child of
    // the window: a window deleted meanwhile ends nothing more.
    class Watcher : public QObject {
    public:
        Watcher(QWidget* window, Was was, std::function<void()> done)
            : QObject(window)
            , m_window(window)
            , m_was(was)
            , m_done(std::move(done))
        {
            window->installEventFilter(this);
            QTimer::singleShot(10000, this, [this] { End(); });
        }

    protected:
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            if (watched == m_window && event->type() == QEvent::Paint && !m_painted) {
                m_painted = true;
                QTimer::singleShot(0, this, [this] { End(); });
            }
            return false;
        }

    private:
        void End()
        {
            if (std::exchange(m_ended, true))
                return;
            m_window->removeEventFilter(this);
            m_window->hide();
            m_window->setWindowFlags(m_was.flags);
            m_window->move(m_was.at);
            m_window->setAttribute(Qt::WA_Moved, m_was.moved);
            m_window->setAttribute(Qt::WA_ShowWithoutActivating, m_was.quiet);
            const std::function<void()> done = std::move(m_done);
            deleteLater();
            done();
        }

        QWidget* m_window;
        Was m_was;
        std::function<void()> m_done;
        bool m_painted = false;
        bool m_ended = false;
    };
    new Watcher(window, was, std::move(done));
    window->show();
}

void WebBrowser::SetSiteFolder(const std::string& folder) { SiteFolderSetting() = folder; }

void WebBrowser::SetLinksFolder(const std::string& folder) { LinksFolderSetting() = folder; }

std::string WebBrowser::LinksFolder()
{
    const std::string& folder = LinksFolderSetting();
    return folder.empty() ? JoinPath(ResolveProgramFolder(), "Links") : folder;
}

void WebBrowser::SetDownloadFolder(const std::string& folder) { DownloadFolderSetting() = folder; }

std::string WebBrowser::DownloadFolder()
{
    const std::string& folder = DownloadFolderSetting();
    if (folder.empty())
        return QStandardPaths::writableLocation(QStandardPaths::DownloadLocation).toStdString();
    // Made when the first download needs it.
    QDir().mkpath(QString::fromStdString(folder));
    return folder;
}

std::string WebBrowser::SiteFolder()
{
    const std::string& folder = SiteFolderSetting();
    return folder.empty() ? JoinPath(ResolveProgramFolder(), "site") : folder;
}

QWebEngineProfile* WebBrowser::Profile()
{
    // Profiles of the program's own: nothing of the learner's other browsers
    // is read or changed. One per folder, kept on disk there, so the sites a
    // learner signed in to still know them at the next start; with no folder
    // (before log-in, or a folder that cannot be written) one kept in memory.
    static std::map<std::string, QWebEngineProfile*> profiles;
    const std::string& key = ProfileFolderSetting();
    QWebEngineProfile*& p = profiles[key];
    if (p)
        return p;
    const QString folder = QString::fromStdString(NativePath(key));
    if (folder.isEmpty()) {
        p = new QWebEngineProfile(QCoreApplication::instance());
    } else {
        // The name only has to be unique; the paths say where the data live.
        const QByteArray id
            = QCryptographicHash::hash(folder.toUtf8(), QCryptographicHash::Sha1).toHex().left(16);
        p = new QWebEngineProfile(
            QStringLiteral("sonorith-") + QString::fromLatin1(id), QCoreApplication::instance());
        p->setPersistentStoragePath(folder);
        p->setCachePath(folder + QStringLiteral("/Cache"));
        p->setPersistentCookiesPolicy(QWebEngineProfile::AllowPersistentCookies);
    }
    p->installUrlSchemeHandler("sonorith", new SiteSchemeHandler(p));
    QObject::connect(p, &QWebEngineProfile::downloadRequested, p, [](QWebEngineDownloadRequest* download) {
        download->setDownloadDirectory(QString::fromStdString(DownloadFolder()));
        download->accept();
    });
    return p;
}

void WebBrowser::HideOwnContextMenu()
{
    m_own_menu_hidden = true;
    if (m_view)
        m_view->setContextMenuPolicy(Qt::NoContextMenu);
}

QWebEngineView* WebBrowser::View()
{
    if (m_view)
        return m_view;
    m_view = new QWebEngineView(this);
    m_view->setContextMenuPolicy(m_own_menu_hidden ? Qt::NoContextMenu : Qt::DefaultContextMenu);
    layout()->addWidget(m_view);
    MakePage();
    if (m_pending.isValid()) {
        const QUrl pending = m_pending;
        m_pending.clear();
        m_page->load(pending);
    }
    return m_view;
}

void WebBrowser::MakePage()
{
    // A page made again (another profile) opens the address the old one had.
    const QUrl address = m_page ? m_page->url() : QUrl();
    WebPage* old = m_page;
    m_page = new WebPage(Profile(), this);
    m_frames_before.clear();
    m_frames_since.clear();
    m_frames_unknown = false;
    m_main_pending.clear();
    m_committed_url.clear();
    connect(m_page, &QWebEnginePage::loadStarted, this, [this] {
        m_loading = true;
        ++m_load_number;
        emit downloadBegin();
    });
    connect(m_page, &QWebEnginePage::loadProgress, this, [this](int progress) { emit progressChange(progress, 100); });
    connect(m_page, &QWebEnginePage::urlChanged, this, &WebBrowser::OnUrlChanged);
    connect(m_page, &QWebEnginePage::loadFinished, this, [this](bool ok) {
        m_loading = false;
        // A load that failed may have left the old document in place.
        if (ok)
            OnUrlChanged(m_page->url());
        if (!ok) {
            emit navigateError(m_page->url());
            return;
        }
        // The engine names no document type at completion; the document
        // itself does. The question runs in a world of its own, where the
        // page's scripts cannot answer it, and the document counts as
        // complete once the answer is in. An answer for a load that another
        // one has replaced is dropped: that load reports its own.
        const unsigned load = m_load_number;
        const QUrl url = m_page->url();
        m_page->runJavaScript(QStringLiteral("document.contentType"), QWebEngineScript::ApplicationWorld,
            [self = QPointer<WebBrowser>(this), load, url](const QVariant& type) {
                if (!self || load != self->m_load_number)
                    return;
                self->m_document = true;
                self->m_document_type = type.toString();
                emit self->documentComplete(url);
            });
    });
    connect(m_page, &QWebEnginePage::titleChanged, this, &WebBrowser::titleChange);
    m_view->setPage(m_page);
    if (!old)
        return;
    old->disconnect(this);
    delete old;
    m_loading = false;
    m_document = false;
    if (!address.isEmpty() && address != QUrl(QStringLiteral("about:blank")))
        m_page->load(address);
}

void WebBrowser::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!WaitingForProfile()) {
        View();
        return;
    }
    // The engine starts now all the same (its first start takes long): the
    // page it will show is made at once when the profile comes.
    Profile();
}

void WebBrowser::Navigate(const QString& address)
{
    const QUrl url(address);
    // A view about to be made on the next turn opens the address then: the
    // page's first load, which the engine takes long over, is a turn of its
    // own instead of part of whatever asked for it.
    if (!m_view && (!isVisible() || WaitingForProfile() || m_view_due)) {
        m_pending = url;
        return;
    }
    View();
    m_page->load(url);
}

void WebBrowser::GoBack()
{
    if (m_view)
        m_view->back();
}

void WebBrowser::GoForward()
{
    if (m_view)
        m_view->forward();
}

void WebBrowser::Stop()
{
    if (m_view)
        m_view->stop();
}

QString WebBrowser::LocationURL() const
{
    if (!m_page)
        return m_pending.toString(QUrl::FullyEncoded);
    return m_page->url().toString(QUrl::FullyEncoded);
}

QString WebBrowser::LocationName() const
{
    if (!m_page)
        return QString();
    const QString title = m_page->title();
    return title.isEmpty() ? m_page->url().toString() : title;
}

QString WebBrowser::DocumentUrl() const
{
    return m_page && m_document ? m_page->url().toString(QUrl::FullyEncoded) : QString();
}

bool WebBrowser::DocumentIsHtml() const
{
    if (!m_page || !m_document)
        return false;
    const QString type = m_document_type.section(QLatin1Char(';'), 0, 0).trimmed().toLower();
    return type == QLatin1String("text/html") || type == QLatin1String("application/xhtml+xml");
}

QString WebBrowser::SelectedText() const { return m_page ? m_page->selectedText() : QString(); }

bool WebBrowser::OnNavigationRequest(const QUrl& url, int type, bool mainFrame)
{
    if (!m_before_navigate) {
        NoteNavigation(url, mainFrame);
        return true;
    }
    Navigation navigation;
    navigation.url = url;
    const QUrl current = m_page->url();
    if (!mainFrame) {
        // The engine names the frame being navigated, not the document that
        // asked: a frame of a trusted page may hold anyone's page, so a
        // frame's navigation speaks for no page.
    } else if (type == QWebEnginePage::NavigationTypeRedirect) {
        navigation.pageUrl = m_request_url;
    } else {
        navigation.pageUrl
            = current.isEmpty() || current.toString() == QLatin1String("about:blank") ? m_opener_url : current;
    }
    navigation.mainFrame = mainFrame;
    navigation.linkClicked = type == QWebEnginePage::NavigationTypeLinkClicked;
    navigation.frameDocuments = m_frames_before + m_frames_since;
    navigation.framesUnknown = m_frames_unknown;
    bool cancel = false;
    m_before_navigate(this, navigation, cancel);
    if (!cancel)
        NoteNavigation(url, mainFrame);
    return !cancel;
}

void WebBrowser::NoteNavigation(const QUrl& url, bool mainFrame)
{
    if (mainFrame) {
        m_request_url = url;
        m_main_pending = url;
        m_frames_before += m_frames_since;
        m_frames_since.clear();
    } else {
        m_frames_since.push_back(url);
    }
}

namespace {

QUrl DocumentOf(const QUrl& url)
{
    return url.adjusted(QUrl::RemoveFragment | QUrl::NormalizePathSegments | QUrl::StripTrailingSlash);
}

} // namespace

void WebBrowser::OnUrlChanged(const QUrl& url)
{
    // Called when the address shown changes and when a load ends. The engine
    // may show a new address before or after it asks about the navigation,
    // and says nothing when a document comes in at an address already shown;
    // the end of a load at the address let go last settles it.
    if (!m_main_pending.isEmpty() && DocumentOf(url) == DocumentOf(m_main_pending)) {
        // The old document and its frames are gone.
        m_frames_before.clear();
        m_main_pending.clear();
        m_frames_unknown = false;
        m_committed_url = url;
    } else if (DocumentOf(url) != DocumentOf(m_committed_url)) {
        // An address without a navigation seen (yet): a page restored from
        // history, or one about to be asked about. Until a load at an
        // address let go ends, what its frames hold is unknown.
        m_frames_before.clear();
        m_frames_unknown = true;
        m_committed_url = url;
    }
}

WebPage* WebBrowser::OnCreateWindow()
{
    WebBrowser* target = m_new_window ? m_new_window(this) : nullptr;
    if (!target)
        return nullptr;
    const QUrl current = m_page->url();
    target->SetOpenerUrl(current.isEmpty() ? m_opener_url : current);
    target->View();
    return target->m_page;
}

} // namespace sonorith
