#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

#include <optional>

class QWidget;

// Where a form of `form` size goes centred over `reference` (the whole screen
// without a reference), kept on a screen of `screen` size: a form that
// would reach past the right or bottom edge is moved back, and one larger
// than the screen starts at 0.
QPoint CenterPosition(const std::optional<QRect>& reference, const QSize& form, const QSize& screen);

// Places `form` over `reference` (a window or a control), or in the middle of
// the primary screen when there is no reference or `useReference` is off.
// Does nothing without a form.
void CenterControl(QWidget* reference, QWidget* form, bool useReference = true);
