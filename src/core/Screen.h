#pragma once

#include "core/MachineState.h"

namespace kv4 {

// Appends the character in PANT to ScreenText (backspace erases, carriage return pads to the
// end of the row) and brings the two memo lines up to date.
void ScreenOutput(TMachineState& s);

// Empties the screen text and both memo lines.
void ScreenReset(TMachineState& s);

} // namespace kv4
