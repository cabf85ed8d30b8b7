/*
 * Carries one long run across many short calls. The next address, the step total and a first-slice
 * flag live between calls, while registers and memory stay in the machine itself. Call start
 * first, then slice until it returns a result; every ending goes through finish, which clears the
 * running flag.
 */
#include "session/RunSession.h"

namespace kv4 {

void SlicedRun::start(std::uint16_t address) {
    m_debugger.forgetHistory();
    m_running = true;
    m_first = true;
    m_next = address;
    m_steps = 0;
}

std::optional<RunResult> SlicedRun::slice(Console& console, std::uint32_t steps,
                                          ScreenListener* screen) {
    if (!m_running)
        return std::nullopt;
    // A run does not stop at its own first instruction; a slice that goes on must, where the
    // one long run would have.
    if (!m_first && IsMemoryAddress(m_next) && m_debugger.marks.breakAt(m_next)) {
        RunResult r;
        r.end = RunEnd::Breakpoint;
        r.status = kBreakpointStop;
        r.CP = m_next;
        r.A = m_s.A, r.X = m_s.X, r.Z = m_s.Z, r.EI = m_s.EI;
        r.TECL = m_s.TECL, r.PANT = m_s.PANT;
        return finish(r);
    }
    RunOptions options;
    // A request for zero steps still runs one, so each slice can make progress.
    options.maxSteps = steps == 0 ? 1 : steps;
    options.screen = screen;
    options.marks = &m_debugger.marks;
    // Later slices must keep the registers, since they continue the same run.
    options.clearRegisters = m_first;
    const RunResult r = RunToEnd(m_s, console, m_next, options);
    m_first = false;
    m_steps += r.steps;
    // Stopped without a stop request means that only the slice's step limit was reached, so the
    // run goes on from CP.
    if (r.end == RunEnd::Stopped && !console.stopRequested()) {
        m_next = r.CP;
        return std::nullopt;
    }
    return finish(r);
}

RunResult SlicedRun::stop() {
    RunResult r;
    r.end = RunEnd::Stopped;
    r.status = kProcessInterrupted;
    r.CP = m_next;
    r.A = m_s.A, r.X = m_s.X, r.Z = m_s.Z, r.EI = m_s.EI;
    r.TECL = m_s.TECL, r.PANT = m_s.PANT;
    return finish(r);
}

RunResult SlicedRun::finish(RunResult r) {
    m_running = false;
    // The total replaces the last slice's own count: slices of 1000, 1000 and 250 steps report
    // 2250.
    r.steps = m_steps;
    return r;
}

} // namespace kv4
