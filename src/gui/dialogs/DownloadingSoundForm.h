#pragma once

#include <QDialog>

class QPushButton;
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

private:
    TMainForm* m_main_form;
};
