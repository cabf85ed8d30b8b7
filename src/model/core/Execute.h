#pragma once

#include "core/MachineState.h"

namespace kv4 {

enum class ExecOutcome : std::uint8_t {
    Done,
    ScreenWritten, // a store to 4095: the screen window shows itself
    OutsideMemory, // ExecAddr is not a main-memory address: nothing was executed
};

// Executes the word at ExecAddr. Never advances to the next instruction: each caller moves
// CP and ExecAddr itself, and a branch leaves ExecAddr one below its target.
ExecOutcome ExecuteInstruction(TMachineState& s);

} // namespace kv4
