/*
 * Moves the form to the spot CenterPosition gives from the form's frame size, the primary screen's
 * size and, when a reference is used, that reference's area.
 */
#include "gui/CenterControl.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

void CenterControl(QWidget* reference, QWidget* form, bool useReference)
{
    if (!form)
        return;
    const QScreen* primary = QGuiApplication::primaryScreen();
    const QSize screen = primary ? primary->geometry().size() : QSize();
    std::optional<QRect> area;
    // A window's frame includes its title bar; a child control has no frame, so its own geometry
    // is used.
    if (useReference && reference)
        area = reference->isWindow() ? reference->frameGeometry() : reference->geometry();
    form->move(CenterPosition(area, form->frameGeometry().size(), screen));
}
