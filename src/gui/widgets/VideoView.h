#pragma once

#include <QImage>
#include <QVideoFrame>
#include <QWidget>

class QVideoSink;

// The picture of a video: the frames its sink receives, drawn by the widget
// itself, the picture's shape kept and the rest black.
//
// It is an ordinary widget drawn with the rest of its window. A video area
// with a native window of its own would make its ancestors and their
// siblings native windows too, and the window's page views, drawn through
// the graphics card, cannot draw into those: the whole window would stop
// drawing.
class VideoView : public QWidget {
    Q_OBJECT
public:
    explicit VideoView(QWidget* parent);

    // Where a player sends its frames.
    QVideoSink* videoSink() const { return m_sink; }

    // Full screen as a window of its own; back in its place when left.
    void setFullScreen(bool on);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void TakeFrame(const QVideoFrame& frame);

    QVideoSink* m_sink = nullptr;
    QVideoFrame m_frame;
    // The frame as a picture, made when it is first drawn: frames that come
    // while the page is hidden cost nothing.
    QImage m_picture;
    Qt::WindowFlags m_flags_in_place;
    bool m_full_screen = false;
};
