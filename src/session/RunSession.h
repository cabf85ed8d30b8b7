#pragma once

#include <cstdint>
#include <optional>

#include "exec/Debugger.h"

namespace kv4 {

// "entrar" of "Ejecución hasta el fin" for a front end that cannot wait for the whole run: the
// run goes in slices of a given number of instructions, between which the front end repaints
// and queues the keys typed (the console keeps them for the next slice, whose interrupts take
// them as in one long run). Breakpoints and watches of the debugger stop it as they stop a run.
class SlicedRun {
public:
    SlicedRun(TMachineState& s, Debugger& debugger) : m_s(s), m_debugger(debugger) {}

    // A run from `start`: the registers cleared, nothing to take back.
    void start(std::uint16_t address);
    // At most `steps` more instructions; the result once the run ended, none while it goes on.
    std::optional<RunResult> slice(Console& console, std::uint32_t steps,
                                   ScreenListener* screen = nullptr);
    // "detener": the run ends where it is, as a stopped run ends.
    RunResult stop();
    bool running() const { return m_running; }

private:
    RunResult finish(RunResult r);

    TMachineState& m_s;
    Debugger& m_debugger;
    bool m_running = false;
    bool m_first = true;
    std::uint16_t m_next = 0;
    std::uint64_t m_steps = 0;
};

} // namespace kv4
