#pragma once

#include <QList>
#include <QUrl>
#include <QWidget>

#include <functional>
#include <string>

class QWebEngineProfile;
class QWebEngineView;

namespace sonorith {

class WebPage;

// An embedded browser: navigate, back, forward, stop, where it is, the
// selection, and the events the window's handlers rely on. Before each
// navigation the before-navigate handler may cancel it; a page's request for a
// new window goes to the new-window handler, which names the browser to open
// it in (or none, to refuse it). It shows no context menu of its own.
//
// The Chromium view behind it is built the first time the browser is shown
// (or asked for it): a browser on a page the learner never opens costs
// nothing. An address given before that is loaded when it is shown.
class WebBrowser : public QWidget {
    Q_OBJECT
public:
    struct Navigation {
        QUrl url;
        // The page that asked: the browser's current page, or for a pop-up
        // that has no page yet, the page that opened it; for a redirect, the
        // address that answered with it. Empty for the program's own
        // navigations and for a frame's, whose asker the engine does not name.
        QUrl pageUrl;
        bool mainFrame = true;
        bool linkClicked = false;
        // The documents the page's frames were let go to since the page
        // came in. The engine does not say which frame a main-frame
        // navigation came from (a frame's link may target the whole page):
        // a page speaks for it only when each of its frames could too.
        QList<QUrl> frameDocuments;
        // The page came in unseen (restored from history): what its frames
        // hold is not known.
        bool framesUnknown = false;
    };
    using BeforeNavigateHandler = std::function<void(WebBrowser* sender, const Navigation& navigation, bool& cancel)>;
    using NewWindowHandler = std::function<WebBrowser*(WebBrowser* sender)>;

    WebBrowser(QWidget* parent, const QString& objectName);
    ~WebBrowser() override;

    // The "sonorith" scheme, shared OpenGL contexts and the engine's
    // environment: all must be set up before the application object (and
    // any thread) exists.
    static void RegisterSchemes();
    // The folder that the local site "sonorith://site" is served from.
    static void SetSiteFolder(const std::string& folder);
    static std::string SiteFolder();
    // The folder served as "sonorith://links": the local copy of the pages.
    static void SetLinksFolder(const std::string& folder);
    static std::string LinksFolder();
    // The folder the browsers keep their cookies, site data and cache in
    // (the learner's own). Pages already made move to it and open their
    // address again. Empty, they keep nothing past the run.
    static void SetProfileFolder(const std::string& folder);
    // Until the learner's profile folder is given (SetProfileFolder), a
    // browser shown makes no page (it starts the engine only): one made
    // before the log-in would only be made again in the learner's profile
    // then. The address it was last given waits and opens with the page. Asked for its view, a browser
    // makes its page at once all the same. Waiting ends without a folder
    // too (the window that asked for it goes).
    static void WaitForProfile(bool wait);
    // Makes `window` (before it is first shown) with the kind of native
    // surface a page's view needs. A window whose first view comes only
    // later (after the log-in) would otherwise have its native window
    // destroyed and made again then: a black frame and a whole repaint.
    static void PrepareWindowForViews(QWidget* window);
    // Draws `window` (prepared for views, hidden, never shown yet) once
    // where no screen shows it and the window manager does not see it, then
    // hides it again as it was. Such a window's first frame starts its
    // surface's drawing (an OpenGL context, drawn in software on many
    // machines: a few hundred milliseconds on a busy one); paid for now, it
    // is not paid for when the window is first shown. `done` runs once the
    // window is hidden again (drawn, or given up on after a while); where
    // windows cannot be put out of sight (not X11), at once.
    static void DrawWindowUnseen(QWidget* window, std::function<void()> done);
    // Where the browsers save what they download (the learner's Downloads
    // folder until the program names one).
    static void SetDownloadFolder(const std::string& folder);
    static std::string DownloadFolder();

    void Navigate(const QString& address);
    void GoBack();
    void GoForward();
    void Stop();
    // Where the browser is (or is about to go): its address and page title.
    QString LocationURL() const;
    QString LocationName() const;
    // The address of the document it holds; empty when it holds none.
    QString DocumentUrl() const;
    // Whether that document is an HTML page (not, say, a picture or plain
    // text the engine shows on its own).
    bool DocumentIsHtml() const;
    QString SelectedText() const;
    bool IsLoading() const { return m_loading; }

    void SetBeforeNavigate(BeforeNavigateHandler handler) { m_before_navigate = std::move(handler); }
    void SetNewWindow(NewWindowHandler handler) { m_new_window = std::move(handler); }

    // Builds the view now (tests, hidden pop-up browsers).
    QWebEngineView* View();
    bool ViewBuilt() const { return m_view != nullptr; }

    // The engine's own right-click menu stays away from this browser: the
    // program shows its own menus over it instead.
    void HideOwnContextMenu();

    // The address of the page that opened this browser as a pop-up.
    void SetOpenerUrl(const QUrl& url) { m_opener_url = url; }

signals:
    void documentComplete(const QUrl& url);
    void navigateError(const QUrl& url);
    void progressChange(int progress, int progressMax);
    void downloadBegin();
    void titleChange(const QString& title);

protected:
    void showEvent(QShowEvent* event) override;

private:
    friend class WebPage;
    bool OnNavigationRequest(const QUrl& url, int type, bool mainFrame);
    WebPage* OnCreateWindow();
    void NoteNavigation(const QUrl& url, bool mainFrame);
    void OnUrlChanged(const QUrl& url);
    // A page on the current profile in place of the one shown (if any).
    void MakePage();
    // Shown browsers that waited for the profile make their pages.
    static void EndWaitForProfile();
    static QWebEngineProfile* Profile();

    QWebEngineView* m_view = nullptr;
    WebPage* m_page = nullptr;
    QUrl m_pending;
    // The view is made on the next turn (the profile has just come): an
    // address given meanwhile waits for it.
    bool m_view_due = false;
    QUrl m_opener_url;
    // Where the main frame was last let go: a redirect comes from there, not
    // from the page still shown.
    QUrl m_request_url;
    // What frames were let go to before the main-frame navigation let go
    // last, and since: the first go with the document that navigation
    // replaces; the others may be the new document's own (the engine may
    // tell of them before it tells that the new document came in).
    QList<QUrl> m_frames_before;
    QList<QUrl> m_frames_since;
    bool m_frames_unknown = false;
    QUrl m_main_pending;
    QUrl m_committed_url;
    bool m_loading = false;
    bool m_document = false;
    QString m_document_type; // the MIME type the document reports
    unsigned m_load_number = 0;
    bool m_own_menu_hidden = false;
    BeforeNavigateHandler m_before_navigate;
    NewWindowHandler m_new_window;
};

} // namespace sonorith
