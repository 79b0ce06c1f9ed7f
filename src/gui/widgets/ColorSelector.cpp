/*
 * A tool button that shows its colour as a swatch icon, with the colour's name as its tool tip. A
 * click opens the colour dialog, and only a valid pick updates the swatch and emits colorSelected.
 */
#include "gui/widgets/ColorSelector.h"

#include <QColorDialog>
#include <QPixmap>

namespace sonorith {

ColorSelector::ColorSelector(QWidget* parent, const QString& name)
    : QToolButton(parent)
{
    setObjectName(name);
    setAutoRaise(false);
    setIconSize(QSize(28, 14));
    SetSelectedColor(m_color);
    connect(this, &QToolButton::clicked, this, &ColorSelector::Pick);
}

void ColorSelector::SetSelectedColor(const QColor& color)
{
    m_color = color;
    QPixmap swatch(iconSize());
    swatch.fill(color);
    setIcon(QIcon(swatch));
    setToolTip(color.name());
}

void ColorSelector::Pick()
{
    const QColor chosen = QColorDialog::getColor(m_color, this, toolTip());
    // Cancelling the dialog returns an invalid colour, which changes nothing.
    if (!chosen.isValid())
        return;
    SetSelectedColor(chosen);
    emit colorSelected(chosen);
}

} // namespace sonorith
