#include "gui/dialogs/DownloadingSoundForm.h"

#include "gui/mainform/MainForm.h"
#include "gui/widgets/WebBrowser.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The window's size as it is made for a large enough screen.
constexpr int kWidth = 790;
constexpr int kHeight = 654;

} // namespace

TDownloadingSoundForm::TDownloadingSoundForm(TMainForm* owner)
    : QDialog(owner, Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint
              | Qt::WindowStaysOnTopHint)
    , m_main_form(owner)
{
    setObjectName(QStringLiteral("DownloadingSoundForm"));
    setWindowTitle(QStringLiteral("Downloading Sounds"));
    resize(kWidth, kHeight);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The page's view is made once the window is on screen with its own
    // text: made while the window is shown, it holds the first painting up
    // for a long while on a busy machine. Its place is kept meanwhile.
    auto* place = new QWidget(this);
    auto* placeLayout = new QVBoxLayout(place);
    placeLayout->setContentsMargins(0, 0, 0, 0);
    m_browser_sound_center = new sonorith::WebBrowser(place, QStringLiteral("m_browser_sound_center"));
    placeLayout->addWidget(m_browser_sound_center);
    m_browser_sound_center->hide();
    layout->addWidget(place, 1);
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

void TDownloadingSoundForm::FitToScreen(const QScreen* screen)
{
    if (screen)
        FitInto(screen->availableGeometry());
}

void TDownloadingSoundForm::FitInto(const QRect& area)
{
    // The frame is known once the window is shown; before that the usual
    // height of a title bar stands in for it.
    QSize frame = frameGeometry().size() - size();
    if (frame.isEmpty())
        frame = QSize(0, style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this));
    const QSize fitted(std::min(kWidth, area.width() - frame.width()), std::min(kHeight, area.height() - frame.height()));
    if (size() != fitted)
        resize(fitted);
    const QSize outer = size() + frame;
    QPoint at = frameGeometry().topLeft();
    at.setX(std::clamp(at.x(), area.left(), std::max(area.left(), area.right() + 1 - outer.width())));
    at.setY(std::clamp(at.y(), area.top(), std::max(area.top(), area.bottom() + 1 - outer.height())));
    if (at != frameGeometry().topLeft())
        move(at);
}

void TDownloadingSoundForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The window manager adds its frame after the show: fit again with it.
    QTimer::singleShot(0, this, [this] { FitToScreen(screen()); });
}

void TDownloadingSoundForm::paintEvent(QPaintEvent* event)
{
    QDialog::paintEvent(event);
    // Painted once: the page follows in a turn of its own.
    if (m_browser_sound_center->isHidden() && !m_page_due) {
        m_page_due = true;
        QTimer::singleShot(0, this, [this] { m_browser_sound_center->show(); });
    }
}
