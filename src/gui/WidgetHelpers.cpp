#include "gui/WidgetHelpers.h"

#include <QPalette>
#include <QWidget>

namespace sonorith {

void SetFontColor(QWidget* w, const QColor& color)
{
    if (!w || !color.isValid())
        return;
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, color);
    p.setColor(QPalette::ButtonText, color);
    p.setColor(QPalette::Text, color);
    w->setPalette(p);
}

} // namespace sonorith
