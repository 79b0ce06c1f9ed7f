/*
 * Provides a frameless, always-on-top tool window that shows a list of lines as HTML and reports
 * link clicks as signals instead of following them. Every text setter stores the lines and
 * re-renders the whole page through Refresh. A single-shot timer, started on each show when its
 * interval is positive, hides the window and emits AutoHide, while the close button and Esc emit
 * Closed instead. Because the window has no frame, a left-button drag anywhere on it moves it.
 */
#include "gui/widgets/AlertWindow.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMainWindow>
#include <QMouseEvent>
#include <QScreen>
#include <QTextBrowser>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

AlertWindow::AlertWindow(QWidget* owner, const QString& name)
    : QWidget(owner, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    , m_caption(new QLabel(this))
    , m_close(new QToolButton(this))
    , m_view(new QTextBrowser(this))
{
    if (!name.isEmpty())
        setObjectName(name);
    // The window appears without taking focus from the window the learner is working in.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setWindowOpacity(250.0 / 255.0);
    resize(400, 165);
    setAutoFillBackground(true);
    setStyleSheet(QStringLiteral("AlertWindow { background: #fdfdf6; border: 1px solid #8a9bb5; }"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 4, 6, 6);
    layout->setSpacing(2);
    auto* bar = new QHBoxLayout;
    QFont bold = m_caption->font();
    bold.setBold(true);
    m_caption->setFont(bold);
    bar->addWidget(m_caption, 1);
    m_close->setObjectName(QStringLiteral("closeButton"));
    m_close->setText(QStringLiteral("\u2715"));
    m_close->setAutoRaise(true);
    m_close->setToolTip(tr("Close"));
    bar->addWidget(m_close);
    layout->addLayout(bar);
    // With both settings off, a click on a link neither navigates the view nor opens anything
    // outside; anchorClicked is its only effect.
    m_view->setOpenLinks(false);
    m_view->setOpenExternalLinks(false);
    m_view->setFrameShape(QFrame::NoFrame);
    layout->addWidget(m_view, 1);

    connect(m_view, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) {
        // The anchor as written in the page; Qt hands it over as a URL.
        emit AnchorClicked(url.toString(QUrl::PrettyDecoded));
    });
    connect(m_close, &QToolButton::clicked, this, &AlertWindow::CloseByLearner);
    // Single-shot, so there is one hide per show; the timeout emits AutoHide, which differs from
    // the Closed signal of a close by the learner.
    m_hide_timer.setSingleShot(true);
    connect(&m_hide_timer, &QTimer::timeout, this, [this] {
        hide();
        emit AutoHide();
    });
}

void AlertWindow::SetCaption(const QString& caption)
{
    m_caption->setText(caption);
}

void AlertWindow::SetLines(const QStringList& lines)
{
    m_lines = lines;
    Refresh();
}

void AlertWindow::AddLine(const QString& line)
{
    m_lines << line;
    Refresh();
}

void AlertWindow::ClearText()
{
    m_lines.clear();
    Refresh();
}

QString AlertWindow::Html() const
{
    return m_lines.join(QStringLiteral("<br>"));
}

void AlertWindow::Refresh()
{
    m_view->setHtml(Html());
}

// A delay of 0 or less stops a running timer, and showEvent then never starts it.
void AlertWindow::SetAutoHideDelay(int ms)
{
    m_hide_timer.setInterval(ms);
    if (ms <= 0)
        m_hide_timer.stop();
}

void AlertWindow::CloseByLearner()
{
    hide();
    emit Closed();
}

void AlertWindow::PlaceTopRight()
{
    // Falls back to the primary screen when the widget has no screen yet; if neither exists, the
    // window stays where it is.
    QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    int right = area.right();
    int top = area.top();
    // On a small screen the owner's tool bar reaches the screen's right edge:
    // the window stands below the bars, inside the owner's work area.
    auto* owner = qobject_cast<QMainWindow*>(parentWidget());
    if (owner && owner->isVisible() && owner->centralWidget()) {
        const QWidget* work = owner->centralWidget();
        const QRect inside(work->mapToGlobal(QPoint(0, 0)), work->size());
        top = std::max(top, inside.top());
        right = std::min(right, inside.right());
    }
    // With a right edge of 1919 and a width of 400, x is 1919-400-8 = 1511, leaving an 8 px
    // margin. The max keeps the left edge on screen when the window is wider than the area, and y
    // sits 8 px below the top.
    move(std::max(area.left(), right - width() - 8), top + 8);
}

void AlertWindow::keyPressEvent(QKeyEvent* event)
{
    // Esc acts like the close button and emits Closed; other keys go to the base class.
    if (event->key() == Qt::Key_Escape) {
        CloseByLearner();
        return;
    }
    QWidget::keyPressEvent(event);
}

void AlertWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The timer restarts on every show, so the delay counts from the latest show; ShowMessage is
    // emitted afterwards.
    if (m_hide_timer.interval() > 0)
        m_hide_timer.start();
    emit ShowMessage();
}

void AlertWindow::mousePressEvent(QMouseEvent* event)
{
    // The window has no frame: it is moved by its caption area.
    m_drag_offset = event->globalPosition().toPoint() - frameGeometry().topLeft();
}

void AlertWindow::mouseMoveEvent(QMouseEvent* event)
{
    // The window moves only while the left button is held.
    if (event->buttons() & Qt::LeftButton)
        move(event->globalPosition().toPoint() - m_drag_offset);
}
