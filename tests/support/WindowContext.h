#pragma once

#include "core/MachineState.h"
#include "core/MemoryGrid.h"
#include "gui/kit/Fonts.h"
#include "gui/shared/AppContext.h"
#include "support/ScriptedDialogs.h"

namespace kv4 {

// What one window needs without the rest of the program: a started machine, the memory grid,
// dialogs answered by the test and the context that joins them. The other windows stay absent.
struct WindowContext {
    WindowContext() { InitialiseMachine(state); }

    // First of all: a window that measures a font before the substitutions keeps the wrong one.
    struct Fonts {
        Fonts() { InstallFontSubstitutions(); }
    } fonts;
    TMachineState state;
    MemoryGrid grid;
    ScriptedDialogs dialogs;
    AppContext app{state, grid, dialogs};
};

} // namespace kv4
