#include "gui/dialogs/DownloadingSoundForm.h"

#include "gui/mainform/MainForm.h"
#include "gui/widgets/WebBrowser.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

TDownloadingSoundForm::TDownloadingSoundForm(TMainForm* owner)
    : QDialog(owner, Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint
              | Qt::WindowStaysOnTopHint)
    , m_main_form(owner)
{
    setObjectName(QStringLiteral("DownloadingSoundForm"));
    setWindowTitle(QStringLiteral("Downloading Sounds"));
    resize(790, 654);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_browser_sound_center = new sonorith::WebBrowser(this, QStringLiteral("m_browser_sound_center"));
    layout->addWidget(m_browser_sound_center, 1);
    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(8, 6, 8, 6);
    bar->addStretch(1);
    m_btn_live_demo = new QPushButton(QStringLiteral("Live Demonstration"), this);
    m_btn_live_demo->setObjectName(QStringLiteral("m_btn_live_demo"));
    m_btn_live_demo->hide();
    m_btn_close = new QPushButton(QStringLiteral("Close"), this);
    m_btn_close->setObjectName(QStringLiteral("m_btn_close"));
    bar->addWidget(m_btn_live_demo);
    bar->addWidget(m_btn_close);
    layout->addLayout(bar);

    m_browser_sound_center->SetBeforeNavigate(
        [this](sonorith::WebBrowser* sender, const sonorith::WebBrowser::Navigation& navigation, bool& cancel) {
            if (m_main_form)
                m_main_form->m_web_browserBeforeNavigate2(sender, navigation, cancel);
        });
    connect(m_btn_close, &QPushButton::clicked, this, &TDownloadingSoundForm::m_btn_close2Click);
    connect(m_btn_live_demo, &QPushButton::clicked, this, [this] {
        m_live_demo_chosen = true;
        accept();
    });
    Timer1 = new QTimer(this);
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &TDownloadingSoundForm::Timer1Timer);
    Timer1->start();
}

void TDownloadingSoundForm::Timer1Timer()
{
    // Shown once in front at first, and from then on for as long as the main
    // window asks (the quiz closing over it), until this window is closed.
    const bool asked = m_main_form && m_main_form->m_keep_browser_window_front;
    if (!m_first_front && !asked)
        return;
    m_first_front = false;
    raise();
    activateWindow();
}

void TDownloadingSoundForm::m_btn_close2Click()
{
    if (m_main_form)
        m_main_form->m_keep_browser_window_front = false;
    accept();
}
