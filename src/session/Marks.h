#pragma once

#include <cstdint>

#include "exec/StopMarks.h"

namespace kv4 {

// "punto de parada" and "parar al escribir" of the memory view's rows and the listing's lines:
// the mark at `address` set when it was clear, cleared when it was set. Returns whether it is
// set now.
bool ToggleBreakpoint(StopMarks& marks, std::uint16_t address);
bool ToggleWatch(StopMarks& marks, std::uint16_t address);

} // namespace kv4
