#pragma once

#include <cstdint>
#include <vector>

#include "core/MachineState.h"
#include "exec/CheckpointHistory.h"
#include "exec/RunToEnd.h"
#include "exec/Step.h"
#include "exec/StopMarks.h"

namespace kv4 {

// Where an instruction of an assembly went: its source line (0 first) and its address.
struct LinePlacement {
    std::uint16_t line = 0;
    std::uint16_t address = 0;
};

// Debugging on the machine it is given: the breakpoints and watches, step-by-step execution,
// "continuar" and "paso atrás". Lives as long as the machine, so the marks survive the windows.
class Debugger {
public:
    StopMarks marks;
    Stepper stepper;
    CheckpointHistory history;

    // "Pa&so a paso": a fresh start, with nothing to go back to.
    void prepare(TMachineState& s);
    // Steps from `start` on as a run starts: the registers cleared, the first step runs the
    // word at `start`.
    void begin(TMachineState& s, std::uint16_t start);
    // "prox. paso", recorded for "paso atrás".
    StepEnd step(TMachineState& s, ScreenListener* screen = nullptr);
    // "&reset ": executes nothing and forgets the history.
    void reset(TMachineState& s);

    // "continuar": runs from the registers as they are (from CP), through the fast loop, with the
    // console and keyboard interrupts, until a breakpoint, a watch, HALT, a stop, leaving memory or
    // `maxSteps` (0: no limit); then CP, ExecAddr and the decode results are those the register
    // window shows: the instruction the next step runs (after a HALT, the HALT). `resumed`: this
    // call goes on with a run paused between two of its instructions, so a breakpoint at the very
    // next one stops it.
    RunResult continueRun(TMachineState& s, Console& console, std::uint64_t maxSteps = 0,
                          ScreenListener* screen = nullptr, bool resumed = false);

    // "paso atrás": false when there is nothing to take back.
    bool back(TMachineState& s, Console* console);
    // `count` of them at once; returns how many it took back (fewer at the history's start).
    std::uint64_t back(TMachineState& s, Console* console, std::uint64_t count);

    // The machine was replaced wholesale (assembly, image, reset).
    void forgetHistory() { history.clear(); }
    // A window changed memory or the registers: going back still reaches the steps before.
    void noteEdit() { history.noteEdit(); }

    // A new document: no marks, no history.
    void clearAll();

    // The same source assembled again with these instructions: a breakpoint on an instruction
    // of the last successful assembly moves to the instruction now on its line, or goes when
    // that line holds none; breakpoints elsewhere stay at their address. The history goes,
    // since memory was replaced.
    void keepBreakpointsOnLines(const std::vector<LinePlacement>& placed);

    // The instructions of the last successful assembly of the current source.
    const std::vector<LinePlacement>& placements() const { return m_placements; }

private:
    std::vector<LinePlacement> m_placements;
};

} // namespace kv4
