#pragma once

#include "asm/Assembler.h"
#include "core/MachineState.h"
#include "core/MemoryGrid.h"
#include "exec/Debugger.h"

namespace kv4 {

// The program's state beyond the machine: what every front end keeps between one command and
// the next. The machine and the memory editor's grid belong to whoever starts the program; the
// session works on them.
struct Session {
    Session(TMachineState& s, MemoryGrid& g) : state(s), grid(g) {}
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    TMachineState& state;
    MemoryGrid& grid;

    // Breakpoints, watches and the history of "paso atrás", kept with the machine.
    Debugger debugger;

    // The symbols and records of the last assembly, which the listing reads.
    Assembler assembler;

    // The register window's choice of decimal or octal, which the datapath's values follow.
    bool DecimalMode = true;

    // Whether the most recently created listing window is open.
    bool ListingOpen = false;
};

} // namespace kv4
