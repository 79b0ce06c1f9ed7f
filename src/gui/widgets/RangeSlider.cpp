/*
 * Two-thumb range slider. SetRange and the two position setters keep min <= left <= right <= max,
 * XOf and PositionOf map values to pixels across the width less half a thumb at each end, painting
 * draws the track, the highlighted span and both thumbs, and a press picks a thumb that move
 * events drag until release.
 */
#include "gui/widgets/RangeSlider.h"

#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include <algorithm>

namespace {
constexpr int kThumb = 6; // half the width of a thumb, in pixels
}

RangeSlider::RangeSlider(QWidget* parent, const QString& name)
    : QWidget(parent)
{
    setObjectName(name);
    setMinimumHeight(18);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void RangeSlider::SetRange(int min, int max)
{
    m_min = min;
    // A max below min collapses onto min: SetRange(5, 3) gives 5..5, and both thumbs clamp to 5.
    // The start is clamped first so the end can be clamped against it.
    m_max = std::max(min, max);
    m_left = std::clamp(m_left, m_min, m_max);
    m_right = std::clamp(m_right, m_left, m_max);
    update();
}

void RangeSlider::SetPositionLeft(int position)
{
    position = std::clamp(position, m_min, m_max);
    // An unchanged position returns without a repaint.
    if (position > m_right || position == m_left)
        return;
    m_left = position;
    update();
}

void RangeSlider::SetPositionRight(int position)
{
    position = std::clamp(position, m_min, m_max);
    if (position < m_left || position == m_right)
        return;
    m_right = position;
    update();
}

int RangeSlider::XOf(int position) const
{
    const int span = std::max(1, m_max - m_min);
    const int width = std::max(1, this->width() - 2 * kThumb);
    // The product is taken in long long so wide ranges do not overflow. Width 200 gives 188 usable
    // pixels; with range 0..2, position 1 maps to 6 + 94 = 100.
    return kThumb + static_cast<int>(static_cast<long long>(position - m_min) * width / span);
}

int RangeSlider::PositionOf(int x) const
{
    const int width = std::max(1, this->width() - 2 * kThumb);
    const long long span = m_max - m_min;
    // Rounds to the nearest value by adding half the width before dividing: width 200, range 0..2,
    // x = 100 gives (94 * 2 + 94) / 188 = 1. Points past either end clamp to min or max.
    return m_min
        + static_cast<int>(
            (static_cast<long long>(std::clamp(x - kThumb, 0, width)) * span + width / 2) / width);
}

void RangeSlider::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const int mid = height() / 2;
    const QPalette& pal = palette();
    p.setPen(Qt::NoPen);
    p.setBrush(pal.color(QPalette::Mid));
    p.drawRoundedRect(QRect(kThumb, mid - 2, width() - 2 * kThumb, 4), 2, 2);
    p.setBrush(pal.color(QPalette::Highlight));
    p.drawRect(QRect(QPoint(XOf(m_left), mid - 2), QPoint(XOf(m_right), mid + 2)));
    p.setPen(pal.color(QPalette::Dark));
    p.setBrush(pal.color(QPalette::Button));
    for (int position : { m_left, m_right })
        p.drawRoundedRect(QRect(XOf(position) - kThumb, 1, 2 * kThumb, height() - 2), 3, 3);
}

void RangeSlider::mousePressEvent(QMouseEvent* event)
{
    emit MousePressed();
    const int x = event->position().toPoint().x();
    // The nearer thumb is taken; on a tie, the one the pointer lies outside of.
    const int toLeft = std::abs(x - XOf(m_left));
    const int toRight = std::abs(x - XOf(m_right));
    // On a tie, as when both thumbs sit on one spot, a pointer left of the start takes the start
    // thumb and any other takes the end thumb, so thumbs on one spot can be pulled apart either
    // way.
    m_dragged = toLeft < toRight || (toLeft == toRight && x < XOf(m_left)) ? 1 : 2;
    // The press itself moves the chosen thumb to the pointer.
    mouseMoveEvent(event);
}

void RangeSlider::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_dragged)
        return;
    const int position = PositionOf(event->position().toPoint().x());
    const int before = m_dragged == 1 ? m_left : m_right;
    if (m_dragged == 1)
        SetPositionLeft(position);
    else
        SetPositionRight(position);
    const int after = m_dragged == 1 ? m_left : m_right;
    // Changed is emitted only if the setter actually moved the thumb, not for a refused or
    // unchanged position.
    if (after != before)
        emit Changed();
    if (m_hint)
        QToolTip::showText(event->globalPosition().toPoint(), m_hint(after), this);
}

void RangeSlider::mouseReleaseEvent(QMouseEvent*)
{
    // Ends the drag so later moves are ignored.
    m_dragged = 0;
    emit MouseReleased();
    emit Clicked();
}
