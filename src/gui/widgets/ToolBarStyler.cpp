#include "gui/widgets/ToolBarStyler.h"

#include <QToolBar>

namespace {

QString Gradient(const QString& selector, const QColor& from, const QColor& to)
{
    return QStringLiteral("%1 { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 %2, stop:1 %3);"
                          " border: none; }")
        .arg(selector, from.name(), to.name());
}

} // namespace

void ToolBarStyler::Apply(QToolBar* bar, QWidget* dock) const
{
    if (!bar)
        return;
    // Selectors by name: the sheet paints the bar (or its dock) alone, never
    // the buttons and boxes on it.
    if (background_from.isValid() && background_to.isValid())
        bar->setStyleSheet(
            Gradient(QStringLiteral("QToolBar#") + bar->objectName(), background_from, background_to));
    if (dock && dock_from.isValid() && dock_to.isValid()) {
        dock->setAttribute(Qt::WA_StyledBackground, true);
        dock->setStyleSheet(Gradient(QStringLiteral("#") + dock->objectName(), dock_from, dock_to));
    }
}
