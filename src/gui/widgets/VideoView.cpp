/*
 * Keeps the newest frame from its own sink and paints it scaled to fit and centred on black; the
 * frame becomes an image only when painted. Full screen makes the widget a top-level window and
 * restores its window-type flags afterwards.
 */
#include "gui/widgets/VideoView.h"

#include <QPainter>
#include <QVideoSink>

VideoView::VideoView(QWidget* parent)
    : QWidget(parent)
    , m_sink(new QVideoSink(this))
{
    // Every pixel is drawn on each paint: black around the picture.
    setAttribute(Qt::WA_OpaquePaintEvent);
    connect(m_sink, &QVideoSink::videoFrameChanged, this, &VideoView::TakeFrame);
}

void VideoView::TakeFrame(const QVideoFrame& frame)
{
    m_frame = frame;
    // Drops the old picture so the next paint converts this frame.
    m_picture = QImage();
    if (isVisible())
        update();
}

void VideoView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    if (m_picture.isNull() && m_frame.isValid())
        m_picture = m_frame.toImage();
    if (m_picture.isNull())
        return;
    // A 640x480 picture in an 800x400 widget scales to 533x400, leaving black strips at the sides.
    QRect target(QPoint(), m_picture.size().scaled(size(), Qt::KeepAspectRatio));
    target.moveCenter(rect().center());
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, m_picture);
}

void VideoView::setFullScreen(bool on)
{
    if (on == m_full_screen)
        return;
    m_full_screen = on;
    Qt::WindowFlags flags = windowFlags();
    if (on) {
        // Only the Window and SubWindow bits are kept, and leaving full screen puts back exactly
        // these.
        m_flags_in_place = flags & (Qt::Window | Qt::SubWindow);
        flags |= Qt::Window;
        flags &= ~Qt::SubWindow;
        setWindowFlags(flags);
        showFullScreen();
    } else {
        flags &= ~(Qt::Window | Qt::SubWindow);
        flags |= m_flags_in_place;
        setWindowFlags(flags);
        showNormal();
    }
}
