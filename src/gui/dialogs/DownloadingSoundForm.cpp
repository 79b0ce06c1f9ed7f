#include "gui/dialogs/DownloadingSoundForm.h"

#include "core/web/PageTextSizes.h"

#include "gui/WidgetHelpers.h"
#include "gui/mainform/MainForm.h"
#include "gui/widgets/WebBrowser.h"

#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QQuickWidget>
#include <QQuickWindow>
#include <QScreen>
#include <QStyle>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// The window's size as it is made for a large enough screen.
constexpr int kWidth = 790;
constexpr int kHeight = 654;

// Shows `html` in `view` in the sizes the web engine will give the page:
// its text, headings and margins in pixels as the engine reads the page's
// rules, the body's margin around it and margins that meet collapsed, so
// nothing moves when the page's view takes the text's place. The view's
// own reading of the page's style knows no sizes in em and has other
// margins of its own.
void ShowInPageSizes(QTextBrowser* view, const QString& html)
{
    const sonorith::PageTextSizes sizes = sonorith::ReadPageTextSizes(html.toStdString());
    QFont font = view->font();
    font.setPixelSize(std::max(1, qRound(sizes.paragraph.fontPx)));
    view->setFont(font);
    view->setHtml(html);
    QTextDocument* document = view->document();
    QTextFrameFormat frame = document->rootFrame()->frameFormat();
    frame.setTopMargin(sizes.bodyMarginTopPx);
    frame.setBottomMargin(sizes.bodyMarginBottomPx);
    frame.setLeftMargin(sizes.bodyMarginLeftPx);
    frame.setRightMargin(sizes.bodyMarginRightPx);
    document->rootFrame()->setFrameFormat(frame);
    QTextCursor cursor(document);
    bool first = true;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        if (block.textList() || QTextCursor(block).currentTable())
            continue;
        const int level = block.blockFormat().headingLevel();
        const sonorith::PageTextSizes::Block& size
            = level >= 1 && level <= 6 ? sizes.headings[std::size_t(level - 1)] : sizes.paragraph;
        QTextBlockFormat format = block.blockFormat();
        // The first block's top margin and the body's meet: the larger stands.
        format.setTopMargin(first ? std::max(0.0, size.marginTopPx - sizes.bodyMarginTopPx) : size.marginTopPx);
        format.setBottomMargin(size.marginBottomPx);
        // The view reads the body's margin into each block's sides as well:
        // the body's margin is the frame's, once.
        format.setLeftMargin(0);
        format.setRightMargin(0);
        cursor.setPosition(block.position());
        cursor.setBlockFormat(format);
        first = false;
        if (level < 1 || level > 6)
            continue;
        // The view sizes a heading by a step over the text's size, which
        // overrides any size given with it: the step goes, the size stays.
        const qreal points = size.fontPx * 72.0 / std::max(1, view->logicalDpiY());
        std::vector<QTextFragment> fragments;
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment)
            fragments.push_back(fragment.fragment());
        for (const QTextFragment& fragment : fragments) {
            QTextCharFormat chars = fragment.charFormat();
            chars.clearProperty(QTextFormat::FontSizeAdjustment);
            chars.setFontPointSize(points);
            cursor.setPosition(fragment.position());
            cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
            cursor.setCharFormat(chars);
        }
    }
}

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
    m_browser_sound_center = new sonorith::WebBrowser(this, QStringLiteral("m_browser_sound_center"));
    // One cell: the page's text, when shown, lies over the page's view.
    m_page_area = new QGridLayout;
    m_page_area->setContentsMargins(0, 0, 0, 0);
    m_page_area->addWidget(m_browser_sound_center, 0, 0);
    layout->addLayout(m_page_area, 1);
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
    // Started by the show: a window made ahead of it waits unseen.
}

void TDownloadingSoundForm::PrepareUnseen()
{
    sonorith::WebBrowser::PrepareWindowForViews(this);
    m_drawing_unseen = true;
    sonorith::WebBrowser::DrawWindowUnseen(this, [this] {
        m_drawing_unseen = false;
        // Not drawn (nowhere to draw it unseen), it is ready all the same:
        // only its first show is slower.
        m_prepared = true;
    });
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
    if (frame.height() <= 0)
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

void TDownloadingSoundForm::ShowTextUntilPageLoads(const QString& html, const QString& address)
{
    if (!m_page_text) {
        m_page_text = new QTextBrowser(this);
        m_page_text->setObjectName(QStringLiteral("m_page_text"));
        m_page_text->setFrameShape(QFrame::NoFrame);
        // Its links wait for the page, whose links the main window follows.
        m_page_text->setOpenLinks(false);
        m_page_area->addWidget(m_page_text, 0, 0);
        // The window's surface suits the view from the start: the view
        // coming later does not make the window again (a black frame).
        sonorith::WebBrowser::PrepareWindowForViews(this);
        // The page is drawn a moment after it has loaded: the text goes once
        // the view's surface has drawn a frame, so that no blank frame comes
        // between the two (a failed page goes the same way).
        const auto pageCame = [this] {
            if (!m_page_text || m_page_text->isHidden())
                return;
            QPointer<QTextBrowser> text = m_page_text;
            const auto leave = [text] {
                if (text)
                    text->hide();
            };
            auto* surface = m_browser_sound_center->findChild<QQuickWidget*>();
            if (QQuickWindow* frames = surface ? surface->quickWindow() : nullptr)
                connect(frames, &QQuickWindow::afterRendering, m_page_text, leave,
                    Qt::ConnectionType(Qt::QueuedConnection | Qt::SingleShotConnection));
            // A view that draws nothing more still gives the page its place.
            QTimer::singleShot(1000, m_page_text, leave);
        };
        connect(m_browser_sound_center, &sonorith::WebBrowser::documentComplete, this, pageCame);
        connect(m_browser_sound_center, &sonorith::WebBrowser::navigateError, this, pageCame);
    }
    ShowInPageSizes(m_page_text, html);
    m_page_text->show();
    m_page_text->raise();
    // Not shown, the browser makes no view yet, and one made already (the
    // window made ahead) draws nothing; neither starts the page yet.
    m_browser_sound_center->hide();
    bool painted = false;
    sonorith::OnEvent(m_page_text->viewport(), QEvent::Paint, [this, address, painted]() mutable {
        if (std::exchange(painted, true))
            return;
        // After this paint has reached the screen: shown under the text, the
        // view starts its page and draws it while the text is read.
        QTimer::singleShot(0, this, [this, address] {
            m_browser_sound_center->show();
            m_browser_sound_center->Navigate(address);
            if (m_page_text->isVisible())
                m_page_text->raise();
        });
    });
}

void TDownloadingSoundForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (m_drawing_unseen)
        return;
    if (!Timer1->isActive())
        Timer1->start();
    // The window manager adds its frame after the show: fit again with it.
    QTimer::singleShot(0, this, [this] { FitToScreen(screen()); });
}
