#pragma once

#include "core/app/CenterPosition.h"

class QWidget;

// Places `form` over `reference` (a window or a control), or in the middle of
// the primary screen when there is no reference or `useReference` is off.
// Does nothing without a form.
void CenterControl(QWidget* reference, QWidget* form, bool useReference = true);
