#include "core/app/CenterPosition.h"

QPoint CenterPosition(const std::optional<QRect>& reference, const QSize& form, const QSize& screen)
{
    const QRect area = reference ? *reference : QRect(QPoint(0, 0), screen);
    // Integer division truncates toward zero, also for a form wider than its reference.
    int left = area.left() + (area.width() - form.width()) / 2;
    int top = area.top() + (area.height() - form.height()) / 2;
    if (left + form.width() > screen.width())
        left = screen.width() - form.width();
    if (left < 0)
        left = 0;
    if (top + form.height() > screen.height())
        top = screen.height() - form.height();
    if (top < 0)
        top = 0;
    return QPoint(left, top);
}
