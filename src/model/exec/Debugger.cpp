/*
 * Steps, runs and takes back a machine that the caller owns, keeping the stepper's pending fetch,
 * the breakpoints and the history in agreement with it. Clicks and runs are announced to the
 * history before the machine moves, since its checkpoints copy the state to replay from. Starting,
 * resetting or placing a program again empties that history.
 */
#include "exec/Debugger.h"

#include <map>

#include "core/Decode.h"

namespace kv4 {

void Debugger::prepare(TMachineState& s) {
    stepper.prepare(s);
    history.clear();
}

void Debugger::begin(TMachineState& s, std::uint16_t start) {
    s.A = s.X = 0;
    s.Z = s.EI = 0;
    s.PANT = s.TECL = 0;
    s.Halted = false;
    s.CP = start;
    DecodeInstruction(s);
    s.ExecAddr = start;
    // The start word counts as fetched, so the first click executes it.
    stepper.setFetchPending(false);
    history.clear();
}

StepEnd Debugger::step(TMachineState& s, ScreenListener* screen) {
    history.beforeClick(s, stepper.fetchPending());
    return stepper.step(s, screen);
}

void Debugger::reset(TMachineState& s) {
    stepper.reset(s);
    history.clear();
}

// A pending fetch is made as a click of its own: it takes one history step and is not counted in
// the result's steps.
RunResult Debugger::continueRun(TMachineState& s, Console& console, std::uint64_t maxSteps,
                                ScreenListener* screen, bool resumed) {
    // Right after "Pa&so a paso" the start word has not been fetched yet.
    if (stepper.fetchPending())
        step(s, screen);
    // The run goes on from the CP the register window shows, which "mod.reg." may have moved.
    s.ExecAddr = s.CP;

    RunResult result;
    std::optional<std::uint16_t> written;
    // Only a resumed run stops on a breakpoint at its very first address, before executing
    // anything; beforeRun is then skipped.
    if (resumed && IsMemoryAddress(s.ExecAddr) && marks.breakAt(s.ExecAddr)) {
        result.end = RunEnd::Breakpoint;
        result.status = kBreakpointStop;
        result.CP = s.ExecAddr;
    } else {
        history.beforeRun(s, false);
        RunOptions options;
        options.maxSteps = maxSteps;
        options.screen = screen;
        options.marks = &marks;
        options.clearRegisters = false;
        options.recorder = &history;
        result = RunToEnd(s, console, s.ExecAddr, options);
        // A key taken right after the HALT moved the run on to the interrupt routine.
        if (result.end == RunEnd::Halted && history.tookKeyAfter(result.steps))
            result.CP = s.ExecAddr;
        // The run's last instruction, as its decode results tell it.
        if (s.ClassST && IsMemoryAddress(s.EA))
            written = s.EA;
    }
    // Decoding replaces ClassST and EA, so `written` is taken before this point. CP must be final
    // before afterRun, which stores it as the CP a replay restores.
    s.CP = result.CP;
    DecodeInstruction(s);
    s.ExecAddr = s.CP;
    history.afterRun(s, result.steps, written);
    // Copied from the machine because the breakpoint branch never fills them.
    result.A = s.A;
    result.X = s.X;
    result.Z = s.Z;
    result.EI = s.EI;
    result.TECL = s.TECL;
    result.PANT = s.PANT;
    return result;
}

bool Debugger::back(TMachineState& s, Console* console) {
    return back(s, console, 1) == 1;
}

std::uint64_t Debugger::back(TMachineState& s, Console* console, std::uint64_t count) {
    bool fetchPending = false;
    const std::uint64_t done = history.back(s, console, count, fetchPending);
    // With nothing taken back, the history leaves `fetchPending` unset, so the stepper keeps its
    // own state.
    if (done > 0)
        stepper.setFetchPending(fetchPending);
    return done;
}

void Debugger::clearAll() {
    marks.clear();
    history.clear();
    m_placements.clear();
}

void Debugger::keepBreakpointsOnLines(const std::vector<LinePlacement>& placed) {
    history.clear();
    const std::vector<LinePlacement> before = std::move(m_placements);
    const std::vector<LinePlacement>& after = m_placements = placed;
    if (!marks.anyBreak())
        return;
    std::map<std::uint16_t, std::uint16_t> lineOfAddress;
    for (const LinePlacement& p : before)
        lineOfAddress.emplace(p.address, p.line);
    // emplace keeps the first entry, so a line listed with several addresses maps to the first.
    std::map<std::uint16_t, std::uint16_t> addressOfLine;
    for (const LinePlacement& p : after)
        addressOfLine.emplace(p.line, p.address);

    std::vector<std::uint16_t> keep;
    for (int a = 0; a < StopMarks::kAddresses; ++a) {
        const auto address = static_cast<std::uint16_t>(a);
        if (!marks.breakAt(address))
            continue;
        const auto line = lineOfAddress.find(address);
        if (line == lineOfAddress.end()) {
            // An address on no known line keeps its breakpoint; one whose line is gone loses it.
            keep.push_back(address);
            continue;
        }
        const auto now = addressOfLine.find(line->second);
        if (now != addressOfLine.end())
            keep.push_back(now->second);
    }
    // Moved only after the scan: with 10 going to 11 and 11 to 12, marking 11 early would confuse
    // new with old.
    for (int a = 0; a < StopMarks::kAddresses; ++a)
        marks.setBreak(static_cast<std::uint16_t>(a), false);
    for (std::uint16_t address : keep)
        marks.setBreak(address, true);
}

} // namespace kv4
