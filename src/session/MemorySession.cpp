#include "session/MemorySession.h"

namespace kv4 {

void ResetMemoryInSession(TMachineState& s, MemoryGrid& grid, Debugger& debugger) {
    // The guard word goes back into memory, but its row keeps what it showed.
    ResetMemory(s);
    debugger.forgetHistory();
    for (int a = 0; a < HaltGuardWord; ++a)
        grid.setWordTexts(a, 0);
}

} // namespace kv4
