#pragma once

#include <QDialog>

class QPushButton;
class QRect;
class QGridLayout;
class QScreen;
class QTextBrowser;
class QTimer;
class TMainForm;

namespace sonorith {
class WebBrowser;
}

// A web-page window over the main window: its browser's before-navigate goes
// to the main window's handler, so command links in its pages work as in the
// main window's browsers.
class TDownloadingSoundForm : public QDialog {
    Q_OBJECT
public:
    explicit TDownloadingSoundForm(TMainForm* owner);

    sonorith::WebBrowser* m_browser_sound_center;
    QPushButton* m_btn_close;
    QPushButton* m_btn_live_demo;
    QTimer* Timer1;
    bool m_live_demo_chosen = false;
    bool m_first_front = true;

    void Timer1Timer();
    // Closes the window; the main window stops keeping it in front.
    void m_btn_close2Click();
    // Makes the window, its frame included, no larger than the free area of
    // `screen` (a 1024 x 600 netbook, a 1366 x 768 screen at 125 %) and moves
    // it inside it, so its Close button is always on the screen. Called
    // again once the window is shown and its real frame is known.
    void FitToScreen(const QScreen* screen);
    // The same within a given free area of a screen, in its coordinates.
    void FitInto(const QRect& area);
    // Shows `html` (the page's own text, read from the program's files) in
    // a plain text view at once, in the place of the page's view, whose web
    // engine takes long to start and draw on a busy machine. The view is
    // shown and opens `address` once the window has been painted with the
    // text, and takes the text's place when its page has come (or failed to).
    void ShowTextUntilPageLoads(const QString& html, const QString& address);

    // Makes the window ready for its first show ahead of it: prepared for
    // its page's view and drawn once out of sight, so that shown later (at
    // the close, when the learner waits for it) it is on screen as fast as a
    // plain window. `Prepared()` tells when that is done.
    void PrepareUnseen();
    bool Prepared() const { return m_prepared; }

    // The page's text while the view is being made; null until asked for.
    QTextBrowser* m_page_text = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    TMainForm* m_main_form;
    QGridLayout* m_page_area;
    bool m_drawing_unseen = false;
    bool m_prepared = false;
};
