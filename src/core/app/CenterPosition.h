#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

#include <optional>

// Where a form of `form` size goes centred over `reference` (the whole screen
// without a reference), kept on a screen of `screen` size: a form that
// would reach past the right or bottom edge is moved back, and one larger
// than the screen starts at 0.
QPoint CenterPosition(const std::optional<QRect>& reference, const QSize& form, const QSize& screen);
