#pragma once

#include <cstdint>

#include "core/MachineState.h"

namespace kv4 {

// Told, for a debugger that goes back by replaying, what a run takes from outside the machine
// (the keys) and when the windows had their turn. It costs the run nothing between calls, so the
// run keeps its fast loop.
class RunRecorder {
public:
    virtual ~RunRecorder() = default;
    // An interrupt took `key` right after the run's `step`-th instruction (1 the first).
    virtual void keyTaken(std::uint64_t step, std::uint8_t key) = 0;
    // The console has just dispatched window events, after `steps` instructions; the machine is
    // settled (its decode results are those of the last instruction).
    virtual void dispatched(const TMachineState& s, std::uint64_t steps) = 0;
};

} // namespace kv4
