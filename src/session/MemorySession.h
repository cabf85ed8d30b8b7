#pragma once

#include "core/MemoryGrid.h"
#include "exec/Debugger.h"

namespace kv4 {

// "&reset  memoria" of the memory window: memory as the machine starts, nothing to take back;
// the grid's rows below the guard word read zero, the guard word's row keeps what it showed.
void ResetMemoryInSession(TMachineState& s, MemoryGrid& grid, Debugger& debugger);

} // namespace kv4
