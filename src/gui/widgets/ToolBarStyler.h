#pragma once

#include <QColor>

class QToolBar;
class QWidget;

// Paints tool bars with one vertical gradient, and the strip a bar stands
// in with another, so that a styled bar reads as one band across its place.
class ToolBarStyler {
public:
    // Unset colours leave that part as the style draws it.
    QColor background_from;
    QColor background_to;
    QColor dock_from;
    QColor dock_to;

    // The bar gets the background gradient; its dock, when it has one of its
    // own (a holder widget, not the window), the dock gradient.
    void Apply(QToolBar* bar, QWidget* dock = nullptr) const;
};
