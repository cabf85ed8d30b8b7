#pragma once

#include "core/MachineState.h"

namespace kv4 {

// Watches a run step by step, for a debugger that records an undo history. A run with a tracer
// keeps the machine state exact (decode results included) before every call.
class RunTracer {
public:
    virtual ~RunTracer() = default;
    // Before each instruction the run executes, ExecAddr at that instruction.
    virtual void beforeInstruction(const TMachineState& s) = 0;
    // Before a keyboard interrupt is taken: MP[63], ExecAddr and TECL still as they were (the
    // key taken is in TECL afterwards).
    virtual void beforeInterrupt(const TMachineState& s) = 0;
};

} // namespace kv4
