#pragma once

#include "gui/Messages.h"

#include <vector>

namespace sonorith::test {

// The message boxes recorded since the last RecordBoxes().
std::vector<sonorith::MessageRecord>& Boxes();
// Empties Boxes() and replaces the boxes by a recorder that answers every
// question with `answer`; SetMessageHook(nullptr) shows them again.
void RecordBoxes(bool answer);

} // namespace sonorith::test
