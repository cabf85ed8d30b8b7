#include "exec/RunToEnd.h"

#include "core/ExecuteInline.h"
#include "core/IntegerText.h"
#include "exec/FastRun.h"

namespace kv4 {

StartAddressParse ParseStartAddress(std::string_view text) {
    const auto value = StrToInt(text);
    if (!value)
        return {std::nullopt, NotAnIntegerMessage(text)};
    if (*value < 0 || *value >= kMemoryWords)
        return {std::nullopt, kOutOfRange};
    return {static_cast<std::uint16_t>(*value), {}};
}

namespace {

// Why the loop ended, for the result.
struct LoopEnd {
    RunEnd end = RunEnd::Halted;
    std::uint16_t watched = 0;
};

// The run loop; with kMarks it stops at breakpoints and watches, with kTrace it tells the tracer
// about every step and keeps the decode results exact all along.
template <bool kMarks, bool kTrace>
LoopEnd RunLoop(TMachineState& s, Console& console, const RunOptions& o, std::uint64_t& steps) {
    const StopMarks* marks = o.marks;
    ScreenListener* screen = o.screen;
    const std::uint64_t limit = o.maxSteps == 0 ? UINT64_MAX : o.maxSteps;
    std::uint32_t sinceDispatch = 0;
    DeferredDecode deferred;
    LoopEnd end;
    while (!s.Halted) {
        // Instructions up to the next pause: the next dispatch or the step limit.
        const std::uint64_t left = limit - steps;
        const std::uint32_t toDispatch = kDispatchInterval - sinceDispatch;
        const auto burst = static_cast<std::uint32_t>(left < toDispatch ? left : toDispatch);
        std::uint32_t n = 0;
        bool stop = false;
        while (n < burst) {
            bool store = false;
            if constexpr (kMarks) {
                if (steps + n != 0 && IsMemoryAddress(s.ExecAddr) && marks->breakAt(s.ExecAddr)) {
                    end.end = RunEnd::Breakpoint;
                    stop = true;
                    break;
                }
                store = IsMemoryAddress(s.ExecAddr) && IsStore(s.MP[s.ExecAddr]);
            }
            if constexpr (kTrace)
                o.tracer->beforeInstruction(s);
            const ExecOutcome outcome = ExecuteWith<!kTrace>(s, kTrace ? nullptr : &deferred);
            if (outcome == ExecOutcome::OutsideMemory) {
                end.end = RunEnd::OutsideMemory;
                stop = true;
                break;
            }
            ++n;
            if (outcome == ExecOutcome::ScreenWritten && screen) {
                Settle(s, deferred);
                screen->screenWritten();
            }
            s.ExecAddr = static_cast<std::uint16_t>(s.ExecAddr + 1);

            if (console.keyPressed() && s.EI == 1) {
                if constexpr (kTrace)
                    o.tracer->beforeInterrupt(s);
                s.MP[ReturnAddressWord] = s.ExecAddr;
                s.ExecAddr = InterruptEntry;
                s.TECL = console.readKey();
            }
            if constexpr (kMarks) {
                if (store && s.EA < StopMarks::kAddresses && marks->watchAt(s.EA)) {
                    end = {RunEnd::WriteWatch, s.EA};
                    stop = true;
                    break;
                }
            }
            if (s.Halted)
                break;
        }
        steps += n;
        sinceDispatch += n;
        if (stop)
            break;
        if (sinceDispatch == kDispatchInterval) {
            sinceDispatch = 0;
            // Windows may look at the machine while events are dispatched.
            Settle(s, deferred);
            console.dispatch();
            // A program that halted on this very instruction ended by itself.
            if (console.stopRequested() && !s.Halted) {
                end.end = RunEnd::Stopped;
                break;
            }
        }
        if (steps >= limit && !s.Halted) {
            end.end = RunEnd::Stopped;
            break;
        }
    }
    Settle(s, deferred);
    return end;
}

// The run loop over the predecoded, threaded code: bursts of fast instructions wherever no
// interrupt can be taken, and one exact step (as RunLoop takes it) for each instruction the fast
// code leaves to it. With watches, the stores that may hit one take the exact step.
LoopEnd FastLoop(TMachineState& s, Console& console, const RunOptions& o, std::uint64_t& steps) {
    const StopMarks* marks = o.marks;
    ScreenListener* screen = o.screen;
    const std::uint64_t limit = o.maxSteps == 0 ? UINT64_MAX : o.maxSteps;
    std::uint32_t sinceDispatch = 0;
    DeferredDecode deferred;
    FastCode code(marks);
    LoopEnd end;
    while (!s.Halted) {
        const std::uint64_t left = limit - steps;
        const std::uint32_t toDispatch = kDispatchInterval - sinceDispatch;
        const auto burst = static_cast<std::uint32_t>(left < toDispatch ? left : toDispatch);
        const bool watching = marks && marks->anyWatch();
        std::uint32_t n = 0;
        bool stop = false;
        while (n < burst) {
            if (!(s.EI == 1 && console.keyPressed())) {
                n += code.run(s, deferred, burst - n, screen);
                if (n == burst)
                    break;
            }
            if (marks && steps + n != 0 && IsMemoryAddress(s.ExecAddr) &&
                marks->breakAt(s.ExecAddr)) {
                end.end = RunEnd::Breakpoint;
                stop = true;
                break;
            }
            const bool store = IsMemoryAddress(s.ExecAddr) && IsStore(s.MP[s.ExecAddr]);
            const ExecOutcome outcome = ExecuteWith<true>(s, &deferred);
            if (outcome == ExecOutcome::OutsideMemory) {
                end.end = RunEnd::OutsideMemory;
                stop = true;
                break;
            }
            ++n;
            if (store)
                code.invalidate(s.EA);
            if (outcome == ExecOutcome::ScreenWritten && screen) {
                if (!screen->onlyNotes()) {
                    Settle(s, deferred);
                    screen->screenWritten();
                    code.revalidate(s);
                } else {
                    screen->screenWritten();
                }
            }
            s.ExecAddr = static_cast<std::uint16_t>(s.ExecAddr + 1);

            if (console.keyPressed() && s.EI == 1) {
                s.MP[ReturnAddressWord] = s.ExecAddr;
                code.invalidate(ReturnAddressWord);
                s.ExecAddr = InterruptEntry;
                s.TECL = console.readKey();
            }
            if (store && watching && s.EA < StopMarks::kAddresses && marks->watchAt(s.EA)) {
                end = {RunEnd::WriteWatch, s.EA};
                stop = true;
                break;
            }
            if (s.Halted)
                break;
        }
        steps += n;
        sinceDispatch += n;
        if (stop)
            break;
        if (sinceDispatch == kDispatchInterval) {
            sinceDispatch = 0;
            Settle(s, deferred);
            console.dispatch();
            // The windows may have changed memory or the stop marks.
            code.revalidate(s);
            if (console.stopRequested() && !s.Halted) {
                end.end = RunEnd::Stopped;
                break;
            }
        }
        if (steps >= limit && !s.Halted) {
            end.end = RunEnd::Stopped;
            break;
        }
    }
    Settle(s, deferred);
    return end;
}

} // namespace

namespace {

RunResult RunToEndWith(TMachineState& s, Console& console, std::uint16_t start,
                       const RunOptions& options, bool fast) {
    s.ExecAddr = start;
    if (options.clearRegisters) {
        s.A = s.X = 0;
        s.Z = s.EI = 0;
        s.PANT = s.TECL = 0;
    }
    console.open(kConsoleTitle);

    // Marks may be set while the run dispatches: an empty set still gets checked.
    const bool marks = options.marks != nullptr;
    std::uint64_t steps = 0;
    LoopEnd end;
    if (options.tracer)
        end = marks ? RunLoop<true, true>(s, console, options, steps)
                    : RunLoop<false, true>(s, console, options, steps);
    else if (fast)
        end = FastLoop(s, console, options, steps);
    else
        end = marks ? RunLoop<true, false>(s, console, options, steps)
                    : RunLoop<false, false>(s, console, options, steps);
    console.close();

    RunResult result;
    result.end = end.end;
    result.steps = steps;
    result.A = s.A;
    result.X = s.X;
    result.Z = s.Z;
    result.TECL = s.TECL;
    result.PANT = s.PANT;
    result.EI = s.EI;
    switch (result.end) {
    case RunEnd::Halted:
        result.CP = static_cast<std::uint16_t>(s.ExecAddr - 1);
        result.status = kProcessHalted;
        break;
    case RunEnd::Stopped:
        // Where the run would go on: after a branch, ExecAddr - 1 is neither the instruction
        // just run nor the next one.
        result.CP = s.ExecAddr;
        result.status = kProcessInterrupted;
        break;
    case RunEnd::OutsideMemory:
        // The address that could not be executed, not the instruction before it.
        result.CP = s.ExecAddr;
        result.status = kOutsideMemory;
        break;
    case RunEnd::Breakpoint:
        result.CP = s.ExecAddr;
        result.status = kBreakpointStop;
        break;
    case RunEnd::WriteWatch:
        result.CP = s.ExecAddr;
        result.watched = end.watched;
        result.status = WatchStopText(end.watched);
        break;
    }
    s.Halted = false;
    return result;
}

} // namespace

RunResult RunToEnd(TMachineState& s, Console& console, std::uint16_t start,
                   const RunOptions& options) {
    return RunToEndWith(s, console, start, options, true);
}

RunResult RunToEndClassic(TMachineState& s, Console& console, std::uint16_t start,
                          const RunOptions& options) {
    return RunToEndWith(s, console, start, options, false);
}

} // namespace kv4
